// The dialogs of the buttons, the static text, the comment viewer and the image: what each
// loads, previews and gives the object on OK, and that they edit working copies until then.

#include "../SkinnedWidgetFixture.h"

#include "gui/toolwindows/ALButtonToolWindowConfigForm.h"
#include "gui/toolwindows/ALButtonToolWindowForm.h"
#include "gui/toolwindows/ButtonToolWindowConfigForm.h"
#include "gui/toolwindows/ButtonToolWindowForm.h"
#include "gui/toolwindows/CommentViewerToolWindowConfigForm.h"
#include "gui/toolwindows/CommentViewerToolWindowForm.h"
#include "gui/toolwindows/ImageToolWindowConfigForm.h"
#include "gui/toolwindows/ImageToolWindowForm.h"
#include "gui/toolwindows/StaticTextToolWindowConfigForm.h"
#include "gui/toolwindows/StaticTextToolWindowForm.h"
#include "gui/toolwindows/TextFaceGroup.h"
#include "gui/toolwindows/TextPanel.h"

#include "gui/widgets/ALButtonSkin.h"
#include "gui/widgets/ALGraphicButton.h"

#include "gui/framework/ActionListTreeView.h"
#include "gui/framework/EditActionListForm.h"
#include "gui/framework/QtColor.h"

#include "app/actions/ActionsIntf.h"

#include "core/ConfigIntf.h"

#include "support/FactoryStub.h"
#include "support/RecordedAction.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>
#include <QTextEdit>

#include <memory>

namespace {

using testsupport::TRecordedAction;

// Fixture for tests that fill a window from key=value settings, open its configuration dialog,
// edit through the dialog's widgets or its replaceable callbacks, and compare the window before
// and after OkClick. It adds a stub factory to the skinned widget fixture, so that action lists
// can be filled with recorded actions.
class ContentDialogsTest : public SkinnedWidgetTest {
protected:
    void SetUp() override
    {
        // The base fixture comes first, and the action class is registered before the instance is
        // given the factory, so the instance starts out with a factory that knows recorded
        // actions.
        SkinnedWidgetTest::SetUp();
        TRecordedAction::Register(fFactory);
        fInstance.UseFactory(&fFactory);
    }
    void TearDown() override
    {
        // fFactory belongs to this class and is destroyed before the base fixture's own members.
        // Detaching it before the base teardown keeps the instance from holding a pointer to a
        // dead factory.
        fInstance.UseFactory(nullptr);
        SkinnedWidgetTest::TearDown();
    }
    // The caller owns the dialog. Each test declares the window before the dialog, so the locals'
    // reverse destruction removes the dialog while the window it edits still exists.
    template <class D> std::unique_ptr<D> Dialog(TBaseToolWindowForm* iWindow)
    {
        return std::unique_ptr<D>(TBaseConfigForm::New<D>(nullptr, iWindow, fInstance.Self()));
    }
    // The name given here is also what the tests look for later in the saved "Actions" and
    // "DeactivateActions" keys.
    Ref<IAction> Recorded(const QString& iName)
    {
        return TRecordedAction::New(fInstance.Self(), iName);
    }
    QColor Effective(const TColorConfig& iColor)
    {
        return ToQColor(SkinManager()->GetEffectiveColor(iColor));
    }
    // Reads one key back from the configuration the window produces. The default "(none)" tells a
    // key that was not written from one written with an empty value.
    static QString Key(TBaseToolWindowForm& iWindow, const char* iKey)
    {
        return iWindow.GetConfig()->ReadString(QString::fromLatin1(iKey), QStringLiteral("(none)"));
    }

    // Handed to the instance by address, so it has to stay alive from SetUp until TearDown
    // detaches it.
    TFactoryStub fFactory;
};

// The text shows in the preview as typed; OK stores text and click command, and an
// emptied command writes no key.
TEST_F(ContentDialogsTest, StaticTextEditsTextAndClickCommand)
{
    TStaticTextToolWindowForm window(nullptr, fInstance.Self());
    window.SetConfig(Values({ "Text=Studio 2", "ClickCommand=PLAYER 1-1 START" }));
    auto dialog = Dialog<TStaticTextToolWindowConfigForm>(&window);
    TTextPanel* preview = dialog->TextGroup()->Preview();
    EXPECT_EQ(dialog->TextEdit()->text(), "Studio 2");
    EXPECT_EQ(preview->Text(), "Studio 2");
    EXPECT_EQ(dialog->ClickCommandBox()->currentText(), "PLAYER 1-1 START");
    // An editable box takes free text. In a fixed list setCurrentText only selects an existing
    // entry, so the commands set further down could be dropped.
    EXPECT_TRUE(dialog->ClickCommandBox()->isEditable());

    // Real key events go through the same signals as a user's typing. They insert at the cursor,
    // so the loaded "Studio 2" becomes "Studio 2 live".
    QTest::keyClicks(dialog->TextEdit(), " live");
    EXPECT_EQ(preview->Text(), "Studio 2 live");
    EXPECT_EQ(window.Text(), "Studio 2") << "nothing saved yet";
    dialog->ClickCommandBox()->setCurrentText("NEWS TEXT Breaking");
    dialog->OkClick();
    EXPECT_EQ(window.Text(), "Studio 2 live");
    EXPECT_EQ(Key(window, "Text"), "Studio 2 live");
    EXPECT_EQ(Key(window, "ClickCommand"), "NEWS TEXT Breaking");

    // A second dialog starts from what the first one saved, so the command is present before it is
    // emptied.
    auto again = Dialog<TStaticTextToolWindowConfigForm>(&window);
    again->ClickCommandBox()->setCurrentText("");
    again->OkClick();
    EXPECT_EQ(Key(window, "ClickCommand"), "(none)");
}

// The preview takes the viewer's font, colours and alignment; a cancelled colour leaves
// it; OK gives the viewer the preview's settings.
TEST_F(ContentDialogsTest, CommentViewerEditsFontColourAndAlignment)
{
    TCommentViewerToolWindowForm window(nullptr, fInstance.Self());
    window.SetConfig(Values({ "FontName=DejaVu Sans", "FontSize=16", "BackgroundColor=#102030",
        "FontColor=#F0F0F0", "Alignment=Right" }));
    auto dialog = Dialog<TCommentViewerToolWindowConfigForm>(&window);
    QTextEdit* preview = dialog->Preview();
    EXPECT_EQ(preview->toPlainText(), "This is a demo comment.");
    EXPECT_EQ(preview->font().family(), "DejaVu Sans");
    // In a text edit the Base role paints the background and Text the letters, so these two roles
    // show whether the configured colours reached the preview.
    EXPECT_EQ(preview->palette().color(QPalette::Base), QColor(0x10, 0x20, 0x30));
    EXPECT_EQ(preview->palette().color(QPalette::Text), QColor(0xF0, 0xF0, 0xF0));
    EXPECT_TRUE(dialog->findChild<QRadioButton*>("rbAlignmentRight")->isChecked());

    // Replacing the callback keeps a modal colour dialog from blocking the test. An invalid QColor
    // means the choice was cancelled, as with Qt's own colour dialog.
    dialog->PickColor = [](const QColor&) { return QColor(); };
    dialog->findChild<QPushButton*>("btnChangeBackgroundColor")->click();
    EXPECT_EQ(dialog->BackgroundColor(), QColor(0x10, 0x20, 0x30)) << "cancelled";
    dialog->PickColor = [](const QColor&) { return QColor(0x00, 0x80, 0x00); };
    dialog->findChild<QPushButton*>("btnChangeBackgroundColor")->click();
    EXPECT_EQ(preview->palette().color(QPalette::Base), QColor(0x00, 0x80, 0x00));
    // The font is changed in place and true accepts it. Only size and italics are touched; the
    // keys checked after OK are therefore FontSize 22 and FontStyle I.
    dialog->PickFont = [](QFont& ioFont) {
        ioFont.setPointSize(22);
        ioFont.setItalic(true);
        return true;
    };
    dialog->findChild<QPushButton*>("btnChangeFont")->click();
    dialog->findChild<QRadioButton*>("rbAlignmentCenter")->click();
    // The alignment is read from the document's default text option, which holds for the whole
    // text and not just for the paragraph at the cursor.
    EXPECT_EQ(preview->document()->defaultTextOption().alignment(), Qt::AlignHCenter);
    EXPECT_EQ(window.Alignment(), Qt::AlignRight) << "nothing saved yet";

    dialog->OkClick();
    EXPECT_EQ(window.Alignment(), Qt::AlignHCenter);
    EXPECT_EQ(window.BackgroundColor(), QColor(0x00, 0x80, 0x00));
    // The font colour was never edited, so OK has to hand back the configured value unchanged.
    EXPECT_EQ(window.FontColor(), QColor(0xF0, 0xF0, 0xF0));
    EXPECT_EQ(Key(window, "Alignment"), "Center");
    // The comparison ignores the case of hex digits: the picked colour 0x00, 0x80, 0x00 has to be
    // stored as #008000 in either case.
    EXPECT_EQ(Key(window, "BackgroundColor").toUpper(), "#008000");
    EXPECT_EQ(Key(window, "FontSize"), "22");
    EXPECT_EQ(Key(window, "FontStyle"), "I");
}

// A configured file that is missing stays; a chosen file that is no picture is reported
// and not taken; a picture is previewed and on OK sets the object's height.
TEST_F(ContentDialogsTest, ImageLoadsAndReportsPictures)
{
    const QString folder = fInstance.fRoot.Path();
    const QString missing = folder + QStringLiteral("/gone.png");
    const QString broken = folder + QStringLiteral("/broken.png");
    {
        // The inner scope closes the file, so its bytes are on disk before the dialog tries to
        // load it.
        QFile file(broken);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a picture");
    }
    const QString tall = folder + QStringLiteral("/tall.png");
    // Width and height differ on purpose to the checks below: a preferred height of 240 cannot
    // come from the width of 30.
    QImage picture(30, 240, QImage::Format_RGB32);
    picture.fill(Qt::darkMagenta);
    ASSERT_TRUE(picture.save(tall));

    TImageToolWindowForm window(nullptr, fInstance.Self());
    window.SetConfig(Values({ QStringLiteral("Filename=") + missing }));
    auto dialog = Dialog<TImageToolWindowConfigForm>(&window);
    QStringList errors;
    dialog->ShowError = [&](const QString& iMessage) { errors << iMessage; };
    EXPECT_EQ(dialog->Filename(), missing);
    EXPECT_TRUE(dialog->Preview()->pixmap().isNull());
    EXPECT_TRUE(errors.isEmpty()) << "no message for the configured file";

    QString answer;
    QString filter;
    // The answer is captured by reference, so each assignment below decides what the next load
    // returns. Until the first assignment it is empty, which counts as cancelled. The filter is
    // kept so that the test can look at it afterwards.
    dialog->OpenPicture = [&](const QString& iFilter, const QString&) {
        filter = iFilter;
        return answer;
    };
    dialog->findChild<QPushButton*>("btnLoad")->click(); // cancelled
    EXPECT_EQ(dialog->Filename(), missing);
    EXPECT_TRUE(filter.contains("*.png")) << filter.toStdString();
    answer = broken;
    dialog->btnLoadClick();
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].contains("broken.png"));
    // The rejected file must not replace the configured name, even though that one cannot be
    // loaded either.
    EXPECT_EQ(dialog->Filename(), missing);
    answer = tall;
    dialog->btnLoadClick();
    EXPECT_EQ(dialog->Filename(), tall);
    EXPECT_EQ(dialog->Preview()->pixmap().height(), 240);
    // Still the one message from the broken file: a good picture adds none.
    EXPECT_EQ(errors.size(), 1);

    dialog->OkClick();
    EXPECT_EQ(window.Filename(), tall);
    EXPECT_EQ(window.GetPreferredHeight(), 240);
    EXPECT_EQ(Key(window, "Filename"), tall);
}

// The preview follows text and font and the group grows with the font; the actions are a
// working copy: the button's list changes only on OK.
TEST_F(ContentDialogsTest, SimpleButtonEditsAppearanceAndActionsOnACopy)
{
    TButtonToolWindowForm window(nullptr, fInstance.Self());
    window.SetConfig(Values({ "Caption=Jingle", "FontName=DejaVu Sans", "FontSize=10" }));
    // Added before the dialog is made, because the dialog copies the window's list when it loads.
    window.Actions()->Add(Recorded(QStringLiteral("jingle")));
    auto dialog = Dialog<TButtonToolWindowConfigForm>(&window);
    EXPECT_EQ(dialog->Preview()->text(), "Jingle");
    EXPECT_EQ(dialog->TextEdit()->text(), "Jingle");
    EXPECT_EQ(dialog->Preview()->font().pointSize(), 10);
    ASSERT_EQ(dialog->WorkingActions()->GetCount(), 1);
    EXPECT_EQ(dialog->ActionEditor()->ActionTree()->model()->rowCount(), 1);
    // Taken at 10 points as the baseline; the group must be higher than this once the font is 28
    // points.
    const int smallGroup = dialog->ButtonGroup()->height();

    dialog->TextEdit()->setText("News");
    EXPECT_EQ(dialog->Preview()->text(), "News");
    dialog->PickFont = [](QFont& ioFont) {
        ioFont.setPointSize(28);
        return true;
    };
    dialog->findChild<QPushButton*>("btnChangeFont")->click();
    EXPECT_GT(dialog->ButtonGroup()->height(), smallGroup);
    // The working list now holds two actions while the window's list still holds one, which shows
    // that they are separate lists.
    dialog->WorkingActions()->Add(Recorded(QStringLiteral("news")));
    EXPECT_EQ(window.Actions()->GetCount(), 1) << "a copy until OK";
    EXPECT_EQ(window.Button()->text(), "Jingle");

    dialog->OkClick();
    EXPECT_EQ(window.Button()->text(), "News");
    EXPECT_EQ(window.Button()->font().pointSize(), 28);
    EXPECT_EQ(window.Actions()->GetCount(), 2);
    EXPECT_EQ(Key(window, "Caption"), "News");
    EXPECT_TRUE(Key(window, "Actions").contains("news"));
    // OK has to copy the actions, not hand over the dialog's own list. With a shared list this
    // Clear would bring the window's count from 2 to 0.
    dialog->WorkingActions()->Clear();
    EXPECT_EQ(window.Actions()->GetCount(), 2) << "the button keeps its own copy";
}

// Style, options, captions per state tab, colours and fonts of the working skin; the
// toggle options are enabled only for a toggle button; OK hands all of it over.
TEST_F(ContentDialogsTest, ExtendedButtonEditsStatesSkinAndStyle)
{
    TALButtonToolWindowForm window(nullptr, fInstance.Self());
    window.SetConfig(Values({ "Style=Toggle", "DefaultActive=on", "DefaultCaption=MIC",
        "ActiveCaption=MIC LIVE", "ActiveColor=#C02020" }));
    // Only the deactivate list gets an action, so the counts of 1 and 0 below would expose the two
    // lists being mixed up.
    window.DeactivateActions()->Add(Recorded(QStringLiteral("mic off")));
    auto dialog = Dialog<TALButtonToolWindowConfigForm>(&window);
    EXPECT_TRUE(dialog->ToggleButtonRadio()->isChecked());
    EXPECT_TRUE(dialog->DefaultActiveBox()->isChecked());
    EXPECT_TRUE(dialog->ExecuteActionsBox()->isEnabled());
    EXPECT_EQ(dialog->DefaultCaptionEdit()->text(), "MIC");
    EXPECT_EQ(dialog->WorkingDeactivateActions()->GetCount(), 1);
    EXPECT_EQ(dialog->WorkingActivateActions()->GetCount(), 0);
    // Two action editors can share this type, so the object name selects the one for deactivation.
    // findChild gives null if nothing matches, hence the assertion before it is used.
    auto* deactivateEditor = dialog->findChild<TEditActionListForm*>("vstDeactivateActions");
    ASSERT_NE(deactivateEditor, nullptr);
    EXPECT_EQ(deactivateEditor->ActionTree()->model()->rowCount(), 1);
    // Inactive tab: no caption of its own, so the preview shows the default caption.
    EXPECT_EQ(dialog->StateCaptionEdit()->text(), "");
    EXPECT_EQ(dialog->Preview()->text(), "MIC");
    // The state value serves directly as tab index, so the order of the tabs has to follow the
    // state enum.
    dialog->StateTabs()->setCurrentIndex(bsActive);
    EXPECT_EQ(dialog->StateCaptionEdit()->text(), "MIC LIVE");
    EXPECT_EQ(dialog->Preview()->text(), "MIC LIVE");
    EXPECT_EQ(dialog->Preview()->Color(), QColor(0xC0, 0x20, 0x20));
    EXPECT_EQ(
        dialog->findChild<QPushButton*>("shBackgroundColor")->palette().color(QPalette::Button),
        QColor(0xC0, 0x20, 0x20));

    // Without clearing first, the typed text would be added to the loaded caption and give "MIC
    // LIVEON AIR".
    dialog->StateCaptionEdit()->clear();
    QTest::keyClicks(dialog->StateCaptionEdit(), "ON AIR");
    EXPECT_EQ(dialog->Preview()->text(), "ON AIR");
    dialog->EditColor = [](TColorConfig& ioColor) {
        ioColor = TColorConfig::Parse("#20A040");
        return true;
    };
    dialog->findChild<QPushButton*>("btnSelectBackgroundColor")->click();
    EXPECT_EQ(dialog->Preview()->Color(), QColor(0x20, 0xA0, 0x40));
    // This callback writes white into its argument and still returns false. The dialog may take
    // the colour over only on true, otherwise a cancelled edit would leak into the working skin.
    dialog->EditColor = [](TColorConfig& ioColor) {
        ioColor = TColorConfig::Parse("#FFFFFF");
        return false;
    };
    dialog->findChild<QPushButton*>("btnSelectButtonBorderColor")->click(); // cancelled
    // The border was not edited before, so the window's value is also what the working skin must
    // still hold.
    const TColorConfig border = window.Skin().BorderColor;
    EXPECT_EQ(dialog->WorkingSkin().BorderColor, border);
    // Here one callback delivers both font and letter colour, and both must arrive in the state
    // whose tab is current, the active one.
    dialog->PickFont = [](QFont& ioFont, QColor& ioColor) {
        ioFont.setPointSize(20);
        ioFont.setBold(true);
        ioColor = QColor(0xFF, 0xFF, 0x00);
        return true;
    };
    dialog->findChild<QPushButton*>("btnSelectFont")->click();
    const TALButtonSkinStateConfig& active = dialog->WorkingSkin().StateConfig(bsActive);
    EXPECT_EQ(active.FontSize, 20);
    EXPECT_EQ(active.FontStyle, fsBold);
    EXPECT_EQ(active.FontColor, TColorConfig::Fixed(RGBColor(0xFF, 0xFF, 0x00)));
    // The expected height is derived from the working skin, not written as a fixed number, so it
    // does not depend on the metrics of the installed fonts.
    EXPECT_EQ(dialog->Preview()->height(), dialog->WorkingSkin().GetMaxFontHeight() + 14);
    // The settings above give no font size, so 14 is the skin's own value and not the picked 20.
    EXPECT_EQ(window.Skin().StateConfig(bsActive).FontSize, 14) << "working copy";

    // Choosing the push button must disable all three toggle options at once; the object name in
    // the message tells which box failed.
    dialog->ClickButtonRadio()->click();
    for (QCheckBox* box :
        { dialog->DefaultActiveBox(), dialog->ExecuteActionsBox(), dialog->ScriptControlledBox() })
        EXPECT_FALSE(box->isEnabled()) << box->objectName().toStdString();
    // Switching back matters for the rest of the test: OK saves the chosen style, and the toggle
    // style is expected together with script control.
    dialog->ToggleButtonRadio()->click();
    EXPECT_TRUE(dialog->ScriptControlledBox()->isEnabled());
    dialog->ScriptControlledBox()->setChecked(true);

    dialog->OkClick();
    EXPECT_EQ(window.State().Style(), bsToggle);
    EXPECT_TRUE(window.State().ScriptControlled);
    EXPECT_EQ(window.State().StateCaptions[bsActive], "ON AIR");
    EXPECT_EQ(window.Skin().StateConfig(bsActive).FontSize, 20);
    EXPECT_EQ(Key(window, "ActiveCaption"), "ON AIR");
    EXPECT_EQ(Key(window, "ScriptControlled"), "on");
    EXPECT_EQ(Key(window, "ActiveColor").toUpper(), "#20A040");
    EXPECT_TRUE(Key(window, "DeactivateActions").contains("mic off"));

    // A push button: OK makes it one and leaves it inactive.
    auto again = Dialog<TALButtonToolWindowConfigForm>(&window);
    // The window was configured with DefaultActive=on, and the dialog leaves that box alone. The
    // inactive state expected after OK therefore has to come from the change of style.
    again->ClickButtonRadio()->click();
    again->OkClick();
    EXPECT_EQ(window.State().Style(), bsButton);
    EXPECT_FALSE(window.State().Active());
    EXPECT_EQ(Key(window, "Style"), "Button");
}

} // namespace
