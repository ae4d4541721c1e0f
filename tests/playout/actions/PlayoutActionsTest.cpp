// The actions on playlists on air: where the file, stream and network-file actions put
// their item and how they start it; the automation actions; loading a playlist file (one
// hour of it); shuffling what is still to come; fetching the hours of a music database
// and positioning them at the current time; and every action's form in an action-list
// file.

#include "ActionTestSupport.h"

#include "playlist/AdContainerPlaylistItem.h"
#include "playlist/AdRegionContainerPlaylistItem.h"
#include "playlist/intf/ContainerItemIntf.h"
#include "playlist/SilencePlaylistItem.h"

#include "core/Exception.h"
#include "core/FactoryIntf.h"
#include "core/SimpleXMLIntf.h"

#include <gtest/gtest.h>

#include <QFile>

#include <ctime>

using actiontest::TActionTestInstance;
using actiontest::TRecordingControl;

namespace {

// GoogleTest builds a new fixture for each test, so playlists, log, database records and temporary
// folder all start fresh.
class PlayoutActionsTest : public ::testing::Test {
protected:
    // Runs before any action is created. The media paths used below, such as /music/new.wav or
    // a.mp3, are only names; no test creates those files.
    PlayoutActionsTest() { Factory()->SetDefaultImportTasks({}); }

    const Ref<IInstanceData>& Instance() { return fInstance.Instance(); }
    Ref<IFactory> Factory() { return fInstance.GetFactory(); }
    // The index goes unchecked into fControls, so only 0 and 1 are valid. The reference lasts as
    // long as the fixture.
    TRecordingControl& Control(int iIndex = 0) { return *fInstance.fControls[iIndex]; }

    // GoogleTest's fatal assertions cannot be used in a function that returns a value, so a
    // missing class is recorded with its ID and the null reference is still returned.
    Ref<IAction> NewAction(const QString& iClassID)
    {
        Ref<IAction> action
            = Supports<IAction>(Factory()->CreateObjectByClassID(IAction::IID, iClassID));
        EXPECT_TRUE(action) << iClassID.toStdString();
        return action;
    }
    // Appends to what the control already holds, so a test that reuses a control clears it first.
    void Fill(TRecordingControl& iControl, const QStringList& iTitles)
    {
        for (const QString& title : iTitles) {
            Ref<IPlaylistItem> item = Factory()->CreateDummyPlaylistItem();
            item->SetTitle(title);
            iControl.Add(Ref<IInterface>(item));
        }
    }
    static QStringList Titles(IPlaylist& iPlaylist)
    {
        QStringList titles;
        for (std::int32_t i = 0; i < iPlaylist.GetCount(); ++i)
            titles.append(iPlaylist.GetItem(i)->GetTitle());
        return titles;
    }
    // The file object goes out of scope on return, which flushes and closes the file before an
    // action opens the path.
    QString WriteFile(const QString& iName, const QByteArray& iBytes)
    {
        const QString path = fInstance.fDir.File(iName);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(iBytes);
        return path;
    }
    // Returns an empty string when nothing was thrown, so comparing the result with an expected
    // message also fails if the call succeeds. Exceptions of other types pass through.
    static QString ErrorOf(const std::function<void()>& iCall)
    {
        try {
            iCall();
        } catch (const Exception& e) {
            return e.Message();
        }
        return {};
    }

    TActionTestInstance fInstance;
};

} // namespace

// Each row starts from the items A, B and C and runs one action on the second playlist. The new
// item goes to the next index, or to the top when that is -1. The play actions then start a
// stopped playlist with "Play" and fade a playing one with "Next"; the insert actions send no
// command in either state.
TEST_F(PlayoutActionsTest, ItemActionsInsertAtTheNextPlaceAndStartOrFadeToIt)
{
    const struct {
        const char* ClassID;
        bool Playing;
        std::int32_t NextIndex;
        // The index where the new item must be found: the same as NextIndex, except that -1
        // becomes 0.
        std::int32_t Place;
        std::vector<std::string> Commands;
    } cases[] = {
        { "PlayFile", false, 1, 1, { "Play" } },
        { "PlayFile", true, 1, 1, { "Next" } },
        { "PlayFile", true, -1, 0, { "Next" } },
        { "InsertFile", true, 2, 2, {} },
        { "PlayStream", false, 1, 1, { "Play" } },
        { "InsertStream", true, -1, 0, {} },
        { "PlayNetworkFile", true, 1, 1, { "Next" } },
        { "InsertNetworkFile", false, 1, 1, {} },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.ClassID) + (c.Playing ? " playing" : " stopped"));
        // All rows share this control, so the items and commands of the row before have to go
        // first.
        TRecordingControl& control = Control(1);
        control.Clear();
        control.Commands.clear();
        Fill(control, { "A", "B", "C" });
        control.Playing = c.Playing;
        control.NextIndex = c.NextIndex;
        Ref<IAction> action = NewAction(QString::fromLatin1(c.ClassID));
        // The action's own playlist wins over the first argument of Execute, which is 0 below. The
        // item must therefore land in control 1, and control 0 must stay without commands.
        action->SetPlaylist(1);
        if (Supports<IBaseFileAction>(action))
            action->SetField(QStringLiteral("Filename"), QStringLiteral("/music/new.wav"));
        if (const Ref<IURLAction> url = Supports<IURLAction>(action)) {
            url->SetURL(QStringLiteral("/music/new.wav"));
            url->SetItemTitle(QStringLiteral("new"));
        }
        action->Execute(0, 0);
        // Three items plus the new one. The check is fatal because the next step reads an item by
        // index.
        ASSERT_EQ(control.GetCount(), 4);
        const Ref<IPlaylistItem> inserted = control.GetItem(c.Place);
        // The file actions are given no title here, so any title that contains "new" is accepted.
        EXPECT_TRUE(inserted->GetTitle() == QStringLiteral("new")
            || inserted->GetTitle().contains(QStringLiteral("new")))
            << inserted->GetTitle().toStdString();
        EXPECT_EQ(control.Commands, c.Commands);
        EXPECT_TRUE(Control(0).Commands.empty());
    }
}

// Without a duration the stream is infinite, and with one it is finite. Variables are expanded in
// the URL only, and only when the option is set; a title with %H is kept literally.
TEST_F(PlayoutActionsTest, StreamActionsMakeAnEndlessOrATimedStreamAndExpandOnlyTheURL)
{
    Ref<IAction> endless = NewAction(QStringLiteral("InsertStream"));
    endless->SetField(QStringLiteral("URL"), QStringLiteral("http://radio.example/%H"));
    endless->SetField(QStringLiteral("ItemTitle"), QStringLiteral("News %H"));
    endless->SetOptions({ aoUseVariables });
    // The offset is in seconds, so 3600 is one hour. The check below only requires that the URL
    // has changed and does not pin the hour that replaces %H.
    endless->SetTimeOffset(3600);
    endless->Execute(0, 0);
    // The control's next index is 0 by default, so each inserted stream goes to the top. This is
    // also why the second action's item is read from index 0 further down.
    Ref<IStreamPlaylistItem> item = Supports<IStreamPlaylistItem>(Control().GetItem(0));
    ASSERT_TRUE(item);
    EXPECT_TRUE(Supports<IInfiniteStreamPlaylistItem>(item));
    EXPECT_EQ(item->GetTitle(), QStringLiteral("News %H"));
    EXPECT_NE(item->GetURL(), QStringLiteral("http://radio.example/%H"));
    EXPECT_EQ(endless->GetCaption(), QStringLiteral("Insert stream (News %H)"));

    // No options are set on this action, so the URL must come through with its %H unexpanded. It
    // has no title either, and the caption shows the URL instead.
    Ref<IAction> hour = NewAction(QStringLiteral("InsertStream"));
    hour->SetField(QStringLiteral("URL"), QStringLiteral("http://radio.example/%H"));
    hour->SetField(QStringLiteral("Duration"), 3600.0);
    hour->Execute(0, 0);
    item = Supports<IStreamPlaylistItem>(Control().GetItem(0));
    ASSERT_TRUE(item);
    EXPECT_TRUE(Supports<IFiniteStreamPlaylistItem>(item));
    EXPECT_DOUBLE_EQ(item->GetDuration(), 3600);
    EXPECT_EQ(item->GetURL(), QStringLiteral("http://radio.example/%H"));
    EXPECT_EQ(hour->GetCaption(), QStringLiteral("Insert stream (http://radio.example/%H)"));
}

TEST_F(PlayoutActionsTest, AutomationActionsDriveTheirPlaybackControl)
{
    // These actions have no playlist of their own, so the first argument of Execute selects
    // control 1. One shared command list shows the order as well as the calls.
    for (const char* id : { "AutomationPlay", "AutomationNext", "AutomationStop" })
        NewAction(QString::fromLatin1(id))->Execute(1, 0);
    EXPECT_EQ(Control(1).Commands, (std::vector<std::string> { "Play", "Next", "Stop" }));
    // Switching automation on or off is read from the control's own state; it is not among the
    // recorded commands.
    NewAction(QStringLiteral("AutomationOn"))->Execute(0, 0);
    EXPECT_TRUE(Control(0).GetAutomation());
    NewAction(QStringLiteral("AutomationOff"))->Execute(0, 0);
    EXPECT_FALSE(Control(0).GetAutomation());
    EXPECT_EQ(NewAction(QStringLiteral("AutomationNext"))->GetCaption(),
        QStringLiteral("Fade to next item"));

    // Only playlists 0 and 1 exist. The message is the action's own and not the "Range check
    // error" that the engine throws for a bad index.
    Ref<IAction> far = NewAction(QStringLiteral("AutomationPlay"));
    far->SetPlaylist(5);
    EXPECT_EQ(ErrorOf([&] { far->Execute(0, 0); }), QStringLiteral("Invalid playlist 5"));
}

// One file serves both runs: first with the option for a single hour, then without it for the
// whole day. Loading replaces the content of the playlist, while inserting adds to it.
TEST_F(PlayoutActionsTest, PlaylistFileActionsLoadTheHourOfTheTimeWithItsOffset)
{
    const QString file = WriteFile(QStringLiteral("day.csv"),
        "09:00,,,a.mp3\r\n09:30,,,b.mp3\r\n10:00,,,c.mp3\r\n10:40,,,d.mp3\r\n");
    // One minute before ten, plus the offset of 120 seconds, gives 10:01, so the hour from 10:00
    // is taken and c and d remain. If the offset were ignored, the hour from 9:00 would give a and
    // b.
    fInstance.fNow = EncodeDateTime(2024, 5, 14, 9, 59);
    Ref<IAction> load = NewAction(QStringLiteral("LoadPlaylist"));
    load->SetField(QStringLiteral("Filename"), file);
    load->SetTimeOffset(120);
    Ref<IPlaylistAction> playlist = Supports<IPlaylistAction>(load);
    playlist->SetFileImportTasks({});
    playlist->SetPlaylistOptions({ paoCurrentHourOnly });
    load->Execute(0, 0);
    EXPECT_EQ(Titles(Control()), QStringList({ "c", "d" }));

    // Without the option all four entries load. The c and d of the first run are not repeated, so
    // the old content was replaced.
    playlist->SetPlaylistOptions({});
    load->Execute(0, 0);
    EXPECT_EQ(Titles(Control()), QStringList({ "a", "b", "c", "d" }));
    EXPECT_EQ(load->GetCaption(), QStringLiteral("Load playlist (%1)").arg(file));

    // Insert at the top without a next item; load and play fades on a playing playlist.
    Control().NextIndex = -1;
    Ref<IAction> insert = NewAction(QStringLiteral("InsertAndPlayPlaylist"));
    insert->SetField(
        QStringLiteral("Filename"), WriteFile(QStringLiteral("one.csv"), "11:00,,,x.mp3\r\n"));
    Control().Playing = true;
    insert->Execute(0, 0);
    EXPECT_EQ(Titles(Control()).first(), QStringLiteral("x"));
    EXPECT_EQ(Control().Commands, (std::vector<std::string> { "Next" }));

    // The format is chosen by the file extension, and "nope" has no importer. The action must fail
    // and leave the playlist alone.
    Ref<IAction> unknown = NewAction(QStringLiteral("AppendPlaylist"));
    unknown->SetField(QStringLiteral("Filename"), WriteFile(QStringLiteral("list.nope"), "x"));
    EXPECT_EQ(
        ErrorOf([&] { unknown->Execute(0, 0); }), QStringLiteral("Unknown file extension: nope"));
    // Four items from the day file and the inserted x; the failed append added nothing.
    EXPECT_EQ(Control().GetCount(), 5);
}

// With no next index the action has to work out from the item states and the players where the
// upcoming part begins. With a next index it begins there.
TEST_F(PlayoutActionsTest, ShuffleWithoutANextItemKeepsHistoryAndLoadedItemsInPlace)
{
    const QStringList titles
        = { "played", "on air", "loaded", "1", "2", "3", "4", "5", "6", "7", "8", "9" };
    Fill(Control(), titles);
    // Item 0 counts as history through its state, items 1 and 2 through being loaded in a player.
    // Shuffling may therefore start at index 3 at the earliest.
    Control().GetMetadata(0)->SetState(pisPlayed);
    Control().Loaded = { Control().GetItem(1).get(), Control().GetItem(2).get() };
    Control().NextIndex = -1;
    Ref<IAction> shuffle = NewAction(QStringLiteral("ShufflePlaylist"));
    EXPECT_EQ(shuffle->GetCaption(), QStringLiteral("Shuffle playlist ()"));
    bool changed = false;
    // A correct shuffle can return the old order by chance, for nine items once in 362,880 if all
    // orders are equally likely. Repeating up to ten times makes a false failure negligible, and
    // each run also checks the three fixed items.
    for (int run = 0; run < 10 && !changed; ++run) {
        shuffle->Execute(0, 0);
        const QStringList now = Titles(Control());
        EXPECT_EQ(now.mid(0, 3), titles.mid(0, 3));
        changed = now != titles;
    }
    EXPECT_TRUE(changed);

    Control().Loaded.clear();
    // Now only the items at 10 and 11 may move. Whether they did is not checked, since two items
    // often keep their order.
    Control().NextIndex = 10;
    // The earlier runs have already mixed the list, so the comparison needs a new snapshot and not
    // the original titles.
    const QStringList before = Titles(Control());
    shuffle->Execute(0, 0);
    EXPECT_EQ(Titles(Control()).mid(0, 10), before.mid(0, 10));
}

// At 10:20 the first slot is 10:00, or 11:00 with paoNextPlaylist, and each further hour is
// requested separately. No database ID is set on these actions, and the hours come from DB1, the
// single database in the list.
TEST_F(PlayoutActionsTest, DatabaseActionsFetchConsecutiveHoursFromTheHourOfTheTime)
{
    const struct {
        const char* ClassID;
        TDatabasePlaylistActionOptions Options;
        QStringList Titles;
    } cases[] = {
        { "DatabaseLoadPlaylist", {}, { "10:00", "11:00", "12:00" } },
        { "DatabaseLoadPlaylist", { paoNextPlaylist }, { "11:00", "12:00", "13:00" } },
    };
    for (const auto& c : cases) {
        Ref<IAction> action = NewAction(QString::fromLatin1(c.ClassID));
        action->SetField(QStringLiteral("Hours"), 3);
        action->SetField(QStringLiteral("SubPlaylist"), 2);
        Supports<IDatabasePlaylistAction>(action)->SetPlaylistOptions(c.Options);
        action->Execute(0, 0);
        // An exact match also shows that the second load replaced the three hours of the first.
        EXPECT_EQ(Titles(Control()), c.Titles);
    }
    // Two cases of three hours make six requests, and each must have passed on sub-playlist 2.
    EXPECT_EQ(fInstance.fDatabase->SubPlaylists, (std::vector<std::int32_t>(6, 2)));

    // A new append action fetches the next hour; one read without options has none.
    Ref<IAction> append = NewAction(QStringLiteral("DatabaseAppendPlaylist"));
    EXPECT_EQ(Supports<IDatabasePlaylistAction>(append)->GetPlaylistOptions(),
        (TDatabasePlaylistActionOptions { paoNextPlaylist }));
    // The element holds nothing but its class name, so reading it must clear the option that the
    // new action started with.
    append->LoadFromXML(
        CreateXMLDocFromXML(QStringLiteral("<Action Class=\"DatabaseAppendPlaylist\"/>"))
            ->GetDocumentElement());
    EXPECT_TRUE(Supports<IDatabasePlaylistAction>(append)->GetPlaylistOptions().IsEmpty());

    Ref<IAction> unknown = NewAction(QStringLiteral("DatabaseInsertPlaylist"));
    // Only DB1 is registered, so the lookup has to fail with the requested ID in the message.
    Supports<IDatabaseAction>(unknown)->SetDatabaseID(QStringLiteral("DB9"));
    EXPECT_EQ(ErrorOf([&] { unknown->Execute(0, 0); }), QStringLiteral("Unknown database: DB9"));
}

// Skipped items stay in the playlist and are only marked, so the count remains four.
TEST_F(PlayoutActionsTest, SkipToCurrentTimeSkipsTheItemsThatEndedBeforeNow)
{
    // Real-time items at 10:00, 10:05, 10:15 and 10:30; it is 10:20.
    fInstance.fDatabase->Items = 4;
    // In seconds. The second item ends at 10:15 and is skipped; the third runs from 10:15 to
    // 10:30, covers 10:20 and must stay normal, as must the one after it.
    fInstance.fDatabase->ItemSeconds = { 300, 600, 900, 600 };
    Ref<IAction> action = NewAction(QStringLiteral("DatabaseLoadPlaylist"));
    Supports<IDatabasePlaylistAction>(action)->SetPlaylistOptions({ paoSkipToCurrentTime });
    action->Execute(0, 0);
    ASSERT_EQ(Control().GetCount(), 4);
    std::vector<TPlaylistItemState> states;
    // The state belongs to the metadata of the playlist entry, not to the item.
    for (std::int32_t i = 0; i < 4; ++i)
        states.push_back(Control().GetMetadata(i)->GetState());
    EXPECT_EQ(
        states, (std::vector<TPlaylistItemState> { pisSkipped, pisSkipped, pisNormal, pisNormal }));
}

// The time is 14:10, so the slot is 14:00. The later parts reuse the action with other options and
// also cover a failed advertising update and an empty hour.
TEST_F(PlayoutActionsTest, FixedTimeOptionsPutATimedDummyFirst)
{
    fInstance.fNow = EncodeDateTime(2024, 5, 14, 14, 10);
    Ref<IAction> action = NewAction(QStringLiteral("DatabaseLoadPlaylist"));
    Ref<IDatabasePlaylistAction> database = Supports<IDatabasePlaylistAction>(action);
    database->SetPlaylistOptions({ paoFixedTime, paoFixedTimeDummy });
    action->Execute(0, 0);
    ASSERT_EQ(Titles(Control()), QStringList({ "Top of the hour", "14:00" }));
    EXPECT_EQ(Control().GetItem(0)->GetTiming(), timHard);
    // A fix time is a fraction of a day: 14:00 is 14/24, about 0.5833. The tolerance of 1e-9 days
    // is just under a tenth of a millisecond.
    EXPECT_NEAR(Control().GetItem(0)->GetFixTime(), 14 / 24.0, 1e-9);

    // Without the dummy option the timing goes onto the first item of the hour itself, here as
    // soft timing.
    database->SetPlaylistOptions({ paoFixedTime, paoSoftFixedTime });
    action->Execute(0, 0);
    ASSERT_EQ(Titles(Control()), QStringList({ "14:00" }));
    EXPECT_EQ(Control().GetItem(0)->GetTiming(), timSoft);

    // Without an advertising module the update is a warning and the hour is used.
    database->SetPlaylistOptions({ paoUpdateAdvertising, paoErrorIfEmpty });
    // paoErrorIfEmpty is set as well but must not trigger, because the hour still has its one
    // item.
    action->Execute(0, 0);
    EXPECT_EQ(Titles(Control()), QStringList({ "14:00" }));
    bool warned = false;
    for (const auto& entry : fInstance.fLog.Entries())
        warned |= entry.Category == lcWarning
            && entry.Message.startsWith(QStringLiteral("Error updating advertising: "));
    EXPECT_TRUE(warned);

    // The options of the last run still apply, so an hour without items is now an error.
    fInstance.fDatabase->Items = 0;
    EXPECT_EQ(ErrorOf([&] { action->Execute(0, 0); }),
        QStringLiteral("The retrieved database playlist is empty."));
    // The old item is still there, so the empty result was detected before the playlist was
    // cleared.
    EXPECT_EQ(Titles(Control()), QStringList({ "14:00" }));
}

// Saves one filled-in action of each registered class, reads the list back and compares the two.
// Then it reads a short list in the older form.
TEST_F(PlayoutActionsTest, EveryActionRoundTripsThroughAnActionListFile)
{
    Ref<IActionList> list = Factory()->CreateActionList();
    QStringList ids;
    // Asking the factory for its classes brings in any action class registered later without a
    // change here.
    for (const Ref<IFactoryClass>& factoryClass : Factory()->GetClasses(IAction::IID)) {
        const QString id = factoryClass->GetClassID();
        Ref<IAction> action = NewAction(id);
        action->SetTitle(id + QStringLiteral(" title"));
        QStringList texts;
        if (Supports<IBaseFileAction>(action))
            texts << QStringLiteral("Filename");
        if (Supports<IURLAction>(action))
            texts << QStringLiteral("URL") << QStringLiteral("ItemTitle");
        if (Supports<IPlaylistAction>(action))
            texts << QStringLiteral("FileFormat");
        if (Supports<IDatabasePlaylistAction>(action))
            texts << QStringLiteral("DatabaseID") << QStringLiteral("PostprocessingScript");
        // Each value contains its field name, so two fields swapped in saving or loading would
        // show up.
        for (const QString& field : texts)
            action->SetField(field, QStringLiteral("x:") + field);
        // The half second shows whether fractions survive the trip through the file.
        if (Ref<IStreamAction> stream = Supports<IStreamAction>(action))
            stream->SetDuration(90.5);
        if (Ref<IPlaylistAction> playlist = Supports<IPlaylistAction>(action)) {
            playlist->SetFileImportTasks({ fitTags, fitDuration });
            playlist->SetPlaylistOptions({ paoCurrentHourOnly });
        }
        if (Ref<IDatabasePlaylistAction> database = Supports<IDatabasePlaylistAction>(action)) {
            database->SetSubPlaylist(3);
            database->SetPlaylistOptions({ paoFixedTime, paoSystemLogWarnings });
            action->SetField(QStringLiteral("Hours"), 2);
        }
        list->Add(Ref<IInterface>(action));
        ids.append(id);
    }
    // The loop above cannot notice a class that is not registered, so the expected IDs are listed
    // by hand.
    for (const char* id : { "PlayFile", "InsertFile", "PlayStream", "InsertStream",
             "PlayNetworkFile", "InsertNetworkFile", "LoadPlaylist", "LoadAndPlayPlaylist",
             "InsertPlaylist", "InsertAndPlayPlaylist", "AppendPlaylist", "ShufflePlaylist",
             "AutomationOn", "AutomationOff", "AutomationPlay", "AutomationNext", "AutomationStop",
             "DatabaseLoadPlaylist", "DatabaseLoadAndPlayPlaylist", "DatabaseInsertPlaylist",
             "DatabaseInsertAndPlayPlaylist", "DatabaseAppendPlaylist" })
        EXPECT_TRUE(ids.contains(QString::fromLatin1(id))) << id;

    const QString file = fInstance.fDir.File(QStringLiteral("all.qva"));
    list->SaveToFile(file);
    Ref<IActionList> loaded = Factory()->CreateActionList();
    loaded->LoadFromFile(file);
    ASSERT_EQ(loaded->GetCount(), list->GetCount());
    // Both sides come from the same writer, so a field that it leaves out would go unnoticed. The
    // text checks below look at the file itself for some of them.
    for (std::int32_t i = 0; i < list->GetCount(); ++i)
        EXPECT_EQ(loaded->GetItem(i)->GetXML(), list->GetItem(i)->GetXML()) << ids[i].toStdString();
    const QString text = QString::fromUtf8(testsupport::ReadFileBytes(file));
    EXPECT_TRUE(text.contains(QStringLiteral("<FileImportTasks>")));
    // Database actions write their options as PlaylistOption elements, whereas playlist file
    // actions use Option. FixedTime was set only on the former and CurrentHourOnly only on the
    // latter.
    EXPECT_TRUE(text.contains(QStringLiteral("<PlaylistOption Name=\"FixedTime\" Value=\"on\"")));
    EXPECT_TRUE(text.contains(QStringLiteral("<Option Name=\"CurrentHourOnly\" Value=\"on\"")));

    // The older form names the element after the class.
    const QString old = WriteFile(QStringLiteral("old.qva"),
        "<?xml version=\"1.0\"?>\r\n<ActionList>\r\n"
        "<PlayStream><URL>http://radio.example/</URL><Duration>60</Duration></PlayStream>\r\n"
        "<AutomationPlay><Playlist>1</Playlist></AutomationPlay>\r\n"
        "<DatabaseAppendPlaylist><Hours>2</Hours></DatabaseAppendPlaylist>\r\n"
        "</ActionList>\r\n");
    // The same list object is loaded again. A count of three shows that the actions it held before
    // are gone.
    loaded->LoadFromFile(old);
    ASSERT_EQ(loaded->GetCount(), 3);
    Ref<IStreamAction> stream = Supports<IStreamAction>(loaded->GetItem(0));
    ASSERT_TRUE(stream);
    EXPECT_EQ(stream->GetURL(), QStringLiteral("http://radio.example/"));
    EXPECT_DOUBLE_EQ(stream->GetDuration(), 60);
    EXPECT_EQ(loaded->GetItem(1)->GetPlaylist(), 1);
    EXPECT_EQ(loaded->GetItem(1)->GetCaption(), QStringLiteral("Start automation playback"));
    EXPECT_EQ(loaded->GetItem(2)->GetField(QStringLiteral("Hours")).toInt(), 2);
}

// The first run removes the empty containers, the second lets a script fail without consequence,
// and the third turns the same failure into an error.
TEST_F(PlayoutActionsTest, EmptyAdvertisingIsRemovedAndAFailingScriptStopsOnlyWhenAsked)
{
    // Runs for each hour that the database hands out. Every container is inserted at the top, so
    // the hour becomes empty, ads, empty, 10:00 and then the region container, five entries in
    // all.
    fInstance.fDatabase->Shape = [this](const Ref<IPlaylist>& iHour) {
        for (bool empty : { true, false, true }) {
            Ref<IAdContainerPlaylistItem> ad(NewObject<TAdContainerPlaylistItem>(Instance()));
            // Thirty seconds of silence are enough to make this container count as filled.
            if (!empty) {
                Ref<IPlaylistItem> spot(NewObject<TSilencePlaylistItem>(Instance()));
                spot->SetDuration(30);
                ad->GetPlaylist()->Add(Ref<IInterface>(spot));
            }
            ad->SetTitle(empty ? QStringLiteral("empty") : QStringLiteral("ads"));
            iHour->Insert(0, Ref<IInterface>(ad));
        }
        // The region container gets no content, so paoRemoveEmptyAdvertising has to take it out
        // too, leaving "ads" and "10:00".
        iHour->Add(Ref<IInterface>(NewObject<TAdRegionContainerPlaylistItem>(Instance())));
    };
    Ref<IAction> action = NewAction(QStringLiteral("DatabaseLoadPlaylist"));
    Ref<IDatabasePlaylistAction> database = Supports<IDatabasePlaylistAction>(action);
    database->SetPlaylistOptions({ paoRemoveEmptyAdvertising });
    action->Execute(0, 0);
    EXPECT_EQ(Titles(Control()), QStringList({ "ads", "10:00" }));

    // No scripting module runs here: the script fails with "Module not found".
    action->SetField(QStringLiteral("PostprocessingScript"), QStringLiteral("hour.qvs"));
    // With no options nothing is removed and the failed script is only logged, so all five entries
    // arrive.
    database->SetPlaylistOptions({});
    action->Execute(0, 0);
    EXPECT_EQ(Control().GetCount(), 5);
    bool logged = false;
    for (const auto& entry : fInstance.fLog.Entries())
        logged |= entry.Category == lcError && entry.Message == QStringLiteral("Module not found");
    EXPECT_TRUE(logged);

    // Starting from an empty playlist, a count of zero after the error proves that the hour was
    // not loaded.
    Control().Clear();
    database->SetPlaylistOptions({ paoErrorIfPostprocessingFails });
    EXPECT_EQ(ErrorOf([&] { action->Execute(0, 0); }), QStringLiteral("Module not found"));
    EXPECT_EQ(Control().GetCount(), 0);
}

// Shows the order of the two steps by making both impossible and looking at which error comes out.
TEST_F(PlayoutActionsTest, LoadAndPlayFindsItsPlaybackControlBeforeItReadsTheFile)
{
    // none.csv is never created. If the file were read first, the message would concern the file
    // and not playlist 5.
    Ref<IAction> action = NewAction(QStringLiteral("LoadAndPlayPlaylist"));
    action->SetField(QStringLiteral("Filename"), fInstance.fDir.File(QStringLiteral("none.csv")));
    action->SetPlaylist(5);
    EXPECT_EQ(ErrorOf([&] { action->Execute(0, 0); }), QStringLiteral("Invalid playlist 5"));

    // With -1 the action has no playlist of its own, so the first argument of Execute applies and
    // selects control 0.
    action->SetPlaylist(-1);
    action->SetField(
        QStringLiteral("Filename"), WriteFile(QStringLiteral("new.csv"), "10:00,,,n.mp3\r\n"));
    // The old item must disappear on loading, and since the control is not playing, the command is
    // "Play" and not "Next".
    Fill(Control(), { "old" });
    action->Execute(0, 0);
    EXPECT_EQ(Titles(Control()), QStringList({ "n" }));
    EXPECT_EQ(Control().Commands, (std::vector<std::string> { "Play" }));
}

TEST_F(PlayoutActionsTest, AnAdvertisingUpdateIsReportedAndSavedOnlyWhenItChangedSomething)
{
    Ref<actiontest::TAdvertisingStandIn> ads(
        NewObject<actiontest::TAdvertisingStandIn>(Instance()));
    // The local reference is kept so that Changed can be altered after the module has been added
    // to the list.
    fInstance.fModules->Add(Ref<IModule>(ads));
    ads->Inspected = 2;
    ads->Messages = QStringList { QStringLiteral("Spots, block 1 has errors, refusing to update") };
    Ref<IAction> action = NewAction(QStringLiteral("DatabaseLoadPlaylist"));
    Supports<IDatabasePlaylistAction>(action)->SetPlaylistOptions(
        { paoUpdateAdvertising, paoUpdateAdvertisingSave });
    // Counts exact matches over the whole log since the start of the test, so the numbers add up
    // from run to run.
    const auto logged = [this](TLogCategory iCategory, const QString& iText) {
        int count = 0;
        for (const auto& entry : fInstance.fLog.Entries())
            count += entry.Category == iCategory && entry.Message == iText;
        return count;
    };
    // Two containers inspected and none changed: the message and the summary are logged, but no
    // save is attempted, although the save option is set.
    action->Execute(0, 0);
    EXPECT_EQ(logged(lcError, ads->Messages.first()), 1);
    EXPECT_EQ(logged(lcInfo, QStringLiteral("Advertising containers inspected: 2, changed: 0")), 1);
    const QString unsaved = QStringLiteral("Error saving playlist: Invalid database type");
    EXPECT_EQ(logged(lcWarning, unsaved), 0);

    // A changed hour goes back to the database; this one takes no playlists, so the hour is
    // used unsaved.
    ads->Changed = 1;
    // The count goes from 0 to 1, so the warning comes from this run. A failed save must not stop
    // the hour from being loaded.
    action->Execute(0, 0);
    EXPECT_EQ(logged(lcWarning, unsaved), 1);
    EXPECT_EQ(Titles(Control()), QStringList({ "10:00" }));
}

TEST_F(PlayoutActionsTest, AnHourThatTheClockSkipsMovesTheSlotsOnByAnHour)
{
    // qgetenv returns a null array for a variable that is not set and an empty one for a variable
    // set to nothing. The restoring code below needs that difference.
    const QByteArray zone = qgetenv("TZ");
    qputenv("TZ", "Europe/Berlin");
    // Makes the C library read the changed variable; without it, local time could still follow the
    // previous zone.
    tzset();
    // On 31 March 2024 the clocks go from 02:00 to 03:00.
    fInstance.fNow = EncodeDateTime(2024, 3, 31, 1, 20);
    Ref<IAction> action = NewAction(QStringLiteral("DatabaseLoadPlaylist"));
    action->SetField(QStringLiteral("Hours"), 3);
    // The slots start at 1:00. The next would be 2:00, which does not exist on this day, so it
    // becomes 3:00 and the one after it 4:00, with no hour requested twice.
    action->Execute(0, 0);
    std::vector<int> hours;
    for (TDateTime slot : fInstance.fDatabase->Slots)
        hours.push_back(DecodeDateTime(slot).Hour);
    // The zone applies to the whole process, so it is put back for the tests that follow, and a
    // variable that was not set before is removed again.
    if (zone.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", zone);
    tzset();
    EXPECT_EQ(hours, (std::vector<int> { 1, 3, 4 }));
}
