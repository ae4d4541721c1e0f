/*
 * Keeps an item's markers as list entries and can rebuild them from two text formats. Both readers
 * turn lines into track entries in a local list and hand it to ReplaceEntries as their last step,
 * so an exception on the way leaves the old entries alone. CreateItemFromClassName decides which
 * stored class names yield an entry, and AfterAdd puts added entries under the list's lock.
 */
#include "playlist/CueData.h"

#include "playlist/TrackCueDataItem.h"

#include "core/InterfacedObject.h"
#include "core/CoreErrors.h"
#include "core/FileRoutines.h"
#include "core/Translate.h"
#include "core/UpdateScope.h"

#include <QRegularExpression>

namespace {

// The list's own enumerator, typed for markers.
class TCueDataEnumerator : public TInterfacedObject, public ICueDataEnumerator {
public:
    explicit TCueDataEnumerator(Ref<IBaseListEnumerator> iInner)
        : fInner(std::move(iInner))
    {
    }

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override
    {
        if (QueryInterfaceOf<ICueDataEnumerator>(this, iIID, oObject) == S_OK)
            return S_OK;
        return QueryInterfaceOf<IBaseListEnumerator>(this, iIID, oObject);
    }
    Ref<IInterface> GetCurrent() override { return fInner->GetCurrent(); }
    bool MoveNext() override { return fInner->MoveNext(); }
    Ref<ICueDataItem> GetCurrentCueDataItem() override
    {
        return Supports<ICueDataItem>(fInner->GetCurrent());
    }

private:
    Ref<IBaseListEnumerator> fInner;
};

Ref<TTrackCueDataItem> NewTrack(const Ref<IInstanceData>& iInstance, double iPosition = 0)
{
    return Ref<TTrackCueDataItem>(NewObject<TTrackCueDataItem>(iInstance, iPosition));
}

// The text between the first and the last double quote of a line's quoted part.
QString Quoted(const QString& iText)
{
    // Searching from both ends keeps quotes inside the text: a line holding "a "b" c" gives a "b"
    // c. With one quote or none the result is empty.
    const qsizetype first = iText.indexOf(QLatin1Char('"'));
    const qsizetype last = iText.lastIndexOf(QLatin1Char('"'));
    if (first < 0 || last <= first)
        return QString();
    return iText.mid(first + 1, last - first - 1);
}

} // namespace

const TClassInfo& TCueData::ClassInfo()
{
    static const TClassInfo sInfo = TClassInfo::Of<TCueData, TSerializableList>("TCueData",
        Attributes(ClassIDAttribute("CueData"), PersistentXMLNodeNameAttribute("CueData"),
            PersistencyUseClassNameAttribute(true),
            SerializableListGUIDsAttribute(ICueData::IID, ICueDataItem::IID)));
    return sInfo;
}

TCueData::TCueData(const Ref<IInstanceData>& iInstance)
    : TSerializableList(iInstance)
{
}

HRESULT TCueData::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<ICueData>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TSerializableList::QueryInterface(iIID, oObject);
}

Ref<ISerializable> TCueData::CreateItemFromClassName(
    const QList<Ref<IFactoryClass>>& iClasses, const QString& iClassName)
{
    if (iClassName == QLatin1String("Marker"))
        return {};
    // The factories are asked before the built-in track, so a class registered for the name takes
    // precedence. The base call then makes the item from the same factories.
    for (const Ref<IFactoryClass>& factoryClass : iClasses)
        if (factoryClass && factoryClass->SupportsClassID(iClassName))
            return TSerializableList::CreateItemFromClassName(iClasses, iClassName);
    // Reached when no factory lists the name; without it, stored tracks would depend on the
    // factory's registrations.
    if (iClassName == QLatin1String("Track"))
        return Ref<ISerializable>(static_cast<ITrackCueDataItem*>(NewTrack(fInstance).get()));
    return TSerializableList::CreateItemFromClassName(iClasses, iClassName);
}

void TCueData::AfterAdd(
    const Ref<IInterface>& iItem, const Ref<IInterface>& iMetadata, std::int32_t iIndex)
{
    TSerializableList::AfterAdd(iItem, iMetadata, iIndex);
    // An entry without IUpdateObject has no lock to share and is left as it is.
    if (Ref<IUpdateObject> entry = Supports<IUpdateObject>(iItem))
        entry->SetSharedLock(fMutex);
}

Ref<ICueDataItem> TCueData::GetItem(std::int32_t iIndex)
{
    return Supports<ICueDataItem>(GetListItem(iIndex));
}

Ref<ICueDataEnumerator> TCueData::GetCueDataEnumerator()
{
    return Ref<ICueDataEnumerator>(new TCueDataEnumerator(GetEnumerator()));
}

// Callers finish parsing before they call this, because the old entries are gone once Clear has
// run.
void TCueData::ReplaceEntries(const QList<Ref<ICueDataItem>>& iEntries)
{
    TUpdateScope update(this);
    Clear();
    for (const Ref<ICueDataItem>& entry : iEntries)
        Add(entry);
    update.End();
}

void TCueData::LoadFromCueSheet(const QString& iFilename)
{
    // These patterns demand leading white space, which track lines have in a sheet; a TITLE or
    // PERFORMER at the start of a line belongs to the whole disc and does not match.
    static const QRegularExpression kTrack(QStringLiteral("^\\s+TRACK\\s\\d+\\sAUDIO"));
    // Index 01 is where the track starts; other index numbers, such as a pregap's 00, are passed
    // over.
    static const QRegularExpression kIndex(
        QStringLiteral("^\\s+INDEX\\s+01\\s+(\\d+):(\\d\\d):(\\d\\d)"));
    static const QRegularExpression kTitle(QStringLiteral("^\\s+TITLE\\s+\".*\""));
    static const QRegularExpression kPerformer(QStringLiteral("^\\s+PERFORMER\\s+\".*\""));
    static const QRegularExpression kFilename(QStringLiteral("^\\s+REM FILENAME\\s+\".*\""));
    static const QRegularExpression kItemType(
        QStringLiteral("^\\s+REM QUORVANE_ITEMTYPE\\s+\".*\""));
    static const QRegularExpression kID(QStringLiteral("^\\s+REM ID\\s+\".*\""));

    const QStringList lines = LoadTextFileLines(iFilename);
    QList<Ref<ICueDataItem>> entries;
    Ref<TTrackCueDataItem> track;
    for (const QString& line : lines) {
        if (kTrack.match(line).hasMatch()) {
            // A new TRACK line closes the block before it, so the previous track is stored here
            // and the last one after the loop.
            if (track)
                entries.append(Ref<ICueDataItem>(static_cast<ITrackCueDataItem*>(track.get())));
            track = NewTrack(fInstance);
            continue;
        }
        // Lines ahead of the first TRACK line have no track to describe.
        if (!track)
            continue;
        // Minutes, seconds and frames of 1/75 s: "03:25:30" gives 3 * 60 + 25 + 30 / 75 = 205.4
        // seconds. A track without such a line stays at position 0.
        if (QRegularExpressionMatch m = kIndex.match(line); m.hasMatch())
            track->SetPosition(
                m.captured(1).toInt() * 60 + m.captured(2).toInt() + m.captured(3).toInt() / 75.0);
        else if (kTitle.match(line).hasMatch())
            track->SetTitle(Quoted(line));
        else if (kPerformer.match(line).hasMatch())
            track->SetArtist(Quoted(line));
        else if (kFilename.match(line).hasMatch())
            track->SetFilename(Quoted(line));
        else if (kItemType.match(line).hasMatch()) {
            int type = pitUnknown;
            // A type name the enumeration does not know counts as unknown and does not fail the
            // load.
            if (!EnumKeyToValue(&EnumTypeInfo<TPlaylistItemType>(), Quoted(line), type))
                type = pitUnknown;
            track->SetItemType(static_cast<TPlaylistItemType>(type));
        } else if (kID.match(line).hasMatch())
            track->SetDatabaseID(Quoted(line));
    }
    // No further TRACK line follows the last block, so it is added here. A sheet without tracks
    // ends with an empty list.
    if (track)
        entries.append(Ref<ICueDataItem>(static_cast<ITrackCueDataItem*>(track.get())));
    ReplaceEntries(entries);
}

void TCueData::LoadFromAuditionCSV(const QString& iFilename)
{
    // The hours are optional and the milliseconds must have three digits: "2:03.500" and
    // "1:02:03.500" both match.
    static const QRegularExpression kTime(
        QStringLiteral("^((\\d+):)?(\\d+):(\\d+)\\.(\\d\\d\\d)$"));
    // Tried in order, first match wins. The pattern with "~" has to precede the one without, which
    // would match the same name and leave the tail from the "~" on in the title.
    static const QRegularExpression kNamePatterns[] = {
        QRegularExpression(QStringLiteral("(.*)\\s+--\\s+(.*)~.*")),
        QRegularExpression(QStringLiteral("(.*)\\s+--\\s+(.*)")),
        QRegularExpression(QStringLiteral("(.*)\\s+-\\s+(.*)?")),
        QRegularExpression(QStringLiteral("^(\\d+\\s+)?\\((.*)\\)\\s+(\\d\\d\\?\\s+)?(.*)")),
    };
    // Artist and title groups of each pattern.
    static const int kGroups[][2] = { { 1, 2 }, { 1, 2 }, { 1, 2 }, { 2, 4 } };

    const QStringList lines = LoadTextFileLines(iFilename, QStringConverter::Utf8);
    // A file with no line after its header leaves the list unchanged; it is not emptied.
    if (lines.size() < 2)
        return;
    const QStringList header = lines.first().split(QLatin1Char('\t'));
    if (header.isEmpty() || header.first() != QLatin1String("Name"))
        throw Exception(_("Invalid file content"));

    QList<Ref<ICueDataItem>> entries;
    for (const QString& line : lines) {
        const QStringList fields = line.split(QLatin1Char('\t'));
        if (fields.size() < 2)
            continue;
        // Rows whose second field is no time are skipped. The header row runs through this loop
        // too and drops out here when its second field is a caption.
        const QRegularExpressionMatch time = kTime.match(fields[1]);
        if (!time.hasMatch())
            continue;
        const int hours = time.captured(2).isEmpty() ? 0 : time.captured(2).toInt();
        const int minutes = time.captured(3).toInt();
        const int seconds = time.captured(4).toInt();
        // The pattern lets any number of digits through, so the ranges are checked here. One bad
        // time gives up the whole file before any entry is replaced.
        if (hours >= 24 || minutes >= 60 || seconds >= 60)
            throw EConvertError(QStringLiteral("Invalid argument to time encode"));
        // "1:02:03.500" gives 3600 + 120 + 3 + 0.5 = 3723.5 seconds.
        const double position
            = hours * 3600 + minutes * 60 + seconds + time.captured(5).toInt() / 1000.0;

        const QString& name = fields[0];
        QString artist;
        // A name that fits no pattern becomes the title as a whole, with an empty artist.
        QString title = name;
        for (std::size_t i = 0; i < std::size(kNamePatterns); ++i) {
            const QRegularExpressionMatch m = kNamePatterns[i].match(name);
            if (m.hasMatch()) {
                // The group numbers differ by pattern: "07 (Artist) Title" fits the last one,
                // where group 1 is the number, 2 the artist and 4 the title.
                artist = m.captured(kGroups[i][0]);
                title = m.captured(kGroups[i][1]);
                break;
            }
        }
        Ref<TTrackCueDataItem> track = NewTrack(fInstance, position);
        track->SetArtist(artist);
        track->SetTitle(title);
        entries.append(Ref<ICueDataItem>(static_cast<ITrackCueDataItem*>(track.get())));
    }
    ReplaceEntries(entries);
}
