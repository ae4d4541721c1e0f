// The action list editor over a real action list: rows named by the title or the class's
// caption and renamed in place, Add with one class (no menu, through the action's form)
// and with several (a menu), Load and Save only with a list, and a list saved as a file
// and loaded back into another list.

#include "../ConfigGuiFixture.h"
#include "../ModalAnswer.h"

#include "gui/framework/ActionListTreeView.h"
#include "gui/framework/BaseConfigForm.h"
#include "gui/framework/EditActionListForm.h"
#include "gui/framework/PlaylistFileDialogs.h"

#include "app/actions/ActionList.h"
#include "app/actions/ActionListAction.h"
#include "app/actions/DummyAction.h"

#include <QAbstractItemModel>
#include <QFile>
#include <QMenu>
#include <QTimer>
#include <QToolButton>

#include <memory>

namespace {

using testsupport::WaitFor;

// Drives the editor against real lists and actions, with the two modal steps answered by the
// tests: ConfirmNextForm presses OK in an action's form, and a file dialog runner supplies the
// path. Editor builds the form without a list, so a test attaches one through SetActionList. The
// classes on offer come from the instance's factory, which holds one class until a test registers
// another. Rows reads what the tree displays, and Shows waits for it to reach an expected state.
class ActionListEditorGuiTest : public ConfigGuiTest {
protected:
    ActionListEditorGuiTest() { fInstance.fFactory.Register<TDummyAction>(IAction::IID); }
    // The runner is set through a free function and would outlast the test, while the lambdas
    // installed below capture locals by reference. Resetting it keeps a later test from calling
    // into a dead stack frame.
    ~ActionListEditorGuiTest() override { SetFileDialogRunner({}); }

    std::unique_ptr<TEditActionListForm> Editor()
    {
        return std::unique_ptr<TEditActionListForm>(
            TBaseConfigPageForm::New<TEditActionListForm>(nullptr, fInstance.Self()));
    }
    Ref<IActionList> NewList()
    {
        return Ref<IActionList>(NewObject<TActionList>(fInstance.Self()));
    }
    Ref<IAction> Dummy(const QString& iTitle = {})
    {
        // Without an argument the title is empty, and the editor's row then falls back to the
        // class caption, "No action".
        Ref<IAction> action(NewObject<TDummyAction>(fInstance.Self()));
        action->SetTitle(iTitle);
        return action;
    }
    static QStringList Rows(TEditActionListForm& iEditor)
    {
        QStringList rows;
        // Only the first column of the top level is read; nested rows would not appear in the
        // result.
        QAbstractItemModel* model = iEditor.ActionTree()->model();
        for (int i = 0; i < model->rowCount(); ++i)
            rows.append(model->index(i, 0).data().toString());
        return rows;
    }
    // Waits (bounded) until the editor shows iRows.
    static bool Shows(TEditActionListForm& iEditor, const QStringList& iRows)
    {
        // Events are processed on every pass so that pending updates of the tree can run. The wait
        // ends at the first match and gives false when the limit passes.
        return WaitFor([&] {
            QCoreApplication::processEvents();
            return Rows(iEditor) == iRows;
        });
    }

    TConfigGuiInstance fInstance;
};

// Presses OK in the next configuration form once it is up (polled within a generous
// limit).
void ConfirmNextForm()
{
    // A modal form blocks its caller, so the press has to come from a timer that fires inside the
    // form's own event loop.
    auto* timer = new QTimer(qApp);
    // Shared ownership, because the lambda goes on counting after this function has returned.
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, qApp, [timer, tries] {
        auto* form = dynamic_cast<TBaseConfigForm*>(QApplication::activeModalWidget());
        // At 10 ms a tick, 3000 tries are about 30 seconds. The 3000th tick without a form falls
        // through, so the timer ends itself without pressing anything.
        if (!form && ++*tries < 3000)
            return;
        // Stopped before OkClick so that no further tick can press again, and deleted later
        // because this code runs inside the timer's own signal.
        timer->stop();
        timer->deleteLater();
        if (form)
            form->OkClick();
    });
    timer->start(10);
}

TEST_F(ActionListEditorGuiTest, RowsShowTheTitleOrTheCaptionAndRenameInPlace)
{
    const auto editor = Editor();
    const Ref<IActionList> list = NewList();
    list->Add(Dummy());
    list->Add(Dummy(QStringLiteral("Named")));
    editor->SetActionList(list);
    ASSERT_TRUE(Shows(*editor, { "No action", "Named" }));

    QAbstractItemModel* model = editor->ActionTree()->model();
    ASSERT_TRUE(model->flags(model->index(0, 0)) & Qt::ItemIsEditable);
    // Writing with the edit role is what an in-place editor does when it commits. The title and
    // the row are checked straight afterwards without waiting, so both must change within this
    // call.
    ASSERT_TRUE(model->setData(model->index(0, 0), QStringLiteral("Jingle"), Qt::EditRole));
    EXPECT_EQ(list->GetItem(0)->GetTitle(), QStringLiteral("Jingle"));
    EXPECT_EQ(Rows(*editor), (QStringList { "Jingle", "Named" }));
}

TEST_F(ActionListEditorGuiTest, OneClassAddsAtOnceThroughItsFormAndSeveralGetAMenu)
{
    const auto editor = Editor();
    const Ref<IActionList> list = NewList();
    editor->SetActionList(list);
    auto* add = editor->findChild<QToolButton*>(QStringLiteral("tbAdd"));
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(add->menu(), nullptr);
    // Has to be armed before the trigger, which does not return until the form is closed.
    ConfirmNextForm();
    editor->AddAction()->trigger();
    EXPECT_EQ(list->GetCount(), 1);
    EXPECT_TRUE(Shows(*editor, { "No action" }));

    // The second class is registered before another editor is built, and the menu is looked up in
    // that new editor.
    fInstance.fFactory.Register<TActionListAction>(IAction::IID);
    const auto two = Editor();
    two->SetActionList(list);
    auto* addOfTwo = two->findChild<QToolButton*>(QStringLiteral("tbAdd"));
    ASSERT_NE(addOfTwo->menu(), nullptr);
    QStringList entries;
    // Flattens one level: an entry with a submenu contributes its leaves, any other entry
    // contributes itself, so the check holds with or without grouping.
    for (QAction* entry : addOfTwo->menu()->actions())
        for (QAction* leaf : entry->menu() ? entry->menu()->actions() : QList<QAction*> { entry })
            entries.append(leaf->text());
    EXPECT_EQ(entries, (QStringList { "No action", "Work an action list" }));
}

TEST_F(ActionListEditorGuiTest, ASavedFileLoadsBackAndNoListMeansNoLoadOrSave)
{
    const auto editor = Editor();
    EXPECT_FALSE(editor->acLoad->isEnabled());
    EXPECT_FALSE(editor->acSave->isEnabled());
    int dialogs = 0;
    // Counts the requests; a count of zero shows that loading gave up before asking for a file.
    SetFileDialogRunner([&](const TFileDialogRequest&) {
        ++dialogs;
        return TFileDialogResult {};
    });
    editor->LoadActionList();
    EXPECT_EQ(dialogs, 0) << "no dialog without a list";

    const QString file = fInstance.fRoot.File(QStringLiteral("Jingles.qva"));
    QString title;
    // Answers saving and loading alike with the same path, and keeps the title so that the test
    // can tell which of the two asked.
    SetFileDialogRunner([&](const TFileDialogRequest& iRequest) {
        title = iRequest.Title;
        return TFileDialogResult { true, { file }, 1 };
    });
    const Ref<IActionList> saved = NewList();
    saved->Add(Dummy(QStringLiteral("First")));
    saved->Add(Dummy());
    editor->SetActionList(saved);
    EXPECT_TRUE(editor->acSave->isEnabled());
    editor->SaveActionList();
    EXPECT_EQ(title, QStringLiteral("Save Action List"));
    ASSERT_TRUE(QFile::exists(file));

    const Ref<IActionList> loaded = NewList();
    // This entry must vanish: loading replaces the content, leaving two actions where appending
    // would give three.
    loaded->Add(Dummy(QStringLiteral("Replaced")));
    editor->SetActionList(loaded);
    editor->LoadActionList();
    EXPECT_EQ(title, QStringLiteral("Load Action List"));
    EXPECT_TRUE(Shows(*editor, { "First", "No action" }));
    EXPECT_EQ(loaded->GetCount(), 2);
}

} // namespace
