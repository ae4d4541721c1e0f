// The audio engine's configuration pages and dialogs for the screenshot program, each on
// an instance of its own with the audio module started on a configuration made for the
// shot (a connection time-out of 1500 ms, a file buffer of 64 kB) and the program's core
// GUI module, so that the skin follows the program's mode. The device pages list what the
// audio layer finds: under `make screenshots` and the test run the null sink of the
// PulseAudio fixture and the ports of the JACK fixture's dummy server.

#include "../GuiFixture.h"

#include "gui/config/audio/BassASIOConfigPageForm.h"
#include "gui/config/audio/BassDSPPluginsConfigPageForm.h"
#include "gui/config/audio/BassASIOConfigPresenter.h"
#include "gui/config/audio/BassAudioConfigPageForm.h"
#include "gui/config/audio/BassFileEncoderSettingsConfigForm.h"
#include "gui/config/audio/BassNativeConfigPageForm.h"
#include "gui/config/audio/BassVSTPluginConfigForm.h"
#include "gui/config/audio/BassWADSPPluginConfigForm.h"
#include "gui/config/audio/SelectPluginEffectForm.h"
#include "gui/config/audio/SilenceDetectorDSPPluginConfigForm.h"
#include "gui/config/audio/BassAudioDeviceDSPPluginsConfigPageForm.h"
#include "gui/config/audio/BassWASAPIConfigPageForm.h"
#include "gui/config/audio/BaseParameterizedDSPPluginConfigForm.h"
#include "gui/config/audio/CustomDownmixDSPPluginConfigForm.h"
#include "gui/config/audio/EditChannelGroupsForm.h"
#include "gui/config/audio/StereoToolDSPPluginConfigForm.h"

#include "gui/framework/CoreGUIModuleIntf.h"

#include "audio/AudioLibRoutines.h"
#include "audio/BassAudioModule.h"
#include "audio/BassFileEncoderSettingsIntf.h"
#include "audio/BassStreamDSPPluginList.h"
#include "support/FactoryStub.h"

#include "audio/AudioDeviceList.h"
#include "audio/BassPlaybackDevice.h"
#include "audio/BassRecordDevice.h"
#include "audio/BassVSTPlugin.h"
#include "audio/SilenceDetectorDSPPlugin.h"
#include "app/actions/ActionClasses.h"
#include "app/actions/DummyAction.h"
#include "audio/BassWADSPPlugin.h"
#include "audio/CompressorDSPPlugin.h"
#include "audio/CustomDownmixDSPPlugin.h"
#include "audio/EchoDelayDSPPlugin.h"
#include "audio/StereoToolDSPPlugin.h"

#include "app/ModuleList.h"

#include "core/Exception.h"
#include "core/InstanceDataIntf.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QListWidget>
#include <QRadioButton>
#include <QTabBar>

#include <functional>

namespace {

// The shot's instance; it goes with the window it is parented to, after the window's
// own controls.
class TAudioShotHost : public QObject {
public:
    explicit TAudioShotHost(const Ref<IInstanceData>& iProgram)
    {
        fInstance.SetModules(Ref<IModuleList>(fModules.get()));
        if (const Ref<IModule> gui = iProgram->GetModules()->Find(ICoreGUIModule::IID, false))
            fModules->Add(gui);
        const QString bass = QStringLiteral("bass");
        const QString general = QStringLiteral("General");
        fInstance.fConfig->WriteString(
            bass, general, QStringLiteral("NetworkConnectionTimeout"), QStringLiteral("1500"));
        fInstance.fConfig->WriteString(
            bass, general, QStringLiteral("AsyncFileBuffer"), QStringLiteral("65536"));
        fInstance.fConfig->WriteString(
            bass, QStringLiteral("Options"), QStringLiteral("Pitching"), QStringLiteral("on"));
        fInstance.fConfig->WriteString(bass, QStringLiteral("ASIO Device 0"),
            QStringLiteral("OutputChannelGroups"), QStringLiteral("1,2;5,6"));
        fAudio = Ref<TBassAudioModule>(NewObject<TBassAudioModule>(fInstance.Self()));
        fModules->Add(Ref<IModule>(fAudio.get()));
        fAudio->Initialize();
    }
    ~TAudioShotHost() override
    {
        fAudio->Finalize();
        fModules->Clear();
        fInstance.SetModules({});
    }
    const Ref<IInstanceData>& Instance() { return fInstance.Self(); }

    // Gives the window its host.
    template <class T> static T* Attach(T* iWindow, TAudioShotHost* iHost)
    {
        iHost->setParent(iWindow);
        iWindow->resize(560, 640);
        return iWindow;
    }

private:
    TGuiInstance fInstance;
    Ref<TModuleList> fModules { new TModuleList };
    Ref<TBassAudioModule> fAudio;
};

template <class T> QWidget* MakePage(const Ref<IInstanceData>& iProgram)
{
    auto* host = new TAudioShotHost(iProgram);
    return TAudioShotHost::Attach(
        TBaseConfigPageForm::New<T>(nullptr, false, host->Instance()), host);
}

} // namespace

QWidget* MakeAudioGeneralPageShot(const Ref<IInstanceData>& iInstance)
{
    return MakePage<TBassAudioConfigPageForm>(iInstance);
}

QWidget* MakeAudioNativePageShot(const Ref<IInstanceData>& iInstance)
{
    return MakePage<TBassNativeConfigPageForm>(iInstance);
}

// The first playback endpoint (the fixture's null sink) switched to exclusive mode.
QWidget* MakeAudioEndpointPageShot(const Ref<IInstanceData>& iInstance)
{
    auto* page
        = static_cast<TBassWASAPIConfigPageForm*>(MakePage<TBassWASAPIConfigPageForm>(iInstance));
    page->rbModeExclusive->click();
    return page;
}

QWidget* MakeAudioChannelPageShot(const Ref<IInstanceData>& iInstance)
{
    return MakePage<TBassASIOConfigPageForm>(iInstance);
}

// The output pairs of the first driver, two of them ticked.
QWidget* MakeChannelGroupsShot(const Ref<IInstanceData>& iInstance)
{
    auto* host = new TAudioShotHost(iInstance);
    TBassASIOConfigPresenter presenter(host->Instance());
    QStringList names;
    if (!presenter.Devices().empty()) {
        try {
            presenter.RetrieveDeviceInfo(presenter.Devices()[0]);
            names = presenter.Devices()[0].OutputChannelNames;
        } catch (const Exception&) {
        }
    }
    auto* form = new TEditChannelGroupsForm(nullptr, QStringLiteral("1,2;5,6"), names);
    host->setParent(form);
    return form;
}

QWidget* MakeFileFormatDialogShot(const Ref<IInstanceData>& iInstance)
{
    auto* host = new TAudioShotHost(iInstance);
    const Ref<IBassFileEncoderSettings> settings
        = GetBassAudioModule(host->Instance())->GetDefaultFileEncoderSettings();
    settings->SetAudioFormat(effOpus);
    settings->SetBitrate(96);
    settings->SetEncoderOptions(QStringLiteral("--vbr"));
    auto* form = TBaseConfigForm::New<TBassFileEncoderSettingsConfigForm>(
        nullptr, host->Instance(), Ref<IInterface>(settings), nullptr);
    host->setParent(form);
    return form;
}

namespace {
// A plugin's dialog on an object of class T made on the shot's instance.
template <class TForm, class T>
QWidget* MakePluginForm(const Ref<IInstanceData>& iProgram, const std::function<void(T&)>& iSetUp)
{
    auto* host = new TAudioShotHost(iProgram);
    Ref<T> plugin(NewObject<T>(host->Instance()));
    iSetUp(*plugin);
    auto* form = TBaseConfigForm::New<TForm>(
        nullptr, host->Instance(), Ref<IInterface>(plugin.get()), nullptr);
    host->setParent(form);
    return form;
}
} // namespace

// The echo's parameters, the delay and the mix moved from their defaults.
QWidget* MakeDSPParametersDialogShot(const Ref<IInstanceData>& iInstance)
{
    return MakePluginForm<TBaseParameterizedDSPPluginConfigForm, TEchoDelayDSPPlugin>(
        iInstance, [](TEchoDelayDSPPlugin& iPlugin) {
            iPlugin.SetParameter(0, 0.8);
            iPlugin.SetParameter(3, 0.25);
            iPlugin.SetParameter(4, true);
        });
}

QWidget* MakeLegacyDSPDialogShot(const Ref<IInstanceData>& iInstance)
{
    return MakePluginForm<TBassWADSPPluginConfigForm, TBassWADSPPlugin>(
        iInstance, [](TBassWADSPPlugin& iPlugin) {
            iPlugin.SetFilename(QStringLiteral("C:\\Program Files\\DSP\\dsp_stereo.dll"));
        });
}

// Without the library: the Settings tab names the library it looked for, the Advanced tab
// holds the preset and FM options.
QWidget* MakeProcessorDialogShot(const Ref<IInstanceData>& iInstance)
{
    return MakePluginForm<TStereoToolDSPPluginConfigForm, TStereoToolDSPPlugin>(
        iInstance, [](TStereoToolDSPPlugin&) {});
}

QWidget* MakeProcessorAdvancedDialogShot(const Ref<IInstanceData>& iInstance)
{
    auto* form = static_cast<TStereoToolDSPPluginConfigForm*>(MakeProcessorDialogShot(iInstance));
    form->pcMain->setCurrentWidget(form->tsAdvanced);
    form->cbLoadPreset->setChecked(true);
    form->edPresetFilename->setText(QStringLiteral("/srv/presets/morning.sts"));
    return form;
}

// Debian's LV2 compressor run on the no-audio device for its form, every parameter with
// its slider.
QWidget* MakePlugInDialogShot(const Ref<IInstanceData>& iInstance)
{
    return MakePluginForm<TBassVSTPluginConfigForm, TBassVSTPlugin>(
        iInstance, [](TBassVSTPlugin& iPlugin) {
            iPlugin.SetFilename(QStringLiteral("http://plugin.org.uk/swh-plugins/sc4"));
        });
}

// The installed plug-ins, filtered to the amplifiers.
QWidget* MakeSelectPlugInShot(const Ref<IInstanceData>&)
{
    auto* form = new TSelectPluginEffectForm(nullptr, TSelectPluginEffectForm::Installed());
    form->edFilter->setText(QStringLiteral("amp"));
    return form;
}

namespace {
// An instance whose factory makes real action lists and which has devices of its own:
// three outputs and an input, each with its processing chain.
class TDeviceShotInstance : public TGuiInstance {
public:
    class TFactory : public TFactoryStub {
    public:
        const Ref<IInstanceData>* Instance = nullptr;
        Ref<IActionList> CreateActionList() override { return CreateTActionList(*Instance); }
    };
    TDeviceShotInstance()
    {
        fFactory.Instance = &Self();
        RegisterActionClasses(fFactory);
        fFactory.Register<TCompressorDSPPlugin>(IBassStreamDSPPlugin::IID);
        fFactory.Register<TBassVSTPlugin>(IBassStreamDSPPlugin::IID);
        UseFactory(&fFactory);
    }
    Ref<IAudioDeviceList> GetAudioDevices(TAudioDeviceType iType) override
    {
        return iType == adtPlayback ? fPlayback : fRecording;
    }
    TFactory fFactory;
    Ref<IAudioDeviceList> fPlayback;
    Ref<IAudioDeviceList> fRecording;
};

class TDeviceShotHost : public QObject {
public:
    explicit TDeviceShotHost(const Ref<IInstanceData>& iProgram)
    {
        fInstance.SetModules(Ref<IModuleList>(fModules.get()));
        if (const Ref<IModule> gui = iProgram->GetModules()->Find(ICoreGUIModule::IID, false))
            fModules->Add(gui);
    }
    ~TDeviceShotHost() override
    {
        fModules->Clear();
        fInstance.SetModules({});
    }
    TDeviceShotInstance fInstance;
    Ref<TModuleList> fModules { new TModuleList };
};
} // namespace

// Silence below -45 dBFS for 20 s runs one action, the recovery two.
QWidget* MakeSilenceDetectorDialogShot(const Ref<IInstanceData>& iInstance)
{
    auto* host = new TDeviceShotHost(iInstance);
    const Ref<IInstanceData>& instance = host->fInstance.Self();
    Ref<TSilenceDetectorDSPPlugin> plugin(NewObject<TSilenceDetectorDSPPlugin>(instance));
    plugin->SetThreshold(-45);
    plugin->SetDuration(20);
    plugin->GetSilenceActions()->Add(Ref<IAction>(NewObject<TDummyAction>(instance)));
    plugin->GetRecoveryActions()->Add(Ref<IAction>(NewObject<TDummyAction>(instance)));
    plugin->GetRecoveryActions()->Add(Ref<IAction>(NewObject<TDummyAction>(instance)));
    auto* form = TBaseConfigForm::New<TSilenceDetectorDSPPluginConfigForm>(
        nullptr, instance, Ref<IInterface>(plugin.get()), nullptr);
    host->setParent(form);
    return form;
}

// Three outputs by sort order and name; the studio output's chain holds a compressor.
QWidget* MakeDeviceSoundProcessingPageShot(const Ref<IInstanceData>& iInstance)
{
    auto* host = new TDeviceShotHost(iInstance);
    TDeviceShotInstance& shot = host->fInstance;
    const Ref<IInstanceData>& instance = shot.Self();
    Ref<TAudioDeviceList> playback(NewObject<TAudioDeviceList>(instance, adtPlayback));
    Ref<TAudioDeviceList> recording(NewObject<TAudioDeviceList>(instance, adtRecording));
    const std::pair<const char*, std::int32_t> outputs[]
        = { { "Studio A output", 0 }, { "Monitor 10", 1 }, { "Monitor 9", 1 } };
    for (const auto& [name, order] : outputs)
        playback->Add(Ref<IInterface>(
            NewObject<TBassPlaybackDevice>(instance, Ref<IBassMixerProvider>(), 0, 2, 1,
                QStringLiteral("SHOT"), QStringLiteral("shot:%1").arg(QString::fromLatin1(name)),
                QString::fromLatin1(name), QString(), order)));
    recording->Add(Ref<IInterface>(NewObject<TBassRecordDevice>(instance,
        Ref<IRecordDeviceAccess>(), 0, 2, 1, false, QStringLiteral("SHOT"),
        QStringLiteral("shot:mic"), QStringLiteral("Microphone"), QString(), 0)));
    Supports<IBassStreamDSPPluginProvider>(playback->GetAudioDevice(0))
        ->GetDSPPlugins()
        ->Add(Ref<IInterface>(NewObject<TCompressorDSPPlugin>(instance)));
    shot.fPlayback = playback;
    shot.fRecording = recording;
    auto* page = TBaseConfigPageForm::New<TBassAudioDeviceDSPPluginsConfigPageForm>(
        nullptr, false, instance);
    host->setParent(page);
    page->resize(560, 640);
    return page;
}

// A chain of three plugins, the legacy one bypassed.
QWidget* MakeDSPChainPageShot(const Ref<IInstanceData>& iInstance)
{
    auto* host = new TAudioShotHost(iInstance);
    const Ref<IInstanceData>& instance = host->Instance();
    Ref<IBassStreamDSPPluginList> list(NewObject<TBassStreamDSPPluginList>(instance, true));
    list->Add(Ref<IInterface>(NewObject<TCompressorDSPPlugin>(instance)));
    list->Add(Ref<IInterface>(NewObject<TEchoDelayDSPPlugin>(instance)));
    Ref<TBassWADSPPlugin> legacy(NewObject<TBassWADSPPlugin>(instance));
    legacy->SetFilename(QStringLiteral("/srv/dsp/dsp_stereo.dll"));
    legacy->SetEnabled(false);
    list->Add(Ref<IInterface>(legacy.get()));
    auto* page = TBaseConfigPageForm::New<TBassDSPPluginsConfigPageForm>(nullptr, true, instance);
    page->SetList(list);
    return TAudioShotHost::Attach(page, host);
}

// Stereo swapped: output 1 from input 2 and output 2 from input 1.
QWidget* MakeDownmixDialogShot(const Ref<IInstanceData>& iInstance)
{
    return MakePluginForm<TCustomDownmixDSPPluginConfigForm, TCustomDownmixDSPPlugin>(
        iInstance, [](TCustomDownmixDSPPlugin& iPlugin) {
            TDownmixMatrix matrix {};
            matrix[0][1] = true;
            matrix[1][0] = true;
            iPlugin.SetMatrix(matrix);
        });
}
