// The text playlist view on real playlists, containers and region containers: the cell
// texts, underrun rows, container expansion, the voice-track pair, insertion points, the
// clipboard and drops.

#include "TextPlaylistFixture.h"

#include "gui/editors/MultiPlaylistTreeView.h"
#include "gui/framework/TextPlaylistTreeView.h"

#include "gui/framework/Clipboard.h"
#include "gui/framework/StandInEditPlaylistItemWindows.h"

#include "playlist/MultiPlaylist.h"
#include "playlist/intf/ContainerItemIntf.h"

#include "core/DateTimeRoutines.h"
#include "core/UpdateScope.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QMimeData>
#include <QStyle>
#include <QTest>
#include <QUrl>

namespace {

// Opens the insertion of items from another view to the test.
class TTestView : public TTextPlaylistTreeView {
public:
    using TTextPlaylistTreeView::InsertForeignItems;
    using TTextPlaylistTreeView::TTextPlaylistTreeView;
    // Counts the requests for the properties dialog, so that a test can tell whether a double
    // click led to editing without a window being opened.
    int fDialogs = 0;

protected:
    // The star makes the edit visible in the title cell: "One" becomes "One*".
    bool RunPropertiesDialog(
        const Ref<IPlaylistItem>& iItem, const Ref<IPlaylistItemMetadata>&) override
    {
        ++fDialogs;
        iItem->SetTitle(iItem->GetTitle() + QStringLiteral("*"));
        return true;
    }
};

// Each test starts with One, Two and Three at the indexes 0 to 2, each 3:00 long. The tests change
// fPlaylist and then wait with ServeUntil where the view learns of the change through the queue.
class TextPlaylistTreeViewTest : public TextPlaylistTest {
protected:
    void SetUp() override
    {
        TextPlaylistTest::SetUp();
        fPlaylist = NewPlaylist();
        for (const char* title : { "One", "Two", "Three" })
            fPlaylist->Add(Ref<IInterface>(NewFile(QString::fromLatin1(title)).get()));
    }
    std::unique_ptr<TTestView> NewView(const Ref<IPlaylist>& iPlaylist)
    {
        auto view = std::make_unique<TTestView>(nullptr, iPlaylist, QString(), fInstance.Self());
        view->resize(800, 400);
        return view;
    }
    // Reads the text from the model, not from the screen, so a view need not be shown for it.
    static QString Cell(
        TTextPlaylistTreeView* iView, int iRow, int iColumn, const QModelIndex& iParent = {})
    {
        return iView->Model()->index(iRow, iColumn, iParent).data().toString();
    }
    static QStringList Titles(TTextPlaylistTreeView* iView, const QModelIndex& iParent = {})
    {
        QStringList result;
        for (int row = 0; row < iView->Model()->rowCount(iParent); ++row)
            result.append(Cell(iView, row, colTitle, iParent));
        return result;
    }
    // Makes the row current and the only selected one, as a plain click would.
    static void Focus(TTextPlaylistTreeView* iView, const QModelIndex& iIndex)
    {
        iView->selectionModel()->setCurrentIndex(
            iIndex, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    // Sets the run-time data of a place the way the time calculation would.
    void SetPlace(int iIndex, double iStart, TPlaylistItemStatusFlags iFlags = {})
    {
        const Ref<IPlaylistItemMetadata> metadata = fPlaylist->GetMetadata(iIndex);
        metadata->SetStartTime(sttCalculated, iStart);
        // The flags are replaced as a whole, so a call without flags clears those of an earlier
        // case.
        metadata->SetStatusFlags(iFlags);
    }
    // A change of the list that the view answers with a synchronisation.
    void Touch(TTextPlaylistTreeView* iView)
    {
        // The count is taken from the view and not from the playlist, because the view may hold
        // underrun rows besides the items. The addition must have arrived before the item is
        // deleted again, or the two changes could cancel out before the view has seen either. A
        // failed assertion here leaves only this helper, and the calling test runs on.
        const int before = iView->Model()->rowCount();
        const Ref<IInterface> extra(NewFile(QStringLiteral("Extra")).get());
        fPlaylist->Add(extra);
        ASSERT_TRUE(ServeUntil([&] { return iView->Model()->rowCount() > before; }));
        fPlaylist->Delete(fPlaylist->IndexOf(extra));
        ASSERT_TRUE(ServeUntil([&] { return !Titles(iView).contains(QStringLiteral("Extra")); }));
    }

    Ref<IPlaylist> fPlaylist;
};

TEST_F(TextPlaylistTreeViewTest, TheTimeCellShowsMarkersForWhatIsNoTimeOfDay)
{
    // Times of day are fractions of a day: nine o'clock is 0.375.
    const double nine = 9.0 / 24;
    struct TCase {
        const char* Name;
        TTiming Timing;
        TPlaylistItemStatusFlags Flags;
        double Padding;
        double Start;
        QString Shown;
    };
    // The cases also fix the order of precedence. The first has the overflow flag and a valid
    // start and still shows nothing, so exclusion comes before overflow. The second has padding as
    // well and shows the dash, so overflow comes before padding. The third has a valid start and
    // stays empty, so padding comes before the time.
    const TCase cases[] = {
        { "excluded from timing", timExcluded, { pisfOverflow }, 0, nine, QString() },
        { "overflow", timNormal, { pisfOverflow }, 2, nine, QStringLiteral("-") },
        { "padded", timNormal, {}, 2, nine, QString() },
        { "unknown start", timNormal, {}, 0, -1, QStringLiteral("?") },
        { "calculated start", timNormal, {}, 0, nine, FormatDateTime(QStringLiteral("tt"), nine) },
    };
    auto view = NewView(fPlaylist);
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const Ref<IPlaylistItem> item = fPlaylist->GetItem(0);
        item->SetTiming(c.Timing);
        item->SetPadding(c.Padding);
        // The playlist takes the item's change from its queue and recalculates its places,
        // which would overwrite the place set here: the place is set again until the
        // queue has been served, so that the cell is read from it.
        QString shown;
        EXPECT_TRUE(ServeUntil([&] {
            SetPlace(0, c.Start, c.Flags);
            shown = Cell(view.get(), 0, colTime);
            return shown == c.Shown;
        })) << shown.toStdString();
    }
    EXPECT_EQ(Cell(view.get(), 1, colNumber), QStringLiteral("2"));
    EXPECT_EQ(Cell(view.get(), 1, colDuration), QStringLiteral("3:00"));

    // A handler replaces the rule for top-level rows.
    view->SetOnGetTimeValue(
        [&](TTextPlaylistTreeView*, const Ref<IPlaylistItem>&, double& ioValue) {
            // The handler is entered with -1, the value of an unknown start, although the last
            // case gave this row a start of nine. Its answer of -2 then shows as the dash, not as
            // the question mark.
            EXPECT_EQ(ioValue, -1);
            ioValue = -2;
        });
    EXPECT_EQ(Cell(view.get(), 0, colTime), QStringLiteral("-"));
}

TEST_F(TextPlaylistTreeViewTest, NumbersAndDurationsFollowEveryChangeOfTheList)
{
    auto view = NewView(fPlaylist);
    // Number, title and duration are joined into one text per row, so a value left over from
    // before a change shows up whichever column it is in.
    const auto rows = [&] {
        QStringList result;
        for (int row = 0; row < view->Model()->rowCount(); ++row)
            result.append(Cell(view.get(), row, colNumber) + QLatin1Char(' ')
                + Cell(view.get(), row, colTitle) + QLatin1Char(' ')
                + Cell(view.get(), row, colDuration));
        return result;
    };
    EXPECT_EQ(rows(), QStringList({ "1 One 3:00", "2 Two 3:00", "3 Three 3:00" }));
    // A new first item moves every number on; a move keeps the count but not the places.
    fPlaylist->Insert(0, Ref<IInterface>(NewFile(QStringLiteral("Zero")).get()));
    EXPECT_TRUE(ServeUntil([&] { return view->Model()->rowCount() == 4; }));
    EXPECT_EQ(rows(), QStringList({ "1 Zero 3:00", "2 One 3:00", "3 Two 3:00", "4 Three 3:00" }));
    // Takes Three from the end to the front. A wait for the row count would return at once, as it
    // is 4 before and after, so the title of the first row is awaited.
    fPlaylist->Move(3, 0);
    EXPECT_TRUE(ServeUntil([&] { return Cell(view.get(), 0, colTitle) == "Three"; }));
    EXPECT_EQ(rows(), QStringList({ "1 Three 3:00", "2 Zero 3:00", "3 One 3:00", "4 Two 3:00" }));
    // A shown duration changes with the item's.
    fPlaylist->GetItem(1)->SetDuration(240);
    // Row 1 is Zero since the move, and its 240 seconds show as 4:00. Once Three is deleted, the
    // new duration must move up to row 0 together with its item.
    EXPECT_TRUE(ServeUntil([&] { return Cell(view.get(), 1, colDuration) == "4:00"; }));
    fPlaylist->Delete(0);
    EXPECT_TRUE(ServeUntil([&] { return view->Model()->rowCount() == 3; }));
    EXPECT_EQ(rows(), QStringList({ "1 Zero 4:00", "2 One 3:00", "3 Two 3:00" }));
}

// The number column grows with the list, so that the number of its last row is shown
// whole (the cell elides what is wider than the column less its margins).
TEST_F(TextPlaylistTreeViewTest, TheNumberColumnFitsTheNumberOfTheLastRow)
{
    auto view = NewView(fPlaylist);
    const auto fits = [&](int iRow) {
        const QString number = Cell(view.get(), iRow, colNumber);
        // The margin is the style's focus margin plus one pixel and applies on both sides, so it
        // is taken off the column width twice.
        const int margin
            = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view.get()) + 1;
        return view->fontMetrics().horizontalAdvance(number)
            <= view->header()->sectionSize(colNumber) - 2 * margin;
    };
    EXPECT_TRUE(fits(2));
    // The same view grows from one digit to three and then to five, so the column has to widen
    // again after it has already been fitted once.
    for (const int count : { 120, 12000 }) {
        SCOPED_TRACE(count);
        {
            // All additions fall into one update of the playlist. The inner block ends that update
            // before the wait below, which counts on the view hearing of the change.
            TUpdateScope update(fPlaylist.get());
            while (fPlaylist->GetCount() < count)
                fPlaylist->Add(Ref<IInterface>(NewFile(QStringLiteral("More")).get()));
        }
        ASSERT_TRUE(ServeUntil([&] { return view->Model()->rowCount() == count; }));
        EXPECT_EQ(Cell(view.get(), count - 1, colNumber), QString::number(count));
        EXPECT_TRUE(fits(count - 1));
    }
}

TEST_F(TextPlaylistTreeViewTest, CellsPaintTheirTextInsideTheCellAndTheSelectionBehind)
{
    // 300 wide letters cannot fit into the 120 pixels given to the title column below, so the text
    // has to be cut.
    fPlaylist->GetItem(0)->SetTitle(QString(300, QLatin1Char('W')));
    auto view = NewView(fPlaylist);
    // The artist column lies right beside the title and is empty for these items, so anything
    // drawn in it can only have come from the title.
    view->UseColumns({ colNumber, colTitle, colArtist });
    view->header()->resizeSection(colTitle, 120);
    // Only row 1 is selected. Rows 0 and 2 keep the plain background that the checks for drawn
    // text rely on.
    view->selectionModel()->select(view->Model()->index(1, 0),
        QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    view->show();
    // The picture is taken of the viewport, because visualRect gives its rectangles in viewport
    // coordinates.
    const QImage image = view->viewport()->grab().toImage();
    const QColor base = view->palette().color(QPalette::Base);
    const auto cell = [&](int iRow, int iColumn) {
        return view->visualRect(view->Model()->index(iRow, iColumn));
    };
    // Any pixel that differs from the base colour counts as drawn. That works only for rows that
    // are not selected, since a highlight would count as well.
    const auto inked = [&](const QRect& iArea) {
        for (int y = iArea.top(); y <= iArea.bottom(); ++y)
            for (int x = iArea.left(); x <= iArea.right(); ++x)
                if (image.pixelColor(x, y) != base)
                    return true;
        return false;
    };
    // The text is drawn, and the over-long title stays within its column.
    EXPECT_TRUE(inked(cell(2, colTitle)));
    EXPECT_TRUE(inked(cell(0, colTitle)));
    EXPECT_FALSE(inked(cell(0, colArtist))) << "the title ran into the next column";
    // The selected row has the highlight behind its text; the others the base colour.
    const QRect selected = cell(1, colArtist);
    // The artist is empty, so the centre of the cell shows pure background. Both highlight colours
    // are accepted, because the window may or may not be the active one.
    const QColor behind = image.pixelColor(selected.center());
    EXPECT_TRUE(behind == view->palette().color(QPalette::Active, QPalette::Highlight)
        || behind == view->palette().color(QPalette::Inactive, QPalette::Highlight))
        << behind.name().toStdString();
    EXPECT_EQ(image.pixelColor(cell(2, colArtist).center()), base);
}

TEST_F(TextPlaylistTreeViewTest, ARowPaintsItsNewTextAfterItsItemOrItsColumnChanged)
{
    // What a row keeps of its painted cells must not outlive a change of them.
    auto view = NewView(fPlaylist);
    view->UseColumns({ colNumber, colTitle, colArtist });
    view->show();
    const auto cellImage = [&] {
        view->selectionModel()->clear(); // no focus frame or selection behind the text
        return view->viewport()
            ->grab(view->visualRect(view->Model()->index(0, colTitle)))
            .toImage();
    };
    // Kept as the reference: the picture must differ under another title and be the same again
    // once the title is "One" again.
    const QImage one = cellImage();
    const Ref<IPlaylistItem> item = fPlaylist->GetItem(0);
    item->SetTitle(QStringLiteral("Uno"));
    // The model must have the new title before the picture is taken, or an unchanged picture would
    // prove nothing about the painting.
    ASSERT_TRUE(ServeUntil([&] { return Cell(view.get(), 0, colTitle) == "Uno"; }));
    EXPECT_NE(cellImage(), one) << "the old title is still shown";
    item->SetTitle(QStringLiteral("One"));
    ASSERT_TRUE(ServeUntil([&] { return Cell(view.get(), 0, colTitle) == "One"; }));
    EXPECT_EQ(cellImage(), one);
    // A title elided in a narrow column shows more of itself once the column is wider.
    item->SetTitle(QStringLiteral("One with a title far too long for the column"));
    ASSERT_TRUE(ServeUntil([&] { return Cell(view.get(), 0, colTitle).startsWith("One with"); }));
    view->header()->resizeSection(colTitle, 60);
    const QImage narrow = cellImage();
    view->header()->resizeSection(colTitle, 300);
    const QImage wide = cellImage();
    // Pictures of different sizes are never equal, so only the part of the wide one that matches
    // the narrow one in size is compared. A kept elided text would make the two the same.
    EXPECT_NE(wide.copy(0, 0, narrow.width(), narrow.height()), narrow)
        << "the elided text was kept for the wider column";
}

TEST_F(TextPlaylistTreeViewTest, TheTitleCarriesTheArtistOnlyWhileTheArtistColumnIsHidden)
{
    fPlaylist->GetItem(0)->SetArtist(QStringLiteral("The Band"));
    auto view = NewView(fPlaylist);
    EXPECT_EQ(Cell(view.get(), 0, colTitle), QStringLiteral("One"));
    EXPECT_EQ(Cell(view.get(), 0, colArtist), QStringLiteral("The Band"));
    // UseColumns also hides the columns it does not name, here the artist, and the title cell
    // takes over the artist's name.
    view->UseColumns({ colNumber, colTitle });
    EXPECT_TRUE(view->header()->isSectionHidden(colArtist));
    EXPECT_EQ(Cell(view.get(), 0, colTitle), QStringLiteral("One - The Band"));
    EXPECT_EQ(Cell(view.get(), 1, colTitle), QStringLiteral("Two")) << "no artist, no dash";
}

TEST_F(TextPlaylistTreeViewTest, UnderrunRowsFollowTheUnderrunsWithoutDuplicates)
{
    // Two waits for its hard time, seven minutes after One ends.
    const double nine = 9.0 / 24;
    // 600 seconds after nine is 9:10. One runs for 180 seconds and ends at 9:03, which leaves a
    // gap of 420 seconds, or 7:00.
    const double tenPast = nine + 600 / kSecondsPerDay;
    const Ref<IPlaylistItem> two = fPlaylist->GetItem(1);
    two->SetFixTime(tenPast);
    two->SetTiming(timHard);
    fPlaylist->SetBaseTime(nine);
    // The gap is checked in the playlist itself first, so that a different time calculation is not
    // mistaken for a failure of the view.
    ASSERT_NEAR(fPlaylist->GetMetadata(1)->GetCalculatedDuration(cdtUnderrun), 420, 0.01);
    auto view = NewView(fPlaylist);
    EXPECT_EQ(view->Model()->rowCount(), 3) << "no underrun rows without the option";

    // The option is added to those already set, which stay as they are.
    view->SetPlaylistOptions(
        view->PlaylistOptions() | TTextPlaylistTreeViewOptions { poUnderruns });
    const QStringList withUnderrun { "One", "Underrun", "Two", "Three" };
    EXPECT_EQ(Titles(view.get()), withUnderrun);
    EXPECT_EQ(Cell(view.get(), 1, colDuration), QStringLiteral("7:00"));
    // With pisfFixedStartWait the calculated start is that of the item after the wait, so the 420
    // seconds are taken off: 9:10 becomes 9:03. Without the flag it is already the start of the
    // gap.
    const double underrunStart
        = fPlaylist->GetMetadata(1)->GetStatusFlags().Contains(pisfFixedStartWait)
        ? fPlaylist->GetMetadata(1)->GetStartTime(sttCalculated) - 420 / kSecondsPerDay
        : fPlaylist->GetMetadata(1)->GetStartTime(sttCalculated);
    EXPECT_EQ(Cell(view.get(), 1, colTime), FormatDateTime(QStringLiteral("tt"), underrunStart));
    // The underrun row has no number and is not counted: Two stands in the third row and is still
    // number 2.
    EXPECT_EQ(Cell(view.get(), 1, colNumber), QString());
    EXPECT_EQ(Cell(view.get(), 2, colNumber), QStringLiteral("2"));

    // Adding and removing an item makes the view synchronise twice. Were the underrun row inserted
    // anew each time, there would now be several.
    Touch(view.get());
    EXPECT_EQ(Titles(view.get()), withUnderrun) << "the next synchronisation keeps one row";

    // Without its hard time Two follows One directly, so the gap and its row disappear.
    two->SetTiming(timNormal);
    EXPECT_TRUE(ServeUntil([&] { return view->Model()->rowCount() == 3; }));
    EXPECT_EQ(Titles(view.get()), (QStringList { "One", "Two", "Three" }));
}

TEST_F(TextPlaylistTreeViewTest, SortingKeepsEachUnderrunRowBeforeItsItem)
{
    const double nine = 9.0 / 24;
    // One and Two last 360 seconds together and Three waits for 600, so the underrun before Three
    // is 240 seconds long.
    fPlaylist->GetItem(0)->SetDuration(300);
    fPlaylist->GetItem(1)->SetDuration(60);
    fPlaylist->GetItem(2)->SetDuration(90);
    fPlaylist->GetItem(2)->SetFixTime(nine + 600 / kSecondsPerDay);
    fPlaylist->GetItem(2)->SetTiming(timHard);
    fPlaylist->SetBaseTime(nine);
    auto view = NewView(fPlaylist);
    view->SetPlaylistOptions(
        view->PlaylistOptions() | TTextPlaylistTreeViewOptions { poUnderruns });
    ASSERT_EQ(Titles(view.get()), (QStringList { "One", "Two", "Underrun", "Three" }));

    struct TCase {
        int Column;
        Qt::SortOrder Order;
        QStringList Titles;
    };
    // Sorted on its own, the underrun row would come last by title, and by duration its 240
    // seconds would put it between Three with 90 and One with 300. Instead it goes wherever Three
    // goes and stays directly before it.
    const TCase cases[] = {
        { colTitle, Qt::AscendingOrder, { "One", "Underrun", "Three", "Two" } },
        { colDuration, Qt::AscendingOrder, { "Two", "Underrun", "Three", "One" } },
        { colNumber, Qt::AscendingOrder, { "One", "Two", "Underrun", "Three" } },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Column);
        // The cases run on one view, so each sort starts from the order the previous one left. The
        // last one, by number, must bring back the order of the playlist.
        view->Model()->sort(c.Column, c.Order);
        EXPECT_EQ(Titles(view.get()), c.Titles);
    }
}

TEST_F(TextPlaylistTreeViewTest, ContainersExpandIntoTheirContentAndRegions)
{
    // The container goes in at index 1 and the region container is added at the end, so the top
    // level reads One, Block, Two, Three, Regional.
    fPlaylist->Insert(1, Ref<IInterface>(NewContainer({ "Inner A", "Inner B" }).get()));
    const Ref<IPlaylistItem> regions = NewRegionContainer();
    regions->SetTitle(QStringLiteral("Regional"));
    Supports<IRegionContainerPlaylistItem>(regions)->GetContent(2)->Add(
        Ref<IInterface>(NewFile(QStringLiteral("South news"), {}, 60).get()));
    fPlaylist->Add(Ref<IInterface>(regions.get()));
    auto view = NewView(fPlaylist);
    // Both indexes are used again after the option changes below, during which no top-level row is
    // added or moved.
    const QModelIndex container = view->Model()->index(1, 0);
    const QModelIndex regional = view->Model()->index(4, 0);
    // Without the option a container shows no child rows, even though it has content.
    EXPECT_EQ(view->Model()->rowCount(container), 0);

    view->SetPlaylistOptions(
        view->PlaylistOptions() | TTextPlaylistTreeViewOptions { poExpandContainers });
    EXPECT_EQ(Titles(view.get(), container), (QStringList { "Inner A", "Inner B" }));
    EXPECT_EQ(Titles(view.get(), regional), (QStringList { "North", "South", "West" }));
    // Region numbers start at 1 and rows at 0, so the content of region 2 appears under row 1,
    // South.
    const QModelIndex south = view->Model()->index(1, 0, regional);
    EXPECT_EQ(Titles(view.get(), south), (QStringList { "South news" }));
    // A region row shows the duration of its content, here the single item of 60 seconds.
    EXPECT_EQ(Cell(view.get(), 1, colDuration, regional), QStringLiteral("1:00"));
    // A region without items still has its own row but no children.
    EXPECT_EQ(view->Model()->rowCount(view->Model()->index(0, 0, regional)), 0);
    EXPECT_EQ(Cell(view.get(), 0, colNumber, container), QString());

    // A change of the content reaches the expanded rows.
    Supports<IContainerPlaylistItem>(fPlaylist->GetItem(1))
        ->GetPlaylist()
        ->Add(Ref<IInterface>(NewFile(QStringLiteral("Inner C")).get()));
    EXPECT_TRUE(ServeUntil([&] { return view->Model()->rowCount(container) == 3; }));

    // Child rows add their start to that of the container.
    SetPlace(1, 0.5);
    // The start of an inner item counts from the start of its container. Inner B begins 60 seconds
    // in and the container at 0.5, which is noon, so the cell shows one minute past noon.
    Supports<IContainerPlaylistItem>(fPlaylist->GetItem(1))
        ->GetPlaylist()
        ->GetMetadata(1)
        ->SetStartTime(sttCalculated, 60 / kSecondsPerDay);
    EXPECT_EQ(Cell(view.get(), 1, colTime, container),
        FormatDateTime(QStringLiteral("tt"), 0.5 + 60 / kSecondsPerDay));

    view->SetPlaylistOptions(
        view->PlaylistOptions() - TTextPlaylistTreeViewOptions { poExpandContainers });
    EXPECT_EQ(view->Model()->rowCount(container), 0);
    EXPECT_EQ(view->Model()->rowCount(regional), 0);
    view->SetPlaylistOptions(
        view->PlaylistOptions() | TTextPlaylistTreeViewOptions { poExpandContainers });
    // Expanding again reads the current content, including Inner C, which was added in the
    // meantime.
    EXPECT_EQ(view->Model()->rowCount(container), 3);
}

TEST_F(TextPlaylistTreeViewTest, VoiceTrackItemsAreTheFocusedTopLevelItemAndTheNext)
{
    fPlaylist->Insert(1, Ref<IInterface>(NewContainer({ "Inner A", "Inner B" }).get()));
    auto view = NewView(fPlaylist);
    Ref<IPlaylistItem> a, b;
    // Nothing is focused yet, so both results must come back empty.
    view->GetVTItems(a, b);
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);

    // Row 3 is Three, the last item of the list now that the container is at index 1.
    Focus(view.get(), view->Model()->index(3, 0));
    view->GetVTItems(a, b);
    EXPECT_EQ(a.get(), fPlaylist->GetItem(3).get());
    EXPECT_FALSE(b) << "the last item has nothing after it";

    view->SetPlaylistOptions(
        view->PlaylistOptions() | TTextPlaylistTreeViewOptions { poExpandContainers });
    // Focuses Inner B, the second child of the container. The pair is still taken from the top
    // level: the container itself and Two after it.
    Focus(view.get(), view->Model()->index(1, 0, view->Model()->index(1, 0)));
    view->GetVTItems(a, b);
    EXPECT_EQ(a.get(), fPlaylist->GetItem(1).get()) << "the container of the focused row";
    EXPECT_EQ(b.get(), fPlaylist->GetItem(2).get());
    EXPECT_EQ(view->GetInsertIndex(), -1) << "a row inside a container is no top-level place";

    // Unlike GetVTItems, this stays within the list of the focused row and returns the neighbours
    // inside the container.
    const Ref<IPlaylist> pair = view->GetFocusedAndPrevious();
    ASSERT_EQ(pair->GetCount(), 2);
    EXPECT_EQ(pair->GetItem(0)->GetTitle(), QStringLiteral("Inner A"));
    EXPECT_EQ(pair->GetItem(1)->GetTitle(), QStringLiteral("Inner B"));
    // Without a following item the list is empty. It does not hold the focused item alone.
    EXPECT_EQ(view->GetFocusedAndNext()->GetCount(), 0) << "no item after the last inner row";
}

TEST_F(TextPlaylistTreeViewTest, InsertionPointsLandInTheListOfTheTargetRow)
{
    // With the container at index 1 and the region container added last, the playlist has five
    // items, and the region container is row 4.
    fPlaylist->Insert(1, Ref<IInterface>(NewContainer({ "Inner A", "Inner B" }).get()));
    const Ref<IPlaylistItem> regions = NewRegionContainer();
    fPlaylist->Add(Ref<IInterface>(regions.get()));
    auto view = NewView(fPlaylist);
    view->SetPlaylistOptions(
        view->PlaylistOptions() | TTextPlaylistTreeViewOptions { poExpandContainers });
    TListTreeModel* model = view->Model();
    TListTreeNode* container = model->NodeOf(model->index(1, 0));
    TListTreeNode* innerB = model->NodeOf(model->index(1, 0, model->index(1, 0)));
    TListTreeNode* west = model->NodeOf(model->index(2, 0, model->index(4, 0)));
    const Ref<IPlaylist> content
        = Supports<IContainerPlaylistItem>(fPlaylist->GetItem(1))->GetPlaylist();
    // West is the third region, so its content has the number 3 while its row has the index 2.
    const Ref<IPlaylist> westContent
        = Supports<IRegionContainerPlaylistItem>(regions)->GetContent(3);

    struct TCase {
        const char* Name;
        TListTreeNode* Node;
        TDropMode Mode;
        IInterface* List;
        std::int32_t Index;
        TListTreeNode* NodeOfList;
    };
    // With no node the result is the end of the playlist, index 5, and no owning node. Dropping
    // onto a container means after its two items, index 2, with the container as owner. West is
    // empty, so its index is 0, and the owning node is the region container's row, not the
    // region's own.
    const TCase cases[] = {
        { "no node: the end", nullptr, dmAbove, fPlaylist.get(), 5, nullptr },
        { "above a top-level row", container, dmAbove, fPlaylist.get(), 1, nullptr },
        { "below a top-level row", container, dmBelow, fPlaylist.get(), 2, nullptr },
        { "onto a container: its end", container, dmOnNode, content.get(), 2, container },
        { "below an inner row", innerB, dmBelow, content.get(), 2, container },
        { "onto a region row", west, dmOnNode, westContent.get(), 0,
            model->NodeOf(model->index(4, 0)) },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Ref<IBaseList> list;
        // No case expects -7, so an index that was never written would be noticed.
        std::int32_t index = -7;
        TListTreeNode* nodeOfList = nullptr;
        ASSERT_TRUE(view->GetInsertionPoint(c.Node, c.Mode, list, index, nodeOfList));
        EXPECT_EQ(static_cast<IInterface*>(list.get()), c.List);
        EXPECT_EQ(index, c.Index);
        EXPECT_EQ(nodeOfList, c.NodeOfList);
    }
    Ref<IBaseList> list;
    std::int32_t index = 0;
    TListTreeNode* nodeOfList = nullptr;
    // Region rows stand for fixed regions and are not items of a list, so there is no place
    // between them and the call refuses.
    EXPECT_FALSE(view->GetInsertionPoint(west, dmAbove, list, index, nodeOfList));
}

TEST_F(TextPlaylistTreeViewTest, AShiftDropWrapsTheItemsIntoOneContainer)
{
    auto view = NewView(fPlaylist);
    const Ref<IPlaylist> dropped = NewPlaylist();
    dropped->Add(Ref<IInterface>(NewFile(QStringLiteral("Four")).get()));
    dropped->Add(Ref<IInterface>(NewFile(QStringLiteral("Five")).get()));

    // Shift turns the two dropped items into a single new one at index 1, so the playlist grows
    // from 3 to 4 and not to 5.
    view->InsertForeignItems(Ref<IBaseList>(fPlaylist.get()), 1, Qt::ShiftModifier,
        Ref<ISerializableList>(dropped.get()));
    ASSERT_EQ(fPlaylist->GetCount(), 4);
    const Ref<IContainerPlaylistItem> container
        = Supports<IContainerPlaylistItem>(fPlaylist->GetItem(1));
    // Stops the test if the item is no container, since the lines below go through this reference.
    ASSERT_TRUE(container);
    ASSERT_EQ(container->GetPlaylist()->GetCount(), 2);
    EXPECT_NE(container->GetPlaylist()->GetItem(0).get(), dropped->GetItem(0).get()) << "a copy";

    // Index 4 is the end of the playlist. Without Shift both items go in one by one, which makes 4
    // + 2 = 6.
    view->InsertForeignItems(
        Ref<IBaseList>(fPlaylist.get()), 4, Qt::NoModifier, Ref<ISerializableList>(dropped.get()));
    EXPECT_EQ(fPlaylist->GetCount(), 6) << "without Shift the items themselves";
}

TEST_F(TextPlaylistTreeViewTest, ClipboardCopiesInTheProgramsFormatAndPastesFilesAtTheEnd)
{
    auto view = NewView(fPlaylist);
    Focus(view.get(), view->Model()->index(1, 0));
    view->Copy();
    EXPECT_TRUE(IsClipboardFormatPresent(QString::fromLatin1(kPlaylistClipboardFormat)));
    // The focus moves to the first row before pasting, so the copy of Two must land at index 0 and
    // not beside its original.
    Focus(view.get(), view->Model()->index(0, 0));
    view->Paste();
    ASSERT_EQ(fPlaylist->GetCount(), 4);
    EXPECT_EQ(fPlaylist->GetItem(0)->GetTitle(), QStringLiteral("Two"))
        << "before the focused item";

    // Files from another program, with nothing focused.
    const QString file = fInstance.fRoot.Path() + QStringLiteral("/Jingle.wav");
    // Creates an empty file, so that the pasted address leads to something on disk. The temporary
    // object closes it at the end of the statement.
    QFile(file).open(QIODevice::WriteOnly);
    auto* mime = new QMimeData;
    mime->setUrls({ QUrl::fromLocalFile(file) });
    // The clipboard takes ownership of the data object, so the test must not delete it.
    QApplication::clipboard()->setMimeData(mime);
    // Clearing the selection model also resets the current index. Without that the files would go
    // before the focused item instead of to the end.
    view->selectionModel()->clear();
    view->Paste();
    ASSERT_EQ(fPlaylist->GetCount(), 5);
    // The title of a pasted file comes from its name without the extension.
    EXPECT_EQ(fPlaylist->GetItem(4)->GetTitle(), QStringLiteral("Jingle"));
}

TEST_F(TextPlaylistTreeViewTest, TheDoubleClickEditsOnlyWithBothOptions)
{
    auto view = NewView(fPlaylist);
    Focus(view.get(), view->Model()->index(0, 0));
    // The signal is emitted directly, so the test depends on the options alone and not on mouse
    // handling or a visible window.
    emit view->NodeDoubleClicked(view->FocusedNode());
    EXPECT_EQ(view->fDialogs, 0);
    view->SetPlaylistOptions(view->PlaylistOptions() | TTextPlaylistTreeViewOptions { poEditItem });
    emit view->NodeDoubleClicked(view->FocusedNode());
    EXPECT_EQ(view->fDialogs, 0);
    // The option is added to poEditItem from the step before, and only now are both set. The count
    // of 1 also shows that the earlier double clicks were not made up for.
    view->SetPlaylistOptions(
        view->PlaylistOptions() | TTextPlaylistTreeViewOptions { poEditItemOnDblClick });
    emit view->NodeDoubleClicked(view->FocusedNode());
    EXPECT_EQ(view->fDialogs, 1);
    // The view learns of the new title through the queue, so the cell is awaited.
    EXPECT_TRUE(
        ServeUntil([&] { return Cell(view.get(), 0, colTitle) == QStringLiteral("One*"); }));
}

// The item windows a program installs, recording the modal dialogs a plain view asks for.
class TRecordingItemWindows : public TStandInEditPlaylistItemWindows {
public:
    // The object installs itself for its own lifetime and withdraws in the destructor, so no
    // pointer to it stays behind for later tests.
    TRecordingItemWindows() { SetEditPlaylistItemWindows(this); }
    ~TRecordingItemWindows() override { SetEditPlaylistItemWindows(nullptr); }
    // Only records the call and returns at once, so no modal loop holds up the test. False reports
    // that nothing was edited.
    bool EditModalFor(QWidget* iOwner, const Ref<IInstanceData>&, const Ref<IPlaylistItem>& iItem,
        const Ref<IPlaylistItemMetadata>&, bool iReadOnly) override
    {
        fOwners.push_back(iOwner);
        fEdited.push_back(iItem);
        fReadOnly.push_back(iReadOnly);
        return false;
    }
    // The three lists grow together: entries at the same index belong to the same call.
    std::vector<QWidget*> fOwners;
    std::vector<Ref<IPlaylistItem>> fEdited;
    std::vector<bool> fReadOnly;
};

// A double click on a row of a view that edits its items opens the modal dialog of the
// item windows the program installed, owned by the view and read-only as it is.
TEST_F(TextPlaylistTreeViewTest, TheDoubleClickOpensTheInstalledModalDialog)
{
    // Declared before the view and therefore destroyed after it, so the windows stay installed as
    // long as the view exists.
    TRecordingItemWindows windows;
    TTextPlaylistTreeView view(nullptr, fPlaylist, QString(), fInstance.Self());
    view.resize(800, 400);
    view.SetPlaylistOptions(
        view.PlaylistOptions() | TTextPlaylistTreeViewOptions { poEditItem, poEditItemOnDblClick });
    view.show();
    // The window must be on screen before the row's rectangle is asked for and the mouse events
    // are sent.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    const QRect row = view.visualRect(view.Model()->index(1, colTitle));
    // A double click is a click and then the second press: the view edits the row pressed.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, row.center());
    QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, row.center());
    // The dialog may be asked for only after the click has been handled, hence the wait. It is an
    // assertion because front() must not be called on an empty list.
    ASSERT_TRUE(ServeUntil([&] { return !windows.fEdited.empty(); }));
    EXPECT_EQ(windows.fEdited.front().get(), fPlaylist->GetItem(1).get());
    // The owner is the view itself, not the viewport that received the click.
    EXPECT_EQ(windows.fOwners.front(), &view);
    EXPECT_FALSE(windows.fReadOnly.front());
}

TEST_F(TextPlaylistTreeViewTest, TheColumnLayoutIsKeptUnderTheColumnSection)
{
    {
        // The first view is gone before the second is built, so the second can know the columns
        // only from what was kept under the name they share.
        TTextPlaylistTreeView view(
            nullptr, fPlaylist, QStringLiteral("TestPlaylist"), fInstance.Self());
        view.UseColumns({ colTitle, colFilename });
    }
    TTextPlaylistTreeView view(
        nullptr, fPlaylist, QStringLiteral("TestPlaylist"), fInstance.Self());
    EXPECT_FALSE(view.header()->isSectionHidden(colFilename));
    // The time column was not named in UseColumns, so its being hidden has to be restored as well,
    // not only the added file name column.
    EXPECT_TRUE(view.header()->isSectionHidden(colTime));
    EXPECT_EQ(Cell(&view, 2, colFilename), QStringLiteral("/music/Three.wav"));
}

TEST_F(TextPlaylistTreeViewTest, AMultiTrackViewShowsThePlaceOnTheTimeline)
{
    const Ref<IMultiPlaylist> timeline(
        static_cast<IMultiPlaylist*>(NewObject<TMultiPlaylist>(fInstance.Self())));
    const Ref<IPlaylistItem> bed = NewFile(QStringLiteral("Bed"));
    // The item is placed at 30 seconds with its cue-in 5 seconds into the file. The time cell
    // shows the sum, 35 seconds.
    bed->SetCuePosition(ptCueIn, 5);
    timeline->AddItem(bed, 30, false, 0, 0, {});
    // The clock format is written before the view is created. It shows minutes and seconds only,
    // so the place on the timeline reads 00:35.
    fInstance.fConfig->WriteString(QStringLiteral("gui"), QStringLiteral("General"),
        QStringLiteral("ClockFormat"), QStringLiteral("nn:ss"));
    TMultiPlaylistTreeView view(
        nullptr, Ref<IPlaylist>(timeline.get()), QString(), fInstance.Self());
    EXPECT_EQ(Cell(&view, 0, colTime), QStringLiteral("00:35"));
}

} // namespace
