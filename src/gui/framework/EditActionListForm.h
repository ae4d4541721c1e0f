#pragma once

// TEditActionListForm: the editor of an action list that every window embeds where actions
// are set up (events, cue markers, item start and stop actions, triggers, nested lists).
// Add offers every registered action class (an action with a configuration form is added
// once its form was confirmed), Configure opens the focused action's form, Remove asks
// first; Load and Save read and write the whole list as an action-list file. The list
// belongs to the caller: a caller that must be able to cancel hands in a copy. Made with
// TBaseConfigPageForm::New. Main thread only.

#include "gui/framework/BaseListConfigPageForm.h"

class IActionList;
class TActionListTreeView;

class TEditActionListForm : public TBaseListConfigPageForm {
    Q_OBJECT
public:
    static const TConfigPageClass& Class();

    TEditActionListForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance);
    // For pages that are action list editors of their own class.
    TEditActionListForm(QWidget* iOwner, bool iRuntime, const Ref<IInstanceData>& iInstance,
        const TConfigPageClass* iClass);

    // The list edited and shown; none empties the editor.
    void SetActionList(const Ref<IActionList>& iList);
    // Shows and returns a copy of iSource to edit, for callers that take the actions back
    // only on OK: a new list of the factory (a clone of iSource's class without one)
    // holding clones of its actions. None without a source.
    Ref<IActionList> EditCopyOf(const Ref<IActionList>& iSource);
    // The list shown, also when it came through the list page's own SetList.
    const Ref<IActionList>& ActionList() const;
    TActionListTreeView* ActionTree() const { return fActionTree; }

    // Ask for a file and replace the shown list's content with it, or write the list to
    // it; nothing without a list or when the dialog is cancelled. Read and write errors
    // pass to the caller.
    void LoadActionList();
    void SaveActionList();

    void UpdateActions() override;

    QAction* acLoad;
    QAction* acSave;

private:
    TActionListTreeView* fActionTree;
};
