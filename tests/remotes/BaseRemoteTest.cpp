// The remote base: the snapshot of the playout state follows the messages (only while the
// remote is on, only what the class observes), the player hooks see ordinary players of the
// configuration only, and every command a remote posts reaches the controller and the log.

#include "RemoteTestSupport.h"

#include "core/BaseMessage.h"
#include "core/MessageDispatcherIntf.h"

namespace {

using namespace remotetest;

// Records its hook calls as texts.
class TProbeRemote : public TBaseRemote {
public:
    // The attributes decide what the remote is shown: with ObservePlayoutAttribute(true) playout
    // messages reach the hooks below. TQuietRemote changes that one flag, so the two classes can
    // be compared.
    static const TClassInfo& ClassInfo()
    {
        static const TClassInfo sInfo = TClassInfo::Of<TProbeRemote, TBaseRemote>("TProbeRemote",
            Attributes(ClassIDAttribute("Probe"), ClassDescriptionAttribute("Probe"),
                ObservePlayoutAttribute(true)));
        return sInfo;
    }
    using TBaseRemote::TBaseRemote;

    // Gives a copy made while the read scope is held, so the caller compares a list that later
    // hook calls do not touch. Nothing clears the list: it holds the calls since the remote was
    // created.
    QStringList Calls()
    {
        TReadScope read(this);
        return fCalls;
    }

protected:
    void DoPlayerStateChange(std::int32_t iPlaylist, std::int32_t iPlayer, TPlayerState iOld,
        TPlayerState iNew, TPlayerState iCurrent, const Ref<IPlaylistItem>& iItem,
        bool iAfterEOFWarning) override
    {
        // The base handling runs first; the text is added only once it has returned.
        TBaseRemote::DoPlayerStateChange(
            iPlaylist, iPlayer, iOld, iNew, iCurrent, iItem, iAfterEOFWarning);
        // Enumeration values appear as their numbers. A player 0 of playlist 1 going from psLoaded
        // to psPlaying after its warning gives "state 1-0 2>3 now 3 1".
        fCalls.append(QStringLiteral("state %1-%2 %3>%4 now %5 %6")
                          .arg(iPlaylist)
                          .arg(iPlayer)
                          .arg(int(iOld))
                          .arg(int(iNew))
                          .arg(int(iCurrent))
                          .arg(int(iAfterEOFWarning)));
    }
    void DoPlayerPFLChange(std::int32_t iPlaylist, std::int32_t iPlayer, bool iPFL) override
    {
        fCalls.append(QStringLiteral("pfl %1-%2 %3").arg(iPlaylist).arg(iPlayer).arg(int(iPFL)));
    }
    void DoPlayerEOFWarning(std::int32_t iPlaylist, std::int32_t iPlayer) override
    {
        fCalls.append(QStringLiteral("eof %1-%2").arg(iPlaylist).arg(iPlayer));
    }
    void DoCartwallPlayerStateChange(
        std::int32_t iPlayer, TPlayerState iOld, TPlayerState iNew) override
    {
        fCalls.append(QStringLiteral("cart %1 %2>%3").arg(iPlayer).arg(int(iOld)).arg(int(iNew)));
    }

private:
    QStringList fCalls;
};

// The same without observing playout.
class TQuietRemote : public TProbeRemote {
public:
    // The recording hooks are inherited unchanged, so an empty Calls() means that no hook was
    // called, not that this class failed to record.
    static const TClassInfo& ClassInfo()
    {
        static const TClassInfo sInfo = TClassInfo::Of<TQuietRemote, TProbeRemote>(
            "TQuietRemote", Attributes(ClassIDAttribute("Quiet"), ObservePlayoutAttribute(false)));
        return sInfo;
    }
    using TProbeRemote::TProbeRemote;
};

// Two ways to deliver a message: Send addresses one remote by its handle, Broadcast leaves the
// receivers to the dispatcher. Both settle the remote before returning, so a test may check state
// on the next line.
class BaseRemoteTest : public RemoteFixture {
protected:
    // The message as its sender hands it to the remote's queue, then handled.
    void Send(const Ref<TProbeRemote>& iRemote, const char* iType, const QVariantList& iData = {})
    {
        fInstance.GetMessageDispatcher()->PostMessage(
            iRemote->GetMessageHandle(), NewMessage(0, QString::fromLatin1(iType), iData));
        // A fatal failure in a helper leaves the helper only; the calling test goes on to its next
        // line.
        ASSERT_TRUE(Settle(Ref<IInterface>(static_cast<IRemote*>(iRemote.get()))));
    }
    // The message as the engine broadcasts it, then handled.
    void Broadcast(
        const Ref<TProbeRemote>& iRemote, const char* iType, const QVariantList& iData = {})
    {
        fInstance.GetMessageDispatcher()->BroadcastMessage(
            NewMessage(0, QString::fromLatin1(iType), iData));
        ASSERT_TRUE(Settle(Ref<IInterface>(static_cast<IRemote*>(iRemote.get()))));
    }
};

} // namespace

TEST_F(BaseRemoteTest, TheSnapshotFollowsTheMessagesWhileTheRemoteIsOn)
{
    // Must be set before AddRemote: the remote takes its first snapshot from the instance when it
    // is created, and later changes reach it as messages.
    fInstance.fOnAir = true;
    // Any count above one serves here: the state starts on, and the single PFLOFF below still has
    // to clear it.
    fInstance.fPFL = 2;
    const Ref<TProbeRemote> remote = AddRemote<TProbeRemote>();
    EXPECT_TRUE(remote->GetGlobalState(gsOnAir)); // read at creation
    EXPECT_TRUE(remote->GetGlobalState(gsPFL));

    // Not a count: one PFL off after two PFL on clears the state.
    Send(remote, "INSTANCE_PFLON");
    Send(remote, "INSTANCE_PFLON");
    Send(remote, "INSTANCE_PFLOFF");
    EXPECT_FALSE(remote->GetGlobalState(gsPFL));
    // The message carries the new state as its first value.
    Send(remote, "INSTANCE_ONAIRCHANGE", { false });
    EXPECT_FALSE(remote->GetGlobalState(gsOnAir));
    Send(remote, "INSTANCE_EXTPFLON");
    EXPECT_TRUE(remote->GetGlobalState(gsExtPFL));

    // Automation counts for the first playlist only.
    Broadcast(remote, "PLAYBACKCONTROL_AUTOMATIONON", { 1 });
    // Playlists count from 0 in the message, so { 1 } is the second playlist and leaves
    // gsAutomation1 off; { 0 } below turns it on.
    EXPECT_FALSE(remote->GetGlobalState(gsAutomation1));
    Broadcast(remote, "PLAYBACKCONTROL_AUTOMATIONON", { 0 });
    EXPECT_TRUE(remote->GetGlobalState(gsAutomation1));
    Broadcast(remote, "VT_START");
    EXPECT_TRUE(remote->GetGlobalState(gsVTActive));
    // The data is the old mode, then the new one; the snapshot keeps the second.
    Broadcast(remote, "CARTWALLCONTROL_ONAIRMODECHANGE", { int(oamOnAir), int(oamPFL) });
    EXPECT_EQ(remote->GetLastCartwallOnAirMode(), oamPFL);

    // Switched off (disabled): nothing changes.
    remote->SetEnabled(false);
    // Each message would show if it were handled: on air is off and would go on, VT is active and
    // would stop, and the warning names a configured player, which would record "eof 0-0".
    Send(remote, "INSTANCE_ONAIRCHANGE", { true });
    Broadcast(remote, "VT_STOP");
    Broadcast(remote, "PLAYERCONTROL_EOFWARNING", { 0, 0, 0 });
    EXPECT_FALSE(remote->GetGlobalState(gsOnAir));
    EXPECT_TRUE(remote->GetGlobalState(gsVTActive));
    EXPECT_TRUE(remote->Calls().isEmpty());
}

TEST_F(BaseRemoteTest, AClassThatDoesNotObservePlayoutSeesOnlyTheInstance)
{
    // Held as the base class because Send and Broadcast take a TProbeRemote; the class information
    // is still that of TQuietRemote.
    const Ref<TProbeRemote> remote = AddRemote<TQuietRemote>();
    Send(remote, "INSTANCE_EXTPFLON");
    EXPECT_TRUE(remote->GetGlobalState(gsExtPFL));
    Broadcast(remote, "PLAYBACKCONTROL_AUTOMATIONON", { 0 });
    Broadcast(remote, "VT_START");
    // Player 0 of playlist 0 is configured, so only the missing observation can keep this warning
    // from the hook.
    Broadcast(remote, "PLAYERCONTROL_EOFWARNING", { 0, 0, 0 });
    EXPECT_FALSE(remote->GetGlobalState(gsAutomation1));
    EXPECT_FALSE(remote->GetGlobalState(gsVTActive));
    EXPECT_TRUE(remote->Calls().isEmpty());
}

TEST_F(BaseRemoteTest, PlayerHooksSeeOrdinaryPlayersOfTheConfigurationOnly)
{
    const Ref<TProbeRemote> remote = AddRemote<TProbeRemote>();
    struct TCase {
        const char* Type;
        // The first value is 0 for an ordinary player; the playlist and the player follow, both
        // from 0. So { 0, 1, 0, ... } is player 0 of playlist 1, while a first value of 1 or 2 is
        // dropped. With two playlists of two players, index 2, 8 or -1 is out of range, and { 0, 0
        // } is too short to name a player. Cartwall messages have no such prefix: they start with
        // the cart player, here 5.
        QVariantList Data;
    };
    // Type, playlist, player first; two playlists of two players are configured.
    const TCase cases[] = {
        { "PLAYERCONTROL_STATECHANGE", { 0, 1, 0, int(psLoaded), int(psPlaying), {}, true } },
        { "PLAYERCONTROL_STATECHANGE", { 1, 0, 0, int(psLoaded), int(psPFL), {}, false } },
        { "PLAYERCONTROL_STATECHANGE", { 0, 2, 0, int(psLoaded), int(psPlaying), {}, false } },
        { "PLAYERCONTROL_STATECHANGE", { 0, 0, 2, int(psLoaded), int(psPlaying), {}, false } },
        { "PLAYERCONTROL_STATECHANGE", { 0, -1, 0, int(psLoaded), int(psPlaying), {}, false } },
        { "PLAYERCONTROL_STATECHANGE", { 0, 0 } },
        { "PLAYERCONTROL_PFLON", { 0, 0, 1 } },
        { "PLAYERCONTROL_PFLOFF", { 2, 0, 1 } },
        { "PLAYERCONTROL_PFLOFF", { 0, 0, 1 } },
        { "PLAYERCONTROL_EOFWARNING", { 0, 1, 1 } },
        { "PLAYERCONTROL_EOFWARNING", { 0, 8, 1 } },
        { "CARTWALL_PLAYERSTATECHANGE", { 5, int(psPlaying), int(psStopped), {} } },
    };
    // All cases go to one remote and the list is compared once at the end, so the check covers the
    // order of the calls and also that seven of the twelve messages left no trace.
    for (const TCase& c : cases)
        Broadcast(remote, c.Type, c.Data);
    // Without an engine the current state is the message's new state.
    EXPECT_EQ(remote->Calls(),
        QStringList(
            { "state 1-0 2>3 now 3 1", "pfl 0-1 1", "pfl 0-1 0", "eof 1-1", "cart 5 3>8" }));
}

TEST_F(BaseRemoteTest, PostedCommandsReachTheControllerAndTheLog)
{
    const Ref<TProbeRemote> remote = AddRemote<TProbeRemote>();
    // An empty command is dropped before the controller and the log: both checks below expect the
    // second command alone.
    remote->PostCommand(QString());
    remote->PostCommand(QStringLiteral("AUTOMATION 1 ON"));
    ASSERT_TRUE(ExecutedAre({ "AUTOMATION 1 ON" }));
    EXPECT_EQ(LogLines(lcInfo), QStringList({ "Probe: Remote command: AUTOMATION 1 ON" }));
}
