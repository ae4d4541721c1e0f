// The voice-track recorder for the screenshot program: a take being recorded between two
// songs made for the shot, player A two seconds into its last ten, player B just started,
// A's volume ridden down by a remote fader. The shot owns a playout instance of its own
// (a manual-clock output, the core GUI module in the program's mode, following its
// switches, and the voice-tracking module) and frees it with the window.

#include "../../audio/MetadataTestSupport.h"
#include "../../playout/PlaybackControlTestSupport.h"
#include "EditorShots.h"
#include "ShotSkinMode.h"

#include "gui/editors/VTModule.h"
#include "gui/editors/VTRecorderForm.h"
#include "gui/editors/VTTakeRecorder.h"
#include "gui/editors/WaveformDisplay.h"

#include "gui/framework/CoreGUIModule.h"
#include "gui/framework/SkinManagerIntf.h"

#include "audio/BassFileEncoderSettings.h"
#include "audio/BassPeakAnalyzer.h"
#include "audio/BassRecordDeviceIntf.h"
#include "audio/intf/FileDataIntf.h"
#include "audio/intf/FileEncoderIntf.h"
#include "audio/ItemAudioServices.h"
#include "playlist/FilePlaylistItem.h"

#include "core/InstanceObject.h"
#include "core/UpdateScope.h"
#include "core/FactoryIntf.h"

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>
#include <vector>

#include <memory>

namespace {

// Builds the whole window in one constructor: services, output and modules first, then the form on
// two items, then a scripted take. Played audio and the fTicks counter advance together through
// Play, while the microphone's samples are synthesised and arrive from a timer once the event loop
// runs. The destructor undoes this from the form downwards, because the form works on the modules
// and the modules on the instance. Later skin mode switches reach the shot's own skin manager
// through changeEvent.
class TVTShotInstance : public playbacktest::TPlaybackTestInstance {
public:
    QString GetRootFolder() override { return fDir.Path() + QLatin1Char('/'); }
};

class TVTRecorderShot : public QWidget {
public:
    explicit TVTRecorderShot(const Ref<ISkinManager>& iProgramSkin)
        : fProgramSkin(iProgramSkin)
    {
        setWindowTitle(QStringLiteral("Voice Track Recorder"));
        // Sets creators that are shared beyond this instance, which is why the destructor puts an
        // empty TItemAudioCreators back.
        InstallItemAudioCreators();
        fInstance.CreateServices();
        fDevice = playbacktest::AddManualOutput(fInstance);
        fInstance.fFactory.Get()->RegisterClass(IFileEncoderSettings::IID,
            TInstanceObject::CreateAdapter(TBassFileEncoderSettings::ClassInfo()), 0);
        fGUI = Ref<TCoreGUIModule>(NewObject<TCoreGUIModule>(Instance()));
        fInstance.fModules->Add(Ref<IModule>(fGUI.get()));
        fGUI->Initialize();
        // Copies the mode as it stands now; changeEvent handles the switches that come later.
        fGUI->GetSkinManager()->SetMode(iProgramSkin->GetMode());
        fVT = Ref<TVTModule>(NewObject<TVTModule>(Instance()));
        fInstance.fModules->Add(Ref<IModule>(fVT.get()));
        fVT->Initialize();

        const QString song = fInstance.fDir.File(QStringLiteral("song.wav"));
        if (!QFile::exists(song))
            WriteShotSong(song);
        // Both items play the same file and differ only in title and artist.
        const Ref<IPlaylistItem> a
            = Song(song, QStringLiteral("Golden Hour"), QStringLiteral("The Evening Band"));
        const Ref<IPlaylistItem> b
            = Song(song, QStringLiteral("Night Drive"), QStringLiteral("Harbour Lights"));
        fForm = new TVTRecorderForm(nullptr, Instance(), a, b);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(fForm);
        // Must stay ahead of the zero timer below: ShowPeaks processes events while it waits, so a
        // timer started earlier would deliver the voice before the take had begun.
        for (TWaveformDisplay* display : fForm->fWaveform)
            ShowPeaks(display);

        TVTRecorderPresenter& recorder = fForm->Presenter();
        // The take's clock follows the output's, so the mic time reads what was played.
        recorder.Tick = [this] { return fTicks; };
        // A microphone that the shot speaks into itself, once the panel has its width.
        fForm->Takes().SetRecordDevice({ 44100, 2, TSampleFormat::sf16bit },
            [](const Ref<IWritableFileData>&) { return Ref<IFileDataRecorder>(); });
        // The 2.5 seconds equal the sum of the Play calls below (1 + 1 + 0.5), so the voice is as
        // long as the take. With fForm as its context the timer is dropped if the form goes first.
        QTimer::singleShot(0, fForm, [this] { Speak(2.5); });
        // On the fTicks clock the take starts at 1000, A's volume drops at 2000, B starts at 3000
        // and the picture stands at 3500. RideEnvelope is called by hand after each full second
        // played.
        recorder.Execute(QStringLiteral("VT PLAYER B VOLUME -12"));
        recorder.ExecuteAction(raRecordStart);
        Play(1);
        recorder.RideEnvelope();
        recorder.Execute(QStringLiteral("VT PLAYER A VOLUME -9.5"));
        Play(1);
        recorder.RideEnvelope();
        recorder.ExecuteAction(raPlayerBStart);
        Play(0.5);
        fForm->edTitle->setText(QStringLiteral("VoiceTrack-Golden Hour into Night Drive"));
        fForm->UpdateControls();
        resize(900, 680);
    }
    ~TVTRecorderShot() override
    {
        // Deleted by hand because, as a child widget, it would otherwise live until the QWidget
        // base destructor, after fInstance and the modules are gone.
        delete fForm;
        fVT->Finalize();
        fGUI->Finalize();
        fInstance.fModules->Clear();
        fInstance.ReleaseServices();
        ItemAudioCreators() = TItemAudioCreators();
    }

protected:
    void changeEvent(QEvent* iEvent) override
    {
        QWidget::changeEvent(iEvent);
        // fGUI is still null for the first change event, which setWindowTitle sends at the start
        // of the constructor.
        FollowProgramSkinMode(
            iEvent, fGUI ? fGUI->GetSkinManager().get() : nullptr, fProgramSkin.get());
    }

private:
    const Ref<IInstanceData>& Instance() { return fInstance.Instance(); }
    // Syllables of a voice: a tone whose level swells and falls a few times a second.
    void Speak(double iSeconds)
    {
        // 2.5 seconds give 110250 frames, or 220500 interleaved samples for the two channels.
        const auto frames = static_cast<std::size_t>(iSeconds * 44100);
        std::vector<std::int16_t> samples(frames * 2);
        for (std::size_t n = 0; n < frames; ++n) {
            const double t = static_cast<double>(n) / 44100;
            // The level runs from 0.15 to at most 0.15 + 0.6 = 0.75, so the 16-bit value stays
            // within about 24575 and cannot overflow. The squared sine peaks about three times a
            // second.
            const double level = 0.15
                + 0.6 * std::pow(std::abs(std::sin(t * 9.4)), 2) * (0.6 + 0.4 * std::sin(t * 2.1));
            const auto value
                = static_cast<std::int16_t>(32767 * level * std::sin(t * 2 * M_PI * 180));
            samples[2 * n] = samples[2 * n + 1] = value;
        }
        // The length is in bytes, two for each 16-bit sample.
        fForm->Takes().HandleStreamData(
            samples.data(), static_cast<std::int32_t>(samples.size() * 2));
        fForm->pbWaveformMic->update();
    }
    void Play(double iSeconds)
    {
        // Device and clock must move by the same amount, or the mic time would drift from the
        // audio played; 0.5 seconds adds 500 ticks.
        fDevice->PlaySeconds(iSeconds);
        fTicks += static_cast<std::int64_t>(iSeconds * 1000);
    }
    Ref<IPlaylistItem> Song(const QString& iPath, const QString& iTitle, const QString& iArtist)
    {
        // The item reads its file itself, as the other editor shots' songs do.
        Ref<TTestFileItem> file(NewObject<TTestFileItem>(Instance()));
        // Groups the setters into one update, which is ended before the item is handed out.
        TUpdateScope update(file.get());
        file->SetFilename(iPath);
        file->SetTitle(iTitle);
        file->SetArtist(iArtist);
        file->SetDuration(40);
        file->SetCuePosition(ptCueIn, 0.6);
        file->SetCuePosition(ptFadeOut, 36);
        update.End();
        return Ref<IPlaylistItem>(static_cast<IPlaylistItem*>(file.get()));
    }
    void ShowPeaks(TWaveformDisplay* iDisplay)
    {
        const Ref<IPlaylistItem> item = iDisplay->Item();
        if (!item)
            return;
        // One analyzer serves both the display and the wait below, so once the wait succeeds the
        // display's peaks are ready too.
        Ref<TBassPeakAnalyzer> analyzer(NewObject<TBassPeakAnalyzer>(Instance()));
        analyzer->Initialize(item);
        iDisplay->Presenter().SetAnalyzerMaker(
            [analyzer](const Ref<IPlaylistItem>&) { return Ref<IPeakAnalyzer>(analyzer.get()); });
        // Clearing the item first makes setting it again a real change, now with the new maker in
        // place.
        iDisplay->SetItem(nullptr);
        iDisplay->SetItem(item);
        TSingleArray peaks(800);
        // Polls for up to 30 seconds and keeps events running meanwhile. The outcome is not
        // checked, so after a timeout the shot goes on with the peaks it has.
        testsupport::WaitFor(
            [&] {
                QApplication::processEvents();
                return analyzer->GetData(0, 20, peaks);
            },
            std::chrono::seconds(30));
        iDisplay->ReloadWaveform();
    }

    Ref<ISkinManager> fProgramSkin;
    // Declared before the device and module references, so it is destroyed after them.
    TVTShotInstance fInstance;
    Ref<playertest::TManualFileDevice> fDevice;
    Ref<TCoreGUIModule> fGUI;
    Ref<TVTModule> fVT;
    TVTRecorderForm* fForm = nullptr;
    std::int64_t fTicks = 1000;
};

} // namespace

QWidget* MakeVTRecorderShot(const Ref<IInstanceData>& iInstance)
{
    // The widget has no parent, so the caller owns it and frees the whole playout instance by
    // deleting it.
    return new TVTRecorderShot(GetSkinManager(iInstance));
}
