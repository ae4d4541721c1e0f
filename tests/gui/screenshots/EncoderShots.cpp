// The encoder's windows for the screenshot program: the aircheck recorder recording its
// input, routed to a sound card of the shot's own, into a file made for the shot, four
// seconds in after a pause; the encoder's status with a running encoder, one connection
// online with 40 listeners and one disabled, the MIC on. Each shot owns an instance of
// its own (the audio module on the manual clock, the core GUI module following the
// program's light or dark mode, the recorder's and the encoder's modules) and frees it
// with the window.

#include "../../encoder/EncoderTestSupport.h"
#include "ShotSkinMode.h"

#include "gui/config/encoder/AircheckRecorderActionConfigForm.h"
#include "gui/config/encoder/EncoderConfigPageForm.h"
#include "gui/config/encoder/EncoderSwitchInputActionConfigForm.h"
#include "gui/encoder/AircheckRecorderToolWindowConfigForm.h"
#include "gui/encoder/AircheckRecorderToolWindowForm.h"
#include "gui/encoder/EncoderStatusToolWindowConfigForm.h"
#include "gui/encoder/EncoderStatusToolWindowForm.h"
#include "gui/config/encoder/AircheckEncoderConnectionConfigForm.h"
#include "gui/config/encoder/IcecastEncoderConnectionConfigForm.h"
#include "gui/config/encoder/InternalServerEncoderConnectionConfigForm.h"
#include "gui/config/encoder/LocalAudioEncoderConnectionConfigForm.h"
#include "gui/config/encoder/ShoutcastEncoderConnectionConfigForm.h"

#include "gui/framework/CoreGUIModule.h"
#include "gui/framework/SkinManagerIntf.h"

#include "encoder/AircheckRecorder.h"
#include "encoder/AircheckRecorderActions.h"
#include "encoder/AircheckRecorderModule.h"
#include "encoder/EncoderActions.h"
#include "encoder/AircheckEncoderConnection.h"
#include "encoder/EncoderModule.h"
#include "encoder/IcecastEncoderConnection.h"
#include "encoder/InternalServerEncoderConnection.h"
#include "encoder/LocalAudioEncoderConnection.h"
#include "encoder/ShoutcastEncoderConnection.h"

#include "audio/intf/AudioRoutingIntf.h"
#include "audio/BassFileEncoderSettingsIntf.h"

#include <QComboBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// An instance of the shot's own with the audio, core GUI and recorder modules.
class TEncoderShot : public QWidget {
public:
    // Sets up the audio, core GUI and recorder modules in the order in which they build on each
    // other. Derived constructors run afterwards and can therefore use Instance(), the modules and
    // Run at once.
    explicit TEncoderShot(const Ref<ISkinManager>& iProgramSkin)
        : fProgramSkin(iProgramSkin)
    {
        // The manual clock and the test cards are settings of the audio library as a whole. They
        // are in place before the audio module is made, so that it starts with them, and the
        // destructor puts them back.
        audiolib::SetClock(fClock);
        devicetest::UseTestCards(
            { { QStringLiteral("Desk"), 2 } }, { { QStringLiteral("Studio mic"), 2 } });
        fInstance.fFactory.fInstance = &Instance();
        fInstance.CreateServices();
        fAudio = Ref<TBassAudioModule>(NewObject<TBassAudioModule>(Instance()));
        fInstance.fModules->Add(Ref<IModule>(fAudio.get()));
        fAudio->InitializeClasses();
        fAudio->Initialize();
        // Run reads the progress of the audio from this channel. The cast result is used directly,
        // so the provider has to be a TBassNoAudioMixerProvider.
        fNoAudio = dynamic_cast<TBassNoAudioMixerProvider*>(fAudio->GetNoAudioMixerProvider().get())
                       ->GetMixerChannel();
        fGUI = Ref<TCoreGUIModule>(NewObject<TCoreGUIModule>(Instance()));
        fInstance.fModules->Add(Ref<IModule>(fGUI.get()));
        fGUI->Initialize();
        // The mode is taken over before derived classes make their forms, which then start out
        // light or dark like the program.
        fGUI->GetSkinManager()->SetMode(iProgramSkin->GetMode());
        fRecorderModule
            = Ref<TAircheckRecorderModule>(NewObject<TAircheckRecorderModule>(Instance()));
        fRecorderModule->Initialize();
        fInstance.GetRecordRouting()->SetSingleAssignment(
            QStringLiteral("Aircheck_Input1"), QStringLiteral("BASS:0"));
        TEngineClock::Set(&fTime);
    }
    // Takes things down against the order of the constructor: the form, which uses the modules,
    // then the modules, then the services, and last the settings shared by the whole process.
    ~TEncoderShot() override
    {
        // Derived classes that delete the form themselves set fForm to null, which makes this line
        // do nothing for them.
        delete fForm;
        // The engine clock holds the address of the member fTime, so it has to let go before that
        // member is destroyed.
        TEngineClock::Set(nullptr);
        // Null in the shots that do without an encoder; those that make one leave its finalizing
        // to this place.
        if (fEncoderModule)
            fEncoderModule->Finalize();
        fGUI->Finalize();
        fAudio->Finalize();
        fInstance.fModules->Clear();
        fInstance.ReleaseServices();
        // Without this reset the next shot, or the program itself, would go on with the test cards
        // and a clock that nobody advances.
        audiolib::SetDeviceBackends({});
        audiolib::SetClock(std::make_shared<audiolib::TRealClock>());
    }

protected:
    void changeEvent(QEvent* iEvent) override
    {
        QWidget::changeEvent(iEvent);
        // Qt may deliver a change event before the constructor has made fGUI, and then a null skin
        // manager is passed on.
        FollowProgramSkinMode(
            iEvent, fGUI ? fGUI->GetSkinManager().get() : nullptr, fProgramSkin.get());
    }
    const Ref<IInstanceData>& Instance() { return fInstance.Instance(); }
    // Adding the form to the layout makes it a child of this widget. fForm is remembered so that
    // the destructors can delete it early, while the things it uses still exist. Meant to be
    // called once for a shot, as a widget takes one layout.
    void Show(QWidget* iForm)
    {
        fForm = iForm;
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(fForm);
    }
    // Moves the clock on in steps of 100 ms, each once the no-audio device has played it.
    void Run(std::int64_t iMilliseconds)
    {
        // Time passes in whole steps, so Run(500) takes five and Run(250) would take three.
        for (std::int64_t ms = 0; ms < iMilliseconds; ms += 100) {
            // A step has to move the position by 100 * 48 * 8 = 38,400. The target is read before
            // the clock advances; read afterwards, it could already include part of the step and
            // would then ask for too much.
            const std::int64_t target = audiolib::GetPosition(fNoAudio) + 100 * 48 * 8;
            fClock->AdvanceMilliseconds(100);
            // The audio is played outside this thread's control, so the manual clock waits for it
            // in real time, for up to 30 s a step.
            testsupport::WaitFor([&] { return audiolib::GetPosition(fNoAudio) >= target; },
                std::chrono::seconds(30));
        }
    }

    Ref<ISkinManager> fProgramSkin;
    // Shared, because the audio library holds the same clock while this class advances it.
    std::shared_ptr<audiolib::TManualClock> fClock = std::make_shared<audiolib::TManualClock>();
    encodertest::TEncoderTestInstance fInstance;
    encodertest::TFixedEngineClock fTime;
    // Removed with its contents when the shot is destroyed, which happens after the destructor
    // body has deleted the form and its recorder.
    QTemporaryDir fFolder;
    Ref<TBassAudioModule> fAudio;
    audiolib::THandle fNoAudio = 0;
    Ref<TCoreGUIModule> fGUI;
    Ref<TAircheckRecorderModule> fRecorderModule;
    Ref<TEncoderModule> fEncoderModule;
    // Also a Qt child once shown, but deleted by hand: Qt would delete it in the QWidget
    // destructor, after the members here are gone.
    QWidget* fForm = nullptr;
};

class TAircheckRecorderShot : public TEncoderShot {
public:
    explicit TAircheckRecorderShot(const Ref<ISkinManager>& iProgramSkin)
        : TEncoderShot(iProgramSkin)
    {
        setWindowTitle(QStringLiteral("Aircheck Recorder"));
        auto* form = new TAircheckRecorderToolWindowForm(nullptr, Instance());
        Show(form);
        TAircheckRecorder& recorder = form->Recorder();
        // Folder and format are chosen before OPEN, so that the recording lands in the temporary
        // folder in the wanted format.
        recorder.fDefaultFolder = fFolder.path();
        recorder.GetEncoderSettings()->SetAudioFormat(effWAV16);
        recorder.fSeparation = 1;
        // The commands are the ones the window itself understands: open a file, record, let 20
        // steps of 100 ms pass, pause, then ON again and 10 more steps.
        form->DoExecuteCommand(QStringLiteral("OPEN"));
        form->DoExecuteCommand(QStringLiteral("ON"));
        Run(2000);
        recorder.Pause(true);
        form->DoExecuteCommand(QStringLiteral("ON"));
        Run(1000);
        // Called by hand after the last step, so that the window shows the state the recorder has
        // reached by then.
        form->UpdateButtons();
        resize(360, 96);
    }
};

// A running encoder of the shot's own with two connections, the first online with 40
// listeners, the second disabled.
class TRunningEncoderShot : public TEncoderShot {
public:
    TRunningEncoderShot(
        const Ref<ISkinManager>& iProgramSkin, const char* iMain, const char* iBackup)
        : TEncoderShot(iProgramSkin)
    {
        // Done here and not in the base, because the recorder shots need no encoder. The base
        // destructor finalizes the module if it is set.
        fEncoderModule = Ref<TEncoderModule>(NewObject<TEncoderModule>(Instance()));
        fInstance.fModules->Add(Ref<IModule>(fEncoderModule.get()));
        fEncoderModule->Initialize();
        Ref<IBassStreamingEncoder> encoder = GetInstanceEncoder(Instance());
        for (const char* caption : { iMain, iBackup }) {
            Ref<encodertest::TTestConnection> connection(
                NewObject<encodertest::TTestConnection>(Instance()));
            connection->SetCustomCaption(QString::fromLatin1(caption));
            // True for the first connection and false for the second, because the vector is filled
            // at the end of the loop body.
            connection->SetEnabled(fConnections.empty());
            encoder->GetConnections()->Add(
                Ref<IInterface>(static_cast<IEncoderConnection*>(connection.get())));
            fConnections.push_back(connection);
        }
        // Connecting comes after the list is filled and before the listener count is reported for
        // the first connection.
        encoder->Connect(false);
        fConnections.front()->Report(40);
    }
    // Runs before the base destructor, while the encoder module is still up. The form goes first
    // because it shows the encoder; then the encoder is disconnected, and last the connections are
    // dropped from its list and from the vector.
    ~TRunningEncoderShot() override
    {
        delete fForm;
        fForm = nullptr;
        GetInstanceEncoder(Instance())->Disconnect();
        GetInstanceEncoder(Instance())->GetConnections()->Clear();
        fConnections.clear();
    }

private:
    // Holds the connections under their test class, whose Report the constructor needs; the
    // encoder's list knows them by interface.
    std::vector<Ref<encodertest::TTestConnection>> fConnections;
};

class TEncoderStatusShot : public TRunningEncoderShot {
public:
    explicit TEncoderStatusShot(const Ref<ISkinManager>& iProgramSkin)
        : TRunningEncoderShot(iProgramSkin, "Main stream", "Backup stream")
    {
        setWindowTitle(QStringLiteral("Encoder Status"));
        GetInstanceEncoder(Instance())->SetInputEnabled(eiMic, true);
        auto* form = new TEncoderStatusToolWindowForm(nullptr, Instance());
        Show(form);
        // Five steps of audio pass before the refresh, so the window is drawn from an encoder that
        // has been running.
        Run(500);
        form->Refresh();
        resize(340, 96);
    }
};

// The encoder's page of the control panel, open on the tab iTab; Add offers the
// connection classes the encoder module offers.
class TEncoderPageShot : public TRunningEncoderShot {
public:
    TEncoderPageShot(const Ref<ISkinManager>& iProgramSkin, int iTab)
        : TRunningEncoderShot(iProgramSkin, "Main stream (128 kbps)", "Backup stream (64 kbps)")
    {
        setWindowTitle(QStringLiteral("Streaming Encoder"));
        // The classes have to be registered before the page is made. The two connections in its
        // list do not come from the factory; the base constructor made them directly.
        fInstance.fFactory.Register<TShoutcastEncoderConnection>(IEncoderConnection::IID);
        fInstance.fFactory.Register<TIcecastEncoderConnection>(IEncoderConnection::IID);
        fInstance.fFactory.Register<TInternalServerEncoderConnection>(IEncoderConnection::IID);
        fInstance.fFactory.Register<TAircheckEncoderConnection>(IEncoderConnection::IID);
        fInstance.fFactory.Register<TLocalAudioEncoderConnection>(IEncoderConnection::IID);
        auto* page = TBaseConfigPageForm::New<TEncoderConfigPageForm>(nullptr, true, Instance());
        // The tab is picked by position, so the numbers 0, 1 and 2 passed by the functions below
        // depend on the order of the page's tabs.
        page->pcMain->setCurrentIndex(iTab);
        Show(page);
        resize(560, 460);
    }
};

// A screen object's option dialog, on a window of the shot's own that stays hidden.
class TWindowDialogShot : public TEncoderShot {
public:
    // The two callbacks keep this class free of concrete windows. iWindow makes the tool window;
    // iDialog then receives it, sets the options to be pictured and returns the dialog on it.
    TWindowDialogShot(const Ref<ISkinManager>& iProgramSkin, const QString& iTitle, bool iEncoder,
        const std::function<TBaseToolWindowForm*(const Ref<IInstanceData>&)>& iWindow,
        const std::function<QWidget*(TBaseToolWindowForm&, const Ref<IInstanceData>&)>& iDialog)
        : TEncoderShot(iProgramSkin)
    {
        setWindowTitle(iTitle);
        // The module has to be running before iWindow is called, since a status window works on
        // the encoder. The recorder's dialog passes false and does without.
        if (iEncoder) {
            fEncoderModule = Ref<TEncoderModule>(NewObject<TEncoderModule>(Instance()));
            fInstance.fModules->Add(Ref<IModule>(fEncoderModule.get()));
            fEncoderModule->Initialize();
        }
        fWindow = iWindow(Instance());
        Show(iDialog(*fWindow, Instance()));
    }
    // The dialog was made on the window and so is deleted first, then the window, and after that
    // the base takes down the modules both of them use.
    ~TWindowDialogShot() override
    {
        delete fForm;
        fForm = nullptr;
        delete fWindow;
    }

private:
    // Owned here and deleted by hand: it has no parent and is not put into the layout, which is
    // also why it stays hidden.
    TBaseToolWindowForm* fWindow = nullptr;
};

// A connection's dialog on a connection of the shot's own, as the connection list opens
// it; the dialog's own buttons are pictured with it.
template <class F, class C> class TConnectionFormShot : public TEncoderShot {
public:
    // The first template argument is the dialog's class, the second that of the connection it
    // edits. The connection is made after the base constructor has run, so Instance() and its
    // services are ready.
    TConnectionFormShot(const Ref<ISkinManager>& iProgramSkin, const QString& iTitle,
        const std::function<void(C&)>& iSetUp, int iPage = 0)
        : TEncoderShot(iProgramSkin)
        , fConnection(NewObject<C>(Instance()))
    {
        setWindowTitle(iTitle);
        // The values go into the connection before the dialog is made on it, so the fields show
        // them from the start.
        iSetUp(*fConnection);
        F* form = TBaseConfigForm::New<F>(nullptr, Instance(),
            Ref<IInterface>(static_cast<IEncoderConnection*>(fConnection.get())), nullptr);
        // Pages count from zero: the default is the first page, and MakeShoutcastMetadataShot
        // passes 1 for the second.
        form->Pages()->setCurrentIndex(iPage);
        Show(form);
        resize(560, 470);
    }
    // fConnection is released between this body and the base destructor. Deleting the form here
    // means it is gone before that reference is.
    ~TConnectionFormShot() override
    {
        delete fForm;
        fForm = nullptr;
    }

private:
    Ref<C> fConnection;
};

} // namespace

QWidget* MakeAircheckConnectionFormShot(const Ref<IInstanceData>& iInstance)
{
    return new TConnectionFormShot<TAircheckEncoderConnectionConfigForm,
        TAircheckEncoderConnection>(GetSkinManager(iInstance),
        QStringLiteral("Aircheck connection"), [](TAircheckEncoderConnection& ioConnection) {
            ioConnection.SetDirectory(QStringLiteral("/var/lib/quorvane/Aircheck"));
            ioConnection.SetSplitDuration(60);
            ioConnection.SetCueSheetEnabled(true);
            ioConnection.GetEncoderSettings()->SetBitrate(192);
        });
}

QWidget* MakeInternalServerFormShot(const Ref<IInstanceData>& iInstance)
{
    return new TConnectionFormShot<TInternalServerEncoderConnectionConfigForm,
        TInternalServerEncoderConnection>(GetSkinManager(iInstance),
        QStringLiteral("Built-in streaming server"),
        [](TInternalServerEncoderConnection& ioConnection) {
            ioConnection.SetPort(8000);
            ioConnection.SetBitrate(128);
            ioConnection.SetEncoderOptions(QStringLiteral("-q 2"));
        });
}

// A station's stream to its Shoutcast server, on the page of the server and of the
// metadata.
void SetUpShoutcast(TShoutcastEncoderConnection& ioConnection)
{
    // Two shots use this setup, one for each page, so both pictures show the same connection.
    ioConnection.SetHostname(QStringLiteral("stream.radio.example"));
    ioConnection.SetPort(8000);
    ioConnection.SetPassword(QStringLiteral("not shown"));
    ioConnection.SetBitrate(128);
    ioConnection.SetTitle(QStringLiteral("Radio Example"));
    ioConnection.SetGenre(QStringLiteral("Jazz"));
    ioConnection.SetURL(QStringLiteral("https://radio.example"));
    ioConnection.SetStreamID(QStringLiteral("1"));
}

QWidget* MakeShoutcastFormShot(const Ref<IInstanceData>& iInstance)
{
    return new TConnectionFormShot<TShoutcastEncoderConnectionConfigForm,
        TShoutcastEncoderConnection>(
        GetSkinManager(iInstance), QStringLiteral("Shoutcast server"), &SetUpShoutcast);
}

QWidget* MakeShoutcastMetadataShot(const Ref<IInstanceData>& iInstance)
{
    return new TConnectionFormShot<TShoutcastEncoderConnectionConfigForm,
        TShoutcastEncoderConnection>(
        GetSkinManager(iInstance), QStringLiteral("Shoutcast metadata"), &SetUpShoutcast, 1);
}

QWidget* MakeIcecastFormShot(const Ref<IInstanceData>& iInstance)
{
    return new TConnectionFormShot<TIcecastEncoderConnectionConfigForm, TIcecastEncoderConnection>(
        GetSkinManager(iInstance), QStringLiteral("Icecast server"),
        [](TIcecastEncoderConnection& ioConnection) {
            ioConnection.SetHostname(QStringLiteral("https://icecast.radio.example"));
            ioConnection.SetPort(8443);
            ioConnection.SetPassword(QStringLiteral("not shown"));
            ioConnection.SetUser(QStringLiteral("source"));
            ioConnection.SetMount(QStringLiteral("/live.mp3"));
            ioConnection.SetBitrate(192);
        });
}

QWidget* MakeLocalAudioFormShot(const Ref<IInstanceData>& iInstance)
{
    // No setup is needed on the connection itself; the device is chosen in the finished form
    // instead.
    QWidget* shot = new TConnectionFormShot<TLocalAudioEncoderConnectionConfigForm,
        TLocalAudioEncoderConnection>(GetSkinManager(iInstance), QStringLiteral("Local playback"),
        [](TLocalAudioEncoderConnection&) {});
    // The shot's sound card, as a station would pick its transmitter line.
    if (auto* form = shot->findChild<TLocalAudioEncoderConnectionConfigForm*>()) {
        // findText gives -1 when no entry contains "Desk", and the maximum with 0 turns that into
        // the first entry. The name is matched as a part, so an entry with more text around it is
        // found too.
        const int desk = form->DeviceBox()->findText(QStringLiteral("Desk"), Qt::MatchContains);
        form->DeviceBox()->setCurrentIndex(std::max(desk, 0));
    }
    return shot;
}

QWidget* MakeEncoderPageShot(const Ref<IInstanceData>& iInstance)
{
    return new TEncoderPageShot(GetSkinManager(iInstance), 0);
}

QWidget* MakeEncoderPageOptionsShot(const Ref<IInstanceData>& iInstance)
{
    return new TEncoderPageShot(GetSkinManager(iInstance), 1);
}

QWidget* MakeEncoderPageProcessingShot(const Ref<IInstanceData>& iInstance)
{
    return new TEncoderPageShot(GetSkinManager(iInstance), 2);
}

QWidget* MakeEncoderStatusDialogShot(const Ref<IInstanceData>& iInstance)
{
    auto* shot = new TWindowDialogShot(
        GetSkinManager(iInstance), QStringLiteral("Encoder status options"), true,
        [](const Ref<IInstanceData>& i) { return new TEncoderStatusToolWindowForm(nullptr, i); },
        [](TBaseToolWindowForm& ioWindow, const Ref<IInstanceData>& i) -> QWidget* {
            // The cast is valid because the callback above makes exactly this class. The option is
            // set before the dialog is made, so the dialog opens with it.
            static_cast<TEncoderStatusToolWindowForm&>(ioWindow).SetOption(
                stwoAlwaysShowLevel, true);
            return TBaseConfigForm::New<TEncoderStatusToolWindowConfigForm>(nullptr, &ioWindow, i);
        });
    // The dialog shots get their size here, as TWindowDialogShot sets none.
    shot->resize(440, 340);
    return shot;
}

QWidget* MakeAircheckRecorderDialogShot(const Ref<IInstanceData>& iInstance)
{
    auto* shot = new TWindowDialogShot(
        GetSkinManager(iInstance), QStringLiteral("Aircheck recorder options"), false,
        [](const Ref<IInstanceData>& i) { return new TAircheckRecorderToolWindowForm(nullptr, i); },
        [](TBaseToolWindowForm& ioWindow, const Ref<IInstanceData>& i) -> QWidget* {
            // The recorder belongs to the hidden window, so what is set on it here is what the
            // dialog made on that window works from.
            TAircheckRecorder& recorder
                = static_cast<TAircheckRecorderToolWindowForm&>(ioWindow).Recorder();
            recorder.fDefaultFolder = QStringLiteral("/var/lib/quorvane/Aircheck");
            recorder.fSeparation = 2;
            recorder.SetInputNumber(2);
            recorder.GetEncoderSettings()->SetBitrate(192);
            return TBaseConfigForm::New<TAircheckRecorderToolWindowConfigForm>(
                nullptr, &ioWindow, i);
        });
    shot->resize(520, 480);
    return shot;
}

QWidget* MakeSwitchInputActionShot(const Ref<IInstanceData>& iInstance)
{
    // The action dialogs need no running audio, so they are made straight on the program's
    // instance, without a TEncoderShot around them.
    Ref<TEncoderSwitchInputAction> action(NewObject<TEncoderSwitchInputAction>(iInstance));
    // Chosen before the form is made on the action, so that the form starts with the line input.
    action->SetInput(eiLine);
    auto* form = TBaseConfigForm::New<TEncoderSwitchInputActionConfigForm>(nullptr, iInstance,
        Ref<IInterface>(static_cast<IEncoderSwitchInputAction*>(action.get())), nullptr);
    form->resize(460, 360);
    return form;
}

QWidget* MakeAircheckActionShot(const Ref<IInstanceData>& iInstance)
{
    Ref<TAircheckRecorderOpenAction> action(NewObject<TAircheckRecorderOpenAction>(iInstance));
    // The form handles the action through IAircheckRecorderAction, so the open action serves here
    // as an example of the recorder's actions.
    auto* form = TBaseConfigForm::New<TBaseAircheckRecorderActionConfigForm>(nullptr, iInstance,
        Ref<IInterface>(static_cast<IAircheckRecorderAction*>(action.get())), nullptr);
    form->resize(460, 300);
    return form;
}

QWidget* MakeAircheckRecorderShot(const Ref<IInstanceData>& iInstance)
{
    return new TAircheckRecorderShot(GetSkinManager(iInstance));
}

QWidget* MakeEncoderStatusShot(const Ref<IInstanceData>& iInstance)
{
    return new TEncoderStatusShot(GetSkinManager(iInstance));
}
