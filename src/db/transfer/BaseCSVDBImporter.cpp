/*
 * Turns delimited text into new or changed playlist items. BeginImport has to come first, because
 * it empties the state the other steps fill. RecordFormat then settles fFormat, which
 * BeforeRecords and ImportLine both need to split a record. Within ImportLine the record travels
 * as a hash of column name to text: each step takes out the columns it handles, and what is left
 * at the end becomes attributes. A step that forgets to take its column out therefore creates an
 * attribute of that name.
 */
#include "db/transfer/BaseCSVDBImporter.h"

#include "db/transfer/CSVDBFormat.h"

#include "db/intf/DBAccessIntf.h"

#include "playlist/intf/PlaylistItemIntf.h"
#include "playlist/intf/PlaylistTypes.h"

#include "core/EnumRoutines.h"
#include "core/FactoryIntf.h"
#include "core/InstanceDataIntf.h"
#include "core/PersistentStorageIntf.h"
#include "core/StringsIntf.h"
#include "core/TextRoutines.h"

namespace {

// The value of iName taken out of ioValues; empty when it is not there.
QString TakeCSVValue(QHash<QString, QString>& ioValues, const QString& iName)
{
    return ioValues.take(iName);
}

// True when the column is present, even if its text is no number: oValue is then iUnparsable.
// Without the column oValue stays untouched. The entry is removed in both readable and unreadable
// cases, so it cannot turn into an attribute later.
bool TakeCSVNumber(
    QHash<QString, QString>& ioValues, const QString& iName, double iUnparsable, double& oValue)
{
    const auto found = ioValues.constFind(iName);
    if (found == ioValues.constEnd())
        return false;
    oValue = StrToFloatDotDef(*found, iUnparsable);
    ioValues.erase(found);
    return true;
}

} // namespace

const TClassInfo& TBaseCSVDBImporter::ClassInfo()
{
    // Built once, on the first call. It carries no class ID and no file extension; the descendants
    // add those.
    static const TClassInfo sInfo
        = TClassInfo::Of<TBaseCSVDBImporter, TLineBasedDBImporter>("TBaseCSVDBImporter");
    return sInfo;
}

void TBaseCSVDBImporter::BeginImport(const Ref<IDBAccess>& iDatabase)
{
    TLineBasedDBImporter::BeginImport(iDatabase);
    fFirstLine = true;
    fFields.clear();
    // Both caches hold records as an earlier run's database answered them, so they must not
    // outlive that run.
    fTitleCache.clear();
    fStoredByID.clear();
    fFilenames = std::make_unique<TDBImportedFilenames>(iDatabase);
}

TDelimitedTextFormat TBaseCSVDBImporter::RecordFormat(QStringView iText)
{
    const TCSVDBFormat configured = TCSVDBFormat::Read(fInstance);
    fFormat = TDelimitedTextFormat();
    fFormat.Quote = configured.Text.Quote;
    fFormat.TrimUnquoted = true;
    qsizetype lineEnd = 0;
    // Only the header line is measured, so delimiters inside the data cannot sway the choice. Text
    // without a line break counts as one line.
    while (lineEnd < iText.size() && iText[lineEnd] != u'\r' && iText[lineEnd] != u'\n')
        ++lineEnd;
    const QStringView firstLine = iText.first(lineEnd);
    if (firstLine.contains(u'\t')) {
        fFormat.Delimiter = u'\t';
    } else {
        qsizetype most = 0;
        // The comparison is strict, so a tie goes to the earlier candidate and the configured
        // delimiter wins it. With ";" configured, "ID;Title;Artist,Name" counts 2 for ";" and then
        // 1 for ",", which leaves ";". When no candidate occurs, as in a file of one column, the
        // default delimiter stays.
        for (const QChar candidate : { configured.Text.Delimiter, QChar(u','), QChar(u';') }) {
            const qsizetype count = firstLine.count(candidate);
            if (count > most) {
                most = count;
                fFormat.Delimiter = candidate;
            }
        }
    }
    return fFormat;
}

void TBaseCSVDBImporter::BeforeRecords(
    const Ref<IDBAccess>& iDatabase, const QList<QStringView>& iRecords)
{
    TLineBasedDBImporter::BeforeRecords(iDatabase, iRecords);
    if (!iDatabase || iRecords.isEmpty())
        return;
    const qsizetype column
        = DelimitedFields(iRecords.first(), fFormat).indexOf(QStringLiteral("ID"));
    // Without an "ID" column there is nothing to preload, and FindStoredItem goes by the other
    // columns.
    if (column < 0)
        return;
    QStringList ids;
    // Starts at 1 because record 0 holds the column names. A short record may end before the ID
    // column, hence the size check ahead of the access.
    for (qsizetype i = 1; i < iRecords.size(); ++i) {
        const QStringList fields = DelimitedFields(iRecords[i], fFormat);
        if (column < fields.size() && !fields[column].isEmpty()
            && fields[column] != QLatin1String("-"))
            ids << fields[column];
    }
    ids.removeDuplicates();
    constexpr qsizetype kBatch = 500;
    // 1200 different IDs make three requests, of 500, 500 and 200; mid() shortens the last batch
    // by itself.
    for (qsizetype from = 0; from < ids.size(); from += kBatch) {
        const Ref<IPersistentArray> records
            = iDatabase->GetPlaylistItemDataMulti(ids.mid(from, kBatch), true, nullptr);
        for (int i = 0; i < records->GetCount(); ++i) {
            const Ref<IPersistentObject> record = records->GetItem(i)->AsObject();
            // Keyed by the ID the record itself carries, so neither the order of the answer nor an
            // ID left unanswered matters. The later lookup needs exactly the same text.
            fStoredByID.insert(record->FindString(QStringLiteral("DatabaseID"), {}), record);
        }
    }
}

void TBaseCSVDBImporter::ImportLine(const Ref<IDBAccess>& iDatabase, const QString& iLine,
    QString& oStatus, const TItemCallback& iCallbackNew, const TItemCallback& iCallbackModified)
{
    const QStringList fields = DelimitedFields(iLine, fFormat);
    // The header arrives here like any other record and is only remembered. BeginImport sets the
    // flag again for the next file.
    if (fFirstLine) {
        fFirstLine = false;
        fFields = fields;
        return;
    }
    QHash<QString, QString> values;
    // Fields beyond the last column name are dropped. Columns missing from a short record never
    // enter the hash, so they change nothing.
    const qsizetype count = std::min(fields.size(), fFields.size());
    bool any = false;
    for (qsizetype i = 0; i < count; ++i) {
        // Left out of the hash, the column looks absent to all later steps. An empty field does go
        // in, and so clears a text such as the title.
        if (fields[i] == QLatin1String("-"))
            continue;
        values.insert(fFields[i], fields[i]);
        any = any || !fields[i].isEmpty();
    }
    // An empty line (the end of a file edited by hand) describes nothing.
    if (!any)
        return;

    bool skip = false;
    // A null result has two meanings: with skip set the record is dropped, without it the record
    // describes a new item.
    const Ref<IPlaylistItem> stored = FindStoredItem(iDatabase, values, skip);
    if (skip)
        return;
    // Taken out only now, because FindStoredItem still has to read it. For a stored item the name
    // serves the search alone and is not applied.
    const QString filename = TakeCSVValue(values, QStringLiteral("Filename"));
    Ref<IPlaylistItem> item;
    if (stored) {
        // The values go into a copy, so that stored stays unchanged for the comparison at the end.
        item = Supports<IPlaylistItem>(stored->Clone());
    } else if (!filename.isEmpty()) {
        QString accepted;
        QString reason;
        // A refused file name ends this record with a warning; the import goes on with the next
        // one.
        if (!fFilenames->Accept(filename, accepted, reason)) {
            oStatus = reason;
            AddWarning(reason);
            return;
        }
        TFileImportTasks tasks = fInstance->GetFactory()->GetDefaultImportTasks();
        tasks.Exclude(fitAutoSaveQMD);
        item = Supports<IPlaylistItem>(
            fInstance->GetFactory()->CreateFilePlaylistItem(accepted, tasks));
    } else {
        item = fInstance->GetFactory()->CreateDummyPlaylistItem();
    }
    // A new item leaves here without a database identity, whatever the factory filled in.
    if (!stored) {
        item->SetDatabase(QString());
        item->SetDatabaseID(QString());
    }
    ApplyValues(item, values);
    oStatus = item->GetTitle();
    // A stored item that the record does not change is reported to neither callback.
    if (!stored)
        iCallbackNew(item);
    else if (!item->Equals(stored))
        iCallbackModified(item);
}

Ref<IPlaylistItem> TBaseCSVDBImporter::FindStoredItem(
    const Ref<IDBAccess>& iDatabase, QHash<QString, QString>& ioValues, bool& oSkip)
{
    // Taken out before the database check, so the ID never becomes an attribute, even when there
    // is no database.
    const QString id = TakeCSVValue(ioValues, QStringLiteral("ID"));
    const QString filename = ioValues.value(QStringLiteral("Filename"));
    const QString externalID = ioValues.value(QStringLiteral("ExternalID"));
    if (!iDatabase)
        return nullptr;
    if (!id.isEmpty()) {
        Ref<IPlaylistItem> item;
        try {
            // An ID that BeforeRecords did not load yields a null record and ends like one that
            // throws: no item, and the record is skipped.
            if (const Ref<IPersistentObject> record = fStoredByID.value(id))
                item = iDatabase->DeserializePlaylistItem(record);
        } catch (...) {
            // An ID that does not load names no item of this library: the record is not
            // matched by anything else either.
        }
        oSkip = !item;
        return item;
    }
    if (!filename.isEmpty())
        if (Ref<IPlaylistItem> item = iDatabase->ReverseLookup(filename))
            return item;
    if (!externalID.isEmpty()) {
        try {
            if (Ref<IPlaylistItem> item = iDatabase->CreatePlaylistItem(externalID, true))
                return item;
        } catch (const EDBBackendException& e) {
            // Only "not found" lets the search go on. Any other failure must surface, or a stored
            // item would be taken for missing and imported as new.
            if (e.Code() != 404)
                throw;
        }
    }
    const QString artist = ioValues.value(QStringLiteral("Artist"));
    const QString title = ioValues.value(QStringLiteral("Title"));
    if (ExactMatch() || artist.isEmpty() || title.isEmpty())
        return nullptr;
    return FindByArtistAndTitle(iDatabase, artist, title);
}

Ref<IPlaylistItem> TBaseCSVDBImporter::FindByArtistAndTitle(
    const Ref<IDBAccess>& iDatabase, const QString& iArtist, const QString& iTitle)
{
    const QString artist = iArtist.toLower();
    const QString title = iTitle.toLower();
    // One request per artist and import. The key is in lower case, so "DUO" and "Duo" share an
    // entry.
    auto cached = fTitleCache.constFind(artist);
    if (cached == fTitleCache.constEnd()) {
        const Ref<IStrings> parameters = CreateStrings();
        parameters->SetValue(QStringLiteral("fields"), QStringLiteral("Artist"));
        parameters->SetValue(QStringLiteral("search"), artist);
        const Ref<IPersistentStorage> answer = iDatabase->ProcessRequest(
            QStringLiteral("GET"), QStringLiteral("/items"), parameters, {}, nullptr);
        // An answer that is no array is cached as null, so the same artist is not asked for again.
        cached = fTitleCache.insert(
            artist, answer && answer->GetType() == ptArray ? answer->AsArray() : nullptr);
    }
    const Ref<IPersistentArray>& items = *cached;
    if (!items)
        return nullptr;
    for (int i = 0; i < items->GetCount(); ++i) {
        const Ref<IPersistentStorage> element = items->GetItem(i);
        if (element->GetType() != ptObject)
            continue;
        const Ref<IPersistentObject> record = element->AsObject();
        // The search only narrows the candidates; this comparison of both whole texts decides, so
        // a looser search does no harm.
        if (record->FindString(QStringLiteral("Artist"), {}).toLower() == artist
            && record->FindString(QStringLiteral("Title"), {}).toLower() == title)
            return iDatabase->DeserializePlaylistItem(record);
    }
    return nullptr;
}

// Known columns must all be taken before the final loop, which turns every remaining one into an
// attribute.
void TBaseCSVDBImporter::ApplyValues(
    const Ref<IPlaylistItem>& iItem, QHash<QString, QString>& ioValues)
{
    auto text = [&](const char* iName, void (IPlaylistItem::*iSet)(const QString&)) {
        const QString name = QLatin1String(iName);
        const auto found = ioValues.constFind(name);
        if (found != ioValues.constEnd()) {
            (iItem.get()->*iSet)(*found);
            // Erased after the setter has run, because found refers to the text inside the hash.
            ioValues.erase(found);
        }
    };
    text("Title", &IPlaylistItem::SetTitle);
    text("Artist", &IPlaylistItem::SetArtist);
    text("Comment", &IPlaylistItem::SetComment);
    text("EndType", &IPlaylistItem::SetEndType);
    // Taken out even when empty, so that an empty column neither clears the ID nor becomes an
    // attribute.
    const QString externalID = TakeCSVValue(ioValues, QStringLiteral("ExternalID"));
    if (!externalID.isEmpty())
        iItem->SetExternalID(externalID);
    double value = 0;
    // The present value is passed along with the file's, so that a mere rounding difference does
    // not make the item count as changed.
    if (TakeCSVNumber(ioValues, QStringLiteral("Duration"), 0, value))
        iItem->SetDuration(KeepIfRoundedEqual(-3, iItem->GetDuration(), value));
    // For an item without cues these columns stay in the hash and end up as attributes.
    if (iItem->IsCueable())
        for (int i = 0; i < kCuePositionTypeCount; ++i) {
            const TCuePositionType type = TCuePositionType(i);
            if (TakeCSVNumber(ioValues, TEnum<TCuePositionType>::ToKey(type), 0, value))
                iItem->SetCuePosition(
                    type, KeepIfRoundedEqual(-3, iItem->GetCuePosition(type), value));
        }
    // IsPlayable is tested first, so the column is taken only when the item can use it.
    if (iItem->IsPlayable() && TakeCSVNumber(ioValues, QStringLiteral("Amplification"), 0, value))
        iItem->SetAmplification(KeepIfRoundedEqual(-3, iItem->GetAmplification(), value));
    // An unreadable level becomes LevelNotMeasured, not 0 as with the other numbers.
    if (const Ref<IFilePlaylistItem> file = iItem->IsFile() ? iItem->AsFile() : nullptr)
        for (const TLevelType level : { ltPeak, ltTruePeak, ltLoudness })
            if (TakeCSVNumber(ioValues, QStringLiteral("Level") + TEnum<TLevelType>::ToKey(level),
                    LevelNotMeasured, value))
                file->SetLevel(level, KeepIfRoundedEqual(-3, file->GetLevel(level), value));
    // No setter receives this column; without the removal it would be stored as an attribute.
    ioValues.remove(QStringLiteral("EffectiveDuration"));
    const Ref<IStrings> attributes = iItem->GetAttributes();
    for (auto i = ioValues.constBegin(); i != ioValues.constEnd(); ++i)
        attributes->SetValue(i.key(), i.value());
}
