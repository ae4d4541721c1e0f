// The console remotes' dialogs on real remotes (not switched on): the channel lists and
// switch rows follow the console model, the player, cartwall, LED and command edits reach
// the remote's record on OK, and OK without an edit leaves the remote unchanged.

#include "../../ConfigGuiFixture.h"

#include "gui/config/remotes/HalveroRemoteConfigForm.h"
#include "gui/config/remotes/LumetraRemoteConfigForm.h"

#include "remotes/HalveroRemote.h"
#include "remotes/LumetraRemote.h"
#include "remotes/MirapostelRemote.h"

#include "app/CommandList.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QLayout>

#include <memory>

namespace {

class TConsoleFormInstance : public TConfigGuiInstance {
public:
    TConsoleFormInstance()
    {
        // Two playlists with two and three players. GetCommandList repeats these figures, so
        // change both together, or the commands on offer will not match the players in the dialog.
        fPlayoutConfig.PlaybackControlCount = 2;
        fPlayoutConfig.PlayerCount = { 2, 3 };
    }
    Ref<IStrings> GetCommandList() override
    {
        const std::int32_t players[] = { 2, 3 };
        // The first argument is the number of playlists and has to agree with the length of the
        // array.
        return CreateCommandList(2, players);
    }
};

QStringList Items(QComboBox* iBox)
{
    QStringList items;
    for (int i = 0; i < iBox->count(); ++i)
        items.append(iBox->itemText(i));
    return items;
}

// Rows that a model lacks are hidden, not removed, so a row number means the same signal on each
// model. That lets tests address rows by enum value.
QStringList VisibleCaptions(QTableWidget* iTable)
{
    QStringList captions;
    for (int r = 0; r < iTable->rowCount(); ++r)
        if (!iTable->isRowHidden(r))
            captions.append(iTable->item(r, 0)->text());
    return captions;
}

class ConsoleConfigFormsGuiTest : public ::testing::Test {
protected:
    // Qt needs its application object before the first widget is created.
    ConsoleConfigFormsGuiTest() { EnsureWidgetApplication(); }

    template <class TForm, class TRemote> std::unique_ptr<TForm> Open(const Ref<TRemote>& iRemote)
    {
        std::unique_ptr<TForm> form(TBaseConfigForm::New<TForm>(nullptr, fInstance.Self(),
            Ref<IInterface>(static_cast<IRemote*>(iRemote.get())), nullptr));
        // The dialog is really shown because the tests look at the heights of tab rows and at an
        // editor opened inside a cell.
        form->show();
        return form;
    }

    TConsoleFormInstance fInstance;
};

TEST_F(ConsoleConfigFormsGuiTest, TheDialogFollowsTheConsoleModel)
{
    Ref<TMirapostelRemote> mirapostel(NewObject<TMirapostelRemote>(fInstance.Self()));
    // The same form class serves this remote and the Lumetra; only the lists and rows differ.
    auto form = Open<TLumetraRemoteConfigForm>(mirapostel);
    const QStringList channels
        = { "none", "Module 3 (USB 1)", "Module 4 (USB 2)", "Module 5 (USB 3)" };
    EXPECT_EQ(Items(form->cbPlayerUSBChannel), channels);
    EXPECT_EQ(Items(form->cbCartwallUSBChannel), channels);
    const QStringList switches = VisibleCaptions(form->vstSwitches);
    // Four fewer than the Lumetra's 19 below, which are the four buttons named next.
    EXPECT_EQ(switches.size(), 15);
    for (const char* missing : { "Button 7A", "Button 8A", "Button 7B", "Button 8B" })
        EXPECT_FALSE(switches.contains(QLatin1String(missing))) << missing;
    EXPECT_TRUE(switches.contains(QStringLiteral("Silence Detection")));
    // Each module has five command rows: 30 rows are six modules, and the Lumetra's 40 are eight.
    EXPECT_EQ(form->vstModuleCommands->rowCount(), 30);
    EXPECT_EQ(VisibleCaptions(form->vstLEDConfig),
        QStringList({ "Empty", "Loading", "Playing", "Fading", "Error", "Paused", "Stopped" }));
    EXPECT_EQ(form->edSendPort->text(), "18153");

    Ref<TLumetraRemote> lumetra(NewObject<TLumetraRemote>(fInstance.Self()));
    form = Open<TLumetraRemoteConfigForm>(lumetra);
    EXPECT_EQ(VisibleCaptions(form->vstSwitches).size(), 19);
    ASSERT_EQ(form->vstModuleCommands->rowCount(), 40);
    EXPECT_EQ(form->vstModuleCommands->item(0, 0)->text(), "Module 1 Cue");
    EXPECT_EQ(form->vstModuleCommands->item(39, 0)->text(), "Module 8 VT");
    EXPECT_EQ(form->cbPlayerUSBChannel->count(), 5);
}

TEST_F(ConsoleConfigFormsGuiTest, EditsReachTheRecordOnOK)
{
    Ref<TLumetraRemote> remote(NewObject<TLumetraRemote>(fInstance.Self()));
    TLumetraRemoteConfigData data;
    data.PlayerConfig[1][2] = { 3, { cpoTrackState } };
    data.CartwallLEDConfig[psPlaying].Color = lucGreen;
    remote->SetConfigData(data);
    // The cartwall channel is set apart from the record, so it is also checked apart from it after
    // OK.
    remote->SetCartwallUSBChannel(1);
    auto form = Open<TLumetraRemoteConfigForm>(remote);
    EXPECT_EQ(form->cbCartwallUSBChannel->currentIndex(), 1);
    EXPECT_EQ(form->vstLEDConfig->item(psPlaying, 1)->text(), "Green");
    // The record above sets nothing for the error state, so this tick comes from the defaults.
    EXPECT_EQ(form->vstLEDConfig->item(psError, 0)->checkState(), Qt::Checked);

    // The tab rows of the page, filled while it was hidden, take their room.
    form->pcMain->setCurrentWidget(form->tsAutoPlayers);
    // No event loop runs between the page change and the checks, so the pending layout is carried
    // out by hand; without it the heights could be stale.
    form->tsAutoPlayers->layout()->activate();
    EXPECT_GT(form->tcAutoPlaylist->height(), 0);
    EXPECT_GT(form->tcAutoPlayer->height(), 0);
    // The third player of the second playlist.
    form->tcAutoPlaylist->setCurrentIndex(1);
    // The playlist has to be chosen first: only the second has a third player, and a tab bar
    // ignores an index it does not have.
    form->tcAutoPlayer->setCurrentIndex(2);
    EXPECT_EQ(form->cbPlayerUSBChannel->currentIndex(), 3);
    EXPECT_EQ(form->clbPlayerOptions->item(cpoTrackState)->checkState(), Qt::Checked);
    EXPECT_EQ(form->clbPlayerOptions->item(cpoPFL)->checkState(), Qt::Unchecked);
    form->cbPlayerUSBChannel->setCurrentIndex(4);
    form->clbPlayerOptions->item(cpoDisableLine)->setCheckState(Qt::Checked);
    // The cartwall's channel is its own.
    form->cbCartwallUSBChannel->setCurrentIndex(2);

    // A colour cell opens its list when it becomes current.
    form->pcMain->setCurrentWidget(form->tsCartwall);
    form->vstLEDConfig->setCurrentCell(psPaused, TBaseConsoleRemoteConfigForm::kColorColumn);
    // Finds the editor placed over the cell. The cast gives null for no widget or another kind,
    // and the assertion then stops the test before it is used.
    auto* box = qobject_cast<QComboBox*>(form->vstLEDConfig->indexWidget(
        form->vstLEDConfig->model()->index(psPaused, TBaseConsoleRemoteConfigForm::kColorColumn)));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(Items(box), QStringList({ "off", "Red", "Green" }));
    box->setCurrentIndex(1);
    form->vstLEDConfig->item(psPlaying, 0)->setCheckState(Qt::Checked);
    // The row is module times five plus command, so the fourth module, index 3, starts at row 15.
    form->vstModuleCommands->item(3 * 5 + lmcStart, 1)->setText(QStringLiteral("PLAYER 2-1 START"));
    form->vstSwitches->item(lusMicOn, 2)->setText(QStringLiteral("AUTOMATION 1 OFF"));
    form->edHost->setText(QStringLiteral("192.168.1.40"));
    form->OkClick();

    // The record that was loaded is changed and compared whole, so entries the dialog did not
    // touch, such as the green colour for playing, are checked as well.
    data.PlayerConfig[1][2] = { 4, { cpoTrackState, cpoDisableLine } };
    data.CartwallLEDConfig[psPaused].Color = lucRed;
    data.CartwallLEDConfig[psPlaying].Blink = true;
    data.ModuleCommands[3][lmcStart][1] = QStringLiteral("PLAYER 2-1 START");
    // The table's columns run against the array: column 2 is index 0 here, while column 1 was
    // index 1 for the module command above.
    data.SwitchCommands[lusMicOn][0] = QStringLiteral("AUTOMATION 1 OFF");
    EXPECT_EQ(remote->GetConfigData(), data);
    EXPECT_EQ(remote->GetCartwallUSBChannel(), 2);
    EXPECT_EQ(remote->GetHost(), "192.168.1.40");

    // OK without an edit changes nothing.
    const std::int32_t state = remote->GetUpdateState();
    // Taking the state after the first OK and comparing it after a second shows that an unedited
    // dialog does not write to the remote.
    form = Open<TLumetraRemoteConfigForm>(remote);
    form->OkClick();
    EXPECT_EQ(remote->GetUpdateState(), state);
}

TEST_F(ConsoleConfigFormsGuiTest, TheDeskDialogHasItsOwnChannelsSignalsAndColours)
{
    Ref<THalveroRemote> remote(NewObject<THalveroRemote>(fInstance.Self()));
    remote->SetReadMode(500);
    auto form = Open<THalveroRemoteConfigForm>(remote);
    EXPECT_EQ(form->windowTitle(), "K&V Halvero Configuration");
    EXPECT_EQ(Items(form->cbPlayerUSBChannel),
        QStringList({ "none", "USB 1", "USB 2", "USB 3", "USB 4" }));
    EXPECT_EQ(form->clbPlayerOptions->count(), 2);
    // This dialog has no cartwall channel box and leaves the pointer null, so code shared between
    // the dialogs must check it before use.
    EXPECT_EQ(form->cbCartwallUSBChannel, nullptr);
    // Captions count from one, so the last row, 38, reads "39". The test stops here if rows are
    // missing, because that row is edited below.
    ASSERT_EQ(form->vstSwitches->rowCount(), 39);
    EXPECT_EQ(form->vstSwitches->item(38, 0)->text(), "39");
    EXPECT_EQ(form->edTimeout->text(), "500");

    form->vstSwitches->item(38, 1)->setText(QStringLiteral("VOLUME +$VALUE"));
    // The colour is set as cell text, without opening a list, and OK has to turn the word back
    // into its enum value.
    form->vstLEDConfig->item(psStopped, 1)->setText(QStringLiteral("Yellow"));
    form->cbEnableLogging->setChecked(true);
    form->OkClick();
    // Starts from the defaults and sets only the two edits, so a change to anything else in the
    // record makes the comparison fail.
    THalveroRemoteConfigData data;
    data.SwitchCommands[38][1] = QStringLiteral("VOLUME +$VALUE");
    data.CartwallLEDConfig[psStopped].Color = hcYellow;
    EXPECT_EQ(remote->GetConfigData(), data);
    EXPECT_TRUE(remote->GetEnableLogging());
}

} // namespace
