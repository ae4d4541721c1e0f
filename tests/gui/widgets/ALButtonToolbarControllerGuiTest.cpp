/*
 * Tests a row of buttons that is generated from an enumeration. Two specialisations per
 * enumeration, one for its value names and one for a flat list of toolbar items, tell the
 * controller which buttons to create and how wide, where and with what caption. The fixture owns
 * the host widget on which the controller places one panel per button, and the tests then hide,
 * resize, reskin or click and read the panels' geometry back. Expected positions are exact pixels,
 * so a change to the item lists or to the default widths and margins shifts the numbers in several
 * tests.
 */
#include "../SkinnedWidgetFixture.h"

#include "gui/widgets/ALButtonToolbarController.h"

#include "core/ConfigIntf.h"
#include "core/CoreErrors.h"

#include <QMenu>
#include <QMouseEvent>

// The values serve as button indexes from 0 to 3, and the part after tb is the button's key in
// skin lines, as in PlayButtonWidth.
enum TTestButton { tbAuto, tbPlay, tbStop, tbZoom };
// The specialisations stand at global scope ahead of the tests, because a template must be
// specialised before the first use that would instantiate it.
template <> const TEnumTypeInfo& EnumTypeInfo<TTestButton>()
{
    static const TEnumTypeInfo kInfo { "TTestButton", "tb",
        { "tbAuto", "tbPlay", "tbStop", "tbZoom" }, {}, {} };
    return kInfo;
}
template <> const QList<TToolbarItem>& ToolbarItems<TTestButton>()
{
    // Items ahead of the first caption apply to the whole set. Each EnumCaption starts the next
    // button, and the items after it adjust that button alone: Play gets width 60 and a left
    // margin of 6, Stop and Zoom dock right, and Zoom shows its caption.
    static const QList<TToolbarItem> kItems { ToolbarImagePrefix("test"), ToolbarDefaultWidth(40),
        ToolbarShowCaptions(false), EnumCaption("Automation"), EnumCaption("Play"),
        ToolbarButtonWidth(60), ToolbarButtonMarginLeft(6), EnumCaption("Stop"),
        ToolbarButtonAlign(baRight), ToolbarButtonNoImage(), EnumCaption("Zoom"),
        ToolbarButtonAlign(baRight), ToolbarButtonShowCaption() };
    return kItems;
}

enum TThreeButton { thA, thB, thC };
template <> const TEnumTypeInfo& EnumTypeInfo<TThreeButton>()
{
    static const TEnumTypeInfo kInfo { "TThreeButton", "th", { "thA", "thB", "thC" }, {}, {} };
    return kInfo;
}
template <> const QList<TToolbarItem>& ToolbarItems<TThreeButton>()
{
    // No button has items of its own here, so the widths come from sharing the row alone.
    static const QList<TToolbarItem> kItems { ToolbarFullWidth(true), EnumCaption("A"),
        EnumCaption("B"), EnumCaption("C") };
    return kItems;
}

namespace {

class ALButtonToolbarControllerTest : public SkinnedWidgetTest {
protected:
    // Gives the host its width and a height of 30 before the controller is built on it. The caller
    // owns the controller, the fixture keeps the host.
    template <class T> std::unique_ptr<TALButtonToolbarController<T>> Make(int iWidth)
    {
        fHost.resize(iWidth, 30);
        fHost.show(); // resize events reach hidden widgets only when they are shown
        return std::make_unique<TALButtonToolbarController<T>>(&fHost, SkinManager());
    }
    // The left edge of each button's panel, or -1 while it is hidden.
    template <class T> std::vector<int> Lefts(TALButtonToolbarController<T>& iBar)
    {
        std::vector<int> r;
        for (int i = 0; i < iBar.Count(); ++i) {
            QWidget* panel = iBar.GetButtonPanel(static_cast<T>(i));
            // isHidden() asks whether the panel itself was hidden, which does not depend on
            // whether its parent is on screen.
            r.push_back(panel->isHidden() ? -1 : panel->x());
        }
        return r;
    }
    // Sends a press and a release straight to the button, both with the given modifiers. On the
    // release the set of held buttons is empty, as with a real mouse.
    static void Click(QWidget* iButton, Qt::KeyboardModifiers iModifiers)
    {
        const QPointF at(3, 3);
        QMouseEvent press(QEvent::MouseButtonPress, at, iButton->mapToGlobal(at), Qt::LeftButton,
            Qt::LeftButton, iModifiers);
        QApplication::sendEvent(iButton, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, iButton->mapToGlobal(at),
            Qt::LeftButton, Qt::NoButton, iModifiers);
        QApplication::sendEvent(iButton, &release);
    }

    // A member of the fixture, so it outlives the controller that each test holds in a local
    // variable.
    QWidget fHost;
};

TEST_F(ALButtonToolbarControllerTest, ButtonsComeFromTheEnumerationsItems)
{
    auto bar = Make<TTestButton>(300);
    ASSERT_EQ(bar->Count(), 4);
    // The key is the value's name without its prefix: tbPlay gives Play.
    EXPECT_EQ(bar->Key(tbPlay), "Play");
    EXPECT_EQ(bar->GetButton(tbAuto)->toolTip(), "Automation");
    EXPECT_EQ(bar->GetButton(tbAuto)->text(), "") << "the set shows no captions";
    EXPECT_EQ(bar->GetButton(tbZoom)->text(), "Zoom") << "unless the button asks for it";
    // Auto takes the set's default width of 40, Play its own 60.
    EXPECT_EQ(bar->GetButtonPanel(tbAuto)->width(), 40);
    EXPECT_EQ(bar->GetButtonPanel(tbPlay)->width(), 60);
    EXPECT_EQ(bar->GetButton(tbPlay)->iconSize(), QSize(16, 16));
    // Buttons of a toolbar start at font size 8, not at the 14 of a skin created by itself.
    EXPECT_EQ(bar->GetSkin(tbPlay).StateConfig(bsActive).FontSize, 8);
    // The valid indexes run from 0 to 3, so 4 and -1 test both ends of the range.
    EXPECT_THROW(bar->GetButton(static_cast<TTestButton>(4)), EArgumentOutOfRange);
    EXPECT_THROW(bar->SetActive(static_cast<TTestButton>(-1), true), EArgumentOutOfRange);
}

// Left-docked buttons from the left, right-docked ones from the right, each group in value
// order, after any hide, show or resize.
TEST_F(ALButtonToolbarControllerTest, DockedButtonsKeepValueOrder)
{
    auto bar = Make<TTestButton>(300);
    // Auto fills 0 to 40, and Play starts after its margin at 40 + 6 = 46. From the right, Zoom
    // starts at 300 - 40 = 260 and Stop at 260 - 40 = 220.
    EXPECT_EQ(Lefts(*bar), (std::vector<int> { 0, 46, 220, 260 }));
    bar->SetVisible(tbStop, false);
    EXPECT_EQ(Lefts(*bar), (std::vector<int> { 0, 46, -1, 260 }));
    // Stop comes back while Zoom is hidden and so moves to the edge at 260. When Zoom is shown
    // again later it must get that outer place back, although it was the last to appear.
    bar->SetVisible(tbZoom, false);
    bar->SetVisible(tbStop, true);
    EXPECT_EQ(Lefts(*bar), (std::vector<int> { 0, 46, 260, -1 }));
    bar->SetVisible(tbZoom, true);
    bar->SetVisible(tbAuto, false);
    EXPECT_EQ(Lefts(*bar), (std::vector<int> { -1, 6, 220, 260 }));
    // With 100 pixels less the right group moves by 100 and the left group stays.
    fHost.resize(200, 30);
    EXPECT_EQ(Lefts(*bar), (std::vector<int> { -1, 6, 120, 160 }));
    EXPECT_EQ(bar->GetButtonPanel(tbPlay)->height(), 30);
}

TEST_F(ALButtonToolbarControllerTest, FullWidthSharesTheRowOutEvenly)
{
    auto bar = Make<TThreeButton>(101);
    auto widths = [&] {
        return std::vector<int> { bar->GetButtonPanel(thA)->width(),
            bar->GetButtonPanel(thB)->width(), bar->GetButtonPanel(thC)->width() };
    };
    // 101 divided by 3 is 33 with 2 left over, and the spare pixels go to the first buttons: 34,
    // 34, 33.
    EXPECT_EQ(widths(), (std::vector<int> { 34, 34, 33 }));
    EXPECT_EQ(Lefts(*bar), (std::vector<int> { 0, 34, 68 }));
    bar->SetVisible(thB, false);
    // Two visible buttons share 101 as 51 and 50; the hidden one takes no part.
    EXPECT_EQ(bar->GetButtonPanel(thA)->width(), 51);
    EXPECT_EQ(bar->GetButtonPanel(thC)->width(), 50);
    // With margins the share is what is left of the row.
    bar->SetVisible(thB, true);
    // The plain margin adds 1 pixel to each of the three buttons and C adds 4 on its right, 7 in
    // all. The remaining 94 pixels divide into 32, 31 and 31.
    bar->LoadSkin(Values({ "ButtonMarginLeft=1", "CButtonMarginRight=4" }));
    EXPECT_EQ(widths(), (std::vector<int> { 32, 31, 31 }));
    // No visible button, or fewer pixels than buttons: widths stay.
    bar->LoadDefaultSkin();
    // The default skin has removed the margins, so the widths are back at 34, 34 and 33. Two
    // pixels cannot give three buttons one each, and the last widths are kept.
    fHost.resize(2, 30);
    EXPECT_EQ(widths(), (std::vector<int> { 34, 34, 33 }));
    for (TThreeButton b : { thA, thB, thC })
        bar->SetVisible(b, false);
    const std::vector<int> hidden = widths();
    fHost.resize(90, 30);
    EXPECT_EQ(widths(), hidden);
    // With sharing switched off, showing A again leaves its width as it was.
    bar->SetFullWidth(false);
    bar->SetVisible(thA, true);
    EXPECT_EQ(bar->GetButtonPanel(thA)->width(), hidden[0]);
}

// The owner's and the skin's choice to hide a button are separate: either hides it.
TEST_F(ALButtonToolbarControllerTest, OwnerAndSkinHideButtonsIndependently)
{
    auto bar = Make<TTestButton>(300);
    bar->SetVisible(tbAuto, false);
    // Asking for Auto to be visible in the skin does not undo the owner's SetVisible(false). Play
    // is hidden by the skin alone.
    bar->LoadSkin(Values({ "AutoButtonVisible=on", "PlayButtonVisible=off" }));
    EXPECT_TRUE(bar->GetButtonPanel(tbAuto)->isHidden());
    EXPECT_TRUE(bar->GetButtonPanel(tbPlay)->isHidden());
    bar->SetVisible(tbPlay, true);
    EXPECT_TRUE(bar->GetButtonPanel(tbPlay)->isHidden()) << "the skin hid it";
    bar->SetVisible(tbAuto, true);
    EXPECT_FALSE(bar->GetButtonPanel(tbAuto)->isHidden());
    // Loading the default skin withdraws the skin's wish to hide Play. The owner wants it visible,
    // so it appears.
    bar->LoadDefaultSkin();
    EXPECT_FALSE(bar->GetButtonPanel(tbPlay)->isHidden());
}

TEST_F(ALButtonToolbarControllerTest, SkinSetsRowAndButtons)
{
    auto bar = Make<TTestButton>(300);
    // PlayButtonWidth stands before the plain ButtonWidth and still wins for Play: a button's own
    // key beats the common one whatever the order of lines.
    bar->LoadSkin(Values({ "Height=44", "BackgroundColor=#102030", "ButtonColor=#FF0000",
        "AutoButtonActiveColor=#0000FF", "PlayButtonWidth=77", "ButtonWidth=50",
        "ButtonMarginTop=2", "StopButtonCaption=Halt" }));
    EXPECT_EQ(fHost.height(), 44);
    EXPECT_TRUE(fHost.autoFillBackground());
    EXPECT_EQ(fHost.palette().color(QPalette::Window), QColor(0x10, 0x20, 0x30));
    EXPECT_EQ(bar->GetButtonPanel(tbPlay)->width(), 77);
    EXPECT_EQ(bar->GetButtonPanel(tbAuto)->width(), 50);
    // Auto is now 50 wide, so Play starts at 50 + 6 = 56. The top margin of 2 leaves 44 - 2 = 42
    // of the row's height.
    EXPECT_EQ(bar->GetButtonPanel(tbPlay)->geometry(), QRect(56, 2, 77, 42));
    // A caption set by the skin is shown although the set itself shows none.
    EXPECT_EQ(bar->GetButton(tbStop)->text(), "Halt");
    // Goes through every button and state: only Auto in its active state is blue, all the rest
    // take the common red.
    for (int b = 0; b < bar->Count(); ++b)
        for (int s = 0; s < kButtonStateCount; ++s) {
            const TButtonState state = static_cast<TButtonState>(s);
            const TColor expected
                = b == tbAuto && state == bsActive ? RGBColor(0, 0, 255) : RGBColor(255, 0, 0);
            EXPECT_EQ(SkinManager()->GetEffectiveColor(
                          bar->GetSkin(static_cast<TTestButton>(b)).StateConfig(state).Color),
                expected)
                << b << " " << s;
        }
    // Everything the skin changed must return to the values of the item list, including the host's
    // height and background fill.
    bar->LoadDefaultSkin();
    EXPECT_EQ(fHost.height(), 30);
    EXPECT_FALSE(fHost.autoFillBackground());
    EXPECT_EQ(bar->GetButtonPanel(tbPlay)->geometry(), QRect(46, 0, 60, 30));
    EXPECT_EQ(bar->GetButton(tbStop)->text(), "");
    // Back on the default skin the row takes the window colour of the mode it is in, after
    // a switch too (a colour taken at creation would stay light under light text).
    SkinManager()->SetMode(smDark);
    bar->LoadDefaultSkin();
    EXPECT_EQ(
        fHost.palette().color(QPalette::Window), QApplication::palette().color(QPalette::Window));
    // A fixed background is loaded and dropped before the mode changes. No skin is loaded after
    // the switch, so the row has to pick up the new window colour without one.
    bar->LoadSkin(Values({ "BackgroundColor=#102030" }));
    bar->LoadDefaultSkin();
    SkinManager()->SetMode(smLight);
    // Lets pending events arrive before the palette is read.
    QApplication::processEvents();
    EXPECT_EQ(
        fHost.palette().color(QPalette::Window), QApplication::palette().color(QPalette::Window));
}

TEST_F(ALButtonToolbarControllerTest, ClicksReportTheShiftStateOrOpenThePopupMenu)
{
    auto bar = Make<TTestButton>(300);
    QList<std::pair<TTestButton, Qt::KeyboardModifiers>> clicks;
    bar->SetOnButtonClick([&](TALButtonToolbarController<TTestButton>* iSender, TTestButton iValue,
                              Qt::KeyboardModifiers iShift) {
        EXPECT_EQ(iSender, bar.get());
        clicks.append({ iValue, iShift });
    });
    Click(bar->GetButton(tbStop), Qt::ShiftModifier);
    Click(bar->GetButton(tbAuto), Qt::NoModifier);
    // Stops the test here if a click is missing, since the lines below index into the list.
    ASSERT_EQ(clicks.size(), 2);
    EXPECT_EQ(clicks[0].first, tbStop);
    EXPECT_TRUE(clicks[0].second.testFlag(Qt::ShiftModifier));
    EXPECT_EQ(clicks[1].first, tbAuto);
    EXPECT_FALSE(clicks[1].second.testFlag(Qt::ShiftModifier));

    QMenu menu;
    menu.addAction("Option");
    bar->SetPopupMenu(tbPlay, &menu);
    // Click() returns while the menu is still open, so the menu must be popped up without waiting
    // for a choice.
    Click(bar->GetButton(tbPlay), Qt::NoModifier);
    EXPECT_TRUE(menu.isVisible());
    EXPECT_EQ(clicks.size(), 2) << "a button with a menu fires no click";
    menu.hide();
}

} // namespace
