// The voice-tracking page for the screenshot program, on a voice-tracking module of its
// own (a small instance with the encoder settings' class, sharing the program's skin
// manager so that the picture follows the mode switch), with a folder inside the data
// folder and the options as a station sets them.

#include "../GuiFixture.h"

#include "gui/editors/VTConfigPageForm.h"
#include "gui/editors/VTModule.h"

#include "gui/framework/CoreGUIModule.h"

#include "audio/BassFileEncoderSettings.h"
#include "audio/intf/FileEncoderIntf.h"
#include "playlist/PlaylistCreators.h"

#include "app/Factory.h"
#include "app/ModuleList.h"

#include "core/ConfigurationIntf.h"
#include "core/InstanceDataIntf.h"

#include <QObject>

#include <memory>

namespace {

class TVTShotInstance : public TGuiInstance {
public:
    explicit TVTShotInstance(const Ref<IInstanceData>& iMain)
    {
        fFactory = std::make_unique<TFactory>(Instance(), PlaylistFactoryCreators());
        UseFactory(fFactory.get());
        fFactory->RegisterClass(IFileEncoderSettings::IID,
            TInstanceObject::CreateAdapter(TBassFileEncoderSettings::ClassInfo()), 0);
        fConfig->WriteString(QStringLiteral("VoiceTracking"), QStringLiteral("Output"),
            QStringLiteral("Folder"), QStringLiteral("$DATAFOLDER\\VoiceTracks\\Morning Show"));
        fModule = Ref<TVTModule>(NewObject<TVTModule>(Instance()));
        Ref<TModuleList> modules(new TModuleList);
        modules->Add(iMain->GetModules()->Find(ICoreGUIModule::IID, true));
        modules->Add(Ref<IModule>(fModule.get()));
        SetModules(Ref<IModuleList>(modules.get()));
        fModule->Initialize();
    }
    ~TVTShotInstance() override
    {
        fModule->Finalize();
        SetModules({});
    }

    std::unique_ptr<TFactory> fFactory;
    Ref<TVTModule> fModule;
};

// Frees the instance with the page that shows it (after the page's own members).
class TInstanceHolder : public QObject {
public:
    TInstanceHolder(QObject* iParent, std::unique_ptr<TVTShotInstance> iInstance)
        : QObject(iParent)
        , fInstance(std::move(iInstance))
    {
    }

private:
    std::unique_ptr<TVTShotInstance> fInstance;
};

} // namespace

QWidget* MakeVTConfigPageShot(const Ref<IInstanceData>& iInstance)
{
    auto instance = std::make_unique<TVTShotInstance>(iInstance);
    auto* page = TBaseConfigPageForm::New<TVTConfigPageForm>(nullptr, false, instance->Instance());
    new TInstanceHolder(page, std::move(instance));
    page->resize(520, 300);
    return page;
}
