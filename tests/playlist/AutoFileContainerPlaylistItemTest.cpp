// The automatic file container: which files of its folder it takes and in what order, the
// cache that imports a file again only when it changed, a missing or empty folder, and the
// settings as its stored form.

#include "PlaylistTestSupport.h"

#include "playlist/AutoFileContainerPlaylistItem.h"
#include "playlist/FilePlaylistItem.h"
#include "playlist/Playlist.h"

#include "audio/intf/PlaybackDeviceSet.h"
#include "core/SimpleXML.h"
#include "support/MemorySystemLog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryDir>

namespace {

// Makes file items of 10 s for every import and counts the imports per file.
class TFolderFactory : public TFactoryStub {
public:
    explicit TFolderFactory(const Ref<IInstanceData>& iInstance)
        : fInstance(&iInstance)
    {
        Register<TFilePlaylistItem>(IPlaylistItem::IID);
    }
    Ref<IFilePlaylistItem> CreateFilePlaylistItem(
        const QString& iFilename, TFileImportTasks iTasks) override
    {
        // Counted by bare file name, so tests need not know the temporary folder. The counts are
        // how the tests see the cache: a file served from it does not get here.
        ++fImports[QFileInfo(iFilename).fileName()];
        fLastTasks = iTasks;
        Ref<IFilePlaylistItem> item(
            static_cast<IFilePlaylistItem*>(NewObject<TFilePlaylistItem>(*fInstance)));
        item->SetFilename(iFilename);
        // Only the last suffix is dropped: news10.wav becomes news10 and .hidden.mp3 becomes
        // .hidden. The tests recognize files by these titles.
        item->SetTitle(QFileInfo(iFilename).completeBaseName());
        item->SetDuration(10);
        return item;
    }
    bool IsAudioFile(const QString& iFilename) override
    {
        // Decided by the name alone, ignoring case, so the one-byte files of the tests pass as
        // audio.
        const QString suffix = QFileInfo(iFilename).suffix().toLower();
        return suffix == "wav" || suffix == "mp3";
    }
    TFileImportTasks GetDefaultImportTasks() override { return { fitTags, fitQMD }; }

    QHash<QString, int> fImports;
    TFileImportTasks fLastTasks;

private:
    const Ref<IInstanceData>* fInstance;
};

// Runs containers against a real temporary folder, with the folder factory and an in-memory log
// plugged into the instance they are created with.
class AutoFileContainerTest : public PlaylistTest {
protected:
    AutoFileContainerTest()
    {
        fInstance.UseFactory(&fFolderFactory);
        fInstance.UseSystemLog(&fLog);
    }

    Ref<IAutoFileContainerPlaylistItem> NewContainer(const QString& iFolder = {})
    {
        Ref<IAutoFileContainerPlaylistItem> container(static_cast<IAutoFileContainerPlaylistItem*>(
            NewObject<TAutoFileContainerPlaylistItem>(Instance())));
        // Asks for null and not for empty: only the default argument selects the temporary folder,
        // and a caller can still set an empty one.
        container->SetFolder(iFolder.isNull() ? fFolder.path() : iFolder);
        return container;
    }
    // A file written with a time stamp iAge seconds in the past.
    void Write(const QString& iName, int iAge = 100, const QByteArray& iBytes = "x")
    {
        QFile file(fFolder.filePath(iName));
        // A fatal check in a helper leaves only the helper; the calling test records the failure
        // and runs on.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(iBytes);
        // Closed before the time is set, since writing out buffered bytes later would stamp the
        // file with the current time.
        file.close();
        Touch(iName, iAge);
    }
    void Touch(const QString& iName, int iAge)
    {
        QFile file(fFolder.filePath(iName));
        // ReadWrite does not truncate, so touching changes the time and leaves the size alone.
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(
            QDateTime::currentDateTime().addSecs(-iAge), QFileDevice::FileModificationTime));
    }
    static QStringList Titles(const Ref<IPlaylist>& iList)
    {
        QStringList titles;
        for (std::int32_t i = 0; i < iList->GetCount(); ++i)
            titles << iList->GetItem(i)->GetTitle();
        return titles;
    }
    static Ref<IPlaylist> Read(const Ref<IAutoFileContainerPlaylistItem>& iContainer)
    {
        // Asking for the playlist makes the container look at its folder, so a change made between
        // two calls shows in the second.
        return Supports<ISinglePlaylistAggregatedPlaylistItem>(iContainer)->GetPlaylist();
    }

    TFolderFactory fFolderFactory { &fInstance };
    TMemorySystemLog fLog;
    QTemporaryDir fFolder;
};

TEST_F(AutoFileContainerTest, NamesSortNaturallyAndDatesNewestFirstByDefault)
{
    // The ages lie 100 s apart, far more than the test takes to run, so the date order is stable.
    Write("news10.wav", 300);
    Write("news1.wav", 100);
    Write("News2.wav", 200);
    Ref<IAutoFileContainerPlaylistItem> container = NewContainer();
    EXPECT_EQ(container->GetTitle(), "Automatic File Container");
    EXPECT_EQ(container->GetSortKey(), skDate);
    EXPECT_EQ(container->GetSortOrder(), soDescending);
    EXPECT_EQ(Titles(Read(container)), (QStringList { "news1", "News2", "news10" }));
    container->SetSortOrder(soAscending);
    EXPECT_EQ(Titles(Read(container)), (QStringList { "news10", "News2", "news1" }));

    // Ascending is still set, so changing the key alone turns the list round. The numbers in the
    // names compare as numbers: character by character, news10 would come before News2.
    container->SetSortKey(skName);
    EXPECT_EQ(Titles(Read(container)), (QStringList { "news1", "News2", "news10" }));
    container->SetSortOrder(soDescending);
    EXPECT_EQ(Titles(Read(container)), (QStringList { "news10", "News2", "news1" }));

    // Count 1 with the defaults: only the newest file plays.
    Ref<IAutoFileContainerPlaylistItem> newest = NewContainer();
    // The limit applies after sorting, so the file aged 100 s is left and not just any of the
    // three.
    newest->SetItemCount(1);
    EXPECT_EQ(Titles(Read(newest)), (QStringList { "news1" }));
    // One file of 10 s counts, not the 30 s of the whole folder.
    EXPECT_DOUBLE_EQ(newest->GetDuration(), 10);
    EXPECT_DOUBLE_EQ(newest->GetEffectiveCuePosition(ptStartNext), 10);

    // Read again unchanged, the order holds; a file touched since moves to its new place.
    container->SetSortKey(skDate);
    // Descending is still set from the name checks, so the newest file is first again.
    EXPECT_EQ(Titles(Read(container)), (QStringList { "news1", "News2", "news10" }));
    EXPECT_EQ(Titles(Read(container)), (QStringList { "news1", "News2", "news10" }));
    // An age of 50 s beats the 100 s of news1, which moves news10 from last to first while the
    // other two keep their order.
    Touch("news10.wav", 50);
    EXPECT_EQ(Titles(Read(container)), (QStringList { "news10", "news1", "News2" }));
}

TEST_F(AutoFileContainerTest, AnEmptyPatternTakesAudioFilesAndAPatternAnyMatch)
{
    Write("song.mp3");
    Write("notes.txt");
    // The name of this folder passes as audio, so only a check of what the entry is keeps it out.
    QDir(fFolder.path()).mkdir("sub.wav");
    Ref<IAutoFileContainerPlaylistItem> container = NewContainer();
    EXPECT_EQ(Titles(Read(container)), (QStringList { "song" }));
    // A pattern replaces the audio check, as a text file is now taken, and it ignores case.
    container->SetPattern("*.TXT");
    EXPECT_EQ(Titles(Read(container)), (QStringList { "notes" }));
    // The two are song.mp3 and notes.txt; sub.wav matches as well but is a folder.
    container->SetPattern("*.*");
    EXPECT_EQ(Read(container)->GetCount(), 2);
    // The folder given with a trailing delimiter or Windows separators reads the same.
    container->SetPattern("");
    container->SetFolder(fFolder.path() + "/");
    EXPECT_EQ(Titles(Read(container)), (QStringList { "song" }));
    // Hidden files and links to files are files; a link to a folder is a folder.
    Write(".hidden.mp3");
    // The link is listed under its own name, not under that of the file it points to.
    ASSERT_TRUE(QFile::link(fFolder.filePath("song.mp3"), fFolder.filePath("linked.mp3")));
    ASSERT_TRUE(QFile::link(fFolder.filePath("sub.wav"), fFolder.filePath("folder.mp3")));
    // The files were written with the same default age, so only the names give a dependable order.
    container->SetSortKey(skName);
    container->SetSortOrder(soAscending);
    EXPECT_EQ(Titles(Read(container)), (QStringList { ".hidden", "linked", "song" }));
}

TEST_F(AutoFileContainerTest, OnlyNewOrTouchedFilesAreImportedAgain)
{
    Write("a.wav", 300);
    Write("b.wav", 200);
    Write("c.wav", 100);
    Ref<IAutoFileContainerPlaylistItem> container = NewContainer();
    // Kept until the pointers are compared below: while the first items live, a new item cannot
    // get the same address.
    Ref<IPlaylist> first = Read(container);
    Read(container);
    EXPECT_EQ(fFolderFactory.fImports,
        (QHash<QString, int> { { "a.wav", 1 }, { "b.wav", 1 }, { "c.wav", 1 } }));
    EXPECT_EQ(fFolderFactory.fLastTasks, (TFileImportTasks { fitTags, fitQMD }));
    // Every read hands out new copies.
    EXPECT_NE(Read(container)->GetItem(0).get(), first->GetItem(0).get());

    // The new time makes b.wav the newest and raises its count to 2; the other files are still
    // served from the cache.
    Touch("b.wav", 50);
    EXPECT_EQ(Titles(Read(container)), (QStringList { "b", "c", "a" }));
    EXPECT_EQ(fFolderFactory.fImports,
        (QHash<QString, int> { { "a.wav", 1 }, { "b.wav", 2 }, { "c.wav", 1 } }));
    Write("c.wav", 100, "longer");
    Read(container);
    EXPECT_EQ(fFolderFactory.fImports["c.wav"], 2) << "a new size";

    // A file that falls out of the count leaves the cache and is imported when it is back.
    container->SetItemCount(2);
    // The files aged 50 s and 100 s stay, and a.wav with its 300 s drops out.
    EXPECT_EQ(Titles(Read(container)), (QStringList { "b", "c" }));
    // A count of 0 means no limit. All three files are back, but only a.wav is imported again, as
    // b.wav and c.wav never left the cache.
    container->SetItemCount(0);
    Read(container);
    EXPECT_EQ(fFolderFactory.fImports,
        (QHash<QString, int> { { "a.wav", 2 }, { "b.wav", 2 }, { "c.wav", 2 } }));

    // A copy starts with an empty cache.
    Ref<IAutoFileContainerPlaylistItem> copy
        = Supports<IAutoFileContainerPlaylistItem>(container->Clone());
    Read(copy);
    // The original holds a.wav in its cache at this point, so a third import shows that the copy
    // does not share it.
    EXPECT_EQ(fFolderFactory.fImports["a.wav"], 3);
}

TEST_F(AutoFileContainerTest, AMissingOrEmptyFolderGivesAnEmptyContainerLoggedOnce)
{
    Write("news.txt");
    Ref<IAutoFileContainerPlaylistItem> container = NewContainer();
    // Reading an empty container is no error and gives an empty list; only building a source from
    // it throws.
    EXPECT_EQ(Read(container)->GetCount(), 0);
    Read(container);
    EXPECT_DOUBLE_EQ(container->GetDuration(), 0);
    EXPECT_EQ(ExceptionText([&] { container->BuildSource(TPlaybackDeviceSet(), apOnAir); }),
        "Container is empty.");
    // The reads, the duration and the failed source all concern the same empty folder, yet one
    // entry is logged.
    EXPECT_EQ(fLog.Entries().size(), 1u) << fLog.Lines().join('\n').toStdString();
    EXPECT_TRUE(fLog.Lines().join('\n').contains("holds no matching files"));

    // Audio arrives, then the whole folder disappears.
    Write("news.wav");
    EXPECT_EQ(Read(container)->GetCount(), 1);
    // Removes the folder together with the files in it.
    ASSERT_TRUE(fFolder.remove());
    EXPECT_EQ(Read(container)->GetCount(), 0);
    EXPECT_EQ(ExceptionText([&] { container->BuildSource(TPlaybackDeviceSet(), apOnAir); }),
        "Container is empty.");
    Read(container);
    // The missing folder is a new condition and adds one entry, however often the container is
    // used after that.
    EXPECT_EQ(fLog.Entries().size(), 2u) << fLog.Lines().join('\n').toStdString();
    EXPECT_TRUE(fLog.Lines().last().contains("does not exist"));
}

TEST_F(AutoFileContainerTest, TheSettingsAreTheStoredFormAndDefaultsAreLeftOut)
{
    Ref<IAutoFileContainerPlaylistItem> container = NewContainer("");
    EXPECT_EQ(container->GetImportTasks(), (TFileImportTasks { fitTags, fitQMD }));
    // A new container starts with the tasks of the factory. They have to be cleared here, because
    // only an empty set is left out of the XML.
    container->SetImportTasks({});
    const QString bare = container->GetFilteredXML(0);
    for (const char* key :
        { "<Folder", "<Pattern", "<ItemCount", "<SortKey", "<SortOrder", "<ImportTasks" })
        EXPECT_FALSE(bare.contains(key)) << key << bare.toStdString();

    // These values differ from what a new container has, so a setting lost on the way would show:
    // name instead of date, ascending instead of descending, one import task instead of two.
    container->SetFolder("/news");
    container->SetPattern("news*.mp3");
    container->SetItemCount(2);
    container->SetSortKey(skName);
    container->SetSortOrder(soAscending);
    container->SetImportTasks({ fitTags });
    const QString xml = container->GetFilteredXML(0);
    // Created without NewContainer, which would set a folder of its own before loading.
    Ref<IAutoFileContainerPlaylistItem> read(static_cast<IAutoFileContainerPlaylistItem*>(
        NewObject<TAutoFileContainerPlaylistItem>(Instance())));
    read->LoadFromXML(CreateXMLDocFromXML(xml)->GetDocumentElement());
    EXPECT_EQ(read->GetFolder(), "/news");
    EXPECT_EQ(read->GetPattern(), "news*.mp3");
    EXPECT_EQ(read->GetItemCount(), 2);
    EXPECT_EQ(read->GetSortKey(), skName);
    EXPECT_EQ(read->GetSortOrder(), soAscending);
    EXPECT_EQ(read->GetImportTasks(), (TFileImportTasks { fitTags })) << xml.toStdString();
    // Stored data without import tasks has none.
    read->LoadFromXML(CreateXMLDocFromXML(bare)->GetDocumentElement());
    // The object still held fitTags from the load before, so loading has to reset the tasks, and
    // to none instead of the defaults of the factory.
    EXPECT_EQ(read->GetImportTasks(), TFileImportTasks {});
}

} // namespace
