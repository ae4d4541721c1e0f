/*
 * Lays out a page stack under a header, with one button per page below, and keeps them in step as
 * pages are added, deleted, renamed or chosen. One index serves for the base's browser, the page
 * in fPages and the entries of fButtons and fIcons, so AddBrowser and DeleteBrowser must change
 * them together. SetIndex marks the active page, and ShowButtonsThatFit chooses between full
 * button and icon for each page. Colours go from DefaultColors through the skin's values into
 * fColors, from which Restyle builds the style sheets.
 */
#include "gui/browsers/NewBrowserHostForm.h"

#include "gui/browsers/BaseBrowserForm.h"

#include "gui/framework/ColorContrast.h"
#include "gui/framework/GUITypes.h"
#include "gui/framework/QtColor.h"
#include "gui/framework/SkinManagerIntf.h"
#include "gui/framework/StyleColors.h"

#include "core/ConfigIntf.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QResizeEvent>
#include <QSplitter>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Fixed for each page button, because ShowButtonsThatFit divides the free height by it.
constexpr int kButtonHeight = 24;
// The least contrast ratio at which Restyle keeps a text colour; exactly 4.5 is still kept.
constexpr double kTextContrast = 4.5;
constexpr int kIconButtonSize = 24;
// The system colours the pane's defaults name.
constexpr std::uint8_t kWindow = 5;
constexpr std::uint8_t kWindowText = 8;
constexpr std::uint8_t kBtnFace = 15;
constexpr std::uint8_t kBtnText = 18;

// Red goes into the low byte: Rgb(166, 202, 240) is 0xF0CAA6. Each part must be 0 to 255, since
// nothing masks a larger one and it would spill into the next.
constexpr TColor Rgb(int iRed, int iGreen, int iBlue)
{
    return static_cast<TColor>(iRed | (iGreen << 8) | (iBlue << 16));
}

// Gives the #rrggbb form that style sheets take. System colour words must be resolved first, as
// Restyle does.
QString Css(TColor iColor)
{
    return ToQColor(iColor).name();
}

} // namespace

TNewBrowserHostForm::TNewBrowserHostForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance)
    : TBaseBrowserHostForm(iOwner, iInstance)
{
    auto* layout = new QVBoxLayout(MainPanel());
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(0);

    auto* pageArea = new QWidget(MainPanel());
    pageArea->setObjectName(QStringLiteral("pnlPage"));
    auto* pageLayout = new QVBoxLayout(pageArea);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    pageLayout->setSpacing(0);
    fHeader = new QLabel(pageArea);
    fHeader->setObjectName(QStringLiteral("lblHeader"));
    fHeader->setContentsMargins(6, 3, 6, 3);
    QFont bold = fHeader->font();
    bold.setBold(true);
    fHeader->setFont(bold);
    // The header's menu consists of the host's own actions. They are copied once, so an action
    // added to the host after this constructor does not show up in it.
    fHeader->setContextMenuPolicy(Qt::ActionsContextMenu);
    for (QAction* action : actions())
        fHeader->addAction(action);
    pageLayout->addWidget(fHeader);
    fPages = new QStackedWidget(pageArea);
    fPages->setObjectName(QStringLiteral("fPane"));
    pageLayout->addWidget(fPages, 1);

    fButtonArea = new QWidget(MainPanel());
    fButtonArea->setObjectName(QStringLiteral("pnlButtons"));
    auto* buttonsOuter = new QVBoxLayout(fButtonArea);
    buttonsOuter->setContentsMargins(0, 0, 0, 0);
    buttonsOuter->setSpacing(0);
    // A layout of its own for the page buttons, so that those added later still land above the
    // icon panel.
    fButtonLayout = new QVBoxLayout;
    fButtonLayout->setContentsMargins(0, 0, 0, 0);
    fButtonLayout->setSpacing(1);
    buttonsOuter->addLayout(fButtonLayout);

    // Without this option the icon panel, its layout and the splitter stay null, which the other
    // methods test for.
    if (Options().Contains(boResizablePanes)) {
        fIconPanel = new QWidget(fButtonArea);
        fIconPanel->setObjectName(QStringLiteral("pnlIcons"));
        fIconLayout = new QHBoxLayout(fIconPanel);
        fIconLayout->setContentsMargins(2, 2, 2, 2);
        fIconLayout->setSpacing(2);
        // The stretch stays the last item; AddBrowser inserts icons before it, which keeps them
        // together at the left.
        fIconLayout->addStretch(1);
        buttonsOuter->addWidget(fIconPanel);
        fSplitter = new QSplitter(Qt::Vertical, MainPanel());
        fSplitter->setObjectName(QStringLiteral("splPane"));
        // Dragging the handle can shrink either side to its minimum size but not make it vanish.
        fSplitter->setChildrenCollapsible(false);
        fSplitter->addWidget(pageArea);
        fSplitter->addWidget(fButtonArea);
        // Height gained by the window goes to the page, while the button area keeps its own.
        fSplitter->setStretchFactor(0, 1);
        fSplitter->setStretchFactor(1, 0);
        // Moving the handle does not resize the host, so resizeEvent would not notice the change.
        connect(fSplitter, &QSplitter::splitterMoved, this, [this] { ShowButtonsThatFit(); });
        layout->addWidget(fSplitter, 1);
    } else {
        layout->addWidget(pageArea, 1);
        layout->addWidget(fButtonArea);
    }
    // Light colours hold until DoLoadSkin finds a skin manager; styling here gives the pane a look
    // before that.
    fColors = DefaultColors(smLight);
    Restyle();
}

// System colours are stored as words, not as fixed values, so Restyle looks them up in the palette
// of the moment. In dark mode the button is a fixed colour, for instance, while in light mode it
// is the word for kBtnFace.
TNewBrowserHostForm::TPaneColors TNewBrowserHostForm::DefaultColors(TSkinMode iMode)
{
    const TColor gray = Rgb(128, 128, 128);
    const TColor white = Rgb(255, 255, 255);
    TPaneColors c;
    const bool dark = iMode == smDark;
    c.Button = dark ? Rgb(55, 71, 79) : SystemColorWord(kBtnFace);
    c.ButtonSelected = dark ? Rgb(42, 53, 59) : Rgb(166, 202, 240);
    c.Frame = dark ? Rgb(132, 132, 132) : Rgb(149, 165, 166);
    c.ButtonHot = dark ? Rgb(132, 130, 198) : Rgb(166, 202, 240);
    c.Divider = Rgb(239, 243, 239);
    c.Header = dark ? Rgb(42, 53, 59) : Rgb(127, 140, 141);
    c.Splitter = dark ? Rgb(55, 71, 79) : SystemColorWord(kBtnFace);
    c.ButtonSeparator = gray;
    c.ToolPanel = SystemColorWord(kWindow);
    c.ToolPanelHeader = white;
    c.HeaderFont = dark ? SystemColorWord(kWindow) : white;
    c.PaneFont = dark ? SystemColorWord(kWindowText) : SystemColorWord(kBtnText);
    c.HotTrackFont = dark ? SystemColorWord(kWindow) : SystemColorWord(kBtnText);
    c.DividerFont = dark ? SystemColorWord(kWindowText) : SystemColorWord(kBtnText);
    return c;
}

void TNewBrowserHostForm::DoLoadSkin()
{
    TBaseBrowserHostForm::DoLoadSkin();
    const Ref<ISkinManager> skin = SkinManager();
    if (!skin)
        return;
    // Starts again from the defaults on each load; otherwise a colour set by the previous skin
    // would remain where the new one has no key for it.
    fColors = DefaultColors(skin->GetMode());
    if (const Ref<IConfigValues> values = skin->GetSectionValues(QStringLiteral("Browser"))) {
        const auto read = [&](const char* iKey, TColor& ioColor) {
            const QString text = values->ReadString(QLatin1String(iKey), {});
            // A missing key reads as an empty text and leaves the colour as it is.
            if (!text.isEmpty())
                ioColor = skin->GetEffectiveColorFromString(text, ioColor);
        };
        // Both ends of a gradient first, then the single ends, as the skin files name them;
        // a later key wins. The pane is flat: the last end read is its colour.
        const std::pair<const char*, TColor*> keys[] = {
            { "ButtonColor", &fColors.Button },
            { "ButtonHotColor", &fColors.ButtonHot },
            { "ButtonSelectedColor", &fColors.ButtonSelected },
            { "ButtonSeparatorColor", &fColors.ButtonSeparator },
            { "SplitterColor", &fColors.Splitter },
            { "DividerColor", &fColors.Divider },
            { "HeaderColor", &fColors.Header },
            { "FrameColor", &fColors.Frame },
            { "ToolPanelColor", &fColors.ToolPanel },
            { "ToolPanelHeaderColor", &fColors.ToolPanelHeader },
            { "ButtonColorFrom", &fColors.Button },
            { "ButtonColorTo", &fColors.Button },
            { "ButtonHotColorFrom", &fColors.ButtonHot },
            { "ButtonHotColorTo", &fColors.ButtonHot },
            { "ButtonSelectedColorFrom", &fColors.ButtonSelected },
            { "ButtonSelectedColorTo", &fColors.ButtonSelected },
            { "ButtonSeparatorColor", &fColors.ButtonSeparator },
            { "SplitterColorFrom", &fColors.Splitter },
            { "SplitterColorTo", &fColors.Splitter },
            { "DividerColorFrom", &fColors.Divider },
            { "DividerColorTo", &fColors.Divider },
            { "HeaderColorFrom", &fColors.Header },
            { "HeaderColorTo", &fColors.Header },
            { "FrameColor", &fColors.Frame },
            { "ToolPanelColorFrom", &fColors.ToolPanel },
            { "ToolPanelColorTo", &fColors.ToolPanel },
            { "ToolPanelHeaderColorFrom", &fColors.ToolPanelHeader },
            { "ToolPanelHeaderColorTo", &fColors.ToolPanelHeader },
            { "HeaderFontColor", &fColors.HeaderFont },
            { "NavPanelFontColor", &fColors.PaneFont },
            { "NavPanelHotTrackFontColor", &fColors.HotTrackFont },
            { "DividerFontColor", &fColors.DividerFont },
        };
        // The array's order decides: a skin with ButtonColorFrom and ButtonColorTo ends with the
        // second, one with only ButtonColorFrom keeps that, and either overrides ButtonColor.
        for (const auto& [key, color] : keys)
            read(key, *color);
    }
    Restyle();
}

void TNewBrowserHostForm::Restyle()
{
    const QPalette palette = QApplication::palette();
    const auto resolve = [&](TColor iColor) {
        // The low byte of a system colour word is used as the colour's number; other values pass
        // through unchanged.
        return IsSystemColorWord(iColor)
            ? SystemColorOf(palette, static_cast<std::uint8_t>(iColor & 0xFFu))
            : iColor;
    };
    // A text colour that would not stand out on its background (a system colour of the
    // other mode, a skin's choice) gives way to black or white.
    const auto text = [&](TColor iText, TColor iBackground) {
        // Both colours are resolved before they are compared, as a system colour word has no
        // contrast of its own. By the usual luminance formula, white on the light header colour
        // Rgb(127, 140, 141) has a ratio of about 3.5, below 4.5, so that default is replaced too.
        const QColor background = ToQColor(resolve(iBackground));
        const QColor color = ToQColor(resolve(iText));
        return (ContrastRatio(color, background) >= kTextContrast ? color
                                                                  : ReadableTextColor(background))
            .name();
    };
    fHeader->setStyleSheet(
        QStringLiteral("QLabel { background: %1; color: %2; }")
            .arg(Css(resolve(fColors.Header)), text(fColors.HeaderFont, fColors.Header)));
    // The checked rule comes after the hover rule because the later of two equally specific rules
    // wins: the active page's button keeps its selected colours under the mouse.
    const QString button
        = QStringLiteral(
            "QToolButton { background: %1; color: %2; border: 1px solid %3; text-align: left; }"
            "QToolButton:hover { background: %4; color: %5; }"
            "QToolButton:checked { background: %6; color: %7; }")
              .arg(Css(resolve(fColors.Button)), text(fColors.PaneFont, fColors.Button),
                  Css(resolve(fColors.Frame)), Css(resolve(fColors.ButtonHot)),
                  text(fColors.HotTrackFont, fColors.ButtonHot),
                  Css(resolve(fColors.ButtonSelected)),
                  text(fColors.PaneFont, fColors.ButtonSelected));
    // Set on the area rather than on each button, so it also covers buttons and icons that
    // AddBrowser creates later.
    fButtonArea->setStyleSheet(button);
    // The selector names the panel, which keeps this background off the icon buttons inside it.
    if (fIconPanel)
        fIconPanel->setStyleSheet(
            QStringLiteral("#pnlIcons { background: %1; }").arg(Css(resolve(fColors.Button))));
    if (fSplitter)
        fSplitter->setStyleSheet(QStringLiteral("QSplitter::handle { background: %1; }")
                                     .arg(Css(resolve(fColors.Splitter))));
}

QToolButton* TNewBrowserHostForm::PageButton(int iIndex) const
{
    // The sign is tested before the cast, which would turn -1 into a huge index. Callers get null
    // for a page that does not exist.
    return iIndex >= 0 && std::size_t(iIndex) < fButtons.size() ? fButtons[std::size_t(iIndex)]
                                                                : nullptr;
}

void TNewBrowserHostForm::SetIndex(int iValue)
{
    // An index out of range changes nothing; the active page stays.
    if (iValue < 0 || iValue >= GetCount())
        return;
    fActive = iValue;
    fPages->setCurrentIndex(iValue);
    // Every button is set, not just the old and the new one. A click toggles a checkable button,
    // so clicking the active page's button unchecks it, and this loop checks it again.
    for (std::size_t i = 0; i < fButtons.size(); ++i) {
        fButtons[i]->setChecked(int(i) == iValue);
        fIcons[i]->setChecked(int(i) == iValue);
    }
    if (TBaseBrowserForm* browser = GetBrowser(iValue))
        fHeader->setText(browser->GetCaption());
}

void TNewBrowserHostForm::AddBrowser(TBaseBrowserForm* iForm)
{
    if (!iForm)
        return;
    // The stack appends the page, so this index is also the place its button and icon get in the
    // vectors below.
    const int index = fPages->addWidget(iForm);
    iForm->show();
    auto* button = new QToolButton(fButtonArea);
    button->setObjectName(QStringLiteral("btnPage%1").arg(index));
    button->setCheckable(true);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    button->setFixedHeight(kButtonHeight);
    button->setIcon(PageIcon(iForm->GetImage()));
    button->setText(iForm->GetCaption());
    button->setToolTip(iForm->GetHintCaption());
    fButtonLayout->addWidget(button);
    // Created even without an icon panel, where it stays hidden, so that fIcons has an entry for
    // each one in fButtons and loops can index both.
    auto* icon = new QToolButton(fIconPanel ? fIconPanel : fButtonArea);
    icon->setObjectName(QStringLiteral("btnIcon%1").arg(index));
    icon->setCheckable(true);
    icon->setAutoRaise(true);
    icon->setFixedSize(kIconButtonSize, kIconButtonSize);
    icon->setIcon(button->icon());
    icon->setToolTip(iForm->GetHintCaption());
    if (fIconLayout)
        fIconLayout->insertWidget(fIconLayout->count() - 1, icon);
    else
        icon->hide();
    fButtons.push_back(button);
    fIcons.push_back(icon);
    // Must come before SetIndex below, which refuses an index that GetCount does not cover yet.
    TBaseBrowserHostForm::AddBrowser(iForm);
    // The buttons find their page by their place, which a deletion changes.
    for (QToolButton* b : { button, icon })
        connect(b, &QToolButton::clicked, this, [this, b] {
            // After page 0 of three is deleted, the button once at place 2 finds itself at 1 and
            // opens the right page. An index captured at creation would be out of range.
            for (std::size_t i = 0; i < fButtons.size(); ++i)
                if (fButtons[i] == b || fIcons[i] == b)
                    SetIndex(int(i));
        });
    // A page just added becomes the active one.
    SetIndex(index);
    ShowButtonsThatFit();
}

void TNewBrowserHostForm::DeleteBrowser(int iIndex)
{
    if (iIndex < 0 || iIndex >= GetCount())
        return;
    // Deleting a widget also takes it out of its layout, so only the vector entries remain to be
    // erased.
    delete fButtons[std::size_t(iIndex)];
    delete fIcons[std::size_t(iIndex)];
    fButtons.erase(fButtons.begin() + iIndex);
    fIcons.erase(fIcons.begin() + iIndex);
    // The stack lets go of the page; the base frees the browser.
    fPages->removeWidget(GetBrowser(iIndex));
    // Only now, as the stack needed the pointer from GetBrowser to let go of the page.
    RemoveBrowser(iIndex);
    // The active number follows its page: with page 3 active, deleting page 1 makes it 2, while
    // with page 0 active it stays 0. Deleting the active page itself selects page 0. With no page
    // left, SetIndex would refuse any number, so the state is cleared here.
    if (GetCount() == 0) {
        fActive = -1;
        fHeader->clear();
    } else if (fActive == iIndex)
        SetIndex(0);
    else
        SetIndex(fActive > iIndex ? fActive - 1 : fActive);
    ShowButtonsThatFit();
}

void TNewBrowserHostForm::UpdateBrowserCaption(int iIndex)
{
    TBaseBrowserForm* browser = GetBrowser(iIndex);
    if (!browser)
        return;
    // The browser's index is valid for both vectors because adding and deleting keep them in step
    // with the base.
    fButtons[std::size_t(iIndex)]->setText(browser->GetCaption());
    fButtons[std::size_t(iIndex)]->setToolTip(browser->GetHintCaption());
    fIcons[std::size_t(iIndex)]->setToolTip(browser->GetHintCaption());
    // The header carries the active page's caption only, so renaming another page leaves it alone.
    if (iIndex == fActive)
        fHeader->setText(browser->GetCaption());
}

void TNewBrowserHostForm::UpdateBrowserImage(int iIndex)
{
    if (TBaseBrowserForm* browser = GetBrowser(iIndex)) {
        // One icon for both, since either the button or the small icon may be the one on show.
        const QIcon icon = PageIcon(browser->GetImage());
        fButtons[std::size_t(iIndex)]->setIcon(icon);
        fIcons[std::size_t(iIndex)]->setIcon(icon);
    }
}

void TNewBrowserHostForm::resizeEvent(QResizeEvent* iEvent)
{
    TBaseBrowserHostForm::resizeEvent(iEvent);
    // After the base has handled the event, as a new height may let more or fewer buttons fit.
    ShowButtonsThatFit();
}

// Chooses for each page between its full button and its small icon. Without a splitter the first
// branch is always taken, so all buttons are shown and no icons.
void TNewBrowserHostForm::ShowButtonsThatFit()
{
    // Before the area is laid out every button is shown, so that it asks for their room.
    if (!fSplitter || !fButtonArea->isVisible() || fButtonArea->height() == 0) {
        for (std::size_t i = 0; i < fButtons.size(); ++i) {
            fButtons[i]->show();
            fIcons[i]->setVisible(false);
        }
        return;
    }
    // The splitter gives the button area its height; the buttons that do not fit above the
    // icon panel are hidden there, their pages kept in the icons. Icons of pages that have
    // their button are hidden.
    const int available
        = std::max(0, fButtonArea->height() - (fIconPanel ? fIconPanel->sizeHint().height() : 0));
    // Each button is counted with the one pixel of spacing from the button layout, the last one
    // too: 99 pixels give 3 buttons and 100 give 4.
    const int fitting = available / (kButtonHeight + 1);
    for (std::size_t i = 0; i < fButtons.size(); ++i) {
        // The first pages keep their buttons and the rest become icons: with 6 pages and room for
        // 4, pages 0 to 3 have buttons and 4 and 5 have icons. Setting both from one flag keeps
        // every page reachable exactly once.
        const bool shown = int(i) < fitting;
        fButtons[i]->setVisible(shown);
        fIcons[i]->setVisible(!shown);
    }
}
