// The playlist view's row layout and painting on a real playback control: the heights of
// the built-in skin, the progress bar's room while playing, the split title, the progress
// background and a player's row colour by pixel probes, player captions readable on the
// players' colours, the 50 ms tick repainting only the
// playing and PFL rows, the break duration, and painting that opens no file.

#include "FileOpenCounter.h"
#include "PlaylistViewTestSupport.h"

#include "gui/framework/ColorContrast.h"
#include "gui/framework/QtColor.h"
#include "gui/framework/SkinManager.h"
#include "playlist/BreakPlaylistItem.h"
#include "core/FactoryIntf.h"

#include <QDateTime>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QTest>

#include <set>

using namespace playlistviewtest;

namespace {

// The colour in the box that stands out most from the box's colour.
QColor CaptionInk(const QImage& iImage, const QRect& iBox, TColor iBoxColor)
{
    const QColor paper = ToQColor(iBoxColor);
    QColor ink = paper;
    for (int y = iBox.top(); y <= iBox.bottom(); ++y)
        for (int x = iBox.left(); x <= iBox.right(); ++x) {
            const QColor c = QColor::fromRgb(iImage.pixel(x, y));
            if (ContrastRatio(c, paper) > ContrastRatio(ink, paper))
                ink = c;
        }
    return ink;
}

class RowPaintingTest : public PlaylistViewFixture {
protected:
    Ref<IPlaylistPlayerControl> Player(int iIndex) { return fControl->GetPlayer(iIndex); }
    // The view's rows painted as they are on screen.
    QImage Paint()
    {
        QImage image(fView->viewport()->size(), QImage::Format_RGB32);
        QPainter painter(&image);
        fView->PaintRows(painter, image.rect());
        painter.end();
        return image;
    }
    static TColor PixelAt(const QImage& iImage, int iX, int iY)
    {
        const QRgb c = iImage.pixel(iX, iY);
        return static_cast<TColor>(qRed(c) | (qGreen(c) << 8) | (qBlue(c) << 16));
    }
    // Where the row's column lies in the view.
    QRect ColumnOf(const QString& iTitle, TLayoutColumn iColumn)
    {
        const QRect row = fView->NodeRect(RowOf(iTitle));
        return fView->GetNodeLayout(RowOf(iTitle), row.width())
            .ColumnRect[iColumn]
            .ToQRect()
            .translated(row.topLeft());
    }
    // The title's strongest pixel against the row's colour above it (in its top padding).
    double TitleContrast(const QImage& iImage, const QString& iTitle)
    {
        const QRect title = ColumnOf(iTitle, lcTitle);
        const TColor paper
            = PixelAt(iImage, title.center().x(), fView->NodeRect(RowOf(iTitle)).top() + 3);
        const QColor ink = CaptionInk(iImage, title, paper);
        return ContrastRatio(ink, ToQColor(paper));
    }
    // Pixels of the row's column that differ from the column's top left pixel (text drawn).
    int InkIn(const QImage& iImage, const QString& iTitle, TLayoutColumn iColumn)
    {
        const QRect rect = ColumnOf(iTitle, iColumn);
        const QRgb paper = iImage.pixel(rect.topLeft());
        int ink = 0;
        for (int y = rect.top(); y <= rect.bottom(); ++y)
            for (int x = rect.left(); x <= rect.right(); ++x)
                ink += iImage.pixel(x, y) != paper;
        return ink;
    }
    // Plays player 0's source on the manual clock for iSeconds.
    void PlayFor(double iSeconds) { fDevice->PlaySeconds(iSeconds); }
};

} // namespace

TEST_F(RowPaintingTest, BuiltInHeightsAndTheProgressBarsRoomWhilePlaying)
{
    MakeControl();
    fControl->Add(Ref<IInterface>(NewToneItem(QStringLiteral("Tone")).get()));
    fControl->Add(Ref<IInterface>(NewItem(QStringLiteral("B")).get()));
    MakeView();
    EXPECT_EQ(HeightOf(RowOf("Tone")), 8 + 32 + 8);
    EXPECT_EQ(HeightOf(RowOf("B")), 48);
    EXPECT_EQ(fView->NodeRect(RowOf("B")).top(), 48);

    Player(0)->OpenSync(fControl->GetItem(0), fControl->GetMetadata(0), {});
    Player(0)->Start();
    ASSERT_TRUE(SettleUntil([&] { return HeightOf(RowOf("Tone")) == 48 + 4 + 12; }));
    const TNodeLayout& layout = fView->GetNodeLayout(RowOf("Tone"), 600);
    EXPECT_TRUE(layout.VisibleAreas.Contains(laProgressBar));
    EXPECT_EQ(layout.AreaRect[laProgressBar].Top, 8 + 32 + 4);
    EXPECT_EQ(layout.AreaRect[laProgressBar].Right, 600 - 4) << "the content width";
    EXPECT_EQ(fView->NodeRect(RowOf("B")).top(), 64);

    // At the end of the item the player stays in EOF (no unload, no reset) and the row keeps
    // the room.
    Player(0)->SetOptions(
        Player(0)->GetOptions() - TPlayerControlOptions { poAutoUnloadEOF, poAutoStopOnEOF });
    PlayFor(4.5);
    ASSERT_TRUE(SettleUntil([&] { return Player(0)->GetState() == psEOF; }))
        << "player state " << int(Player(0)->GetState());
    EXPECT_TRUE(SettleUntil([&] { return HeightOf(RowOf("Tone")) == 64; }))
        << "row height " << HeightOf(RowOf("Tone"));

    // Without the progress bar option no room is laid out.
    fView->SetProgressBarOptions(TProgressBarOptions {});
    fView->RefreshNodes();
    EXPECT_EQ(HeightOf(RowOf("Tone")), 48);
}

TEST_F(RowPaintingTest, SplitTitlesHalveTheTitleColumnAndNarrowViewsKeepItsWidth)
{
    StartGUI("[Playlist]\r\nTitleDisplayMode=HSplitTitleArtist\r\n");
    MakeControl();
    Fill({ "A" });
    MakeView();
    const TPlaylistViewSkin& skin = fView->ViewSkin();
    int fixed = 0;
    for (std::size_t i = 0; i < skin.ColumnOrder.size(); ++i) {
        const TLayoutColumn column = skin.ColumnOrder[i];
        fixed += (i > 0 ? skin.ColumnInfo[column].Padding : 0)
            + (column == skin.AutoSizeColumn ? 0 : skin.ColumnInfo[column].Width);
    }
    // The content width is the width less the margins (2 + 2).
    const TNodeLayout& layout = fView->GetNodeLayout(RowOf("A"), fixed + 301 + 4);
    EXPECT_EQ(layout.ColumnRect[lcTitle].Width(), 301);
    EXPECT_EQ(layout.SplitTitleRect.Width(), 150);
    EXPECT_EQ(layout.SplitArtistRect.Width(), 151);
    EXPECT_EQ(layout.SplitTitleRect.Left, layout.ColumnRect[lcTitle].Left);
    EXPECT_EQ(layout.SplitArtistRect.Right, layout.ColumnRect[lcTitle].Right);
    // Narrower than the fixed columns: the title keeps its own width, the row runs on.
    const TNodeLayout& narrow = fView->GetNodeLayout(RowOf("A"), 200);
    EXPECT_EQ(narrow.ColumnRect[lcTitle].Width(), skin.ColumnInfo[lcTitle].Width);
    // A view narrower than the columns scrolls sideways to them.
    fView->resize(300, 400);
    Settle();
    EXPECT_GE(
        fView->horizontalScrollBar()->maximum(), fixed + skin.ColumnInfo[lcTitle].Width - 300);
    EXPECT_EQ(fView->NodeRect(RowOf("A")).width(),
        fView->horizontalScrollBar()->maximum() + fView->viewport()->width());
}

TEST_F(RowPaintingTest, APlayingRowAQuarterThroughShowsItsProgressAsBackground)
{
    StartGUI("[Playlist]\r\nPlayer1RowColor=#00ff00\r\n");
    MakeControl();
    fControl->Add(Ref<IInterface>(NewToneItem(QStringLiteral("Tone"), 4).get()));
    fControl->Add(Ref<IInterface>(NewToneItem(QStringLiteral("Next"), 4).get()));
    MakeView(800, 400);
    fView->SetOptions(fView->Options() | TPlaylistGUIOptions { plgoPlayerProgress });
    Player(0)->OpenSync(fControl->GetItem(0), fControl->GetMetadata(0), {});
    Player(1)->OpenSync(fControl->GetItem(1), fControl->GetMetadata(1), {});
    Player(0)->Start();
    PlayFor(1.0);
    ASSERT_NEAR(Player(0)->GetPosition(), 1.0, 0.05);
    ASSERT_TRUE(SettleUntil([&] {
        fView->UpdateNodeState(RowOf("Tone"));
        return DataOf("Tone").State == psPlaying && DataOf("Next").InPlayer == 1;
    }));

    const QImage image = Paint();
    const QRect row = fView->NodeRect(RowOf("Tone"));
    const TNodeSkin& skin = fView->GetNodeSkin(RowOf("Tone"));
    const int y = row.top() + 3; // in the row's top padding
    const int width = row.width();
    EXPECT_NE(skin.Colors[ctElapsed], skin.Colors[ctRemaining]);
    for (double at : { 0.05, 0.15, 0.22 })
        EXPECT_EQ(PixelAt(image, static_cast<int>(width * at), y), skin.Colors[ctElapsed]) << at;
    for (double at : { 0.28, 0.5, 0.95 })
        EXPECT_EQ(PixelAt(image, static_cast<int>(width * at), y), skin.Colors[ctRemaining]) << at;

    // The row in the second player takes the skin's colour of player 1 (counted from 0).
    const QRect next = fView->NodeRect(RowOf("Next"));
    EXPECT_EQ(PixelAt(image, next.width() / 2, next.top() + 3), 0x00FF00u);
    EXPECT_EQ(fView->GetNodeSkin(RowOf("Next")).Colors[ctRow], 0x00FF00u);
}

TEST_F(RowPaintingTest, BreakRowsShowTheTimeSinceTheBreakBeforeOnlyWithTheOption)
{
    MakeControl();
    {
        TUpdateScope update(fControl.get());
        for (const char* title : { "First break", "A", "Second break" }) {
            Ref<IPlaylistItem> item = NewItem(QString::fromLatin1(title), 600);
            if (QByteArray(title).endsWith("break")) {
                const Ref<TBreakPlaylistItem> pause(NewObject<TBreakPlaylistItem>(Instance()));
                item = Ref<IPlaylistItem>(static_cast<IPlaylistItem*>(pause.get()));
                item->SetTitle(QString::fromLatin1(title));
            }
            fControl->Add(Ref<IInterface>(item.get()));
        }
    }
    MakeView();
    ASSERT_TRUE(
        SettleUntil([&] { return fControl->GetMetadata(2)->GetStartTime(sttSinceLastBreak) > 0; }));
    ASSERT_TRUE(fView->Options().Contains(plgoBreakDuration)) << "on by default";
    QImage image = Paint();
    EXPECT_GT(InkIn(image, QStringLiteral("A"), lcDuration), 0) << "an item's duration";
    EXPECT_GT(InkIn(image, QStringLiteral("Second break"), lcDuration), 0);
    EXPECT_EQ(InkIn(image, QStringLiteral("First break"), lcDuration), 0)
        << "no time before the first break";

    fView->SetOptions(fView->Options() - TPlaylistGUIOptions { plgoBreakDuration });
    image = Paint();
    EXPECT_EQ(InkIn(image, QStringLiteral("Second break"), lcDuration), 0);
}

TEST_F(RowPaintingTest, TheTickRepaintsOnlyThePlayingAndThePFLRows)
{
    MakeControl();
    for (int i = 0; i < 20; ++i)
        fControl->Add(
            Ref<IInterface>((i == 3 || i == 10 ? NewToneItem(QStringLiteral("Tone %1").arg(i))
                                               : NewItem(QStringLiteral("Item %1").arg(i)))
                                .get()));
    MakeView(800, 20 * 48 + 10);
    Player(0)->OpenSync(fControl->GetItem(3), fControl->GetMetadata(3), {});
    Player(0)->Start();
    Player(1)->OpenSync(fControl->GetItem(10), fControl->GetMetadata(10), {});
    Player(1)->SetPFL(true);
    ASSERT_TRUE(
        SettleUntil([&] { return Player(1)->GetPFL() && Player(0)->GetState() == psPlaying; }));
    Settle();

    const std::set<TListTreeNode*> expected { RowOf("Tone 3"), RowOf("Tone 10") };
    fView->TimerTick();
    QApplication::processEvents();
    const std::vector<TListTreeNode*>& painted = fView->LastPaintedNodes();
    EXPECT_EQ(std::set<TListTreeNode*>(painted.begin(), painted.end()), expected);
}

TEST_F(RowPaintingTest, PaintingOpensNoFileEvenWithEveryRowCacheInvalid)
{
    MakeControl();
    // An item whose icon is a picture file, one with a comment, one container with content.
    const QString iconPath = fInstance.fDir.File(QStringLiteral("icon.png"));
    {
        QImage icon(16, 16, QImage::Format_RGB32);
        icon.fill(Qt::blue);
        ASSERT_TRUE(icon.save(iconPath));
    }
    const Ref<IPlaylistItem> withIcon = NewItem(QStringLiteral("With icon"));
    withIcon->SetIconFilename(iconPath);
    const Ref<IPlaylistItem> withComment = NewItem(QStringLiteral("With comment"));
    withComment->SetComment(QStringLiteral("A comment\r\nover two lines"));
    const Ref<IPlaylistItem> containerItem = Factory()->CreateContainerPlaylistItem();
    const Ref<IContainerPlaylistItem> container = Supports<IContainerPlaylistItem>(containerItem);
    ASSERT_TRUE(container);
    containerItem->SetTitle(QStringLiteral("Container"));
    container->GetPlaylist()->Add(Ref<IInterface>(NewToneItem(QStringLiteral("Inner")).get()));
    {
        TUpdateScope update(fControl.get());
        for (const Ref<IPlaylistItem>& item : { withIcon, withComment, containerItem })
            fControl->Add(Ref<IInterface>(item.get()));
        fControl->Add(Ref<IInterface>(NewToneItem(QStringLiteral("Tone")).get()));
    }
    MakeView();
    fView->SetOptions(fView->Options() | TPlaylistGUIOptions { plgoExpandNewItems, plgoAlbumArt });
    for (const char* title : { "With comment", "Container" })
        fView->SetExpanded(RowOf(QString::fromLatin1(title)), true);
    Player(0)->OpenSync(fControl->GetItem(3), fControl->GetMetadata(3), {});
    Player(0)->Start();
    Settle();
    Paint(); // the system's fonts are loaded once
    fView->LoadSkin();
    fView->RefreshNodes();
    {
        TFileOpenCounter counter;
        Paint();
        Paint();
        EXPECT_EQ(counter.Count(), 0);
    }
    EXPECT_FALSE(DataOf("With icon").IconCacheValid) << "queued, not rendered while painting";
    ASSERT_TRUE(SettleUntil([&] { return DataOf("With icon").IconCacheValid; }))
        << "the picture is read outside painting";
    EXPECT_TRUE(DataOf("With icon").IconCacheImageOK);
    EXPECT_EQ(DataOf("Container").DataCacheContent, QStringLiteral("Inner (0:04)"));
    EXPECT_GT(HeightOf(RowOf("With comment")), 48) << "the comment area is laid out";
    // ContentMarginLeft=-1: the content starts at the Title column's left edge.
    const TNodeLayout& layout = fView->GetNodeLayout(RowOf("Container"), 800);
    ASSERT_TRUE(layout.VisibleAreas.Contains(laContent));
    EXPECT_EQ(layout.AreaRect[laContent].Left, layout.ColumnRect[lcTitle].Left);
    EXPECT_EQ(layout.AreaRect[laContent].Top, 8 + 32 + 2);
    TFileOpenCounter counter;
    Paint();
    EXPECT_EQ(counter.Count(), 0);
}

TEST_F(RowPaintingTest, TheOverlayCountsDownToTheEndAndShowsTheCommandText)
{
    MakeControl();
    fControl->Add(Ref<IInterface>(NewToneItem(QStringLiteral("Tone"), 12).get()));
    MakeView();
    fView->SetOptions(fView->Options() | TPlaylistGUIOptions { plgoEOFWarningOverlay });
    Player(0)->SetEOFWarning(10);
    Player(0)->OpenSync(fControl->GetItem(0), fControl->GetMetadata(0), {});
    Player(0)->Start();
    fView->TimerTick();
    EXPECT_EQ(fView->OverlayString(), QString()) << "not yet in the warning time";

    PlayFor(8.5);
    const double left = fControl->GetItem(0)->GetEffectiveDisplayEnd() - Player(0)->GetPosition();
    ASSERT_NEAR(left, 3.5, 0.05);
    fView->TimerTick();
    EXPECT_EQ(fView->OverlayString(),
        QStringLiteral("-")
            + FormatTimeValue(fView->Settings().TimeFormatEOFWarningOverlay, true, left));

    // A command's text comes first; with a timeout it goes on the first tick after it.
    fView->SetFixedOverlay(QStringLiteral("Live"), QDateTime::currentMSecsSinceEpoch() + 60000);
    fView->TimerTick();
    EXPECT_TRUE(fView->OverlayString().startsWith(QStringLiteral("Live / -")));
    fView->SetFixedOverlay(QStringLiteral("Live"), QDateTime::currentMSecsSinceEpoch() - 1);
    fView->TimerTick();
    EXPECT_TRUE(fView->OverlayString().startsWith(QStringLiteral("-")));
    const QImage image = Paint();
    EXPECT_FALSE(image.isNull());
}

TEST_F(RowPaintingTest, PlayerCaptionsStayReadableOnThePlayersColoursInBothModes)
{
    struct TCase {
        const char* Skin;
        TSkinMode Mode;
        TColor PlayerColor;
        TColor FixedInk; // clNone: any colour of 4.5:1 against the player's
    };
    const TCase cases[] = {
        { "", smDark, 0x00FFFF, clNone }, // yellow
        { "", smDark, 0xFFCC99, clNone }, // the light blue of PFL
        { "", smLight, 0x800000, clNone }, // navy
        { "", smLight, 0x00FFFF, clNone },
        { "PlayerFontColor=#ff0000\r\n", smDark, 0x00FFFF, 0x0000FF },
    };
    MakeControl();
    fControl->Add(Ref<IInterface>(NewToneItem(QStringLiteral("Tone")).get()));
    MakeView();
    Player(0)->OpenSync(fControl->GetItem(0), fControl->GetMetadata(0), {});
    ASSERT_TRUE(SettleUntil([&] { return DataOf("Tone").InPlayer == 0; }));
    for (const TCase& c : cases) {
        SCOPED_TRACE(testing::Message()
            << c.Skin << " mode " << int(c.Mode) << " colour " << std::hex << c.PlayerColor);
        testsupport::WriteFileBytes(fInstance.GetConfigFolder() + QStringLiteral("/skin.ini"),
            QByteArray("[Playlist]\r\n") + c.Skin);
        fModule->GetSkinManager()->Reload();
        fModule->GetSkinManager()->SetMode(c.Mode);
        Player(0)->SetColor(c.PlayerColor);
        Settle();
        fView->LoadSkin();
        fView->RefreshNodes();
        const QImage image = Paint();

        // The caption box: where the row shows the player's colour, less its rounded border.
        const QRect row = fView->NodeRect(RowOf("Tone"));
        QRect box;
        for (int y = row.top(); y <= row.bottom(); ++y)
            for (int x = row.left(); x < row.left() + row.width() / 2; ++x)
                if (PixelAt(image, x, y) == c.PlayerColor)
                    box |= QRect(x, y, 1, 1);
        ASSERT_GE(box.height(), 12) << "the player's box is painted";
        box.adjust(2, 2, -2, -2);
        const QColor ink = CaptionInk(image, box, c.PlayerColor);
        if (c.FixedInk == clNone)
            EXPECT_GE(ContrastRatio(ink, ToQColor(c.PlayerColor)), 4.5) << ink.name().toStdString();
        else
            EXPECT_EQ(ink, ToQColor(c.FixedInk)) << "the skin's own colour stays";
    }
}

// The row the presenter clicked, while the view has the focus: its title reads on the
// selection in both modes (the selection is solid, not a tint under the selected text).
TEST_F(RowPaintingTest, TheFocusedSelectionsTextReadsOnItInBothModes)
{
    MakeControl();
    Fill({ "Morning Show", "Traffic", "Weather" });
    MakeView();
    fView->setFocus();
    for (const TSkinMode mode : { smLight, smDark }) {
        SCOPED_TRACE(mode == smDark ? "dark" : "light");
        fModule->GetSkinManager()->SetMode(mode);
        Settle();
        const QRect row = fView->NodeRect(RowOf("Traffic"));
        QTest::mouseClick(fView->viewport(), Qt::LeftButton, {}, row.center());
        ASSERT_EQ(fView->GetFocusedItem()->GetTitle(), QStringLiteral("Traffic"));
        ASSERT_TRUE(fView->hasFocus());
        Settle();
        EXPECT_GE(
            TitleContrast(fView->viewport()->grab().toImage(), QStringLiteral("Traffic")), 4.5);
    }
}

// The Peakmeter column of the playing row shows the meter of its level; a row that does
// not play shows none.
TEST_F(RowPaintingTest, ThePeakmeterColumnDrawsThePlayingRowsLevel)
{
    MakeControl();
    fControl->Add(Ref<IInterface>(NewToneItem(QStringLiteral("Tone"), 4).get()));
    fControl->Add(Ref<IInterface>(NewToneItem(QStringLiteral("Next"), 4).get()));
    MakeView(800, 400);
    ASSERT_TRUE(fView->ViewSkin().VisibleColumns.Contains(lcPeakmeter));
    Player(0)->OpenSync(fControl->GetItem(0), fControl->GetMetadata(0), {});
    Player(0)->Start();
    PlayFor(1.0);
    ASSERT_TRUE(SettleUntil([&] {
        fView->UpdateNodeState(RowOf("Tone"));
        return DataOf("Tone").State == psPlaying;
    }));
    const TColor active
        = fModule->GetSkinManager()->GetEffectiveColor(TColorConfig::Skin(scPeakmeterActive));
    const auto lit = [&](const QString& iTitle) {
        const QImage image = fView->viewport()->grab().toImage();
        const QRect column = ColumnOf(iTitle, lcPeakmeter);
        int pixels = 0;
        for (int y = column.top(); y <= column.bottom(); ++y)
            for (int x = column.left(); x <= column.right(); ++x)
                pixels += PixelAt(image, x, y) == active;
        return pixels;
    };
    // The tone's level comes with the blocks played after the start.
    PlayFor(0.5);
    EXPECT_TRUE(SettleUntil([&] { return lit(QStringLiteral("Tone")) > 20; }));
    EXPECT_EQ(lit(QStringLiteral("Next")), 0);
}

// A played row's title reads on the row, and the colour ribbon takes the mode's button
// face, in both modes.
TEST_F(RowPaintingTest, PlayedRowsAndTheRibbonFollowTheMode)
{
    MakeControl();
    Fill({ "Morning Show", "Traffic" });
    fControl->GetMetadata(0)->SetState(pisPlayed);
    MakeView();
    fView->SetOptions(fView->Options() | TPlaylistGUIOptions { plgoColorRibbon });
    for (const TSkinMode mode : { smLight, smDark }) {
        SCOPED_TRACE(mode == smDark ? "dark" : "light");
        fModule->GetSkinManager()->SetMode(mode);
        Settle();
        fView->LoadSkin();
        fView->RefreshNodes();
        const QImage image = fView->viewport()->grab().toImage();
        const QRect row = fView->NodeRect(RowOf("Morning Show"));
        const QPalette& palette = TSkinManager::StylePalette(mode);
        EXPECT_EQ(ToQColor(PixelAt(image, row.left() + 2, row.center().y())),
            palette.color(QPalette::Button));
        EXPECT_GE(TitleContrast(image, QStringLiteral("Morning Show")), 4.5);
    }
    fModule->GetSkinManager()->SetMode(smLight);
}
