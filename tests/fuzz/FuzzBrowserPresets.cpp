// The library browsers' presets (.qvb) as stations pass them around: the input written to
// a preset file and loaded by the browser host the playout window makes, over an instance
// with the core window module, the program's class factory with every browser class, a
// recycle bin and a remote controller, on the offscreen platform; what was loaded is saved
// again. A browser's worker (a folder's listing) is let finish before the next input.

#include "FuzzApplication.h"
#include "FuzzInput.h"
#include "FuzzWorld.h"

#include "app/IniFileConfiguration.h"
#include "app/ModuleList.h"
#include "app/RemoteController.h"
#include "gui/browsers/BaseBrowserHostForm.h"
#include "gui/browsers/BrowserClasses.h"
#include "gui/framework/CoreGUIModule.h"
#include "gui/framework/MessageDialogs.h"
#include "playlist/RecycleBinPlaylist.h"

#include <QDir>
#include <QThreadPool>

#include <cstdlib>
#include <memory>

namespace {

class TBrowserInstance : public fuzz::TFuzzInstance {
public:
    Ref<IModuleList> GetModules() override { return fModules; }
    Ref<IRecycleBinPlaylist> GetRecycleBin() override { return fBin; }
    Ref<IRemoteController> GetRemoteController() override { return fRemotes; }
    QString GetConfigFolder() override { return fConfigFolder; }

    Ref<IModuleList> fModules;
    Ref<IRecycleBinPlaylist> fBin;
    Ref<IRemoteController> fRemotes;
    QString fConfigFolder;
};

struct TBrowserWorld : fuzz::TFuzzWorldOf<TBrowserInstance> {
    TBrowserWorld()
    {
        RegisterBrowserClasses(Factory);
        Stub->fConfigFolder = Folder.filePath(QStringLiteral("config"));
        QDir().mkpath(Stub->fConfigFolder);
        Config = TIniFileConfiguration::Create(Stub->fConfigFolder);
        Stub->UseConfig(Config.get());
        Module = NewObject<TCoreGUIModule>(Instance);
        Ref<TModuleList> modules(new TModuleList);
        modules->Add(Ref<IModule>(Module));
        Stub->fModules = Ref<IModuleList>(modules.get());
        Module->Initialize();
        Stub->fBin = Ref<IRecycleBinPlaylist>(
            static_cast<IRecycleBinPlaylist*>(NewObject<TRecycleBinPlaylist>(Instance)));
        Stub->fRemotes = Ref<IRemoteController>(
            static_cast<IRemoteController*>(NewObject<TRemoteController>(Instance)));
        // A page that cannot read its file says so in a box; here nobody is there to close it.
        SetInformationSink([](const QString&) {});
    }
    Ref<TIniFileConfiguration> Config;
    Ref<ICoreGUIModule> Module;
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int* ioArgc, char*** ioArgv)
{
    fuzz::StartOffscreenApplication(ioArgc, ioArgv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* iData, std::size_t iSize)
{
    // Kept to the process's end: the window module's caches hold per-thread connections that
    // the main thread's end has already closed when static objects go. Its folder goes then.
    static TBrowserWorld& sWorld = [] -> TBrowserWorld& {
        auto* world = new TBrowserWorld;
        static const QString sFolder = world->Folder.path();
        std::atexit([] { QDir(sFolder).removeRecursively(); });
        return *world;
    }();
    const QString preset = sWorld.Folder.filePath(QStringLiteral("input.qvb"));
    if (!fuzz::WriteFile(preset, fuzz::Bytes(iData, iSize)))
        return 0;
    {
        std::unique_ptr<TBaseBrowserHostForm> host(
            TBaseBrowserHostForm::Create(nullptr, sWorld.Instance));
        fuzz::Expecting([&] {
            host->LoadFromFile(preset);
            host->SaveToFile(sWorld.Folder.filePath(QStringLiteral("saved.qvb")));
        });
        QCoreApplication::processEvents();
    }
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    return 0;
}
