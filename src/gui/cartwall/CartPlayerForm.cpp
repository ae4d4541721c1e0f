/*
 * Draws one cart as a panel and turns mouse input into calls on the presenter, which supplies the
 * texts, the colours and the player. Changes come back in two ways: a 50 ms timer calls Tick and
 * repaints when it returns true, and the presenter's change callback runs UpdateControls. That
 * sets the slider and the meter, then lets LayoutBands place them and work out the band heights
 * and icon size used in painting. A left press goes to Press and ends in a release or a drag,
 * unless the intercept takes it for the hooks.
 */
#include "gui/cartwall/CartPlayerForm.h"

#include "gui/cartwall/CartPlayerDragSource.h"
#include "gui/cartwall/CartPlayerPresenter.h"
#include "gui/cartwall/CartwallConfigData.h"
#include "gui/cartwall/CartwallDrops.h"
#include "gui/framework/ConfigFormAdapter.h"

#include "gui/framework/Clipboard.h"
#include "gui/framework/EditPlaylistItemWindows.h"
#include "gui/framework/ListDragMimeData.h"
#include "gui/framework/QtColor.h"
#include "gui/framework/SkinManagerIntf.h"
#include "gui/widgets/DrawingTools.h"
#include "gui/widgets/Peakmeter.h"
#include "gui/widgets/ProgressBar.h"

#include "playlist/intf/PlaylistListIntf.h"

#include "core/EnumRoutines.h"
#include "core/Translate.h"
#include "audio/intf/AudioSourceIntf.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDrag>
#include <QDropEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QSlider>
#include <QTimer>
#include <QToolTip>

#include <cstdlib>
#include <memory>

namespace {

// The room each strip on the right takes; LayoutBands and TitleRect must subtract it alike.
constexpr int kStripWidth = 26;

} // namespace

TCartPlayerForm::TCartPlayerForm(
    QWidget* iOwner, TCartPlayerPresenter& iPresenter, const Ref<IInstanceData>& iInstance)
    : TBaseInstanceForm(iOwner, iInstance)
    , fPresenter(iPresenter)
{
    // A panel inside its owner, not a window of its own.
    setWindowFlags(Qt::Widget);
    // Qt then clears nothing before a paint, so paintEvent has to fill the whole panel, which its
    // black fill does.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    fVolume = new QSlider(Qt::Vertical, this);
    fVolume->setRange(0, 100);
    fVolume->setInvertedAppearance(true);
    fVolume->setInvertedControls(true);
    fVolume->setTickInterval(12);
    fVolume->setTickPosition(QSlider::TicksLeft);
    fVolume->setFocusPolicy(Qt::NoFocus);
    // Runs for moves by the user. UpdateControls blocks the slider's signals, so a volume read
    // from the player is not written back after being rounded to one of the 101 positions.
    connect(fVolume, &QSlider::valueChanged, this, [this](int iValue) {
        if (fVolume->signalsBlocked())
            return;
        const float volume = TCartPlayerPresenter::SliderPositionToVolume(iValue);
        fPresenter.PlayerControl()->SetVolume(volume);
        fVolume->setToolTip(TCartPlayerPresenter::VolumeHint(volume));
        QToolTip::showText(QCursor::pos(), fVolume->toolTip(), fVolume);
    });
    fPeakmeter = new TPeakmeter(this, iInstance);
    fPeakmeter->SetOrientation(poVertical);
    fPeakmeter->SetOptions(fPresenter.Settings().PeakmeterOptions);
    fPeakmeter->SetLevelInfo(fPresenter.PlayerControl()->GetLevelInfo());
    fMenu = new QMenu(this);
    fDragSource = new TCartPlayerDragSource(this, fPresenter.PlaylistItem(), iInstance);
    setAcceptDrops(true);
    fTimer = new QTimer(this);
    fTimer->setInterval(50);
    connect(fTimer, &QTimer::timeout, this, [this] {
        if (fPresenter.Tick())
            update();
    });
    fTimer->start();
    // Set only now, since Changed uses the slider and the meter created above.
    fPresenter.SetOnChanged([this](bool iLayout) { Changed(iLayout); });
    fPresenter.SetOnExtraPFL([this](TCartExtraPFL iHow) { ExtraPFL(iHow); });
    DoLoadSkin();
}

TCartPlayerForm::~TCartPlayerForm()
{
    // The callbacks capture this form, while the presenter is only referenced and may live on.
    fPresenter.SetOnChanged(nullptr);
    fPresenter.SetOnExtraPFL(nullptr);
}

void TCartPlayerForm::ExtraPFL(TCartExtraPFL iHow)
{
    const Ref<IPlaylistItem>& item = fPresenter.PlaylistItem();
    if (!item)
        return;
    const bool playing = fPresenter.PlayerControl()->GetState() == psPlaying;
    switch (iHow) {
    case cepOn:
        ShowEditPlaylistItem(this, Instance(), item, playing, {});
        break;
    case cepOff:
        CloseEditPlaylistItem(item);
        break;
    case cepToggle:
        ToggleEditPlaylistItem(this, Instance(), item, playing, {});
        break;
    case cepNone:
        break;
    }
}

// iPress decides at a left press: when it returns true, the presenter does not see that press, and
// the moves and the release go to iMove and iRelease. An empty iPress takes no press.
void TCartPlayerForm::SetPressIntercept(TPressIntercept iPress,
    std::function<void(QMouseEvent*)> iMove, std::function<void(QMouseEvent*)> iRelease)
{
    fPressIntercept = std::move(iPress);
    fMoveHook = std::move(iMove);
    fReleaseHook = std::move(iRelease);
}

// Fonts start from the form's font and take the skin's settings; the colour that comes with them
// is dropped, because text is drawn in the presenter's TextColor. The title layout is marked stale
// by hand, as LayoutTitle compares text and area but not the font.
void TCartPlayerForm::DoLoadSkin()
{
    const TCartwallSkin& skin = fPresenter.Skin();
    for (int f = 0; f < kCartwallFontCount; ++f) {
        QColor ignored;
        fFonts[f] = font();
        SkinManager()->AssignFont(fFonts[f], ignored, skin.Fonts[f]);
    }
    fTitleLaidOut = false;
    fPresenter.Update();
    UpdateControls();
}

void TCartPlayerForm::Changed(bool iLayout)
{
    if (iLayout)
        fIconCacheValid = false;
    UpdateControls();
}

// Visibility is set before LayoutBands runs, because that gives room only to strips that are
// shown.
void TCartPlayerForm::UpdateControls()
{
    const bool slider = fPresenter.ShowsVolumeSlider();
    fVolume->setVisible(slider);
    {
        const QSignalBlocker block(fVolume);
        const float volume = fPresenter.PlayerControl()->GetVolume();
        fVolume->setValue(TCartPlayerPresenter::VolumeToSliderPosition(volume));
        fVolume->setToolTip(TCartPlayerPresenter::VolumeHint(volume));
    }
    fPeakmeter->setVisible(fPresenter.Settings().PeakmeterOptions.Contains(pmoVisible));
    fPeakmeter->SetMuted(fPresenter.PeakmeterMuted());
    LayoutBands();
    update();
}

void TCartPlayerForm::resizeEvent(QResizeEvent* iEvent)
{
    TBaseInstanceForm::resizeEvent(iEvent);
    fIconCacheValid = false;
    LayoutBands();
}

// With a width of 200 and both strips shown, right starts at 199, the slider takes x 173 to 198,
// the meter x 150 to 169, and right ends at 147. TitleRect repeats the same subtraction and gets x
// 1 to 146.
void TCartPlayerForm::LayoutBands()
{
    // The strips on the right: the slider at the edge, the meter left of it.
    int right = width() - 1;
    // isVisibleTo can be true while the panel itself is still hidden, when isVisible would be
    // false.
    if (fVolume->isVisibleTo(this)) {
        fVolume->setGeometry(right - kStripWidth, 1, kStripWidth, height() - 2);
        right -= kStripWidth;
    }
    if (fPeakmeter->isVisibleTo(this)) {
        fPeakmeter->setGeometry(right - kStripWidth + 3, 4, kStripWidth - 6, height() - 8);
        right -= kStripWidth;
    }
    const TCartwallSkin& skin = fPresenter.Skin();
    const int inner = height() - 2;
    const TCartPanelBands bands
        = TCartPlayerPresenter::ComputeBands(inner, std::abs(skin.Fonts[cfIndex].GetHeight()),
            std::abs(skin.Fonts[cfTitle].GetHeight()), std::abs(skin.Fonts[cfTime].GetHeight()),
            fPresenter.Settings().ProgressBarOptions.Contains(pboEnabled),
            fPresenter.ShowsNumberBand());
    // Stored before TitleRect is called below, because TitleRect takes the bar's height off.
    fProgressBarVisible = bands.ProgressBarVisible;
    fIndexHeight = bands.IndexHeight;
    fTimeHeight = bands.TimeHeight;
    // The icon gets what the bands and two margins leave: a title height of 100 with margin 4,
    // time band 20 and index band 16 gives 100 - 8 - 20 - 16 = 56. A negative rest becomes 0, and
    // PaintTitle then shows the title text.
    const int iconSize = std::max(
        0, TitleRect().height() - 2 * skin.Dimensions[cdIconMargin] - fTimeHeight - fIndexHeight);
    if (iconSize != fIconSize) {
        fIconSize = iconSize;
        fIconCacheValid = false;
    }
}

QRect TCartPlayerForm::TitleRect() const
{
    int right = width() - 1;
    if (fVolume->isVisibleTo(this))
        right -= kStripWidth;
    if (fPeakmeter->isVisibleTo(this))
        right -= kStripWidth;
    const int bar = fProgressBarVisible ? TCartPlayerPresenter::kProgressBarHeight + 2 : 0;
    return QRect(1, 1, std::max(right - 1, 0), std::max(height() - 2 - bar, 0));
}

QRect TCartPlayerForm::ProgressBarRect() const
{
    if (!fProgressBarVisible)
        return {};
    const QRect title = TitleRect();
    // QRect::bottom() is the last row inside, so adding 2 leaves one free row between title and
    // bar. The height taken off in TitleRect leaves another between the bar and the frame.
    return QRect(title.x() + 1, title.bottom() + 2, std::max(title.width() - 2, 0),
        TCartPlayerPresenter::kProgressBarHeight);
}

void TCartPlayerForm::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QColor color = ToQColor(fPresenter.Color());
    // The black frame round the panel, the cart's colour inside.
    painter.fillRect(rect(), Qt::black);
    painter.fillRect(rect().adjusted(1, 1, -1, -1), color);
    PaintTitle(painter, TitleRect());
    if (fProgressBarVisible)
        DrawProgressBar(fPresenter.PlaylistItem(), Instance(), fPresenter.Source(), false,
            fPresenter.Settings().ProgressBarOptions, SkinManager().get(),
            fPresenter.Skin().ProgressBarSkin, ProgressBarRect(), painter);
}

void TCartPlayerForm::PaintTitle(QPainter& iPainter, const QRect& iRect)
{
    const QRect numberBand(iRect.x(), iRect.y(), iRect.width(), fIndexHeight);
    const QRect timeBand(
        iRect.x(), iRect.y() + iRect.height() - fTimeHeight, iRect.width(), fTimeHeight);
    const QRect middle(iRect.x(), numberBand.y() + numberBand.height(), iRect.width(),
        std::max(timeBand.y() - (numberBand.y() + numberBand.height()), 0));
    bool iconDrawn = false;
    if (fPresenter.ShowsIcon() && fIconSize > 0) {
        // A failed rendering is cached too: fIconCacheValid says that it was tried, fIconCacheOK
        // that it gave an image. Otherwise a cart without art would be tried again at every
        // repaint.
        if (!fIconCacheValid) {
            fIconCache = QImage();
            fIconCacheOK = RenderItemAlbumArt(
                Instance(), fIconCache, fPresenter.PlaylistItem(), false, fIconSize, {});
            fIconCacheValid = true;
        }
        if (fIconCacheOK) {
            iPainter.drawImage(middle.x() + (middle.width() - fIconCache.width()) / 2,
                middle.y() + (middle.height() - fIconCache.height()) / 2, fIconCache);
            iconDrawn = true;
        }
    }
    iPainter.setPen(ToQColor(fPresenter.TextColor()));
    iPainter.setBrush(Qt::NoBrush);
    if (fIndexHeight > 0 && !fPresenter.NumberText().isEmpty()) {
        iPainter.setFont(fFonts[cfIndex]);
        DrawTextCentered(iPainter, numberBand, fPresenter.NumberText());
    }
    if (!fPresenter.TimeText().isEmpty()) {
        iPainter.setFont(fFonts[cfTime]);
        DrawTextCentered(iPainter, timeBand, fPresenter.TimeText());
    }
    if (!iconDrawn && !fPresenter.TitleText().isEmpty()) {
        iPainter.setFont(fFonts[cfTitle]);
        LayoutTitle(middle.adjusted(2, 0, -2, 0));
        for (const TTitleLine& line : fTitleLines)
            iPainter.drawText(line.Position, line.Text);
    }
}

// Fills fTitleLines with positioned lines and keeps them while text and area stay the same, so
// that timer repaints do not measure the text again.
void TCartPlayerForm::LayoutTitle(const QRect& iArea)
{
    const QString& title = fPresenter.TitleText();
    if (fTitleLaidOut && title == fTitleText && iArea == fTitleArea)
        return;
    fTitleLaidOut = true;
    fTitleText = title;
    fTitleArea = iArea;
    fTitleLines.clear();
    // Word-wrapped into the lines that fit, the last that fits ends in an ellipsis; the
    // block is centred vertically when it is lower than the area.
    const QFontMetrics metrics(fFonts[cfTitle]);
    const int spacing = std::max(metrics.lineSpacing(), 1);
    const int maxLines = std::max(iArea.height() / spacing, 1);
    const int width = std::max(iArea.width(), 1);
    QStringList lines;
    QString rest = title;
    // A CR LF pair becomes two line feeds; one is removed after the line and trimmed() takes the
    // other, so the pair gives a single break.
    rest.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    while (!rest.isEmpty() && lines.size() < maxLines) {
        int cut = rest.size();
        const int newline = rest.indexOf(QLatin1Char('\n'));
        if (newline >= 0)
            cut = newline;
        // Moves the cut back to the previous space, or by one character when there is none. If
        // only "Blue Moon" of "Blue Moon Rising" fits, cut goes from 16 to 9 and "Rising" is left
        // for the next line. It stops at 1, so the outer loop moves on even in a very narrow area.
        while (cut > 1 && metrics.horizontalAdvance(rest.left(cut)) > width) {
            const int space = rest.lastIndexOf(QLatin1Char(' '), cut - 1);
            cut = space > 0 ? space : cut - 1;
        }
        lines.append(rest.left(cut));
        rest = rest.mid(cut);
        if (rest.startsWith(QLatin1Char('\n')))
            rest.remove(0, 1);
        rest = rest.trimmed();
    }
    // Text left over means that maxLines was reached; it is joined to the last line so that the
    // ellipsis falls where the width ends.
    if (!rest.isEmpty() && !lines.isEmpty())
        lines.back()
            = metrics.elidedText(lines.back() + QLatin1Char(' ') + rest, Qt::ElideRight, width);
    const int height = static_cast<int>(lines.size()) * spacing;
    // Two lines of spacing 16 in a height of 60 start 14 below the top. drawText takes the
    // baseline, hence the ascent added below.
    int top = iArea.top() + std::max((iArea.height() - height) / 2, 0);
    for (const QString& line : lines) {
        const int x = iArea.left() + (iArea.width() - metrics.horizontalAdvance(line)) / 2;
        fTitleLines.push_back({ QPoint(x, top + metrics.ascent()), line });
        top += spacing;
    }
}

void TCartPlayerForm::mousePressEvent(QMouseEvent* iEvent)
{
    if (iEvent->button() != Qt::LeftButton) {
        TBaseInstanceForm::mousePressEvent(iEvent);
        return;
    }
    // The answer is kept until the release, so one gesture goes wholly to the hooks or wholly to
    // the presenter.
    fIntercepted = fPressIntercept && fPressIntercept(iEvent);
    if (fIntercepted)
        return;
    // The result says whether the press is to be followed; if not, move and release do nothing.
    fLeftButtonDown = fPresenter.Press();
    fPressPosition = iEvent->position().toPoint();
}

void TCartPlayerForm::mouseMoveEvent(QMouseEvent* iEvent)
{
    if (fIntercepted) {
        if (fMoveHook)
            fMoveHook(iEvent);
        return;
    }
    if (!fLeftButtonDown)
        return;
    // The button went up without a release event reaching the panel, so the press is forgotten.
    if ((iEvent->buttons() & Qt::LeftButton) == 0) {
        fLeftButtonDown = false;
        return;
    }
    if ((iEvent->position().toPoint() - fPressPosition).manhattanLength()
        < QApplication::startDragDistance())
        return;
    // A drag of the cart: the press plays nothing.
    fLeftButtonDown = false;
    if (!fPresenter.CartwallOptions().Contains(coDragItems))
        return;
    // mime is built on the drag source and also gets a copy of each format of the playlist's own
    // data. content is freed at the end of the method, while the QDrag takes ownership of mime.
    auto* mime = new TListDragMimeData(fDragSource);
    const Ref<IPlaylist> playlist = Supports<IPlaylist>(fDragSource->GetDragData(IPlaylist::IID));
    const std::unique_ptr<QMimeData> content(CreatePlaylistMimeData(Instance(), playlist));
    for (const QString& format : content->formats())
        mime->setData(format, content->data(format));
    auto* drag = new QDrag(this);
    drag->setMimeData(mime);
    drag->exec(Qt::CopyAction);
}

void TCartPlayerForm::SetDropHooks(std::function<bool(const Ref<IPlaylist>&)> iCanDrop,
    std::function<void(const Ref<IPlaylist>&)> iDropped)
{
    fCanDrop = std::move(iCanDrop);
    fDropped = std::move(iDropped);
}

void TCartPlayerForm::dragEnterEvent(QDragEnterEvent* iEvent)
{
    // Qt sends move events only after the enter event is accepted, so both use one test.
    dragMoveEvent(iEvent);
}

void TCartPlayerForm::dragMoveEvent(QDragMoveEvent* iEvent)
{
    const Ref<IPlaylist> playlist = DraggedPlaylist(iEvent->mimeData(), fDragSource);
    if (playlist && fCanDrop && fCanDrop(playlist)) {
        iEvent->setDropAction(Qt::CopyAction);
        iEvent->accept();
    } else {
        iEvent->ignore();
    }
}

void TCartPlayerForm::dropEvent(QDropEvent* iEvent)
{
    const Ref<IPlaylist> playlist = DraggedPlaylist(iEvent->mimeData(), fDragSource);
    // fCanDrop is not asked again, as Qt delivers a drop only after the last move was accepted.
    if (!playlist || playlist->GetCount() == 0 || !fDropped)
        return;
    iEvent->setDropAction(Qt::CopyAction);
    iEvent->accept();
    fDropped(playlist);
}

void TCartPlayerForm::mouseReleaseEvent(QMouseEvent* iEvent)
{
    if (iEvent->button() != Qt::LeftButton)
        return;
    if (fIntercepted) {
        fIntercepted = false;
        if (fReleaseHook)
            fReleaseHook(iEvent);
        return;
    }
    // A release over a strip or outside the panel drops the press without calling Release.
    if (fLeftButtonDown
        && (TitleRect().contains(iEvent->position().toPoint())
            || ProgressBarRect().contains(iEvent->position().toPoint())))
        fPresenter.Release();
    fLeftButtonDown = false;
}

// Builds the menu anew before each popup, so that its ticks and enabled entries fit the cart's
// present state.
void TCartPlayerForm::PrepareMenu()
{
    fMenu->clear();
    QAction* pfl = fMenu->addAction(_("PFL"));
    pfl->setEnabled(bool(fPresenter.PlaylistItem()));
    connect(pfl, &QAction::triggered, this, [this] { ExtraPFL(cepOn); });
    fMenu->addSeparator();
    QMenu* options = fMenu->addMenu(_("Options"));
    const TCartwallItemOptions current = fPresenter.Item()->GetOptions();
    for (int i = 0; i < TEnum<TCartwallItemOption>::Count(); ++i) {
        const auto option = TEnum<TCartwallItemOption>::FromOrd(i);
        QAction* action = options->addAction(TEnum<TCartwallItemOption>::ToCaption(option));
        action->setCheckable(true);
        // Ticked before toggled is connected; otherwise filling the menu would write options to
        // the cart.
        action->setChecked(current.Contains(option));
        connect(action, &QAction::toggled, this, [this, option](bool iOn) {
            // Read again here, so that options changed since the menu was built are kept.
            TCartwallItemOptions set = fPresenter.Item()->GetOptions();
            fPresenter.Item()->SetOptions(iOn ? set.Include(option) : set.Exclude(option));
        });
    }
    QAction* settings = fMenu->addAction(_("Cart Settings..."));
    connect(settings, &QAction::triggered, this, [this] {
        // The dialog the factory holds for the cart, with the cart's page as its context.
        const Ref<ICartwallItem> cart(fPresenter.Item());
        if (const Ref<IConfigFormAdapter> adapter = GetConfigFormAdapter(Instance(), cart)) {
            TCartwallConfigData context { fPresenter.Page()->GetCartwallControl(),
                fPresenter.Page(), cart };
            adapter->ConfigureObject(Instance(), cart, &context);
        }
    });
    settings->setEnabled(
        bool(GetConfigFormAdapter(Instance(), Ref<ICartwallItem>(fPresenter.Item()))));
    fMenu->addSeparator();
    QAction* copy = fMenu->addAction(_("Copy"));
    connect(copy, &QAction::triggered, this, [this] {
        CopyPlaylistToClipboard(
            Instance(), Supports<IPlaylist>(fDragSource->GetDragData(IPlaylist::IID)));
    });
    fMenu->addSeparator();
    QAction* close = fMenu->addAction(_("Close"));
    close->setEnabled(fPresenter.CanClose());
    connect(close, &QAction::triggered, this, [this] {
        const Ref<ICartwallItemList> items = fPresenter.Page()->GetItems();
        // Asked again, since the cart's state may have changed while the menu was open.
        if (items && fPresenter.CanClose())
            items->Remove(Ref<IInterface>(fPresenter.Item()));
    });
    fMenu->addSeparator();
    QAction* properties = fMenu->addAction(_("Item Properties..."));
    properties->setEnabled(bool(fPresenter.PlaylistItem()));
    connect(properties, &QAction::triggered, this, [this] {
        // The cart's playlist item; the panel may go while the dialog is up.
        const Ref<IPlaylistItem> item = fPresenter.PlaylistItem();
        EditPlaylistItemModal(Instance(), item);
    });
}

void TCartPlayerForm::contextMenuEvent(QContextMenuEvent* iEvent)
{
    PrepareMenu();
    // popup() returns at once, so the menu has to outlive this call and is a member, not a local.
    fMenu->popup(iEvent->globalPos());
}
