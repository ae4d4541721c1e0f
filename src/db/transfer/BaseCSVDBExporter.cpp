/*
 * Turns library entries into lines of CSV text, by way of one set of values per line. BeginExport
 * reads the format and makes a sample file item, whose values serve as defaults; the header step
 * then fixes the columns, on which every later line depends. An entry reaches its line either as
 * an item, read by ValuesOf, or as a record that WritesRecord accepts, read by RecordValues
 * without an item of its own. Both ways end in AppendValues, so they give the same columns. The
 * line buffers are members reused from line to line, hence one export at a time.
 */
#include "db/transfer/BaseCSVDBExporter.h"

#include "db/intf/DBAccessIntf.h"

#include "playlist/CuePositionRoutines.h"
#include "playlist/intf/PlaylistItemIntf.h"
#include "playlist/intf/PlaylistTypes.h"

#include "core/DateTimeRoutines.h"
#include "core/EnumRoutines.h"
#include "core/FactoryIntf.h"
#include "core/InstanceDataIntf.h"
#include "core/PersistentStorage.h"
#include "core/StandardAttributeIntf.h"
#include "core/StringsIntf.h"
#include "core/TextRoutines.h"
#include "core/UpdateScope.h"

#include <cmath>

namespace {

// Leaves the field empty for 0, while 12.5 gives "12.500". Amplification and levels do not go
// through here, since 0 is a value to show for them.
QString CSVSeconds(double iValue)
{
    return iValue != 0 ? FloatToStr3Dot(iValue) : QString();
}

// The class ID of file items, as their records name it.
constexpr char kCSVFileClass[] = "File";
const QString kCSVAttributes = QStringLiteral("Attributes");

// The members of a record that count for a line (its texts first), those that do not, and
// any other.
enum class TCSVRecordMember {
    DatabaseID,
    ExternalID,
    Title,
    Artist,
    Comment,
    EndType,
    Filename,
    // The last of the texts.
    Duration,
    Amplification,
    Markers,
    Levels,
    Attributes,
    Other,
    Unknown,
};

bool CSVIsTextMember(TCSVRecordMember iMember)
{
    // Rests on the order of the enum: the members before Duration are the texts. A new text member
    // must go before it and also into the table in RecordValues, or its text is accepted but not
    // shown.
    return iMember < TCSVRecordMember::Duration;
}

// Names are matched exactly, case included. A name that is not in the table gives Unknown, which
// sends the whole record through its item; a name belongs under Other only if it has no effect on
// the line.
TCSVRecordMember CSVRecordMemberOf(const QString& iName)
{
    using M = TCSVRecordMember;
    static const QHash<QString, M> kMembers = { { QStringLiteral("Title"), M::Title },
        { QStringLiteral("Artist"), M::Artist }, { QStringLiteral("Duration"), M::Duration },
        { QStringLiteral("Filename"), M::Filename },
        { QStringLiteral("DatabaseID"), M::DatabaseID },
        { QStringLiteral("ExternalID"), M::ExternalID }, { QStringLiteral("Comment"), M::Comment },
        { QStringLiteral("EndType"), M::EndType },
        { QStringLiteral("Amplification"), M::Amplification },
        { QStringLiteral("Markers"), M::Markers }, { QStringLiteral("Levels"), M::Levels },
        { kCSVAttributes, M::Attributes },
        // What the line does not show: the item's class, its other fields a plain file
        // item's record holds, and what the item list adds.
        { QStringLiteral("Class"), M::Other }, { QStringLiteral("Type"), M::Other },
        { QStringLiteral("Options"), M::Other }, { QStringLiteral("FadeDuration"), M::Other },
        { QStringLiteral("Tempo"), M::Other }, { QStringLiteral("Pitch"), M::Other },
        { QStringLiteral("EffectiveDuration"), M::Other }, { QStringLiteral("Created"), M::Other },
        { QStringLiteral("Updated"), M::Other }, { QStringLiteral("LastUse"), M::Other },
        { QStringLiteral("NextUse"), M::Other }, { QStringLiteral("LastPlayed"), M::Other },
        { QStringLiteral("Folders"), M::Other }, { QStringLiteral("Restrictions"), M::Other } };
    return kMembers.value(iName, M::Unknown);
}

// The cue position and level types by their keys; -1 for none.
int CSVCueTypeOf(const QString& iKey)
{
    // Built once, in the order of the enum's values, so the index of a key is the value of its
    // type and can be used directly as an index into the cue positions.
    static const QStringList kKeys = [] {
        QStringList keys;
        for (int i = 0; i < kCuePositionTypeCount; ++i)
            keys << TEnum<TCuePositionType>::ToKey(TCuePositionType(i));
        return keys;
    }();
    return int(kKeys.indexOf(iKey));
}

int CSVLevelOf(const QString& iKey)
{
    // The index found here is the slot in TLineValues::Levels and, through it, the level's column:
    // "Peak" gives 0 and "Loudness" gives 2. The order has to stay that of the level columns in
    // FixedColumns.
    static const QStringList kKeys = [] {
        QStringList keys;
        for (const TLevelType level : { ltPeak, ltTruePeak, ltLoudness })
            keys << TEnum<TLevelType>::ToKey(level);
        return keys;
    }();
    return int(kKeys.indexOf(iKey));
}

// The object behind the value as its members lie; null for any other value and for an
// object of another make.
const TPersistentObject* CSVObjectOf(IPersistentStorage* iValue)
{
    TPersistentStorage* own = TPersistentStorage::Of(iValue);
    return own && own->GetType() == ptObject ? static_cast<const TPersistentObject*>(own) : nullptr;
}

const TPersistentObject* CSVRecordMembers(const Ref<IPersistentObject>& iRecord)
{
    return CSVObjectOf(iRecord.get());
}

// The object a member holds; null for any other value.
const TPersistentObject* CSVMemberObject(const TPersistentObject::TMember& iMember)
{
    return iMember.InPlace() ? nullptr : CSVObjectOf(iMember.Value().get());
}

const TPersistentObject* CSVRecordObject(const TPersistentObject* iRecord, const QString& iName)
{
    // Accepts a null record, so a caller can pass on the result of CSVRecordMembers unchecked. The
    // first member of the name decides, even if it holds no object.
    if (iRecord)
        for (const TPersistentObject::TMember& m : iRecord->Members())
            if (m.Name == iName)
                return CSVMemberObject(m);
    return nullptr;
}

// Whether a member holds a text or a finite number, in place or as a value of its own.
bool CSVIsText(const TPersistentObject::TMember& iMember)
{
    return iMember.InPlace() ? iMember.Kind() == ptString
                             : iMember.Value() && iMember.Value()->GetType() == ptString;
}

bool CSVNumberOf(const TPersistentObject::TMember& iMember, double& oNumber)
{
    if (iMember.InPlace()) {
        if (iMember.Kind() != ptNumber)
            return false;
        oNumber = iMember.Number();
    } else {
        if (!iMember.Value() || iMember.Value()->GetType() != ptNumber)
            return false;
        oNumber = iMember.Value()->AsNumber()->GetValue();
    }
    // An infinite or NaN value counts as no number, so a record holding one is left to its item.
    return std::isfinite(oNumber);
}

bool CSVIsNumber(const TPersistentObject::TMember& iMember)
{
    double number = 0;
    return CSVNumberOf(iMember, number);
}

// The text of a member CSVIsText found to hold one: where it lies, or (a value of its own)
// kept in ioKept.
QStringView CSVText(const TPersistentObject::TMember& iMember, std::vector<QString>& ioKept)
{
    if (iMember.InPlace())
        return iMember.Text();
    return ioKept.emplace_back(iMember.Value()->AsString()->GetValue());
}

// Meant for members that CSVIsNumber has accepted; one that holds no number at all gives 0.
double CSVNumber(const TPersistentObject::TMember& iMember)
{
    double number = 0;
    CSVNumberOf(iMember, number);
    return number;
}

// Whether every member of the object is a number of a key iKeyOf knows.
bool CSVHoldsKnownNumbers(const TPersistentObject* iObject, int (*iKeyOf)(const QString&))
{
    // A member that should hold an object but holds something else arrives here as null and is
    // refused. An object without members passes.
    if (!iObject)
        return false;
    for (const TPersistentObject::TMember& m : iObject->Members())
        if (iKeyOf(m.Name) < 0 || !CSVIsNumber(m))
            return false;
    return true;
}

// Whether the record is one of a file item whose line its members tell as its item would:
// of the file class, nothing but plain texts and numbers where the line reads them, and
// attributes of a name without "=" and a value each.
bool CSVRecordIsPlainFile(const TPersistentObject* iRecord)
{
    using M = TCSVRecordMember;
    if (!iRecord)
        return false;
    // Stays false until a "Class" member says otherwise, so a record that names no class is
    // refused even if all its other members fit.
    bool file = false;
    for (const TPersistentObject::TMember& m : iRecord->Members()) {
        const M member = CSVRecordMemberOf(m.Name);
        if (CSVIsTextMember(member)) {
            if (!CSVIsText(m))
                return false;
            continue;
        }
        switch (member) {
        case M::Duration:
            // CSVIsNumber has to come first: the range check works on the number, and CSVNumber
            // would turn a text into 0, which hides the mismatch.
            if (!CSVIsNumber(m) || !IsDateTimeInRange(SecondsToDateTime(CSVNumber(m))))
                return false;
            break;
        case M::Amplification:
            if (!CSVIsNumber(m))
                return false;
            break;
        case M::Markers:
            if (!CSVHoldsKnownNumbers(CSVMemberObject(m), CSVCueTypeOf))
                return false;
            break;
        case M::Levels:
            if (!CSVHoldsKnownNumbers(CSVMemberObject(m), CSVLevelOf))
                return false;
            break;
        case M::Attributes: {
            const TPersistentObject* attributes = CSVMemberObject(m);
            if (!attributes)
                return false;
            std::vector<QString> kept;
            // The order of the tests matters: CSVText may only be asked once CSVIsText has found a
            // text, because it reads a value that is not in place as a string.
            for (const TPersistentObject::TMember& a : attributes->Members())
                if (a.Name.isEmpty() || a.Name.contains(u'=') || !CSVIsText(a)
                    || CSVText(a, kept).isEmpty())
                    return false;
            break;
        }
        case M::Other:
            // Of the members the line does not show, the class is the one that still decides: it
            // tells whether the record is a file item's at all.
            if (m.Name == QLatin1String("Class"))
                if (CSVIsText(m)) {
                    std::vector<QString> kept;
                    file = CSVText(m, kept) == QLatin1String(kCSVFileClass);
                }
            break;
        case M::Unknown:
            return false;
        default:
            break;
        }
    }
    return file;
}

} // namespace

const TClassInfo& TBaseCSVDBExporter::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TBaseCSVDBExporter, TLineBasedDBLibraryExporter>("TBaseCSVDBExporter");
    return sInfo;
}

// The order is a contract with AppendValues, which writes its values by position and not by name.
// A column added, removed or moved here needs the same change there, or the values slip under the
// wrong headings.
const QStringList& TBaseCSVDBExporter::FixedColumns()
{
    static const QStringList sColumns = [] {
        QStringList columns = { QStringLiteral("ID"), QStringLiteral("ExternalID"),
            QStringLiteral("Filename"), QStringLiteral("Title"), QStringLiteral("Artist"),
            QStringLiteral("Comment"), QStringLiteral("EndType"), QStringLiteral("Duration"),
            QStringLiteral("EffectiveDuration") };
        for (int i = 0; i < kCuePositionTypeCount; ++i)
            columns << TEnum<TCuePositionType>::ToKey(TCuePositionType(i));
        columns << QStringLiteral("Amplification");
        for (const TLevelType level : { ltPeak, ltTruePeak, ltLoudness })
            columns << QStringLiteral("Level") + TEnum<TLevelType>::ToKey(level);
        return columns;
    }();
    return sColumns;
}

// Resets what the previous export left, then prepares the sample item. Its values are read while
// it is untouched; RecordValues later sets file names on it, which does not reach the defaults
// already taken.
void TBaseCSVDBExporter::BeginExport(const Ref<IDBAccess>& iDatabase)
{
    TLineBasedDBLibraryExporter::BeginExport(iDatabase);
    fFormat = TCSVDBFormat::Read(fInstance);
    fWriter = TDelimitedTextWriter(fFormat.Text);
    fFileItem = nullptr;
    fFileDefaults = {};
    fFileDefaultTexts.clear();
    // The item of a record of the file class alone, made as every record's item is.
    try {
        const Ref<TPersistentObject> record(new TPersistentObject);
        record->AppendString(QStringLiteral("Class"), QLatin1String(kCSVFileClass));
        const Ref<IPlaylistItem> item = iDatabase
            ? iDatabase->DeserializePlaylistItem(record)
            : fInstance->GetFactory()->CreatePlaylistItemFromPersistentObject(record);
        // Lines written from records take File, Cueable and Playable from this item, as
        // RecordValues never sets them. If it lacked one of the three, the columns that depend on
        // it would come out empty, so the shortcut is then not used.
        if (item && item->IsFile() && item->IsCueable() && item->IsPlayable()) {
            fFileDefaultTexts.clear();
            ValuesOf(item, fFileDefaults, fFileDefaultTexts);
            // Set last: if reading the values throws, fFileItem stays null and WritesRecord
            // refuses every record.
            fFileItem = item;
        }
    } catch (const std::exception&) {
        // No file class here: every record is made into its item.
    }
}

void TBaseCSVDBExporter::AddField(const QString& iName)
{
    // The first place of a name is kept. An attribute called "Artist" therefore gets no second
    // column but shares the fixed one, at index 4.
    if (!fFieldIndex.contains(iName)) {
        fFieldIndex.insert(iName, fFields.size());
        fFields << iName;
    }
}

void TBaseCSVDBExporter::DoGenerateEntriesHeader(const Ref<IDBAccess>& iDatabase,
    const std::vector<TExportEntry>& iEntries, QStringList& ioLines)
{
    TLineBasedDBLibraryExporter::DoGenerateHeader(iDatabase, {}, ioLines);
    fFields.clear();
    fFieldIndex.clear();
    for (const QString& name : FixedColumns())
        AddField(name);
    if (iDatabase)
        if (const Ref<IStandardAttributeList> standard = iDatabase->GetStandardAttributes())
            for (const QString& name : standard->GetNames()->ToStringArray())
                AddField(name);
    // All entries are gone through before the first line is written, since the header must already
    // name every attribute column. An entry without an item gives its names from the record,
    // whether or not the record will later be written directly.
    for (const TExportEntry& entry : iEntries) {
        if (entry.Item) {
            const Ref<IStrings> attributes = entry.Item->GetAttributes();
            for (int i = 0; i < attributes->GetCount(); ++i)
                AddField(attributes->GetName(i));
        } else if (const TPersistentObject* attributes
            = CSVRecordObject(CSVRecordMembers(entry.Record), kCSVAttributes)) {
            for (const TPersistentObject::TMember& member : attributes->Members())
                AddField(member.Name);
        }
    }
    ioLines << fWriter.Record(fFields);
}

QString TBaseCSVDBExporter::DoGenerateLine(
    const Ref<IDBAccess>& iDatabase, const Ref<IPlaylistItem>& iItem)
{
    QString line;
    AppendLine(line, iDatabase, iItem);
    return line;
}

// The views in oValues point into the strings added to ioTexts, so ioTexts must be kept unchanged
// for as long as the values are used. Texts already in it stay, which is why callers clear it
// first.
void TBaseCSVDBExporter::ValuesOf(
    const Ref<IPlaylistItem>& iItem, TLineValues& oValues, std::vector<QString>& ioTexts)
{
    // One read of the item for all its values.
    const TReadScope read(iItem.get());
    TLineValues& v = oValues;
    v = {};
    const Ref<IFilePlaylistItem> file = iItem->IsFile() ? iItem->AsFile() : nullptr;
    const Ref<IStrings> attributes = iItem->GetAttributes();
    // Room for every text first: the views stay where the texts are.
    ioTexts.reserve(ioTexts.size() + 7 + std::size_t(attributes->GetCount()));
    const auto kept = [&](QString iText) -> QStringView { return ioTexts.emplace_back(iText); };
    v.DatabaseID = kept(iItem->GetDatabaseID());
    v.ExternalID = kept(iItem->GetExternalID());
    v.Title = kept(iItem->GetTitle());
    v.Artist = kept(iItem->GetArtist());
    v.Comment = kept(iItem->GetComment());
    v.EndType = kept(iItem->GetEndType());
    v.File = file != nullptr;
    if (file)
        v.Filename = kept(file->GetFilename());
    v.Duration = iItem->GetDuration();
    v.EffectiveDuration = iItem->GetEffectivePlaybackDuration();
    v.Cueable = iItem->IsCueable();
    if (v.Cueable)
        for (int i = 0; i < kCuePositionTypeCount; ++i)
            v.CuePositions[std::size_t(i)] = iItem->GetCuePosition(TCuePositionType(i));
    v.Playable = iItem->IsPlayable();
    if (v.Playable)
        v.Amplification = iItem->GetAmplification();
    // An item that is not a file has no levels to ask for; the marker for an unmeasured level
    // makes its fields empty.
    for (std::size_t i = 0; i < v.Levels.size(); ++i)
        v.Levels[i] = file ? file->GetLevel(TLevelType(i)) : LevelNotMeasured;
    v.Attributes.reserve(std::size_t(attributes->GetCount()));
    for (int i = 0; i < attributes->GetCount(); ++i)
        v.Attributes.emplace_back(attributes->GetName(i), kept(attributes->GetValueFromIndex(i)));
}

void TBaseCSVDBExporter::AppendLine(
    QString& ioText, const Ref<IDBAccess>&, const Ref<IPlaylistItem>& iItem)
{
    fLineTexts.clear();
    ValuesOf(iItem, fLine, fLineTexts);
    AppendValues(ioText, fLine);
}

bool TBaseCSVDBExporter::WritesRecord(const Ref<IDBAccess>&, const Ref<IPersistentObject>& iRecord)
{
    // The gate to RecordValues, which relies on what is checked here: that the sample item exists,
    // that the record's members can be read and that every marker and level key is known.
    return fFileItem && CSVRecordIsPlainFile(CSVRecordMembers(iRecord));
}

void TBaseCSVDBExporter::RecordValues(
    const Ref<IDBAccess>& iDatabase, const Ref<IPersistentObject>& iRecord)
{
    TLineValues& v = fLine;
    // Starts from the sample item's values, so a member the record leaves out shows what a file
    // item without it would show.
    v = fFileDefaults;
    // The texts that are values of their own: a view stays valid as the list grows, since a
    // text moved keeps its characters where they are.
    fLineTexts.clear();
    using M = TCSVRecordMember;
    static constexpr std::pair<M, QStringView TLineValues::*> kTexts[]
        = { { M::DatabaseID, &TLineValues::DatabaseID },
              { M::ExternalID, &TLineValues::ExternalID }, { M::Title, &TLineValues::Title },
              { M::Artist, &TLineValues::Artist }, { M::Comment, &TLineValues::Comment },
              { M::EndType, &TLineValues::EndType }, { M::Filename, &TLineValues::Filename } };
    // Dereferenced without a check, so this may only be called for a record that WritesRecord has
    // accepted.
    const TPersistentObject& record = *CSVRecordMembers(iRecord);
    const TPersistentObject* markers = nullptr;
    bool filename = false;
    for (const TPersistentObject::TMember& m : record.Members()) {
        const M member = CSVRecordMemberOf(m.Name);
        if (CSVIsTextMember(member)) {
            for (const auto& [kind, text] : kTexts)
                if (kind == member)
                    v.*text = CSVText(m, fLineTexts);
            // Remembered for the end: only a name that came from the record needs translating.
            filename = filename || member == M::Filename;
            continue;
        }
        switch (member) {
        case M::Duration:
            v.Duration = CSVNumber(m);
            break;
        case M::Amplification:
            v.Amplification = static_cast<double>(static_cast<long double>(CSVNumber(m)));
            break;
        case M::Markers:
            markers = CSVMemberObject(m);
            break;
        case M::Levels:
            // CSVLevelOf gives -1 for an unknown key, which would index far outside the array;
            // WritesRecord has ruled such keys out. Levels the record does not name keep their
            // defaults.
            if (const TPersistentObject* levels = CSVMemberObject(m))
                for (const TPersistentObject::TMember& level : levels->Members())
                    v.Levels[std::size_t(CSVLevelOf(level.Name))] = CSVNumber(level);
            break;
        case M::Attributes:
            // The record's attributes replace the defaults as a whole instead of being added to
            // them.
            v.Attributes.clear();
            if (const TPersistentObject* attributes = CSVMemberObject(m))
                for (const TPersistentObject::TMember& a : attributes->Members())
                    v.Attributes.emplace_back(a.Name, CSVText(a, fLineTexts));
            break;
        default:
            break;
        }
    }
    // The positions as the item loads them: those the markers hold, none else.
    TCuePositions positions;
    if (markers)
        for (const TPersistentObject::TMember& marker : markers->Members())
            positions.Positions[CSVCueTypeOf(marker.Name)] = CSVNumber(marker);
    // Every position is overwritten, also when the record has no markers, so none of the sample
    // item's positions is left in the line.
    for (int i = 0; i < kCuePositionTypeCount; ++i)
        v.CuePositions[std::size_t(i)] = positions.Positions[i];
    // Has to wait until all members are read: it needs both the markers and the duration, and the
    // record may hold them in either order.
    v.EffectiveDuration
        = CuePlaybackDuration(ResolveCuePositions(positions, v.Duration), v.Duration);
    // The name the item would hold once the database has translated it.
    if (filename && iDatabase) {
        // The sample item serves as a carrier: it takes the record's name, the database translates
        // it in place, and the result is read back. Without a database the name is shown as the
        // record holds it.
        const Ref<IFilePlaylistItem> file = fFileItem->AsFile();
        {
            // One update for the names, as the database translates a new item's.
            const TUpdateScope update(fFileItem.get());
            file->SetFilename(v.Filename.toString());
            iDatabase->TranslateFilenamesForward(fFileItem);
        }
        // Kept in fLineTexts because the view needs a text that outlives this block, whatever name
        // the sample item is given next.
        v.Filename = fLineTexts.emplace_back(file->GetFilename());
    }
}

void TBaseCSVDBExporter::AppendRecordLine(
    QString& ioText, const Ref<IDBAccess>& iDatabase, const Ref<IPersistentObject>& iRecord)
{
    RecordValues(iDatabase, iRecord);
    AppendValues(ioText, fLine);
}

// Needs the columns of the header step: fFields sets how many fields a line has, and fFieldIndex
// where an attribute goes.
void TBaseCSVDBExporter::AppendValues(QString& ioText, const TLineValues& iValues)
{
    const TLineValues& v = iValues;
    // The columns the item's attributes fill, a fixed one's place included.
    fAttributeValues.assign(std::size_t(fFields.size()), nullptr);
    // The pointers lead into iValues and hold for this line only. An attribute without a column is
    // skipped, and of two with the same name the later one is shown. One named "Title" lands at
    // index 3 and so replaces the item's title in the line.
    for (const auto& [name, value] : v.Attributes) {
        const auto found = fFieldIndex.constFind(name);
        if (found != fFieldIndex.constEnd())
            fAttributeValues[std::size_t(*found)] = &value;
    }
    qsizetype column = 0;
    // Writes one field and moves on to the next column. The calls below must therefore follow the
    // order of FixedColumns, and a value that does not apply still needs a call with an empty text
    // to hold its place.
    auto next = [&](QStringView iValue) {
        const QStringView* attribute = fAttributeValues[std::size_t(column)];
        const QStringView value = attribute ? *attribute : iValue;
        if (column++ > 0)
            ioText += fFormat.Text.Delimiter;
        // Works on a copy, as the view may point into the record itself. "a\r\nb" becomes "a b":
        // the carriage return turns into the space and the line feed is dropped.
        if (fFormat.FilterNewline && (value.contains(u'\r') || value.contains(u'\n'))) {
            fFiltered = value.toString();
            fFiltered.replace(u'\r', u' ').remove(u'\n');
            fWriter.AppendField(ioText, fFiltered);
        } else {
            fWriter.AppendField(ioText, value);
        }
    };
    next(FormatID(v.DatabaseID, fIDText));
    next(v.ExternalID);
    next(v.File ? v.Filename : QStringView());
    next(v.Title);
    next(v.Artist);
    next(v.Comment);
    next(v.EndType);
    next(CSVSeconds(v.Duration));
    next(CSVSeconds(v.EffectiveDuration));
    // The loop runs for items that are not cueable too, with empty fields, so the columns after it
    // keep their places.
    for (double position : v.CuePositions)
        next(v.Cueable ? CSVSeconds(position) : QString());
    // Unlike a duration, an amplification of 0 is written out; the field is empty only if the item
    // is not playable.
    next(v.Playable ? FloatToStr3Dot(v.Amplification) : QString());
    for (const double level : v.Levels)
        next(v.File && level != LevelNotMeasured ? FloatToStr3Dot(level) : QString());
    // The columns left are those of attributes. With 17 cue positions the fixed ones number 9 + 17
    // + 1 + 3 = 30, so this starts at index 30; a column this item has no attribute for gets an
    // empty field, which gives every line as many fields as the header.
    while (column < fFields.size())
        next({});
}
