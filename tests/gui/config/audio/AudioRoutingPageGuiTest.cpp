// The audio routing page and the device selection dialogs as windows: Select hands the
// dialog the node's blocked classes and preselection and assigns what it returns (the
// empty choice shows the inherited device in italics), Repair answered No changes
// nothing and Yes assigns the device found, RefreshPage keeps the page's assignments; the
// dialog returns the highlighted device, the empty identifier for "Not set", and a record
// input that cannot be opened says so and leaves the meter cleared.

#include "AudioConfigInstance.h"

#include "../../WithAudioRouting.h"

#include "../../ModalAnswer.h"

#include "gui/config/audio/AudioRoutingConfigPageForm.h"
#include "gui/config/audio/AudioRoutingPresenter.h"
#include "gui/config/audio/AudioRoutingTreeView.h"
#include "gui/config/audio/RecordDeviceTest.h"
#include "gui/config/audio/SelectRecordDeviceForm.h"

#include "gui/widgets/Peakmeter.h"

#include "core/InstanceDataIntf.h"
#include "core/StringsIntf.h"

#include "../../../audio/AudioTestInstance.h"

#include <QAction>
#include <QCheckBox>
#include <QListWidget>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The GUI instance with real device lists and routings of devices of its own and the core
// GUI module.
class TRoutingInstance : public TWithAudioRouting<TAudioConfigInstance> {
public:
    // The history entry is written before CreateServices so that it is in place when the device
    // services are made. It remembers "Card 2" for BASS:9, a device that is not in the list; this
    // lets an assignment of BASS:9 be matched to BASS:2 by name.
    TRoutingInstance()
    {
        fConfig->WriteString(QStringLiteral("devicehistory"), QStringLiteral("Playback"),
            QStringLiteral("BASS:9"), QStringLiteral("Card 2"));
        CreateServices();
        fPlaybackDevices->Add(MakeDevice("NOAUDIO", "No audio"));
        fPlaybackDevices->Add(MakeDevice("BASS:1", "Card 1"));
        fPlaybackDevices->Add(MakeDevice("BASS:2", "Card 2"));
        fPlaybackDevices->Add(MakeDevice("WASAPI:x", "Endpoint"));
        fRecordDevices->Add(MakeDevice("BASS:1", "Mic"));
        // Player1 blocks the WASAPI class, which the selection has to pass on to the dialog.
        // Player2 names Player1 as its default and so follows that node's device while it has none
        // of its own.
        fPlaybackRouting->AddNode("Player1", "", "", "Players\\Player 1", 2, { "WASAPI" });
        fPlaybackRouting->AddNode("Player2", "Player1", "", "Players\\Player 2", 2, {});
        fRecordRouting->AddNode("LiveIn", "", "", "Inputs\\Live", 1, {});
        // The core GUI module for the skin; the devices are the test's own.
        fGUI = Ref<ICoreGUIModule>(NewObject<TCoreGUIModule>(Self()));
        fModuleList->Add(Ref<IModule>(fGUI.get()));
        fGUI->Initialize();
    }
};

class AudioRoutingPageGuiTest : public ::testing::Test {
protected:
    // Qt needs the application object before the first widget. This runs once, ahead of the first
    // test's fixture.
    static void SetUpTestSuite() { EnsureWidgetApplication(); }
    // The page has no parent widget, so the returned pointer is its sole owner. As a local of the
    // test it is destroyed before fInstance, whose services it uses.
    std::unique_ptr<TAudioRoutingConfigPageForm> Page()
    {
        return std::unique_ptr<TAudioRoutingConfigPageForm>(
            TBaseConfigPageForm::New<TAudioRoutingConfigPageForm>(
                nullptr, false, fInstance.Self()));
    }
    // The path is looked up anew at each call, so the tests keep no item pointer across a
    // reassignment or a RefreshPage.
    static QTreeWidgetItem* Item(TAudioRoutingTreeView* iTree, const QStringList& iPath)
    {
        return iTree->ItemOf(iTree->Tree().Find(iPath));
    }

    TRoutingInstance fInstance;
};

TEST_F(AudioRoutingPageGuiTest, SelectAssignsTheChosenDeviceAndNotSetInherits)
{
    auto page = Page();
    TAudioRoutingTreeView* tree = page->PlaybackTree();
    // No routing node is added with the path "Players" here; the entry exists just as the parent
    // of the two players.
    page->PlaybackTree()->setCurrentItem(Item(tree, { "Players" }));
    EXPECT_FALSE(page->acSelect->isEnabled()) << "a group has no device to pick";
    tree->setCurrentItem(Item(tree, { "Players", "Player 1" }));
    EXPECT_TRUE(page->acSelect->isEnabled());

    // The replacement for the modal dialog notes what it was asked and returns the current answer.
    // It holds both variables by reference, so changing answer later changes the next choice.
    // Returning true means the dialog was accepted.
    QStringList asked;
    QString answer = QStringLiteral("BASS:2");
    page->RunSelectDialog = [&](bool iPlayback, const TAudioRoutingNode& iNode,
                                const QString& iPreselected, QString& oID) {
        asked << QStringLiteral("%1 %2 [%3] %4")
                     .arg(iPlayback ? "playback" : "record", iNode.NodeID,
                         iNode.BlockClasses.join(','), iPreselected);
        oID = answer;
        return true;
    };
    page->acSelect->trigger();
    // Player 1 now has its own device and loses the italics. Player 2 is untouched but follows
    // Player 1, so it shows the same "Card 2" in italics.
    EXPECT_EQ(Item(tree, { "Players", "Player 1" })->text(1), "Card 2");
    EXPECT_FALSE(Item(tree, { "Players", "Player 1" })->font(1).italic());
    EXPECT_TRUE(Item(tree, { "Players", "Player 2" })->font(1).italic()) << "inherited";
    EXPECT_EQ(Item(tree, { "Players", "Player 2" })->text(1), "Card 2");

    // An empty identifier with a result of true is the choice "Not set", which is not the same as
    // cancelling.
    answer.clear();
    page->acSelect->trigger();
    // The first question had no preselection, hence the trailing space in its text; the second is
    // given the BASS:2 assigned by the first.
    EXPECT_EQ(
        asked, QStringList({ "playback Player1 [WASAPI] ", "playback Player1 [WASAPI] BASS:2" }));
    EXPECT_TRUE(Item(tree, { "Players", "Player 1" })->font(1).italic())
        << "\"Not set\" makes the node follow its default";
    // "Not set" removes the node's entry from the assignment and does not store an empty device
    // under it.
    EXPECT_EQ(page->Presenter().PlaybackRouting()->GetAssignment()->GetCount(), 0);

    // acSelect works on the tree of the current tab, so the page has to be switched to the record
    // tab before the action is triggered.
    page->pcMain->setCurrentIndex(1);
    TAudioRoutingTreeView* record = page->RecordTree();
    record->setCurrentItem(Item(record, { "Inputs", "Live" }));
    answer = QStringLiteral("BASS:1");
    page->acSelect->trigger();
    EXPECT_EQ(asked.last(), "record LiveIn [] ");
    EXPECT_EQ(page->Presenter().RecordRouting()->GetAssignment()->GetValue("LiveIn"), "BASS:1");
}

TEST_F(AudioRoutingPageGuiTest, RepairAsksAndRefreshKeepsTheAssignments)
{
    // The page copies the running routing when it is built, so the fuzzy assignment has to be made
    // first.
    fInstance.fPlaybackRouting->SetSingleAssignment("Player2", "BASS:9");
    auto page = Page();
    EXPECT_TRUE(page->acRepair->isEnabled());
    EXPECT_FALSE(page->pcMain->tabIcon(0).isNull()) << "the tab warns of the fuzzy node";
    QString question;
    // The answer is arranged before the trigger because the message box is modal: trigger() does
    // not return until it is closed.
    AnswerMessageBox(QMessageBox::No, &question);
    page->acRepair->trigger();
    EXPECT_EQ(question,
        "Repair configuration by setting the following assignments?\n\nPlayers\\Player 2: Card 2");
    EXPECT_EQ(page->Presenter().PlaybackRouting()->GetAssignment()->GetValue("Player2"), "BASS:9")
        << "No changes nothing";
    // The same question is now answered Yes: BASS:9 is replaced by BASS:2, the listed device with
    // the remembered name. With no fuzzy node left, the action and the tab's icon go off.
    AnswerMessageBox(QMessageBox::Yes, nullptr);
    page->acRepair->trigger();
    EXPECT_EQ(page->Presenter().PlaybackRouting()->GetAssignment()->GetValue("Player2"), "BASS:2");
    EXPECT_FALSE(page->acRepair->isEnabled());
    EXPECT_TRUE(page->pcMain->tabIcon(0).isNull());

    // The node is added to the running routing, not to the page's copy. The running routing still
    // has BASS:9 for Player2, so RefreshPage must bring in the new node without taking the
    // repaired BASS:2 back.
    fInstance.fPlaybackRouting->AddNode("Player3", "Player1", "", "Players\\Player 3", 2, {});
    page->RefreshPage();
    TAudioRoutingTreeView* tree = page->PlaybackTree();
    ASSERT_TRUE(Item(tree, { "Players", "Player 3" }));
    EXPECT_EQ(page->Presenter().PlaybackRouting()->GetAssignment()->GetValue("Player2"), "BASS:2");
    EXPECT_EQ(Item(tree, { "Players", "Player 2" })->text(1), "Card 2");

    // ApplySettings hands the copies to the running routing and SaveSettings then writes the
    // configuration, so both are called before the two places are checked.
    page->ApplySettings();
    page->SaveSettings();
    EXPECT_EQ(fInstance.fPlaybackRouting->GetAssignment()->GetValue("Player2"), "BASS:2");
    EXPECT_EQ(fInstance.Saved("Playback", "Player2"), "<absent>") << "routing is not in bass";
    EXPECT_EQ(fInstance.fConfig->ReadString("devices", "Playback", "Player2", "-"), "BASS:2");
}

TEST_F(AudioRoutingPageGuiTest, TheDialogReturnsTheHighlightedDeviceOrNone)
{
    // The flag is static and shared by all selection dialogs. Cleared, it makes this dialog open
    // with the Test box unchecked, so that no device is opened before ShowError is replaced.
    TSelectAudioDevicePresenter::SelectDeviceTestEnabled() = false;
    {
        TSelectRecordDeviceForm dialog(nullptr, {}, QStringLiteral("BASS:1"),
            Ref<IAudioDeviceList>(fInstance.fRecordDevices.get()), fInstance.Self());
        EXPECT_EQ(dialog.windowTitle(), "Select Audio Device");
        ASSERT_EQ(dialog.lbDevice->count(), 2);
        // Row 0 is "Not set", so the single record device stands in row 1.
        EXPECT_EQ(dialog.lbDevice->currentRow(), 1);
        EXPECT_EQ(dialog.GetSelectedID(), "BASS:1");

        // The test input is no input of the audio engine: it cannot be opened.
        QStringList errors;
        // It must be set before the box is ticked, because ticking tries to open the highlighted
        // device at once and reports the error from within that call.
        dialog.ShowError = [&](const QString& iText) { errors << iText; };
        dialog.cbTest->setChecked(true);
        ASSERT_EQ(errors.size(), 1);
        EXPECT_TRUE(errors[0].startsWith("Error opening record device BASS:1: "))
            << errors[0].toStdString();
        EXPECT_FALSE(dialog.Test().Device());
        EXPECT_FALSE(dialog.Peakmeter()->LevelInfo());
        // Row 0 returns the empty identifier, which the page takes as "follow the default".
        dialog.lbDevice->setCurrentRow(0);
        EXPECT_EQ(dialog.GetSelectedID(), QString());
        dialog.reject();
    }
    // Closing by reject() still remembers the ticked box, even though the device could not be
    // opened. The flag is then cleared for the tests that follow.
    EXPECT_TRUE(TSelectAudioDevicePresenter::SelectDeviceTestEnabled());
    TSelectAudioDevicePresenter::SelectDeviceTestEnabled() = false;
}

} // namespace
