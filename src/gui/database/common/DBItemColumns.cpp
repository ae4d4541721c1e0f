/*
 * Defines the columns of an item list and works out the text and the sort key of each cell from a
 * row kept as a persistent object. The constructor lays out the columns, and CellText and SortKey
 * then switch on the kind of the column asked for. Results that cost time, namely the effective
 * duration, the shown filename and the parsed dates, are written back into the row under names of
 * their own. CompleteRow therefore has to run on a loaded row before its duration is read.
 * RowOfItem builds such a row from a live item, with the duration already in it.
 */
#include "gui/database/common/DBItemColumns.h"

#include "gui/database/common/DBQueryRows.h"

#include "playlist/intf/PlaylistIntf.h"
#include "playlist/intf/PlaylistTypes.h"

#include "core/DateTimeRoutines.h"
#include "core/EnumRoutines.h"
#include "core/FactoryIntf.h"
#include "core/PersistentStorageIntf.h"
#include "core/QuorvaneTypes.h"
#include "core/StandardAttributeIntf.h"
#include "core/StandardAttributeList.h"
#include "core/StringsIntf.h"
#include "core/TextRoutines.h"
#include "core/Translate.h"

#include <QRegularExpression>

#include <cmath>

namespace {

// Marks a level the row does not hold. Zero would not do, as a level of 0 is a real value and
// shows as 0.0. CellText leaves the cell blank for it, while SortKey passes on -1000 as the
// number.
constexpr double kNoLevel = -1000;

const QString kEffectiveDuration = QStringLiteral("EffectiveDuration");
const QString kCacheFilename = QStringLiteral("CacheFilename");

QString Text(const Ref<IPersistentObject>& iRow, const QString& iField)
{
    return TDBQueryRows::FieldText(iRow, iField);
}

// A missing or unrecognised key gives pitUnknown.
TPlaylistItemType TypeOf(const Ref<IPersistentObject>& iRow)
{
    return TEnum<TPlaylistItemType>::FromKey(
        iRow->FindString(QStringLiteral("Type"), QString()), pitUnknown);
}

// Gives a null reference when the row has no such object, so callers need just one test.
Ref<IPersistentObject> ObjectField(const Ref<IPersistentObject>& iRow, const QString& iName)
{
    Ref<IPersistentObject> object;
    return iRow->FindObject(iName, object) ? object : Ref<IPersistentObject>();
}

// Without a Markers object, or without this marker in it, the answer is 0, so a marker at 0 counts
// as not set. RowOfItem keeps to the same rule and leaves out zero positions.
double Marker(const Ref<IPersistentObject>& iRow, int iType)
{
    const Ref<IPersistentObject> markers = ObjectField(iRow, QStringLiteral("Markers"));
    return markers
        ? markers->FindNumber(EnumValueToKey(&EnumTypeInfo<TCuePositionType>(), iType), 0)
        : 0;
}

double Level(const Ref<IPersistentObject>& iRow, int iType)
{
    const Ref<IPersistentObject> levels = ObjectField(iRow, QStringLiteral("Levels"));
    // Passing through float cuts the value to single precision. -1000 is exact in a float, so the
    // comparison with kNoLevel in CellText still holds.
    return levels ? double(float(
               levels->FindNumber(EnumValueToKey(&EnumTypeInfo<TLevelType>(), iType), kNoLevel)))
                  : kNoLevel;
}

TDBQueryRows::TSortKey NumberKey(double iValue)
{
    TDBQueryRows::TSortKey key;
    key.IsNumber = true;
    key.Number = iValue;
    return key;
}

} // namespace

TDBItemColumns::TDBItemColumns(const Ref<IStandardAttributeList>& iAttributes,
    TAdjustFilename iAdjust, const QString& iDatabaseID)
    : fAdjust(std::move(iAdjust))
    , fDatabaseID(iDatabaseID)
{
    const auto add = [this](TKind iKind, const QString& iCaption, int iWidth,
                         const char* iField = "", bool iRight = false) {
        TColumn column;
        column.Kind = iKind;
        column.Caption = iCaption;
        column.Width = iWidth;
        column.Field = QLatin1String(iField);
        column.RightAligned = iRight;
        fColumns.push_back(column);
    };
    add(ckID, _("ID"), 50, "DatabaseID");
    add(ckExternalID, _("Ext. ID"), 60, "ExternalID");
    add(ckTitle, _("Title"), 300, "Title");
    add(ckArtist, _("Artist"), 300, "Artist");
    add(ckType, _("Type"), 100, "Type");
    add(ckDuration, _("Duration"), 70, "EffectiveDuration", true);
    add(ckFilename, _("Filename"), 200, "Filename");
    add(ckFolders, _("Folders"), 100, "Folders");
    add(ckCreated, _("Created"), 120, "Created");
    add(ckUpdated, _("Updated"), 120, "Updated");
    add(ckLastUse, _("Last Scheduled"), 120, "LastUse");
    add(ckNextUse, _("Next Scheduled"), 120, "NextUse");
    add(ckLastPlayed, _("Last Played"), 120, "LastPlayed");
    add(ckComment, _("Comment"), 200, "Comment");
    add(ckEnding, _("Ending"), 80, "EndType");
    // The columns lie in blocks: 15 fixed ones, then markers, attributes and levels. With 4
    // attributes and, say, 10 marker types, the markers start at 15, the attributes at 25 and the
    // levels at 29. AttributeColumn relies on the levels following the attributes directly.
    fFirstMarker = Count();
    const TEnumTypeInfo& markers = EnumTypeInfo<TCuePositionType>();
    for (int i = 0; i < markers.Count(); ++i) {
        add(ckMarker, EnumValueToCaption(&markers, i), 40, "", true);
        // The index within the enum, from which Marker rebuilds the key to read. Since add sets
        // neither this nor Hidden, both are set on the column just appended.
        fColumns.back().Sub = i;
        fColumns.back().Hidden = true;
    }
    fFirstAttribute = Count();
    for (int i = 0; iAttributes && i < iAttributes->GetCount(); ++i) {
        const Ref<IStandardAttribute> attribute = iAttributes->GetItem(i);
        add(ckAttribute, attribute->GetName(), 120);
        // Set again here because add reads its field name as Latin-1, and an attribute's name may
        // hold other characters. The attribute's kind goes into Sub for the formatting in
        // CellText.
        fColumns.back().Field = attribute->GetName();
        fColumns.back().Sub = attribute->GetKind();
    }
    fFirstLevel = Count();
    const TEnumTypeInfo& levels = EnumTypeInfo<TLevelType>();
    for (int i = 0; i < levels.Count(); ++i) {
        add(ckLevel, EnumValueToCaption(&levels, i), 40, "", true);
        fColumns.back().Sub = i;
        fColumns.back().Hidden = true;
    }
}

int TDBItemColumns::AttributeColumn(const QString& iName) const
{
    // Searches the attribute block alone, so an attribute named Title is not mixed up with the
    // fixed Title column. The comparison is case-sensitive, and the first of two equal names wins.
    for (int i = fFirstAttribute; i < fFirstLevel; ++i)
        if (fColumns[std::size_t(i)].Field == iName)
            return i;
    return -1;
}

QString TDBItemColumns::DurationText(double iSeconds)
{
    // Just an exact 0 is blank; 0.3 seconds rounds down and shows 00:00:00.
    if (iSeconds == 0)
        return {};
    // Within a day the digits are written here, as the time format writes them (the
    // seconds rounded as it rounds them, halves to the even one): every row's text for the
    // filter holds its duration.
    const double rounded = std::nearbyint(SecondsToDateTime(iSeconds) * kSecondsPerDay);
    // Written as a negation so that NaN goes to the general formatter too, since it fails both
    // comparisons and must not reach the cast to int. A value rounding up to a full day also goes
    // there.
    if (!(rounded >= 0 && rounded < kSecondsPerDay))
        return FormatTimeValue(QStringLiteral("hh:nn:ss"), false, iSeconds);
    const int seconds = int(rounded);
    const auto digit = [](int iValue) { return QChar(char16_t(u'0' + iValue)); };
    // 3725 seconds gives 1, 2 and 5, shown as 01:02:05. Being under a day, the hours never need a
    // third digit.
    const int parts[] = { seconds / 3600, seconds / 60 % 60, seconds % 60 };
    const QChar text[]
        = { digit(parts[0] / 10), digit(parts[0] % 10), QChar(u':'), digit(parts[1] / 10),
              digit(parts[1] % 10), QChar(u':'), digit(parts[2] / 10), digit(parts[2] % 10) };
    return QString(text, 8);
}

QString TDBItemColumns::DateText(double iDate)
{
    return iDate == 0 ? QString() : FormatDateTime(QStringLiteral("ddddd t"), iDate);
}

double TDBItemColumns::DateValue(const Ref<IPersistentObject>& iRow, const QString& iField)
{
    // The parsed date is kept in the row under the field's name with a prefix, such as
    // CacheCreated. NaN as the default tells a missing entry from a stored 0. Code that changes a
    // date in a row already read must drop this entry too, or the old date goes on being shown and
    // sorted.
    const QString cache = QStringLiteral("Cache") + iField;
    // Read in place: FindValue would make the number an object of its own in every row.
    if (const double cached = iRow->FindNumber(cache, std::nan("")); !std::isnan(cached))
        return cached;
    const QString text = iRow->FindString(iField, QString());
    // Nothing to keep for a row without the date.
    if (text.isEmpty())
        return 0;
    const double value = ISO8601ToDateTime(text, 0);
    iRow->SetNumber(cache, value);
    return value;
}

QString TDBItemColumns::FilenameText(const Ref<IPersistentObject>& iRow) const
{
    // An empty entry counts as not cached. As with the dates, a row whose Filename changes keeps
    // showing the old path until this entry is emptied.
    const QString cached = iRow->FindString(kCacheFilename, QString());
    if (!cached.isEmpty())
        return cached;
    const QString stored = iRow->FindString(QStringLiteral("Filename"), QString());
    if (stored.isEmpty())
        return {};
    QString shown = fAdjust ? fAdjust(stored) : stored;
    if (shown.startsWith(QLatin1String("dbserver:"))) {
        // A file in a storage of the database server: its path inside the storage.
        const QRegularExpression pattern(QStringLiteral("^dbserver:")
            + QRegularExpression::escape(fDatabaseID) + QStringLiteral(R"(:(\S+):(.*))"));
        // With database ID 7, dbserver:7:main:music/a.mp3 is shown as music/a.mp3. The ID is
        // escaped above so that punctuation in it is matched literally. A name that carries
        // another database's ID does not match and is shown whole.
        if (const QRegularExpressionMatch m = pattern.match(shown); m.hasMatch())
            shown = m.captured(2);
    }
    iRow->SetString(kCacheFilename, shown);
    return shown;
}

QString TDBItemColumns::CellText(const Ref<IPersistentObject>& iRow, int iColumn) const
{
    if (!iRow || iColumn < 0 || iColumn >= Count())
        return {};
    const TColumn& column = fColumns[std::size_t(iColumn)];
    switch (column.Kind) {
    case ckID:
    case ckExternalID:
    case ckTitle:
    case ckArtist:
    case ckEnding:
        return Text(iRow, column.Field);
    case ckType:
        // A row without a type stays blank, whereas a type that is not recognised shows the
        // caption of pitUnknown.
        return iRow->HasName(column.Field)
            ? EnumValueToCaption(&EnumTypeInfo<TPlaylistItemType>(), TypeOf(iRow))
            : QString();
    case ckDuration:
        // Reads just the stored effective duration, so a row that has not been through CompleteRow
        // shows nothing here.
        return DurationText(iRow->FindNumber(kEffectiveDuration, 0));
    case ckFilename:
        return FilenameText(iRow);
    case ckFolders: {
        Ref<IPersistentArray> folders;
        if (!iRow->FindArray(column.Field, folders))
            return {};
        QStringList names;
        // Entries that are not objects are skipped instead of failing the whole cell.
        for (int i = 0; i < folders->GetCount(); ++i)
            if (const Ref<IPersistentStorage> folder = folders->GetItem(i);
                folder && folder->GetType() == ptObject)
                names.append(folder->AsObject()->FindString(QStringLiteral("Name"), QString()));
        return names.join(QStringLiteral(", "));
    }
    case ckCreated:
    case ckUpdated:
    case ckLastUse:
    case ckNextUse:
    case ckLastPlayed:
        return DateText(DateValue(iRow, column.Field));
    case ckComment:
        return iRow->FindString(column.Field, QString())
            .replace(QLatin1String("\r\n"), QLatin1String(" "));
    case ckMarker: {
        const double value = Marker(iRow, column.Sub);
        return value == 0 ? QString() : FormatTimeValue(QStringLiteral("hh:n!n:ss"), true, value);
    }
    case ckAttribute: {
        const Ref<IPersistentObject> attributes = ObjectField(iRow, QStringLiteral("Attributes"));
        return attributes ? FormatAttributeValue(
                   TAttributeKind(column.Sub), attributes->FindString(column.Field, QString()))
                          : QString();
    }
    case ckLevel: {
        const double value = Level(iRow, column.Sub);
        return value == kNoLevel ? QString() : QString::asprintf("%.1f", value);
    }
    }
    return {};
}

TDBQueryRows::TSortKey TDBItemColumns::SortKey(
    const Ref<IPersistentObject>& iRow, int iColumn) const
{
    if (!iRow || iColumn < 0 || iColumn >= Count())
        return {};
    const TColumn& column = fColumns[std::size_t(iColumn)];
    switch (column.Kind) {
    // IDs are compared as numbers, so that 9 comes before 10; one that is not a whole number
    // counts as 0.
    case ckID: {
        bool ok = false;
        const qlonglong id = Text(iRow, column.Field).toLongLong(&ok);
        return NumberKey(ok ? double(id) : 0);
    }
    case ckType:
        // Sorts by the enum's order, not by the translated caption.
        return NumberKey(TypeOf(iRow));
    case ckDuration:
        return NumberKey(iRow->FindNumber(kEffectiveDuration, 0));
    case ckCreated:
    case ckUpdated:
    case ckLastUse:
    case ckNextUse:
    case ckLastPlayed:
        return NumberKey(DateValue(iRow, column.Field));
    case ckMarker:
        return NumberKey(Marker(iRow, column.Sub));
    case ckLevel:
        return NumberKey(Level(iRow, column.Sub));
    // The remaining columns sort by the text they show, so filenames go by the shortened path and
    // attributes by their formatted value.
    default: {
        TDBQueryRows::TSortKey key;
        key.Text = CellText(iRow, iColumn);
        return key;
    }
    }
}

void TDBItemColumns::CompleteRow(const Ref<IPersistentObject>& iRow, IFactory& iFactory)
{
    // A row that already has the duration is left alone, so the item is built at most once per
    // row. A failure is stored as 0 below and is not tried again either.
    if (!iRow || iRow->HasName(kEffectiveDuration))
        return;
    double duration = 0;
    try {
        if (const Ref<IPlaylistItem> item = iFactory.CreatePlaylistItemFromPersistentObject(iRow))
            duration = item->GetEffectivePlaybackDuration();
    } catch (const std::exception&) {
        // A row no item class reads still lists; it has no duration.
    }
    iRow->SetNumber(kEffectiveDuration, duration);
}

// iItem must not be null, as it is read without a test. Folders, dates, comment, ending and levels
// are not filled in, so those cells stay blank for such a row.
Ref<IPersistentObject> TDBItemColumns::RowOfItem(const Ref<IPlaylistItem>& iItem)
{
    const Ref<IPersistentObject> row = CreatePersistentObject();
    row->SetString(QStringLiteral("DatabaseID"), iItem->GetDatabaseID());
    row->SetString(QStringLiteral("ExternalID"), iItem->GetExternalID());
    row->SetString(QStringLiteral("Title"), iItem->GetTitle());
    row->SetString(QStringLiteral("Artist"), iItem->GetArtist());
    row->SetString(QStringLiteral("Type"), TEnum<TPlaylistItemType>::ToKey(iItem->GetItemType()));
    // The Duration column, its sort and the selection's total read the effective
    // duration; the plain one is the item's own.
    row->SetNumber(kEffectiveDuration, iItem->GetEffectivePlaybackDuration());
    row->SetNumber(QStringLiteral("Duration"), iItem->GetDuration());
    row->SetString(QStringLiteral("Color"), ColorToHTML(iItem->GetColor()));
    const Ref<IPersistentObject> attributes = row->FindOrCreateObject(QStringLiteral("Attributes"));
    if (const Ref<IStrings> lines = iItem->GetAttributes())
        for (int i = 0; i < lines->GetCount(); ++i)
            attributes->SetString(lines->GetName(i), lines->GetValueFromIndex(i));
    if (iItem->IsFile()) {
        row->SetString(QStringLiteral("Filename"), iItem->AsFile()->GetFilename());
        // FilenameText takes the empty text as not cached and works out the shown path when it is
        // first asked for.
        row->SetString(kCacheFilename, QString());
    }
    row->DeleteValue(QStringLiteral("Markers"));
    if (iItem->GetCapabilities().Contains(picCueable)) {
        Ref<IPersistentObject> markers;
        for (int i = 0; i < kCuePositionTypeCount; ++i)
            if (const double value = iItem->GetCuePosition(TCuePositionType(i)); value != 0) {
                // Created with the first position that is not 0, so an item without any has no
                // Markers object at all, which Marker reads as 0.
                if (!markers)
                    markers = row->CreateObject(QStringLiteral("Markers"));
                markers->SetNumber(EnumValueToKey(&EnumTypeInfo<TCuePositionType>(), i), value);
            }
    }
    return row;
}
