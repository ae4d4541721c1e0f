/*
 * Hooks the program's units into a TInstanceAssembly in two ways. Services and creators are
 * installed at once, into the assembly's tables or into process-wide state, while class
 * registrations are only handed over as functions that receive the factory later. The album-art
 * lookup is deferred as well: the address of FindAlbumArtService is stored, and the walk from an
 * instance to its GUI module happens when it is called.
 */
#include "runmodes/UnitServices.h"

#include "gui/browsers/BrowserClasses.h"
#include "gui/config/scripting/NotificationScriptsConfigPageForm.h"
#include "gui/framework/CoreGUIModuleIntf.h"
#include "gui/cartwall/CartwallClasses.h"
#include "gui/config/audio/AudioConfigClasses.h"
#include "gui/config/encoder/EncoderConfigClasses.h"
#include "gui/config/logging/LoggingConfigClasses.h"
#include "gui/config/ConfigProgramClasses.h"
#include "gui/config/dbimporter/DBImporterFolderConfigForm.h"
#include "gui/database/common/DBItemPages.h"
#include "gui/database/dialogs/DBTemplateDialogClasses.h"
#include "gui/database/dialogs/DBTemplateItemConfigClasses.h"
#include "gui/dbserver/DBServerFormClasses.h"
#include "gui/encoder/EncoderWindowClasses.h"
#include "gui/toolwindows/ToolWindowClasses.h"
#ifdef QUORVANE_WITH_WEBVIEW
#include "gui/webview/WebViewClasses.h"
#endif

#include "scheduler/PlaylistGeneratorService.h"
#include "scheduler/actions/SchedulerActionClasses.h"
#include "scheduler/model/TemplateItemClasses.h"

#include "remotes/RemoteClasses.h"
#include "scripting/EncoderScriptPlugin.h"
#include "scripting/CoreRemoteScriptPlugin.h"
#include "scripting/ConsoleRemoteScriptPlugin.h"
#include "scripting/MidiScriptPlugin.h"
#include "scripting/QuillbusScriptPlugin.h"
#include "scripting/PSImport_QuorvaneInterfaces.h"

#include "db/DBConnectionTools.h"
#include "db/DBImporterFolder.h"
#include "db/ForeignDatabaseClasses.h"
#include "db/transfer/DBLibraryTransferClasses.h"
#include "db/SQLDBConnectionClasses.h"

#include "encoder/LogInterfaceClasses.h"

#include "playout/actions/PlayoutActionClasses.h"

#include "audio/AudioRoutingServices.h"
#include "audio/FileManager.h"
#include "audio/ItemAudioServices.h"
#include "audio/SerialPortManager.h"

#include "playlist/PlaylistCreators.h"
#include "playlist/storage/PlaylistStorageClasses.h"
#include "playlist/storage/SchedulerImportClasses.h"

#include "app/InstanceAssembly.h"
#include "core/FactoryIntf.h"
#include "core/InstanceDataIntf.h"
#include "core/ModuleListIntf.h"

namespace {

// Scripts reach the album-art service of the core GUI module, which lives above them.
TAlbumArtExtractor FindAlbumArtService(const Ref<IInstanceData>& iInstance)
{
    // Each step copes with a missing predecessor, so no instance, no module list or no GUI module
    // ends as a null service. The order matters, because each guard tests the reference that the
    // next step calls through.
    const Ref<IModuleList> modules = iInstance ? iInstance->GetModules() : Ref<IModuleList>();
    const Ref<ICoreGUIModule> module = modules
        ? Supports<ICoreGUIModule>(modules->Find(ICoreGUIModule::IID, false))
        : Ref<ICoreGUIModule>();
    const Ref<IAlbumArtService> service = module ? module->GetAlbumArtService() : nullptr;
    // Without a service the extractor comes back default-constructed, so the closure below is
    // never built around a null reference.
    if (!service)
        return {};
    // The service is captured by value, so the extractor carries its own Ref and does not depend
    // on this function's locals, which are gone by the time it runs.
    return [service](const QString& iFilename, QString& oMimeType, QByteArray& oData) {
        return service->ExtractArtwork(iFilename, oMimeType, oData);
    };
}

} // namespace

void InstallUnitServices(TInstanceAssembly& ioAssembly)
{
    // The calls that take Services or FactoryCreators fill the assembly's own tables. They have to
    // run before an instance is created from the assembly, since they replace the defaults it
    // would otherwise start with.
    InstallPlaylistServices(ioAssembly.Services);
    InstallPlaylistCreators(ioAssembly.FactoryCreators);
    InstallSerialPortService(ioAssembly.Services);
    InstallFileManagerService(ioAssembly.Services);
    InstallAudioRoutingServices(ioAssembly.Services);
    // This call and the next two take no assembly, so what they set up cannot land in its tables
    // and does not belong to the one instance being assembled.
    InstallItemAudioCreators();
    InstallPlaylistGeneratorService();
    InstallDBConnectionTools();
    // Only the function's address is passed. No instance exists at this point, so the GUI module
    // cannot be looked up yet; the instance arrives as an argument when the lookup is made.
    SetAlbumArtLookup(&FindAlbumArtService);
    // The registrations from here on are wrapped in lambdas because the factory does not exist
    // yet. They capture nothing, so they can be run after this function has returned without
    // referring to anything that has ended.
    ioAssembly.AddClassRegistration(
        [](const Ref<IFactory>& iFactory) { RegisterPlaylistItemClasses(iFactory); });
    // Most of these functions take the factory by reference and the lambda dereferences the Ref,
    // so they must be run with a factory that is not null. The few that take the Ref itself get it
    // passed on unchanged.
    ioAssembly.AddClassRegistration(
        [](const Ref<IFactory>& iFactory) { RegisterPlaylistStorageClasses(*iFactory); });
    ioAssembly.AddClassRegistration(
        [](const Ref<IFactory>& iFactory) { RegisterSchedulerImportClasses(*iFactory); });
    ioAssembly.AddClassRegistration(
        [](const Ref<IFactory>& iFactory) { RegisterPlayoutActionClasses(*iFactory); });
    // The compiler does not notice a registration that is left out: the unit still builds, but its
    // classes are not added to the factory here.
    ioAssembly.AddClassRegistration(
        [](const Ref<IFactory>& iFactory) { RegisterSchedulerActionClasses(*iFactory); });
    ioAssembly.AddClassRegistration(
        [](const Ref<IFactory>& iFactory) { RegisterLogInterfaceClasses(*iFactory); });
    ioAssembly.AddClassRegistration(
        [](const Ref<IFactory>& iFactory) { RegisterSQLDBConnectionClasses(*iFactory); });
    ioAssembly.AddClassRegistration(
        [](const Ref<IFactory>& iFactory) { RegisterDBLibraryTransferClasses(*iFactory); });
    ioAssembly.AddClassRegistration(
        [](const Ref<IFactory>& iFactory) { RegisterDBImporterClasses(*iFactory); });
    ioAssembly.AddClassRegistration(
        [](const Ref<IFactory>& iFactory) { RegisterDBImporterConfigClasses(*iFactory); });
    ioAssembly.AddClassRegistration(
        [](const Ref<IFactory>& iFactory) { RegisterForeignDatabaseClasses(*iFactory); });
    ioAssembly.AddClassRegistration(
        [](const Ref<IFactory>& iFactory) { RegisterTemplateItemClasses(iFactory); });
    ioAssembly.AddClassRegistration(
        [](const Ref<IFactory>& iFactory) { RegisterMusicTemplateClasses(iFactory); });
    ioAssembly.AddClassRegistration(
        [](const Ref<IFactory>& iFactory) { RegisterDBTemplateDialogClasses(*iFactory); });
    // Nothing here asks for the run mode or for a display, so the instance of a service is given
    // the window and configuration classes in the same way as that of a windowed program.
    ioAssembly.AddClassRegistration(
        [](const Ref<IFactory>& iFactory) { RegisterToolWindowClasses(*iFactory); });
    ioAssembly.AddClassRegistration(
        [](const Ref<IFactory>& iFactory) { RegisterEncoderWindowClasses(*iFactory); });
#ifdef QUORVANE_WITH_WEBVIEW
    // The same macro guards the include of the web view's header at the top. The two have to
    // change together, or the build without the web view fails on an undeclared function.
    ioAssembly.AddClassRegistration(
        [](const Ref<IFactory>& iFactory) { RegisterWebViewClasses(*iFactory); });
#endif
    ioAssembly.AddClassRegistration(
        [](const Ref<IFactory>& iFactory) { RegisterCartwallClasses(*iFactory); });
    ioAssembly.AddClassRegistration(
        [](const Ref<IFactory>& iFactory) { RegisterBrowserClasses(*iFactory); });
    ioAssembly.AddClassRegistration(
        [](const Ref<IFactory>& iFactory) { RegisterDBItemPages(*iFactory); });
    ioAssembly.AddClassRegistration(
        [](const Ref<IFactory>& iFactory) { RegisterDBTemplateItemConfigClasses(*iFactory); });
    ioAssembly.AddClassRegistration(
        [](const Ref<IFactory>& iFactory) { RegisterScriptingConfigClasses(*iFactory); });
    ioAssembly.AddClassRegistration(
        [](const Ref<IFactory>& iFactory) { RegisterConfigProgramClasses(*iFactory); });
    ioAssembly.AddClassRegistration(
        [](const Ref<IFactory>& iFactory) { RegisterDBServerFormClasses(*iFactory); });
    ioAssembly.AddClassRegistration(
        [](const Ref<IFactory>& iFactory) { RegisterRemoteClasses(*iFactory); });
    ioAssembly.AddClassRegistration(
        [](const Ref<IFactory>& iFactory) { RegisterMidiScriptClasses(*iFactory); });
    ioAssembly.AddClassRegistration(
        [](const Ref<IFactory>& iFactory) { RegisterQuillbusScriptClasses(*iFactory); });
    ioAssembly.AddClassRegistration(
        [](const Ref<IFactory>& iFactory) { RegisterCoreRemoteScriptClasses(*iFactory); });
    ioAssembly.AddClassRegistration(
        [](const Ref<IFactory>& iFactory) { RegisterConsoleRemoteScriptClasses(*iFactory); });
    ioAssembly.AddClassRegistration(
        [](const Ref<IFactory>& iFactory) { RegisterEncoderScriptClasses(*iFactory); });
    ioAssembly.AddClassRegistration(
        [](const Ref<IFactory>& iFactory) { RegisterAudioConfigClasses(*iFactory); });
    ioAssembly.AddClassRegistration(
        [](const Ref<IFactory>& iFactory) { RegisterLoggingConfigClasses(*iFactory); });
    // A further unit needs its header included above and an entry of this form, with a lambda that
    // captures no local of this function.
    ioAssembly.AddClassRegistration(
        [](const Ref<IFactory>& iFactory) { RegisterEncoderConfigClasses(*iFactory); });
}
