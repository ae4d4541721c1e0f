// What the playout main window shows and asks, without widgets: the close query over the
// real engine's players and playlists (players on air, changed content, the shutdown
// password), the caption and the monitor a Monitor setting names.

#include "../../MainFormSupport.h"

#include "gui/playout/mainform/MainFormPresenter.h"

#include "playout/PlaylistContentIntf.h"
#include "playout/PlayoutIntf.h"

#include "app/PasswordHash.h"
#include "app/SystemLogIntf.h"

#include "core/BaseMessage.h"

#include "core/ConfigurationIntf.h"
#include "core/SystemRoutines.h"

#include <gtest/gtest.h>

#include <deque>

using mainformtest::TMainFormInstance;

namespace {

// Tests a presenter by putting the engine, the instance or the settings into a known state and
// comparing what it returns with expected values. SetUp gives each fixture test its own engine
// with the default content loaded; the tests then change it through fControl or through the public
// fields of the instance, which its overrides return. Where a dialog would be needed, a scripted
// host answers from preset fields and logs the questions, so both the outcome and the order of the
// questions can be compared. The monitor test needs none of this and calls a free function.
class TNamedInstance : public TMainFormInstance {
public:
    using TMainFormInstance::TMainFormInstance;
    QString GetInstanceName() override { return fName; }
    bool GetOnAir() override { return fOnAir; }
    QString fName;
    bool fOnAir = false;
};

// Answers the close query's questions from a script and records them.
class TScriptedHost : public IMainFormCloseHost {
public:
    bool ConfirmYesNo(const QString& iText) override
    {
        fAsked << iText;
        return fYes;
    }
    TSaveAnswer ConfirmSave(const QString& iText) override
    {
        fAsked << iText;
        return fSave;
    }
    // Leaves no trace in fAsked, so that list holds just the questions a user would see.
    // ConfirmSaveCartwall is also unrecorded.
    bool SaveConfirmation(int) override { return fSaveConfirmation; }
    void SaveContent(int iPlaylist) override { fSaved << iPlaylist; }
    bool ConfirmSaveCartwall() override { return true; }
    // Takes the scripted entries in order. An exhausted queue answers nullopt, which stands for a
    // cancelled prompt: with only "nope" queued, the first call returns it and the second cancels.
    // iAgain is logged as a different text, so a test can tell a retry from the first prompt.
    std::optional<QString> AskPassword(bool iAgain) override
    {
        fAsked << (iAgain ? QStringLiteral("password again") : QStringLiteral("password"));
        if (fPasswords.empty())
            return std::nullopt;
        const QString next = fPasswords.front();
        fPasswords.pop_front();
        return next;
    }

    // The defaults let a test set only what it needs; the digest test fills fPasswords alone.
    bool fYes = false;
    TSaveAnswer fSave = saNo;
    bool fSaveConfirmation = true;
    std::deque<QString> fPasswords;
    QStringList fAsked;
    QList<int> fSaved;
};

class MainFormPresenterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fInstance.WriteDefaultPlaylist(0, 3, 4);
        fEngine = fInstance.MakeEngine();
        fControl = fEngine->GetPlaybackControl(0);
        fControl->ContentLoadDefault();
    }
    // Opens item 0 and starts player 0, then runs the instance's device for half a second. It
    // works after Modify too, because deleting index 2 does not move item 0.
    void Play()
    {
        fControl->GetPlayer(0)->OpenSync(fControl->GetItem(0), fControl->GetMetadata(0), {});
        fControl->GetPlayer(0)->Start();
        fInstance.fDevice->PlaySeconds(0.5);
    }
    // Changes the content by a deletion, so the loaded playlist must have an item at index 2.
    void Modify() { fControl->Delete(2); }
    // Builds a new presenter per call over the same instance and engine. State changed between two
    // calls is therefore seen by the second, but nothing kept inside a presenter carries over.
    TMainFormPresenter Presenter(const TMainFormSettings& iSettings = {})
    {
        return TMainFormPresenter(fInstance.Self(), fEngine, iSettings);
    }

    // Members are destroyed in reverse order, so the control and engine references are released
    // while the instance that made the engine still exists. Keep fInstance first.
    TNamedInstance fInstance;
    Ref<IPlayoutEngine> fEngine;
    Ref<IPlaybackControl> fControl;
};

TEST_F(MainFormPresenterTest, TheCloseQueryTable)
{
    const QString playing = QStringLiteral("At least one player is playing. Exit anyway?");
    const QString save = QStringLiteral("Save changed playlist?");
    using H = IMainFormCloseHost;
    // Playing and Modified describe the engine state a row needs, the fields from Yes to Entered
    // script the settings and the host, and Closes, Asked and Saved are the expected results.
    struct TCase {
        const char* Name;
        bool Playing, Confirmation, Modified;
        bool Yes;
        H::TSaveAnswer Save;
        bool SaveConfirmation;
        const char* Password; // stored; empty: none
        std::deque<QString> Entered;
        bool Closes;
        QStringList Asked;
        QList<int> Saved;
    };
    // The rows also pin the order of the questions. In "save cancelled: no password asked" the
    // right password is queued, yet only the save question appears, so saving is settled before
    // the password. A row with saCancel but SaveConfirmation false still closes, because the save
    // question is never put.
    const TCase cases[] = {
        { "nothing on air, nothing changed", false, true, false, false, H::saNo, true, "", {}, true,
            {}, {} },
        { "password right", false, true, false, false, H::saNo, true, "s3cret", { "s3cret" }, true,
            { "password" }, {} },
        { "password wrong, then right", false, true, false, false, H::saNo, true, "s3cret",
            { "nope", "s3cret" }, true, { "password", "password again" }, {} },
        { "password cancelled", false, true, false, false, H::saNo, true, "s3cret", { "nope" },
            false, { "password", "password again" }, {} },
        { "changed: Yes saves", false, true, true, false, H::saYes, true, "", {}, true, { save },
            { 0 } },
        { "changed: Cancel keeps it open", false, true, true, false, H::saCancel, true, "", {},
            false, { save }, {} },
        { "changed, view does not ask", false, true, true, false, H::saCancel, false, "", {}, true,
            {}, {} },
        { "save cancelled: no password asked", false, true, true, false, H::saCancel, true,
            "s3cret", { "s3cret" }, false, { save }, {} },
        { "playing: No keeps it open", true, true, true, false, H::saNo, false, "", {}, false,
            { playing }, {} },
        { "playing: Yes closes", true, true, true, true, H::saNo, false, "", {}, true, { playing },
            {} },
        { "playing without confirmation still asks to save", true, false, true, false, H::saNo,
            true, "", {}, true, { save }, {} },
    };
    bool played = false, modified = false;
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Once on air or changed, the state stays for the cases after: the table is in
        // that order.
        if (c.Playing && !played) {
            Play();
            played = true;
        }
        if (c.Modified && !modified) {
            Modify();
            modified = true;
        }
        // Playing and changed content are never undone, so a row expecting false after one that
        // set true stops the test here instead of giving a misleading result. Add new rows where
        // their state fits.
        ASSERT_EQ(fControl->IsPlaying(), c.Playing) << "the table's order";
        ASSERT_EQ(
            fControl->GetContentInfo()->GetStatusFlags().Contains(pcsfModifiedLocally), c.Modified)
            << "the table's order";
        TMainFormSettings settings;
        settings.CloseConfirmation = c.Confirmation;
        settings.ShutdownPassword = QString::fromLatin1(c.Password);
        // A new host per row starts with empty records, so the questions of one row cannot leak
        // into the next.
        TScriptedHost host;
        host.fYes = c.Yes;
        host.fSave = c.Save;
        host.fSaveConfirmation = c.SaveConfirmation;
        host.fPasswords = c.Entered;
        EXPECT_EQ(Presenter(settings).CloseQuery(host), c.Closes);
        EXPECT_EQ(host.fAsked, c.Asked);
        EXPECT_EQ(host.fSaved, c.Saved);
    }
}

TEST_F(MainFormPresenterTest, AStoredDigestIsCheckedAsADigest)
{
    TMainFormSettings settings;
    settings.ShutdownPassword = TPasswordHash::Hash(QStringLiteral("s3cret"), 1000);
    TScriptedHost host;
    // The stored digest is entered first and must be refused, which leads to the second prompt,
    // where the plain password passes. A plain text comparison with the setting would accept the
    // first entry and log one prompt.
    host.fPasswords = { settings.ShutdownPassword, QStringLiteral("s3cret") };
    EXPECT_TRUE(Presenter(settings).CheckShutdownPassword(host));
    EXPECT_EQ(host.fAsked, QStringList({ "password", "password again" }))
        << "the digest itself is no password";
}

TEST_F(MainFormPresenterTest, CaptionAndOnAir)
{
    const QString title = QStringLiteral("K&V STROVEL ") + GetProgramVersionString(true, false);
    EXPECT_EQ(Presenter().Caption(), title + QStringLiteral(" - (Untitled)"));
    // Changed untitled content is not marked.
    Modify();
    EXPECT_EQ(Presenter().Caption(), title + QStringLiteral(" - (Untitled)"));
    fInstance.fName = QStringLiteral("Studio B");
    EXPECT_EQ(Presenter().Caption(),
        QStringLiteral("Studio B - ") + title + QStringLiteral(" - (Untitled)"));
    // The instance is still named "Studio B" here, so this shows that FullCaption replaces the
    // whole caption, name included.
    TMainFormSettings fixed;
    fixed.FullCaption = QStringLiteral("On Air Desk");
    EXPECT_EQ(Presenter(fixed).Caption(), QStringLiteral("On Air Desk"));

    EXPECT_EQ(Presenter().OnAirText(), QStringLiteral("OFF AIR"));
    fInstance.fOnAir = true;
    EXPECT_EQ(Presenter().OnAirText(), QStringLiteral("ON AIR"));
}

TEST_F(MainFormPresenterTest, TheStatusLineShowsTheLogEntriesOfItsCategories)
{
    // Both switches are written before Read, whose result the presenter gets. Warning and Status
    // are left unset to exercise their defaults: Warning is shown, Status is not.
    fInstance.fConfig->WriteOnOff(
        QStringLiteral("gui"), QStringLiteral("LogStatusbar"), QStringLiteral("Debug"), true);
    fInstance.fConfig->WriteOnOff(
        QStringLiteral("gui"), QStringLiteral("LogStatusbar"), QStringLiteral("Info"), false);
    TMainFormSettings settings = TMainFormSettings::Read(fInstance.Self());
    // Set explicitly so that the expected "14:05:09" does not depend on a configured format.
    settings.ClockFormat = QStringLiteral("hh:nn:ss");
    // One presenter is kept for the whole test, since StatusText reports what an earlier
    // HandleMessage call on the same object took in.
    TMainFormPresenter presenter(fInstance.Self(), fEngine, settings);
    auto log = [&](TLogCategory iCategory, const char* iText) {
        TSystemLogEntry entry;
        entry.LogLevel = iCategory;
        entry.LogMessage = QString::fromLatin1(iText);
        entry.Timestamp = EncodeDateTime(2026, 12, 19, 14, 5, 9);
        return presenter.HandleMessage(TBaseMessage::New(
            0, kSystemLogMessage, Ref<IInterface>(new TDataWrapper<TSystemLogEntry>(entry))));
    };
    EXPECT_EQ(log(lcWarning, "Playlist 0 ran empty."), TMainFormPresenter::mcStatus);
    EXPECT_EQ(presenter.StatusText(), QStringLiteral("14:05:09: Playlist 0 ran empty."));
    EXPECT_EQ(log(lcInfo, "switched off"), TMainFormPresenter::mcNone);
    EXPECT_EQ(log(lcStatus, "not by default"), TMainFormPresenter::mcNone);
    EXPECT_EQ(log(lcDebug, "switched on"), TMainFormPresenter::mcStatus);
    EXPECT_EQ(presenter.StatusText(), QStringLiteral("14:05:09: switched on"));
}

TEST(MainFormSettingsTest, TheMonitorAWindowGoesTo)
{
    struct TCase {
        int Monitor, Screens, Expected;
    };
    // The result stays between 0 and the number of screens: with two screens, -3 becomes 0 and 3
    // becomes 2, while 2 itself is kept. With no screens, monitor 1 falls back to 0.
    for (const TCase& c : { TCase { 0, 2, 0 }, TCase { -3, 2, 0 }, TCase { 1, 2, 1 },
             TCase { 2, 2, 2 }, TCase { 3, 2, 2 }, TCase { 1, 0, 0 } }) {
        SCOPED_TRACE(c.Monitor);
        EXPECT_EQ(EffectiveMonitor(c.Monitor, c.Screens), c.Expected);
    }
}

} // namespace
