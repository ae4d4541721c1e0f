// The playlist page's slots on a music library made by the test, on SQLite and PostgreSQL,
// with two users signed in at once (two access objects, each with its page): saving, the
// merge when both saved the same hour, the conflict dialog's choices, a save or a load that
// fails, the hour's attributes, the navigation and a save announced by the other program.

#include "DBLibraryGuiTest.h"

#include "gui/database/playlists/DBPlaylistSlotPrompts.h"
#include "gui/database/playlists/DBPlaylistSlots.h"

#include "playlist/DatabasePlaylist.h"
#include "playlist/intf/PlaylistVersionInfoIntf.h"
#include "playlist/merge/PlaylistMerger.h"

#include "core/MessageDispatcherIntf.h"
#include "core/StringsIntf.h"

#include <QDate>

#include <deque>
#include <functional>
#include <optional>
#include <gtest/gtest.h>

namespace {

// The user's answers, given in order, and what the page said.
class TScriptedSlotPrompts : public IDBPlaylistSlotPrompts {
public:
    // Answers are taken from the front, one per question. A question without a prepared answer
    // fails the test but does not stop it, so scaCancel is returned, the answer that keeps the
    // page where it is.
    TDBSaveChangesAnswer AskSaveChanges(const QString& iQuestion) override
    {
        Questions << iQuestion;
        if (SaveAnswers.empty()) {
            ADD_FAILURE() << "unexpected question: " << iQuestion.toStdString();
            return scaCancel;
        }
        const TDBSaveChangesAnswer answer = SaveAnswers.front();
        SaveAnswers.pop_front();
        return answer;
    }
    // Instruction and content are joined with a bar so that one comparison covers both. Without a
    // prepared answer the result is -1, which is no position in a list of buttons.
    int AskConflict(
        const QString& iInstruction, const QString& iContent, const QStringList& iButtons) override
    {
        Conflicts << iInstruction + QLatin1Char('|') + iContent;
        Buttons = iButtons;
        if (ConflictAnswers.empty()) {
            ADD_FAILURE() << "unexpected conflict";
            return -1;
        }
        const int answer = ConflictAnswers.front();
        ConflictAnswers.pop_front();
        return answer;
    }
    // Calling an empty std::function would throw, so without a handler the answer is false, as
    // when the user gives up the merge.
    bool ResolveManually(TPlaylistMerger& ioMerger) override
    {
        return Manual ? Manual(ioMerger) : false;
    }
    // Without a selection the slot and sub-playlist are left untouched and the answer is false, as
    // for a cancelled dialog.
    bool SelectPlaylist(const QString&, TDateTime& ioSlot, int& ioSubPlaylist) override
    {
        if (!Select)
            return false;
        ioSlot = *Select;
        ioSubPlaylist = 0;
        return true;
    }
    void ShowMessage(const QString& iText) override { Messages << iText; }
    void ShowError(const QString& iText) override { Errors << iText; }

    std::deque<TDBSaveChangesAnswer> SaveAnswers;
    std::deque<int> ConflictAnswers;
    // Plays the merge window: it may set resolutions in the merger, and returns true to accept
    // them.
    std::function<bool(TPlaylistMerger&)> Manual;
    std::optional<TDateTime> Select;
    // These lists only grow, so a test that counts per round has to clear them first.
    QStringList Questions, Conflicts, Buttons, Messages, Errors;
};

// Two pages, fMine and fTheirs, work on one library, each with its own access object and its own
// scripted prompts. A page remembers the version it loaded; when the other page has saved the hour
// since, its next save has to merge. The tests therefore hinge on order: both load, the other
// saves, then this one does. Results are read from the library rather than from the page that
// saved. Each test runs once per engine.
class DBPlaylistSlotsITest : public DBLibraryTest,
                             public ::testing::WithParamInterface<const char*> {
protected:
    QString Engine() const override { return QString::fromLatin1(GetParam()); }
    void SetUp() override
    {
        DBLibraryTest::SetUp();
        // A skip in the base class only leaves the base's SetUp, so without this check the pages
        // would be built on a library that was not set up.
        if (IsSkipped())
            return;
        fOther = SignedIn(ulDJ);
        fMine = std::make_unique<TDBPlaylistSlots>(fInstance->Instance(), fAccess, fMyPrompts);
        fTheirs = std::make_unique<TDBPlaylistSlots>(fInstance->Instance(), fOther, fTheirPrompts);
    }
    void TearDown() override
    {
        // The pages go first because they work on the access objects; the second user's access is
        // then released before the base class takes the library down.
        fMine.reset();
        fTheirs.reset();
        fOther = nullptr;
        DBLibraryTest::TearDown();
    }
    // The hour stored with the entries (titles), saved by the first user.
    void Store(const QStringList& iTitles)
    {
        ASSERT_TRUE(fMine->LoadPlaylistSlot(0, true, kSlot));
        for (const QString& title : iTitles)
            Add(*fMine, title);
        ASSERT_TRUE(fMine->Save());
    }
    void Add(TDBPlaylistSlots& iSlots, const QString& iTitle)
    {
        iSlots.Content()->Add(
            Ref<IInterface>(NewItem(iTitle, QStringLiteral("Nova Lane"), 180).get()));
    }
    static void Rename(TDBPlaylistSlots& iSlots, int iIndex, const QString& iTitle)
    {
        iSlots.Content()->GetItem(iIndex)->SetTitle(iTitle);
    }
    static QStringList Titles(const Ref<IPlaylist>& iPlaylist)
    {
        QStringList titles;
        for (std::int32_t i = 0; i < iPlaylist->GetCount(); ++i)
            titles << iPlaylist->GetItem(i)->GetTitle();
        return titles;
    }
    // Reads the hour from the library, so edits that a page holds but has not saved do not show up
    // here.
    QStringList Stored(TDateTime iSlot = kSlot)
    {
        Ref<IPlaylistVersionInfo> version;
        return Titles(fAccess->GetPlaylist(iSlot, fAccess->GetDefaultStation(), 0, version));
    }
    // The version counts the saves of an hour: "1" after the first, "3" after a second user's save
    // and a merged one.
    QString StoredVersion(TDateTime iSlot = kSlot)
    {
        return fAccess->GetPlaylistVersionInfo(fAccess->GetDefaultStation(), iSlot, 0)
            ->GetVersion();
    }
    // Both users open the stored hour; the other one changes it and saves first.
    void BothOpenAndTheOtherSaves(const std::function<void(TDBPlaylistSlots&)>& iTheirEdit)
    {
        // fMine is left alone here: it keeps the version loaded before this save, which makes its
        // own next save a merge.
        ASSERT_TRUE(fTheirs->LoadPlaylistSlot(0, true, kSlot));
        iTheirEdit(*fTheirs);
        ASSERT_TRUE(fTheirs->Save());
    }

    // A TDateTime counts days, so one hour is 1.0 / 24.0; this slot is 14:00.
    static inline const TDateTime kSlot = EncodeDateTime(2027, 3, 2, 14);
    Ref<IDBAccess> fOther;
    // Declared before the pages, so the prompts are destroyed after the pages that refer to them.
    TScriptedSlotPrompts fMyPrompts, fTheirPrompts;
    std::unique_ptr<TDBPlaylistSlots> fMine, fTheirs;
};

TEST_P(DBPlaylistSlotsITest, ASaveNobodyElseMadeStoresThePlaylistAndClearsTheChange)
{
    ASSERT_TRUE(fMine->LoadPlaylistSlot(0, true, kSlot));
    // An hour just loaded has no changes, so there is nothing to save yet.
    EXPECT_FALSE(fMine->CanSave());
    Add(*fMine, QStringLiteral("Harbour Song"));
    Add(*fMine, QStringLiteral("Late Train"));
    EXPECT_TRUE(fMine->CanSave());
    ASSERT_TRUE(fMine->Save());
    EXPECT_FALSE(fMine->CanSave());
    EXPECT_EQ(Stored(), (QStringList { "Harbour Song", "Late Train" }));
    EXPECT_EQ(StoredVersion(), QStringLiteral("1"));
    EXPECT_FALSE(fMine->VersionInfo()->GetEditUser().isEmpty()) << "stamped";
    EXPECT_TRUE(fMyPrompts.Conflicts.isEmpty());
}

// Another user saved other entries of the hour: the save merges without asking and stores
// both users' changes.
TEST_P(DBPlaylistSlotsITest, DisjointEditsOfOneHourMergeSilently)
{
    Store({ "A", "B", "C" });
    BothOpenAndTheOtherSaves([](TDBPlaylistSlots& iSlots) { Rename(iSlots, 2, "C (theirs)"); });
    Rename(*fMine, 0, QStringLiteral("A (mine)"));
    // Entry 1 is B, which the other user left as it was. The merge takes the new A and the
    // deletion from here and the new C from there, so no entry was changed by both.
    fMine->Content()->Delete(1);
    ASSERT_TRUE(fMine->Save());
    EXPECT_TRUE(fMyPrompts.Conflicts.isEmpty());
    EXPECT_EQ(Stored(), (QStringList { "A (mine)", "C (theirs)" }));
    EXPECT_EQ(StoredVersion(), QStringLiteral("3"));
    EXPECT_FALSE(fMine->IsPlaylistModified());
}

// Both changed the same entry: the conflict dialog names the other save, and each of its
// answers stores what it says (Cancel nothing, the playlist staying changed).
TEST_P(DBPlaylistSlotsITest, EditsOfTheSameItemGoThroughTheConflictDialog)
{
    // Saved is what Save() must return, and it is true even for discarding one's own changes,
    // where the other's entries remain. Stored is the hour afterwards; a null Message means that
    // nothing may be said. In the last case the merge is accepted with its conflict still
    // unresolved, so the save is given up with a message.
    const struct {
        int Answer;
        std::function<bool(TPlaylistMerger&)> Manual;
        bool Saved;
        QStringList Stored;
        const char* Message;
    } cases[] = {
        { TDBPlaylistSlots::kConflictSaveAnyway, {}, true, { "A", "B (mine)", "C" }, nullptr },
        { TDBPlaylistSlots::kConflictDiscardMine, {}, true, { "A", "B (theirs)", "C" }, nullptr },
        { TDBPlaylistSlots::kConflictKeepBoth, {}, true, { "A", "B (mine)", "B (theirs)", "C" },
            nullptr },
        { TDBPlaylistSlots::kConflictCancel, {}, false, { "A", "B (theirs)", "C" }, nullptr },
        { TDBPlaylistSlots::kConflictResolveManually,
            [](TPlaylistMerger& iMerger) {
                // Only rows whose item is in conflict get a resolution; the other rows keep what
                // the merger decided.
                for (std::int32_t row = 0; row < iMerger.Count(); ++row)
                    if (iMerger.Item(row).Conflict[icItem])
                        iMerger.Item(row).Resolution[icItem] = crTheirs;
                return true;
            },
            true, { "A", "B (theirs)", "C" }, nullptr },
        { TDBPlaylistSlots::kConflictResolveManually, [](TPlaylistMerger&) { return false; }, false,
            { "A", "B (theirs)", "C" }, nullptr },
        { TDBPlaylistSlots::kConflictResolveManually, [](TPlaylistMerger&) { return true; }, false,
            { "A", "B (theirs)", "C" }, "Something went wrong during merge, aborting." },
    };
    int round = 0;
    for (const auto& c : cases) {
        // The trace shows the number before it is raised, so it counts the cases from 0.
        SCOPED_TRACE(round);
        // Each round gets an hour of its own, from 15:00 in the first to 21:00 in the seventh, so
        // no round meets entries stored by an earlier one.
        const TDateTime slot = kSlot + ++round / 24.0;
        ASSERT_TRUE(fMine->LoadPlaylistSlot(0, true, slot));
        for (const char* title : { "A", "B", "C" })
            Add(*fMine, QString::fromLatin1(title));
        ASSERT_TRUE(fMine->Save());
        ASSERT_TRUE(fTheirs->LoadPlaylistSlot(0, true, slot));
        Rename(*fTheirs, 1, QStringLiteral("B (theirs)"));
        ASSERT_TRUE(fTheirs->Save());
        const QString theirVersion = fTheirs->VersionInfo()->GetVersion();
        Rename(*fMine, 1, QStringLiteral("B (mine)"));
        // Taken before the save, because a successful save changes the page's version information.
        const QString myVersion = fMine->VersionInfo()->GetVersion();
        fMyPrompts.Conflicts.clear();
        fMyPrompts.Messages.clear();
        fMyPrompts.ConflictAnswers = { c.Answer };
        fMyPrompts.Manual = c.Manual;
        EXPECT_EQ(fMine->Save(), c.Saved);
        EXPECT_EQ(Stored(slot), c.Stored);
        EXPECT_EQ(fMine->IsPlaylistModified(), !c.Saved);
        // An assertion that stops the test, because the next line reads the first element.
        ASSERT_EQ(fMyPrompts.Conflicts.size(), 1);
        const QString text = fMyPrompts.Conflicts[0];
        // The prompts receive the text with \r as its line break.
        EXPECT_TRUE(text.startsWith(QStringLiteral(
            "Conflict detected|The playlist was modified by another user.\r\rUser: ")))
            << text.toStdString();
        // The blank line is part of the search, so that version 2 is not found in a version 20.
        EXPECT_TRUE(
            text.contains(QStringLiteral("\rVersion: ") + theirVersion + QStringLiteral("\r\r")))
            << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("\rComputer: ")));
        EXPECT_TRUE(text.contains(QStringLiteral("\rDate/time: ")));
        EXPECT_EQ(fMyPrompts.Buttons,
            (QStringList { "Save anyway (discard changes from other person)", "Discard my changes",
                "Keep both changes", "View changes and resolve manually", "Cancel" }));
        EXPECT_EQ(fMyPrompts.Messages,
            c.Message ? QStringList { QString::fromLatin1(c.Message) } : QStringList());
        // After a successful save, discarding included, the page holds the stored version.
        // Otherwise it keeps the old one, so the other user's save still counts as unseen.
        EXPECT_EQ(fMine->VersionInfo()->GetVersion(), c.Saved ? StoredVersion(slot) : myVersion)
            << "a cancelled merge keeps the version loaded";
    }
}

// A save that fails (a user below the DJ's level) keeps the edits and the slot: answering
// Yes to the question before a move stays there.
TEST_P(DBPlaylistSlotsITest, AFailedSaveStaysOnTheSlotWithTheEditsKept)
{
    Store({ "A" });
    // A third session on the same library, at a lower level than the two of the fixture, with its
    // own page and prompts.
    const Ref<IDBAccess> studio = SignedIn(ulStudio);
    TScriptedSlotPrompts prompts;
    TDBPlaylistSlots page(fInstance->Instance(), studio, prompts);
    ASSERT_TRUE(page.LoadPlaylistSlot(0, true, kSlot));
    Add(page, QStringLiteral("B"));
    EXPECT_FALSE(page.CanSave()) << "below the DJ's level";
    // Yes starts a save, which is refused for this user. The page must then report one error and
    // not move, because moving would lose the edits.
    prompts.SaveAnswers = { scaYes };
    EXPECT_FALSE(page.Next());
    EXPECT_EQ(prompts.Questions, QStringList { "Playlist has been modified. Save it?" });
    EXPECT_EQ(prompts.Errors.size(), 1);
    EXPECT_EQ(page.Slot(), kSlot);
    // The page still shows the added B while the library, checked below, holds only A.
    EXPECT_EQ(Titles(Ref<IPlaylist>(page.Content().get())), (QStringList { "A", "B" }));
    EXPECT_TRUE(page.IsPlaylistModified());
    EXPECT_EQ(Stored(), QStringList { "A" });

    prompts.SaveAnswers = { scaCancel };
    EXPECT_FALSE(page.Previous());
    EXPECT_EQ(page.Slot(), kSlot);
    prompts.SaveAnswers = { scaNo };
    EXPECT_TRUE(page.Previous()) << "No leaves the changes";
    // 1.0 / 24.0 has no exact binary form, so the slot is compared with a small tolerance; it is
    // 13:00.
    EXPECT_DOUBLE_EQ(page.Slot(), kSlot - 1.0 / 24.0);
    EXPECT_FALSE(page.IsPlaylistModified());
}

// A load that fails leaves the page on the new slot, empty and unchanged, so nothing of the
// hour before can be saved under it.
TEST_P(DBPlaylistSlotsITest, ALoadThatFailsClearsThePage)
{
    Store({ "A", "B" });
    Rename(*fMine, 0, QStringLiteral("A (edited)"));
    // The table is dropped only after the hour was stored and edited, so that the load made by
    // Next() is the first step to miss it.
    fDB->Connect()
        ->PrepareStatement(QStringLiteral("DROP TABLE playlist_attributes"))
        ->ExecuteUpdatePrepared();
    // The edited title makes the page ask before it moves; No lets it go on to the load that
    // fails.
    fMyPrompts.SaveAnswers = { scaNo };
    // The move itself succeeds, and the failed load is told only by the error counted below.
    EXPECT_TRUE(fMine->Next());
    EXPECT_DOUBLE_EQ(fMine->Slot(), kSlot + 1.0 / 24.0);
    EXPECT_EQ(fMyPrompts.Errors.size(), 1);
    EXPECT_EQ(fMine->Content()->GetCount(), 0);
    EXPECT_FALSE(fMine->IsPlaylistModified());
    EXPECT_FALSE(fMine->CanSave());
}

// The hour's attributes alone make the playlist changed, and a save stores them.
TEST_P(DBPlaylistSlotsITest, AttributeChangesAloneAreSaved)
{
    Store({ "A" });
    EXPECT_FALSE(fMine->CanSave());
    Ref<IStrings> attributes = CreateStrings();
    attributes->Add(QStringLiteral("Show=Morning Drive"));
    attributes->Add(QStringLiteral("Host=Mara"));
    fMine->SetAttributes(attributes);
    EXPECT_TRUE(fMine->CanSave());
    ASSERT_TRUE(fMine->Save());
    EXPECT_FALSE(fMine->CanSave());
    // Loading through the other page shows that the attributes came from the library and not from
    // the memory of the page that set them.
    ASSERT_TRUE(fTheirs->LoadPlaylistSlot(0, true, kSlot));
    EXPECT_EQ(
        fTheirs->Attributes()->GetValue(QStringLiteral("Show")), QStringLiteral("Morning Drive"));
    // Host comes before Show although it was added after it, so the text does not follow the order
    // of adding.
    EXPECT_EQ(fTheirs->AttributesText({}), QStringLiteral("Host: Mara, Show: Morning Drive"));
}

// A slot a rounding error before midnight is midnight's hour; Previous and Next step an
// hour; "Go To..." loads the hour chosen, or the shown one again.
TEST_P(DBPlaylistSlotsITest, TheSlotIsTheHourNavigatedTo)
{
    const TDateTime midnight = EncodeDateTime(2027, 3, 3);
    ASSERT_TRUE(fMine->LoadPlaylistSlot(0, true, midnight));
    Add(*fMine, QStringLiteral("Midnight"));
    ASSERT_TRUE(fMine->Save());
    // 1e-9 of a day is about 0.09 milliseconds. Cutting the time down to its hour would give 23:00
    // of the day before, so the slot has to be rounded.
    ASSERT_TRUE(fTheirs->LoadPlaylistSlot(0, true, midnight - 1e-9));
    EXPECT_EQ(fTheirs->Slot(), midnight);
    EXPECT_EQ(Titles(Ref<IPlaylist>(fTheirs->Content().get())), QStringList { "Midnight" });
    // This time also rounds to the hour already shown. With false as the second argument the page
    // then loads nothing and answers false.
    EXPECT_FALSE(fTheirs->LoadPlaylistSlot(0, false, midnight + 1e-9)) << "the same slot";

    ASSERT_TRUE(fTheirs->Previous());
    EXPECT_DOUBLE_EQ(fTheirs->Slot(), midnight - 1.0 / 24.0);
    EXPECT_EQ(fTheirs->Content()->GetCount(), 0);
    ASSERT_TRUE(fTheirs->Next());
    // Compared exactly: one step back and one forward must land on midnight itself, without a
    // remainder from adding 1.0 / 24.0.
    EXPECT_EQ(fTheirs->Slot(), midnight);
    EXPECT_EQ(fTheirs->Content()->GetCount(), 1);

    fTheirPrompts.Select = kSlot;
    ASSERT_TRUE(fTheirs->GoTo());
    EXPECT_EQ(fTheirs->Slot(), kSlot);
    // With no selection the dialog counts as cancelled, yet GoTo() still answers true and the page
    // stays on its hour.
    fTheirPrompts.Select.reset();
    ASSERT_TRUE(fTheirs->GoTo());
    EXPECT_EQ(fTheirs->Slot(), kSlot);
}

// Another program's save of the shown hour reloads an unchanged playlist and merges into a
// changed one, which stays changed.
TEST_P(DBPlaylistSlotsITest, AnAnnouncedSaveReloadsOrMerges)
{
    Store({ "A", "B" });
    // Builds the message of another program's save and hands it straight to the page, with no
    // network involved. The version comes from fTheirs, so that page must have saved before this
    // is called.
    const auto announce = [&](TDBPlaylistSlots& iSlots) {
        Ref<IPersistentObject> payload = CreatePersistentObject();
        payload->SetString(QStringLiteral("Database"), fAccess->GetDatabaseID());
        payload->SetString(QStringLiteral("Slot"), DateTimeToISO8601(kSlot, true));
        payload->SetNumber(QStringLiteral("SubPlaylist"), 0);
        payload->SetValue(QStringLiteral("VersionInfo"), fTheirs->VersionInfo()->Save(0));
        iSlots.HandleMessage(NewMessage(0, QStringLiteral("NETWORKMSG"),
            { QStringLiteral("DB_PLAYLIST_CHANGE"), QStringLiteral("studio2"),
                payload->AsJSon() }));
    };
    BothOpenAndTheOtherSaves([](TDBPlaylistSlots& iSlots) { Rename(iSlots, 1, "B (theirs)"); });
    // fMine has no edits here, so it takes over the stored hour and its version.
    announce(*fMine);
    EXPECT_EQ(Titles(Ref<IPlaylist>(fMine->Content().get())), (QStringList { "A", "B (theirs)" }));
    EXPECT_FALSE(fMine->IsPlaylistModified());
    EXPECT_EQ(fMine->VersionInfo()->GetVersion(), StoredVersion());

    // The two users change different entries, A here and B there, so the merge needs no question.
    Rename(*fMine, 0, QStringLiteral("A (mine)"));
    Rename(*fTheirs, 1, QStringLiteral("B (again)"));
    ASSERT_TRUE(fTheirs->Save());
    announce(*fMine);
    EXPECT_EQ(
        Titles(Ref<IPlaylist>(fMine->Content().get())), (QStringList { "A (mine)", "B (again)" }));
    // The merged playlist still holds a title that is not in the library, so the page must go on
    // offering to save it.
    EXPECT_TRUE(fMine->IsPlaylistModified());
    // No conflict answer is prepared, so a conflict dialog at this point would fail the test.
    ASSERT_TRUE(fMine->Save());
    EXPECT_EQ(Stored(), (QStringList { "A (mine)", "B (again)" }));
}

// The engine's name is both the parameter read by Engine() and the suffix of the test names, so it
// may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Engines, DBPlaylistSlotsITest, ::testing::Values("SQLite", "PG"),
    [](const ::testing::TestParamInfo<const char*>& iInfo) { return std::string(iInfo.param); });

} // namespace
