// The voice-track recorder window on real players of a manual-clock output: one recorder at
// a time, the remote volume moving the slider and a hand on it sending from the GUI, the
// buttons following the players, and CANCEL asking only when there is something to lose.
#include "VTFixture.h"
#include "ToneRecorder.h"

#include "gui/editors/MixEditorForm.h"
#include "gui/editors/MultiWaveformEditor.h"
#include "gui/editors/VTGUITools.h"
#include "gui/editors/VTModule.h"
#include "gui/editors/VTRecorderForm.h"
#include "gui/editors/VTTakeRecorder.h"

#include "gui/framework/CoreGUIModule.h"
#include "gui/framework/VoiceTrackRecorder.h"

#include "app/RemoteController.h"
#include "audio/BassFileEncoder.h"
#include "audio/BassFileEncoderSettings.h"
#include "audio/intf/FileEncoderIntf.h"
#include "audio/ItemAudioServices.h"

#include "core/BaseMessage.h"
#include "core/FactoryIntf.h"
#include "playlist/intf/PlaylistListIntf.h"
#include "core/InstanceObject.h"
#include "core/QuorvaneTypes.h"

#include <QApplication>
#include <QFileInfo>
#include <QTimer>
#include <QLineEdit>
#include <QTreeWidget>
#include <QSlider>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace std::chrono_literals;

class VTRecorderFormTest : public vttest::TVTFixture {
protected:
    VTRecorderFormTest()
        : TVTFixture(true)
    {
    }
};

TEST_F(VTRecorderFormTest, ASecondRecorderIsRefusedUntilTheFirstCloses)
{
    std::unique_ptr<TVTRecorderForm> first(
        CreateVTRecorderForm(nullptr, Instance(), Tone(6), Tone(4)));
    try {
        std::unique_ptr<TVTRecorderForm> second(
            CreateVTRecorderForm(nullptr, Instance(), Tone(6), nullptr));
        ADD_FAILURE() << "a second recorder opened";
    } catch (const EMessage& e) {
        EXPECT_STREQ(e.what(), "Voice tracking is already active, please close all dialogs first.");
    }
    EXPECT_TRUE(fModule->IsStarted());
    first.reset();
    EXPECT_FALSE(fModule->IsStarted());
    std::unique_ptr<TVTRecorderForm> again(
        CreateVTRecorderForm(nullptr, Instance(), nullptr, Tone(4)));
    EXPECT_FALSE(again->tbVolume[slotA]->isEnabled()) << "only B: A's controls stay disabled";
    EXPECT_FALSE(again->btnPlayerStart[slotA]->isEnabled());
    EXPECT_TRUE(again->btnPlayerStart[slotB]->isEnabled());
}

TEST_F(VTRecorderFormTest, ARemoteVolumeMovesTheSliderAndAHandOnItSendsFromTheGUI)
{
    TMessageRecorder messages(fInstance.GetMessageDispatcher().get());
    for (const char* type : { "VT_VOLUME", "TEST_END" })
        fInstance.GetMessageDispatcher()->SubscribeToMessage(
            messages.Handle(), QString::fromLatin1(type));
    std::unique_ptr<TVTRecorderForm> form(
        CreateVTRecorderForm(nullptr, Instance(), Tone(6), Tone(4)));
    form->show();
    // The remote controller's EXECUTE reaches the window through its queue.
    fInstance.fRemoteController->ExecuteCommand(QStringLiteral("VT PLAYER B VOLUME 1/2"));
    ASSERT_TRUE(ServeEventsUntil([&] { return form->tbVolume[slotB]->value() == 50; }));
    EXPECT_FLOAT_EQ(form->Presenter().Slot(slotB).Volume, -20.0F);
    form->tbVolume[slotA]->setFocus();
    QTest::keyClick(form->tbVolume[slotA], Qt::Key_PageDown);
    EXPECT_GT(form->tbVolume[slotA]->value(), 0);
    EXPECT_LT(form->Presenter().Slot(slotA).Volume, 0.0F) << "down the slider is quieter";
    EXPECT_EQ(form->tbVolume[slotA]->toolTip(), form->Presenter().VolumeHint(slotA));
    fInstance.GetMessageDispatcher()->BroadcastMessage(
        TBaseMessage::New(0, QStringLiteral("TEST_END")));
    ASSERT_TRUE(
        testsupport::WaitFor([&] { return messages.Count(QStringLiteral("TEST_END")) == 1; }, 30s));
    // The two at creation, the remote one and the hand's one.
    EXPECT_EQ(messages.Count(QStringLiteral("VT_VOLUME")), 4);
}

TEST_F(VTRecorderFormTest, ButtonsFollowThePlayersAndCancelAsksOnlyWithSomethingToLose)
{
    std::unique_ptr<TVTRecorderForm> form(
        CreateVTRecorderForm(nullptr, Instance(), Tone(6), Tone(4)));
    form->show();
    int questions = 0;
    form->OnConfirm = [&](const QString& iQuestion) {
        ++questions;
        EXPECT_EQ(iQuestion,
            QStringLiteral("Cancel Voice Tracking? This will discard all recorded takes."));
        return false;
    };
    EXPECT_FALSE(form->btnSave->isEnabled());
    EXPECT_FALSE(form->btnPlayerStop[slotA]->isEnabled());
    QTest::mouseClick(form->btnPlayerStart[slotA], Qt::LeftButton);
    ASSERT_TRUE(ServeEventsUntil([&] { return form->btnPlayerStop[slotA]->isEnabled(); }));
    EXPECT_TRUE(form->btnPlayerStart[slotA]->isChecked()) << "start shows active while playing";
    QTest::mouseClick(form->btnRecordStart, Qt::LeftButton);
    EXPECT_TRUE(form->btnRecordStart->isChecked()) << "red while recording with playback";
    EXPECT_FALSE(form->btnPlayerStart[slotA]->isEnabled());
    EXPECT_TRUE(form->btnRecordStop->isEnabled());
    // A recording runs: closing asks first.
    EXPECT_FALSE(form->btnCancel->isEnabled());
    EXPECT_FALSE(form->ConfirmCancel());
    EXPECT_EQ(questions, 1);
    QTest::mouseClick(form->btnRecordCancel, Qt::LeftButton);
    EXPECT_FALSE(form->Presenter().IsRecording());
    EXPECT_FALSE(form->btnPlayerStop[slotA]->isEnabled());
    // Takes ask too, unless the station turned the question off.
    form->Presenter().SetHasTakes(true);
    EXPECT_FALSE(form->ConfirmCancel());
    EXPECT_EQ(questions, 2);
    fModule->SetOptions(fModule->GetOptions().Exclude(vtoCancelConfirmation));
    EXPECT_TRUE(form->ConfirmCancel());
    fModule->SetOptions(fModule->GetOptions().Include(vtoCancelConfirmation));
    // Nothing to lose: CANCEL closes without a question.
    form->Presenter().SetHasTakes(false);
    QTest::mouseClick(form->btnCancel, Qt::LeftButton);
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(questions, 2);
}

} // namespace

namespace {

TEST_F(VTRecorderFormTest, SaveHandsOverTheFocusedTakeAndAsksOnlyAmongSeveral)
{
    struct TCase {
        const char* Name;
        int Takes;
        int Chosen;
        int Questions;
    };
    const TCase cases[] = {
        { "three takes, take 2 saved", 3, 2, 1 },
        { "one take: no question", 1, 1, 0 },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        std::unique_ptr<TVTRecorderForm> form(
            CreateVTRecorderForm(nullptr, Instance(), Tone(6), Tone(4)));
        form->show();
        QStringList questions;
        form->OnConfirmSave = [&](const QString& iQuestion) {
            questions.append(iQuestion);
            return true;
        };
        bool success = false;
        bool saved = false;
        form->OnSuccess = [&] { success = true; };
        form->OnClosed = [&](bool iSaved) { saved = iSaved; };
        // Takes are made even when nothing was recorded (no microphone here).
        for (int n = 0; n < c.Takes; ++n) {
            form->Presenter().ExecuteAction(raRecordStart);
            form->Presenter().ExecuteAction(raRecordStop);
        }
        ASSERT_EQ(form->vstTakes->topLevelItemCount(), c.Takes);
        EXPECT_EQ(form->vstTakes->currentItem()->text(0), QStringLiteral("Take %1").arg(c.Takes));
        EXPECT_TRUE(form->btnSave->isEnabled());
        form->vstTakes->setCurrentItem(form->vstTakes->topLevelItem(c.Chosen - 1));
        form->edTitle->setText(QStringLiteral("Into the news"));
        fInstance.fRemoteController->ExecuteCommand(QStringLiteral("VT SAVE"));
        ASSERT_TRUE(ServeEventsUntil([&] { return success; }));
        EXPECT_EQ(questions.size(), c.Questions);
        if (c.Questions) {
            EXPECT_EQ(questions.front(),
                QStringLiteral("Use Take 2 and save? This will discard all other takes."));
        }
        EXPECT_TRUE(saved);
        EXPECT_FALSE(form->isVisible());
        const TVTTake* take = form->Takes().FindTake(c.Chosen);
        EXPECT_EQ(form->Takes().FinalItemA().get(), take->ItemA.get());
        EXPECT_EQ(form->Takes().FinalItemMic()->GetTitle(), QStringLiteral("Into the news"));
    }
}

TEST_F(VTRecorderFormTest, EditOpensTheTakeInTheMixEditorAroundTheEndOfA)
{
    std::unique_ptr<TVTRecorderForm> form(
        CreateVTRecorderForm(nullptr, Instance(), Tone(12), Tone(4)));
    form->show();
    ASSERT_TRUE(vttest::RecordToneTake(form->Presenter(), form->Takes(), 3));
    const TVTTake& take = *form->Takes().Takes().front();

    int opened = 0;
    QList<IPlaylistItem*> items;
    double left = -1;
    double right = -1;
    form->OnEditorOpen = [&](TMixEditorForm& iEditor) {
        ++opened;
        const Ref<IPlaylist>& playlist = iEditor.Presenter().Playlist();
        for (std::int32_t n = 0; n < playlist->GetCount(); ++n)
            items.append(playlist->GetItem(n).get());
        QTimer::singleShot(50, &iEditor, [&] {
            const TMultiWaveformPresenter& waveform = iEditor.WaveformEditor()->Presenter();
            left = waveform.XToTime(0);
            right = waveform.XToTime(waveform.TotalWidth());
            iEditor.close();
        });
    };
    form->vstTakes->setCurrentItem(nullptr);
    form->Presenter().Execute(QStringLiteral("VT EDIT"));
    EXPECT_EQ(opened, 0) << "no focused take: nothing to edit";
    // A double click on the take focuses it and runs EDIT.
    QTreeWidgetItem* row = form->vstTakes->topLevelItem(0);
    form->vstTakes->setCurrentItem(row);
    emit form->vstTakes->itemDoubleClicked(row, 0);
    ASSERT_EQ(opened, 1);
    // The take's own items, so that what is edited is what SAVE hands over.
    EXPECT_EQ(
        items, QList<IPlaylistItem*>({ take.ItemA.get(), take.ItemVT.get(), take.ItemB.get() }));
    // 3 s of voice: 5 s from 1 s before A's end.
    const double end = take.ItemA->GetEffectivePlaybackEnd();
    EXPECT_NEAR(left, end - 1, 0.05);
    EXPECT_NEAR(right, end + 4, 0.05);
}

TVTRecorderForm* OpenRecorder();

// The recorder the playlist windows open while the module is loaded: one window, shown
// again when asked twice; SAVE assigns A and B, encodes the take and hands on the item to
// insert; the window goes when it closes.
TEST_F(VTRecorderFormTest, ThePlaylistWindowsRecorderEncodesTheSavedTakeAndHandsItOn)
{
    fModule->SetOutputFolder(fInstance.fDir.File(QStringLiteral("Tracks")));
    IVoiceTrackRecorder* windows = VoiceTrackRecorder();
    ASSERT_NE(windows, nullptr) << "the module installs it";
    const Ref<IPlaylistItem> a = Tone(6);
    const Ref<IPlaylistItem> b = Tone(4);
    std::vector<Ref<IPlaylistItem>> saved;
    windows->Open(nullptr, Instance(), a, b,
        [&](const Ref<IPlaylistItem>& iVoiceTrack) { saved.push_back(iVoiceTrack); });
    ASSERT_TRUE(windows->IsOpen());
    TVTRecorderForm* form = OpenRecorder();
    ASSERT_NE(form, nullptr);
    windows->Open(nullptr, Instance(), b, nullptr, {});
    EXPECT_EQ(OpenRecorder(), form) << "shown again, not a second one";

    ASSERT_TRUE(vttest::RecordToneTake(form->Presenter(), form->Takes(), 0.5));
    form->btnSave->click();
    ASSERT_EQ(saved.size(), 1U);
    const Ref<IFilePlaylistItem> voice = Supports<IFilePlaylistItem>(saved.front());
    ASSERT_TRUE(voice);
    EXPECT_TRUE(QFileInfo::exists(voice->GetFilename())) << voice->GetFilename().toStdString();
    EXPECT_GT(a->GetCuePosition(ptStartNext), 0) << "A took the edited copy";
    EXPECT_TRUE(ServeEventsUntil([&] { return !windows->IsOpen(); }));
}

// The open recorder window, once it is there.
TVTRecorderForm* OpenRecorder()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* form = qobject_cast<TVTRecorderForm*>(widget); form && form->isVisible())
            return form;
    return nullptr;
}

TEST_F(VTRecorderFormTest, RunningTheRecorderOnAPlaylistInsertsTheEncodedTrackAfterA)
{
    fModule->SetOutputFolder(fInstance.fDir.File(QStringLiteral("Tracks")));
    struct TCase {
        const char* Name;
        int Items;
        bool Save;
        int Inserted; // -1: none
    };
    const TCase cases[] = {
        { "between the first two items", 2, true, 1 },
        { "one item: after it", 1, true, 1 },
        { "an empty playlist: at the top", 0, true, 0 },
        { "cancel: nothing", 2, false, -1 },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const Ref<IPlaylist> playlist = fInstance.fFactory.Get()->CreatePlaylist();
        for (int n = 0; n < c.Items; ++n)
            playlist->Add(Ref<IInterface>(Tone(6 - n).get()));
        const Ref<IPlaylistItem> a = c.Items > 0 ? playlist->GetItem(0) : Ref<IPlaylistItem>();
        const Ref<IPlaylistItem> b = c.Items > 1 ? playlist->GetItem(1) : Ref<IPlaylistItem>();
        // The presenter's part, once the window shows.
        bool acted = false;
        std::function<void()> act = [&] {
            TVTRecorderForm* form = OpenRecorder();
            if (!form) {
                QTimer::singleShot(10, act);
                return;
            }
            acted = true;
            if (!c.Save) {
                QTest::mouseClick(form->btnCancel, Qt::LeftButton);
                return;
            }
            // Half a second from the recording thread.
            EXPECT_TRUE(vttest::RecordToneTake(form->Presenter(), form->Takes(), 0.5));
            QTest::mouseClick(form->btnSave, Qt::LeftButton);
        };
        QTimer::singleShot(0, act);
        Ref<IFilePlaylistItem> item;
        const bool saved = RunVTRecorder(Instance(), playlist, a, b, item);
        EXPECT_TRUE(acted);
        EXPECT_EQ(saved, c.Save);
        EXPECT_EQ(playlist->GetCount(), c.Items + (c.Save ? 1 : 0));
        if (!c.Save) {
            EXPECT_FALSE(item);
            continue;
        }
        ASSERT_TRUE(item);
        EXPECT_EQ(playlist->GetItem(c.Inserted).get(), static_cast<IPlaylistItem*>(item.get()));
        EXPECT_TRUE(QFileInfo::exists(item->GetFilename())) << item->GetFilename().toStdString();
        if (a) {
            EXPECT_GT(a->GetCuePosition(ptStartNext), 0) << "A took the edited copy";
        }
    }
}

} // namespace
