// The skin editor: a save writes the skin file and reaches every open window, and the
// colour line editor marks the text changed even when the dialog is cancelled.

#include "../../SkinnedWidgetFixture.h"

#include "gui/playout/SkinEditorHelperWindowForm.h"

#include <QAction>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>

#include <gtest/gtest.h>

namespace {

// Exercises the skin editor on a skin file written by the test: Save stores the text and makes
// another window load its skin again, and SelectColor edits the value on the cursor's line through
// a chooser the test supplies. TSkinCounter is that other window and counts its skin loads. The
// loads are awaited while events are served, so the test compares counts instead of expecting a
// load as soon as Save returns.
class TSkinCounter : public TBaseInstanceForm {
public:
    using TBaseInstanceForm::TBaseInstanceForm;
    int fLoads = 0;

protected:
    void DoLoadSkin() override { ++fLoads; }
};

class SkinEditorGuiTest : public SkinnedWidgetTest { };

TEST_F(SkinEditorGuiTest, SaveReachesEveryOpenWindow)
{
    WriteSkin("[ProgressBar]\r\nElapsedColor=$0000FF\r\n");
    TSkinCounter other(nullptr, fInstance.Self());
    other.show();
    TSkinEditorHelperWindowForm editor(nullptr, fInstance.Self());
    editor.show();
    EXPECT_TRUE(editor.RequiresAdminMode());
    EXPECT_TRUE(editor.Editor()->toPlainText().contains("ElapsedColor=$0000FF"));
    EXPECT_FALSE(editor.SaveAction()->isEnabled());
    // The first load is awaited before the baseline is taken; otherwise a late one could pass for
    // the load that Save causes.
    ASSERT_TRUE(ServeEventsUntil([&] { return other.fLoads >= 1; }));
    const int loads = other.fLoads;

    QTextCursor all(editor.Editor()->document());
    all.select(QTextCursor::Document);
    // Inserting over a selection of the whole document replaces the text as an edit, so the
    // document counts as modified.
    all.insertText("[ProgressBar]\nElapsedColor=$00FF00\n");
    EXPECT_TRUE(editor.SaveAction()->isEnabled());
    editor.Save();
    EXPECT_FALSE(editor.SaveAction()->isEnabled());
    // The bytes are compared, so line ends matter too: the file began with CRLF and now holds the
    // LF of the new text.
    EXPECT_EQ(testsupport::ReadFileBytes(SkinManager()->GetFilename()),
        QByteArray("[ProgressBar]\nElapsedColor=$00FF00\n"));
    EXPECT_TRUE(ServeEventsUntil([&] { return other.fLoads > loads; }))
        << "the other window applied the saved skin";
}

TEST_F(SkinEditorGuiTest, SelectColorEditsTheValueAndMarksTheTextChanged)
{
    WriteSkin("[ProgressBar]\nElapsedColor=$0000FF\n");
    TSkinEditorHelperWindowForm editor(nullptr, fInstance.Self());
    QTextCursor cursor(editor.Editor()->document()->findBlockByNumber(0));
    editor.Editor()->setTextCursor(cursor);
    EXPECT_FALSE(editor.SelectColorAction()->isEnabled()) << "a section line";
    // Block numbers count from 0, so block 1 is the ElapsedColor line.
    cursor = QTextCursor(editor.Editor()->document()->findBlockByNumber(1));
    editor.Editor()->setTextCursor(cursor);
    EXPECT_TRUE(editor.SelectColorAction()->isEnabled());

    QString asked;
    // An empty optional stands for a cancelled dialog; the captured string records what the
    // chooser was offered.
    editor.SetColorChooser([&](const QString& iCurrent) -> std::optional<QString> {
        asked = iCurrent;
        return std::nullopt;
    });
    editor.SelectColor();
    // The chooser gets only the part after the equals sign: "$0000FF" out of
    // "ElapsedColor=$0000FF".
    EXPECT_EQ(asked, "$0000FF");
    EXPECT_TRUE(editor.SaveAction()->isEnabled()) << "cancelled, still changed";
    EXPECT_EQ(editor.Editor()->document()->findBlockByNumber(1).text(), "ElapsedColor=$0000FF");

    // A returned name is put in as it is, and the key in front of the equals sign stays.
    editor.SetColorChooser([](const QString&) { return std::optional<QString>("scWindow"); });
    editor.SelectColor();
    EXPECT_EQ(editor.Editor()->document()->findBlockByNumber(1).text(), "ElapsedColor=scWindow");
    // Clears the modified flag, so the editor is destroyed with nothing unsaved.
    editor.Editor()->document()->setModified(false);
}

} // namespace
