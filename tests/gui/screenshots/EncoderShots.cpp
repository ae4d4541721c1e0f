// The encoder's windows for the screenshot program: the aircheck recorder recording its
// input, routed to a sound card of the shot's own, into a file made for the shot, four
// seconds in after a pause. The shot owns an instance of its own (the audio module on the
// manual clock, the core GUI module following the program's light or dark mode, the
// recorder's module) and frees it with the window.

#include "../../encoder/EncoderTestSupport.h"
#include "ShotSkinMode.h"

#include "gui/encoder/AircheckRecorderToolWindowForm.h"

#include "gui/framework/CoreGUIModule.h"
#include "gui/framework/SkinManagerIntf.h"

#include "encoder/AircheckRecorder.h"
#include "encoder/AircheckRecorderModule.h"

#include "audio/AudioRoutingIntf.h"
#include "audio/BassFileEncoderSettingsIntf.h"

#include <QTemporaryDir>
#include <QVBoxLayout>

namespace {

class TAircheckRecorderShot : public QWidget {
public:
    explicit TAircheckRecorderShot(const Ref<ISkinManager>& iProgramSkin)
        : fProgramSkin(iProgramSkin)
    {
        setWindowTitle(QStringLiteral("Aircheck Recorder"));
        audiolib::SetClock(fClock);
        devicetest::UseTestCards(
            { { QStringLiteral("Desk"), 2 } }, { { QStringLiteral("Studio mic"), 2 } });
        fInstance.fFactory.fInstance = &Instance();
        fInstance.CreateServices();
        fAudio = Ref<TBassAudioModule>(NewObject<TBassAudioModule>(Instance()));
        fInstance.fModules->Add(Ref<IModule>(fAudio.get()));
        fAudio->InitializeClasses();
        fAudio->Initialize();
        fNoAudio = dynamic_cast<TBassNoAudioMixerProvider*>(fAudio->GetNoAudioMixerProvider().get())
                       ->GetMixerChannel();
        fGUI = Ref<TCoreGUIModule>(NewObject<TCoreGUIModule>(Instance()));
        fInstance.fModules->Add(Ref<IModule>(fGUI.get()));
        fGUI->Initialize();
        fGUI->GetSkinManager()->SetMode(iProgramSkin->GetMode());
        fRecorderModule
            = Ref<TAircheckRecorderModule>(NewObject<TAircheckRecorderModule>(Instance()));
        fRecorderModule->Initialize();
        fInstance.GetRecordRouting()->SetSingleAssignment(
            QStringLiteral("Aircheck_Input1"), QStringLiteral("BASS:0"));
        TEngineClock::Set(&fTime);

        fForm = new TAircheckRecorderToolWindowForm(nullptr, Instance());
        TAircheckRecorder& recorder = fForm->Recorder();
        recorder.fDefaultFolder = fFolder.path();
        recorder.GetEncoderSettings()->SetAudioFormat(effWAV16);
        recorder.fSeparation = 1;
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(fForm);
        fForm->DoExecuteCommand(QStringLiteral("OPEN"));
        fForm->DoExecuteCommand(QStringLiteral("ON"));
        Run(2000);
        recorder.Pause(true);
        fForm->DoExecuteCommand(QStringLiteral("ON"));
        Run(1000);
        fForm->UpdateButtons();
        resize(360, 96);
    }
    ~TAircheckRecorderShot() override
    {
        delete fForm;
        TEngineClock::Set(nullptr);
        fGUI->Finalize();
        fAudio->Finalize();
        fInstance.fModules->Clear();
        fInstance.ReleaseServices();
        audiolib::SetDeviceBackends({});
        audiolib::SetClock(std::make_shared<audiolib::TRealClock>());
    }

protected:
    void changeEvent(QEvent* iEvent) override
    {
        QWidget::changeEvent(iEvent);
        FollowProgramSkinMode(
            iEvent, fGUI ? fGUI->GetSkinManager().get() : nullptr, fProgramSkin.get());
    }

private:
    const Ref<IInstanceData>& Instance() { return fInstance.Instance(); }
    // Moves the clock on in steps of 100 ms, each once the no-audio device has played it.
    void Run(std::int64_t iMilliseconds)
    {
        for (std::int64_t ms = 0; ms < iMilliseconds; ms += 100) {
            const std::int64_t target = audiolib::GetPosition(fNoAudio) + 100 * 48 * 8;
            fClock->AdvanceMilliseconds(100);
            testsupport::WaitFor([&] { return audiolib::GetPosition(fNoAudio) >= target; },
                std::chrono::seconds(30));
        }
    }

    Ref<ISkinManager> fProgramSkin;
    std::shared_ptr<audiolib::TManualClock> fClock = std::make_shared<audiolib::TManualClock>();
    encodertest::TEncoderTestInstance fInstance;
    encodertest::TFixedEngineClock fTime;
    QTemporaryDir fFolder;
    Ref<TBassAudioModule> fAudio;
    audiolib::THandle fNoAudio = 0;
    Ref<TCoreGUIModule> fGUI;
    Ref<TAircheckRecorderModule> fRecorderModule;
    TAircheckRecorderToolWindowForm* fForm = nullptr;
};

} // namespace

QWidget* MakeAircheckRecorderShot(const Ref<IInstanceData>& iInstance)
{
    return new TAircheckRecorderShot(GetSkinManager(iInstance));
}
