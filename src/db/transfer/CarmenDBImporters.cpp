/*
 * Applies the rows of an Access table to copies of the library items they name by path.
 * TBaseMDBDBImporter runs the loop and the progress, TBaseCarmenDBImporter turns one row into
 * changes, and the last two classes supply only a table name and a column map. A new catalogue of
 * the same kind needs just those two.
 */
#include "db/transfer/CarmenDBImporters.h"

#include "db/intf/DBAccessIntf.h"

#include "playlist/intf/PlaylistItemIntf.h"

#include "playlist/storage/StorageAttributes.h"

#include "core/ClassAttributes.h"
#include "core/DummyProgressIndicator.h"
#include "core/StringsIntf.h"
#include "core/Translate.h"

#include <optional>

namespace {

// A time column in seconds; none for a null or unreadable value.
std::optional<double> CarmenSeconds(const TDBTableRow& iRow, const char* iColumn)
{
    // A column the row does not have counts like a null one.
    const auto found = iRow.constFind(QLatin1String(iColumn));
    if (found == iRow.constEnd())
        return std::nullopt;
    bool ok = false;
    // Reads a decimal point whatever the locale; empty text fails and gives none. "12500" ends as
    // 12.5 seconds.
    const double value = found->trimmed().toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return value / 1000;
}

} // namespace

const TClassInfo& TBaseMDBDBImporter::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TBaseMDBDBImporter, TBaseDBImporter>("TBaseMDBDBImporter");
    return sInfo;
}

void TBaseMDBDBImporter::ImportWithCallback(const Ref<IDBAccess>& iDatabase,
    const QString& iFilename, const TItemCallback& iCallbackModified,
    const TItemCallback& iCallbackNew, const Ref<IProgressIndicator>& iProgress)
{
    // A local copy, because EnsureProgressIndicator may have to replace a null indicator and the
    // parameter is const.
    Ref<IProgressIndicator> progress = iProgress;
    EnsureProgressIndicator(progress);
    // The whole table is read before the first item is touched: the progress needs the row count,
    // and a failed read changes nothing.
    const QList<TDBTableRow> rows = GetDBTableRowSource()->ReadTable(iFilename, GetTableName());
    const Ref<ISimpleProgressIndicatorAccess> steps
        = progress->StartSimpleProgress(rows.size(), rmNumber);
    const Ref<IBaseProgressIndicatorAccess> texts = Supports<IBaseProgressIndicatorAccess>(steps);
    for (const TDBTableRow& row : rows) {
        QString status;
        // The callbacks change places here: ImportDataSet takes new before modified, and since
        // both have the same type the compiler would not notice a mix-up.
        ImportDataSet(iDatabase, row, status, iCallbackNew, iCallbackModified);
        // Rows that match no item leave the status empty, and the previous text stays on display.
        // They still count as a step.
        if (texts && !status.isEmpty())
            texts->SetCurrentItem(status);
        steps->StepIt();
    }
}

const TClassInfo& TBaseCarmenDBImporter::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TBaseCarmenDBImporter, TBaseMDBDBImporter>("TBaseCarmenDBImporter");
    return sInfo;
}

void TBaseCarmenDBImporter::ImportDataSet(const Ref<IDBAccess>& iDatabase, const TDBTableRow& iRow,
    QString& oStatus, const TItemCallback&, const TItemCallback& iCallbackModified)
{
    const QString path = iRow.value(QStringLiteral("path"));
    if (path.isEmpty() || !iDatabase)
        return;
    // The path is the only link to the library; a row whose file is not found there is passed
    // over.
    const Ref<IPlaylistItem> stored = iDatabase->ReverseLookup(path);
    if (!stored)
        return;
    const Ref<IPlaylistItem> item = Supports<IPlaylistItem>(stored->Clone());
    const TCarmenColumns& columns = Columns();
    // Set without a check: a null or missing column gives an empty text, which clears the artist
    // or title.
    item->SetArtist(iRow.value(QLatin1String(columns.Artist)));
    item->SetTitle(iRow.value(QLatin1String(columns.Title)));
    if (item->IsCueable()) {
        const double duration = item->GetDuration();
        for (const TCarmenColumns::TCue& cue : columns.Cues) {
            const std::optional<double> seconds = CarmenSeconds(iRow, cue.Column);
            // None leaves the cue alone in both tables. A 0 is passed over for the music only; for
            // a jingle it counts, and a cue from the end then falls on the duration itself.
            if (!seconds || (columns.CuesAboveZeroOnly && *seconds <= 0))
                continue;
            // With a duration of 200 seconds, an "Outtro" of 15000 puts the cue at 200 - 15 = 185
            // seconds.
            item->SetCuePosition(cue.Type, cue.FromEnd ? duration - *seconds : *seconds);
        }
    }
    item->SetExternalID(iRow.value(QLatin1String(columns.ExternalID)));
    const Ref<IStrings> attributes = item->GetAttributes();
    // A translated name depends on the language in use, so the same column can fill differently
    // named attributes in different installations.
    for (const TCarmenColumns::TAttribute& attribute : columns.Attributes)
        attributes->SetValue(
            attribute.Translated ? _(attribute.Name) : QString::fromLatin1(attribute.Name),
            iRow.value(QLatin1String(attribute.Column)));
    if (!item->Equals(stored))
        iCallbackModified(item);
    oStatus = item->GetSummary();
}

const TClassInfo& TCarmenDigitalDBImporter::ClassInfo()
{
    static const TClassInfo sInfo = TClassInfo::Of<TCarmenDigitalDBImporter, TBaseCarmenDBImporter>(
        "TCarmenDigitalDBImporter",
        Attributes(ClassIDAttribute("CarmenDigital"),
            ClassDescriptionAttribute("Carmen digital.mdb"), SupportsExtensionAttribute("mdb")));
    return sInfo;
}

const TCarmenColumns& TCarmenDigitalDBImporter::Columns() const
{
    // The values follow the member order of TCarmenColumns: artist, title, external ID, cues, the
    // flag for times above 0, attributes. The struct keeps bare pointers, which is fine for
    // literals, as they last as long as the program.
    static const TCarmenColumns sColumns = { "Artiest", "Titel", "TrackID",
        { { "Intro", ptRamp1, false }, { "StartPos", ptCueIn, false }, { "Outtro", ptOutro, true },
            { "OuttroMix", ptFadeOut, true } },
        true,
        { { "Composer", "Componist", true }, { "Year", "Jaartal", true },
            { "Language", "Taal", true }, { "Tempo", "Tempo", true },
            { "Genre", "Genre", true } } };
    return sColumns;
}

const TClassInfo& TCarmenJinglesDBImporter::ClassInfo()
{
    static const TClassInfo sInfo = TClassInfo::Of<TCarmenJinglesDBImporter, TBaseCarmenDBImporter>(
        "TCarmenJinglesDBImporter",
        Attributes(ClassIDAttribute("CarmenJingles"),
            ClassDescriptionAttribute("Carmen jingles.mdb"), SupportsExtensionAttribute("mdb")));
    return sInfo;
}

const TCarmenColumns& TCarmenJinglesDBImporter::Columns() const
{
    // In this table "Titel" fills the artist and "Omschrijving" the title, unlike the music table,
    // where "Titel" is the title.
    static const TCarmenColumns sColumns = { "Titel", "Omschrijving", "IDtext",
        { { "Intro", ptRamp1, false }, { "Outtro", ptOutro, true }, { "Mix", ptFadeOut, true } },
        false, { { "Tempo", "Tempo", true }, { "Carmen Jingle Category", "Categorie", false } } };
    return sColumns;
}
