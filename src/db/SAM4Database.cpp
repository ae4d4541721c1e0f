/*
 * Turns rows of the song table into playlist items. Lookups by ID, file name or search term all
 * end in ItemOfID, which reads one row by its numeric ID; the search and the file name lookup
 * query only for IDs first. The tree is filled one level at a time: the node type kept in a parent
 * decides which query supplies its children. The statements prepared here share the inherited
 * connection.
 */
#include "db/SAM4Database.h"

#include "db/intf/DatabaseSearchHandlerIntf.h"
#include "db/intf/DatabaseTreeIntf.h"

#include "playlist/intf/PlaylistListIntf.h"

#include "core/ClassAttributes.h"
#include "core/Exception.h"
#include "core/FactoryIntf.h"
#include "core/InstanceAccess.h"
#include "core/QuorvaneTypes.h"
#include "core/Translate.h"

namespace {

enum : std::uint8_t {
    samDatabaseNode = 0,
    samSongNode = 1,
    samArtistsNode = 129,
    samArtistNode = 130
};

} // namespace

const TClassInfo& TSAM4Database::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TSAM4Database, TBaseConfigurableSQLDatabase>("TSAM4Database",
            Attributes(ClassIDAttribute("SAM4"), ClassDescriptionAttribute("SAM Broadcaster v4")));
    return sInfo;
}

TSAM4Database::TSAM4Database(const Ref<IInstanceData>& iInstance)
    : TBaseConfigurableSQLDatabase(iInstance)
{
}

TSAM4Database::~TSAM4Database()
{
    // Runs while this class's part of the object still exists; the base destructor follows only
    // after this body.
    StopConnector();
}

// iText serves only the error message, so that a failed lookup names the ID as the caller gave it.
Ref<IPlaylistItem> TSAM4Database::ItemOfID(int iID, const QString& iText)
{
    const SQLStatementPtr statement = fConnection->PrepareStatement(QStringLiteral(
        "SELECT artist, title, filename, duration, info, xfade FROM songlist WHERE ID=:ID"));
    statement->SetIntByName(QStringLiteral("ID"), iID);
    const SQLResultSetPtr row = statement->ExecuteQueryPrepared();
    if (!row->Next())
        throw Exception(QStringLiteral("Invalid id: %1").arg(iText));
    const Ref<IPlaylistItem> item = InstanceFactory(fInstance)->CreatePlaylistItemFromFile(
        row->GetString(3), TFileImportTasks(), Ref<IItemLookup>());
    // The row's values are set after the item is created from the file name, so they replace
    // whatever creation put there.
    item->SetArtist(row->GetString(1));
    item->SetTitle(row->GetString(2));
    // Dividing by 1000.0 keeps the fraction: 215500 becomes 215.5 seconds.
    item->SetDuration(row->GetFloat(4) / 1000.0);
    item->SetComment(row->GetString(5));
    const QString cues = row->GetString(6);
    struct TCue {
        const char* Pattern;
        TCuePositionType Type;
    };
    // Each key is searched for on its own, so their order in the text is free. "c=1500" captures
    // "1500" and sets the cue-in to 1.5; a key without digits or missing leaves that cue position
    // untouched.
    for (const TCue& cue : { TCue { "c=(\\d+)", ptCueIn }, TCue { "i=(\\d+)", ptRamp1 },
             TCue { "f=(\\d+)", ptFadeOut } }) {
        QStringList groups;
        if (RegexMatchGroups(cues, QString::fromLatin1(cue.Pattern), groups) && groups.size() > 1)
            item->SetCuePosition(cue.Type, groups[1].toDouble() / 1000.0);
    }
    item->SetDatabase(GetUniqueID());
    // Written as plain decimal text, the form DoCreatePlaylistItem parses back into the row's ID.
    item->SetDatabaseID(QString::number(iID));
    return item;
}

Ref<IPlaylistItem> TSAM4Database::DoCreatePlaylistItem(const QString& iID)
{
    bool ok = false;
    const int id = iID.toInt(&ok);
    // The flag tells a real 0 from a failed conversion: empty text, "12a" or a number beyond int
    // is refused before any query runs.
    if (!ok)
        throw Exception(QStringLiteral("Invalid id: %1").arg(iID));
    return ItemOfID(id, iID);
}

Ref<IDatabaseSearchHandler> TSAM4Database::DoSearchItems(
    const TDatabaseSearchOptions& iOptions, const Ref<IPlaylist>& iResult)
{
    const SQLStatementPtr statement = fConnection->PrepareStatement(QStringLiteral(
        "SELECT ID FROM songlist WHERE artist LIKE :term OR title LIKE :term ORDER BY title, "
        "artist"));
    statement->SetStringByName(QStringLiteral("term"), u'%' + iOptions.Term + u'%');
    const SQLResultSetPtr rows = statement->ExecuteQueryPrepared();
    // The IDs are collected before any item is built, because ItemOfID runs a statement of its own
    // on the same connection. Each hit therefore costs one more query.
    std::vector<int> ids;
    while (rows->Next())
        ids.push_back(rows->GetInt(1));
    for (int id : ids)
        iResult->Add(Ref<IInterface>(ItemOfID(id, QString::number(id))));
    return TBaseConfigurableSQLDatabase::DoSearchItems(iOptions, iResult);
}

void TSAM4Database::DoFillDatabaseTree(
    IDatabaseTree& iTree, void* iParent, const TDatabaseNodeData& iParentData)
{
    // Opening the tree leads from the database node to "Artists", then to artist nodes, then to
    // songs. A song node falls to the default case and gets no children.
    switch (iParentData.NodeType) {
    case samDatabaseNode: {
        TDatabaseNodeData node;
        node.Database = Ref<IDatabase>(static_cast<IDatabase*>(this));
        node.NodeType = samArtistsNode;
        node.Caption = _("Artists");
        node.ExpectChildren = true;
        iTree.AddNode(iParent, node);
        break;
    }
    case samArtistsNode:
        AddQueryNodes(iTree, iParent,
            QStringLiteral("SELECT DISTINCT artist FROM songlist ORDER BY artist"), {},
            samArtistNode, QStringLiteral("%s"), { 0 }, QString(), {}, 0, true);
        break;
    case samArtistNode: {
        // An artist node with an empty caption lists the songs whose artist is the empty
        // text: bound as that text, not as no value.
        const QString artist
            = iParentData.Caption.isNull() ? QStringLiteral("") : iParentData.Caption;
        AddQueryNodes(iTree, iParent,
            QStringLiteral(
                "SELECT ID, title, duration/1000 FROM songlist WHERE artist=:artist ORDER BY "
                "title"),
            { artist }, samSongNode, QStringLiteral("%s"), { 1 }, QStringLiteral("%s"), { 0 }, 3,
            false);
        break;
    }
    default:
        break;
    }
}

Ref<IPlaylistItem> TSAM4Database::DoReverseLookup(const QString& iFilename)
{
    const SQLStatementPtr statement = fConnection->PrepareStatement(
        QStringLiteral("SELECT ID FROM songlist WHERE filename=:filename"));
    statement->SetStringByName(QStringLiteral("filename"), iFilename);
    const SQLResultSetPtr rows = statement->ExecuteQueryPrepared();
    // An unknown file name gives an empty reference, whereas an unknown ID in ItemOfID throws.
    if (!rows->Next())
        return {};
    const int id = rows->GetInt(1);
    return ItemOfID(id, QString::number(id));
}
