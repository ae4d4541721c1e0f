// The colour selection: which tab and row a colour opens on, what typing, the light and
// dark choices and the link do to it, and the dialog that shows it.

#include "../SkinnedWidgetFixture.h"

#include "gui/framework/ColorSelection.h"
#include "gui/framework/EditColorConfigForm.h"
#include "gui/framework/StyleColors.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

namespace {

class ColorSelectionTest : public SkinnedWidgetTest {
protected:
    void SetUp() override
    {
        SkinnedWidgetTest::SetUp();
        WriteSkin("[CustomColors]\r\nAccent=#FF8000\r\nBrand=#FF0000,#00FF00\r\n");
    }
    TColorSelection Select(const TColorConfig& iColor)
    {
        return TColorSelection(SkinManager(), iColor);
    }
};

// A colour opens on the tab of its kind with its row focused; a fixed colour or a pair on
// the first tab with none; a name of the skin's custom colours on "Custom".
TEST_F(ColorSelectionTest, OpensOnTheTabAndRowOfItsKind)
{
    struct TCase {
        TColorConfig Color;
        TColorTab Tab;
        int Row;
    };
    const TCase cases[] = {
        { TColorConfig::Skin(scButtonInactiveBackground), ctDynamic,
            static_cast<int>(scButtonInactiveBackground) },
        { TColorConfig::StyleFontColor(*StyleFontFromKey("sfWindowTextNormal")), ctThemeFont,
            *StyleFontFromKey("sfWindowTextNormal") },
        { TColorConfig::Predefined(pcGreen), ctFixed, static_cast<int>(pcGreen) },
        { TColorConfig::Fixed(RGBColor(1, 2, 3)), ctFixed, -1 },
        { TColorConfig::Pair(RGBColor(1, 2, 3), RGBColor(4, 5, 6)), ctFixed, -1 },
        { TColorConfig::Parse("Brand"), ctCustom, 1 },
        // A name the skin no longer defines: the custom tab, no row.
        { TColorConfig::Parse("Gone"), ctCustom, -1 },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Color.ToString().toStdString());
        TColorSelection selection = Select(c.Color);
        EXPECT_EQ(selection.Tab(), c.Tab);
        EXPECT_EQ(selection.FocusedRow(), c.Row);
        EXPECT_EQ(selection.Text(), c.Color.ToString());
    }
    TColorSelection dynamic = Select(TColorConfig::Skin(scButtonInactiveBackground));
    EXPECT_EQ(dynamic.RowCount(), kSkinColorCount);
    EXPECT_EQ(TColorSelection::TabCaption(dynamic.Tab()), "Dynamic");
    // Another tab lists its own kind: the current colour has no row there.
    dynamic.SetTab(ctFixed);
    EXPECT_EQ(dynamic.RowCount(), kPredefinedColorCount);
    EXPECT_EQ(dynamic.FocusedRow(), -1);
    dynamic.FocusRow(static_cast<int>(pcBlue));
    EXPECT_EQ(dynamic.Color(), TColorConfig::Predefined(pcBlue));
    dynamic.SetTab(ctCustom);
    ASSERT_EQ(dynamic.RowCount(), 2);
    dynamic.FocusRow(0);
    EXPECT_EQ(dynamic.Color().Mode, cmUnknown);
    EXPECT_EQ(dynamic.Color().UnknownValue, "Accent");
    EXPECT_EQ(dynamic.Effective()[smLight], RGBColor(0xFF, 0x80, 0x00));
}

// Two different HTML codes give two faces and release the link; one code is linked; the
// empty text changes nothing; a name of no kind is kept as text.
TEST_F(ColorSelectionTest, TypedTextBecomesTheColour)
{
    TColorSelection selection = Select(TColorConfig::Predefined(pcRed));
    EXPECT_TRUE(selection.Linked());
    selection.SetText("#102030,#405060");
    EXPECT_EQ(selection.Color(),
        TColorConfig::Pair(RGBColor(0x10, 0x20, 0x30), RGBColor(0x40, 0x50, 0x60)));
    EXPECT_EQ(selection.Effective()[smLight], RGBColor(0x10, 0x20, 0x30));
    EXPECT_EQ(selection.Effective()[smDark], RGBColor(0x40, 0x50, 0x60));
    EXPECT_FALSE(selection.Linked());
    selection.SetText("");
    EXPECT_EQ(selection.Color().Mode, cmFixedPair);
    selection.SetText("#FFFFFF");
    EXPECT_TRUE(selection.Linked());
    selection.SetText("NotAColour");
    EXPECT_EQ(selection.Color().Mode, cmUnknown);
    EXPECT_EQ(selection.Text(), "NotAColour");
}

// Linked, a new light colour is the colour of both modes; unlinked it pairs with the dark
// one; a new dark colour pairs with the light one. Pressing the link with two faces keeps
// the light one; releasing it changes nothing.
TEST_F(ColorSelectionTest, LightDarkAndLink)
{
    const TColor red = RGBColor(0xFF, 0, 0);
    const TColor blue = RGBColor(0, 0, 0xFF);
    const TColor green = RGBColor(0, 0xFF, 0);
    TColorSelection selection = Select(TColorConfig::Fixed(red));
    ASSERT_TRUE(selection.Linked());
    selection.PickLight(blue);
    EXPECT_EQ(selection.Color(), TColorConfig::Fixed(blue));
    EXPECT_EQ(selection.Effective()[smDark], blue) << "the dark face follows while linked";
    selection.PickDark(green);
    EXPECT_EQ(selection.Color(), TColorConfig::Pair(blue, green));
    EXPECT_FALSE(selection.Linked());
    selection.PickLight(red);
    EXPECT_EQ(selection.Color(), TColorConfig::Pair(red, green));
    selection.SetLinked(true);
    EXPECT_EQ(selection.Color(), TColorConfig::Fixed(red));
    EXPECT_TRUE(selection.Linked());
    selection.SetLinked(false);
    EXPECT_EQ(selection.Color(), TColorConfig::Fixed(red));
    EXPECT_FALSE(selection.Linked());
    selection.PickLight(green);
    EXPECT_EQ(selection.Color(), TColorConfig::Pair(green, red)) << "released: a pair";
    // A skin colour whose modes differ keeps its light face when linked.
    TColorSelection skin = Select(TColorConfig::Skin(scButtonInactiveBackground));
    const TColorPair faces = skin.Effective();
    if (faces[smLight] != faces[smDark]) {
        EXPECT_FALSE(skin.Linked());
        skin.SetLinked(true);
        EXPECT_EQ(skin.Color(), TColorConfig::Fixed(faces[smLight]));
    }
}

// The dialog opens on the colour's tab and row; a row, the text field and a colour of the
// picker change it; EditColorConfig gives it back on OK only.
TEST_F(ColorSelectionTest, DialogShowsAndEditsTheColour)
{
    TEditColorConfigForm form(
        nullptr, SkinManager(), TColorConfig::Skin(scButtonInactiveBackground));
    EXPECT_EQ(form.Tabs()->count(), kColorTabCount);
    EXPECT_EQ(form.Tabs()->tabText(form.Tabs()->currentIndex()), "Dynamic");
    EXPECT_EQ(form.List()->topLevelItemCount(), kSkinColorCount);
    EXPECT_EQ(form.List()->indexOfTopLevelItem(form.List()->currentItem()),
        static_cast<int>(scButtonInactiveBackground));
    EXPECT_EQ(form.ColorText()->text(), TColorConfig::Skin(scButtonInactiveBackground).ToString());

    form.Tabs()->setCurrentIndex(ctFixed);
    EXPECT_EQ(form.List()->topLevelItemCount(), kPredefinedColorCount);
    form.List()->setCurrentItem(form.List()->topLevelItem(static_cast<int>(pcGreen)));
    EXPECT_EQ(form.Color(), TColorConfig::Predefined(pcGreen));
    EXPECT_EQ(form.ColorText()->text(), "Green");

    form.ColorText()->setText("#102030,#405060");
    EXPECT_EQ(form.Color().Mode, cmFixedPair);
    EXPECT_FALSE(form.LinkButton()->isChecked());
    EXPECT_NE(form.LightPreview()->palette().color(QPalette::Button),
        form.DarkPreview()->palette().color(QPalette::Button));
    EXPECT_EQ(form.List()->currentItem(), nullptr) << "a pair has no row";

    form.LinkButton()->click();
    EXPECT_EQ(form.Color(), TColorConfig::Fixed(RGBColor(0x10, 0x20, 0x30)));
    form.PickColor = [](QWidget*, const QColor&) { return QColor(0, 0, 255); };
    form.findChild<QPushButton*>("btnLight")->click();
    EXPECT_EQ(form.Color(), TColorConfig::Fixed(RGBColor(0, 0, 255)));
    EXPECT_EQ(form.DarkPreview()->palette().color(QPalette::Button), QColor(0, 0, 255));
    form.PickColor = [](QWidget*, const QColor&) { return QColor(); };
    form.findChild<QPushButton*>("btnDark")->click();
    EXPECT_EQ(form.Color(), TColorConfig::Fixed(RGBColor(0, 0, 255))) << "Cancel changes nothing";

    for (bool ok : { false, true }) {
        SCOPED_TRACE(ok);
        TColorConfig color = TColorConfig::Predefined(pcRed);
        QTimer::singleShot(0, [ok] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* dialog = qobject_cast<TEditColorConfigForm*>(w);
                    dialog && dialog->isVisible()) {
                    dialog->ColorText()->setText("Blue");
                    ok ? dialog->accept() : dialog->reject();
                }
        });
        EXPECT_EQ(EditColorConfig(color, SkinManager()), ok);
        EXPECT_EQ(color, TColorConfig::Predefined(ok ? pcBlue : pcRed));
    }
}

} // namespace
