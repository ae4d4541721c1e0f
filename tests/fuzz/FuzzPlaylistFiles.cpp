// The playlist formats as files from outside bring them: the native XML (.qvp) and JSON
// (.qvpj) read in memory, and every importer that reads a file (M3U in its three forms,
// CSV, ZaraStudio, schedulers' and traffic systems' logs, desktops, packages, playlists with their
// files) and the CUE sheet reader, each on the input written to a file of its extension. The first
// byte of the input picks the format. Containers of every kind are known, so nesting is reached.

#include "FuzzInput.h"

#include "playlist/AdContainerPlaylistItem.h"
#include "playlist/BreakPlaylistItem.h"
#include "playlist/CommandPlaylistItem.h"
#include "playlist/ContainerPlaylistItem.h"
#include "playlist/CueData.h"
#include "playlist/DummyPlaylistItem.h"
#include "playlist/HookContainerPlaylistItem.h"
#include "playlist/MultiTrackContainerPlaylistItem.h"
#include "playlist/RegionContainerPlaylistItem.h"
#include "playlist/SilencePlaylistItem.h"
#include "playlist/StreamPlaylistItem.h"
#include "playlist/storage/SchedulerImportClasses.h"
#include "support/InstanceStub.h"
#include "support/PlaylistStorageFactory.h"

#include "core/InstanceDataIntf.h"
#include "core/InterfacedObject.h"
#include "core/PersistentStorageIntf.h"
#include "core/SimpleXMLIntf.h"

#include <QTemporaryDir>

namespace {

using TFuzzInstance = TInstanceStub<TMessageDispatcher, TInterfacedObject>;

struct TFuzzWorld {
    TFuzzWorld()
        : Stub(new TFuzzInstance)
        , Instance(Stub->Instance())
        , Factory(Instance)
    {
        Stub->UseFactory(&Factory);
        RegisterSchedulerImportClasses(Factory);
        Factory.Register<TContainerPlaylistItem>(IPlaylistItem::IID);
        Factory.Register<TAdContainerPlaylistItem>(IPlaylistItem::IID);
        Factory.Register<THookContainerPlaylistItem>(IPlaylistItem::IID);
        Factory.Register<TMultiTrackContainerPlaylistItem>(IPlaylistItem::IID);
        Factory.Register<TRegionContainerPlaylistItem>(IPlaylistItem::IID);
        Factory.Register<TDummyPlaylistItem>(IPlaylistItem::IID);
        Factory.Register<TBreakPlaylistItem>(IPlaylistItem::IID);
        Factory.Register<TCommandPlaylistItem>(IPlaylistItem::IID);
        Factory.Register<TSilencePlaylistItem>(IPlaylistItem::IID);
        Factory.Register<TStreamPlaylistItem>(IPlaylistItem::IID);
    }
    TFuzzInstance* Stub; // owned by Instance
    Ref<IInstanceData> Instance;
    TStorageFactory Factory;
    QTemporaryDir Folder;
};

// The importers by class ID, each with the extension of its files.
const std::pair<const char*, const char*> kImporters[] = { { "M3U", "m3u" }, { "M3U8", "m3u8" },
    { "M3UUrlEncoded", "m3u" }, { "CSV", "csv" }, { "Zara", "lst" }, { "QVD", "qvd" },
    { "QVPX", "qvpx" }, { "QPVEImport", "qvpe" }, { "Powergold", "ptm" }, { "MusicMaster", "txt" },
    { "MusicGen", "log" }, { "Ukimedia", "txt" }, { "DynaMix", "log" },
    { "ZillenbillerSA1", "sa1" }, { "RadiohostCSCInternalID", "csc" },
    { "NaturalLogExternalID", "log" }, { "TLFInternalID", "tlf" }, { "AAS", "asc" },
    { "EPower", "asc" }, { "TalpaOMS", "asc" } };

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* iData, std::size_t iSize)
{
    static TFuzzWorld sWorld;
    if (iSize == 0)
        return 0;
    const unsigned choice = iData[0] % (2 + std::size(kImporters) + 1);
    const QByteArray bytes = fuzz::Bytes(iData + 1, iSize - 1);
    fuzz::Expecting([&] {
        Ref<IPlaylist> playlist = sWorld.Factory.CreatePlaylist();
        if (choice == 0) {
            Ref<ISXMLDocument> doc = CreateXMLDocFromXML(QString::fromUtf8(bytes));
            if (Ref<ISXMLNode> root = doc->GetDocumentElement())
                playlist->LoadFromXML(root);
            playlist->GetXML(false);
            return;
        }
        if (choice == 1) {
            playlist->Load(JSONToPersistentStorage(QString::fromUtf8(bytes)));
            playlist->Save()->AsJSon(false);
            return;
        }
        const bool cue = choice == 2 + std::size(kImporters);
        const auto& [classID, extension] = kImporters[cue ? 0 : choice - 2];
        const QString path
            = sWorld.Folder.filePath(QStringLiteral("input.") + (cue ? "cue" : extension));
        if (!fuzz::WriteFile(path, bytes))
            return;
        if (cue) {
            Ref<TCueData> cues(NewObject<TCueData>(sWorld.Instance));
            cues->LoadFromCueSheet(path);
            return;
        }
        Ref<IPlaylistImporter> importer = Supports<IPlaylistImporter>(
            sWorld.Factory.CreateObjectByClassID(IPlaylistImporter::IID, classID));
        importer->LoadPlaylist(path, {}, {}, {});
        importer->LoadPlaylistHour(path, 1, smFixedTime, {}, {}, {}, {});
    });
    return 0;
}
