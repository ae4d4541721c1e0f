// The dialogs of the text screen objects: which one an object gets, and what each loads,
// previews and saves (colours, font, alignment, formats, countdown settings, both faces of
// a status lamp).

#include "../SkinnedWidgetFixture.h"

#include "gui/toolwindows/BaseStatusToolWindowConfigForm.h"
#include "gui/toolwindows/BaseTimeToolWindowConfigForm.h"
#include "gui/toolwindows/PlayerCountdownToolWindowConfigForm.h"
#include "gui/toolwindows/PlayerCountdownToolWindowForm.h"
#include "gui/toolwindows/StatusDisplayToolWindowForm.h"
#include "gui/toolwindows/TextFaceGroup.h"
#include "gui/toolwindows/TextPanel.h"
#include "gui/toolwindows/TimeToolWindowForm.h"
#include "gui/toolwindows/ToolWindowClasses.h"

#include "gui/framework/ConfigFormAdapter.h"
#include "gui/framework/QtColor.h"
#include "gui/framework/ToolWindowIntf.h"

#include "support/FactoryStub.h"

#include "core/ConfigIntf.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include <memory>

namespace {

// Helpers for tests that open a dialog on a window, edit it and look at the window after OK.
class ScreenObjectDialogsTest : public SkinnedWidgetTest {
protected:
    // The dialog has no parent widget, so the returned pointer is its only owner. The tests create
    // the window first, so it outlives the dialog that writes to it.
    template <class D> std::unique_ptr<D> Dialog(TBaseToolWindowForm* iWindow)
    {
        return std::unique_ptr<D>(TBaseConfigForm::New<D>(nullptr, iWindow, fInstance.Self()));
    }
    // Windows and groups hold configured colours while panels hold the QColor resolved through the
    // skin manager; this makes the two comparable.
    QColor Effective(const TColorConfig& iColor)
    {
        return ToQColor(SkinManager()->GetEffectiveColor(iColor));
    }
};

// Every screen object gets the dialog that names its class most closely.
TEST_F(ScreenObjectDialogsTest, EachObjectGetsItsMostSpecificDialog)
{
    // The stub lives on the stack and the instance only holds its address, so it is taken out
    // again at the end of the test.
    TFactoryStub factory;
    RegisterToolWindowClasses(factory);
    fInstance.UseFactory(&factory);
    // Several objects share the dialog of a common base: the first four a time dialog, the three
    // status objects a lamp dialog. PFLPlayer has none closer than the general one for screen
    // objects.
    const std::pair<const char*, const char*> cases[] = {
        { "Time", "TBaseTimeToolWindowConfigForm" },
        { "TalkTimer", "TBaseTimeToolWindowConfigForm" },
        { "HourCountdown", "TBaseTimeToolWindowConfigForm" },
        { "FixedTimeCountdown", "TBaseTimeToolWindowConfigForm" },
        { "PlayerCountdown", "TPlayerCountdownToolWindowConfigForm" },
        { "OnAirStatus", "TBaseStatusToolWindowConfigForm" },
        { "OnAirSwitch", "TBaseStatusToolWindowConfigForm" },
        { "StatusDisplay", "TBaseStatusToolWindowConfigForm" },
        { "StaticText", "TStaticTextToolWindowConfigForm" },
        { "CommentViewer", "TCommentViewerToolWindowConfigForm" },
        { "Image", "TImageToolWindowConfigForm" },
        { "Button", "TButtonToolWindowConfigForm" },
        { "ExtendedButton", "TALButtonToolWindowConfigForm" },
        { "LEDClock", "TLEDClockToolWindowConfigForm" },
        { "PFLPlayer", "TBaseToolWindowConfigForm" },
    };
    for (const auto& [classID, dialog] : cases) {
        SCOPED_TRACE(classID);
        Ref<IInterface> object;
        // The object stays null when no registered class has the ID, and the assertion after the
        // loop reports it under the traced name.
        for (const Ref<IFactoryClass>& c : factory.GetClasses(IToolWindow::IID))
            if (c->GetClassID() == QLatin1String(classID))
                object = c->CreateInstance(fInstance.Self());
        ASSERT_TRUE(object);
        // The adapter is looked up for the live object, and its class ID names the dialog it will
        // build.
        Ref<IConfigFormAdapter> adapter = GetConfigFormAdapter(fInstance.Self(), object);
        ASSERT_TRUE(adapter);
        EXPECT_EQ(adapter->GetClassID(), QLatin1String(dialog));
        // The cast gives null for a form of another kind; otherwise the pointer takes ownership of
        // the form.
        std::unique_ptr<TBaseConfigForm> form(dynamic_cast<TBaseConfigForm*>(
            adapter->CreateEmbeddedConfigForm(nullptr, fInstance.Self(), nullptr, object)));
        ASSERT_TRUE(form);
        // The meta object gives the name of the class actually created, so a form of a mere base
        // class fails here although the cast above accepts it.
        EXPECT_EQ(form->metaObject()->className(), QByteArray(dialog));
    }
    fInstance.UseFactory(nullptr);
}

// The page loads the object's colours, font and alignment into the preview; a cancelled
// colour dialog leaves everything; a chosen colour shows at once; the font dialog's
// choice keeps the font colour; OK gives the object all of it.
TEST_F(ScreenObjectDialogsTest, TextPageLoadsPreviewsAndSaves)
{
    auto window = std::make_unique<TTimeToolWindowForm>(nullptr, fInstance.Self());
    window->SetConfig(Values({ "FontColor=Yellow", "BackgroundColor=Navy", "FontName=DejaVu Sans",
        "FontSize=20", "Alignment=Right" }));
    auto dialog = Dialog<TBaseTimeToolWindowConfigForm>(window.get());
    TTextFaceGroup* group = dialog->TextGroup();
    TTextPanel* preview = group->Preview();
    // The window holds colour names and the preview resolved colours, so both sides go through
    // Effective.
    EXPECT_EQ(preview->BackgroundColor(), Effective(TColorConfig::Parse("Navy")));
    EXPECT_EQ(preview->FontColor(), Effective(TColorConfig::Parse("Yellow")));
    EXPECT_EQ(preview->font().family(), "DejaVu Sans");
    EXPECT_EQ(preview->Alignment(), Qt::AlignRight);
    EXPECT_TRUE(dialog->findChild<QRadioButton*>("rbAlignmentRight")->isChecked());

    // Replacing EditColor keeps a modal dialog from opening. This one changes the colour to red
    // and then returns false, so the test proves that a cancelled choice is dropped even when the
    // argument was modified.
    dialog->EditColor = [](TColorConfig& ioColor) {
        ioColor = TColorConfig::Predefined(pcRed);
        return false;
    };
    dialog->findChild<QPushButton*>("btnChangeBackgroundColor")->click();
    // Both the group's configured colour and the preview's resolved one are checked, as either
    // could change without the other.
    EXPECT_EQ(group->BackgroundColor, TColorConfig::Parse("Navy")) << "cancelled";
    EXPECT_EQ(preview->BackgroundColor(), Effective(TColorConfig::Parse("Navy")));
    dialog->EditColor = [](TColorConfig& ioColor) {
        ioColor = TColorConfig::Predefined(pcGreen);
        return true;
    };
    dialog->findChild<QPushButton*>("btnChangeFontColor")->click();
    EXPECT_EQ(preview->FontColor(), Effective(TColorConfig::Predefined(pcGreen)));
    // PickFont follows the same pattern: it edits the font in place and returns true to accept.
    dialog->PickFont = [](QFont& ioFont) {
        ioFont.setPointSize(30);
        ioFont.setBold(true);
        return true;
    };
    dialog->findChild<QPushButton*>("btnChangeFont")->click();
    EXPECT_TRUE(preview->font().bold());
    // A QFont carries no colour, so the green chosen before has to survive the change of font.
    EXPECT_EQ(preview->FontColor(), Effective(TColorConfig::Predefined(pcGreen)));
    dialog->findChild<QRadioButton*>("rbAlignmentCenter")->click();
    EXPECT_EQ(preview->Alignment(), Qt::AlignHCenter) << "shown at once";
    // Until OK the edits live in the dialog alone: the window still has the right alignment it was
    // loaded with.
    EXPECT_EQ(window->TextPanel()->Alignment(), Qt::AlignRight) << "nothing saved yet";

    dialog->OkClick();
    EXPECT_EQ(window->TextPanel()->Alignment(), Qt::AlignHCenter);
    EXPECT_EQ(window->FontColor(), TColorConfig::Predefined(pcGreen));
    // Navy passes unchanged through the cancelled edit and the save.
    EXPECT_EQ(window->BackgroundColor(), TColorConfig::Parse("Navy"));
    EXPECT_EQ(window->TextPanel()->FontColor(), Effective(TColorConfig::Predefined(pcGreen)));
    // The saved keys are read with an empty fallback, so a missing one fails. 30 and "B" come from
    // the font chosen through PickFont.
    const Ref<IConfigValues> saved = window->GetConfig();
    EXPECT_EQ(saved->ReadString("Alignment", ""), "Center");
    EXPECT_EQ(saved->ReadString("FontSize", ""), "30");
    EXPECT_EQ(saved->ReadString("FontStyle", ""), "B");
}

// The preview shows the window's time in the typed formats, or the error of a format that
// does not fit; OK stores both formats and keeps the Offset the dialog does not show.
TEST_F(ScreenObjectDialogsTest, TimePagePreviewsTheFormatsAndKeepsTheOffset)
{
    auto window = std::make_unique<TTimeToolWindowForm>(nullptr, fInstance.Self());
    window->SetConfig(Values({ "TimeFormat=hh:nn:ss", "TextFormat=Time: %s", "Offset=30" }));
    // A fixed clock makes the expected texts exact. It is set before the dialog is built because
    // the preview takes its time from the window.
    window->SetClock({ [] { return EncodeDateTime(2026, 12, 19, 10, 47, 25); },
        [] { return std::int64_t(0); } });
    auto dialog = Dialog<TBaseTimeToolWindowConfigForm>(window.get());
    EXPECT_EQ(dialog->TimeFormatBox()->currentText(), "hh:nn:ss");
    EXPECT_EQ(dialog->TimeFormatBox()->count(), 9);
    TTextPanel* preview = dialog->TextGroup()->Preview();
    // The configured Offset of 30 would give another time than the clock's 10:47:25.
    EXPECT_EQ(preview->Text(), "Time: 10:47:25") << "no offset in the preview";
    // The time is inserted as text, which %d cannot take, so the preview shows an error message in
    // place of the time.
    dialog->TextFormatEdit()->setText("%d");
    EXPECT_TRUE(preview->Text().contains("invalid")) << preview->Text().toStdString();
    // A format that fits brings the preview back: with hh:nn the seconds are gone and 10:47 is
    // left.
    dialog->TextFormatEdit()->setText("On air since %s");
    dialog->TimeFormatBox()->setCurrentText("hh:nn");
    EXPECT_EQ(preview->Text(), "On air since 10:47");
    dialog->OkClick();
    EXPECT_EQ(window->TimeFormat(), "hh:nn");
    EXPECT_EQ(window->TextFormat(), "On air since %s");
    // The dialog has no field for the Offset, so this value must have come through the save from
    // the original settings.
    EXPECT_EQ(window->GetConfig()->ReadString("Offset", ""), "30");
}

// The countdown page shows and stores the type and the options; its format list is a
// countdown's.
TEST_F(ScreenObjectDialogsTest, PlayerCountdownPageEditsTypeAndOptions)
{
    auto window = std::make_unique<TPlayerCountdownToolWindowForm>(nullptr, fInstance.Self());
    window->SetConfig(Values({ "CountdownType=EOF", "NearestRamp=on" }));
    auto dialog = Dialog<TPlayerCountdownToolWindowConfigForm>(window.get());
    // Fixed counts come first because the rows are then addressed by index.
    ASSERT_EQ(dialog->TypeBox()->count(), 6);
    EXPECT_EQ(dialog->TypeBox()->currentText(), "EOF warning");
    ASSERT_EQ(dialog->OptionsBox()->count(), 3);
    // The first row belongs to NearestRamp, the only option turned on in the settings.
    EXPECT_EQ(dialog->OptionsBox()->item(0)->checkState(), Qt::Checked);
    EXPECT_EQ(dialog->OptionsBox()->item(1)->checkState(), Qt::Unchecked);
    // The second suggestion starts with minutes, as suits a countdown, while the page itself uses
    // the same format box as the clock's.
    EXPECT_EQ(dialog->TimeFormatBox()->itemText(1), "nn:ss.zzz");
    // The enum value serves as the index, so the entries of the box must stay in the order of the
    // enum.
    dialog->TypeBox()->setCurrentIndex(pctOutro);
    dialog->OptionsBox()->item(0)->setCheckState(Qt::Unchecked);
    dialog->OptionsBox()->item(2)->setCheckState(Qt::Checked);
    dialog->OkClick();
    EXPECT_EQ(window->CountdownType(), pctOutro);
    // Clearing the first row and checking the third leaves exactly this option, which ties the
    // rows to the option values.
    EXPECT_EQ(window->CountdownOptions(), TPlayerCountdownOptions { pcoOnlyMostRecentPlayer });
    EXPECT_EQ(window->GetConfig()->ReadString("CountdownType", ""), "Outro");
}

// Both faces of a lamp: texts typed show in their previews, the off face's colours,
// font and alignment are its own, and OK writes both.
TEST_F(ScreenObjectDialogsTest, StatusPageEditsBothFaces)
{
    auto window = std::make_unique<TStatusDisplayToolWindowForm>(nullptr, fInstance.Self());
    window->SetConfig(Values({ "OnCaption=MIC LIVE", "OffCaption=MIC", "OffBackgroundColor=Gray",
        "OffAlignment=Left" }));
    auto dialog = Dialog<TBaseStatusToolWindowConfigForm>(window.get());
    TTextFaceGroup* off = dialog->OffGroup();
    // The group that other text pages use for their only face serves the on face here and is
    // titled accordingly.
    EXPECT_EQ(dialog->TextGroup()->title(), "On Text Properties");
    EXPECT_EQ(dialog->OnTextEdit()->text(), "MIC LIVE");
    EXPECT_EQ(dialog->TextGroup()->Preview()->Text(), "MIC LIVE");
    EXPECT_EQ(off->Preview()->Text(), "MIC");
    EXPECT_EQ(off->Preview()->BackgroundColor(), Effective(TColorConfig::Parse("Gray")));
    // The settings give no font colour for the off face, so this red is its default.
    EXPECT_EQ(off->Preview()->FontColor(), Effective(TColorConfig::Predefined(pcRed)));
    EXPECT_TRUE(dialog->findChild<QRadioButton*>("rbOffAlignmentLeft")->isChecked());

    // No OK is needed for the preview: the change of text alone updates it.
    dialog->OffTextEdit()->setText("MIC OFF");
    EXPECT_EQ(off->Preview()->Text(), "MIC OFF") << "as typed";
    // Both faces use the same EditColor, so the button clicked decides which group receives the
    // white.
    dialog->EditColor = [](TColorConfig& ioColor) {
        ioColor = TColorConfig::Predefined(pcWhite);
        return true;
    };
    dialog->findChild<QPushButton*>("btnOffChangeBackgroundColor")->click();
    EXPECT_EQ(off->Preview()->BackgroundColor(), Effective(TColorConfig::Predefined(pcWhite)));
    // The on group still has the window's own background, which shows that the choice reached the
    // off group only.
    EXPECT_EQ(dialog->TextGroup()->BackgroundColor, window->BackgroundColor())
        << "on face untouched";
    dialog->findChild<QRadioButton*>("rbOffAlignmentRight")->click();
    dialog->OkClick();
    // OK writes the edited off face to the window, and the on face comes back with the caption it
    // was loaded with.
    EXPECT_EQ(window->OffPanel()->Text(), "MIC OFF");
    EXPECT_EQ(window->OffBackgroundColor(), TColorConfig::Predefined(pcWhite));
    EXPECT_EQ(window->OffPanel()->Alignment(), Qt::AlignRight);
    EXPECT_EQ(window->OnPanel()->Text(), "MIC LIVE");
    const Ref<IConfigValues> saved = window->GetConfig();
    // The off face is saved under keys with the prefix Off, so the two faces do not overwrite each
    // other.
    EXPECT_EQ(saved->ReadString("OffCaption", ""), "MIC OFF");
    EXPECT_EQ(saved->ReadString("OffAlignment", ""), "Right");
    EXPECT_EQ(saved->ReadString("OffBackgroundColor", ""), "White");
}

} // namespace
