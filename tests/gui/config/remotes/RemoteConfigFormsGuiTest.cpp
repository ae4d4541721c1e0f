// The remote controls' dialogs on real remotes: the serial port chosen among the ports the
// instance's serial-port manager offers, the allowed command words, the console's switch
// commands edited in their cells, and the "Players" page of the base that follows the
// playout configuration.

#include "../../ConfigGuiFixture.h"

#include "gui/config/remotes/BaseComPortRemoteConfigForm.h"
#include "gui/config/remotes/TandriRemoteConfigForm.h"

#include "remotes/SerialRemote.h"
#include "remotes/TandriRemote.h"

#include "app/CommandList.h"
#include "audio/SerialPortManager.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include <memory>

namespace {

// These tests open the serial, console and player-page dialogs and compare the remote's settings
// with the widgets before and after OkClick. The instance owns a serial-port manager set to offer
// its full list, so the port box has the same 50 entries whatever hardware is present. The base
// dialog is exercised through a small derived form that records each player selection. What the
// dialogs read, such as the playout configuration, has to be in place before a form is created; a
// later change is seen by a new form.
class TRemoteFormInstance : public TConfigGuiInstance {
public:
    TRemoteFormInstance()
    {
        // The option is written before the manager is created, so that the manager finds it
        // whenever it reads its settings.
        fConfig->WriteOnOff(QStringLiteral("serial"), QStringLiteral("Options"),
            QStringLiteral("ShowAllPorts"), true);
        fPorts = Ref<ISerialPortManager>(NewObject<TSerialPortManager>(Self()));
    }
    // The manager was created with this instance's Self(), so it is released while the instance is
    // still whole.
    ~TRemoteFormInstance() override { fPorts = nullptr; }
    Ref<ISerialPortManager> GetSerialPortManager() override { return fPorts; }
    Ref<IStrings> GetCommandList() override
    {
        const std::int32_t players[] = { 2 };
        return CreateCommandList(1, players);
    }

    Ref<ISerialPortManager> fPorts;
};

// Shows the "Players" page and counts the players chosen.
class TPlayersForm : public TBaseRemoteConfigForm {
public:
    TPlayersForm(const Ref<IInstanceData>& iInstance, const Ref<IInterface>& iObject)
        : TBaseRemoteConfigForm(nullptr, iInstance, iObject, nullptr)
    {
        // Called from the body of this constructor, so a virtual call made by the base already
        // reaches DoSelectPlayer below, and fSelected is constructed by then.
        ShowPlayersPage();
    }
    QStringList fSelected;

protected:
    void DoSelectPlayer() override
    {
        // Both numbers count from zero: "0-2" is the third player of the first playlist.
        fSelected.append(QStringLiteral("%1-%2").arg(fSelectedPlaylist).arg(fSelectedPlayer));
    }
};

class RemoteConfigFormsGuiTest : public ::testing::Test {
protected:
    RemoteConfigFormsGuiTest() { EnsureWidgetApplication(); }

    QStringList TabCaptions(QTabWidget* iPages)
    {
        QStringList captions;
        // Hidden pages still count as tabs, such as the "Players" page when it is not in use, so
        // they are filtered out here.
        for (int i = 0; i < iPages->count(); ++i)
            if (iPages->isTabVisible(i))
                captions.append(iPages->tabText(i));
        return captions;
    }

    TRemoteFormInstance fInstance;
};

} // namespace

TEST_F(RemoteConfigFormsGuiTest, TheSerialDialogEditsPortAndAllowedCommands)
{
    Ref<TSerialRemote> remote(NewObject<TSerialRemote>(fInstance.Self()));
    remote->SetPort(QStringLiteral("COM3"));
    remote->SetAllowedCommands(QStringLiteral("PLAYER"));
    std::unique_ptr<TBaseComPortRemoteConfigForm> form(
        TBaseConfigForm::New<TBaseComPortRemoteConfigForm>(nullptr, fInstance.Self(),
            Ref<IInterface>(static_cast<IRemote*>(remote.get())), nullptr));
    form->show();
    EXPECT_EQ(form->windowTitle(), "Serial Port Configuration");
    EXPECT_EQ(TabCaptions(form->pcMain), QStringList({ "Serial Port Setup" }));
    EXPECT_EQ(form->pcMain->currentWidget(), form->tsSetup);
    EXPECT_EQ(form->cbPort->count(), 50);
    EXPECT_EQ(form->cbPort->currentText(), "COM3");
    EXPECT_EQ(form->edAllowedCommands->text(), "PLAYER");

    form->cbPort->setCurrentIndex(form->cbPort->findText(QStringLiteral("COM5")));
    form->edAllowedCommands->clear();
    // The text is typed key by key, as a user would enter it, and ends with a blank. The saved
    // value below has no blank at the end, so it is trimmed on the way.
    QTest::keyClicks(form->edAllowedCommands, QStringLiteral("PLAYER, AUTOMATION "));
    form->OkClick();
    EXPECT_EQ(remote->GetPort(), "COM5");
    EXPECT_EQ(remote->GetAllowedCommands(), "PLAYER, AUTOMATION");

    // A port that is no longer offered shows the first one.
    remote->SetPort(QStringLiteral("COM77"));
    // The new form is created before reset destroys the old one, so for a moment both exist on the
    // same remote. The new one reads the port set just above.
    form.reset(TBaseConfigForm::New<TBaseComPortRemoteConfigForm>(
        nullptr, fInstance.Self(), Ref<IInterface>(static_cast<IRemote*>(remote.get())), nullptr));
    EXPECT_EQ(form->cbPort->currentText(), "COM1");
}

TEST_F(RemoteConfigFormsGuiTest, TheConsoleDialogEditsTheSwitchCommands)
{
    Ref<TTandriRemote> remote(NewObject<TTandriRemote>(fInstance.Self()));
    TTandriRemoteConfigData data;
    // Index 1 of a command pair is shown in column 1 and index 0 in column 2, for the channels as
    // well as for the on-air switches. OnAirCommands[1][0] is thus found at cell (1, 2).
    data.ChannelCommands[0][1] = QStringLiteral("PLAYER 1-1 START");
    data.OnAirCommands[1][0] = QStringLiteral("AUTOMATION 1 OFF");
    remote->SetConfigData(data);
    std::unique_ptr<TTandriRemoteConfigForm> form(TBaseConfigForm::New<TTandriRemoteConfigForm>(
        nullptr, fInstance.Self(), Ref<IInterface>(static_cast<IRemote*>(remote.get())), nullptr));
    form->show();
    EXPECT_EQ(form->windowTitle(), "K&V Tandri Configuration");
    EXPECT_EQ(TabCaptions(form->pcMain), QStringList({ "Communication", "Channels", "On Air" }));
    EXPECT_EQ(form->pcMain->currentWidget(), form->tsCommunication);
    EXPECT_EQ(form->cbPort->currentText(), "COM1");
    ASSERT_EQ(form->lvChannels->rowCount(), 16);
    // Rows count from 0 but the channels are labelled from 1, so row 15 reads "16".
    EXPECT_EQ(form->lvChannels->item(15, 0)->text(), "16");
    EXPECT_EQ(form->lvChannels->item(0, 1)->text(), "PLAYER 1-1 START");
    EXPECT_EQ(form->lvOnAir->item(1, 0)->text(), "ON AIR 2");
    EXPECT_EQ(form->lvOnAir->item(1, 2)->text(), "AUTOMATION 1 OFF");
    EXPECT_FALSE(form->lvChannels->item(0, 0)->flags() & Qt::ItemIsEditable);

    // A cell edited with the command box, left open when OK is pressed.
    form->pcMain->setCurrentWidget(form->tsChannels);
    form->lvChannels->setCurrentCell(3, 2);
    // editItem opens the editor at once, so the box can be fetched directly, without waiting for
    // events.
    form->lvChannels->editItem(form->lvChannels->item(3, 2));
    auto* box = qobject_cast<QComboBox*>(
        form->lvChannels->indexWidget(form->lvChannels->model()->index(3, 2)));
    ASSERT_NE(box, nullptr);
    EXPECT_GE(box->findText(QStringLiteral("PLAYER 1-2 STOP")), 0); // the command templates
    box->setEditText(QStringLiteral("PLAYER 1-2 STOP"));
    form->OkClick();
    data.ChannelCommands[3][0] = QStringLiteral("PLAYER 1-2 STOP");
    // Equality of the whole structure shows that the open cell was committed and that both
    // commands set at the start were kept.
    EXPECT_EQ(remote->GetConfigData(), data);
}

TEST_F(RemoteConfigFormsGuiTest, ThePlayersPageFollowsThePlayoutConfiguration)
{
    Ref<TSerialRemote> remote(NewObject<TSerialRemote>(fInstance.Self()));
    const Ref<IInterface> object(static_cast<IRemote*>(remote.get()));
    std::unique_ptr<TPlayersForm> form(
        TBaseConfigForm::New<TPlayersForm>(fInstance.Self(), object));
    EXPECT_EQ(TabCaptions(form->pcMain), QStringList()); // no playlists
    EXPECT_TRUE(form->fSelected.isEmpty());

    fInstance.fPlayoutConfig.PlaybackControlCount = 2;
    // Two playlists, of which the second has no players; this gives the empty player tab bar
    // tested below.
    fInstance.fPlayoutConfig.PlayerCount = { 3, 0 };
    form.reset(TBaseConfigForm::New<TPlayersForm>(fInstance.Self(), object));
    EXPECT_EQ(TabCaptions(form->pcMain), QStringList({ "Players" }));
    ASSERT_EQ(form->tcAutoPlaylist->count(), 2);
    EXPECT_EQ(form->tcAutoPlaylist->tabText(1), "Playlist 2");
    EXPECT_EQ(form->tcAutoPlayer->count(), 3);
    EXPECT_EQ(form->tcAutoPlayer->tabText(2), "Player 3");
    // Opening the form already selected "0-0"; this adds "0-2".
    form->tcAutoPlayer->setCurrentIndex(2);
    form->tcAutoPlaylist->setCurrentIndex(1); // no players: no player chosen
    EXPECT_EQ(form->tcAutoPlayer->count(), 0);
    EXPECT_EQ(form->SelectedPlayer(), -1);
    // Switching to the empty playlist recorded nothing: a selection is reported only when there is
    // a player to select.
    EXPECT_EQ(form->fSelected, QStringList({ "0-0", "0-2" }));
}
