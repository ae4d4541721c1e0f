// The audio routing page and the two device selection dialogs for the screenshot program,
// on an instance with the audio module started (its devices are those the audio layer
// finds: under `make screenshots` the PulseAudio and JACK fixtures') and routing nodes
// of players, the PFL, a stream encoder and a live input made for the shot: one follows
// its default, one is assigned a device that is gone, one a device known by an old
// identifier.

#include "../GuiFixture.h"
#include "../WithAudioRouting.h"

#include "gui/config/audio/AudioRoutingConfigPageForm.h"
#include "gui/config/audio/SelectPlaybackDeviceForm.h"
#include "gui/config/audio/SelectRecordDeviceForm.h"

#include "gui/framework/CoreGUIModuleIntf.h"

#include "audio/BassAudioModule.h"

#include "app/ModuleList.h"

#include "core/InstanceDataIntf.h"

namespace {

using TRoutingShotInstance = TWithAudioRouting<TGuiInstance>;

// The shot's instance; it goes with the window it is parented to.
class TRoutingShotHost : public QObject {
public:
    explicit TRoutingShotHost(const Ref<IInstanceData>& iProgram)
    {
        fInstance.SetModules(Ref<IModuleList>(fModules.get()));
        if (const Ref<IModule> gui = iProgram->GetModules()->Find(ICoreGUIModule::IID, false))
            fModules->Add(gui);
        fInstance.fConfig->WriteString(QStringLiteral("devicehistory"), QStringLiteral("Playback"),
            QStringLiteral("BASS:old"), QStringLiteral("No audio output"));
        fInstance.CreateServices();
        fAudio = Ref<TBassAudioModule>(NewObject<TBassAudioModule>(fInstance.Self()));
        fModules->Add(Ref<IModule>(fAudio.get()));
        fAudio->Initialize();
        IPlaybackAudioRouting& r = *fInstance.fPlaybackRouting;
        for (int p = 1; p <= 3; ++p)
            r.AddNode(QStringLiteral("Player%1").arg(p), QStringLiteral("Default"), {},
                QStringLiteral("Players\\Playlist 1\\Player %1").arg(p), 10, {});
        r.AddNode(QStringLiteral("PFLPlayer"), QStringLiteral("DefaultPFL"), {},
            QStringLiteral("PFL\\Extra PFL"), 20, {});
        r.AddNode(
            QStringLiteral("Encoder1"), {}, {}, QStringLiteral("Encoders\\Stream 128k"), 30, {});
        r.SetSingleAssignment(QStringLiteral("Player2"), QStringLiteral("BASS:gone"));
        r.SetSingleAssignment(QStringLiteral("PFLPlayer"), QStringLiteral("BASS:old"));
        fInstance.fRecordRouting->AddNode(QStringLiteral("LiveInput1"), {}, {},
            QStringLiteral("Live Inputs\\Studio Microphone"), 10, {});
    }
    ~TRoutingShotHost() override
    {
        fAudio->Finalize();
        fModules->Clear();
        fInstance.ReleaseServices();
        fInstance.SetModules({});
    }
    const Ref<IInstanceData>& Instance() { return fInstance.Self(); }
    TRoutingShotInstance& Data() { return fInstance; }

private:
    TRoutingShotInstance fInstance;
    Ref<TModuleList> fModules { new TModuleList };
    Ref<TBassAudioModule> fAudio;
};

} // namespace

QWidget* MakeAudioRoutingPageShot(const Ref<IInstanceData>& iInstance)
{
    auto* host = new TRoutingShotHost(iInstance);
    auto* page
        = TBaseConfigPageForm::New<TAudioRoutingConfigPageForm>(nullptr, false, host->Instance());
    host->setParent(page);
    page->resize(620, 420);
    return page;
}

QWidget* MakeSelectPlaybackDeviceShot(const Ref<IInstanceData>& iInstance)
{
    auto* host = new TRoutingShotHost(iInstance);
    auto* form = new TSelectPlaybackDeviceForm(nullptr, {}, QString(),
        Ref<IAudioDeviceList>(host->Data().fPlaybackDevices.get()), host->Instance());
    host->setParent(form);
    return form;
}

QWidget* MakeSelectRecordDeviceShot(const Ref<IInstanceData>& iInstance)
{
    auto* host = new TRoutingShotHost(iInstance);
    auto* form = new TSelectRecordDeviceForm(nullptr, {}, QString(),
        Ref<IAudioDeviceList>(host->Data().fRecordDevices.get()), host->Instance());
    host->setParent(form);
    return form;
}
