/*
 * Fills one level of a database tree: given the data of the node being opened, it asks the
 * database access for what lies below and adds the child nodes. Fill chooses by node type, and
 * what it stores in a child's Caption, Data, Data2 and SubType is what it reads back when that
 * child is opened in turn. The Library option selects between two trees: the library's, which is
 * sorted and ends at categories, and the playout browser's, which goes on down to the items. Date
 * attributes are split into year, month and day groups by a table of patterns.
 */
#include "app/LibraryTreeFill.h"

#include "db/intf/DBAccessIntf.h"

#include "playlist/intf/PlaylistIntf.h"

#include "app/DatabaseIntf.h"

#include "core/EnumRoutines.h"
#include "core/PersistentStorageIntf.h"
#include "core/StandardAttributeIntf.h"
#include "core/StringsIntf.h"
#include "core/TextRoutines.h"
#include "core/Translate.h"

#include <QRegularExpression>

#include <algorithm>
#include <set>

namespace {

Ref<IStrings> ParametersOf(const QStringList& iLines)
{
    Ref<IStrings> parameters = CreateStrings();
    for (const QString& line : iLines)
        parameters->Add(line);
    return parameters;
}

// The sort is stable, so texts that compare equal keep the order of the answer.
void SortNaturally(QStringList& ioTexts)
{
    std::stable_sort(ioTexts.begin(), ioTexts.end(),
        [](const QString& iA, const QString& iB) { return CompareFilenamesNaturally(iA, iB) < 0; });
}

// The objects of an array answer, sorted by their "Name" in the natural order when asked.
std::vector<Ref<IPersistentObject>> ObjectsOf(const Ref<IPersistentStorage>& iAnswer, bool iSort)
{
    // A missing answer, or one that is no array, gives an empty list, and entries that are not
    // objects are passed over, so callers can loop over the result without checks.
    std::vector<Ref<IPersistentObject>> objects;
    const Ref<IPersistentArray> list = iAnswer ? iAnswer->AsArray() : Ref<IPersistentArray>();
    for (int i = 0; list && i < list->GetCount(); ++i)
        if (const Ref<IPersistentStorage> value = list->GetItem(i);
            value && value->GetType() == ptObject)
            objects.push_back(value->AsObject());
    if (iSort)
        std::stable_sort(objects.begin(), objects.end(), [](const auto& iA, const auto& iB) {
            return CompareFilenamesNaturally(iA->FindString(QStringLiteral("Name"), QString()),
                       iB->FindString(QStringLiteral("Name"), QString()))
                < 0;
        });
    return objects;
}

// The level of a date group: the pattern its values are matched with (the prefix goes in
// as it is: it is the text a match of this same table found), and what a match makes.
struct TGroupLevel {
    // The pattern is Head, the prefix, then Tail. Capture 1 is the text up to and including the
    // separator, which becomes the prefix of the next level; capture 2 is the caption. Each new
    // level has to keep these two groups.
    const char* Head;
    const char* Tail;
    // The SubType of the nodes made; -1: value nodes.
    int Next;
};

// By the SubType of the group filled; the first two are an attribute's own values.
constexpr TGroupLevel kDateOwn { "^((", R"(\d\d\d\d)-)\d\d-\d\d$)", ddgDateYear };
// From 2024-05-07T14:30:00 this makes the caption "2024" and the prefix "2024-".
constexpr TGroupLevel kDateTimeOwn { "^((", R"(\d\d\d\d)-)\d\d-\d\dT\d\d:\d\d:\d\d$)",
    ddgDateTimeYear };
// Indexed by SubType, so the order is tied to the values of the ddg constants. With the prefix
// "2024-" the first pattern turns 2024-05-07 into the caption "2024-05" and the prefix "2024-05-";
// the second then matches the whole date and makes a value node. The last one captions a value
// with its time alone, since the day is already in the groups above.
constexpr TGroupLevel kLevels[] = {
    { "^((", R"(\d\d)-)\d\d$)", ddgDateMonth },
    { "^((", R"(\d\d))$)", -1 },
    { "^((", R"(\d\d)-)\d\dT\d\d:\d\d:\d\d$)", ddgDateTimeMonth },
    { "^((", R"(\d\d)T)\d\d:\d\d:\d\d$)", ddgDateTimeDay },
    { "^(", R"()(\d\d:\d\d:\d\d)$)", -1 },
};

} // namespace

TLibraryTreeFill::TLibraryTreeFill(const Ref<IDBAccess>& iAccess, TOptions iOptions)
    : fAccess(iAccess)
    , fOptions(std::move(iOptions))
{
}

TLibraryTreeFill::~TLibraryTreeFill() = default;

// Without a station the request goes out as a plain one. The answer may be null, which the callers
// here allow for.
Ref<IPersistentStorage> TLibraryTreeFill::Get(const QString& iPath, const QStringList& iParameters)
{
    const Ref<IStrings> parameters = ParametersOf(iParameters);
    if (fOptions.Station.isEmpty())
        return fAccess->ProcessRequest(QStringLiteral("GET"), iPath, parameters, {}, nullptr);
    return fAccess->ProcessRequestForStation(
        QStringLiteral("GET"), iPath, fOptions.Station, parameters, {}, nullptr);
}

// Takes both forms of answer, an array of objects with a "Name" and an array of plain strings, and
// drops entries of any other type. The library's list is sorted, which the reversal in GroupValues
// builds on.
QStringList TLibraryTreeFill::Strings(const QStringList& iParameters)
{
    QStringList out;
    const Ref<IPersistentStorage> answer = Get(QStringLiteral("/items"), iParameters);
    const Ref<IPersistentArray> list = answer ? answer->AsArray() : Ref<IPersistentArray>();
    for (int i = 0; list && i < list->GetCount(); ++i) {
        const Ref<IPersistentStorage> value = list->GetItem(i);
        if (value && value->GetType() == ptObject)
            out.append(value->AsObject()->FindString(QStringLiteral("Name"), QString()));
        else if (value && value->GetType() == ptString)
            out.append(value->AsString()->GetValue());
    }
    if (fOptions.Library)
        SortNaturally(out);
    return out;
}

// Every node goes through here, so that each one carries the database it belongs to. The node is
// taken by value because it is changed.
void TLibraryTreeFill::Add(IDatabaseTree& iTree, void* iParent, TDatabaseNodeData iNode)
{
    iNode.Database = fOptions.Database;
    iTree.AddNode(iParent, iNode);
}

void TLibraryTreeFill::AddFolders(IDatabaseTree& iTree, void* iParent, const QString& iParentID)
{
    for (const Ref<IPersistentObject>& folder : ObjectsOf(
             Ref<IPersistentStorage>(fAccess->GetFolders(iParentID).get()), fOptions.Library)) {
        TDatabaseNodeData node;
        node.NodeType = dntFolder;
        node.Caption = folder->FindString(QStringLiteral("Name"), QString());
        // The ID serves twice when the folder is opened: as the parent of its subfolders and as
        // the "folder=" parameter for its items.
        node.Data = folder->FindString(QStringLiteral("ID"), QString());
        // The playout browser's folders hold items; the library's only their subfolders.
        node.ExpectChildren
            = !fOptions.Library || folder->FindNumber(QStringLiteral("SubfolderCount"), 0) > 0;
        Add(iTree, iParent, node);
    }
}

void TLibraryTreeFill::AddItems(
    IDatabaseTree& iTree, void* iParent, const QStringList& iParameters, bool iWithArtist)
{
    // The library's tree shows no items. Leaving before the request lets Fill call this for either
    // tree without asking which one it is, and costs the library no query.
    if (fOptions.Library)
        return;
    QStringList parameters = iParameters;
    parameters.append(QStringLiteral("icons=true"));
    // Not sorted here: the items stay in the order of the answer.
    for (const Ref<IPersistentObject>& o :
        ObjectsOf(Get(QStringLiteral("/items"), parameters), false)) {
        TDatabaseNodeData node;
        node.NodeType = dntItem;
        const QString title = o->FindString(QStringLiteral("Title"), QString());
        // The artist is left out where the parent node already names it. Both texts go in with one
        // arg call, so a "%2" within an artist's name is not replaced by the title.
        node.Caption = iWithArtist ? QStringLiteral("%1 - %2").arg(
                           o->FindString(QStringLiteral("Artist"), QString()), title)
                                   : title;
        node.Duration = o->FindNumber(QStringLiteral("Duration"), 0);
        node.Data = o->FindString(QStringLiteral("DatabaseID"), QString());
        node.Item = fAccess->DeserializePlaylistItem(o);
        Add(iTree, iParent, node);
    }
}

TLibraryTreeFill::TGrouping TLibraryTreeFill::GroupingOf(const QString& iAttribute) const
{
    Ref<IStandardAttribute> attribute;
    // The first list that knows the name decides; MoreAttributes is searched only when Attributes
    // has no entry. Either list may be null.
    for (const Ref<IStandardAttributeList>& list : { fOptions.Attributes, fOptions.MoreAttributes })
        if (!attribute && list)
            attribute = list->FindByName(iAttribute);
    // An attribute in neither list is not grouped, so its values show as a flat list.
    if (!attribute)
        return gNone;
    switch (attribute->GetKind()) {
    case akDate:
        return gDate;
    case akDateTime:
        return gDateTime;
    default:
        return gNone;
    }
}

// Makes the nodes for the values that fit the level's pattern and leaves the others in ioValues,
// in their order, for the caller to show or drop. iGrouping counts only for an attribute's own
// values, where iLevel is negative; below that, iLevel is the SubType of the group opened.
std::vector<TDatabaseNodeData> TLibraryTreeFill::GroupValues(const QString& iAttribute,
    TGrouping iGrouping, int iLevel, const QString& iPrefix, QStringList& ioValues,
    bool iNewestFirst)
{
    const TGroupLevel* level = nullptr;
    if (iLevel < 0)
        level = iGrouping == gDate ? &kDateOwn : iGrouping == gDateTime ? &kDateTimeOwn : nullptr;
    else if (iLevel < int(std::size(kLevels)))
        level = &kLevels[iLevel];
    std::vector<TDatabaseNodeData> nodes;
    // Without a level, as for an attribute that is no date, ioValues stays whole.
    if (!level)
        return nodes;
    // The prefix is escaped so that it matches as literal text. For an attribute's own values
    // there is none yet, and iPrefix is ignored.
    const QRegularExpression pattern(QLatin1String(level->Head)
        + (iLevel < 0 ? QString() : QRegularExpression::escape(iPrefix))
        + QLatin1String(level->Tail));
    std::set<QString> seen;
    QStringList rest;
    for (const QString& value : std::as_const(ioValues)) {
        const QRegularExpressionMatch m = pattern.match(value);
        if (!m.hasMatch()) {
            rest.append(value);
            continue;
        }
        const QString caption = m.captured(2);
        // Many values share one group: 2024-05-07 and 2024-06-01 both give "2024", and only the
        // first makes a node. The second is still used up and does not go to the rest.
        if (!seen.insert(caption).second)
            continue;
        TDatabaseNodeData node;
        node.Caption = caption;
        node.Data = iAttribute;
        if (level->Next < 0) {
            node.NodeType = dntAttributeValue;
            // A value node keeps the full value, not its caption, because the search for its items
            // needs it whole.
            node.Data2 = value;
        } else {
            node.NodeType = dntDateGroup;
            // This comes back as iPrefix when the group is opened, and also goes into the request
            // as "prefix=".
            node.Data2 = m.captured(1);
            node.SubType = level->Next;
            node.ExpectChildren = true;
        }
        nodes.push_back(node);
    }
    // Reversing gives the newest first only if the values came in ascending order, as the
    // library's sorted lists do: 2022, 2023, 2024 becomes 2024, 2023, 2022.
    if (iNewestFirst)
        std::reverse(nodes.begin(), nodes.end());
    ioValues = rest;
    return nodes;
}

// Adds the direct children only; deeper levels come from further calls with the data of those
// children.
void TLibraryTreeFill::Fill(
    IDatabaseTree& iTree, void* iParent, const TDatabaseNodeData& iParentData)
{
    const bool library = fOptions.Library;
    // Nodes below which the playout browser lists items.
    const bool leafChildren = !library;
    auto add = [&](std::uint8_t iType, const QString& iCaption, const QString& iData = {},
                   const QString& iData2 = {}, bool iChildren = true) {
        TDatabaseNodeData node;
        node.NodeType = iType;
        node.Caption = iCaption;
        node.Data = iData;
        node.Data2 = iData2;
        node.ExpectChildren = iChildren;
        Add(iTree, iParent, node);
    };
    // Type nodes keep the enum key in Data, as it goes into the "type=" parameter, while their
    // caption is a text for display.
    const auto typeKey
        = [](int iType) { return EnumValueToKey(&EnumTypeInfo<TPlaylistItemType>(), iType); };
    switch (iParentData.NodeType) {
    case dntDatabase:
        add(dntFolders, _("Folders"));
        add(dntArtists, _("Artists"));
        add(dntTypes, _("Types"));
        add(dntAttributes, _("Attributes"));
        if (library)
            add(dntStorages, _("Storages"));
        if (fOptions.Advertising)
            add(dntAdvertising, _("Advertising"));
        if (library)
            add(dntEverything, _("Everything"), {}, {}, false);
        break;
    case dntFolders:
        AddFolders(iTree, iParent, QStringLiteral("root"));
        // The library has a node type of its own for unsorted items, without children. The playout
        // browser uses an ordinary folder with the ID "unsorted", so that opening it takes the
        // folder path below.
        if (library)
            add(dntUnsorted, _("Unsorted"), QStringLiteral("unsorted"), {}, false);
        else
            add(dntFolder, _("Unsorted"), QStringLiteral("unsorted"));
        break;
    case dntFolder:
        // The unsorted folder has no subfolders to ask for, only items.
        if (iParentData.Data != QLatin1String("unsorted"))
            AddFolders(iTree, iParent, iParentData.Data);
        AddItems(iTree, iParent, { QStringLiteral("folder=") + iParentData.Data }, true);
        break;
    case dntArtists:
        for (const Ref<IPersistentObject>& artist :
            ObjectsOf(Get(QStringLiteral("/items"), { QStringLiteral("artists") }), library)) {
            const QString name = artist->FindString(QStringLiteral("Name"), QString());
            // A missing artist gets its own node type because an artist node is searched by its
            // caption, and the translated "(not set)" would be taken for a name.
            if (name.isEmpty())
                add(dntArtistNotSet, _("(not set)"), {}, {}, leafChildren);
            else
                add(dntArtist, name, {}, {}, leafChildren);
        }
        break;
    case dntArtist:
        AddItems(iTree, iParent, { QStringLiteral("artist=") + iParentData.Caption }, false);
        break;
    case dntArtistNotSet:
        // The parameter is sent with nothing after the equals sign, to ask for the items without
        // an artist.
        AddItems(iTree, iParent, { QStringLiteral("artist=") }, false);
        break;
    case dntTypes: {
        // The library lists the items of no type too.
        const TEnumTypeInfo& types = EnumTypeInfo<TPlaylistItemType>();
        // The index is used as the enum value itself. Starting at 1 leaves value 0 out of the
        // playout browser.
        for (int i = library ? 0 : 1; i < types.Count(); ++i)
            add(dntType, i == pitUnknown ? _("(not set)") : EnumValueToCaption(&types, i),
                typeKey(i), {}, leafChildren);
        break;
    }
    case dntType:
        AddItems(iTree, iParent, { QStringLiteral("type=") + iParentData.Data }, true);
        break;
    case dntAttributes:
        for (const QString& name : Strings({ QStringLiteral("attributes") }))
            add(dntAttribute, name);
        break;
    case dntAttribute:
    case dntDateGroup: {
        // The two node types keep their data differently: an attribute node has its name in
        // Caption, while a date group has the name in Data, the prefix in Data2 and the level in
        // SubType.
        const bool own = iParentData.NodeType == dntAttribute;
        const QString attribute = own ? iParentData.Caption : iParentData.Data;
        QStringList parameters { QStringLiteral("attributevalues"),
            QStringLiteral("name=") + attribute };
        if (!own)
            parameters.append(QStringLiteral("prefix=") + iParentData.Data2);
        // Not const, because GroupValues cuts it down to the values that fit no group, and those
        // are added after the groups.
        QStringList values = Strings(parameters);
        // A date value 2024-05-07 is thus reached in three steps: the attribute shows 2024,
        // opening that asks with the prefix "2024-" and shows 2024-05, and opening that asks with
        // "2024-05-" and shows the date itself.
        for (TDatabaseNodeData node : GroupValues(attribute, own ? GroupingOf(attribute) : gNone,
                 own ? -1 : iParentData.SubType, iParentData.Data2, values, library)) {
            // GroupValues does not know which tree it works for, so whether a value can be opened
            // is set here.
            if (node.NodeType == dntAttributeValue)
                node.ExpectChildren = leafChildren;
            Add(iTree, iParent, node);
        }
        // Values of another form show as they are after an attribute's groups; below a
        // group they are not shown.
        if (own)
            for (const QString& value : std::as_const(values))
                add(dntAttributeValue, value, attribute, value, leafChildren);
        break;
    }
    case dntAttributeValue:
        AddItems(iTree, iParent,
            { QStringLiteral("attribute=") + iParentData.Data,
                QStringLiteral("value=") + iParentData.Data2 },
            true);
        break;
    case dntStorages:
        // Sorted without regard to the option, as only the library adds the parent node.
        for (const Ref<IPersistentObject>& storage :
            ObjectsOf(Get(QStringLiteral("/storages"), {}), true))
            add(dntStorage, storage->FindString(QStringLiteral("Name"), QString()),
                storage->FindString(QStringLiteral("ID"), QString()), {}, false);
        break;
    case dntAdvertising:
        if (library) {
            add(dntCampaignsCurrent, _("Current campaigns"), {}, {}, false);
            add(dntCampaignsAll, _("All campaigns"), {}, {}, false);
            // An ordinary type node with the key of the advertising type, here without children.
            add(dntType, _("Available spots"), typeKey(pitAdvertising), {}, false);
        } else {
            add(dntCampaignsCurrent, _("Current"));
            add(dntCampaignsAll, _("All"));
        }
        break;
    case dntCampaignsCurrent:
        // Does nothing in the library, where AddItems returns at once.
        AddItems(iTree, iParent, { QStringLiteral("withcampaign=current") }, true);
        break;
    case dntCampaignsAll:
        AddItems(iTree, iParent, { QStringLiteral("withcampaign=all") }, true);
        break;
    // Other nodes, such as items and storages, have nothing below them.
    default:
        break;
    }
}
