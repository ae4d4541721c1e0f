// The audio configuration pages as windows: the general page's boxes in their units and
// what Save writes, the output file format dialog's enabled boxes with OK and Cancel, the
// endpoint page on a null sink of the PulseAudio fixture (shared and exclusive settings of
// two endpoints kept apart), and the channel page on the JACK fixture's dummy server with
// its ports in the channel groups dialog.

#include "AudioConfigInstance.h"

#include "gui/config/audio/AudioConfigClasses.h"
#include "gui/config/audio/BassASIOConfigPageForm.h"
#include "gui/config/audio/BassASIOConfigPresenter.h"
#include "gui/config/audio/BassAudioConfigPageForm.h"
#include "gui/config/audio/BassFileEncoderSettingsConfigForm.h"
#include "gui/config/audio/BassWASAPIConfigPageForm.h"
#include "gui/config/audio/BassWASAPIConfigPresenter.h"
#include "gui/config/audio/EditChannelGroupsForm.h"
#include "gui/framework/ColorContrast.h"
#include "gui/framework/CoreGUIModule.h"
#include "gui/framework/SkinManagerIntf.h"

#include "audio/BassFileEncoderSettings.h"
#include "audio/BassFileEncoderSettingsIntf.h"

#include "core/InstanceDataIntf.h"

#include "platform/audiolib/DeviceLib.h"
#include "platform/audiolib/MixerLib.h"

#include "support/PulseNullSink.h"
#include "support/RequirePulseServer.h"

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

// Hands the next modal window of class T to iAnswer once it is up (polled within a
// generous limit while the caller's modal call runs its loop).
template <class T> void WithNextModal(std::function<void(T& iWindow)> iAnswer)
{
    // The timer has to be armed before the call that opens the dialog, since that call blocks its
    // caller. The ticks are then delivered by the dialog's own event loop.
    auto* timer = new QTimer(qApp);
    // Shared because the lambda captures by value and outlives this function, while the count has
    // to persist from tick to tick.
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, qApp, [=] {
        // Null both when no modal window is up and when the active one is of another class, so
        // either case keeps waiting.
        auto* window = qobject_cast<T*>(QApplication::activeModalWidget());
        // At 10 ms a tick, 3000 tries make about 30 seconds. The 3000th miss falls through, which
        // stops the timer without calling iAnswer.
        if (!window && ++*tries < 3000)
            return;
        // Stopped before the answer runs, so an event loop inside iAnswer cannot bring another
        // tick and a second answer. The deletion is deferred because this code runs inside the
        // timer's own signal.
        timer->stop();
        timer->deleteLater();
        if (window)
            iAnswer(*window);
    });
    timer->start(10);
}

class AudioConfigPagesGuiTest : public ::testing::Test {
protected:
    // Runs once before the first fixture is built, so the application object exists before any
    // widget does.
    static void SetUpTestSuite() { EnsureWidgetApplication(); }
    // The update period belongs to the library and not to fInstance, so a changed value would
    // outlast the test and reach the next one. This body runs while fInstance still exists,
    // because members are destroyed after it.
    ~AudioConfigPagesGuiTest() override { audiolib::SetConfig(audiolib::config::UpdatePeriod, 10); }
    // The tests call fInstance.Start(true) first, so the page finds the audio module and the core
    // GUI module running.
    template <class T> std::unique_ptr<T> Page()
    {
        return std::unique_ptr<T>(TBaseConfigPageForm::New<T>(nullptr, false, fInstance.Self()));
    }
    // Sends real key events, which emit textEdited and pass through any validator; setText does
    // neither. Selecting everything first makes the typed text replace the old one.
    static void Type(QLineEdit* iEdit, const QString& iText)
    {
        iEdit->selectAll();
        QTest::keyClicks(iEdit, iText);
    }

    // Outlives the pages, which are locals of the test bodies, so they are gone before its
    // destructor finalizes the modules.
    TAudioConfigInstance fInstance;
};

TEST_F(AudioConfigPagesGuiTest, GeneralPageShowsSecondsAndKilobytesAndSavesTheLibraryValues)
{
    // Written before Start because the module reads its settings as it starts. 1500 ms is shown as
    // 1 whole second and 65536 bytes as 64 KB.
    fInstance.Config("General", "NetworkConnectionTimeout", "1500");
    fInstance.Config("General", "AsyncFileBuffer", "65536");
    fInstance.Start(true);
    auto page = Page<TBassAudioConfigPageForm>();
    EXPECT_EQ(page->nbNetworkConnectionTimeout->value(), 1);
    EXPECT_EQ(page->nbAsyncFileBuffer->value(), 64);
    EXPECT_EQ(page->cbNoAudioClockSource->currentText(), "GetTickCount64");
    EXPECT_EQ(page->edDefaultFileEncoderSettings->text(), "MP3, 128 kbps, joint stereo");
    EXPECT_EQ(page->clbOptions->count(), 4);
    EXPECT_GE(page->lbInfo->count(), 2);

    // Saving untouched boxes stores what they show: 1 s becomes 1000, so the half second of 1500
    // is lost, while 64 KB gives exactly 65536 again.
    page->ApplySettings();
    page->SaveSettings();
    EXPECT_EQ(fInstance.Saved("General", "NetworkConnectionTimeout"), "1000");
    EXPECT_EQ(fInstance.Saved("General", "AsyncFileBuffer"), "65536");

    page->nbNetworkReadTimeout->setValue(30);
    // The enumerator serves as the row index, so the rows of the list have to keep the order of
    // the enumeration.
    page->clbOptions->item(boCacheRemoteFiles)->setCheckState(Qt::Checked);
    page->ApplySettings();
    page->SaveSettings();
    EXPECT_EQ(fInstance.Saved("General", "NetworkReadTimeout"), "30000");
    EXPECT_EQ(fInstance.Saved("Options", "CacheRemoteFiles"), "on");
}

// The Info tab's "CPU Load": a line per output path, "n/a" where nothing plays, the load
// with two decimals once an output of that path plays (here the "No sound" output).
TEST_F(AudioConfigPagesGuiTest, GeneralPageShowsTheCPULoadOfEachOutputPath)
{
    fInstance.Start(true);
    auto page = Page<TBassAudioConfigPageForm>();
    page->show();
    QLabel* silent = page->findChild<QLabel*>("lblCPULoadSilent");
    ASSERT_TRUE(silent);
    for (const auto& [backend, load] : audiolib::GetOutputCPULoads()) {
        // The labels are found by object name, "lblCPULoad" plus the name of the output path, so
        // both have to change together.
        QLabel* label = page->findChild<QLabel*>("lblCPULoad" + backend);
        ASSERT_TRUE(label) << backend.toStdString();
        // A negative load marks a path on which nothing plays. The silent path is left out here,
        // as its text is checked below once a mixer plays on it.
        if (load < 0 && label != silent) {
            EXPECT_EQ(label->text(), "n/a") << backend.toStdString();
        }
    }
    QLabel* jack = page->findChild<QLabel*>("lblCPULoadJACK");
    ASSERT_TRUE(jack) << "the channel-level outputs";
    EXPECT_EQ(jack->text(), "n/a") << "no driver runs here";
    // The audio module may hold the "No sound" output already: then a mixer plays there.
    const bool ours = audiolib::Init(0, 44100, 0);
    // When Init fails because the device is already open, it is only selected, so that the mixer
    // below is created on it.
    if (!ours) {
        ASSERT_TRUE(audiolib::SetDevice(0));
    }
    // NonStop keeps the mixer running without any source, so there is a load to measure without an
    // audio file.
    const audiolib::THandle mix = audiolib::CreateMixerStream(
        44100, 2, audiolib::mixer::NonStop | audiolib::flags::SampleFloat);
    ASSERT_TRUE(audiolib::ChannelPlay(mix, false));
    // The label changes while events are served, so the test waits for the new text instead of
    // reading it at once.
    EXPECT_TRUE(ServeEventsUntil([&] { return silent->text() != "n/a"; }));
    bool number = false;
    silent->text().toDouble(&number);
    EXPECT_TRUE(number) << silent->text().toStdString();
    // Everything after the first point: "0.53" gives "53", which has the two characters expected.
    EXPECT_EQ(silent->text().section('.', 1).size(), 2) << silent->text().toStdString();
    audiolib::FreeChannel(mix);
    // Freed only if this test opened the device; otherwise it would be taken from the audio module
    // that is using it.
    if (ours) {
        audiolib::Free();
    }
}

TEST_F(AudioConfigPagesGuiTest, FileFormatDialogEnablesByFormatAndWritesOnlyOnOK)
{
    fInstance.Start(true);
    Ref<IBassFileEncoderSettings> settings(static_cast<IBassFileEncoderSettings*>(
        NewObject<TBassFileEncoderSettings>(fInstance.Self())));
    // Each call builds a new dialog on the same settings object, so the second one starts from
    // whatever the first left there.
    const auto open = [&] {
        return std::unique_ptr<TBassFileEncoderSettingsConfigForm>(
            TBaseConfigForm::New<TBassFileEncoderSettingsConfigForm>(
                nullptr, fInstance.Self(), Ref<IInterface>(settings), nullptr));
    };
    auto form = open();
    EXPECT_EQ(form->windowTitle(), "Configure Output File Format");
    // The format box is compared with and set by enumerators, so its entries have to follow the
    // order of the enumeration.
    EXPECT_EQ(form->cbAudioFormat->currentIndex(), effMP3);
    EXPECT_EQ(form->cbBitrate->currentText(), "128");
    EXPECT_EQ(form->cbMode->currentText(), "joint stereo");
    EXPECT_TRUE(form->cbBitrate->isEnabled());
    EXPECT_TRUE(form->edEncoderOptions->isEnabled());
    // The two formats tell the boxes apart: this one disables both bitrate and encoder options,
    // while the custom format disables the bitrate only.
    form->cbAudioFormat->setCurrentIndex(effWAV32RF64);
    EXPECT_FALSE(form->cbBitrate->isEnabled());
    EXPECT_FALSE(form->edEncoderOptions->isEnabled());
    form->cbAudioFormat->setCurrentIndex(effCustom32);
    EXPECT_FALSE(form->cbBitrate->isEnabled());
    EXPECT_TRUE(form->edEncoderOptions->isEnabled());
    // The box stands at effCustom32 by now, yet the settings still say MP3: changes stay in the
    // dialog until OK.
    form->CancelClick();
    EXPECT_EQ(settings->GetAudioFormat(), effMP3);

    form = open();
    form->cbAudioFormat->setCurrentIndex(effOgg);
    form->cbBitrate->setCurrentText(QStringLiteral("150"));
    form->edFileExtension->setText(QStringLiteral("oga"));
    form->OkClick();
    EXPECT_EQ(settings->GetAudioFormat(), effOgg);
    EXPECT_EQ(settings->GetBitrate(), 150);
    EXPECT_EQ(settings->GetFileExtension(), "oga");
}

TEST_F(AudioConfigPagesGuiTest, GeneralPageFindsTheFileFormatDialogForItsCopy)
{
    // The page gets its dialog through the instance's factory, so the classes have to be
    // registered before the button is clicked.
    RegisterAudioConfigClasses(fInstance.fFactory);
    fInstance.Start(true);
    auto page = Page<TBassAudioConfigPageForm>();
    // Cancel: the summary and the copy stay.
    WithNextModal<TBassFileEncoderSettingsConfigForm>(
        [](TBassFileEncoderSettingsConfigForm& iForm) { iForm.CancelClick(); });
    // Blocks until the dialog is closed, which the answer queued just above does from inside the
    // dialog's event loop.
    page->btnSelectDefaultEncoderSettingsClick();
    EXPECT_EQ(page->edDefaultFileEncoderSettings->text(), "MP3, 128 kbps, joint stereo");
    WithNextModal<TBassFileEncoderSettingsConfigForm>(
        [](TBassFileEncoderSettingsConfigForm& iForm) {
            iForm.cbAudioFormat->setCurrentIndex(effFLAC);
            iForm.OkClick();
        });
    page->btnSelectDefaultEncoderSettingsClick();
    EXPECT_EQ(page->edDefaultFileEncoderSettings->text(), "FLAC");
    // Not on the engine before Apply.
    EXPECT_EQ(fInstance.fAudio->GetDefaultFileEncoderSettings()->GetAudioFormat(), effMP3);
    // Only now does the page's copy reach the engine, which still had MP3 after the dialog's OK.
    page->ApplySettings();
    EXPECT_EQ(fInstance.fAudio->GetDefaultFileEncoderSettings()->GetAudioFormat(), effFLAC);
}

TEST_F(AudioConfigPagesGuiTest, EndpointPageKeepsSharedAndExclusiveSettingsApart)
{
    REQUIRE_PULSE_SERVER();
    // 48000 Hz and 6 channels differ from the 96000 Hz and 2 channels entered below, so each check
    // can tell the mix format from the exclusive one.
    testsupport::TPulseNullSink sink(QStringLiteral("quorvane_cfgpage"), 48000, 6);
    ASSERT_TRUE(sink.Loaded()) << sink.Failure().toStdString();
    fInstance.Start(true);
    auto page = Page<TBassWASAPIConfigPageForm>();
    // Selects a device as a user would, by tab and box, and returns its settings, or null if it is
    // not listed. It relies on the box and the presenter's list having the same order. The pointer
    // leads into that list, so it is valid no longer than the page.
    const auto select = [&](int iTab, const QString& iID) {
        page->tcMain->setCurrentIndex(iTab);
        const auto& devices = page->Presenter().Devices(iTab);
        for (int i = 0; i < static_cast<int>(devices.size()); ++i)
            if (devices[i].DeviceID == iID) {
                page->cbDevice->setCurrentIndex(i);
                // Fetched again through the presenter because devices is a const reference and the
                // caller gets a non-const pointer.
                return &page->Presenter().Devices(iTab)[i];
            }
        // The cast gives both return statements the same type, without which the lambda's return
        // type could not be deduced.
        return static_cast<TWASAPIDeviceSettings*>(nullptr);
    };
    TWASAPIDeviceSettings* output = select(TBassWASAPIConfigPresenter::kPlayback, sink.Name());
    ASSERT_NE(output, nullptr) << "the sink is not listed";
    EXPECT_EQ(output->SharedChannels, 6);
    EXPECT_EQ(output->SectionName, "WASAPI Playback Device " + sink.Name());
    EXPECT_TRUE(page->rbModeShared->isChecked());
    EXPECT_FALSE(page->edSampleRate->isEnabled());
    EXPECT_EQ(page->edSampleRate->text(), "48000");

    // Exclusive mode unlocks the format. What is entered from here until the click back to shared
    // belongs to the exclusive settings.
    page->rbModeExclusive->click();
    EXPECT_TRUE(page->edSampleRate->isEnabled());
    Type(page->edSampleRate, QStringLiteral("96000"));
    page->udChannels->setValue(2);
    page->udBufferSize->setValue(80);
    page->rbModeShared->click();
    // Shared shows the mix format and keeps the exclusive one.
    EXPECT_EQ(page->edSampleRate->text(), "48000");
    EXPECT_EQ(page->udChannels->value(), 6);

    // The monitor is the recording side of the same sink. Moving to it changes both tab and
    // device, so the save below also shows that the edits of the playback device survive the move.
    TWASAPIDeviceSettings* monitor = select(TBassWASAPIConfigPresenter::kRecord, sink.Monitor());
    ASSERT_NE(monitor, nullptr) << "the monitor is not listed";
    EXPECT_TRUE(monitor->DeviceName.startsWith("Loopback: "));
    page->rbModeExclusive->click();
    Type(page->edSampleRate, QStringLiteral("44100"));
    page->SaveSettings();

    // Copied while the first page still exists: output and monitor point into its presenter and
    // dangle once page is replaced below.
    const QString out = output->SectionName;
    const QString in = monitor->SectionName;
    EXPECT_EQ(fInstance.Saved(out, "Mode"), "Shared");
    // The mode is saved as shared, but the format keys hold the exclusive values, not the 48000
    // and 6 on display.
    EXPECT_EQ(fInstance.Saved(out, "SampleRate"), "96000");
    EXPECT_EQ(fInstance.Saved(out, "Channels"), "2");
    EXPECT_EQ(fInstance.Saved(out, "BufferSize"), "80");
    EXPECT_EQ(fInstance.Saved(out, "UpdatePeriod"), "0");
    EXPECT_EQ(fInstance.Saved(in, "Mode"), "Exclusive");
    EXPECT_EQ(fInstance.Saved(in, "SampleRate"), "44100");
    EXPECT_EQ(fInstance.Saved(in, "BufferSize"), "50");

    // A new page reads them back; exclusive shows the stored format again.
    page = Page<TBassWASAPIConfigPageForm>();
    select(TBassWASAPIConfigPresenter::kPlayback, sink.Name());
    EXPECT_TRUE(page->rbModeShared->isChecked());
    page->rbModeExclusive->click();
    EXPECT_EQ(page->edSampleRate->text(), "96000");
    EXPECT_EQ(page->udChannels->value(), 2);
}

TEST_F(AudioConfigPagesGuiTest, ChannelPageListsTheJackPortsAsPairs)
{
    const QString server = qEnvironmentVariable("QUORVANE_JACK_SERVER");
    // On CI a missing server is a failure, so that a fixture that did not start cannot pass as a
    // skipped test; elsewhere the test is skipped.
    if (server.isEmpty()) {
        if (qEnvironmentVariable("CI") == QLatin1String("true"))
            FAIL() << "QUORVANE_JACK_SERVER is not set: the JACK fixture did not start";
        GTEST_SKIP() << "QUORVANE_JACK_SERVER is not set (run through scripts/run-tests.sh)";
    }
    fInstance.Start(true);
    auto page = Page<TBassASIOConfigPageForm>();
    ASSERT_GE(page->cbDevice->count(), 1);
    EXPECT_EQ(page->cbDevice->itemText(0), "JACK: " + server + " (" + server + ")");
    // A driver without configuration is ignored, and the page says so.
    EXPECT_FALSE(page->lblIgnored->isHidden());
    // In a red that reads on the window in both modes, also after a switch while shown.
    page->show();
    // Grabs the label as painted and takes its corner pixel as the ground. The highest contrast of
    // all pixels counts, because smoothed glyph edges are paler than the strokes. The search
    // starts at 1, the ratio of a colour to itself.
    const auto reads = [&] {
        const QImage image = page->lblIgnored->grab().toImage();
        const QColor ground = image.pixelColor(0, 0);
        double best = 1;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                best = std::max(best, ContrastRatio(image.pixelColor(x, y), ground));
        return best >= 4.5;
    };
    // Polled for up to 5 seconds, since a repaint arrives through the event loop and one early
    // grab could still show the old colours.
    EXPECT_TRUE(QTest::qWaitFor(reads, 5000)) << "light";
    const Ref<ISkinManager> skin = GetSkinManager(fInstance.Self());
    skin->SetMode(smDark);
    EXPECT_TRUE(QTest::qWaitFor(reads, 5000)) << "dark";
    skin->SetMode(smLight);
    EXPECT_EQ(page->clbDeviceOptions->item(0)->checkState(), Qt::Checked);
    EXPECT_EQ(page->clbDeviceOptions->item(1)->checkState(), Qt::Checked);
    EXPECT_EQ(page->clbDeviceOptions->item(2)->checkState(), Qt::Unchecked);
    EXPECT_EQ(page->edOutputChannelGroups->placeholderText(), "(all available stereo pairs)");

    QStringList entries;
    // Replaces the modal run of the dialog: the runner gets the form, and its result stands for OK
    // (true) or Cancel (false). It has to be set before EditChannelGroups is called.
    page->SetChannelGroupsRunner([&](TEditChannelGroupsForm& iForm) {
        for (int i = 0; i < iForm.clbChannels->count(); ++i) {
            entries << iForm.clbChannels->item(i)->text();
            // Ticks rows 0 and 2 of the four. Row i holds channels 2i+1 and 2i+2, which makes
            // pairs 1,2 and 5,6 and so the text "1,2;5,6".
            iForm.clbChannels->item(i)->setCheckState(i % 2 == 0 ? Qt::Checked : Qt::Unchecked);
        }
        return true;
    });
    // False edits the output groups; the result appears in edOutputChannelGroups.
    page->EditChannelGroups(false);
    ASSERT_EQ(entries.size(), 4) << entries.join(", ").toStdString();
    EXPECT_TRUE(entries[0].contains("playback_1") && entries[0].contains("playback_2"))
        << entries[0].toStdString();
    EXPECT_EQ(page->edOutputChannelGroups->text(), "1,2;5,6");
    EXPECT_EQ(page->Presenter().Devices()[0].InputChannelNames.size(), 8);

    // Cancel leaves the text.
    page->SetChannelGroupsRunner([](TEditChannelGroupsForm& iForm) {
        iForm.clbChannels->item(0)->setCheckState(Qt::Unchecked);
        return false;
    });
    page->EditChannelGroups(false);
    EXPECT_EQ(page->edOutputChannelGroups->text(), "1,2;5,6");

    page->SaveSettings();
    // The device that was ignored for lack of a configuration is saved as ignored, so saving alone
    // does not enable it.
    EXPECT_EQ(fInstance.Saved("ASIO Device 0", "IgnoreDevice"), "on");
    EXPECT_EQ(fInstance.Saved("ASIO Device 0", "OutputChannelGroups"), "1,2;5,6");
    // Input groups nobody edited are written empty; an unwritten key would read as "<absent>".
    EXPECT_EQ(fInstance.Saved("ASIO Device 0", "InputChannelGroups"), "");
    EXPECT_EQ(fInstance.Saved("ASIO Device 0", "Samplerate"),
        QString::number(fInstance.Self()->GetSystemSampleRate()));
}

} // namespace
