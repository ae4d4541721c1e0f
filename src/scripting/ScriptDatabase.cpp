/*
 * Carries out a library database's operations by calling procedures of a compiled script.
 * DoConnect builds the script, and each operation then has GetMethod look its procedure up by
 * name, wraps the arguments as script values and converts the result back. Items the script
 * delivers pass through Marked or MarkItems before the caller sees them. The operations share
 * fScript, which is null until DoConnect and again after DoDisconnect or a failed compile;
 * optional operations then fall back to their defaults and required ones raise.
 */
#include "scripting/ScriptDatabase.h"

#include "scripting/PSImport_QuorvaneInterfaces.h"
#include "scripting/QuorvaneScript.h"
#include "scripting/ScriptDatabaseTree.h"
#include "scripting/ScriptSlotTable.h"

#include "db/SyncDatabaseSearchHandler.h"

#include "core/ClassAttributes.h"
#include "core/Exception.h"
#include "core/FactoryIntf.h"
#include "core/InstanceAccess.h"
#include "core/PersistentAttributes.h"
#include "core/SystemLogIntf.h"
#include "core/Translate.h"
#include "core/UpdateScope.h"
#include "playlist/intf/PlaylistListIntf.h"

using pascalscript::TValue;
using scriptinterfaces::PlaylistValue;

const TClassInfo& TScriptDatabase::ClassInfo()
{
    static const TClassInfo sInfo = TClassInfo::Of<TScriptDatabase, TBaseAutoLockingDatabase>(
        "TScriptDatabase",
        Attributes(ClassIDAttribute("Script"), ClassDescriptionAttribute("Script"),
            PersistentFields(
                Field(&TScriptDatabase::fFilename, PersistentStringAttribute("Filename", "")))));
    return sInfo;
}

TScriptDatabase::TScriptDatabase(const Ref<IInstanceData>& iInstance)
    : TBaseAutoLockingDatabase(iInstance)
{
}

TScriptDatabase::~TScriptDatabase()
{
    // Called while the object is still a TScriptDatabase: once this body ends, virtual calls no
    // longer reach the overrides here, and fScript and fFilename are destroyed.
    StopConnector();
    // Freed without its Disconnect.
    fScript.reset();
}

HRESULT TScriptDatabase::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IScriptDatabase>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TBaseAutoLockingDatabase::QueryInterface(iIID, oObject);
}

QString TScriptDatabase::GetUniqueID()
{
    // The file name news.pas gives "script:news.pas", so two databases on the same file name share
    // one ID.
    return QStringLiteral("script:") + GetFilename();
}

QString TScriptDatabase::GetFilename()
{
    return ReadField(fFilename);
}

void TScriptDatabase::SetFilename(const QString& iValue)
{
    // Reloads nothing by itself: DoConnect reads the name. Items marked earlier keep the ID made
    // from the former name.
    UpdateFieldDefault(fFilename, iValue);
}

QString TScriptDatabase::GetDefaultCaption()
{
    return QStringLiteral("Script (") + GetFilename() + u')';
}

TScriptDatabase::TMethod TScriptDatabase::GetMethod(const QString& iName, bool iForce)
{
    if (!fScript) {
        if (iForce)
            throw Exception(_("Script not loaded."));
        return {};
    }
    // Callers hold the result only in a local that is gone before fScript is reset; keep it so, as
    // the function belongs to that script.
    TMethod method = fScript->GetFuncMethod(iName);
    if (!method && iForce)
        throw Exception(_("Missing function or procedure: %1").arg(iName));
    return method;
}

Ref<IPlaylistItem> TScriptDatabase::Marked(const Ref<IPlaylistItem>& iItem)
{
    if (iItem)
        iItem->SetDatabase(GetUniqueID());
    return iItem;
}

void TScriptDatabase::MarkItems(const Ref<IPlaylist>& iPlaylist)
{
    // Runs after the script has filled the list, because the script adds its items without passing
    // through Marked.
    for (std::int32_t i = 0; i < iPlaylist->GetCount(); ++i)
        Marked(iPlaylist->GetItem(i));
}

void TScriptDatabase::DoConnect()
{
    // One copy serves both the load and the log text, so the message names the file that was
    // tried.
    const QString filename = fFilename;
    try {
        fScript = std::make_unique<TQuorvaneScript>(fInstance, Ref<IPlaylist>());
        fScript->LoadFromFile(filename);
        fScript->Compile();
        // The main block has to run before any procedure is called, since the procedures work on
        // the global state it leaves.
        fScript->Execute();
    } catch (const Exception& error) {
        // Drops the half-built script so that GetMethod finds none; the rethrow tells the caller
        // that connecting failed.
        fScript.reset();
        Log(lcError, _("Error compiling database script %1: %2").arg(filename, error.Message()));
        throw;
    }
    if (TMethod connect = GetMethod(QStringLiteral("Connect"), false))
        connect({});
}

void TScriptDatabase::DoDisconnect()
{
    if (!fScript)
        return;
    // The script is freed whether its Disconnect returns or raises, and the error still reaches
    // the caller.
    try {
        if (TMethod disconnect = GetMethod(QStringLiteral("Disconnect"), false))
            disconnect({});
    } catch (...) {
        fScript.reset();
        throw;
    }
    fScript.reset();
}

bool TScriptDatabase::CheckConnection()
{
    TUpdateScope update(this);
    const TMethod alive = GetMethod(QStringLiteral("ConnectionAlive"), false);
    // The test for a missing function comes first, so an empty one is never called.
    const bool result = !alive || scriptvalues::Bool(alive({}));
    update.End();
    return result;
}

TDatabaseCapabilities TScriptDatabase::GetCapabilities()
{
    TUpdateScope update(this);
    const TMethod capabilities = GetMethod(QStringLiteral("GetCapabilities"), false);
    const TDatabaseCapabilities result = capabilities
        ? TScriptConv<TDatabaseCapabilities>::From(capabilities({}))
        : TDatabaseCapabilities();
    update.End();
    return result;
}

int TScriptDatabase::ExecuteSQLStatement(const QString& iStatement, const QVariantMap&)
{
    if (TMethod execute = GetMethod(QStringLiteral("ExecuteSQL"), false))
        execute({ scriptvalues::Of(iStatement) });
    // The answer is 0 whether or not the script has ExecuteSQL; the statement's parameters are not
    // handed to it.
    return 0;
}

Ref<IPlaylistItem> TScriptDatabase::DoCreatePlaylistItem(const QString& iID)
{
    const TMethod create = GetMethod(QStringLiteral("CreatePlaylistItem"), true);
    return Marked(ScriptNative<IPlaylistItem>(create({ scriptvalues::Of(iID) })));
}

void TScriptDatabase::DoSavePlaylistItem(const Ref<IPlaylistItem>& iItem)
{
    // Forced, so a save the script cannot carry out raises instead of passing as done.
    const TMethod save = GetMethod(QStringLiteral("SavePlaylistItem"), true);
    save({ scriptinterfaces::PlaylistItemValue(iItem) });
}

Ref<IPlaylist> TScriptDatabase::DoGetPlaylist(TDateTime iSlot, int)
{
    // The script fills this playlist in place, so without a GetPlaylist procedure the caller gets
    // an empty playlist, not null. The sub-playlist number is not passed on.
    Ref<IPlaylist> playlist = InstanceFactory(fInstance)->CreatePlaylist();
    if (TMethod get = GetMethod(QStringLiteral("GetPlaylist"), false)) {
        get({ PlaylistValue(playlist), TValue::OfFloat(iSlot) });
        MarkItems(playlist);
    }
    return playlist;
}

Ref<IDatabaseSearchHandler> TScriptDatabase::DoSearchItems(
    const TDatabaseSearchOptions& iOptions, const Ref<IPlaylist>& iResult)
{
    if (TMethod search = GetMethod(QStringLiteral("SearchItems"), false)) {
        // A separate list keeps items already in iResult from being marked as this database's, and
        // leaves iResult untouched if the script raises.
        Ref<IPlaylist> found = InstanceFactory(fInstance)->CreatePlaylist();
        search({ scriptvalues::Of(iOptions.Term), PlaylistValue(found) });
        MarkItems(found);
        if (iResult)
            for (std::int32_t i = 0; i < found->GetCount(); ++i)
                iResult->Add(Ref<IInterface>(found->GetItem(i).get()));
    }
    // The search has already run to its end here, so the items are in iResult before the caller
    // gets the handler.
    return Ref<IDatabaseSearchHandler>(NewObject<TSyncDatabaseSearchHandler>(fInstance));
}

void TScriptDatabase::DoFillDatabaseTree(
    IDatabaseTree& iTree, void* iParent, const TDatabaseNodeData& iParentData)
{
    const TMethod fill = GetMethod(QStringLiteral("FillDatabaseTree"), false);
    if (!fill)
        return;
    const Ref<IDatabase> self(static_cast<IDatabase*>(this));
    // Held by reference count because the script may keep the tree beyond this call; Close on both
    // ways out cuts it off from iTree.
    Ref<TScriptDatabaseTree> tree(new TScriptDatabaseTree(iTree, iParent, self));
    try {
        fill({ scripttables::Value(IScriptDatabaseTree::IID, "IDatabaseTree",
                   static_cast<IScriptDatabaseTree*>(tree.get())),
            TValue::OfInt(TScriptDatabaseTree::kParent), scriptinterfaces::DatabaseValue(self),
            TValue::OfInt(iParentData.NodeType), scriptvalues::Of(iParentData.Caption),
            TValue::OfFloat(iParentData.Duration), TValue::OfBool(iParentData.ExpectChildren),
            scriptvalues::Of(iParentData.Data) });
    } catch (...) {
        tree->Close();
        throw;
    }
    tree->Close();
}

Ref<IPlaylistItem> TScriptDatabase::DoReverseLookup(const QString& iFilename)
{
    const TMethod lookup = GetMethod(QStringLiteral("ReverseLookup"), false);
    return lookup ? Marked(ScriptNative<IPlaylistItem>(lookup({ scriptvalues::Of(iFilename) })))
                  : Ref<IPlaylistItem>();
}
