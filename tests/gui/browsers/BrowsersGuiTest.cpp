// The folder browser over a folder of real files, the recycle-bin browser over the live
// recycle bin, the column state of a list browser, and the host with its presets and
// command words; the pane-stack host with its skin, and the host the options choose.

#include "BrowsersFixture.h"

#include "support/ToolRunner.h"

#include "gui/browsers/ClockBrowserForm.h"
#include "gui/browsers/DirectoryBrowserForm.h"
#include "gui/browsers/DirectoryListModel.h"
#include "gui/browsers/DirectoryListing.h"
#include "gui/browsers/DirectoryTreeBrowserForm.h"
#include "gui/browsers/NewBrowserHostForm.h"
#include "gui/browsers/OldBrowserHostForm.h"
#include "gui/browsers/PlaylistFileBrowserForm.h"
#include "gui/browsers/PlaylistItemsModel.h"
#include "gui/browsers/RecycleBinBrowserForm.h"

#include "gui/framework/Clipboard.h"
#include "gui/framework/ListDragMimeData.h"
#include "gui/widgets/LEDClock.h"
#include "gui/framework/MessageDialogs.h"
#include "gui/framework/SkinManagerIntf.h"

#include "playlist/intf/PlaylistListIntf.h"

#include "app/RemoteControllerIntf.h"

#include "core/ConfigurationIntf.h"
#include "core/SimpleXMLIntf.h"

#include <QDir>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QStackedWidget>
#include <QToolBar>
#include <QToolButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTreeView>
#include <QUrl>

#include <atomic>
#include <memory>

namespace {

using browsertest::WriteText;
using browsertest::WriteTone;

// Keeps the order of the listing's own entries, so comparing the result with a fixed list checks
// the sorting as well as the filter.
QStringList Names(const TDirectoryListing& iListing)
{
    QStringList names;
    for (const TDirectoryEntry& e : iListing.Entries())
        names.append(e.Name);
    return names;
}

// A negative duration marks a file that has not been analysed yet, while 0 counts as known. An
// empty listing that isn't busy passes too, so callers that need files must also check the number
// of entries.
bool DurationsKnown(const TDirectoryListing& iListing)
{
    for (const TDirectoryEntry& e : iListing.Entries())
        if (e.Duration < 0)
            return false;
    return !iListing.Busy();
}

// The independent reference for durations: ffprobe is told to print the bare number of seconds,
// and the trim drops the line end. A failed run is recorded as a test failure but still returns;
// output that is no number becomes 0.
double ProbedSeconds(const QString& iPath)
{
    const TToolResult probe = RunTool(QStringLiteral("ffprobe"),
        { QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-show_entries"),
            QStringLiteral("format=duration"), QStringLiteral("-of"),
            QStringLiteral("default=nw=1:nk=1"), iPath });
    EXPECT_EQ(probe.ExitCode, 0) << probe.Errors.toStdString();
    return QString::fromUtf8(probe.Output).trimmed().toDouble();
}

class BrowsersTest : public ::testing::Test {
protected:
    BrowsersTest() { EnsureWidgetApplication(); }

    // mp3 and wav files, a playlist, a text file and a subfolder.
    void MakeFolder()
    {
        // Half a second past a whole one, so the duration column has to show whether it rounds or
        // cuts off.
        WriteTone(fFolder.File(QStringLiteral("b-song.mp3")), 3.5);
        // The capital A and the small b tell apart the orders a sort can give: the test expects
        // A-jingle.wav before b-song.mp3 and hour.qvp, whatever the case of the letters.
        WriteTone(fFolder.File(QStringLiteral("A-jingle.wav")), 1.25);
        WriteText(fFolder.File(QStringLiteral("hour.qvp")),
            "<?xml version=\"1.0\"?>\r\n<Playlist></Playlist>\r\n");
        WriteText(fFolder.File(QStringLiteral("notes.txt")), "not audio");
        // The folder must exist before the tone is written into it, since writing a file does not
        // create its folder.
        QDir(fFolder.Path()).mkdir(QStringLiteral("sub"));
        WriteTone(fFolder.File(QStringLiteral("sub/deep.wav")), 0.5);
    }
    // Tests call this before they make the form that the option concerns, so the form finds the
    // value already in the configuration.
    void SetOption(TBrowserOption iOption, bool iOn)
    {
        fInstance.GetConfig()->WriteOnOff(
            QStringLiteral("gui"), QStringLiteral("Browser"), BrowserOptionKey(iOption), iOn);
    }
    // No parent, so the returned pointer is the sole owner. The empty caption makes the form use
    // the folder's path as its caption.
    std::unique_ptr<TDirectoryBrowserForm> Folder()
    {
        return std::make_unique<TDirectoryBrowserForm>(
            nullptr, fFolder.Path(), QString(), fInstance.Self());
    }

    // Members are destroyed in reverse order: the folder goes first, then the instance. Forms
    // local to a test body are gone before either of them, and so are the members of derived
    // fixtures, so a form never outlives the instance it was given.
    TBrowserTestInstance fInstance;
    testsupport::TempDir fFolder;
};

TEST_F(BrowsersTest, FolderListsAudioAndPlaylistFilesWithTheDurationsFfprobeReads)
{
    MakeFolder();
    auto browser = Folder();
    TDirectoryListing& listing = browser->Listing();
    // The check for entries is needed because DurationsKnown also accepts a listing that has not
    // been filled yet.
    ASSERT_TRUE(
        ServeEventsUntil([&] { return DurationsKnown(listing) && !listing.Entries().empty(); }));
    EXPECT_EQ(Names(listing),
        (QStringList { QStringLiteral("A-jingle.wav"), QStringLiteral("b-song.mp3"),
            QStringLiteral("hour.qvp") }))
        << "no text file, no subfolder, sorted without regard to case";
    // Each audio file is compared with what ffprobe reads from the same file, not with the length
    // asked for when it was written, because encoding can change the length slightly. At 44.1 kHz
    // one MP3 frame of 1152 samples lasts about 26 ms, so the tolerance of 0.06 s covers about two
    // frames.
    for (const TDirectoryEntry& e : listing.Entries()) {
        SCOPED_TRACE(e.Name.toStdString());
        if (e.Name.endsWith(QLatin1String(".qvp")))
            EXPECT_EQ(e.Duration, 0) << "a playlist has no duration of its own";
        else
            EXPECT_NEAR(e.Duration, ProbedSeconds(e.Path), 0.06);
    }
    // Row 1 is b-song.mp3 in the sorted order checked above.
    const QModelIndex song = browser->List()->model()->index(1, TDirectoryListModel::colDuration);
    EXPECT_EQ(song.data().toString(), QStringLiteral("0:04")) << "3.5 s, rounded";
    // Row 2 is the playlist: its known duration of 0 is shown as an empty cell, not as 0:00.
    EXPECT_EQ(
        browser->List()->model()->index(2, TDirectoryListModel::colDuration).data().toString(),
        QString());
    EXPECT_EQ(browser->GetCaption(), fFolder.Path());
}

TEST_F(BrowsersTest, FolderTreeListsSubfoldersTooButNoTextFile)
{
    MakeFolder();
    TDirectoryTreeBrowserForm browser(nullptr, fFolder.Path(), QString(), fInstance.Self());
    QTreeView* tree = browser.Tree();
    // Counts the rows anew on each call, because they arrive while events are served. The names
    // are sorted here so that the comparison does not depend on the order of the model's rows.
    const auto names = [&] {
        QStringList r;
        for (int i = 0; i < tree->model()->rowCount(tree->rootIndex()); ++i)
            r.append(tree->model()->index(i, 0, tree->rootIndex()).data().toString());
        r.sort(Qt::CaseInsensitive);
        return r;
    };
    // Four rows are the three listed files and the subfolder. notes.txt is filtered out, and
    // deep.wav lies below sub, not below the root index.
    ASSERT_TRUE(ServeEventsUntil([&] { return names().size() == 4; }))
        << names().join(u',').toStdString();
    EXPECT_EQ(names(),
        (QStringList { QStringLiteral("A-jingle.wav"), QStringLiteral("b-song.mp3"),
            QStringLiteral("hour.qvp"), QStringLiteral("sub") }));
    EXPECT_EQ(browser.SaveAsXML(CreateXMLDoc())->GetAttribute(QStringLiteral("Directory")),
        fFolder.Path());

    // Activating a folder hands nothing over.
    int calls = 0;
    browser.OnInsert = [&](TBaseBrowserForm*, const Ref<IPlaylist>&, TInsertPosition) { ++calls; };
    // The subfolder is looked up by name, as the row it has in the model is not assumed.
    for (int i = 0; i < tree->model()->rowCount(tree->rootIndex()); ++i) {
        const QModelIndex row = tree->model()->index(i, 0, tree->rootIndex());
        if (row.data().toString() == QLatin1String("sub")) {
            // The row is selected before it is activated; otherwise the missing call could be
            // explained by an empty selection instead of by the row being a folder.
            tree->selectionModel()->select(row, QItemSelectionModel::ClearAndSelect);
            emit tree->activated(row);
        }
    }
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(browser.SelectedFiles().isEmpty());
}

TEST_F(BrowsersTest, AFileWrittenIntoTheFolderAppearsAndIsAnalysedOnce)
{
    WriteTone(fFolder.File(QStringLiteral("first.wav")), 1);
    // Atomic because the listing may call the reader on another thread. It is declared before the
    // listing, which holds a reference to it, and so is destroyed after it.
    std::atomic<int> reads { 0 };
    // A listing without a form, made from two functions: one decides by name whether a file is
    // listed, the other reads its duration. Supplying the reader here makes the number of analyses
    // countable.
    TDirectoryListing listing(
        [this](const QString& iName) {
            return TBaseDirectoryBrowserForm::IsListedFile(fInstance.Self(), iName);
        },
        [&reads](const QString& iPath) {
            // Counted before the throw, so a failed read adds to the total like a successful one.
            ++reads;
            if (iPath.contains(QLatin1String("broken")))
                throw std::runtime_error("unreadable");
            return 1.0;
        });
    listing.SetFolder(fFolder.Path());
    // The first file is analysed before others are written, which fixes the count at 1 for the
    // steps that follow.
    ASSERT_TRUE(
        ServeEventsUntil([&] { return listing.Entries().size() == 1 && DurationsKnown(listing); }));

    // The browser with auto update follows the folder without a refresh.
    auto browser = Folder();
    // The browser must have its first state before the new files are written; otherwise finding
    // three entries later would not prove that it noticed a change.
    ASSERT_TRUE(ServeEventsUntil([&] { return browser->Listing().Entries().size() == 1; }));
    WriteTone(fFolder.File(QStringLiteral("second.wav")), 1);
    WriteText(fFolder.File(QStringLiteral("broken.wav")), "no audio here");
    ASSERT_TRUE(ServeEventsUntil([&] { return browser->Listing().Entries().size() == 3; }));

    // A refresh analyses only the new files; a failure counts as 0 and is kept.
    listing.Refresh();
    // The size is part of the condition because the old single entry already has its duration, and
    // DurationsKnown alone could pass before the new files are listed.
    ASSERT_TRUE(
        ServeEventsUntil([&] { return listing.Entries().size() == 3 && DurationsKnown(listing); }));
    // One read for first.wav before the refresh, then one each for second.wav and broken.wav: 1 +
    // 2 = 3. A second read of first.wav would give 4.
    EXPECT_EQ(reads, 3);
    // broken.wav sorts before first.wav and second.wav, so it is entry 0.
    EXPECT_EQ(listing.Entries()[0].Name, QStringLiteral("broken.wav"));
    EXPECT_EQ(listing.Entries()[0].Duration, 0);
    // Nothing in the folder has changed, so this refresh must add no read, not even for the file
    // whose read failed: the 0 stored for it counts as an answer.
    listing.Refresh();
    ASSERT_TRUE(ServeEventsUntil([&] { return DurationsKnown(listing); }));
    EXPECT_EQ(reads, 3);
    // Unlike Refresh, Reload drops what is known and analyses all three files again, the
    // unreadable one included: 3 + 3 = 6. The count is part of the wait because the old durations
    // could satisfy DurationsKnown by themselves.
    listing.Reload();
    ASSERT_TRUE(ServeEventsUntil([&] { return DurationsKnown(listing) && reads == 6; }));
}

TEST_F(BrowsersTest, WithoutFileDurationNoFileIsAnalysedAndTheColumnIsHidden)
{
    SetOption(boFileDuration, false);
    MakeFolder();
    auto browser = Folder();
    ASSERT_TRUE(ServeEventsUntil([&] { return browser->Listing().Entries().size() == 3; }));
    // With the option off, the listing must not be busy while its durations are still unknown.
    // This is why DurationsKnown is no use as a wait here.
    EXPECT_FALSE(browser->Listing().Busy());
    for (const TDirectoryEntry& e : browser->Listing().Entries())
        EXPECT_LT(e.Duration, 0) << e.Name.toStdString();
    EXPECT_TRUE(browser->List()->header()->isSectionHidden(TDirectoryListModel::colDuration));
}

TEST_F(BrowsersTest, ActivatingAFileHandsTheSelectedFilesOverAtAuto)
{
    MakeFolder();
    auto browser = Folder();
    ASSERT_TRUE(ServeEventsUntil([&] { return browser->Listing().Entries().size() == 3; }));
    int calls = 0;
    Ref<IPlaylist> items;
    // Starts at a value that neither call in this test uses, so finding ipAuto later proves that
    // the callback set it.
    TInsertPosition position = ipBottom;
    browser->OnInsert = [&](TBaseBrowserForm*, const Ref<IPlaylist>& iItems, TInsertPosition iAt) {
        ++calls;
        items = iItems;
        position = iAt;
    };
    browser->InsertSelection(ipTop);
    EXPECT_EQ(calls, 0) << "nothing selected, no event";

    QTreeView* list = browser->List();
    // The whole row is selected because selectedRows, used for the drag below, returns just those
    // rows in which every column is selected.
    list->selectionModel()->select(
        list->model()->index(1, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // Emits the view's own signal in place of a double click or the Enter key. The handler runs
    // before emit returns, so the count can be checked without serving events.
    emit list->activated(list->model()->index(1, 0));
    ASSERT_EQ(calls, 1);
    EXPECT_EQ(position, ipAuto);
    ASSERT_EQ(items->GetCount(), 1);
    Ref<IFilePlaylistItem> file = Supports<IFilePlaylistItem>(items->GetItem(0));
    ASSERT_TRUE(file);
    // Both paths are normalised, so a difference in separators or redundant parts does not fail
    // the comparison.
    EXPECT_EQ(QDir::cleanPath(file->GetFilename()),
        QDir::cleanPath(fFolder.File(QStringLiteral("b-song.mp3"))));

    // A drag carries the selected files as URLs, read by nobody here.
    std::unique_ptr<QMimeData> drag(
        list->model()->mimeData(list->selectionModel()->selectedRows()));
    // Qt leaves the object returned by mimeData to the caller; no drag is started that would take
    // it over, so the unique_ptr deletes it.
    ASSERT_TRUE(drag);
    ASSERT_EQ(drag->urls().size(), 1);
    EXPECT_EQ(QDir::cleanPath(drag->urls()[0].toLocalFile()),
        QDir::cleanPath(fFolder.File(QStringLiteral("b-song.mp3"))));
}

// A list browser of three columns of 80 pixels, with or without a sort indicator.
class TThreeColumnBrowser : public TBaseVTBrowserForm {
public:
    // The function-local static gives one description with a fixed address, which the constructor
    // passes to the base as a pointer. The ID is also the name of the element the test below
    // parses.
    static const TBrowserFormClass& Class()
    {
        static const TBrowserFormClass sClass = [] {
            TBrowserFormClass c;
            c.ID = QStringLiteral("ThreeColumns");
            c.Description = QStringLiteral("Three");
            return c;
        }();
        return sClass;
    }
    TThreeColumnBrowser(
        const Ref<ISXMLNode>& iXML, const Ref<IInstanceData>& iInstance, bool iSorted)
        : TBaseVTBrowserForm(nullptr, iXML, iInstance, &Class())
    {
        // The columns must exist before the header is touched: resizing a section that the model
        // does not provide has no effect.
        fModel.setColumnCount(3);
        fModel.setRowCount(2);
        fView.setModel(&fModel);
        // A stretched last column would take up the remaining width of the view, and the expected
        // 80 or 54 pixels of column 2 would not hold.
        fView.header()->setStretchLastSection(false);
        fView.header()->setSectionsMovable(true);
        for (int i = 0; i < 3; ++i)
            fView.header()->resizeSection(i, 80);
        // Set before the restore, because whether the indicator is shown decides if saved sort
        // attributes are used or ignored.
        fView.header()->setSortIndicatorShown(iSorted);
        // The base has to know the view before it can restore that view's header, so these last
        // two calls can't change places.
        SetView(&fView);
        RestoreHeaderFromXML();
    }
    // The view is destroyed before the model it shows, and both before the base class. If the view
    // became a child of the form, its own destructor takes it out of the parent's list, so the
    // base does not delete it again.
    QStandardItemModel fModel;
    QTreeView fView;
};

TEST_F(BrowsersTest, ColumnStateIsRestoredFromTheElementAndBadEntriesAreSkipped)
{
    struct TCase {
        const char* Attributes;
        QList<int> Widths; // 0: hidden
        QList<int> Order; // the column at each position
    };
    // The cases in turn: a width of 0 hides its column; columns beyond the end of a short list
    // keep their 80 pixels; an entry that is no number is skipped without shifting those after it.
    // In "x,7,1" just the last entry names a column, so column 1 goes to position 2 and the others
    // close up to 0, 2, 1. The last case has an order but no widths, and the order then stays as
    // it was.
    const TCase cases[] = {
        { "ColumnWidths=\"120,0,54\"", { 120, 0, 54 }, { 0, 1, 2 } },
        { "ColumnWidths=\"120\"", { 120, 80, 80 }, { 0, 1, 2 } },
        { "ColumnWidths=\"120,x,54\" ColumnOrder=\"2,0,1\"", { 120, 80, 54 }, { 2, 0, 1 } },
        { "ColumnWidths=\"120,60,54\" ColumnOrder=\"x,7,1\"", { 120, 60, 54 }, { 0, 2, 1 } },
        { "ColumnOrder=\"2,0,1\" SortColumn=\"1\"", { 80, 80, 80 }, { 0, 1, 2 } },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Attributes);
        Ref<ISXMLDocument> doc = CreateXMLDocFromXML(
            QStringLiteral("<ThreeColumns %1/>").arg(QString::fromLatin1(c.Attributes)));
        TThreeColumnBrowser browser(doc->GetDocumentElement(), fInstance.Self(), false);
        const QHeaderView* header = browser.View()->header();
        QList<int> widths, order;
        for (int i = 0; i < 3; ++i) {
            // Hidden columns are written as 0 to match the table, which uses 0 for hidden just as
            // the ColumnWidths attribute does.
            widths.append(header->isSectionHidden(i) ? 0 : header->sectionSize(i));
            // logicalIndex takes a position and returns the column shown there, which is the
            // direction the table uses; visualIndex would give the inverse.
            order.append(header->logicalIndex(i));
        }
        EXPECT_EQ(widths, c.Widths);
        EXPECT_EQ(order, c.Order);
        // Compared with a browser made without an element, so the test does not depend on which
        // section Qt reports when none has been set.
        EXPECT_EQ(header->sortIndicatorSection(),
            TThreeColumnBrowser(nullptr, fInstance.Self(), false)
                .View()
                ->header()
                ->sortIndicatorSection())
            << "no sort indicator: the sort state is ignored";

        // Saved again, the element says what the header shows; no sort attributes
        // without a sort indicator.
        Ref<ISXMLNode> saved = browser.SaveAsXML(CreateXMLDoc());
        // The expected text comes from the table, so the column that was skipped because of its
        // bad entry is saved with its real width: "120,x,54" is read and "120,80,54" is written.
        QStringList savedWidths;
        for (int w : c.Widths)
            savedWidths.append(QString::number(w));
        EXPECT_EQ(saved->GetAttribute(QStringLiteral("ColumnWidths")), savedWidths.join(u','));
        EXPECT_FALSE(saved->HasAttribute(QStringLiteral("SortColumn")));
        EXPECT_FALSE(saved->HasAttribute(QStringLiteral("SortDirection")));
    }
}

TEST_F(BrowsersTest, CursorCommandsFocusTheListAndMoveAndToggle)
{
    TThreeColumnBrowser browser(nullptr, fInstance.Self(), true);
    browser.show();
    browser.View()->setCurrentIndex(browser.View()->model()->index(0, 0));
    // Setting the current index may also select the row. Clearing the selection leaves the current
    // index at row 0, so the selection found later must come from the command.
    browser.View()->clearSelection();
    browser.ExecuteBrowserCommand(bcCursorDown);
    EXPECT_EQ(browser.View()->currentIndex().row(), 1);
    // A widget has the focus only while its window is active, and a test run may have no active
    // window; the check then passes on the second part.
    EXPECT_TRUE(browser.View()->hasFocus() || !browser.isActiveWindow());
    EXPECT_TRUE(browser.View()->selectionModel()->isRowSelected(1, {})) << "as the key does";
    browser.ExecuteBrowserCommand(bcToggleSelect);
    EXPECT_FALSE(browser.View()->selectionModel()->isRowSelected(1, {}));
    browser.ExecuteBrowserCommand(bcToggleSelect);
    EXPECT_TRUE(browser.View()->selectionModel()->isRowSelected(1, {}));
}

TEST_F(BrowsersTest, SortStateAndCaptionSurviveASaveAndRestore)
{
    // Each sort order is paired with a caption case: ascending runs with no caption of its own,
    // descending with "Jingles". Two passes thus cover both settings.
    for (const Qt::SortOrder order : { Qt::AscendingOrder, Qt::DescendingOrder }) {
        auto browser = std::make_unique<TDirectoryBrowserForm>(nullptr, fFolder.Path(),
            order == Qt::AscendingOrder ? QString() : QStringLiteral("Jingles"), fInstance.Self());
        browser->List()->sortByColumn(TDirectoryListModel::colDuration, order);
        Ref<ISXMLDocument> doc = CreateXMLDoc();
        Ref<ISXMLNode> node = browser->SaveAsXML(doc);
        EXPECT_EQ(node->GetNodeName(), QStringLiteral("DirectoryBrowser"));
        // The attribute is written just for a caption that was given. Otherwise the path used in
        // its place would be saved as if it had been chosen.
        EXPECT_EQ(node->HasAttribute(QStringLiteral("Caption")), order == Qt::DescendingOrder);
        EXPECT_EQ(node->GetAttribute(QStringLiteral("Directory")), fFolder.Path());
        EXPECT_EQ(node->GetAttribute(QStringLiteral("SortColumn")), QStringLiteral("1"));

        // The second form gets neither folder nor caption as arguments, so whatever it shows must
        // come from the saved element.
        TDirectoryBrowserForm restored(nullptr, node, fInstance.Self());
        EXPECT_EQ(
            restored.List()->header()->sortIndicatorSection(), TDirectoryListModel::colDuration);
        EXPECT_EQ(restored.List()->header()->sortIndicatorOrder(), order);
        EXPECT_EQ(restored.GetCaption(),
            order == Qt::AscendingOrder ? fFolder.Path() : QStringLiteral("Jingles"));
        EXPECT_EQ(restored.Directory(), fFolder.Path());
    }
}

TEST_F(BrowsersTest, RecycleBinListsAMovedItemAtOnceWithItsTime)
{
    TRecycleBinBrowserForm browser(nullptr, QString(), fInstance.Self());
    EXPECT_EQ(browser.GetCaption(), QStringLiteral("Recycle Bin"));
    const QHeaderView* header = browser.List()->header();
    for (int c : { TPlaylistItemsModel::colTime, TPlaylistItemsModel::colTitle })
        EXPECT_FALSE(header->isSectionHidden(c)) << c;
    for (int c : { TPlaylistItemsModel::colNumber, TPlaylistItemsModel::colArtist,
             TPlaylistItemsModel::colDuration })
        EXPECT_TRUE(header->isSectionHidden(c)) << c;

    Ref<IPlaylistItem> item = fInstance.GetFactory()->CreateDummyPlaylistItem();
    item->SetTitle(QStringLiteral("Gone Song"));
    fInstance.fBin->Add(Ref<IInterface>(item.get()));
    // The start time belongs to the bin's metadata for the item, so the item must be added first.
    // The value is a day count with the time as a fraction: 10:05:07 is 36307 seconds, and 36307 /
    // 86400 is about 0.4202 of a day.
    fInstance.fBin->GetMetadataOfItem(item)->SetStartTime(
        sttStarted, 46000.0 + (10 * 3600 + 5 * 60 + 7) / 86400.0);
    QAbstractItemModel* model = browser.List()->model();
    // The row can appear before its time does, because the time is set after the item is added;
    // the wait therefore asks for both.
    ASSERT_TRUE(ServeEventsUntil([&] {
        return model->rowCount() == 1
            && model->index(0, TPlaylistItemsModel::colTime).data().toString()
            == QLatin1String("10:05:07");
    }));
    EXPECT_EQ(model->index(0, TPlaylistItemsModel::colTitle).data().toString(),
        QStringLiteral("Gone Song"));

    browser.List()->selectAll();
    Ref<IPlaylist> selection = browser.GetSelection();
    ASSERT_EQ(selection->GetCount(), 1);
    // The selection must hold a different object, so that a playlist receiving it does not share
    // an item with the bin.
    EXPECT_NE(selection->GetItem(0).get(), item.get()) << "a copy";
    EXPECT_EQ(selection->GetItem(0)->GetTitle(), QStringLiteral("Gone Song"));

    // A drag carries the selected items in the playlist format.
    EXPECT_TRUE(model->flags(model->index(0, 0)) & Qt::ItemIsDragEnabled);
    std::unique_ptr<QMimeData> drag(
        model->mimeData(browser.List()->selectionModel()->selectedRows()));
    ASSERT_TRUE(drag);
    // Reading the data back with the function for playlist data checks both directions of the
    // format at once.
    const Ref<IPlaylist> dragged = ReadPlaylist(fInstance.Self(), drag.get());
    ASSERT_EQ(dragged->GetCount(), 1);
    EXPECT_EQ(dragged->GetItem(0)->GetTitle(), QStringLiteral("Gone Song"));
}

TEST_F(BrowsersTest, PlaylistFileShowsItsItemsAndAFailedRefreshSaysWhy)
{
    const QString file = fFolder.File(QStringLiteral("hour.qvp"));
    {
        // The block releases the playlist before the browser opens the file, so the browser can
        // find the items nowhere but on disk.
        Ref<IPlaylist> list = fInstance.GetFactory()->CreatePlaylist();
        for (const char* title : { "Opener", "News" }) {
            Ref<IPlaylistItem> item = fInstance.GetFactory()->CreateDummyPlaylistItem();
            item->SetTitle(QString::fromLatin1(title));
            list->Add(Ref<IInterface>(item.get()));
        }
        list->SaveToFile(file);
    }
    QStringList messages;
    // Collects the messages that would otherwise go to the user, so the test can count them.
    SetInformationSink([&](const QString& iText) { messages.append(iText); });
    TPlaylistFileBrowserForm browser(nullptr, file, QString(), fInstance.Self());
    ASSERT_TRUE(ServeEventsUntil([&] { return browser.Loaded(); })) << "read on a worker";
    QAbstractItemModel* model = browser.List()->model();
    ASSERT_EQ(model->rowCount(), 2);
    EXPECT_EQ(
        model->index(1, TPlaylistItemsModel::colTitle).data().toString(), QStringLiteral("News"));
    // The number column counts from 1, so row 1 shows 2.
    EXPECT_EQ(
        model->index(1, TPlaylistItemsModel::colNumber).data().toString(), QStringLiteral("2"));
    EXPECT_TRUE(browser.List()->header()->isSectionHidden(TPlaylistItemsModel::colTime));
    EXPECT_EQ(browser.SaveAsXML(CreateXMLDoc())->GetAttribute(QStringLiteral("Filename")), file);
    EXPECT_TRUE(messages.isEmpty());
    // A page closed while its file is read goes at once; what was read is dropped.
    delete new TPlaylistFileBrowserForm(nullptr, file, QString(), fInstance.Self());
    // Serves the events once after the form is deleted, so that a result already queued for it
    // would be delivered now, within this test.
    QCoreApplication::processEvents();

    QFile::remove(file);
    browser.Reload();
    // This wait has meaning because Loaded is false again once Reload has been called; were it
    // still true, the checks below would see the old items.
    ASSERT_TRUE(ServeEventsUntil([&] { return browser.Loaded(); }));
    // The sink refers to the local list of messages, so it has to be removed before that list goes
    // out of scope.
    SetInformationSink(nullptr);
    EXPECT_EQ(messages.size(), 1);
    // The items from the earlier successful read must not stay on show after the failed one.
    EXPECT_EQ(model->rowCount(), 0);
}

class BrowserHostTest : public BrowsersTest {
protected:
    QString Preset() const { return fFolder.File(QStringLiteral("preset.qvb")); }
    // The unknown element stands between two known ones, so skipping it moves the page after it.
    // ActivePage 1 then means the recycle bin, the second page that was actually made, and not the
    // second element in the file.
    void WritePreset()
    {
        WriteText(Preset(),
            QStringLiteral("<?xml version=\"1.0\"?>\n<Browsers ActivePage=\"1\">\n"
                           "  <DirectoryBrowser Caption=\"Music\" Directory=\"%1\"/>\n"
                           "  <NoSuchBrowser Caption=\"x\"/>\n"
                           "  <RecycleBinBrowser/>\n</Browsers>\n")
                .arg(fFolder.Path())
                .toUtf8());
    }
    // Sends the words through the remote controller as a remote would. They take effect while
    // events are served, so callers wait for the result instead of checking it at once.
    void Command(const QString& iText) { fInstance.GetRemoteController()->ExecuteCommand(iText); }
    TOldBrowserHostForm fHost { nullptr, fInstance.Self() };
};

TEST_F(BrowserHostTest, APresetSkipsUnknownClassesAndSavesAsValidXML)
{
    WritePreset();
    fHost.LoadFromFile(Preset());
    ASSERT_EQ(fHost.GetCount(), 2);
    EXPECT_EQ(fHost.GetIndex(), 1);
    EXPECT_EQ(fHost.GetBrowser(0)->GetCaption(), QStringLiteral("Music"));
    EXPECT_TRUE(fHost.GetBrowser(1)->IsRecycleBin());
    EXPECT_EQ(fHost.Pages()->tabText(1), QStringLiteral("Recycle Bin"));

    const QString saved = fFolder.File(QStringLiteral("saved.qvb"));
    fHost.SaveToFile(saved);
    // xmllint parses the file independently of the program's own XML code; with --noout it prints
    // nothing but errors.
    const TToolResult lint
        = RunTool(QStringLiteral("xmllint"), { QStringLiteral("--noout"), saved });
    EXPECT_EQ(lint.ExitCode, 0) << lint.Errors.toStdString();
    Ref<ISXMLNode> root = CreateXMLDocFromFile(saved)->GetDocumentElement();
    EXPECT_EQ(root->GetNodeName(), QStringLiteral("Browsers"));
    EXPECT_EQ(root->GetAttribute(QStringLiteral("ActivePage")), QStringLiteral("1"));
    Ref<ISXMLNodeList> pages = root->SelectNodes(QStringLiteral("*"));
    ASSERT_EQ(pages->GetCount(), 2);
    EXPECT_EQ(pages->GetItem(0)->GetAttribute(QStringLiteral("Directory")), fFolder.Path());

    // Moves away from the saved page first, so that index 1 after loading must come from the file.
    fHost.SetIndex(0);
    fHost.LoadFromFile(saved);
    EXPECT_EQ(fHost.GetCount(), 2) << "loading replaces the pages";
    EXPECT_EQ(fHost.GetIndex(), 1);
}

TEST_F(BrowserHostTest, DefaultPresetOrOneRecycleBin)
{
    // The test's configuration holds no default preset yet, so the host falls back to a single
    // recycle-bin page.
    fHost.LoadDefaultPreset();
    ASSERT_EQ(fHost.GetCount(), 1);
    EXPECT_TRUE(fHost.GetBrowser(0)->IsRecycleBin());
    fHost.AddRecycleBinBrowser();
    EXPECT_EQ(fHost.GetCount(), 1) << "one recycle-bin page at most";

    fHost.AddHotDirectory(fFolder.Path());
    fHost.SaveToFile(fHost.DefaultPresetFile());
    // Without this the pages would still be there, and the load would not have to bring back
    // anything.
    fHost.Clear();
    fHost.LoadDefaultPreset();
    ASSERT_EQ(fHost.GetCount(), 2);
    EXPECT_EQ(fHost.GetBrowser(1)->GetCaption(), fFolder.Path());
    // A leading plus sign asks for the tree instead of the flat list. It is not part of the path,
    // as the hint caption below shows.
    fHost.AddHotDirectory(QStringLiteral("+") + fFolder.Path());
    ASSERT_EQ(fHost.GetCount(), 3);
    EXPECT_EQ(fHost.GetBrowser(2)->GetHintCaption(), fFolder.Path() + QStringLiteral(" (Tree)"));
    EXPECT_EQ(fHost.GetBrowser(2)->BrowserClass().ID, QStringLiteral("DirectoryTreeBrowser"));
    // Qt reads a single & in a button or tab text as the mark of a shortcut key and shows && as
    // one &. "+/a&b" therefore loses its plus sign and has its & doubled.
    EXPECT_EQ(TBaseBrowserHostForm::HotDirectoryCaption(QStringLiteral("+/a&b")),
        QStringLiteral("/a&&b"));
}

TEST_F(BrowserHostTest, CommandWordsWrapAndInsertForwardsTheSelection)
{
    MakeFolder();
    WritePreset();
    fHost.LoadFromFile(Preset());
    fHost.AddHotDirectory(fFolder.Path());
    ASSERT_EQ(fHost.GetCount(), 3);
    // The preset gives pages 0 and 1, and the added folder becomes page 2 and the active one. The
    // wrap checks below start from there.
    ASSERT_EQ(fHost.GetIndex(), 2);

    Command(QStringLiteral("BROWSER NEXT"));
    ASSERT_TRUE(ServeEventsUntil([&] { return fHost.GetIndex() == 0; }))
        << "from the last to the first";
    Command(QStringLiteral("BROWSER PREVIOUS"));
    ASSERT_TRUE(ServeEventsUntil([&] { return fHost.GetIndex() == 2; }))
        << "from the first to the last";
    // If the word in small letters were accepted, the page would go from 2 to 0 and back to 2.
    // Since it is ignored, PREVIOUS alone moves from 2 to 1, which is what the wait looks for.
    Command(QStringLiteral("browser next"));
    Command(QStringLiteral("BROWSER PREVIOUS"));
    ASSERT_TRUE(ServeEventsUntil([&] { return fHost.GetIndex() == 1; }))
        << "words are compared exactly";

    // The cast is unchecked and relies on the preset, whose first element is a DirectoryBrowser.
    auto* folder = static_cast<TDirectoryBrowserForm*>(fHost.GetBrowser(0));
    // Three entries although the preset lies in the same folder too: a .qvb file is not listed.
    ASSERT_TRUE(ServeEventsUntil([&] { return folder->Listing().Entries().size() == 3; }));
    fHost.SetIndex(0);
    QList<TInsertPosition> positions;
    Ref<IPlaylist> items;
    fHost.OnInsert = [&](QObject* iSender, const Ref<IPlaylist>& iItems, TInsertPosition iAt) {
        // The host reports itself as the sender, not the page in which the selection was made.
        EXPECT_EQ(iSender, &fHost);
        positions.append(iAt);
        items = iItems;
    };
    // This insert is sent before the cursor command. Once the cursor has moved, the insert has
    // been dealt with as well, so an empty list of positions proves that it was dropped and is not
    // just late.
    Command(QStringLiteral("BROWSER INSERT TOP"));
    Command(QStringLiteral("BROWSER CURSOR DOWN"));
    ASSERT_TRUE(ServeEventsUntil([&] { return folder->List()->currentIndex().isValid(); }));
    EXPECT_TRUE(positions.isEmpty()) << "nothing selected, nothing forwarded";
    Command(QStringLiteral("BROWSER INSERT TOP"));
    ASSERT_TRUE(ServeEventsUntil([&] { return !positions.isEmpty(); }));
    EXPECT_EQ(positions, (QList<TInsertPosition> { ipTop }));
    ASSERT_EQ(items->GetCount(), 1);
    // The first row, from the folder browser, through the host.
    emit folder->List()->activated(folder->List()->currentIndex());
    // The signal runs its handlers directly, so the second insert has arrived without another
    // wait. Its position is ipAuto, while the command word gave ipTop.
    EXPECT_EQ(positions.size(), 2);
    EXPECT_EQ(positions.back(), ipAuto);
}

// Unlike the fixture for the older host, this one makes its host on request, so a test can write
// options or a skin first.
class NewBrowserHostTest : public BrowsersTest {
protected:
    std::unique_ptr<TNewBrowserHostForm> Host()
    {
        auto host = std::make_unique<TNewBrowserHostForm>(nullptr, fInstance.Self());
        // A fixed size leaves room for the page buttons, on which the splitter test depends.
        host->resize(300, 500);
        return host;
    }
    void WriteSkin(const QByteArray& iText)
    {
        // The skin is read from the configuration folder. The reload is needed because the manager
        // may already hold what it read before this file was written.
        WriteText(fInstance.GetConfigFolder() + QStringLiteral("/skin.ini"), iText);
        GetSkinManager(fInstance.Self())->Reload();
    }
};

TEST_F(NewBrowserHostTest, PanesSwitchByTheirButtonsAndADeletedActivePageGivesTheFirst)
{
    auto host = Host();
    EXPECT_FALSE(host->Splitter()) << "no splitter without ResizablePanes";
    EXPECT_FALSE(host->IconPanel()) << "no icon panel without ResizablePanes";
    host->AddRecycleBinBrowser();
    host->AddHotDirectory(fFolder.Path());
    host->AddHotDirectory(QStringLiteral("+") + fFolder.Path());
    host->show();
    ASSERT_EQ(host->GetCount(), 3);
    EXPECT_EQ(host->GetIndex(), 2) << "a new page becomes the active one";
    EXPECT_EQ(host->Header()->text(), host->GetBrowser(2)->GetCaption());
    host->PageButton(0)->click();
    EXPECT_EQ(host->GetIndex(), 0);
    EXPECT_EQ(host->Pages()->currentWidget(), host->GetBrowser(0));
    EXPECT_TRUE(host->PageButton(0)->isChecked());
    EXPECT_FALSE(host->PageButton(2)->isChecked());
    EXPECT_EQ(host->Header()->text(), QStringLiteral("Recycle Bin"));

    // Deleting a page before the active one keeps the active page; deleting the active one
    // activates the first.
    host->SetIndex(2);
    // The page is remembered by its address because its index changes: deleting page 0 moves it
    // from 2 to 1, and the active index has to follow.
    TBaseBrowserForm* active = host->GetBrowser(2);
    host->DeleteBrowser(0);
    EXPECT_EQ(host->GetBrowser(host->GetIndex()), active);
    host->DeleteBrowser(host->GetIndex());
    ASSERT_EQ(host->GetCount(), 1);
    EXPECT_EQ(host->GetIndex(), 0);
    // If the button still carried the index it had before the deletions, the click would name a
    // page that no longer exists.
    host->PageButton(0)->click();
    EXPECT_EQ(host->GetIndex(), 0) << "the buttons follow their pages after a deletion";
    host->DeleteBrowser(0);
    EXPECT_EQ(host->GetIndex(), -1);
    EXPECT_TRUE(host->Header()->text().isEmpty());
    // With no pages, going to the next one must do nothing; a wrap computed modulo the count would
    // divide by zero.
    host->ExecuteBrowserCommand(bcNext);
    EXPECT_EQ(host->GetIndex(), -1) << "no pages: nothing to go to";
}

TEST_F(NewBrowserHostTest, ResizablePanesKeepPagesThatNoLongerFitInTheIconPanel)
{
    SetOption(boResizablePanes, true);
    auto host = Host();
    ASSERT_TRUE(host->Splitter());
    ASSERT_TRUE(host->IconPanel());
    for (int i = 0; i < 3; ++i)
        host->AddHotDirectory(fFolder.Path());
    host->show();
    // The splitter's sizes are useful only after the window has been shown and laid out, so the
    // test waits for the last button before it reads them.
    ASSERT_TRUE(ServeEventsUntil([&] { return host->PageButton(2)->isVisible(); }));
    // The user drags the splitter down until one button fits.
    const QList<int> sizes = host->Splitter()->sizes();
    const int total = sizes[0] + sizes[1];
    // The lower part gets this height and the upper part the rest, so the sum is unchanged. With a
    // total of 480 and a panel height of 30, the lower part gets 24 + 1 + 30 + 4 = 59 and the
    // upper 421.
    const int one = 24 + 1 + host->IconPanel()->sizeHint().height() + 4;
    host->Splitter()->setSizes({ total - one, one });
    // setSizes does not emit splitterMoved, as a drag by the user does, so the signal is sent by
    // hand to make the host arrange its buttons anew.
    emit host->Splitter()->splitterMoved(total - one, 1);
    ASSERT_TRUE(ServeEventsUntil([&] { return !host->PageButton(2)->isVisible(); }));
    EXPECT_TRUE(host->PageButton(0)->isVisible());
    // The icon is found by its object name, which ends in the index of its page.
    auto* icon = host->IconPanel()->findChild<QToolButton*>(QStringLiteral("btnIcon2"));
    ASSERT_TRUE(icon);
    EXPECT_TRUE(icon->isVisible()) << "the page without its button keeps an icon";
    // Page 2 is still active from being added last, so another page is chosen first; otherwise the
    // click would have nothing to change.
    host->SetIndex(0);
    icon->click();
    EXPECT_EQ(host->GetIndex(), 2);
}

TEST_F(NewBrowserHostTest, SkinSetsThePaneColoursAndTheToolbar)
{
    struct TCase {
        TSkinMode Mode;
        TColor Button;
        TColor Header;
    };
    // Puts red in the lowest byte and blue in the third, the order in which TColor values are
    // written in the skin: $0000FF00 is rgb(0, 255, 0), and $00FF0000 is blue, rgb(0, 0, 255).
    const auto rgb = [](int r, int g, int b) { return TColor(r | (g << 8) | (b << 16)); };
    for (const TCase c : { TCase { smDark, rgb(55, 71, 79), rgb(42, 53, 59) },
             TCase { smLight, SystemColorWord(15), rgb(127, 140, 141) } }) {
        const TNewBrowserHostForm::TPaneColors colors = TNewBrowserHostForm::DefaultColors(c.Mode);
        EXPECT_EQ(colors.Button, c.Button);
        EXPECT_EQ(colors.Header, c.Header);
    }

    // A later key wins: HeaderColorTo over HeaderColor. Toolbar keys come from
    // BrowserToolbar before Browser.
    WriteSkin("[Browser]\r\nHeaderColor=$000000FF\r\nHeaderColorTo=$0000FF00\r\n"
              "ButtonColor=$00FF0000\r\nShowRefresh=0\r\nCaptions=1\r\n"
              "[BrowserToolbar]\r\nShowAdd=0\r\nCaptions=0\r\n");
    auto host = Host();
    host->show();
    // The header is red by HeaderColor and green by HeaderColorTo, which comes later in the file;
    // green shows that the later key was used.
    ASSERT_TRUE(ServeEventsUntil([&] { return host->Colors().Header == rgb(0, 255, 0); }));
    EXPECT_EQ(host->Colors().Button, rgb(0, 0, 255));
    const auto action = [&](const char* iName) {
        return host->Toolbar()->findChild<QAction*>(QString::fromLatin1(iName));
    };
    // Stops here if an action is missing, since the checks below use the pointers without testing
    // them.
    ASSERT_TRUE(action("tbAdd") && action("tbRefresh") && action("tbClose"));
    EXPECT_FALSE(action("tbAdd")->isVisible());
    // ShowRefresh is given in the Browser section alone, so this shows that a key missing from
    // BrowserToolbar is still looked up there. tbClose is named in neither section and stays
    // visible.
    EXPECT_FALSE(action("tbRefresh")->isVisible());
    EXPECT_TRUE(action("tbClose")->isVisible());
    // Captions is 0 in BrowserToolbar and 1 in Browser. Icons without text mean that the first of
    // the two sections won.
    EXPECT_EQ(host->Toolbar()->toolButtonStyle(), Qt::ToolButtonIconOnly);
}

TEST_F(NewBrowserHostTest, TheOptionsChooseTheHostAndTheFactoryMakesIt)
{
    for (const bool old : { false, true }) {
        SetOption(boOldStyle, old);
        Ref<IInstanceFormAdapter> adapter;
        // Searches all registered form adapters for the one that answers to the host's class ID,
        // the way code that does not know the concrete class would find it.
        for (const Ref<IFactoryClass>& c :
            fInstance.GetFactory()->GetClasses(IInstanceFormAdapter::IID))
            if (c->SupportsClassID(kBrowserHostFormClass))
                adapter = Supports<IInstanceFormAdapter>(c);
        ASSERT_TRUE(adapter);
        std::unique_ptr<TBaseInstanceForm> form(adapter->CreateForm(nullptr, fInstance.Self()));
        // Both types are checked in each pass, so a factory that ignored the option would fail in
        // one of the two.
        EXPECT_EQ(dynamic_cast<TOldBrowserHostForm*>(form.get()) != nullptr, old);
        EXPECT_EQ(dynamic_cast<TNewBrowserHostForm*>(form.get()) != nullptr, !old);
        auto* host = dynamic_cast<IBrowserHostWindow*>(form.get());
        ASSERT_TRUE(host);
        Ref<IPlaylist> got;
        host->SetOnBrowserInsert(
            [&](const Ref<IPlaylist>& iItems, TInsertPosition) { got = iItems; });
        host->LoadDefaultBrowserPreset();
        // The cast is unchecked; the checks above have shown the form to be one of the two hosts,
        // and both are used here through this base.
        auto* base = static_cast<TBaseBrowserHostForm*>(form.get());
        ASSERT_EQ(base->GetCount(), 1);
        const Ref<IPlaylist> items = fInstance.GetFactory()->CreateTemporaryPlaylist();
        // Calls the host's handler directly, as if a page had inserted something. It shows that
        // the callback set through the window interface is reached from OnInsert, and the
        // comparison below that the same list arrives, not a copy.
        base->OnInsert(base, items, ipTop);
        EXPECT_EQ(got, items);
    }
}

TEST_F(BrowserHostTest, ClockPagesRunAtOnceFromAPresetAndTheMenuGroupsThePages)
{
    WriteText(Preset(),
        "<?xml version=\"1.0\"?>\n<Browsers>\n  <ClockBrowser/>\n"
        "  <ClockBrowser Caption=\"Studio\"/>\n  <LEDClockBrowser/>\n</Browsers>\n");
    fHost.LoadFromFile(Preset());
    ASSERT_EQ(fHost.GetCount(), 3);
    EXPECT_EQ(fHost.GetBrowser(1)->GetCaption(), QStringLiteral("Studio"));
    // No events are served between loading the preset and reading the labels, so the text must be
    // there without waiting for a first timer tick.
    for (int i : { 0, 1 }) {
        auto* clock = dynamic_cast<TClockBrowserForm*>(fHost.GetBrowser(i));
        ASSERT_TRUE(clock);
        EXPECT_FALSE(clock->TimeLabel()->text().isEmpty()) << "running at once";
    }
    auto* led = dynamic_cast<TLEDClockBrowserForm*>(fHost.GetBrowser(2));
    ASSERT_TRUE(led && led->Clock());
    EXPECT_EQ(fHost.GetBrowser(0)->GetSelection()->GetCount(), 0) << "nothing to insert";

    QStringList entries;
    for (QAction* a : fHost.AddMenu()->actions())
        entries << (a->isSeparator() ? QStringLiteral("-") : a->text());
    // Keeps the entries up to and including Recycle Bin, so later entries do not matter. If that
    // entry is missing, indexOf gives -1, the kept list is empty and the comparison fails with the
    // whole menu in its message.
    const QStringList pages = entries.mid(0, entries.indexOf(QStringLiteral("Recycle Bin")) + 1);
    EXPECT_EQ(pages,
        QStringList({ "Folder", "Folder Tree", "Playlist", "-", "Database", "Database Playlist",
            "Database Search", "-", "Clock", "LED Clock", "Comment Viewer", "-", "Recycle Bin" }))
        << entries.join(QLatin1Char('|')).toStdString();
}

TEST_F(BrowsersTest, TheClockShowsTheInstancesTimeAndTheCommentViewerTheFirstDroppedComment)
{
    TClockBrowserForm clock(nullptr, QString(), fInstance.Self());
    // The time is the fraction of the day: 13:04:05 is 47045 seconds, divided by 86400.
    TDateTime now = 46000 + (13 * 3600 + 4 * 60 + 5) / 86400.0;
    // The first function reads the local variable by reference, so the test moves the clock by
    // changing it. The label is compared straight after this call, before any tick, so setting the
    // clock must also redraw it.
    clock.SetClock({ [&] { return now; }, [] { return std::int64_t(0); } });
    EXPECT_EQ(clock.TimeLabel()->text(), FormatDateTime(QStringLiteral("tt"), now));
    // One second as a fraction of a day. Calling Tick directly then avoids waiting for the timer
    // and keeps the result exact.
    now += 1.0 / 86400;
    clock.Tick();
    EXPECT_EQ(clock.TimeLabel()->text(), FormatDateTime(QStringLiteral("tt"), now));

    // Three items dragged from a browser of this program: the first one's comment.
    TRecycleBinBrowserForm bin(nullptr, QString(), fInstance.Self());
    for (const char* comment : { "Intro over the bed", "second", "third" }) {
        Ref<IPlaylistItem> item = fInstance.GetFactory()->CreateDummyPlaylistItem();
        item->SetComment(QString::fromLatin1(comment));
        fInstance.fBin->Add(Ref<IInterface>(item.get()));
    }
    ASSERT_TRUE(ServeEventsUntil([&] { return bin.List()->model()->rowCount() == 3; }));
    TCommentViewerBrowserForm viewer(nullptr, QString(), fInstance.Self());
    // The rows are there but none is selected, so the function returns a null pointer, which the
    // unique_ptr can hold.
    std::unique_ptr<QMimeData> none(CreatePlaylistDragMimeData(&bin, fInstance.Self()));
    EXPECT_FALSE(none) << "nothing selected, nothing to drag";
    bin.List()->selectAll();
    std::unique_ptr<QMimeData> drag(CreatePlaylistDragMimeData(&bin, fInstance.Self()));
    ASSERT_TRUE(drag);
    ASSERT_TRUE(TCommentViewerBrowserForm::Accepts(drag.get()));
    viewer.DropData(drag.get());
    const QString first = viewer.Comment()->toPlainText();
    // Either end of the list is accepted, as this test does not fix whether the bin shows the
    // oldest or the newest item first. "second" would be wrong in both orders.
    EXPECT_TRUE(first == "Intro over the bed" || first == "third")
        << "the first row the list shows: " << first.toStdString();
    // Files from another program are not taken.
    QMimeData files;
    // The file does not have to exist: the data is judged by its kind, and a plain list of URLs
    // carries no playlist items.
    files.setUrls({ QUrl::fromLocalFile(fFolder.File(QStringLiteral("a.wav"))) });
    EXPECT_FALSE(TCommentViewerBrowserForm::Accepts(&files));
}

} // namespace
