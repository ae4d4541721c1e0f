// The skin editor for the screenshot program, with lines of a skin typed into it (the
// shots' instance keeps no skin file, so that the other shots show the default skin).

#include "gui/playout/SkinEditorHelperWindowForm.h"

#include <QPlainTextEdit>
#include <QTextCursor>

QWidget* MakeSkinEditorShot(const Ref<IInstanceData>& iInstance)
{
    auto* editor = new TSkinEditorHelperWindowForm(nullptr, iInstance);
    QTextCursor cursor(editor->Editor()->document());
    cursor.insertText(QStringLiteral("[ProgressBar]\n"
                                     "ElapsedColor=$3C8C28\n"
                                     "RemainColor=$E0E0E0\n"
                                     "OutroColor=$2080F0\n"
                                     "\n"
                                     "[Player0_0]\n"
                                     "PlayingColor=$40B040\n"
                                     "BorderColor=scWindowText\n"));
    cursor.movePosition(QTextCursor::Start);
    cursor.movePosition(QTextCursor::Down);
    editor->Editor()->setTextCursor(cursor);
    editor->Editor()->document()->setModified(false);
    return editor;
}
