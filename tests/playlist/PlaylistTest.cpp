// The playlist: history counts, unique place IDs, reading stored playlists, inserting files
// and folders, change reporting, error checks and saving through exporters.

#include "PlaylistTestSupport.h"

#include "playlist/OnlyCueablePlaylist.h"
#include "playlist/Playlist.h"
#include "playlist/PlaylistItem.h"
#include "playlist/FilePlaylistItem.h"

#include "core/SimpleXMLIntf.h"
#include "core/StringsIntf.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

// Not cueable: the plain item base.
class TUncueableItem : public TPlaylistItem {
public:
    static const TClassInfo& ClassInfo()
    {
        // The class ID doubles as an element name in stored playlists: "<Dummy/>" in the loading
        // test becomes an item of this class.
        static const TClassInfo sInfo
            = TClassInfo::Of<TUncueableItem, TPlaylistItem>("TUncueableItem",
                Attributes(ClassIDAttribute("Dummy"), ClassDescriptionAttribute("Dummy")));
        return sInfo;
    }
    using TPlaylistItem::TPlaylistItem;
    QString GetSummary() override { return GetTitle(); }
    // Reports the comment as the error, so a test makes an item faulty by setting a comment and
    // sound again by clearing it.
    QString ErrorCheck() override { return GetComment(); }
};

// Knows ".mp3" files as audio, makes playlists and stand-in file items, and lists the item
// classes the playlists read.
class TPlaylistFactory : public TFactoryStub {
public:
    explicit TPlaylistFactory(const Ref<IInstanceData>& iInstance)
        : fInstance(&iInstance)
    {
        // Loading a stored playlist finds the class of each item by its class ID among those
        // registered here. An item class left out could not be read back.
        Register<TFilePlaylistItem>(IPlaylistItem::IID);
        Register<TUncueableItem>(IPlaylistItem::IID);
    }
    Ref<IPlaylist> CreatePlaylist() override
    {
        return Ref<IPlaylist>(static_cast<IPlaylist*>(NewObject<TPlaylist>(Instance())));
    }
    // Takes any name without looking at the disk or at its ending, so tests can use paths that
    // don't exist. Which files of a folder get this far is decided by IsAudioFile.
    Ref<IPlaylistItem> CreatePlaylistItemFromFile(
        const QString& iFilename, TFileImportTasks, const Ref<IItemLookup>&) override
    {
        Ref<IFilePlaylistItem> item(
            static_cast<IFilePlaylistItem*>(NewObject<TFilePlaylistItem>(Instance())));
        item->SetFilename(iFilename);
        return item;
    }
    // Compares the ending exactly, so ".MP3" would not count as audio.
    bool IsAudioFile(const QString& iFilename) override { return iFilename.endsWith(".mp3"); }

private:
    const Ref<IInstanceData>& Instance() { return *fInstance; }

    const Ref<IInstanceData>* fInstance;
};

class PlaylistModelTest : public PlaylistTest {
protected:
    // The body runs after the members are built, so the factory is complete when the instance data
    // gets its address.
    PlaylistModelTest() { fInstance.UseFactory(&fPlaylistFactory); }

    // Keeps a plain pointer to the new list beside the returned reference, for calls that
    // IPlaylist doesn't offer and for TChangeRecorder. The pointer doesn't keep the list alive,
    // and the next call replaces it.
    Ref<IPlaylist> NewPlaylist()
    {
        fLast = NewObject<TPlaylist>(Instance());
        return Ref<IPlaylist>(static_cast<IPlaylist*>(fLast));
    }
    // Gives an item that cannot be cued. Tests that need a file item get one from the factory
    // instead.
    Ref<IPlaylistItem> NewItem(const QString& iTitle = {})
    {
        Ref<IPlaylistItem> item(static_cast<IPlaylistItem*>(NewObject<TUncueableItem>(Instance())));
        item->SetTitle(iTitle);
        return item;
    }
    // A playlist of plain items with the given states.
    Ref<IPlaylist> WithStates(std::initializer_list<TPlaylistItemState> iStates)
    {
        Ref<IPlaylist> playlist = NewPlaylist();
        for (TPlaylistItemState state : iStates) {
            playlist->Add(NewItem());
            // The state belongs to the place and not to the item, so it can be set only once the
            // item has been added, on the last index.
            playlist->GetMetadata(playlist->GetCount() - 1)->SetState(state);
        }
        return playlist;
    }

    TPlaylistFactory fPlaylistFactory { &fInstance };
    TPlaylist* fLast = nullptr;
};

// Matches a braced GUID with capital digits only. The anchors refuse any text around it.
const QRegularExpression kGUID(
    QStringLiteral("^\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\}$"));

TEST_F(PlaylistModelTest, HistoryCountsStopAtTheFirstUnplayedPlaceOrCountAll)
{
    // Played and skipped places both count as history. The count stops at the third, normal place
    // and gives 2, while the total also takes the played one after it and gives 3.
    Ref<IPlaylist> playlist = WithStates({ pisPlayed, pisSkipped, pisNormal, pisPlayed });
    EXPECT_EQ(playlist->GetHistoryCount(), 2);
    // Must come before the next check, which makes another list and so moves fLast to it.
    EXPECT_EQ(fLast->GetTotalHistoryCount(), 3);
    EXPECT_EQ(WithStates({})->GetHistoryCount(), 0);
}

TEST_F(PlaylistModelTest, PlaceIDsAreUniqueWithinTheList)
{
    Ref<IPlaylist> playlist = NewPlaylist();
    playlist->Add(NewItem());
    const QString first = playlist->GetMetadata(0)->GetUniqueID();
    EXPECT_TRUE(kGUID.match(first).hasMatch()) << first.toStdString();

    Ref<IPlaylist> other = NewPlaylist();
    other->Add(NewItem());
    // Forces a clash: the other list now has a place with the very ID already used in the first
    // list.
    other->GetMetadata(0)->SetUniqueID(first);
    other->Add(NewItem());
    // An ID need not look like a GUID. Any free text is kept as it is.
    other->GetMetadata(1)->SetUniqueID("{mine}");

    // Copied in with their metadata: the taken ID is replaced, the free one kept.
    playlist->Append(other, true);
    ASSERT_EQ(playlist->GetCount(), 3);
    // The place already in the list keeps its ID; it is the newcomer that gets a fresh one.
    EXPECT_EQ(playlist->GetMetadata(0)->GetUniqueID(), first);
    EXPECT_NE(playlist->GetMetadata(1)->GetUniqueID(), first);
    EXPECT_TRUE(kGUID.match(playlist->GetMetadata(1)->GetUniqueID()).hasMatch());
    EXPECT_EQ(playlist->GetMetadata(2)->GetUniqueID(), "{mine}");
    // Never the other list's metadata object itself.
    EXPECT_NE(playlist->GetMetadata(2).get(), other->GetMetadata(1).get());

    // IDs are compared with their case, and one that is not in the list gives -1.
    EXPECT_EQ(playlist->IndexOfUniqueID("{mine}"), 2);
    EXPECT_EQ(playlist->IndexOfUniqueID("{MINE}"), -1);
}

TEST_F(PlaylistModelTest, StoredPlaylistLoadsWithCurrentClassesAndNothingOnAir)
{
    Ref<IPlaylist> playlist = NewPlaylist();
    // Covers both ways to store an item, a "PlaylistItem" element with a Class attribute and an
    // element named after the class. The first two places share the ID "{A}", and the third has
    // none.
    playlist->LoadFromXML(CreateXMLDocFromXML(
        "<Playlist Title=\"Morning\">"
        "<PlaylistItem Class=\"MP3File\" ID=\"{A}\" "
        "State=\"Playing\"><Filename>/a.mp3</Filename></PlaylistItem>"
        "<MP3File ID=\"{A}\" State=\"Played\"><Filename>/b.mp3</Filename></MP3File>"
        "<Dummy/>"
        "</Playlist>")
                              ->GetDocumentElement());
    ASSERT_EQ(playlist->GetCount(), 3);
    EXPECT_EQ(playlist->GetTitle(), "Morning");
    // Both spellings have to lead to the same file item class.
    for (int i = 0; i < 2; ++i)
        EXPECT_TRUE(playlist->GetItem(i)->IsFile()) << i;
    EXPECT_EQ(playlist->GetItem(1)->AsFile()->GetFilename(), "/b.mp3");
    // No item can be on air just after loading, so "Playing" is read as normal. "Played" is
    // history and stays.
    EXPECT_EQ(playlist->GetMetadata(0)->GetState(), pisNormal);
    EXPECT_EQ(playlist->GetMetadata(1)->GetState(), pisPlayed);
    // The first place to claim "{A}" keeps it. The second gets a new ID, and so does the third,
    // which came without one.
    EXPECT_EQ(playlist->GetMetadata(0)->GetUniqueID(), "{A}");
    EXPECT_TRUE(kGUID.match(playlist->GetMetadata(1)->GetUniqueID()).hasMatch());
    EXPECT_TRUE(kGUID.match(playlist->GetMetadata(2)->GetUniqueID()).hasMatch());
}

TEST_F(PlaylistModelTest, SavedFormCarriesTitleBaseTimeAndPlaceFieldsButNoCalculatedData)
{
    Ref<IPlaylist> playlist = NewPlaylist();
    playlist->SetTitle("Evening");
    playlist->SetBaseTime(0.75);
    playlist->Add(NewItem("One"));
    playlist->GetMetadata(0)->SetUniqueID("{ONE}");
    playlist->GetMetadata(0)->SetState(pisSkipped);
    // A calculated value, set only to show that it stays behind when the list is saved.
    playlist->GetMetadata(0)->SetStartTime(sttCalculated, 0.5);

    Ref<ISXMLDocument> doc = CreateXMLDoc();
    // The node is created for the given document but read back directly below, so no XML text is
    // written or parsed in between.
    Ref<ISXMLNode> node = playlist->SaveAsXML(doc, 0);
    EXPECT_EQ(node->GetNodeName(), "Playlist");
    EXPECT_EQ(node->GetAttribute("Title"), "Evening");

    Ref<IPlaylist> copy = NewPlaylist();
    copy->LoadFromXML(node);
    EXPECT_EQ(copy->GetTitle(), "Evening");
    // The base time is a fraction of a day; 0.75 is 18:00.
    EXPECT_DOUBLE_EQ(copy->GetBaseTime(), 0.75);
    ASSERT_EQ(copy->GetCount(), 1);
    EXPECT_EQ(copy->GetItem(0)->GetTitle(), "One");
    EXPECT_EQ(copy->GetMetadata(0)->GetUniqueID(), "{ONE}");
    EXPECT_EQ(copy->GetMetadata(0)->GetState(), pisSkipped);
    // The copy reads -1, the mark of a start time not worked out, and not the 0.5 of the original.
    EXPECT_EQ(copy->GetMetadata(0)->GetStartTime(sttCalculated), -1);
}

TEST_F(PlaylistModelTest, InsertFilesExpandsFoldersToTheirAudioFilesOnly)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath("music/sub"));
    for (const char* name : { "music/b.mp3", "music/sub/a.mp3", "music/notes.txt", "single.txt" }) {
        QFile file(dir.filePath(name));
        // Opening for writing creates the empty file, and the QFile closes it at the end of the
        // round. Only names matter here, so no content is needed.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    Ref<IPlaylist> playlist = NewPlaylist();
    playlist->Add(NewItem("kept"));
    // Attached after "kept" was added, so that only the changes made by InsertFiles are counted.
    TChangeRecorder changes(fLast);
    Ref<IStrings> files = CreateStrings();
    files->Add(dir.filePath("music"));
    files->Add(dir.filePath("single.txt"));

    // The folder gives its two ".mp3" files, one of them from the subfolder, and leaves out
    // "notes.txt". "single.txt" was named directly and is taken though it isn't audio, which makes
    // three.
    EXPECT_EQ(playlist->InsertFiles(0, files, {}), 3);
    ASSERT_EQ(playlist->GetCount(), 4);
    EXPECT_EQ(playlist->GetItem(0)->AsFile()->GetFilename(), dir.filePath("music/b.mp3"));
    EXPECT_EQ(playlist->GetItem(1)->AsFile()->GetFilename(), dir.filePath("music/sub/a.mp3"));
    EXPECT_EQ(playlist->GetItem(2)->AsFile()->GetFilename(), dir.filePath("single.txt"));
    EXPECT_EQ(playlist->GetItem(3)->GetTitle(), "kept");
    // Three items went in, yet listeners hear of one change.
    EXPECT_EQ(changes.fChanges.size(), 1u);

    // A folder itself: its entries sorted by name without case, subfolders offered as such.
    Ref<IPlaylist> listed = NewPlaylist();
    // Here "notes.txt" is taken, as a direct entry of the folder. The entry "sub" is expanded to
    // its audio file, so three entries again give three items.
    EXPECT_EQ(listed->InsertDirectory(0, dir.filePath("music"), {}), 3);
    EXPECT_EQ(listed->GetItem(0)->AsFile()->GetFilename(), dir.filePath("music/b.mp3"));
    EXPECT_EQ(listed->GetItem(1)->AsFile()->GetFilename(), dir.filePath("music/notes.txt"));
    EXPECT_EQ(listed->GetItem(2)->AsFile()->GetFilename(), dir.filePath("music/sub/a.mp3"));
}

TEST_F(PlaylistModelTest, ChangesReportOncePerUpdateAndTinyMetadataMovesNotAtAll)
{
    Ref<IPlaylist> playlist = NewPlaylist();
    TChangeRecorder changes(fLast);
    // Changes up to EndUpdate are held back and reported together: two items and a title make one
    // report.
    playlist->BeginUpdate();
    playlist->Add(NewItem());
    playlist->Add(NewItem());
    playlist->SetTitle("Both");
    playlist->EndUpdate();
    ASSERT_EQ(changes.fChanges.size(), 1u);
    // The report is a set of flags, so the content flag is tested alone and others may be set
    // beside it.
    EXPECT_TRUE(changes.fChanges[0] & TPlaylist::cdContent);

    Ref<IPlaylistItemMetadata> metadata = playlist->GetMetadata(0);
    metadata->SetCalculatedDuration(cdtRemaining, 10);
    // The count is taken after the first real move, so the checks below don't depend on how many
    // reports that move made.
    const std::size_t afterMove = changes.fChanges.size();
    // Near 10 a double can still tell values apart that differ by 1e-13, so this is a different
    // number. It is the metadata that treats so small a step as no change, which spares listeners
    // reports of mere rounding noise.
    metadata->SetCalculatedDuration(cdtRemaining, 10 + 1e-13);
    EXPECT_EQ(changes.fChanges.size(), afterMove);

    // A new state recalculates the list.
    metadata->SetState(pisPlayed);
    EXPECT_EQ(changes.fChanges.size(), afterMove + 1);
}

TEST_F(PlaylistModelTest, ErrorCheckMarksAndListsTheFaultyPlaces)
{
    Ref<IPlaylist> playlist = NewPlaylist();
    playlist->Add(NewItem("Good"));
    Ref<IPlaylistItem> bad = NewItem("Bad");
    // TUncueableItem gives its comment as the result of its check, so this makes the item faulty.
    bad->SetComment("File not found");
    playlist->Add(bad);

    Ref<IStrings> messages = CreateStrings();
    // Returns the number of faulty places and adds one "title: error" line for each to the
    // messages.
    EXPECT_EQ(playlist->ErrorCheck(messages, {}), 1);
    ASSERT_EQ(messages->GetCount(), 1);
    EXPECT_EQ(messages->GetItem(0), "Bad: File not found");
    EXPECT_FALSE(playlist->GetMetadata(0)->GetStatusFlags().Contains(pisfError));
    EXPECT_TRUE(playlist->GetMetadata(1)->GetStatusFlags().Contains(pisfError));

    bad->SetComment("");
    // Checks one place again and updates its flag both ways: with the fault gone, the error mark
    // from the full check is cleared.
    EXPECT_EQ(playlist->ErrorCheckItem(1), "");
    EXPECT_FALSE(playlist->GetMetadata(1)->GetStatusFlags().Contains(pisfError));
}

TEST_F(PlaylistModelTest, SavingWithoutAnExporterRaisesAndWritesNothing)
{
    QTemporaryDir dir;
    Ref<IPlaylist> playlist = NewPlaylist();
    playlist->Add(NewItem());
    const QString target = dir.filePath("show.xyz");
    // The exporter is looked for before the file is opened, so a failure leaves no empty file
    // behind. Saving puts its own prefix before the message, while loading below passes it on
    // bare.
    EXPECT_EQ(ExceptionText([&] { playlist->SaveToFile(target); }),
        "Error saving playlist: Unknown file extension: .xyz");
    // With a filter given, the format is chosen by the name of the filter and the message speaks
    // of that instead of the extension.
    EXPECT_EQ(ExceptionText([&] { playlist->SaveToFileWithFilter(target, "Nope"); }),
        "Error saving playlist: Unknown file filter: Nope");
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_EQ(ExceptionText([&] { playlist->LoadFromFile(dir.filePath("show.xyz")); }),
        "Unknown file extension: .xyz");
    // The failed load must not have emptied the list.
    EXPECT_EQ(playlist->GetCount(), 1);
}

TEST_F(PlaylistModelTest, NextEntryAndMetadataByItemAreNullOutsideTheList)
{
    Ref<IPlaylist> playlist = NewPlaylist();
    Ref<IPlaylistItem> first = NewItem();
    Ref<IPlaylistItem> last = NewItem();
    playlist->Add(first);
    playlist->Add(last);
    // The raw pointers are compared, since it must be the same object and not just an equal one.
    EXPECT_EQ(playlist->GetNext(first).get(), last.get());
    // The last item has no successor and a foreign item has no place. Both give null and not an
    // exception, so callers must test the result.
    EXPECT_FALSE(playlist->GetNext(last));
    EXPECT_FALSE(playlist->GetNext(NewItem()));
    EXPECT_EQ(playlist->GetMetadataOfItem(last).get(), playlist->GetMetadata(1).get());
    EXPECT_FALSE(playlist->GetMetadataOfItem(NewItem()));
}

TEST_F(PlaylistModelTest, CueableOnlyListRefusesOtherItems)
{
    Ref<IPlaylist> content(static_cast<IPlaylist*>(NewObject<TOnlyCueablePlaylist>(Instance())));
    // A file item can be cued and is accepted, although no such file exists.
    content->Add(fPlaylistFactory.CreatePlaylistItemFromFile("/a.mp3", {}, {}));
    // The check comes before the item is added, so the refusal leaves the list with the one item
    // it had. The message names the item by its title.
    EXPECT_EQ(ExceptionText([&] { content->Add(NewItem("Talk")); }),
        "The item 'Talk' has an invalid type and cannot be added to this playlist.");
    EXPECT_EQ(content->GetCount(), 1);
}

} // namespace
