/*
 * Shows the cue positions as painted rows with real child buttons on a plain widget inside a
 * scroll area, and turns mouse, wheel and key input into presenter calls. The rows widget has no
 * class of its own: its events are caught in eventFilter. Painting, hit testing and button layout
 * all take their geometry from RowRect, so they agree on which rows are visible. An action first
 * focuses its row and then runs the presenter's button, which is given no row. The queue follows
 * the presenter's current item, so a change of item has to move that registration too.
 */
#include "gui/editors/CueMarkerTreeView.h"

#include "gui/editors/CueMarkerDrag.h"
#include "gui/editors/QueueObserving.h"

#include "gui/framework/ProgressFormIndicator.h"
#include "gui/framework/QtColor.h"
#include "gui/framework/SVGCache.h"
#include "gui/widgets/ALButtonSkin.h"
#include "gui/widgets/ALGraphicButton.h"

#include "playlist/intf/PlaylistItemIntf.h"

#include "core/InstanceDataIntf.h"
#include "core/MessageDispatcherIntf.h"
#include "core/Translate.h"
#include "core/VCLMessageQueue.h"

#include <QApplication>
#include <QDrag>
#include <QInputDialog>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

namespace {

// One column of row buttons; a null Caption leaves just the icon. The first entry, 30 wide and 614
// from the right, covers x 146 to 176 in rows 760 wide.
struct TCueButtonLook {
    const char* Image;
    const char* Caption;
    int Width;
    // Left edge from the right end of the list.
    int FromRight;
};

// In the order of TCueButtonType.
const TCueButtonLook kCueButtonLooks[kCueButtonCount] = {
    { "icons8\\left", nullptr, 30, 614 },
    { "icons8\\right", nullptr, 30, 444 },
    { "icons8\\direction", nullptr, 30, 410 },
    { "icons8\\opera-glasses", "AUTO", 100, 376 },
    { "icons8\\collect", "SET", 90, 272 },
    { "icons8\\delete", nullptr, 30, 180 },
    { "icons8\\speaker", "TEST", 90, 148 },
    { "icons8\\zoom-in", nullptr, 30, 54 },
};
// The value text of a row ends here, in the gap between the minus and plus buttons.
constexpr int kCueValueFromRight = 454;
// Rows are never laid out narrower than the buttons and a caption need.
constexpr int kCueRowsMinimumWidth = 760;

// The braces fill TCueShiftState by position, Ctrl first and Shift second; other modifiers are
// dropped.
TCueShiftState CueShiftOf(Qt::KeyboardModifiers iModifiers)
{
    return { iModifiers.testFlag(Qt::ControlModifier), iModifiers.testFlag(Qt::ShiftModifier) };
}

} // namespace

TCueMarkerTreeView::TCueMarkerTreeView(QWidget* iParent, TCueMarkerListPresenter& iPresenter,
    const Ref<IInstanceData>& iInstance, const Ref<ISkinManager>& iSkinManager)
    : QScrollArea(iParent)
    , fPresenter(iPresenter)
    , fInstance(iInstance)
    , fSkinManager(iSkinManager)
{
    setFrameShape(QFrame::StyledPanel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setFocusPolicy(Qt::StrongFocus);
    // Made without a parent; setWidget below hands it to the scroll area, which then owns it.
    fRows = new QWidget;
    fRows->setObjectName(QStringLiteral("CueMarkerRows"));
    fRows->setFocusPolicy(Qt::StrongFocus);
    fRows->installEventFilter(this);
    setWidget(fRows);
    // The rows keep the size given in CreateButtons and resizeEvent; a resizable widget would be
    // sized by the scroll area instead.
    setWidgetResizable(false);
    // Without an instance or a dispatcher fQueue stays null, and that null is what
    // ObserveWithQueue gets.
    if (fInstance && fInstance->GetMessageDispatcher()) {
        fQueue = std::make_unique<TVCLMessageQueue>(
            fInstance, QStringLiteral("TCueMarkerTreeView"), false);
        // The message is not looked at: whatever it reports, the rows are painted again from the
        // presenter.
        fQueue->SetOnMessage([this](const Ref<IBaseMessage>&) { fRows->update(); });
    }
    // The auto-cue search decodes the file: on a worker behind a progress window.
    fPresenter.OnRunFileWork = [this](const std::function<void()>& iWork) {
        // The inner lambda refers to iWork by reference, so it is valid just for the length of
        // this call.
        TProgressFormIndicator progress(fInstance, _("Auto Cue"), false, acAlways, window());
        progress.Run([&](const Ref<IProgressIndicator>&) { iWork(); });
    };
    CreateButtons();
    UpdateButtons();
}

TCueMarkerTreeView::~TCueMarkerTreeView()
{
    // The hook captures this widget and the presenter outlives it, so a hook left in place would
    // call into a destroyed object.
    fPresenter.OnRunFileWork = nullptr;
    // Done in the body because fQueue is destroyed with the members afterwards.
    ObserveWithQueue(fQueue.get(), fPresenter.Item(), false);
}

// Builds buttons for hidden rows as well, so fButtons has no null entry and can be indexed by any
// valid type. Row visibility is applied to the buttons here and not again later.
void TCueMarkerTreeView::CreateButtons()
{
    fButtonSkin = std::make_unique<TALButtonSkin>(fSkinManager);
    fButtonSkin->StateConfig(bsInactive).FontSize = 10;
    int shown = 0;
    for (int t = 0; t < kCuePositionTypeCount; ++t) {
        const auto type = static_cast<TCuePositionType>(t);
        const bool visible = fPresenter.RowVisible(type);
        for (int b = 0; b < kCueButtonCount; ++b) {
            const auto kind = static_cast<TCueButtonType>(b);
            auto* button = new TALGraphicButton(fRows);
            button->setObjectName(QStringLiteral("btn%1_%2").arg(t).arg(b));
            // A click on a button leaves the keyboard focus where it was, so it does not switch
            // the wheel from nudging to scrolling.
            button->setFocusPolicy(Qt::NoFocus);
            button->setProperty(kSVGImageProperty, QLatin1String(kCueButtonLooks[b].Image));
            button->setIcon(TSVGCache::Program().GetIcon(QLatin1String(kCueButtonLooks[b].Image)));
            button->setIconSize(QSize(22, 22));
            button->SetLayout(blGlyphLeft);
            if (kCueButtonLooks[b].Caption)
                button->setText(_(QLatin1String(kCueButtonLooks[b].Caption)));
            button->setFixedSize(kCueButtonLooks[b].Width, 30);
            button->setVisible(visible && TCueMarkerListPresenter::ButtonVisible(type, kind));
            button->SetOnPaint([this](TALGraphicButton* iButton) {
                fButtonSkin->HandleGraphicButton(iButton, false);
            });
            // The keys are stored for every kind, since Click uses them again at the release; SET
            // alone runs here.
            connect(button, &QAbstractButton::pressed, this, [this, type, kind] {
                fMouseShiftState = CueShiftOf(QApplication::keyboardModifiers());
                if (kind == btSet)
                    Press(type, kind);
            });
            // Comes after pressed, and just when the button is released over itself. SET is left
            // out because it has already run.
            connect(button, &QAbstractButton::clicked, this, [this, type, kind] {
                if (kind != btSet)
                    Click(type, kind);
            });
            fButtons[t][b] = button;
        }
        if (visible)
            ++shown;
    }
    // Hidden rows take no height: five visible rows give 5 * 36 = 180 pixels.
    fRows->resize(std::max(kCueRowsMinimumWidth, viewport()->width()), shown * kRowHeight);
    LayoutButtons();
}

// Buttons hang on the right end, so they must be moved whenever the width of the rows changes.
// With 760 pixels the AUTO button, 376 from the right, lands at x 384.
void TCueMarkerTreeView::LayoutButtons()
{
    const int width = fRows->width();
    for (int t = 0; t < kCuePositionTypeCount; ++t) {
        const QRect row = RowRect(static_cast<TCuePositionType>(t));
        if (row.isEmpty())
            continue;
        for (int b = 0; b < kCueButtonCount; ++b)
            fButtons[t][b]->move(width - kCueButtonLooks[b].FromRight, row.top() + 2);
    }
}

// The enabled state depends on the kind of button and not on the row, so a whole column changes
// together.
void TCueMarkerTreeView::UpdateButtons()
{
    for (int t = 0; t < kCuePositionTypeCount; ++t)
        for (int b = 0; b < kCueButtonCount; ++b)
            fButtons[t][b]->setEnabled(fPresenter.ButtonEnabled(static_cast<TCueButtonType>(b)));
    fRows->update();
}

void TCueMarkerTreeView::SetItem(const Ref<IPlaylistItem>& iItem)
{
    // The same item keeps its registration; just the button states are brought up to date.
    if (iItem.get() == fPresenter.Item().get()) {
        UpdateButtons();
        return;
    }
    // Must come before the presenter's SetItem, because the presenter holds the only reference
    // used here to the old item.
    ObserveWithQueue(fQueue.get(), fPresenter.Item(), false);
    fPresenter.SetItem(iItem);
    ObserveWithQueue(fQueue.get(), iItem, true);
    UpdateButtons();
}

void TCueMarkerTreeView::SelectPositionType(TCuePositionType iType)
{
    fPresenter.SetFocused(iType);
    const QRect row = RowRect(iType);
    // Aims at a quarter of the row's centre, x 94 for 760 pixels, so that a narrow view shows the
    // caption end. The margin of half a row height brings in the full row.
    if (!row.isEmpty())
        ensureVisible(row.center().x() / 4, row.center().y(), 0, kRowHeight / 2);
    fRows->update();
}

TALGraphicButton* TCueMarkerTreeView::Button(TCuePositionType iType, TCueButtonType iButton) const
{
    return fButtons[iType][iButton];
}

// A row's place is the number of visible types before it. With type 1 hidden, type 2 is row 1 and
// starts at y 36.
QRect TCueMarkerTreeView::RowRect(TCuePositionType iType) const
{
    if (!fPresenter.RowVisible(iType))
        return {};
    int row = 0;
    for (int t = 0; t < iType; ++t)
        if (fPresenter.RowVisible(static_cast<TCuePositionType>(t)))
            ++row;
    return { 0, row * kRowHeight, fRows->width(), kRowHeight };
}

bool TCueMarkerTreeView::RowAt(int iY, TCuePositionType& oType) const
{
    for (int t = 0; t < kCuePositionTypeCount; ++t) {
        const auto type = static_cast<TCuePositionType>(t);
        const QRect row = RowRect(type);
        // QRect::bottom() is the last pixel inside, so row 0 takes y 0 to 35 and y 36 belongs to
        // the next. Without a hit oType is left unset.
        if (!row.isEmpty() && iY >= row.top() && iY <= row.bottom()) {
            oType = type;
            return true;
        }
    }
    return false;
}

// Runs at button down, for SET. The row is selected first because ExecuteButton is not told which
// row is meant.
void TCueMarkerTreeView::Press(TCuePositionType iType, TCueButtonType iButton)
{
    SelectPositionType(iType);
    fPresenter.ExecuteButton(iButton, fMouseShiftState);
}

// The same steps at the release; fMouseShiftState still holds the keys of the press.
void TCueMarkerTreeView::Click(TCuePositionType iType, TCueButtonType iButton)
{
    SelectPositionType(iType);
    fPresenter.ExecuteButton(iButton, fMouseShiftState);
}

void TCueMarkerTreeView::DoubleClick(TCuePositionType iType, bool iShift)
{
    SelectPositionType(iType);
    if (!iShift) {
        // Uses the keys stored by the press that came before the double click.
        fPresenter.ExecuteButton(btTest, fMouseShiftState);
        return;
    }
    if (!fPresenter.Item())
        return;
    const QString caption = TCueMarkerListPresenter::Caption(iType);
    QString text = fPresenter.EditText(iType);
    bool accepted = false;
    // The query changes the text in place, as the input box does through its return value; a
    // refusal leaves the stored value alone.
    if (fQueryValue) {
        accepted = fQueryValue(caption, text);
    } else {
        text = QInputDialog::getText(this, caption,
            _(QStringLiteral("Enter new value for %s:")).replace(QStringLiteral("%s"), caption),
            QLineEdit::Normal, text, &accepted);
    }
    if (accepted)
        fPresenter.SetValueFromText(iType, text);
}

// Called from the filter during the paint event of fRows, the time when Qt lets a painter open on
// it. The filter then swallows the event, so the background has to be filled here too.
void TCueMarkerTreeView::PaintRows()
{
    QPainter painter(fRows);
    const QPalette& palette = fRows->palette();
    painter.fillRect(fRows->rect(), palette.color(QPalette::Base));
    QFont captionFont(QStringLiteral("Tahoma"));
    captionFont.setPixelSize(16);
    const int width = fRows->width();
    for (int t = 0; t < kCuePositionTypeCount; ++t) {
        const auto type = static_cast<TCuePositionType>(t);
        const QRect row = RowRect(type);
        if (row.isEmpty())
            continue;
        const bool selected = fPresenter.HasFocused() && fPresenter.Focused() == type;
        if (selected)
            painter.fillRect(row, palette.color(QPalette::Highlight));
        painter.setPen(palette.color(QPalette::Mid));
        painter.drawLine(row.bottomLeft(), row.bottomRight());
        painter.setPen(Qt::black);
        painter.setBrush(ToQColor(CuePositionCategoryToColor(CuePositionTypeToCategory(type))));
        painter.drawRect(row.left() + 2, row.top() + 2, 30, 30);
        painter.setFont(captionFont);
        painter.setPen(palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        // The caption ends 4 pixels before the minus button: with 760 pixels it runs from x 40 to
        // 142, and the button starts at 146.
        painter.drawText(
            QRect(40, row.top(), width - kCueButtonLooks[btMinus].FromRight - 44, kRowHeight),
            Qt::AlignLeft | Qt::AlignVCenter, TCueMarkerListPresenter::Caption(type));
        const QString value = fPresenter.ValueText(type);
        if (!value.isEmpty()) {
            // The value lies between the minus button's right edge and the fixed end: x 176 to 306
            // for 760 pixels. The 30 is that button's width.
            const int right = width - kCueValueFromRight;
            const int left = width - kCueButtonLooks[btMinus].FromRight + 30;
            painter.drawText(QRect(left, row.top(), right - left, kRowHeight),
                Qt::AlignRight | Qt::AlignVCenter, value);
        }
    }
}

// True ends the handling of an event; a break passes it to the base class and from there to the
// widget's normal handling.
bool TCueMarkerTreeView::eventFilter(QObject* iObject, QEvent* iEvent)
{
    if (iObject != fRows)
        return QScrollArea::eventFilter(iObject, iEvent);
    switch (iEvent->type()) {
    case QEvent::Paint:
        PaintRows();
        return true;
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(iEvent);
        fMouseShiftState = CueShiftOf(mouse->modifiers());
        TCuePositionType type;
        if (RowAt(mouse->position().toPoint().y(), type))
            SelectPositionType(type);
        // Any other button stores the mark that forbids a drag.
        fPressPosition
            = mouse->button() == Qt::LeftButton ? mouse->position().toPoint() : QPoint(-1, -1);
        fRows->setFocus();
        return true;
    }
    case QEvent::MouseMove: {
        // A row dragged far enough carries its type to a waveform display.
        auto* mouse = static_cast<QMouseEvent*>(iEvent);
        if (!mouse->buttons().testFlag(Qt::LeftButton) || fPressPosition.x() < 0
            || !fPresenter.Item() || !fPresenter.HasFocused()
            || (mouse->position().toPoint() - fPressPosition).manhattanLength()
                < QApplication::startDragDistance())
            break;
        // Cleared before exec, which runs its own event loop until the drop, so that later moves
        // of the same press cannot start a second drag.
        fPressPosition = QPoint(-1, -1);
        auto* drag = new QDrag(fRows);
        drag->setMimeData(NewCueMarkerDragData(fPresenter.Focused()));
        drag->exec(Qt::MoveAction);
        return true;
    }
    case QEvent::MouseButtonDblClick: {
        auto* mouse = static_cast<QMouseEvent*>(iEvent);
        TCuePositionType type;
        if (RowAt(mouse->position().toPoint().y(), type))
            DoubleClick(type, mouse->modifiers().testFlag(Qt::ShiftModifier));
        return true;
    }
    case QEvent::Wheel:
        // With the focus, the event takes its normal way and scrolls; otherwise it goes straight
        // to wheelEvent to nudge.
        if (hasFocus() || fRows->hasFocus())
            break;
        wheelEvent(static_cast<QWheelEvent*>(iEvent));
        return true;
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(iEvent);
        if (!fPresenter.HasFocused() || (key->key() != Qt::Key_Up && key->key() != Qt::Key_Down))
            break;
        // Up and down move to the next visible row.
        const int step = key->key() == Qt::Key_Up ? -1 : 1;
        // Hidden types are stepped over: from 3 with 4 hidden, Down goes to 5. With no visible row
        // left the selection stays, and the key still counts as handled.
        for (int t = fPresenter.Focused() + step; t >= 0 && t < kCuePositionTypeCount; t += step)
            if (fPresenter.RowVisible(static_cast<TCuePositionType>(t))) {
                SelectPositionType(static_cast<TCuePositionType>(t));
                break;
            }
        return true;
    }
    default:
        break;
    }
    return QScrollArea::eventFilter(iObject, iEvent);
}

void TCueMarkerTreeView::resizeEvent(QResizeEvent* iEvent)
{
    QScrollArea::resizeEvent(iEvent);
    // The height stays as CreateButtons set it. A viewport narrower than 760 scrolls sideways, a
    // wider one stretches the rows.
    fRows->resize(std::max(kCueRowsMinimumWidth, viewport()->width()), fRows->height());
    LayoutButtons();
}

void TCueMarkerTreeView::wheelEvent(QWheelEvent* iEvent)
{
    if (hasFocus() || fRows->hasFocus()) {
        QScrollArea::wheelEvent(iEvent);
        return;
    }
    iEvent->accept();
    // Just the direction counts, so one event is one step however far the wheel turned. The keys
    // come from the event itself, not from the last press.
    fPresenter.ExecuteButton(
        iEvent->angleDelta().y() >= 0 ? btPlus : btMinus, CueShiftOf(iEvent->modifiers()));
}
