// Music blocks, fills, transitions and sub-playlists of generated hours, on the scheduler
// tests' own library: the block modes, the order of a music fill, fills that reach their
// end anchor or their pick limit, and transitions between songs.

#include "GeneratorTestLibrary.h"

#include "scheduler/DBPlaylistGenerator.h"
#include "scheduler/RegionRemapping.h"
#include "scheduler/model/DBMusicBlockConfigItem.h"
#include "scheduler/model/DBMusicTemplate.h"
#include "scheduler/model/DBMusicTemplateIntf.h"
#include "scheduler/model/DBTemplateIntf.h"
#include "scheduler/model/DBTransitionRule.h"
#include "scheduler/model/DBTransitionTemplate.h"

#include "playlist/storage/PlaylistImportSettings.h"
#include "playlist/storage/SchedulerImportClasses.h"
#include "support/TestSupport.h"

#include "core/ProgressIndicatorIntf.h"
#include "core/RefCountedImpl.h"

#include <cmath>
#include <functional>

namespace {

// Writes down the titles of the steps of a run, each indented by two spaces a level.
class TStepLog : public TRefCountedImpl<IProgressIndicator, IProgressIndicatorAccess> {
public:
    // All indicators of a run write to the caller's list, so the list has to outlive them. iDepth
    // is the level at which this one writes the titles of its children.
    TStepLog(QStringList& ioLines, int iDepth)
        : fLines(ioLines)
        , fDepth(iDepth)
    {
    }
    Ref<IProgressIndicatorAccess> StartProgressWithCount(std::int32_t, TProgressRateMode) override
    {
        // A phase is the same object and writes nothing. Just a child step adds a line and goes
        // one level deeper.
        return Ref<IProgressIndicatorAccess>(this);
    }
    Ref<ISimpleProgressIndicatorAccess> StartSimpleProgress(
        std::int64_t, TProgressRateMode) override
    {
        // A simple phase could not be shown in the list, so its use is reported as a failure
        // instead of being lost.
        ADD_FAILURE() << "no simple phases here";
        return nullptr;
    }
    Ref<IProgressIndicatorAccess> StartProgressWithItems(const Ref<IStrings>&) override
    {
        return Ref<IProgressIndicatorAccess>(this);
    }
    Ref<IProgressIndicator> CreateProgressIndicator(
        const QString& iTitle, bool, TAutoClose) override
    {
        // The title is indented by this object's depth and the child gets one more: steps made
        // from depth 0 start at the margin, their own children two spaces in.
        fLines << QString(2 * fDepth, u' ') + iTitle;
        return Ref<IProgressIndicator>(new TStepLog(fLines, fDepth + 1));
    }

private:
    QStringList& fLines;
    int fDepth;
};

// Each test describes a music template in fMusic and an hour template, stores both and compares
// the generated hour by its item titles. Errors show up there too, as items whose title is the
// message.
class MusicBlocksTest : public GeneratorLibraryTest {
protected:
    void SetUp() override
    {
        GeneratorLibraryTest::SetUp();
        if (IsSkipped())
            return;
        // A new music template for each test. Its name appears in the expected messages about
        // blocks with no items left.
        fMusic = Ref<IDBMusicTemplate>(
            static_cast<IDBMusicTemplate*>(NewObject<TDBMusicTemplate>(Instance())));
        fMusic->SetName(QStringLiteral("Hits"));
    }

    std::unique_ptr<TDBPlaylistGenerator> NewGenerator()
    {
        // The generator is bound to station 1 and the reference slot, one hour after the last
        // stored plays of the library.
        return std::make_unique<TDBPlaylistGenerator>(
            Instance(), fAccess, QStringLiteral("1"), ReferenceSlot(), QString(), 7);
    }
    // Block iBlock of the music template: one specific entry per item, in this order.
    Ref<IDBMusicBlockConfig> Block(
        int iBlock, TDBMusicBlockMode iMode, const std::vector<QString>& iItems)
    {
        // The block belongs to fMusic and the entries are added behind those it already has, so a
        // test that uses a block number again has to clear it first.
        const Ref<IDBMusicBlockConfig> block = fMusic->GetBlockConfig(iBlock);
        block->SetMode(iMode);
        for (const QString& id : iItems) {
            Ref<IDBMusicBlockConfigItem> entry(static_cast<IDBMusicBlockConfigItem*>(
                NewObject<TDBMusicBlockConfigItem>(Instance())));
            entry->SetMode(imSpecificItem);
            entry->SetItem(id);
            block->Add(entry);
        }
        return block;
    }
    Ref<IDBTransitionRule> Rule(int iCount, const char* iFolder)
    {
        Ref<IDBTransitionRule> rule(
            static_cast<IDBTransitionRule*>(NewObject<TDBTransitionRule>(Instance())));
        // The count says after how many songs in a row the rule places a transition, and the
        // folder is where that transition is picked.
        rule->SetMusicItemCount(iCount);
        rule->SetFolder(Folder(iFolder));
        return rule;
    }
    QString Store(const char* iKind, const Ref<ISerializable>& iObject)
    {
        // iKind is the part of the route that tells the template types apart, "music" or
        // "transitions". Like StoreTemplate, this stores the object's present state and answers
        // its number.
        const Ref<IPersistentStorage> answer = fAccess->ProcessRequest(QStringLiteral("POST"),
            QStringLiteral("/templates/%1/items").arg(QString::fromLatin1(iKind)), {},
            iObject->Save(0), nullptr);
        return answer->AsObject()->FindString(QStringLiteral("ID"), QString());
    }
    // Jingles 10 and on, as IDs: items no separation rule holds back.
    std::vector<QString> Songs(int iCount)
    {
        // The library has jingles 0 to 49, so at most 40 entries can be had; beyond that ItemID
        // throws.
        std::vector<QString> ids;
        for (int i = 0; i < iCount; ++i)
            ids.push_back(ItemID(("jingle" + std::to_string(10 + i)).c_str()));
        return ids;
    }
    Ref<IPlaylist> Generate(const Ref<IDBTemplate>& iHour, const QString& iTransitions = {})
    {
        // Both templates are stored anew with each call, so changes made to fMusic between two
        // calls take effect.
        return NewGenerator()->GenerateSinglePlaylist(StoreTemplate(iHour), Store("music", fMusic),
            iTransitions, ReferenceSlot(), 3600, nullptr);
    }
    static QStringList Titles(const Ref<IPlaylist>& iHour)
    {
        QStringList titles;
        for (int i = 0; i < iHour->GetCount(); ++i)
            titles << iHour->GetItem(i)->GetTitle();
        return titles;
    }
    static double Length(const Ref<IPlaylist>& iHour, int iEnd)
    {
        // Adds up the seconds of the items before iEnd, so the index of an anchor gives the time
        // placed in front of it.
        double total = 0;
        for (int i = 0; i < iEnd; ++i)
            total += iHour->GetItem(i)->GetDuration();
        return total;
    }
    // Titles of jingles 10 + the given entries.
    static QStringList Entries(std::initializer_list<int> iEntries)
    {
        // The counterpart of Songs: entry 0 of a block made there is "Jingle 10", entry 3 "Jingle
        // 13".
        QStringList titles;
        for (int e : iEntries)
            titles << QStringLiteral("Jingle %1").arg(10 + e);
        return titles;
    }

    Ref<IDBMusicTemplate> fMusic;
};

TEST_P(MusicBlocksTest, BlockModesOfOneSongAndWholeBlockPositions)
{
    struct Case {
        const char* Name;
        TDBMusicBlockMode Mode;
        int Entries;
        std::vector<const char*> Positions; // "one" or "block"
        QStringList Expected;
    };
    // With three entries, two whole-block positions give 0, 1, 2 once, even in a repeating block,
    // because the second finds the block used up. Four one-song positions in the repeating block
    // give 0, 1, 2, 0. Without repeat, the position after the last entry gets an error item
    // instead of a song.
    const std::vector<Case> cases {
        { "exact: a whole block once", mbmExact, 3, { "block", "block" }, Entries({ 0, 1, 2 }) },
        { "exact repeat: a block does not start again", mbmExactRepeat, 3, { "block", "block" },
            Entries({ 0, 1, 2 }) },
        { "exact repeat: the 4th song starts again", mbmExactRepeat, 3,
            { "one", "one", "one", "one" }, Entries({ 0, 1, 2, 0 }) },
        { "order random: one songs in entry order", mbmOrderRandom, 3, { "one", "one" },
            Entries({ 0, 1 }) },
        { "empty block", mbmExact, 0, { "one" },
            { QStringLiteral("Music template \"Hits\", block 1, has no items left.") } },
        { "used up without repeat", mbmExact, 1, { "one", "one" },
            { QStringLiteral("Jingle 10"),
                QStringLiteral("Music template \"Hits\", block 1, has no items left.") } },
        { "random block", mbmRandom, 3, { "block" },
            { QStringLiteral("Mode \"Random\" and \"Music block\" are not compatible. Use "
                             "\"Fill with music\" instead.") } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The cases share fMusic, so the entries of the case before are removed first.
        fMusic->GetBlockConfig(1)->Clear();
        Block(1, c.Mode, Songs(c.Entries));
        Ref<IDBTemplate> hour = NewTemplate(QString::fromLatin1(c.Name));
        for (const char* kind : c.Positions)
            AddPosition<IMusicDBTemplateItem>(
                hour, std::string(kind) == "one" ? "MusicOneSong" : "MusicBlock")
                ->SetBlock(1);
        EXPECT_EQ(Titles(Generate(hour)), c.Expected);
    }
}

TEST_P(MusicBlocksTest, BadBlocksAndSourcesFailThePosition)
{
    // The block has an entry of its own, yet as an external block it must not fall back on it.
    Block(2, mbmExact, Songs(1))->SetSource(msExternal);
    Block(3, mbmExact, Songs(2))->SetSource(msHybrid);
    Ref<IDBTemplate> hour = NewTemplate(QStringLiteral("Bad"));
    // The positions stand in this order in the result, which the indexes below depend on: two
    // numbers that are refused, then the external and the hybrid block.
    for (int block : { 0, 17, 2, 3 })
        AddPosition<IMusicDBTemplateItem>(hour, "MusicOneSong")->SetBlock(block);
    const Ref<IPlaylist> result = Generate(hour);
    // Stops the test if an item is missing, because the lines below read all four by index.
    ASSERT_EQ(result->GetCount(), 4);
    EXPECT_EQ(result->GetItem(0)->GetTitle(), "Invalid block number: 0");
    EXPECT_EQ(result->GetItem(1)->GetTitle(), "Invalid block number: 17");
    // An external block without import settings has no file format to read.
    EXPECT_TRUE(Supports<IErrorPlaylistItem>(result->GetItem(2)));
    EXPECT_EQ(result->GetItem(2)->GetTitle(), "Unknown class: ");
    // A hybrid block schedules from its own entries.
    EXPECT_EQ(result->GetItem(3)->GetTitle(), "Jingle 10");

    // Without a music template the music positions fail alone.
    Ref<IDBTemplate> none = NewTemplate(QStringLiteral("None"));
    // An hour without a music template is still generated: the position gets an error item and the
    // call itself does not fail.
    AddPosition<IMusicDBTemplateItem>(none, "MusicOneSong")->SetBlock(1);
    const Ref<IPlaylist> failed = NewGenerator()->GenerateSinglePlaylist(
        StoreTemplate(none), {}, {}, ReferenceSlot(), 3600, nullptr);
    EXPECT_EQ(Titles(failed), QStringList { QStringLiteral("No music template was specified") });
}

TEST_P(MusicBlocksTest, ExternalBlocksTakeTheSongsOfTheImportedHour)
{
    RegisterSchedulerImportClasses(*Factory());
    // The outside scheduler's day: numbered blocks of songs by their IDs here.
    const testsupport::TempDir folder;
    // One line of the import file with the database ID of a jingle, so the imported song can be
    // found again in this library.
    const auto line = [&](int iJingle) {
        return QStringLiteral(",,I,%1\r\n")
            .arg(ItemID(("jingle" + std::to_string(iJingle)).c_str()));
    };
    // The file spans three hours. The generated hour is 14:00, with jingles 30 and 31 in block 1,
    // jingle 32 in block 2 and nothing in block 3. Jingles 40 and 41 belong to 13:00 and 15:00 and
    // would show up in the result if the hours were split wrongly.
    testsupport::WriteFileBytes(folder.File("20260302.tpi"),
        (QStringLiteral("13:00,,B,1\r\n") + line(40) + QStringLiteral("14:00,,B,1\r\n") + line(30)
            + line(31) + QStringLiteral("14:20,,B,2\r\n") + line(32)
            + QStringLiteral("14:40,,B,3\r\n15:00,,B,1\r\n") + line(41))
            .toUtf8());
    const Ref<IPlaylistImportSettings> import = fMusic->GetImportSettings();
    import->SetFileFormat(QStringLiteral("TPI"));
    import->SetSourceFolder(folder.Path());
    import->SetFilenameFormat(QStringLiteral("%Y%M%D.tpi"));
    import->SetHourSplitMode(smAutomatic);
    import->SetBlockSplitMode(smAutomatic);
    import->SetFileImportTasks({});
    // The single entry of these two blocks is Jingle 10. It must not appear for them, not even
    // when block 2 has run out of imported songs.
    Block(1, mbmExact, Songs(1))->SetSource(msExternal);
    Block(2, mbmExact, Songs(1))->SetSource(msExternal);
    // The hour's block 3 is empty: the block's own entries stand in.
    Block(3, mbmExact, Songs(2))->SetSource(msHybrid);

    // Block 1 as a whole gives jingles 30 and 31. The first position of block 2 takes jingle 32
    // and the second finds nothing left. Block 3 falls back on its own first entry, Jingle 10.
    Ref<IDBTemplate> hour = NewTemplate(QStringLiteral("Imported"));
    AddPosition<IMusicDBTemplateItem>(hour, "MusicBlock")->SetBlock(1);
    AddPosition<IMusicDBTemplateItem>(hour, "MusicOneSong")->SetBlock(2);
    AddPosition<IMusicDBTemplateItem>(hour, "MusicOneSong")->SetBlock(2);
    AddPosition<IMusicDBTemplateItem>(hour, "MusicOneSong")->SetBlock(3);
    EXPECT_EQ(Titles(Generate(hour)),
        (QStringList { "Jingle 30", "Jingle 31", "Jingle 32",
            "Music template \"Hits\", block 2, has no items left.", "Jingle 10" }));
}

TEST_P(MusicBlocksTest, MusicFillsPlaceSongsInEntryOrderAndRepeatAfterwards)
{
    // Random choices of ten entries, placed in entry order: 5 songs of 180 s reach 800 s.
    Block(1, mbmOrderRandom, Songs(10));
    // Two entries for five songs, so the fill has to start the block again twice.
    Block(2, mbmExactRepeat, Songs(2));
    Ref<IDBTemplate> hour = NewTemplate(QStringLiteral("Fills"));
    Ref<IMusicDBTemplateItem> ordered = AddPosition<IMusicDBTemplateItem>(hour, "MusicFill");
    ordered->SetBlock(1);
    ordered->SetInfinite(false);
    ordered->SetDuration(800);
    // The dummy item separates the two fills in the result, so each can be checked by its
    // position.
    Ref<IDummyDBTemplateItem> mark = AddPosition<IDummyDBTemplateItem>(hour, "Dummy");
    mark->SetItemTitle(QStringLiteral("Mark"));
    Ref<IMusicDBTemplateItem> repeated = AddPosition<IMusicDBTemplateItem>(hour, "MusicFill");
    repeated->SetBlock(2);
    repeated->SetInfinite(false);
    repeated->SetDuration(800);
    const QStringList titles = Titles(Generate(hour));
    // Five songs, the mark and five more songs: four of 180 s make 720 s, which is short of 800 s,
    // and the fifth reaches 900 s.
    ASSERT_EQ(titles.size(), 11) << titles.join(u'|').toStdString();
    QList<int> entries;
    // Turns titles back into entry numbers: "Jingle 13" gives 13 and, less 10, entry 3.
    for (int i = 0; i < 5; ++i)
        entries << titles[i].section(u' ', 1).toInt() - 10;
    EXPECT_TRUE(std::is_sorted(entries.begin(), entries.end()));
    // The sorted check above would accept the same entry twice in a row; the set shows that the
    // five are different.
    EXPECT_EQ(QSet<int>(entries.begin(), entries.end()).size(), 5);
    EXPECT_EQ(titles[5], "Mark");
    EXPECT_EQ(titles.mid(6), Entries({ 0, 1, 0, 1, 0 }));
}

TEST_P(MusicBlocksTest, InfiniteFillsReachTheirAnchorsAndEmptyPicksStopAtTheLimit)
{
    {
        SCOPED_TRACE("to the end of the hour");
        Ref<IDBTemplate> hour = NewTemplate(QStringLiteral("Whole hour"));
        Ref<IBaseRandomDBTemplateItem> fill
            = AddPosition<IBaseRandomDBTemplateItem>(hour, "RandomFill");
        fill->SetFolder(Folder("Rock"));
        fill->SetInfinite(true);
        const Ref<IPlaylist> result = Generate(hour);
        // The fill goes on until the hour is full and then stops, so the last song may run over,
        // but by less than its own 180 s.
        EXPECT_GE(Length(result, result->GetCount()), 3600);
        EXPECT_LT(Length(result, result->GetCount()), 3600 + 180);
        // An infinite fill is measured against an anchor. No item with another timing may remain
        // in the finished hour.
        for (int i = 0; i < result->GetCount(); ++i)
            EXPECT_EQ(result->GetItem(i)->GetTiming(), timNormal) << "an anchor stayed at " << i;
    }
    {
        SCOPED_TRACE("to a hard time at 00:45");
        Ref<IDBTemplate> hour = NewTemplate(QStringLiteral("To the news"));
        Ref<IBaseRandomDBTemplateItem> fill
            = AddPosition<IBaseRandomDBTemplateItem>(hour, "RandomFill");
        fill->SetFolder(Folder("Rock"));
        fill->SetInfinite(true);
        Ref<IDummyDBTemplateItem> news = AddPosition<IDummyDBTemplateItem>(hour, "Dummy");
        news->SetItemTitle(QStringLiteral("News"));
        news->SetTiming(timHard);
        // A fixed time is a fraction of a day: 45 of 1440 minutes into the hour, which is the 2700
        // s checked below.
        news->SetFixTime(45.0 / 1440);
        const Ref<IPlaylist> result = Generate(hour);
        const int at = static_cast<int>(Titles(result).indexOf(QStringLiteral("News")));
        // indexOf gives -1 for a missing title, so this proves both that the news is there and
        // that songs come before it.
        ASSERT_GT(at, 0);
        // Nothing follows the news, so the fill in front of it has not run on behind the anchor.
        EXPECT_EQ(at, result->GetCount() - 1);
        EXPECT_GE(Length(result, at), 2700);
        EXPECT_LT(Length(result, at), 2700 + 180);
    }
    {
        SCOPED_TRACE("picks that add no time");
        Ref<IDBTemplate> hour = NewTemplate(QStringLiteral("Nothing"));
        Ref<IBaseRandomDBTemplateItem> fill
            = AddPosition<IBaseRandomDBTemplateItem>(hour, "RandomFill");
        // Each pick from the empty folder gives an error item that adds no time, so the 600 s are
        // never reached.
        fill->SetFolder(Folder("Empty"));
        fill->SetInfinite(false);
        fill->SetDuration(600);
        const QStringList titles = Titles(Generate(hour));
        // 240 failed picks and one closing item. The limit on picks is what ends this fill, not
        // the duration.
        ASSERT_EQ(titles.size(), 241);
        EXPECT_EQ(
            titles.count(QStringLiteral("Folder \"Empty\" (%1) is empty.").arg(Folder("Empty"))),
            240);
        EXPECT_EQ(titles.last(), "Fill limit reached, giving up");
    }
}

TEST_P(MusicBlocksTest, FillsToTheEndOfTheHourTakeSongsThatAddUpToItInEveryHour)
{
    // Twenty songs of 180 s are the hour, whatever the last bits of the hour's start and
    // end say; the music fill and the random fill measure alike.
    Block(1, mbmExactRepeat, Songs(3));
    // The two kinds of fill are set up through different interfaces but have to give the same
    // count for every hour.
    for (const char* kind : { "MusicFill", "RandomFill" }) {
        Ref<IDBTemplate> hour = NewTemplate(QString::fromLatin1(kind));
        if (std::string(kind) == "MusicFill") {
            const auto fill = AddPosition<IMusicDBTemplateItem>(hour, kind);
            fill->SetBlock(1);
            fill->SetInfinite(true);
        } else {
            const auto fill = AddPosition<IBaseRandomDBTemplateItem>(hour, kind);
            fill->SetFolder(Folder("Rock"));
            fill->SetInfinite(true);
        }
        // The templates are stored once, and one generator then makes all 24 hours from them.
        const QString id = StoreTemplate(hour);
        const QString music = Store("music", fMusic);
        const auto generator = NewGenerator();
        QStringList counts;
        for (int h = 0; h < 24; ++h) {
            // floor() cuts the slot to the midnight of its day, and 24 + h hours later are the
            // hours of the following day. Most fractions of 24 have no exact binary form, so each
            // hour has its own rounding in its start and end.
            const TDateTime slot = std::floor(ReferenceSlot()) + Hours(24 + h);
            const Ref<IPlaylist> result
                = generator->GenerateSinglePlaylist(id, music, {}, slot, 3600, nullptr);
            // A tiny remainder taken for free time would give 21 songs. The wrong hours are
            // collected, so one failure names all of them.
            if (result->GetCount() != 20)
                counts << QStringLiteral("%1:00 %2 songs").arg(h).arg(result->GetCount());
        }
        EXPECT_TRUE(counts.isEmpty()) << kind << ": " << counts.join(u',').toStdString();
    }
}

TEST_P(MusicBlocksTest, PositionsShowTheirStepsInTheProgress)
{
    const Ref<IDBMusicBlockConfig> block = fMusic->GetBlockConfig(1);
    block->SetMode(mbmExactRepeat);
    Ref<IDBMusicBlockConfigItem> entry(
        static_cast<IDBMusicBlockConfigItem*>(NewObject<TDBMusicBlockConfigItem>(Instance())));
    // The entry names a folder and not an item, so that picking and loading become steps of their
    // own in the log.
    entry->SetMode(imFolder);
    entry->SetFolder(Folder("Rock"));
    block->Add(entry);
    Ref<IDBTemplate> hour = NewTemplate(QStringLiteral("Steps"));
    const auto whole = AddPosition<IMusicDBTemplateItem>(hour, "MusicBlock");
    whole->SetBlock(1);
    const auto random = AddPosition<IBaseRandomDBTemplateItem>(hour, "RandomFill");
    random->SetFolder(Folder("Pop"));
    random->SetInfinite(false);
    // 180 s are exactly one song, so both fills end after a single pick and the list of steps
    // stays short.
    random->SetDuration(180);
    const auto music = AddPosition<IMusicDBTemplateItem>(hour, "MusicFill");
    music->SetBlock(1);
    music->SetInfinite(false);
    music->SetDuration(180);

    QStringList steps;
    // The whole block is worked off first. Both fills then appear twice: once by their summary
    // alone, in the pass over the positions, and again with the picks below them when they are
    // filled. Transitions are added after each of the two rounds.
    const Ref<IProgressIndicator> progress(new TStepLog(steps, 0));
    NewGenerator()->GenerateSinglePlaylist(
        StoreTemplate(hour), Store("music", fMusic), {}, ReferenceSlot(), 3600, progress.get());
    // The whole block tries once more after its only song; the music fill takes the block
    // again from its start after the whole block used it up.
    const QStringList expected { whole->GetSummary(), "  Get song from music block 1",
        "    Pick item from folder Rock", "      Load folder Rock", "  Get song from music block 1",
        "  Add transitions", random->GetSummary(), music->GetSummary(), random->GetSummary(),
        "  Pick item from folder Pop", "    Load folder Pop", music->GetSummary(),
        "  Get song from music block 1", "    Pick item from folder Rock", "      Load folder Rock",
        "  Add transitions" };
    // The comparison covers the indentation too, so a step under the wrong parent fails.
    EXPECT_EQ(steps, expected) << steps.join(u'\n').toStdString();
}

TEST_P(MusicBlocksTest, TransitionsGoBetweenSongsAsTheRulesSay)
{
    // Songs A, D and C; transitions from the Jingles, each with the folder's opener.
    Ref<IDBTransitionTemplate> transitions(
        static_cast<IDBTransitionTemplate*>(NewObject<TDBTransitionTemplate>(Instance())));
    transitions->SetName(QStringLiteral("Every second"));
    // This rule comes first and would apply after every song, but its folder is empty. It must
    // give no item and must not keep the second rule from working.
    Ref<IDBTransitionRule> never = Rule(1, "Empty");
    transitions->GetRules()->Add(never);
    transitions->GetRules()->Add(Rule(2, "Jingles"));
    Ref<IDBTemplate> hour = NewTemplate(QStringLiteral("Five songs"));
    // With a transition after every second song this becomes A, D, transition, C, A, transition,
    // D. Nothing follows the last song.
    for (const char* song : { "A", "D", "C", "A", "D" })
        AddPosition<ISpecificDBTemplateItem>(hour, "Specific")->SetItem(ItemID(song));
    const Ref<IPlaylist> result = Generate(hour, Store("transitions", transitions));
    QStringList kinds;
    // Jingles are not of the music type, so each transition shows as "TT": the opener and the
    // picked jingle.
    for (int i = 0; i < result->GetCount(); ++i)
        kinds << (result->GetItem(i)->GetItemType() == pitMusic ? QStringLiteral("S")
                                                                : QStringLiteral("T"));
    // The jingle folder's opener comes along with each transition.
    EXPECT_EQ(kinds.join(QString()), "SSTTSSTTS") << Titles(result).join(u'|').toStdString();

    // A jingle resets the run; a hard song gets a backtimed transition.
    Ref<IDBTransitionTemplate> each(
        static_cast<IDBTransitionTemplate*>(NewObject<TDBTransitionTemplate>(Instance())));
    each->SetName(QStringLiteral("Each"));
    each->GetRules()->Add(Rule(1, "Jingles"));
    Ref<IDBTemplate> mixed = NewTemplate(QStringLiteral("Mixed"));
    AddPosition<ISpecificDBTemplateItem>(mixed, "Specific")->SetItem(ItemID("A"));
    // The jingle stands between A and D, so D does not directly follow a song and no transition is
    // placed before it, although the rule asks for one after each song.
    AddPosition<ISpecificDBTemplateItem>(mixed, "Specific")->SetItem(ItemID("jingle5"));
    AddPosition<ISpecificDBTemplateItem>(mixed, "Specific")->SetItem(ItemID("D"));
    Ref<ISpecificDBTemplateItem> hard = AddPosition<ISpecificDBTemplateItem>(mixed, "Specific");
    hard->SetItem(ItemID("C"));
    hard->SetTiming(timHard);
    // Half an hour into the hour, as a fraction of a day.
    hard->SetFixTime(30.0 / 1440);
    const Ref<IPlaylist> placed = Generate(mixed, Store("transitions", each));
    const QStringList titles = Titles(placed);
    // Four positions and the two items of one transition between D and the hard song C.
    ASSERT_EQ(titles.size(), 6) << titles.join(u'|').toStdString();
    EXPECT_EQ(titles.mid(0, 3), (QStringList { "Song A", "Jingle 5", "Song D" }));
    // The opener comes first and is known. The jingle after it is picked from the folder, so just
    // its timing is checked.
    EXPECT_EQ(titles[3], "Jingle 0");
    EXPECT_EQ(placed->GetItem(3)->GetTiming(), timBacktimed);
    EXPECT_EQ(placed->GetItem(4)->GetTiming(), timBacktimed);
    EXPECT_EQ(titles[5], "Song C");
}

TEST_P(MusicBlocksTest, TransitionRuleConditions)
{
    // Writes the attributes straight into the tables. Genre exists on C and Tempo on A alone among
    // the three songs, so each condition has one song to match.
    Exec(QStringLiteral("INSERT INTO item_attributes (item, name, value) VALUES (%1, 'Genre', "
                        "'Rock')")
             .arg(ItemID("C")));
    Exec(QStringLiteral("INSERT INTO item_attributes (item, name, value) VALUES (%1, 'Tempo', "
                        "'Slow')")
             .arg(ItemID("A")));
    Ref<IDBTemplate> hour = NewTemplate(QStringLiteral("Four songs"));
    for (const char* song : { "A", "D", "C", "A" })
        AddPosition<ISpecificDBTemplateItem>(hour, "Specific")->SetItem(ItemID(song));
    // The hour and the music template are the same for all cases and are stored once; the
    // transition template alone changes.
    const QString hourID = StoreTemplate(hour);
    const QString musicID = Store("music", fMusic);

    struct Case {
        const char* Name;
        // Changes a rule that would otherwise place a jingle transition after every song.
        std::function<void(IDBTransitionRule&)> Set;
        QStringList Expected;
    };
    // A transition is the folder's opener and a jingle.
    const QStringList beforeD { "Song A", "J", "J", "Song D", "Song C", "Song A" };
    // The first case looks at the song after the gap, the second at the one before it, where a
    // name without a value accepts any value. Three songs ahead are left just before D, namely D,
    // C and A. In the last case the Penalty folder has no opener, so a single song by the next
    // artist is added: D before D, D again before C by the same artist, and A before A.
    const std::vector<Case> cases {
        { "before rock songs",
            [](IDBTransitionRule& r) {
                r.SetItem2AttributeName(QStringLiteral("Genre"));
                r.SetItem2AttributeValue(QStringLiteral("Rock"));
            },
            { "Song A", "Song D", "J", "J", "Song C", "Song A" } },
        { "after a song with any tempo",
            [](IDBTransitionRule& r) { r.SetItem1AttributeName(QStringLiteral("Tempo")); },
            beforeD },
        { "three songs ahead", [](IDBTransitionRule& r) { r.SetMinAheadCount(3); }, beforeD },
        { "the artist of the next song",
            [&](IDBTransitionRule& r) {
                r.SetFolder(Folder("Penalty"));
                r.SetMatchArtist(true);
            },
            { "Song A", "Song D", "Song D", "Song D", "Song C", "Song A", "Song A" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Ref<IDBTransitionTemplate> transitions(
            static_cast<IDBTransitionTemplate*>(NewObject<TDBTransitionTemplate>(Instance())));
        transitions->SetName(QString::fromLatin1(c.Name));
        Ref<IDBTransitionRule> rule = Rule(1, "Jingles");
        c.Set(*rule);
        transitions->GetRules()->Add(rule);
        QStringList titles = Titles(NewGenerator()->GenerateSinglePlaylist(
            hourID, musicID, Store("transitions", transitions), ReferenceSlot(), 3600, nullptr));
        // Which jingle is picked does not matter here, so each jingle title is cut to "J" before
        // comparing.
        for (QString& title : titles)
            if (title.startsWith(QStringLiteral("Jingle ")))
                title = QStringLiteral("J");
        EXPECT_EQ(titles, c.Expected) << titles.join(u'|').toStdString();
    }
}

// The sub-playlist positions take the hours the database serves: one item at a time from
// the cached copy, the rest of it, and the hour before as one container.
TEST_P(MusicBlocksTest, SubPlaylistPositionsTakeTheHoursTheDatabaseServes)
{
    // Stores the songs as sub-playlist 1 of the given hour, with the items looked up in the
    // database by their IDs.
    const auto save = [&](TDateTime iSlot, const std::vector<QString>& iIDs) {
        const Ref<IPlaylist> sub = Factory()->CreatePlaylist();
        for (const QString& id : iIDs)
            sub->Add(Ref<IInterface>(Supports<IItemLookup>(fAccess)->LookupByID(id)));
        fAccess->SavePlaylist(QStringLiteral("1"), iSlot, 1, sub);
    };
    const std::vector<QString> songs = Songs(4);
    save(ReferenceSlot(), { songs[0], songs[1], songs[2] });
    // One hour earlier, and with a song of its own, so the result shows which hour a position has
    // read.
    save(ReferenceSlot() - 1.0 / 24, { songs[3] });

    // The two single positions take the first two songs of the sub-playlist and the third position
    // takes what is left, "Jingle 12". The container does not draw on that rest: with an hour
    // offset of -1 it holds the hour before.
    Ref<IDBTemplate> hour = NewTemplate(QStringLiteral("Sub-playlists"));
    AddPosition<ISubPlaylistDBTemplateItem>(hour, "NextFromSubPlaylist")->SetSubPlaylist(1);
    AddPosition<ISubPlaylistDBTemplateItem>(hour, "NextFromSubPlaylist")->SetSubPlaylist(1);
    AddPosition<ISubPlaylistDBTemplateItem>(hour, "AllFromSubPlaylist")->SetSubPlaylist(1);
    const Ref<ISubPlaylistDBTemplateItem> before
        = AddPosition<ISubPlaylistDBTemplateItem>(hour, "SubPlaylistContainer");
    before->SetSubPlaylist(1);
    before->SetHourOffset(-1);
    Supports<ISubPlaylistContainerDBTemplateItem>(before)->SetTitle(QStringLiteral("Last hour"));

    const Ref<IPlaylist> generated = Generate(hour);
    EXPECT_EQ(
        Titles(generated), (QStringList { "Jingle 10", "Jingle 11", "Jingle 12", "Last hour" }));
    ASSERT_EQ(generated->GetCount(), 4);
    const Ref<IContainerLikePlaylistItem> container
        = Supports<IContainerLikePlaylistItem>(generated->GetItem(3));
    ASSERT_TRUE(container);
    EXPECT_EQ(Titles(container->GetPlaylist()), (QStringList { "Jingle 13" }));

    // A sub-playlist with nothing left for the next position says so.
    Ref<IDBTemplate> more = NewTemplate(QStringLiteral("Too many"));
    // The sub-playlist has three items, so the fourth position is the one that gets the message.
    for (int i = 0; i < 4; ++i)
        AddPosition<ISubPlaylistDBTemplateItem>(more, "NextFromSubPlaylist")->SetSubPlaylist(1);
    EXPECT_EQ(Titles(Generate(more)).last(), QStringLiteral("Sub-playlist 1 is empty."));
}

TEST_P(MusicBlocksTest, RegionMappingsOfSubPlaylists)
{
    // A region container whose region r plays "Region r", r from 1 to 3.
    const auto regionContainer = [&](bool iAd) {
        const Ref<IPlaylistItem> item = iAd ? Factory()->CreateAdRegionContainerPlaylistItem()
                                            : Factory()->CreateRegionContainerPlaylistItem();
        item->SetTitle(QStringLiteral("Regions"));
        const Ref<IRegionContainerPlaylistItem> regions
            = Supports<IRegionContainerPlaylistItem>(item);
        for (int r = 1; r <= 3; ++r) {
            const Ref<IPlaylistItem> file = Factory()->CreateFilePlaylistItem(
                QStringLiteral("/storages/region%1.mp3").arg(r), {});
            file->SetTitle(QStringLiteral("Region %1").arg(r));
            // Each region holds a different title, so the title alone tells later where a region's
            // content came from.
            regions->GetContent(static_cast<std::uint8_t>(r))->Add(file);
        }
        return item;
    };
    const auto titleOf = [](const Ref<IPlaylist>& iContent) {
        // A region without content gives an empty title, so the caller can compare it without
        // reading a missing item.
        return iContent->GetCount() ? iContent->GetItem(0)->GetTitle() : QString();
    };

    const Ref<IPlaylist> single = Factory()->CreatePlaylist();
    single->Add(regionContainer(false));
    single->Add(regionContainer(true));
    // A mapping to a single region needs no choice by region any more: the container is replaced
    // by a plain one with the content of region 2, which keeps the title.
    RemapRegions(Factory(), single, QStringLiteral("2"));
    for (int i : { 0, 1 }) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(Supports<IRegionContainerPlaylistItem>(single->GetItem(i)));
        const Ref<IContainerLikePlaylistItem> plain
            = Supports<IContainerLikePlaylistItem>(single->GetItem(i));
        ASSERT_TRUE(plain);
        EXPECT_EQ(titleOf(plain->GetPlaylist()), "Region 2");
        EXPECT_EQ(single->GetItem(i)->GetTitle(), "Regions");
    }
    // The ad container stays an ad container after the change and also records the mapping it was
    // made with.
    const Ref<IAdContainerPlaylistItem> ad = Supports<IAdContainerPlaylistItem>(single->GetItem(1));
    ASSERT_TRUE(ad);
    EXPECT_EQ(ad->GetRegionMapping(), "2");

    const Ref<IPlaylist> listed = Factory()->CreatePlaylist();
    listed->Add(regionContainer(false));
    // The place in the list is the new region and the number there the source: region 1 gets the
    // content of region 3, and region 2 that of region 1. Region 3 has no entry in the list and
    // ends up empty.
    RemapRegions(Factory(), listed, QStringLiteral("3, 1"));
    const Ref<IRegionContainerPlaylistItem> remapped
        = Supports<IRegionContainerPlaylistItem>(listed->GetItem(0));
    ASSERT_TRUE(remapped);
    EXPECT_EQ(titleOf(remapped->GetContent(1)), "Region 3");
    EXPECT_EQ(titleOf(remapped->GetContent(2)), "Region 1");
    EXPECT_EQ(titleOf(remapped->GetContent(3)), QString());
}

// The last argument puts the engine's name into the test names in place of a running number.
// GoogleTest accepts just letters, digits and underscores there.
INSTANTIATE_TEST_SUITE_P(Engines, MusicBlocksTest, testing::Values("SQLite", "PG"),
    [](const testing::TestParamInfo<const char*>& iInfo) { return std::string(iInfo.param); });

} // namespace
