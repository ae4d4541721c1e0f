/*
 * Builds the row in two passes over the item list and keeps two sets of values per button: the
 * Default ones, fixed at construction, and the current ones. LoadDefaultSkin copies the first over
 * the second and LoadSkin lays skin values on top; both end in UpdateButtonLayout, which settles
 * the widths and has ArrangePanels place the panels. Colours and fonts are fetched by each
 * button's paint hook, so a change of state needs just a repaint.
 */
#include "gui/widgets/ALButtonToolbarController.h"

#include "gui/framework/EnumImageList.h"
#include "gui/framework/QtColor.h"

#include "core/ConfigIntf.h"
#include "core/CoreErrors.h"
#include "core/Translate.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QMenu>
#include <QMouseEvent>

namespace {

// Around a caption in its button (its frame, and the pressed face's shift), and between a
// caption and an image beside it, as the button paints them.
constexpr int kCaptionPadding = 8;
constexpr int kCaptionSpacing = 4;

} // namespace

TALButtonToolbarControllerBase::TALButtonToolbarControllerBase(QWidget* iPanel,
    const Ref<ISkinManager>& iSkinManager, const TEnumTypeInfo& iType,
    const QList<TToolbarItem>& iItems)
    : QObject(iPanel)
    , fPanel(iPanel)
    , fSkinManager(iSkinManager)
{
    fPanel->installEventFilter(this);
    fDefaultSkin = std::make_unique<TALButtonSkin>(fSkinManager);
    fDefaultHeight = fPanel->height();
    fDefaultButtonWidth = static_cast<int>(fPanel->height() * 1.2);
    fDefaultPalette = fPanel->palette();
    fDefaultParentBackground = !fPanel->autoFillBackground();
    if (iType.Count() < 1)
        throw Exception(QStringLiteral("Assertion failure (GUI/ALButtonToolbar)"));

    // The items of the whole set.
    QString imagePrefix;
    int imageSize = 16;
    int fontSize = 8;
    bool showCaptions = true;
    TButtonLayout layout = blGlyphTop;
    QStringList captions;
    // First pass: values of the whole set count wherever they stand in the list, and the last of a
    // kind wins. The buttons are built from them, so items of single buttons wait for the second
    // pass.
    for (const TToolbarItem& item : iItems) {
        switch (item.Kind) {
        case tikImagePrefix:
            imagePrefix = item.Text;
            break;
        case tikImageSize:
            imageSize = item.Number;
            break;
        case tikDefaultWidth:
            fDefaultButtonWidth = item.Number;
            break;
        case tikFontSize:
            fontSize = item.Number;
            break;
        case tikShowCaptions:
            showCaptions = item.Number != 0;
            break;
        case tikLayout:
            layout = static_cast<TButtonLayout>(item.Number);
            break;
        case tikFullWidth:
            fDefaultFullWidth = item.Number != 0;
            break;
        case tikCaption:
            captions.append(_(item.Text));
            break;
        default:
            break;
        }
    }
    fFullWidth = fDefaultFullWidth;
    for (int s = 0; s < kButtonStateCount; ++s)
        fDefaultSkin->StateConfig(static_cast<TButtonState>(s)).FontSize = fontSize;

    QStringList keys;
    // One number serves as enumeration value, key, image and button index alike, so T must count
    // up from 0 without gaps.
    for (int i = 0; i < iType.Count(); ++i)
        keys.append(EnumValueToKey(&iType, i));
    fButtonImages = CreateEnumImageList(keys, imagePrefix);

    fButtons.resize(keys.size());
    for (int i = 0; i < Count(); ++i) {
        TButtonInfo& info = fButtons[i];
        const QString caption = i < captions.size() ? captions[i] : keys[i];
        info.Key = keys[i];
        info.Skin = std::make_unique<TALButtonSkin>(fSkinManager);
        info.Skin->Assign(*fDefaultSkin);
        // With captions switched off the text still goes into the tool tip, and
        // tikButtonShowCaption can bring it back for one button.
        info.DefaultCaption = showCaptions ? caption : QString();
        info.DefaultWidth = fDefaultButtonWidth;
        info.Panel = new QWidget(fPanel);
        info.Panel->setObjectName(QStringLiteral("pnl%1").arg(info.Key));
        info.Panel->resize(fDefaultButtonWidth, info.Panel->height());
        auto* box = new QHBoxLayout(info.Panel);
        box->setContentsMargins(0, 0, 0, 0);
        info.Button = new TALGraphicButtonEx(info.Panel);
        info.Button->setObjectName(QStringLiteral("btn%1").arg(info.Key));
        info.Button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
        box->addWidget(info.Button);
        info.Button->SetLayout(layout);
        info.Button->setToolTip(caption);
        info.Button->setIcon(fButtonImages.value(i));
        info.Button->setIconSize(QSize(imageSize, imageSize));
        // The hook runs at each paint and looks the button up by index, so it finds the current
        // skin and Active flag.
        info.Button->SetOnPaint([this, i](TALGraphicButton* iButton) {
            fButtons[i].Skin->HandleGraphicButton(iButton, fButtons[i].Active);
        });
        info.Button->installEventFilter(this);
        connect(info.Button, &QAbstractButton::clicked, this, [this, i]() { ButtonClick(i); });
    }

    // The items of each button: those after its caption.
    int current = -1;
    // Second pass: current counts the captions, so an item belongs to the last caption before it.
    // With caption Play, width 60, caption Stop, the 60 goes to button 0. Items before the first
    // caption are skipped, and a caption beyond the last button ends the pass.
    for (const TToolbarItem& item : iItems) {
        if (item.Kind == tikCaption) {
            if (++current >= Count())
                break;
            continue;
        }
        if (current < 0)
            continue;
        TButtonInfo& info = fButtons[current];
        switch (item.Kind) {
        case tikButtonAlign:
            info.DefaultAlign = static_cast<TButtonAlign>(item.Number);
            break;
        case tikButtonWidth:
            info.DefaultWidth = item.Number;
            break;
        case tikButtonMarginLeft:
            info.DefaultMarginLeft = item.Number;
            break;
        case tikButtonMarginRight:
            info.DefaultMarginRight = item.Number;
            break;
        case tikButtonShowCaption:
            info.DefaultCaption = current < captions.size() ? captions[current] : info.Key;
            break;
        case tikButtonNoImage:
            info.NoImage = true;
            info.Button->setIcon(QIcon());
            break;
        case tikButtonPanelOnly:
            info.Button->hide();
            break;
        case tikButtonDoubleBuffered:
            // Qt paints every widget through a back buffer.
            break;
        default:
            break;
        }
    }
    LoadDefaultSkin();
}

TALButtonToolbarControllerBase::~TALButtonToolbarControllerBase()
{
    fPanel->removeEventFilter(this);
    // Deleting a panel takes its box and button along. It must happen here, while fButtons still
    // exists, because the buttons' hooks and click connections lead back to this object.
    for (TButtonInfo& info : fButtons)
        delete info.Panel;
}

const TALButtonToolbarControllerBase::TButtonInfo& TALButtonToolbarControllerBase::Info(
    int iValue) const
{
    if (iValue < 0 || iValue >= Count())
        throw EArgumentOutOfRange();
    return fButtons[iValue];
}

TALButtonToolbarControllerBase::TButtonInfo& TALButtonToolbarControllerBase::Info(int iValue)
{
    if (iValue < 0 || iValue >= Count())
        throw EArgumentOutOfRange();
    return fButtons[iValue];
}

// Undoes what LoadSkin did. What the owner set stays: IsVisible, Active, the enabled flag and the
// popup menu are not touched.
void TALButtonToolbarControllerBase::LoadDefaultSkin()
{
    fPanel->setFixedHeight(fDefaultHeight);
    // The panel's own palette as it was given: roles it did not set follow the
    // application's palette, through a switch of the mode too.
    fPanel->setPalette(fDefaultPalette);
    fPanel->setAutoFillBackground(!fDefaultParentBackground);
    fFullWidth = fDefaultFullWidth;
    for (TButtonInfo& info : fButtons) {
        info.Align = info.DefaultAlign;
        if (info.Align != baClient)
            info.Panel->resize(info.DefaultWidth, info.Panel->height());
        info.MarginLeft = info.DefaultMarginLeft;
        info.MarginTop = info.DefaultMarginTop;
        info.MarginRight = info.DefaultMarginRight;
        info.MarginBottom = info.DefaultMarginBottom;
        info.Button->SetFixedCaption(info.DefaultCaption);
        info.Skin->Assign(*fDefaultSkin);
        info.HiddenBySkin = false;
        ApplyVisibility(info);
    }
    UpdateButtonLayout();
}

// Each setting falls back on its current value, so a key the section lacks changes nothing.
// HiddenBySkin is the exception: without its key the skin no longer hides the button.
void TALButtonToolbarControllerBase::LoadSkin(const Ref<IConfigValues>& iValues)
{
    if (!iValues)
        return;
    fPanel->setFixedHeight(iValues->ReadInteger(QStringLiteral("Height"), fPanel->height()));
    TColorConfig background;
    if (background.FromString(iValues->ReadString(QStringLiteral("BackgroundColor"), {}))) {
        // Resolved here to a fixed colour, unlike the button colours, so after a switch of the
        // mode the background follows only when a skin is loaded again.
        const QColor color = ToQColor(fSkinManager->GetEffectiveColor(background));
        if (color != fPanel->palette().color(QPalette::Window)) {
            QPalette palette = fPanel->palette();
            palette.setColor(QPalette::Window, color);
            fPanel->setPalette(palette);
            fPanel->setAutoFillBackground(true);
        }
    }
    fFullWidth = iValues->ReadOnOff(QStringLiteral("FullWidth"), fFullWidth);
    for (TButtonInfo& info : fButtons) {
        info.HiddenBySkin = !iValues->ReadOnOff(info.Key + QStringLiteral("ButtonVisible"), true);
        ApplyVisibility(info);
        int width = info.Panel->width();
        // The empty prefix comes first, so a button's own key wins: ButtonWidth 50 and
        // PlayButtonWidth 70 give 70 for Play and 50 for the rest. Without either key the panel's
        // width stands.
        for (const QString& prefix : { QString(), info.Key }) {
            info.MarginLeft = iValues->ReadInteger(
                prefix + QStringLiteral("ButtonMarginLeft"), info.MarginLeft);
            info.MarginRight = iValues->ReadInteger(
                prefix + QStringLiteral("ButtonMarginRight"), info.MarginRight);
            info.MarginTop
                = iValues->ReadInteger(prefix + QStringLiteral("ButtonMarginTop"), info.MarginTop);
            info.MarginBottom = iValues->ReadInteger(
                prefix + QStringLiteral("ButtonMarginBottom"), info.MarginBottom);
            width = iValues->ReadInteger(prefix + QStringLiteral("ButtonWidth"), width);
        }
        info.Panel->resize(width, info.Panel->height());
        info.Button->SetFixedCaption(iValues->ReadString(
            info.Key + QStringLiteral("ButtonCaption"), info.Button->FixedCaption()));
        info.Skin->LoadSkinWithPrefixes(
            iValues, { QStringLiteral("Button"), info.Key + QStringLiteral("Button") });
    }
    UpdateButtonLayout();
}

void TALButtonToolbarControllerBase::ApplyVisibility(TButtonInfo& ioInfo)
{
    const bool visible = ioInfo.IsVisible && !ioInfo.HiddenBySkin;
    // isHidden tells whether the panel itself is hidden, while isVisible would also be false as
    // long as the host is not shown.
    if (ioInfo.Panel->isHidden() == visible)
        ioInfo.Panel->setVisible(visible);
}

void TALButtonToolbarControllerBase::UpdateButtonLayout()
{
    if (fFullWidth) {
        int available = fPanel->width();
        int n = 0;
        for (const TButtonInfo& info : fButtons)
            if (!info.Panel->isHidden()) {
                available -= info.MarginLeft + info.MarginRight;
                ++n;
            }
        // A button whose caption needs more than an equal share keeps what it needs (its
        // caption never wraps); the others share the rest equally.
        std::vector<int> needs(fButtons.size(), 0);
        for (std::size_t i = 0; i < fButtons.size(); ++i)
            if (!fButtons[i].Panel->isHidden())
                needs[i] = CaptionWidth(fButtons[i]);
        std::vector<bool> own(fButtons.size(), false);
        // Taking a button out can lower the share of the others, so the search starts over until
        // none needs more than its share. In a row of 300 with needs 180, 90 and 20, the share is
        // 100 and 180 goes; the share is then 60 and 90 goes; the last one gets the remaining 30.
        // Because of n > 1 the last button takes whatever is left.
        for (bool changed = true; changed && n >= 1 && available / n >= 1;) {
            changed = false;
            for (std::size_t i = 0; i < fButtons.size(); ++i)
                if (!own[i] && needs[i] > available / n && n > 1) {
                    own[i] = true;
                    available -= needs[i];
                    --n;
                    changed = true;
                    break;
                }
        }
        // With less than one pixel each to share out, the panels keep their old widths, those
        // marked in own included.
        if (n >= 1 && available / n >= 1) {
            // The pixels left over go one each to the first sharing buttons: 200 over 3 gives 67,
            // 67 and 66.
            int extra = available % n;
            for (std::size_t i = 0; i < fButtons.size(); ++i) {
                TButtonInfo& info = fButtons[i];
                if (info.Panel->isHidden())
                    continue;
                if (own[i]) {
                    info.Panel->resize(needs[i], info.Panel->height());
                    continue;
                }
                info.Panel->resize(available / n + (extra > 0 ? 1 : 0), info.Panel->height());
                --extra;
            }
        }
    }
    ArrangePanels();
}

// Measures over all states, so the width holds when a button lights up or is disabled. A text of
// 40 and an image of 16 need 40 + 16 + 4 + 8 = 68 side by side, but 40 + 8 = 48 stacked.
int TALButtonToolbarControllerBase::CaptionWidth(const TButtonInfo& iInfo) const
{
    const TALGraphicButtonEx* button = iInfo.Button;
    if (button->isHidden() || button->text().isEmpty())
        return 0;
    // In the widest font of the button's states, beside or above its image.
    int text = 0;
    for (int s = 0; s < kButtonStateCount; ++s)
        text = std::max(text,
            QFontMetrics(iInfo.Skin->StateConfig(static_cast<TButtonState>(s)).Font())
                .horizontalAdvance(button->text()));
    const bool beside = button->Layout() == blGlyphLeft || button->Layout() == blGlyphRight;
    const int glyph = button->icon().isNull() ? 0 : button->iconSize().width();
    return (beside ? text + glyph + kCaptionSpacing : std::max(text, glyph)) + kCaptionPadding;
}

// Two edges move towards each other past the docked panels, and a filling panel gets the gap
// between them. Widths must be settled before, since only a filling panel gets a new one here.
void TALButtonToolbarControllerBase::ArrangePanels()
{
    const int height = fPanel->height();
    auto place = [height](TButtonInfo& ioInfo, int iLeft, int iWidth) {
        ioInfo.Panel->setGeometry(iLeft, ioInfo.MarginTop, std::max(iWidth, 0),
            std::max(height - ioInfo.MarginTop - ioInfo.MarginBottom, 0));
    };
    int left = 0;
    for (TButtonInfo& info : fButtons)
        if (!info.Panel->isHidden() && info.Align == baLeft) {
            left += info.MarginLeft;
            place(info, left, info.Panel->width());
            left += info.Panel->width() + info.MarginRight;
        }
    int right = fPanel->width();
    // Walked backwards so that the last button ends up at the right edge: in a row of 300 without
    // margins, two buttons of 50 land at 250 for the last and 200 for the one before.
    for (auto it = fButtons.rbegin(); it != fButtons.rend(); ++it)
        if (!it->Panel->isHidden() && it->Align == baRight) {
            right -= it->MarginRight;
            place(*it, right - it->Panel->width(), it->Panel->width());
            right -= it->Panel->width() + it->MarginLeft;
        }
    // Only the first visible filling panel is placed, since it uses up the whole gap.
    for (TButtonInfo& info : fButtons)
        if (!info.Panel->isHidden() && info.Align == baClient) {
            place(info, left + info.MarginLeft, right - info.MarginRight - left - info.MarginLeft);
            break;
        }
}

void TALButtonToolbarControllerBase::SetEnabled(int iValue, bool iFlag)
{
    Info(iValue).Button->setEnabled(iFlag);
    Info(iValue).Button->update();
}

void TALButtonToolbarControllerBase::SetVisible(int iValue, bool iFlag)
{
    TButtonInfo& info = Info(iValue);
    info.IsVisible = iFlag;
    const bool wasHidden = info.Panel->isHidden();
    ApplyVisibility(info);
    // While the skin hides the button, the owner's wish is stored and nothing moves. The row is
    // laid out again only if the panel really appeared or went, as that changes the room of the
    // others.
    if (wasHidden != info.Panel->isHidden()) {
        info.Button->update();
        UpdateButtonLayout();
    }
}

void TALButtonToolbarControllerBase::SetActive(int iValue, bool iFlag)
{
    Info(iValue).Active = iFlag;
    Info(iValue).Button->update();
}

// The menu is held as a plain pointer and not deleted here, so the caller keeps it alive or passes
// null before it goes.
void TALButtonToolbarControllerBase::SetPopupMenu(int iValue, QMenu* iMenu)
{
    Info(iValue).PopupMenu = iMenu;
}

void TALButtonToolbarControllerBase::ShowPopupMenu(int iValue, QMenu* iMenu)
{
    if (!iMenu)
        return;
    const TALGraphicButtonEx* button = Info(iValue).Button;
    iMenu->popup(button->mapToGlobal(button->rect().bottomLeft()));
}

void TALButtonToolbarControllerBase::SetFullWidth(bool iValue)
{
    fFullWidth = iValue;
    UpdateButtonLayout();
}

// A popup menu takes the place of the click handler: with one set, fOnClick is not called. The
// clicked signal carries no modifiers, so those recorded at the press are passed on.
void TALButtonToolbarControllerBase::ButtonClick(int iValue)
{
    TButtonInfo& info = Info(iValue);
    if (info.PopupMenu)
        ShowPopupMenu(iValue, info.PopupMenu);
    else if (fOnClick)
        fOnClick(iValue, info.ShiftState);
}

bool TALButtonToolbarControllerBase::eventFilter(QObject* iWatched, QEvent* iEvent)
{
    // Only a resize of the host starts a layout. The resizes that the layout itself causes on the
    // buttons pass through, so it does not start itself again.
    if (iWatched == fPanel && iEvent->type() == QEvent::Resize) {
        UpdateButtonLayout();
    } else if (iEvent->type() == QEvent::MouseButtonPress) {
        const auto* press = static_cast<QMouseEvent*>(iEvent);
        if (press->button() == Qt::LeftButton)
            for (TButtonInfo& info : fButtons)
                if (info.Button == iWatched)
                    info.ShiftState = press->modifiers();
    }
    return QObject::eventFilter(iWatched, iEvent);
}
