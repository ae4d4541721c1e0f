// The three-way merge of a playlist hour: the rows the sides line up into, who wins each
// item and each state, the conflicts and their resolutions, the merged playlist; and the
// longest common subsequence it lines up by.

#include "playlist/PlaylistTestSupport.h"

#include "playlist/merge/LCS.h"
#include "playlist/merge/PlaylistMerger.h"

#include "playlist/Playlist.h"
#include "playlist/PlaylistItem.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

// Summarised by its title alone, so that a changed comment changes the content but not
// the entry.
class TMergeItem : public TPlaylistItem {
public:
    static const TClassInfo& ClassInfo()
    {
        static const TClassInfo sInfo = TClassInfo::Of<TMergeItem, TPlaylistItem>("TMergeItem",
            Attributes(ClassIDAttribute("MergeItem"), ClassDescriptionAttribute("Merge item")));
        return sInfo;
    }
    using TPlaylistItem::TPlaylistItem;
    QString GetSummary() override { return GetTitle(); }
};

// Supplies the fixture with TMergeItem as the class registered for the playlist item interface,
// and with a plain TPlaylist from CreatePlaylist.
class TMergeFactory : public TFactoryStub {
public:
    explicit TMergeFactory(const Ref<IInstanceData>& iInstance)
        : fInstance(&iInstance)
    {
        Register<TMergeItem>(IPlaylistItem::IID);
    }
    Ref<IPlaylist> CreatePlaylist() override
    {
        return Ref<IPlaylist>(static_cast<IPlaylist*>(NewObject<TPlaylist>(*fInstance)));
    }

private:
    // The address of the caller's Ref, not a counted reference of its own. The Ref given to the
    // constructor has to outlive the factory; a temporary would leave this dangling.
    const Ref<IInstanceData>* fInstance;
};

// Turns short strings into playlists and back, so that a test can state three sides and the
// expected merge as text. Make and Words are near inverses: Words drops the place ID, so "B~=o"
// comes back as "B=o".
class PlaylistMergerTest : public PlaylistTest {
protected:
    // The base fixture and fMergeFactory are both constructed before this body runs, so the
    // address handed over is that of a finished factory.
    PlaylistMergerTest() { fInstance.UseFactory(&fMergeFactory); }

    // A playlist from words: a letter is the title and names the place ("{A}"); "~" gives
    // the place another ID ("{A~}"), "=text" sets the comment (the content), "!" marks the
    // place played and "?" skipped.
    Ref<IPlaylist> Make(const QString& iWords)
    {
        // The parts have a fixed order: title, "~", "=text", mark. "B~=o?" gives B, ~, o and ?,
        // while "B?=o" does not match, because the mark has to come last.
        static const QRegularExpression kWord(QStringLiteral("^(\\w)(~?)(?:=(\\w+))?([!?]?)$"));
        Ref<IPlaylist> playlist = fMergeFactory.CreatePlaylist();
        // Empty parts are skipped, so an empty string makes an empty playlist and a doubled space
        // adds no entry.
        for (const QString& word : iWords.split(u' ', Qt::SkipEmptyParts)) {
            const QRegularExpressionMatch m = kWord.match(word);
            // A malformed word is recorded as a failure, but the loop goes on and adds an item
            // with an empty title.
            EXPECT_TRUE(m.hasMatch()) << word.toStdString();
            // A new item for each word and each call: the three sides never share item objects, so
            // the merger cannot match entries by object identity.
            Ref<IPlaylistItem> item(static_cast<IPlaylistItem*>(NewObject<TMergeItem>(Instance())));
            item->SetTitle(m.captured(1));
            item->SetComment(m.captured(3));
            const std::int32_t at = playlist->Add(item);
            // ID and state belong to the place, not to the item, so the item has to be added
            // before they can be set.
            Ref<IPlaylistItemMetadata> place = playlist->GetMetadata(at);
            // A repeated title needs "~" to get its own ID: "A A" would give both places {A}, "A
            // A~" gives {A} and {A~}.
            place->SetUniqueID(QStringLiteral("{%1%2}").arg(m.captured(1), m.captured(2)));
            if (!m.captured(4).isEmpty())
                place->SetState(m.captured(4) == u'!' ? pisPlayed : pisSkipped);
        }
        return playlist;
    }
    // The playlist in the same words, without the place IDs.
    static QString Words(const Ref<IPlaylist>& iPlaylist)
    {
        // A failed merge becomes text that no expected playlist equals, so the comparison fails
        // readably instead of dereferencing null.
        if (!iPlaylist)
            return QStringLiteral("(no merge)");
        QStringList words;
        for (std::int32_t i = 0; i < iPlaylist->GetCount(); ++i) {
            const Ref<IPlaylistItem> item = iPlaylist->GetItem(i);
            QString word = item->GetTitle();
            if (!item->GetComment().isEmpty())
                word += u'=' + item->GetComment();
            // Only played and skipped have a mark; an entry in another state is written without
            // one.
            const TPlaylistItemState state = iPlaylist->GetMetadata(i)->GetState();
            word += state == pisPlayed ? QStringLiteral("!")
                : state == pisSkipped  ? QStringLiteral("?")
                                       : QString();
            words << word;
        }
        return words.join(u' ');
    }
    // Hands over base, ours and theirs before Diff, which needs the three of them to line up the
    // rows. The merger comes back compared but with no conflict resolved yet.
    Ref<TPlaylistMerger> Merger(const QString& iBase, const QString& iOurs, const QString& iTheirs)
    {
        Ref<TPlaylistMerger> merger(NewObject<TPlaylistMerger>(Instance(), 3));
        merger->SetPlaylist(msBase, Make(iBase));
        merger->SetPlaylist(msOurs, Make(iOurs));
        merger->SetPlaylist(msTheirs, Make(iTheirs));
        merger->Diff();
        return merger;
    }
    // Counts the rows flagged for one component. Item and state are flagged apart, so one row can
    // count in both.
    static int Conflicts(TPlaylistMerger& iMerger, TItemComponent iComponent)
    {
        int count = 0;
        for (std::int32_t i = 0; i < iMerger.Count(); ++i)
            count += iMerger.Item(i).Conflict[iComponent] ? 1 : 0;
        return count;
    }

    TMergeFactory fMergeFactory { Instance() };
};

// One line of the table: the three sides in the words of Make, what Diff has to find in them, and
// the merge in the words of Words. Rows can exceed the length of each playlist, because an entry
// missing on some side still has its row.
struct TMergeCase {
    const char* Name;
    const char* Base;
    const char* Ours;
    const char* Theirs;
    int Rows;
    int ItemConflicts;
    int StateConflicts;
    // How the item conflicts are settled (crUnknown: not at all); the state conflicts go
    // to the stored side, as the save does.
    TConflictResolution Resolution;
    const char* Merged;
};

TEST_F(PlaylistMergerTest, SidesLineUpAndMergeAsTheRulesSay)
{
    // Rows traced for OursMovedAnEntry: A at its old place, B, C, then A at its new place make 4,
    // though each side has three entries. In OursMovedTheirsEdited the old place of A is deleted
    // here and edited there, which is the one item conflict; crOurs keeps the deletion and the
    // edit is lost.
    const TMergeCase cases[] = {
        { "Identical", "A B C", "A B C", "A B C", 3, 0, 0, crUnknown, "A B C" },
        { "OursReplacedAnEntry", "A B C", "A X C", "A B C", 4, 0, 0, crUnknown, "A X C" },
        { "BothAddedElsewhere", "A B C", "A X B C", "A B C Y", 5, 0, 0, crUnknown, "A X B C Y" },
        { "BothAppendedTheSame", "A", "A Z", "A Z", 2, 0, 0, crUnknown, "A Z" },
        { "DisjointEdits", "A B C", "A=o B C", "A B C=t", 3, 0, 0, crUnknown, "A=o B C=t" },
        { "DeletedByBoth", "A B C", "A C", "A C", 3, 0, 0, crUnknown, "A C" },
        { "DeletedHereEditedThereKeepLocal", "A B C", "A C", "A B=t C", 3, 1, 0, crOurs, "A C" },
        { "DeletedHereEditedThereKeepRemote", "A B C", "A C", "A B=t C", 3, 1, 0, crTheirs,
            "A B=t C" },
        { "DeletedHereEditedThereKeepBoth", "A B C", "A C", "A B=t C", 3, 1, 0, crBoth, "A B=t C" },
        { "EditedHereDeletedThereKeepLocal", "A B", "A B=o", "A", 2, 1, 0, crOurs, "A B=o" },
        { "SameEntryEditedDifferentlyKeepLocal", "A B", "A B=o", "A B=t", 2, 1, 0, crOurs,
            "A B=o" },
        { "SameEntryEditedDifferentlyKeepBoth", "A B", "A B=o", "A B=t", 2, 1, 0, crBoth,
            "A B=o B=t" },
        { "SameEditOnBothSides", "A B", "A B=x", "A B=x", 2, 0, 0, crUnknown, "A B=x" },
        // A move is a removal at the old place and an addition at the new one.
        { "OursMovedAnEntry", "A B C", "B C A", "A B C", 4, 0, 0, crUnknown, "B C A" },
        { "OursMovedTheirsEdited", "A B C", "B C A", "A=t B C", 4, 1, 0, crOurs, "B C A" },
        { "PlayedOnTheStoredSide", "A B", "A B", "A B!", 2, 0, 0, crUnknown, "A B!" },
        { "PlayedHereOnly", "A B", "A! B", "A B", 2, 0, 0, crUnknown, "A! B" },
        { "StatesChangedDifferently", "A B", "A B?", "A B!", 2, 0, 1, crUnknown, "A B!" },
        { "RepeatedItemOneDeleted", "A A~ B", "A B", "A A~ B", 3, 0, 0, crUnknown, "A B" },
        { "RepeatedItemsAppended", "A A~", "A A~ X", "A A~", 3, 0, 0, crUnknown, "A A X" },
        // Another place ID, but the same summary: the same entry, edited.
        { "EqualSummaryIsTheSameEntry", "A B", "A B~=o", "A B", 2, 0, 0, crUnknown, "A B=o" },
    };
    for (const TMergeCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Ref<TPlaylistMerger> merger = Merger(c.Base, c.Ours, c.Theirs);
        EXPECT_EQ(merger->Count(), c.Rows);
        // Both counts are taken before the first AutoResolve, so they show what Diff alone found.
        EXPECT_EQ(Conflicts(*merger, icItem), c.ItemConflicts);
        EXPECT_EQ(Conflicts(*merger, icState), c.StateConflicts);
        // Settles conflicts only. PlayedHereOnly depends on this: A is played just on our side,
        // which is no conflict, so "A!" survives although theirs is named here.
        merger->AutoResolve(icState, crTheirs);
        // The cases with crUnknown expect no item conflict, so their merge has to succeed without
        // an item resolution.
        if (c.Resolution != crUnknown)
            merger->AutoResolve(icItem, c.Resolution);
        Ref<IPlaylist> merged;
        // An expectation rather than an assertion, so that one failing case does not keep the rest
        // of the table from running.
        EXPECT_TRUE(merger->TryMerge(merged));
        EXPECT_EQ(Words(merged), QString::fromUtf8(c.Merged));
    }
}

TEST_F(PlaylistMergerTest, IdenticalSidesPreferTheBaseEverywhere)
{
    Ref<TPlaylistMerger> merger = Merger("A B", "A B", "A B");
    for (std::int32_t i = 0; i < merger->Count(); ++i) {
        const TDiffItem& row = merger->Item(i);
        EXPECT_EQ(row.PreferSide[icItem], msBase);
        EXPECT_EQ(row.PreferSide[icState], msBase);
        // Compares ours with theirs directly, besides the preferences above, which rest on the
        // base.
        EXPECT_EQ(row.SideInfo[msOurs].DiffState[msTheirs], dsNone);
    }
}

TEST_F(PlaylistMergerTest, OpenConflictsStopTheMergeUntilSettled)
{
    // B is in conflict twice: its comment is o here and t there, its state skipped here and played
    // there. Each component needs its own resolution.
    Ref<TPlaylistMerger> merger = Merger("A B", "A B=o?", "A B=t!");
    Ref<IPlaylist> merged;
    EXPECT_FALSE(merger->TryMerge(merged));
    EXPECT_FALSE(merged);
    merger->AutoResolve(icItem, crOurs);
    EXPECT_FALSE(merger->TryMerge(merged)) << "the state conflict is still open";
    merger->AutoResolve(icState, crBoth);
    EXPECT_FALSE(merger->TryMerge(merged)) << "a state cannot be kept twice";
    merger->AutoResolve(icState, crTheirs);
    ASSERT_TRUE(merger->TryMerge(merged));
    // The components are merged independently: the comment o comes from ours, the played mark from
    // theirs.
    EXPECT_EQ(Words(merged), QStringLiteral("A B=o!"));
    // The last resolution wins, and the merge may be asked again.
    merger->AutoResolve(icItem, crTheirs);
    // Only the item choice was changed. The state resolution given earlier still holds, so the
    // mark stays "!" while the comment turns from o to t.
    ASSERT_TRUE(merger->TryMerge(merged));
    EXPECT_EQ(Words(merged), QStringLiteral("A B=t!"));
}

TEST_F(PlaylistMergerTest, KeepingBothPutsTheLocalItemFirstAndGivesTheSecondAFreshID)
{
    Ref<TPlaylistMerger> merger = Merger("A B", "A B=o", "A B=t");
    merger->AutoResolve(icItem, crBoth);
    Ref<IPlaylist> merged;
    ASSERT_TRUE(merger->TryMerge(merged));
    // Asserted, because the lines below read the places 1 and 2 by index.
    ASSERT_EQ(merged->GetCount(), 3);
    EXPECT_EQ(merged->GetItem(1)->GetComment(), QStringLiteral("o"));
    EXPECT_EQ(merged->GetItem(2)->GetComment(), QStringLiteral("t"));
    EXPECT_EQ(merged->GetMetadata(1)->GetUniqueID(), QStringLiteral("{B}"));
    // Both copies stem from the place {B}, and two places with one ID could not be told apart. The
    // new ID is not predictable here, so the test asks only that it is different and not empty.
    const QString second = merged->GetMetadata(2)->GetUniqueID();
    EXPECT_NE(second, QStringLiteral("{B}"));
    EXPECT_FALSE(second.isEmpty());
}

TEST_F(PlaylistMergerTest, PlaylistsHandedInStayAsTheyWere)
{
    Ref<IPlaylist> ours = Make("A B=o");
    Ref<TPlaylistMerger> merger(NewObject<TPlaylistMerger>(Instance(), 3));
    merger->SetPlaylist(msBase, Make("A B"));
    merger->SetPlaylist(msOurs, ours);
    merger->SetPlaylist(msTheirs, Make("A"));
    // Changes our playlist after it was handed in but before Diff. If the merger looked at the
    // live list, A would count as deleted by us and the merge would be "B=o" instead of "A B=o".
    ours->Delete(0);
    merger->Diff();
    // B is edited here and deleted there, so keeping both leaves a single entry: the deleted side
    // has nothing to add.
    merger->AutoResolve(icItem, crBoth);
    Ref<IPlaylist> merged;
    ASSERT_TRUE(merger->TryMerge(merged));
    EXPECT_EQ(Words(merged), QStringLiteral("A B=o"));
    // Shows only the deletion made by the test itself; the merge put nothing back into the list.
    EXPECT_EQ(Words(ours), QStringLiteral("B=o"));
    // The constructor refuses a number of sides it does not support, here four.
    EXPECT_THROW(NewObject<TPlaylistMerger>(Instance(), 4), Exception);
}

// An element and where it came from: the subsequence compares the values alone.
struct TTagged {
    int Value;
    char List;
};

TEST(LCSTest, CommonSubsequenceFromTheFirstListWithHeadAndTailTakenFirst)
{
    // Tags the elements with their list, runs the search and returns the bare values. The count of
    // comparer calls is written only when a pointer is given.
    const auto run
        = [](const std::vector<int>& iA, const std::vector<int>& iB, int* oComparisons = nullptr) {
              std::vector<TTagged> a;
              std::vector<TTagged> b;
              for (int v : iA)
                  a.push_back({ v, 'a' });
              for (int v : iB)
                  b.push_back({ v, 'b' });
              std::vector<TTagged> common;
              int comparisons = 0;
              TLCS::LongestCommonSubsequence<TTagged>(
                  a, b, common, [&comparisons](const TTagged& iX, const TTagged& iY) {
                      ++comparisons;
                      return iX.Value == iY.Value;
                  });
              std::vector<int> values;
              for (const TTagged& t : common) {
                  // Equal values do not make equal elements: the result has to consist of the
                  // first list's objects, which the values alone would not show.
                  EXPECT_EQ(t.List, 'a');
                  values.push_back(t.Value);
              }
              if (oComparisons)
                  *oComparisons = comparisons;
              return values;
          };
    EXPECT_EQ(run({}, { 1, 2 }), std::vector<int> {});
    EXPECT_EQ(run({ 1, 2, 3 }, {}), std::vector<int> {});
    EXPECT_EQ(run({ 1, 2, 3 }, { 1, 2, 3 }), (std::vector<int> { 1, 2, 3 }));
    EXPECT_EQ(run({ 1, 2, 3, 4, 5 }, { 1, 3, 5 }), (std::vector<int> { 1, 3, 5 }));
    EXPECT_EQ(run({ 7, 1, 2, 8 }, { 9, 1, 2, 6 }), (std::vector<int> { 1, 2 }));
    // On a tie the walk steps back in the second list: [2], not [1].
    EXPECT_EQ(run({ 1, 2 }, { 2, 1 }), (std::vector<int> { 2 }));
    // The common head 1 and tail 2 are taken first, which leaves 1 against 2 in the middle and
    // nothing more in common.
    EXPECT_EQ(run({ 1, 1, 2 }, { 1, 2, 2 }), (std::vector<int> { 1, 2 }));
    // Without a comparer the type's own equality.
    std::vector<int> plain;
    TLCS::LongestCommonSubsequence<int>({ 4, 5, 6 }, { 5, 6, 7 }, plain);
    EXPECT_EQ(plain, (std::vector<int> { 5, 6 }));

    // A long common head and tail around one change: the table covers the change only.
    std::vector<int> a(2000);
    for (int i = 0; i < 2000; ++i)
        a[static_cast<std::size_t>(i)] = i;
    std::vector<int> b = a;
    // The value -1 does not occur in a, so exactly one element drops out: 1000 before it and 999
    // after it make the 1999 expected.
    b[1000] = -1;
    int comparisons = 0;
    EXPECT_EQ(run(a, b, &comparisons).size(), 1999u);
    // Trimming head and tail takes about one comparison per element, some 2000 in all. A table
    // over the full lists would have 2000 times 2000 cells, so the bound fails clearly if the
    // trimming is lost.
    EXPECT_LT(comparisons, 2100);
}

} // namespace
