/*
 * Measures and paints the rows of the playlist view. Layout turns the skin's columns, margins and
 * areas into rectangles that start at the row's own origin, plus a total height. PaintRow gets
 * skin and layout from the host, draws background, selection and ribbon, shifts a copy of the
 * layout to the row's place and hands it to the item or underrun painter. The cell painters take
 * fonts and colours from the row's SkinCache, and rely on fSelected and fRowOrigin, which PaintRow
 * sets for the current row before any cell is drawn.
 */
#include "gui/playout/playlistview/PlaylistRowPainter.h"

#include "gui/playout/playlistview/PlaylistViewHost.h"
#include "gui/playout/playlistview/PlaylistRows.h"
#include "gui/playout/playlistview/PlaylistViewSkin.h"

#include "gui/widgets/DrawingTools.h"
#include "gui/widgets/PeakmeterDrawing.h"
#include "gui/framework/ColorContrast.h"
#include "gui/framework/QtColor.h"

#include "playout/PlayoutIntf.h"
#include "playout/SourceControlIntf.h"

#include "playlist/ItemRoutines.h"
#include "playlist/intf/ItemTextTemplate.h"
#include "playlist/intf/ContainerItemIntf.h"

#include "core/DateTimeRoutines.h"
#include "core/StringsIntf.h"
#include "core/TextRoutines.h"
#include "audio/intf/AudioSourceIntf.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPalette>

#include <algorithm>
#include <cmath>

namespace {

using TRect = TNodeLayout::TRect;

// An empty prefix is a valid answer: a loaded player that is neither in PFL nor next, outside
// automation, has nothing to show. Only oKnown tells an unknown state apart. For a loaded player
// PFL wins over next, and next over automation.
QString PlayerStatePrefix(
    const Ref<IPlaylistPlayerControl>& iPlayer, bool iAutomation, bool& oKnown)
{
    oKnown = true;
    switch (iPlayer->GetState()) {
    case psEmpty:
        return QStringLiteral("EMPTY - ");
    case psLoading:
        return QStringLiteral("LOAD - ");
    case psLoaded:
        if (iPlayer->GetPFL())
            return QStringLiteral("PFL - ");
        if (iPlayer->GetIsNext())
            return QStringLiteral("NEXT - ");
        return iAutomation ? QStringLiteral("AUTO - ") : QString();
    case psPlaying:
        return QStringLiteral("ON AIR - ");
    case psFading:
        return QStringLiteral("FADE - ");
    case psEOF:
        return QStringLiteral("EOF - ");
    case psError:
        return QStringLiteral("ERROR - ");
    case psPaused:
        return QStringLiteral("PAUSE - ");
    case psStopped:
        return QStringLiteral("STOP - ");
    default:
        oKnown = false;
        return QString();
    }
}

// The join of a and b for the joined title display modes.
QString Join(const QString& iA, const QString& iB, const QString& iSeparator)
{
    // Blank means empty or only spaces, and then no separator is shown: "Song" and "" give "Song",
    // while "Song" and "Band" with "-" give "Song - Band".
    if (iB.trimmed().isEmpty())
        return iA;
    if (iA.trimmed().isEmpty())
        return iB;
    // One arg call with three texts replaces all markers in a single pass, so a title that itself
    // contains "%2" stays as it is.
    return QStringLiteral("%1 %2 %3").arg(iA, iSeparator, iB);
}

// Gives the horizontal part only; the drawing methods add the vertical alignment and text flags.
int AlignmentFlag(TLayoutColumnAlignment iAlignment)
{
    switch (iAlignment) {
    case lcaRight:
        return Qt::AlignRight;
    case lcaCenter:
        return Qt::AlignHCenter;
    default:
        return Qt::AlignLeft;
    }
}

} // namespace

TPlaylistRowPainter::TPlaylistRowPainter(IPlaylistRowPainterHost& iHost)
    : fHost(iHost)
{
}

// Fonts are built once per name, size and style. The colour is left out of the key because
// ApplyFont sets it through the pen. The reference points into fFonts, and a later call may insert
// there, so callers hand the font on at once.
const QFont& TPlaylistRowPainter::FontOf(const TNodeSkinFont& iFont)
{
    const QString key = iFont.Name + QLatin1Char('|') + QString::number(iFont.Size)
        + QLatin1Char('|') + QString::number(iFont.Style);
    if (auto found = fFonts.constFind(key); found != fFonts.constEnd())
        return *found;
    QFont font(iFont.Name);
    // QFont accepts only point sizes above zero, so a size of 0 or less becomes 1.
    font.setPointSize(std::max(1, iFont.Size));
    font.setBold((iFont.Style & fsBold) != 0);
    font.setItalic((iFont.Style & fsItalic) != 0);
    font.setUnderline((iFont.Style & fsUnderline) != 0);
    font.setStrikeOut((iFont.Style & fsStrikeOut) != 0);
    return *fFonts.insert(key, font);
}

bool TPlaylistRowPainter::IsRTL(const QString& iText) const
{
    if (!fHost.RTLText())
        return false;
    // The range covers the Hebrew and Arabic Unicode blocks. One such character is enough to make
    // the whole text count as right-to-left, even in a mixed title.
    return std::any_of(iText.begin(), iText.end(),
        [](QChar c) { return c.unicode() >= 0x0590 && c.unicode() <= 0x06FF; });
}

// A rectangle 40 wide and 20 high at the origin with size 16 gives a square at (12, 2). A size
// larger than the rectangle is not reduced; the square then sticks out on both sides.
QRect TPlaylistRowPainter::CenteredSquare(const QRect& iRect, int iSize)
{
    return QRect(iRect.left() + (iRect.width() - iSize) / 2,
        iRect.top() + (iRect.height() - iSize) / 2, iSize, iSize);
}

// Rectangles are relative to the top left of the row's content, and y grows as each part is
// stacked below the last. The content and comment texts must be in the data cache before this
// runs, since their wrapped heights are measured here. The result goes straight into the row's
// LayoutCache.
void TPlaylistRowPainter::Layout(TListTreeNode* iNode, TPlaylistNodeData& ioData, int iWidth)
{
    const TPlaylistViewSkin& viewSkin = fHost.ViewSkin();
    const TNodeSkin& skin = fHost.GetNodeSkin(iNode);
    TNodeLayout& layout = ioData.LayoutCache;
    // Starts from an empty layout, so that no area of an earlier one, such as a progress bar,
    // stays marked visible.
    layout = TNodeLayout();
    const int marginLeft = skin.Dimension(dtMarginLeft);
    const int contentWidth = iWidth - marginLeft - skin.Dimension(dtMarginRight);
    // Sums what the columns take apart from the auto-size column's own width. Padding stands
    // before each column but the first, exactly as in the placing loop below; the two must agree
    // or the columns would miss the right edge.
    int fixed = 0;
    bool first = true;
    for (TLayoutColumn column : viewSkin.ColumnOrder) {
        if (!first)
            fixed += viewSkin.ColumnInfo[column].Padding;
        if (column != viewSkin.AutoSizeColumn)
            fixed += viewSkin.ColumnInfo[column].Width;
        first = false;
    }
    int y = skin.Dimension(dtRowPadding);
    int x = marginLeft;
    const int rowHeight = skin.Dimension(dtRowHeight);
    first = true;
    for (TLayoutColumn column : viewSkin.ColumnOrder) {
        const TLayoutColumnInfo& info = viewSkin.ColumnInfo[column];
        if (!first)
            x += info.Padding;
        first = false;
        int width = info.Width;
        // The auto-size column takes what is left: with 400 of content, two other columns of 50
        // and 60 and two paddings of 4, fixed is 118 and the column gets 282. When the row is too
        // narrow it keeps its own width, and the columns run past the content.
        if (column == viewSkin.AutoSizeColumn)
            width = std::max(info.Width, contentWidth - fixed);
        layout.ColumnRect[column] = { x, y, x + width, y + rowHeight };
        x += width;
    }
    y += rowHeight;

    // Other row kinds have no split title and no areas; their height is the row height plus the
    // padding above and below.
    if (ioData.NodeType == ntItem) {
        const TRect title = layout.ColumnRect[lcTitle];
        // Integer halves: a title 25 high splits into 12 and 13, the second part taking the odd
        // pixel, so the two halves meet without a gap.
        const int halfHeight = title.Height() / 2;
        const int halfWidth = title.Width() / 2;
        const TRect top { title.Left, title.Top, title.Right, title.Top + halfHeight };
        const TRect bottom { title.Left, title.Top + halfHeight, title.Right, title.Bottom };
        const TRect left { title.Left, title.Top, title.Left + halfWidth, title.Bottom };
        const TRect right { title.Left + halfWidth, title.Top, title.Right, title.Bottom };
        switch (skin.TitleDisplayMode) {
        case tdmVSplitTitleArtist:
            layout.SplitTitleRect = top;
            layout.SplitArtistRect = bottom;
            break;
        case tdmVSplitArtistTitle:
            layout.SplitArtistRect = top;
            layout.SplitTitleRect = bottom;
            break;
        case tdmHSplitTitleArtist:
            layout.SplitTitleRect = left;
            layout.SplitArtistRect = right;
            break;
        case tdmHSplitArtistTitle:
            layout.SplitArtistRect = left;
            layout.SplitTitleRect = right;
            break;
        default:
            break;
        }

        // The index is checked against the player count before the player is fetched, so -1 or an
        // index beyond the end gives no bar.
        if (fHost.Settings().ProgressBarOptions.Contains(pboEnabled) && ioData.InPlayer >= 0
            && ioData.InPlayer < fHost.PlaybackControl()->GetPlayerCount()) {
            const TPlayerState state
                = fHost.PlaybackControl()->GetPlayer(ioData.InPlayer)->GetState();
            // The bar takes height only in these states, so a cached layout fits only while the
            // player stays on the same side of this test.
            if (state == psPlaying || state == psFading || state == psEOF) {
                y += skin.Dimension(dtProgressBarPadding);
                layout.VisibleAreas.Include(laProgressBar);
                layout.AreaRect[laProgressBar]
                    = { marginLeft, y, contentWidth, y + skin.Dimension(dtProgressBarHeight) };
                y += skin.Dimension(dtProgressBarHeight);
            }
        }
        // Appends one text area below whatever y has reached, so the order of the calls is the
        // order on screen. A collapsed row or an empty text adds neither area nor padding.
        auto placeArea = [&](TLayoutArea iArea, TPlaylistFontCategory iCategory, int iPadding,
                             const QString& iText) {
            if (!ioData.Expanded || iText.isEmpty())
                return;
            y += iPadding;
            const TLayoutAreaInfo& info = viewSkin.AreaInfo[iArea];
            // A MarginLeft of -1 lines the text up with the title column. Other values count from
            // the row's left margin: 20 with a row margin of 4 starts the text at 24.
            const int areaLeft = info.MarginLeft == -1 ? title.Left : marginLeft + info.MarginLeft;
            const int areaRight = marginLeft + contentWidth - info.MarginRight;
            const QFontMetrics metrics(FontOf(skin.Fonts[iCategory]));
            // Measures the wrapped text in a box of huge height, so that only the width limits it.
            // Font and word wrap match those PaintTextArea draws with; if they differed, text
            // would be cut off or leave a gap. The width is kept at 1 or more for very narrow
            // rows.
            const int height
                = metrics
                      .boundingRect(QRect(0, 0, std::max(1, areaRight - areaLeft), 1 << 20),
                          Qt::TextWordWrap, iText)
                      .height();
            layout.VisibleAreas.Include(iArea);
            layout.AreaRect[iArea] = { areaLeft, y, areaRight, y + height };
            y += height;
        };
        placeArea(
            laContent, plfcContent, skin.Dimension(dtContentPadding), ioData.DataCacheContent);
        placeArea(
            laComment, plfcComment, skin.Dimension(dtCommentPadding), ioData.DataCacheComment);
    }
    y += skin.Dimension(dtRowPadding);
    // The top padding is already in y, so a row of height 20 with padding 2 and no areas comes to
    // 24.
    layout.TotalHeight = y;
    ioData.LayoutCacheValid = true;
    // The rectangles hold for this width only; the stored value lets a change of width be noticed.
    ioData.LayoutCacheLastWidth = iWidth;
}

// Fills the row as a progress bar when the option is on and the player's source can tell its
// position. If any condition fails, control falls through to the plain row colour at the end, so
// the row is painted in each case.
void TPlaylistRowPainter::PaintBackground(
    QPainter& iPainter, TPlaylistNodeData& iData, const QRect& iRect)
{
    const TNodeSkin& skin = iData.SkinCache;
    if (iData.NodeType == ntItem && fHost.Settings().Options.Contains(plgoPlayerProgress)
        && iData.InPlayer >= 0 && iData.InPlayer < fHost.PlaybackControl()->GetPlayerCount()) {
        const Ref<IPlaylistPlayerControl> player
            = fHost.PlaybackControl()->GetPlayer(iData.InPlayer);
        const TPlayerState state = player->GetState();
        if (state == psPlaying || state == psPaused) {
            if (const Ref<ISourceControl> control = player->GetOnAirSourceControl()) {
                const Ref<IAudioSource> source = control->GetSource();
                const double duration = source ? source->GetDuration() : 0;
                // A duration above zero is needed for the division below; a missing source counts
                // as 0.
                if (source && source->IsCueable() && duration > 0) {
                    // The clamp keeps a position before the start or past the end inside the row.
                    // At 45 of 180 seconds the fraction is 0.25, which colours 100 pixels of a row
                    // 400 wide.
                    const double fraction = std::clamp(source->GetPosition() / duration, 0.0, 1.0);
                    // The whole row gets the remaining colour first and the elapsed part is laid
                    // over it, so rounding leaves no bare strip between them.
                    iPainter.fillRect(iRect, ToQColor(skin.Color(ctRemaining)));
                    const int width = static_cast<int>(std::lround(iRect.width() * fraction));
                    iPainter.fillRect(QRect(iRect.left(), iRect.top(), width, iRect.height()),
                        ToQColor(skin.Color(ctElapsed)));
                    return;
                }
            }
        }
    }
    iPainter.fillRect(iRect, ToQColor(skin.Color(ctRow)));
}

// Layers go from back to front: background, selection, ribbon, cells, debug frames, grid lines.
// The painter's state is saved at the start and restored at the end, so clip, pen, brush and font
// do not reach the next row.
void TPlaylistRowPainter::PaintRow(
    QPainter& iPainter, TListTreeNode* iNode, const QRect& iRect, bool iSelected, bool iFocused)
{
    TPlaylistNodeData* data = TPlaylistRows::Data(iNode);
    if (!data)
        return;
    const TNodeSkin& skin = fHost.GetNodeSkin(iNode);
    const TPlaylistViewSkin& viewSkin = fHost.ViewSkin();
    iPainter.save();
    iPainter.setClipRect(iRect);
    PaintBackground(iPainter, *data, iRect);
    if (iSelected && (iFocused || !viewSkin.HideSelection)) {
        // The focused selection is solid, so that the selected text colour reads on it; an
        // unfocused one only tints the row, whose own text colours stay.
        QColor highlight = fHost.HighlightColor();
        highlight.setAlpha(iFocused ? 0xFF : 0x40);
        iPainter.fillRect(iRect, highlight);
    }
    // ApplyFont reads this for each text of the row. A selection without focus counts as not
    // selected here.
    fSelected = iSelected && iFocused;
    // Subtracted from the icon squares later, so that the stored hit rectangles are relative to
    // the row.
    fRowOrigin = iRect.topLeft();

    QRect content = iRect;
    if (fHost.Settings().Options.Contains(plgoColorRibbon)) {
        const int ribbonWidth = skin.Dimension(dtRibbonWidth);
        TColor color = skin.Color(ctRibbon);
        // The item is read only for item rows. Its own colour replaces the skin's ribbon colour
        // unless it is clNone.
        if (data->NodeType == ntItem && fHost.Settings().Options.Contains(plgoItemColorsRibbon)) {
            const TColor own = data->Item->GetColor();
            if (own != clNone)
                color = own;
        }
        iPainter.fillRect(
            QRect(content.left(), content.top() + 1, ribbonWidth, content.height() - 2),
            ToQColor(color));
        // Moves only the left edge, so the content gets narrower: a row of 400 with a ribbon of 6
        // and a padding of 2 leaves 392. The layout below must be asked for with this width, not
        // the row's.
        content.setLeft(content.left() + ribbonWidth + skin.Dimension(dtRibbonPadding));
    }
    // A local copy, because the rectangles are shifted below; the row's cached layout has to stay
    // relative to be used again at another scroll position.
    TNodeLayout layout = fHost.GetNodeLayout(iNode, content.width());
    auto move = [&](TRect& ioRect) {
        // A negative Left is treated as a rectangle that was not laid out, and is not shifted.
        if (ioRect.Left >= 0)
            ioRect = ioRect.Moved(content.left(), content.top());
    };
    for (TRect& r : layout.ColumnRect)
        move(r);
    for (TRect& r : layout.AreaRect)
        move(r);
    move(layout.SplitTitleRect);
    move(layout.SplitArtistRect);

    // Without a brush, rectangles drawn later, such as the debug frames, stay outlines and do not
    // cover the cells.
    iPainter.setBrush(Qt::NoBrush);
    if (data->NodeType == ntUnderrun)
        PaintUnderrunRow(iPainter, *data, layout, fSelected);
    else
        PaintItemRow(iPainter, iNode, *data, layout, fSelected);
    if (viewSkin.SkinDebugMode)
        PaintDebug(iPainter, *data, layout, fSelected);

    // Drawn along the full row rectangle, so the lines cross the ribbon too. QRect's bottom() and
    // right() are the last pixels inside, which keeps the lines within the clip.
    if (viewSkin.GridLines) {
        QPen pen(ToQColor(viewSkin.TreeColors.GridLineColor));
        pen.setStyle(viewSkin.SolidGridLines ? Qt::SolidLine : Qt::DotLine);
        iPainter.setPen(pen);
        iPainter.drawLine(iRect.left(), iRect.bottom(), iRect.right(), iRect.bottom());
    }
    if (viewSkin.VertGridLines) {
        iPainter.setPen(ToQColor(viewSkin.TreeColors.GridLineColor));
        iPainter.drawLine(iRect.right(), iRect.top(), iRect.right(), iRect.bottom());
    }
    iPainter.restore();
}

// Sets font and pen together, so code that wants another text colour must change the pen after
// this call. The selected colour is used only when the caller asks for it and the row has a
// focused selection.
void TPlaylistRowPainter::ApplyFont(QPainter& iPainter, const TPlaylistNodeData& iData,
    TPlaylistFontCategory iCategory, bool iSelectionColor)
{
    const TNodeSkinFont& font = iData.SkinCache.Fonts[iCategory];
    iPainter.setFont(FontOf(font));
    iPainter.setPen(
        ToQColor(iSelectionColor && fSelected ? fHost.ViewSkin().SelectedFontColor : font.Color));
}

// Draws with the font and pen already set on the painter, so ApplyFont has to come first. Text
// that is too wide ends in an ellipsis.
void TPlaylistRowPainter::DrawSingleLine(
    QPainter& iPainter, const QRect& iRect, const QString& iText, int iAlign)
{
    if (iText.isEmpty() || iRect.width() <= 0)
        return;
    const QFontMetrics metrics(iPainter.font());
    const QString text = metrics.elidedText(iText, Qt::ElideRight, iRect.width());
    // Tested on the full text and not on the shortened one, so the direction does not depend on
    // the column's width.
    const bool rtl = IsRTL(iText);
    if (rtl)
        iPainter.setLayoutDirection(Qt::RightToLeft);
    iPainter.drawText(iRect, iAlign | Qt::AlignVCenter | Qt::TextSingleLine, text);
    // Set back at once, because the painter goes on to the other cells of the row.
    if (rtl)
        iPainter.setLayoutDirection(Qt::LeftToRight);
}

void TPlaylistRowPainter::DrawColumnText(QPainter& iPainter, const TPlaylistNodeData& iData,
    TLayoutColumn iColumn, const TNodeLayout& iLayout, TPlaylistFontCategory iCategory,
    const QString& iText, bool iSelectionColor)
{
    ApplyFont(iPainter, iData, iCategory, iSelectionColor);
    // Column texts show the prefix underline of an ampersand, as the platform draws them.
    DrawSingleLine(iPainter, iLayout.ColumnRect[iColumn].ToQRect(), iText,
        AlignmentFlag(fHost.ViewSkin().ColumnInfo[iColumn].Alignment) | Qt::TextShowMnemonic);
}

// The square's width is the size asked for, and the image is drawn unscaled at its top left. An
// unknown icon gives a null image and leaves the place empty.
void TPlaylistRowPainter::DrawIcon(QPainter& iPainter, const QString& iCategory,
    const QString& iName, bool iGrey, const QRect& iSquare)
{
    const QImage& image = fIcons.Image(iCategory, iName, iGrey, iSquare.width());
    if (!image.isNull())
        iPainter.drawImage(iSquare.topLeft(), image);
}

void TPlaylistRowPainter::PaintUnderrunRow(
    QPainter& iPainter, TPlaylistNodeData& iData, const TNodeLayout& iLayout, bool iSelectionColor)
{
    const TLayoutColumns shown = fHost.ViewSkin().VisibleColumns;
    const double underrun = iData.Metadata->GetCalculatedDuration(cdtUnderrun);
    if (shown.Contains(lcTime)) {
        TDateTime start = iData.Metadata->GetStartTime(sttCalculated);
        // Times are in days and the underrun in seconds, hence the division. With the flag set the
        // shown time moves back by the gap: a start of 12:00:30 and an underrun of 30 seconds
        // shows 12:00:00.
        if (iData.Metadata->GetStatusFlags().Contains(pisfFixedStartWait))
            start -= underrun / kSecondsPerDay;
        DrawColumnText(iPainter, iData, lcTime, iLayout, plfcTime,
            FormatDateTime(QStringLiteral("tt"), start), false);
    }
    if (shown.Contains(lcTitle)) {
        ApplyFont(iPainter, iData, plfcTitle, iSelectionColor);
        const QString text = TranslateText(QStringLiteral("Underrun"));
        const QFontMetrics metrics(iPainter.font());
        const int textWidth = metrics.horizontalAdvance(text);
        const int textHeight = metrics.height();
        const QRect column = iLayout.ColumnRect[lcTitle].ToQRect();
        // Centres icon, a gap of 8 and text as one block; the icon is a square as high as the
        // text. In a column of 200 with a text of 60 by 16, the block starts at (200 - 76 - 8) / 2
        // = 58 and the text at 58 + 16 + 8 = 82.
        const int left = column.left() + (column.width() - (textHeight + textWidth) - 8) / 2;
        const int top = column.top() + (column.height() - textHeight) / 2;
        DrawIcon(iPainter, QStringLiteral("timing"), QStringLiteral("warning"), false,
            QRect(left, top, textHeight, textHeight));
        iPainter.drawText(QRect(left + textHeight + 8, top, textWidth, textHeight),
            Qt::AlignLeft | Qt::AlignTop, text);
    }
    if (shown.Contains(lcDuration))
        DrawColumnText(iPainter, iData, lcDuration, iLayout, plfcDuration,
            FormatTimeValue(fHost.Settings().TimeFormatDuration,
                fHost.Settings().Options.Contains(plgoTruncateTime), underrun),
            false);
}

// What the cells of an item row show of its playback: the player it is in (with that
// player's on-air source while it plays) and its state in the playlist.
struct TPlaylistRowPainter::TItemRowState {
    // Null while the row's player index is outside the range of players.
    Ref<IPlaylistPlayerControl> Player;
    // Filled from the player whether or not it plays, so the cells test Plays before they use it
    // or Source.
    Ref<ISourceControl> SourceControl;
    Ref<IAudioSource> Source;
    bool Plays = false;
    TPlaylistItemState State = pisNormal;
    // Played or skipped.
    bool Done = false;
    TPlaylistItemStatusFlags Flags;
};

// Gathered once per row, so that all cells of one paint show the same moment even if the player
// changes meanwhile. Metadata must be set; only the player, its source control and its source may
// be missing.
TPlaylistRowPainter::TItemRowState TPlaylistRowPainter::ItemRowState(
    const TPlaylistNodeData& iData) const
{
    TItemRowState state;
    const Ref<IPlaybackControl>& control = fHost.PlaybackControl();
    if (iData.InPlayer >= 0 && iData.InPlayer < control->GetPlayerCount()) {
        state.Player = control->GetPlayer(iData.InPlayer);
        state.SourceControl = state.Player->GetOnAirSourceControl();
        state.Source
            = state.SourceControl ? state.SourceControl->GetSource() : Ref<IAudioSource>();
        state.Plays = IsPlayingState(state.Player->GetState());
    }
    state.State = iData.Metadata->GetState();
    state.Done = state.State == pisPlayed || state.State == pisSkipped;
    state.Flags = iData.Metadata->GetStatusFlags();
    return state;
}

void TPlaylistRowPainter::PaintItemRow(QPainter& iPainter, TListTreeNode* iNode,
    TPlaylistNodeData& iData, const TNodeLayout& iLayout, bool iSelectionColor)
{
    const TPlaylistViewSkin& viewSkin = fHost.ViewSkin();
    const TItemRowState state = ItemRowState(iData);
    // Runs in the order of the column values, not in display order; the place of each cell comes
    // from the layout.
    for (int c = 0; c < kLayoutColumnCount; ++c) {
        const auto column = static_cast<TLayoutColumn>(c);
        if (viewSkin.VisibleColumns.Contains(column))
            PaintItemCell(iPainter, iNode, iData, iLayout, column, state);
    }
    // Both tests are needed: the layout may have been made when the player was in another state,
    // and the bar is drawn only with a place for it and a playing source.
    if (iLayout.VisibleAreas.Contains(laProgressBar) && state.Plays)
        DrawProgressBar(iData.Item, fHost.Instance(), state.Source, false,
            fHost.Settings().ProgressBarOptions, fHost.SkinManager(), viewSkin.ProgressBarSkin,
            iLayout.AreaRect[laProgressBar].ToQRect(), iPainter);
    PaintTextArea(
        iPainter, iData, iLayout, laContent, plfcContent, iData.DataCacheContent, iSelectionColor);
    PaintTextArea(
        iPainter, iData, iLayout, laComment, plfcComment, iData.DataCacheComment, iSelectionColor);
}

// Paints one column from the shared row state. The cells for expand, icon and link also store
// where they drew their icon, relative to the row, for hit tests.
void TPlaylistRowPainter::PaintItemCell(QPainter& iPainter, TListTreeNode* iNode,
    TPlaylistNodeData& iData, const TNodeLayout& iLayout, TLayoutColumn iColumn,
    const TItemRowState& iState)
{
    const TPlaylistViewSkin& viewSkin = fHost.ViewSkin();
    const TNodeSkin& skin = iData.SkinCache;
    const Ref<IPlaylistItem>& item = iData.Item;
    const QRect rect = iLayout.ColumnRect[iColumn].ToQRect();
    switch (iColumn) {
    case lcPlayer:
        if (iState.Player)
            PaintPlayerCell(iPainter, iData, rect, iState.Player);
        break;
    case lcPeakmeter: {
        // Without a playing source the cell keeps the plain row background, and the row's meter
        // state is not advanced.
        if (!iState.Plays || !iState.SourceControl)
            break;
        // One time stamp serves both the update and the drawing, so the meter is shown as of the
        // moment its levels were taken.
        const std::int64_t now = PeakmeterTicks();
        iData.Peakmeter.Update(iState.SourceControl->GetLevelInfo().get(), now);
        DrawPeakmeter(iPainter, rect, poVertical, fHost.SkinManager(), viewSkin.PeakmeterSkin,
            TPeakmeterOptions { pmoVisible }, fHost.Settings().Peakmeter, iData.Peakmeter, now);
        break;
    }
    case lcTiming:
        PaintTimingCell(
            iPainter, item, CenteredSquare(rect, skin.Dimension(dtTimingIconSize)), iState);
        break;
    case lcTime:
        DrawColumnText(
            iPainter, iData, lcTime, iLayout, plfcTime, TimeCellText(iNode, iState), true);
        break;
    case lcExpand: {
        // Cleared first, so a row that can no longer expand does not keep an old clickable place.
        iData.ExpandIconRect = QRect();
        if (!iData.CanExpand)
            break;
        const QRect square = CenteredSquare(rect, skin.Dimension(dtExpandIconSize));
        // The icon is grey while the row is collapsed and coloured while it is expanded.
        DrawIcon(iPainter, QStringLiteral("playlist"), QStringLiteral("expand"), !iData.Expanded,
            square);
        // A square at (30, 105) in a row starting at (0, 100) is stored as (30, 5), which stays
        // right when the list scrolls.
        iData.ExpandIconRect = square.translated(-fRowOrigin);
        break;
    }
    case lcIcon:
        PaintIconCell(
            iPainter, iNode, iData, CenteredSquare(rect, skin.Dimension(dtIconSize)), iState);
        break;
    case lcTitle:
        PaintTitleCell(iPainter, iData, iLayout, rect);
        break;
    case lcRamp: {
        const TPlaybackTreeViewSettings& settings = fHost.Settings();
        const TPlaylistGUIOptions options = settings.Options;
        // The source is passed only while the item plays; otherwise the text is formed from the
        // item alone.
        const QString text = FormatRampTimesEx(item,
            iState.Plays ? iState.Source : Ref<IAudioSource>(), settings.TimeFormatRamp,
            settings.RampSeparator, options.Contains(plgoAlwaysShowRamp),
            options.Contains(plgoTruncateTime), options.Contains(plgoNearestRamp));
        DrawColumnText(iPainter, iData, lcRamp, iLayout, plfcRamp, text, true);
        break;
    }
    case lcDuration:
        PaintDurationCell(iPainter, iData, rect, iState);
        break;
    case lcEndType:
        DrawColumnText(iPainter, iData, lcEndType, iLayout, plfcEndType, item->GetEndType(), true);
        break;
    case lcLink: {
        const QRect square = CenteredSquare(rect, skin.Dimension(dtLinkIconSize));
        iData.LinkIconRect = square.translated(-fRowOrigin);
        // A link of the item's own comes first. An item without one that is still in a chain shows
        // "endofchain"; the rest show "notlinked". Since one of the three is drawn in each case,
        // the hit rectangle is set each time.
        const QString name = item->GetOptions().Contains(pioLinked) ? QStringLiteral("linked")
            : iState.Flags.Contains(pisfInLinkChain)                ? QStringLiteral("endofchain")
                                                                    : QStringLiteral("notlinked");
        DrawIcon(iPainter, QStringLiteral("playlist"), name, false, square);
        break;
    }
    default:
        if (iColumn >= lcAttribute1 && iColumn <= lcAttribute8) {
            // For these columns the mapping holds the name of an attribute. An item without an
            // attribute list shows an empty cell.
            const Ref<IStrings> attributes = item->GetAttributes();
            const QString value = attributes
                ? attributes->GetValue(viewSkin.CustomColumnMapping[iColumn])
                : QString();
            // The font category is found by offset: the third attribute column uses plfcAttribute1
            // + 2. The eight values must therefore stay consecutive and in the same order in both
            // enumerations; the dynamic columns below rely on the same rule.
            DrawColumnText(iPainter, iData, iColumn, iLayout,
                static_cast<TPlaylistFontCategory>(plfcAttribute1 + (iColumn - lcAttribute1)),
                value, true);
        } else if (iColumn >= lcDynamic1 && iColumn <= lcDynamic8) {
            // Here the mapping holds a text template, which is expanded for the item on each
            // paint.
            const QString value = ExpandTextTemplate(
                viewSkin.CustomColumnMapping[iColumn], fHost.Instance(), item, 0, QString(), 0, 0);
            DrawColumnText(iPainter, iData, iColumn, iLayout,
                static_cast<TPlaylistFontCategory>(plfcDynamic1 + (iColumn - lcDynamic1)), value,
                true);
        }
        break;
    }
}

void TPlaylistRowPainter::PaintPlayerCell(QPainter& iPainter, const TPlaylistNodeData& iData,
    const QRect& iRect, const Ref<IPlaylistPlayerControl>& iPlayer)
{
    const TNodeSkin& skin = iData.SkinCache;
    // The box spans the column's width and is centred vertically at the height the skin gives it.
    const QRect box(iRect.left(),
        iRect.top() + (iRect.height() - skin.Dimension(dtPlayerNameHeight)) / 2, iRect.width(),
        skin.Dimension(dtPlayerNameHeight));
    const QColor playerColor = ToQColor(static_cast<TColor>(iPlayer->GetColor()));
    iPainter.setPen(ToQColor(skin.Color(ctPlayerBorder)));
    iPainter.setBrush(playerColor);
    // Qt draws an outline one pixel beyond the rectangle's size at the right and bottom, so the
    // box is reduced by one to stay inside its cell.
    iPainter.drawRoundedRect(box.adjusted(0, 0, -1, -1), 4, 4);
    // The brush is cleared again so that shapes drawn later in the row are not filled with the
    // player's colour.
    iPainter.setBrush(Qt::NoBrush);
    QString text = iPlayer->GetCaption();
    if (fHost.Settings().Options.Contains(plgoPlayerState)) {
        bool known = true;
        const QString prefix
            = PlayerStatePrefix(iPlayer, fHost.PlaybackControl()->GetAutomation(), known);
        // For an unknown state the question marks replace the caption as well, not just the
        // prefix.
        text = known ? prefix + text : QStringLiteral("???");
    }
    // This also sets the pen, so the readable colour below has to be chosen after it.
    ApplyFont(iPainter, iData, plfcPlayer, false);
    // The players' colours are the engine's and the same in both modes: a caption colour
    // that follows the mode is replaced by the one readable on the player's.
    if (!skin.Fonts[plfcPlayer].ColorFixed)
        iPainter.setPen(ReadableTextColor(playerColor));
    DrawTextCentered(iPainter, box, text);
}

// One icon for the most important fact, tested in this order: played, skipped, error, padding,
// timing. A played item with an error therefore shows "played" here, and IconBadge shows the error
// instead. The last case names the icon by the timing's key, as TPlaylistIconImages loads them,
// and greys it on overflow.
void TPlaylistRowPainter::PaintTimingCell(QPainter& iPainter, const Ref<IPlaylistItem>& iItem,
    const QRect& iSquare, const TItemRowState& iState)
{
    if (iState.State == pisPlayed)
        DrawIcon(iPainter, QStringLiteral("playlist"), QStringLiteral("played"), true, iSquare);
    else if (iState.State == pisSkipped)
        DrawIcon(iPainter, QStringLiteral("playlist"), QStringLiteral("skipped"), false, iSquare);
    else if (iState.Flags.Contains(pisfError))
        DrawIcon(iPainter, QStringLiteral("playlist"), QStringLiteral("error"), false, iSquare);
    else if (iItem->GetPadding() > 0)
        DrawIcon(iPainter, QStringLiteral("timing"), QStringLiteral("padding"), false, iSquare);
    else
        DrawIcon(iPainter, QStringLiteral("timing"), TEnum<TTiming>::ToKey(iItem->GetTiming()),
            iState.Flags.Contains(pisfOverflow), iSquare);
}

QString TPlaylistRowPainter::TimeCellText(TListTreeNode* iNode, const TItemRowState& iState)
{
    TDateTime time = 0;
    fHost.GetItemTime(iNode, time);
    // The special values are compared for exact equality and must be sorted out before the
    // formatting, which would show them as ordinary times. An excluded row gives an empty text, a
    // padding one a single space.
    if (time == IPlaylistRowPainterHost::kTimeOverflow)
        return QStringLiteral("-");
    if (time == IPlaylistRowPainterHost::kTimePadding)
        return QStringLiteral(" ");
    if (time == IPlaylistRowPainterHost::kTimeUnknown)
        return QStringLiteral("?");
    if (time == IPlaylistRowPainterHost::kTimeExcluded)
        return {};
    // Only items flagged as realtime follow the clock format of the settings; the others use a
    // fixed one.
    return FormatDateTime(iState.Flags.Contains(pisfRealtime) ? fHost.Settings().ClockFormat
                                                              : QStringLiteral("hh:nn:ss"),
        time);
}

void TPlaylistRowPainter::PaintIconCell(QPainter& iPainter, TListTreeNode* iNode,
    TPlaylistNodeData& iData, const QRect& iSquare, const TItemRowState& iState)
{
    // Asks the host for the picture and goes on with what the cache holds, so the cell shows the
    // item type's icon until a usable picture is there.
    if (!iData.IconCacheValid)
        fHost.QueueIconCacheUpdate(iNode);
    iData.IconRect = iSquare.translated(-fRowOrigin);
    if (iData.IconCacheImageOK && !iData.IconCacheImage.isNull())
        iPainter.drawImage(iSquare.topLeft(), iData.IconCacheImage);
    else
        DrawIcon(iPainter, QStringLiteral("itemtype"),
            EnumValueToKey(&EnumTypeInfo<TPlaylistItemType>(), iData.Item->GetItemType()),
            iState.Done, iSquare);
    // The badge takes a third of the square in its lower right corner. QRect's right() is one less
    // than left plus width, hence the + 1: a square of 48 at 0 gives a badge of 16 starting at 32.
    const int badge = std::min(iSquare.width(), iSquare.height()) / 3;
    const QRect badgeRect(iSquare.right() + 1 - badge, iSquare.bottom() + 1 - badge, badge, badge);
    const QString badgeName = IconBadge(iData, iState);
    if (!badgeName.isEmpty())
        DrawIcon(iPainter, QStringLiteral("playlist"), badgeName, false, badgeRect);
}

// The first match wins, so a prebuffer error hides a prebuffering that still runs. An error flag
// without the played state gives no badge here; the timing cell shows that one.
QString TPlaylistRowPainter::IconBadge(const TPlaylistNodeData& iData, const TItemRowState& iState)
{
    if (iState.State == pisPlayed && iState.Flags.Contains(pisfError))
        return QStringLiteral("error");
    if (iState.Flags.Contains(pisfPrebufferError))
        return QStringLiteral("prebuffer_error");
    if (iState.Flags.Contains(pisfPrebuffering))
        return QStringLiteral("prebuffer_running");
    // Metadata without this interface, or without a source control, means nothing is prebuffered
    // and gives no badge. A source control that has no source counts as "prebuffer_ok".
    if (const Ref<IPlaybackControlItemMetadata> metadata
        = Supports<IPlaybackControlItemMetadata>(iData.Metadata)) {
        if (const Ref<ISourceControl> prebuffered = metadata->GetSourceControl()) {
            const Ref<IAudioSource> prebufferedSource = prebuffered->GetSource();
            return prebufferedSource && prebufferedSource->GetOptions().Contains(asoWarning)
                ? QStringLiteral("prebuffer_warning")
                : QStringLiteral("prebuffer_ok");
        }
    }
    return {};
}

void TPlaylistRowPainter::PaintTitleCell(QPainter& iPainter, const TPlaylistNodeData& iData,
    const TNodeLayout& iLayout, const QRect& iRect)
{
    const TPlaylistViewSkin& viewSkin = fHost.ViewSkin();
    const int align = AlignmentFlag(viewSkin.ColumnInfo[lcTitle].Alignment);
    ApplyFont(iPainter, iData, plfcTitle, true);
    const QString title = iData.Item->GetTitle();
    const QString artist = iData.Item->GetArtist();
    switch (iData.SkinCache.TitleDisplayMode) {
    // The joined modes draw both texts in the title font. The split modes reach the default case
    // and use the two rectangles that Layout filled for them, each text with its own font.
    case tdmTitle:
        DrawSingleLine(iPainter, iRect, title, align);
        break;
    case tdmJoinTitleArtist:
        DrawSingleLine(iPainter, iRect, Join(title, artist, viewSkin.TitleSeparator), align);
        break;
    case tdmJoinArtistTitle:
        DrawSingleLine(iPainter, iRect, Join(artist, title, viewSkin.TitleSeparator), align);
        break;
    default:
        DrawSingleLine(iPainter, iLayout.SplitTitleRect.ToQRect(), title, align);
        // Switches font and colour between the two texts, so the title must be drawn before this.
        ApplyFont(iPainter, iData, plfcArtist, true);
        DrawSingleLine(iPainter, iLayout.SplitArtistRect.ToQRect(), artist, align);
        break;
    }
}

// Shows one of three values: the time since the last break for a break item, the time left for a
// playing source, or the item's display duration. The cell stays empty when the chosen case gives
// no text.
void TPlaylistRowPainter::PaintDurationCell(QPainter& iPainter, const TPlaylistNodeData& iData,
    const QRect& iRect, const TItemRowState& iState)
{
    const TPlaybackTreeViewSettings& settings = fHost.Settings();
    const TPlaylistGUIOptions options = settings.Options;
    const Ref<IPlaylistItem>& item = iData.Item;
    QString text;
    bool bold = false;
    // A break item never reaches the other cases: with the option off, its cell is empty and does
    // not show its own duration.
    if (Supports<IBreakPlaylistItem>(item)) {
        // Nothing before the first break of the playlist (no time since one).
        const TDateTime since = iData.Metadata->GetStartTime(sttSinceLastBreak);
        if (options.Contains(plgoBreakDuration) && since >= 0) {
            // The value is in days and the formatter is given seconds: half an hour is 1 / 48 day,
            // which becomes 1800.
            text = FormatTimeValue(settings.TimeFormatDuration, options.Contains(plgoTruncateTime),
                since * kSecondsPerDay);
            bold = true;
        }
    } else if (iState.Plays && iState.Source && iState.Source->IsCueable()
        && !iState.Source->IsGrowing()) {
        // Counts down to the display end: an end at 200 and a position of 150 show 50 seconds.
        // Sources that cannot be cued or are still growing take the plain duration below.
        text = FormatTimeValue(settings.TimeFormatDuration, options.Contains(plgoTruncateTime),
            item->GetEffectiveDisplayEnd() - iState.Source->GetPosition());
    } else {
        const double duration = item->GetEffectiveDisplayDuration();
        // A duration of zero or less is hidden unless the option asks for it, and is then shown as
        // zero.
        if (duration > 0 || options.Contains(plgoAlwaysShowDuration))
            text = FormatTimeValue(settings.TimeFormatDuration, options.Contains(plgoTruncateTime),
                std::max(0.0, duration));
    }
    if (text.isEmpty())
        return;
    ApplyFont(iPainter, iData, plfcDuration, true);
    if (bold) {
        // A copy is made bold, so the font kept in fFonts stays unchanged for the other rows.
        QFont font = iPainter.font();
        font.setBold(true);
        iPainter.setFont(font);
    }
    DrawSingleLine(iPainter, iRect, text,
        AlignmentFlag(fHost.ViewSkin().ColumnInfo[lcDuration].Alignment) | Qt::TextShowMnemonic);
}

// Draws the wrapped text into the rectangle that Layout measured for it. The area's visibility
// decides, so a collapsed row draws nothing even though its text is still cached.
void TPlaylistRowPainter::PaintTextArea(QPainter& iPainter, const TPlaylistNodeData& iData,
    const TNodeLayout& iLayout, TLayoutArea iArea, TPlaylistFontCategory iCategory,
    const QString& iText, bool iSelectionColor)
{
    if (!iLayout.VisibleAreas.Contains(iArea))
        return;
    ApplyFont(iPainter, iData, iCategory, iSelectionColor);
    const bool rtl = IsRTL(iText);
    if (rtl)
        iPainter.setLayoutDirection(Qt::RightToLeft);
    // Right-to-left text is aligned to the right edge; the word wrap has to match the measuring in
    // Layout.
    iPainter.drawText(iLayout.AreaRect[iArea].ToQRect(),
        Qt::TextWordWrap | (rtl ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop, iText);
    if (rtl)
        iPainter.setLayoutDirection(Qt::LeftToRight);
}

// Frames each column and each visible area and writes its key into it, on top of the finished
// cells.
void TPlaylistRowPainter::PaintDebug(
    QPainter& iPainter, TPlaylistNodeData& iData, const TNodeLayout& iLayout, bool iSelectionColor)
{
    const TPlaylistViewSkin& viewSkin = fHost.ViewSkin();
    for (TLayoutColumn column : viewSkin.ColumnOrder) {
        // Set again in each turn, because drawing the column's name changes the pen.
        iPainter.setPen(ToQColor(iData.SkinCache.Color(ctDebug)));
        // Reduced by one pixel so that the frame's right and bottom lines fall inside the
        // rectangle.
        iPainter.drawRect(iLayout.ColumnRect[column].ToQRect().adjusted(0, 0, -1, -1));
        DrawColumnText(iPainter, iData, column, iLayout, plfcDebug,
            TEnum<TLayoutColumn>::ToKey(column), iSelectionColor);
    }
    for (int a = 0; a < kLayoutAreaCount; ++a) {
        if (!iLayout.VisibleAreas.Contains(static_cast<TLayoutArea>(a)))
            continue;
        iPainter.setPen(ToQColor(iData.SkinCache.Color(ctDebug)));
        iPainter.drawRect(iLayout.AreaRect[a].ToQRect().adjusted(0, 0, -1, -1));
        ApplyFont(iPainter, iData, plfcDebug, false);
        DrawTextCentered(iPainter, iLayout.AreaRect[a].ToQRect(),
            TEnum<TLayoutArea>::ToKey(static_cast<TLayoutArea>(a)));
    }
}

// Draws one line of text over the given rectangle, placed by the skin's letters: N or S for top or
// bottom, W or E for left or right, centred where neither is given. "NW" is the top left corner.
void TPlaylistRowPainter::PaintOverlay(QPainter& iPainter, const QRect& iRect, const QString& iText)
{
    if (iText.isEmpty())
        return;
    const TPlaylistViewSkin& skin = fHost.ViewSkin();
    // Copied into the row font type so that the overlay shares FontOf and its cache.
    TNodeSkinFont fontData { skin.OverlayFont.Name, skin.OverlayFont.Size, skin.OverlayFont.Style,
        skin.OverlayFont.Color };
    iPainter.save();
    iPainter.setFont(FontOf(fontData));
    const QFontMetrics metrics(iPainter.font());
    const int width = metrics.horizontalAdvance(iText);
    const int height = metrics.height();
    const QString& position = skin.OverlayPosition;
    int x = (iRect.width() - width) / 2;
    // In a rectangle 400 wide, a text of 100 with a padding of 10 starts at 10 for W, at 290 for E
    // and at 150 without either. The padding has no effect on a centred text.
    if (position.contains(QLatin1Char('W')))
        x = skin.OverlayPaddingX;
    else if (position.contains(QLatin1Char('E')))
        x = iRect.width() - width - skin.OverlayPaddingX;
    int y = (iRect.height() - height) / 2;
    if (position.contains(QLatin1Char('N')))
        y = skin.OverlayPaddingY;
    else if (position.contains(QLatin1Char('S')))
        y = iRect.height() - height - skin.OverlayPaddingY;
    // The place was worked out relative to the rectangle, so its origin is added last.
    x += iRect.left();
    y += iRect.top();
    if (skin.OverlayBackgroundColorSet) {
        iPainter.fillRect(QRect(x, y, width, height), ToQColor(skin.OverlayBackgroundColor));
        iPainter.setPen(ToQColor(skin.OverlayFont.Color));
        iPainter.drawText(QRect(x, y, width, height), Qt::AlignLeft | Qt::AlignTop, iText);
    } else {
        // Without a background the text needs an outline to stand out: the brush carries the font
        // colour and the pen the outline's colour and width.
        iPainter.setBrush(ToQColor(skin.OverlayFont.Color));
        QPen pen(ToQColor(skin.OverlayOutlineColor));
        pen.setWidth(skin.OverlayOutlineWidth);
        iPainter.setPen(pen);
        DrawOutlinedText(iPainter, x, y, iText);
    }
    iPainter.restore();
}
