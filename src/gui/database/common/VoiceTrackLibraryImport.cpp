/*
 * Brings a recorded voice track into the library by finding its audio file and handing it to
 * ImportFilesToDatabase as a list of one task. The class method chooses the database and turns
 * exceptions into a message; the free function does the import for an access and station it is
 * given, and lets exceptions through to its caller.
 */
#include "gui/database/common/VoiceTrackLibraryImport.h"

#include "gui/database/common/DBImportFileTaskList.h"
#include "gui/database/common/ImportFilesToDatabase.h"

#include "gui/framework/MessageDialogs.h"

#include "db/BaseDBConnection.h"
#include "db/intf/DBAccessIntf.h"
#include "db/intf/FolderTreeNode.h"

#include "playlist/intf/ContainerItemIntf.h"
#include "playlist/intf/PlaylistIntf.h"

#include "app/DatabaseListIntf.h"

#include "core/Exception.h"
#include "core/InstanceDataIntf.h"

namespace {

// The first match in list order wins. Without an instance the list is null and the loop ends
// before its first pass, so the result is empty, as it is when no connection qualifies.
Ref<TBaseDBConnection> VoiceTrackDatabase(const Ref<IInstanceData>& iInstance)
{
    const Ref<IDatabaseList> list = iInstance ? iInstance->GetDatabases() : Ref<IDatabaseList>();
    for (std::int32_t i = 0; list && i < list->GetCount(); ++i) {
        auto* connection = dynamic_cast<TBaseDBConnection*>(list->GetItem(i).get());
        if (connection && connection->GetState() == dsConnected
            && connection->GetOptions().Contains(dboImportVoiceTracksPlayout))
            return Ref<TBaseDBConnection>(connection);
    }
    return {};
}

} // namespace

// The recorded file: the track itself, or the voice file of the container that holds it
// with the carts fired during the take.
Ref<IFilePlaylistItem> RecordedVoiceFile(const Ref<IPlaylistItem>& iVoiceTrack)
{
    if (const Ref<IFilePlaylistItem> file = Supports<IFilePlaylistItem>(iVoiceTrack))
        return file;
    const Ref<IContainerPlaylistItem> container = Supports<IContainerPlaylistItem>(iVoiceTrack);
    const Ref<IPlaylist> content = container ? container->GetPlaylist() : Ref<IPlaylist>();
    // In a container holding a cart and then a voice file, the cart is passed over for its type
    // and the second item is returned. Only the container's direct items are looked at, and the
    // first match ends the search.
    for (std::int32_t i = 0; content && i < content->GetCount(); ++i) {
        const Ref<IPlaylistItem> item = content->GetItem(i);
        if (item->GetItemType() == pitVoice && item->IsFile())
            return item->AsFile();
    }
    return {};
}

Ref<IFilePlaylistItem> ImportVoiceTrackToLibrary(QWidget* iOwner,
    const Ref<IInstanceData>& iInstance, const Ref<IDBAccess>& iAccess, const QString& iStation,
    const Ref<IPlaylistItem>& iVoiceTrack)
{
    const Ref<IFilePlaylistItem> file = RecordedVoiceFile(iVoiceTrack);
    if (!iAccess || !file)
        return {};
    // This is just the folder the import dialog opens with; the user may confirm another one
    // there.
    QString folder = iAccess->GetStationConfigValue(
        iStation, QStringLiteral("VoiceTrackImportFolder"), QString());
    if (folder.isEmpty())
        folder = TDBFolderTreeNode::kUnsortedID;
    TDBImportFileTaskList list;
    list.AddItem(Ref<IPlaylistItem>(file.get()));
    // The import writes its outcome into the list's task, so the item is read from there.
    // Cancelling the dialog and a file that failed both end in an empty result.
    if (!ImportFilesToDatabase(iOwner, iInstance, iAccess, iStation, list, false, folder)
        || !list.Task(0).WasImported || !list.Task(0).ResultItem)
        return {};
    return list.Task(0).ResultItem;
}

bool TVoiceTrackLibraryImport::ImportVoiceTrack(
    QWidget* iOwner, const Ref<IInstanceData>& iInstance, const Ref<IPlaylistItem>& iVoiceTrack)
{
    const Ref<TBaseDBConnection> database = VoiceTrackDatabase(iInstance);
    // Tested before an access is created, so a track without a recorded file, or an instance
    // without a suitable database, gives false with no dialog or message.
    if (!database || !RecordedVoiceFile(iVoiceTrack))
        return false;
    // ImportFilesToDatabase throws when no destination storage is set, for example. The user sees
    // the text here and the caller gets false, the same answer as after a cancel.
    try {
        const Ref<IDBAccess> access = database->CreateAccess(false);
        return ImportVoiceTrackToLibrary(
                   iOwner, iInstance, access, access->GetDefaultStation(), iVoiceTrack)
            != nullptr;
    } catch (const Exception& e) {
        ShowErrorBox(iOwner, e.Message());
    }
    return false;
}
