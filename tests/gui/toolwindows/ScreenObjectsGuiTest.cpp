// The buttons, texts, comment viewer and image among the screen objects: their keys, their
// remote commands and what a click runs.

#include "../SkinnedWidgetFixture.h"

#include "gui/toolwindows/ALButtonToolWindowForm.h"
#include "gui/toolwindows/ButtonToolWindowForm.h"
#include "gui/toolwindows/CommentViewerToolWindowForm.h"
#include "gui/toolwindows/ImageToolWindowForm.h"
#include "gui/toolwindows/StaticTextToolWindowForm.h"
#include "gui/toolwindows/StatusDisplayToolWindowForm.h"
#include "gui/toolwindows/TextPanel.h"

#include "gui/widgets/ALGraphicButton.h"

#include "app/RemoteController.h"
#include "app/actions/ActionsIntf.h"
#include "playlist/FilePlaylistItem.h"
#include "playlist/Playlist.h"

#include "core/ConfigIntf.h"

#include "support/FactoryStub.h"
#include "support/RecordedAction.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

namespace {

using testsupport::TActionRecorder;
using testsupport::TRecordedAction;

// Every test starts with a factory that knows the recorded action and with an empty recorder. The
// recorder is one shared instance, so names left by an earlier test would otherwise count in the
// next one's Ran checks.
class ScreenObjectsTest : public SkinnedWidgetTest {
protected:
    void SetUp() override
    {
        SkinnedWidgetTest::SetUp();
        TRecordedAction::Register(fFactory);
        // The instance gets only the address of fFactory, which dies with this fixture; TearDown
        // takes it back before the base class cleans up.
        fInstance.UseFactory(&fFactory);
        TActionRecorder::Instance().Clear();
    }
    void TearDown() override
    {
        fInstance.UseFactory(nullptr);
        SkinnedWidgetTest::TearDown();
    }
    // Makes an action that leaves iName in the recorder when it runs, so a test can tell which
    // list ran.
    Ref<IAction> Recorded(const QString& iName)
    {
        return TRecordedAction::New(fInstance.Self(), iName);
    }
    // Compares the whole record since SetUp, in order and with repeats, so a later check must list
    // the earlier names again: one run gives { jingle }, a second { jingle, jingle }. It waits
    // because a run may finish after the click or command has returned.
    static bool Ran(const QStringList& iNames)
    {
        return testsupport::WaitFor([&] { return TActionRecorder::Instance().Names() == iNames; });
    }
    // Paints the button as the screen would, so that it shows its state's caption.
    static QString Shown(TALGraphicButton* iButton)
    {
        iButton->grab();
        return iButton->text();
    }

    TFactoryStub fFactory;
};

// Remote commands act on the live button, and its action list is recorded to tell a click from
// PRESS.
TEST_F(ScreenObjectsTest, SimpleButtonCommandsAndPress)
{
    TButtonToolWindowForm button(nullptr, fInstance.Self());
    button.resize(200, 40);
    button.show();
    button.Actions()->Add(Recorded(QStringLiteral("jingle")));

    button.DoExecuteCommand(QStringLiteral("TEXT Jingles"));
    EXPECT_EQ(button.Button()->text(), QStringLiteral("Jingles"));
    // The window's caption is its kind with the current button text in brackets, so the TEXT
    // command changes it too.
    EXPECT_EQ(button.GetCaption(), QStringLiteral("Simple Button (Jingles)"));
    button.DoExecuteCommand(QStringLiteral("FONTSIZE 14"));
    EXPECT_EQ(button.Button()->font().pointSize(), 14);
    button.DoExecuteCommand(QStringLiteral("FONTCOLOR #FF0000"));
    EXPECT_EQ(button.FontColor(), QColor(255, 0, 0));
    button.DoExecuteCommand(QStringLiteral("FONTCOLOR red"));
    button.DoExecuteCommand(QStringLiteral("BACKGROUNDCOLOR #00FF00"));
    EXPECT_EQ(button.FontColor(), QColor(255, 0, 0));
    // A pair of quotes stands for the empty text; the quotes themselves must not appear on the
    // button.
    button.DoExecuteCommand(QStringLiteral("TEXT \"\""));
    EXPECT_EQ(button.Button()->text(), QString());

    // A click on the disabled button does nothing; PRESS runs the actions all the same.
    button.DoExecuteCommand(QStringLiteral("DISABLE"));
    QTest::mouseClick(button.Button(), Qt::LeftButton);
    button.DoExecuteCommand(QStringLiteral("PRESS"));
    // The single name belongs to PRESS. Had the click on the disabled button counted, there would
    // be two and the lists would differ.
    EXPECT_TRUE(Ran({ QStringLiteral("jingle") }));
    // The command flips the current state: the button was disabled, so it is enabled here and the
    // next click runs the list.
    button.DoExecuteCommand(QStringLiteral("ENABLE/DISABLE"));
    EXPECT_TRUE(button.Button()->isEnabled());
    QTest::mouseClick(button.Button(), Qt::LeftButton);
    EXPECT_TRUE(Ran({ QStringLiteral("jingle"), QStringLiteral("jingle") }));
}

// The keys come back as written, the actions through their XML text; a broken text
// leaves an empty list and an absent caption keeps the text.
TEST_F(ScreenObjectsTest, SimpleButtonKeys)
{
    TButtonToolWindowForm button(nullptr, fInstance.Self());
    button.Actions()->Add(Recorded(QStringLiteral("news")));
    button.SetConfig(Values({ "Caption=News", "FontName=DejaVu Sans", "FontSize=16", "FontStyle=B",
        "FontColor=#2040C0" }));
    // The configuration above has no Actions key, which empties the list, so the action is added
    // again. The copy below ends with one action; had the first one stayed, it would have two.
    button.Actions()->Add(Recorded(QStringLiteral("news")));
    const Ref<IConfigValues> values = button.GetConfig();
    EXPECT_EQ(values->ReadString(QStringLiteral("Caption"), QString()), QStringLiteral("News"));
    // Compared in upper case, so the hex digit C may be written in either case.
    EXPECT_EQ(values->ReadString(QStringLiteral("FontColor"), QString()).toUpper(),
        QStringLiteral("#2040C0"));
    EXPECT_TRUE(values->ReadString(QStringLiteral("Actions"), QString()).contains("news"));

    TButtonToolWindowForm copy(nullptr, fInstance.Self());
    copy.TranslateTexts(); // as the host does: the caption is data, never translated back
    copy.SetConfig(values);
    copy.TranslateTexts();
    EXPECT_EQ(copy.Button()->text(), QStringLiteral("News"));
    EXPECT_EQ(copy.Button()->font().pointSize(), 16);
    EXPECT_TRUE(copy.Button()->font().bold());
    EXPECT_EQ(copy.FontColor(), QColor(0x20, 0x40, 0xC0));
    EXPECT_EQ(copy.Actions()->GetCount(), 1);

    // The XML breaks off inside a tag, and there is no Caption key. The list that held one action
    // is emptied rather than kept, while the text News stays.
    copy.SetConfig(Values({ "Actions=<ActionList><Action" }));
    EXPECT_EQ(copy.Actions()->GetCount(), 0);
    EXPECT_EQ(copy.Button()->text(), QStringLiteral("News"));
    // The default x would come back if the key were missing; the empty result shows that an empty
    // list is still written, as empty text.
    EXPECT_EQ(
        copy.GetConfig()->ReadString(QStringLiteral("Actions"), QStringLiteral("x")), QString());
}

// The action lists reach the second button only through the configuration of the first, whose keys
// are edited in between.
TEST_F(ScreenObjectsTest, ExtendedToggleButton)
{
    TALButtonToolWindowForm button(nullptr, fInstance.Self());
    button.resize(200, 48);
    button.show();
    button.ActivateActions()->Add(Recorded(QStringLiteral("mic on")));
    button.DeactivateActions()->Add(Recorded(QStringLiteral("mic off")));
    const Ref<IConfigValues> values = button.GetConfig();
    // These calls change the configuration object, not the button it came from; they take effect
    // when the copy reads them.
    values->SetValue(QStringLiteral("Style"), QStringLiteral("Toggle"));
    values->SetValue(QStringLiteral("DefaultActive"), QStringLiteral("on"));
    values->SetValue(QStringLiteral("ActiveCaption"), QStringLiteral("Mic live"));
    values->SetValue(QStringLiteral("DefaultCaption"), QStringLiteral("Mic"));
    values->SetValue(QStringLiteral("ActiveFontSize"), QStringLiteral("20"));

    TALButtonToolWindowForm copy(nullptr, fInstance.Self());
    copy.resize(200, 48);
    copy.show();
    copy.SetConfig(values);
    // DefaultActive sets the state without running the activation list: the first name recorded
    // below is mic off, not mic on.
    EXPECT_TRUE(copy.State().Active());
    EXPECT_EQ(Shown(copy.Button()), QStringLiteral("Mic live"));
    // The window's caption uses DefaultCaption even while the button is active and paints Mic
    // live.
    EXPECT_EQ(copy.GetCaption(), QStringLiteral("Extended Button (Mic)"));
    // Points become pixels at 96 per inch: 20 * 96 / 72 is 26 in integer arithmetic, and 14 more
    // makes 40. The 20 is ActiveFontSize, so the height must leave room for the active state's
    // larger font.
    EXPECT_GE(copy.GetPreferredHeight(), 20 * 96 / 72 + 14);

    // The mouse press runs the deactivation list and turns it off.
    QTest::mousePress(copy.Button(), Qt::LeftButton);
    // The release must not toggle a second time: one name is recorded and the caption stays Mic.
    QTest::mouseRelease(copy.Button(), Qt::LeftButton);
    EXPECT_TRUE(Ran({ QStringLiteral("mic off") }));
    EXPECT_EQ(Shown(copy.Button()), QStringLiteral("Mic"));

    // Remote: disabled, the commands leave it be; the skin takes its font commands.
    copy.DoExecuteCommand(QStringLiteral("DISABLE"));
    EXPECT_FALSE(copy.Button()->isEnabled());
    copy.DoExecuteCommand(QStringLiteral("ON"));
    EXPECT_FALSE(copy.State().Active());
    copy.DoExecuteCommand(QStringLiteral("ENABLE"));
    copy.DoExecuteCommand(QStringLiteral("ON"));
    EXPECT_TRUE(copy.State().Active());
    // The command names the state whose font it changes, so it reaches the inactive settings
    // although the button is active now.
    copy.DoExecuteCommand(QStringLiteral("INACTIVEFONTSIZE 30"));
    EXPECT_EQ(copy.Skin().StateConfig(bsInactive).FontSize, 30);
    // The one name is still that of the mouse press; ON switched the state without running the
    // activation list.
    EXPECT_EQ(TActionRecorder::Instance().Names().size(), 1); // ExecuteActions off

    // A push button (Style of another word keeps Toggle, "Button" makes it one).
    copy.SetConfig(Values({ "Style=Push" }));
    EXPECT_EQ(copy.State().Style(), bsToggle);
    copy.SetConfig(Values({ "Style=Button" }));
    // A push button does not hold the active state, so ACTIVATE leaves it inactive.
    copy.DoExecuteCommand(QStringLiteral("ACTIVATE"));
    EXPECT_FALSE(copy.State().Active());
    copy.DoExecuteCommand(QStringLiteral("PRESS"));
    // ACTIVATE and PRESS together add one mic on. The two short configurations above have no
    // action keys, yet the activation list is still there to run, unlike the simple button's list,
    // which such a configuration empties.
    EXPECT_TRUE(Ran({ QStringLiteral("mic off"), QStringLiteral("mic on") }));
}

// Remote texts keep their case; colours hold until the skin is applied again; the
// configured text stays what the configuration says.
TEST_F(ScreenObjectsTest, StaticTextCommands)
{
    TStaticTextToolWindowForm text(nullptr, fInstance.Self());
    text.SetConfig(Values({ "Text=Weather", "BackgroundColor=#000080", "FontColor=#FFFFFF" }));
    TTextPanel* panel = text.TextPanel();
    EXPECT_EQ(panel->Text(), QStringLiteral("Weather"));
    EXPECT_EQ(text.GetCaption(), QStringLiteral("Static Text (Weather)"));

    text.DoExecuteCommand(QStringLiteral("TEXT Breaking news"));
    EXPECT_EQ(panel->Text(), QStringLiteral("Breaking news"));
    text.DoExecuteCommand(QStringLiteral("BACKGROUNDCOLOR #00FF00"));
    EXPECT_EQ(panel->BackgroundColor(), QColor(0, 255, 0));
    EXPECT_EQ(panel->FontColor(), QColor(255, 255, 255));
    // A colour name is not taken, only the # form, so the white from the configuration stays.
    text.DoExecuteCommand(QStringLiteral("FONTCOLOR red"));
    EXPECT_EQ(panel->FontColor(), QColor(255, 255, 255));
    text.DoExecuteCommand(QStringLiteral("FONTSIZE 40"));
    EXPECT_EQ(panel->font().pointSize(), 40);
    // The remote text and colour live in the panel alone. The configuration is still written with
    // Weather and #000080, so saving the window does not store what a remote command showed.
    const Ref<IConfigValues> values = text.GetConfig();
    EXPECT_EQ(values->ReadString(QStringLiteral("Text"), QString()), QStringLiteral("Weather"));
    // An empty click command is left out of the configuration altogether instead of being written
    // as an empty key.
    EXPECT_EQ(values->IndexOfName(QStringLiteral("ClickCommand")), -1);
    EXPECT_EQ(values->ReadString(QStringLiteral("BackgroundColor"), QString()),
        QStringLiteral("#000080"));

    // The getter returns the configured colour, not the green on the panel, so setting it to its
    // own value still repaints the panel in #000080.
    text.SetBackgroundColor(text.BackgroundColor()); // the skin applied again
    EXPECT_EQ(panel->BackgroundColor(), QColor(0, 0, 0x80));
    text.DoExecuteCommand(QStringLiteral("TEXT \"\""));
    EXPECT_EQ(panel->Text(), QString());
}

// A click hands the click command to the remote controller, which runs it like any
// remote command: here it switches a lamp off. Without a command a click sends nothing.
TEST_F(ScreenObjectsTest, StaticTextClickRunsItsCommand)
{
    fInstance.fRemoteController = Ref<IRemoteController>(
        static_cast<IRemoteController*>(NewObject<TRemoteController>(fInstance.Self())));
    TStatusDisplayToolWindowForm lamp(nullptr, fInstance.Self());
    // The first word of a command is matched against this ID, so LAMP OFF reaches this window.
    lamp.SetRemoteID(QStringLiteral("LAMP"));
    TStaticTextToolWindowForm text(nullptr, fInstance.Self());
    text.resize(200, 40);
    text.show();
    text.SetConfig(Values({ "ClickCommand=LAMP OFF;LAMP ON" }));
    // Clearing the command through the setter replaces the configured one, and its key disappears
    // from the written configuration.
    text.SetClickCommand(QString());
    QTest::mouseClick(text.TextPanel(), Qt::LeftButton);
    EXPECT_EQ(text.GetConfig()->IndexOfName(QStringLiteral("ClickCommand")), -1);

    text.SetClickCommand(QStringLiteral("LAMP OFF"));
    QTest::mouseClick(text.TextPanel(), Qt::LeftButton);
    // The lamp may switch only after the click has returned, so each try runs the event loop
    // before looking at the state.
    EXPECT_TRUE(testsupport::WaitFor([&] {
        QApplication::processEvents();
        return !lamp.State();
    }));
    EXPECT_EQ(text.GetConfig()->ReadString(QStringLiteral("ClickCommand"), QString()),
        QStringLiteral("LAMP OFF"));
}

// The memo is filled either by a TEXT command or from the first item of a playlist, and the later
// of the two wins.
TEST_F(ScreenObjectsTest, CommentViewer)
{
    TCommentViewerToolWindowForm viewer(nullptr, fInstance.Self());
    Ref<IPlaylist> playlist(static_cast<IPlaylist*>(NewObject<TPlaylist>(fInstance.Self())));
    for (const char* comment : { "", "Second", "Third" }) {
        Ref<TFilePlaylistItem> item(NewObject<TFilePlaylistItem>(fInstance.Self()));
        item->SetComment(QString::fromLatin1(comment));
        playlist->Add(Ref<IInterface>(static_cast<IPlaylistItem*>(item.get())));
    }
    viewer.DoExecuteCommand(QStringLiteral("TEXT Read the weather at 10"));
    EXPECT_EQ(viewer.Memo()->toPlainText(), QStringLiteral("Read the weather at 10"));
    // An item without a comment clears the memo, so the remote text does not linger beside an item
    // it does not belong to.
    viewer.ShowCommentOf(playlist); // the first item has none
    EXPECT_EQ(viewer.Memo()->toPlainText(), QString());
    // Removing the first item moves Second to the front, and the next call shows it.
    playlist->Delete(0);
    viewer.ShowCommentOf(playlist);
    EXPECT_EQ(viewer.Memo()->toPlainText(), QStringLiteral("Second"));
    playlist->Clear();
    // An empty playlist has no first item, and then the memo is left as it was. That differs from
    // a first item with an empty comment, which clears it.
    viewer.ShowCommentOf(playlist);
    EXPECT_EQ(viewer.Memo()->toPlainText(), QStringLiteral("Second"));
    viewer.DoExecuteCommand(QStringLiteral("TEXT \"\""));
    EXPECT_EQ(viewer.Memo()->toPlainText(), QString());
    viewer.DoExecuteCommand(QStringLiteral("CLEAR"));

    viewer.SetConfig(Values(
        { "BackgroundColor=#FFFFC0", "FontColor=#400000", "FontSize=12", "Alignment=Center" }));
    TCommentViewerToolWindowForm copy(nullptr, fInstance.Self());
    copy.SetConfig(viewer.GetConfig());
    EXPECT_EQ(copy.BackgroundColor(), QColor(0xFF, 0xFF, 0xC0));
    EXPECT_EQ(copy.FontColor(), QColor(0x40, 0, 0));
    EXPECT_EQ(copy.Memo()->font().pointSize(), 12);
    // Center sets the horizontal flag alone; Qt::AlignCenter, which adds the vertical one, would
    // not be equal.
    EXPECT_EQ(copy.Alignment(), Qt::AlignHCenter);
    EXPECT_EQ(copy.GetPreferredHeight(), 200);
}

// The preferred height comes from the loaded picture, which stays loaded when a later file cannot
// be found.
TEST_F(ScreenObjectsTest, ImageTakesThePicturesHeight)
{
    const QString tall = fInstance.fRoot.Path() + QStringLiteral("/tall.png");
    QImage picture(40, 300, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    // Stops the test if the file cannot be written, since the checks below all compare against
    // this picture.
    ASSERT_TRUE(picture.save(tall));

    TImageToolWindowForm image(nullptr, fInstance.Self());
    image.SetConfig(Values({ QStringLiteral("Filename=") + tall }));
    EXPECT_EQ(image.GetPreferredHeight(), 300);
    EXPECT_EQ(image.GetCaption(), QStringLiteral("Image (tall.png)"));

    // A missing file keeps the picture and the key.
    const QString missing = fInstance.fRoot.Path() + QStringLiteral("/gone.png");
    image.SetConfig(Values({ QStringLiteral("Filename=") + missing }));
    // The height is still that of tall.png while the key already names gone.png, so the picture
    // shown and the configured file can differ.
    EXPECT_EQ(image.GetPreferredHeight(), 300);
    EXPECT_EQ(image.GetConfig()->ReadString(QStringLiteral("Filename"), QString()), missing);
    TImageToolWindowForm fresh(nullptr, fInstance.Self());
    fresh.SetConfig(Values({ QStringLiteral("Filename=") + missing }));
    // With no earlier picture to keep, a missing file leaves the label without a pixmap.
    EXPECT_TRUE(fresh.Image()->pixmap().isNull());
}

} // namespace
