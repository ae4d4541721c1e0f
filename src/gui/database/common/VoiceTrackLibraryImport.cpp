#include "gui/database/common/VoiceTrackLibraryImport.h"

#include "gui/database/common/DBImportFileTaskList.h"
#include "gui/database/common/ImportFilesToDatabase.h"

#include "gui/framework/MessageDialogs.h"

#include "db/BaseDBConnection.h"
#include "db/DBAccessIntf.h"
#include "db/FolderTreeNode.h"

#include "playlist/ContainerItemIntf.h"
#include "playlist/PlaylistIntf.h"

#include "app/DatabaseListIntf.h"

#include "core/Exception.h"
#include "core/InstanceDataIntf.h"

namespace {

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

// The recorded file: the track itself, or the voice file of the container that holds it
// with the carts fired during the take.
Ref<IFilePlaylistItem> RecordedFile(const Ref<IPlaylistItem>& iVoiceTrack)
{
    if (const Ref<IFilePlaylistItem> file = Supports<IFilePlaylistItem>(iVoiceTrack))
        return file;
    const Ref<IContainerPlaylistItem> container = Supports<IContainerPlaylistItem>(iVoiceTrack);
    const Ref<IPlaylist> content = container ? container->GetPlaylist() : Ref<IPlaylist>();
    for (std::int32_t i = 0; content && i < content->GetCount(); ++i) {
        const Ref<IPlaylistItem> item = content->GetItem(i);
        if (item->GetItemType() == pitVoice && item->IsFile())
            return item->AsFile();
    }
    return {};
}

} // namespace

bool TVoiceTrackLibraryImport::ImportVoiceTrack(
    QWidget* iOwner, const Ref<IInstanceData>& iInstance, const Ref<IPlaylistItem>& iVoiceTrack)
{
    const Ref<TBaseDBConnection> database = VoiceTrackDatabase(iInstance);
    const Ref<IFilePlaylistItem> file = RecordedFile(iVoiceTrack);
    if (!database || !file)
        return false;
    try {
        const Ref<IDBAccess> access = database->CreateAccess(false);
        const QString station = access->GetDefaultStation();
        QString folder = access->GetStationConfigValue(
            station, QStringLiteral("VoiceTrackImportFolder"), QString());
        if (folder.isEmpty())
            folder = TDBFolderTreeNode::kUnsortedID;
        TDBImportFileTaskList list;
        list.AddItem(Ref<IPlaylistItem>(file.get()));
        return ImportFilesToDatabase(iOwner, iInstance, access, station, list, false, folder);
    } catch (const Exception& e) {
        ShowErrorBox(iOwner, e.Message());
    }
    return false;
}
