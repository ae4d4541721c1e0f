/*
 * Specialises the list page for actions: the constructor supplies the action classes on offer and
 * a tree that displays the list, and adds Load and Save to the inherited toolbar. The tree holds
 * the current list, so setting, copying, loading and saving all go through it instead of a second
 * reference kept here. Load and Save change or read that list in place, using a file request that
 * differs only in direction and title.
 */
#include "gui/framework/EditActionListForm.h"

#include "gui/framework/ActionListTreeView.h"
#include "gui/framework/PlaylistFileDialogs.h"

#include "app/actions/ActionsIntf.h"

#include "core/FactoryIntf.h"
#include "core/FileRoutines.h"
#include "core/InstanceAccess.h"
#include "core/Translate.h"

#include <QToolBar>

namespace {

TFileDialogRequest ActionListFileRequest(bool iSave)
{
    TFileDialogRequest request;
    request.Save = iSave;
    request.Title = iSave ? _("Save Action List") : _("Load Action List");
    request.Filter = GetActionListFileFilter();
    request.DefaultSuffix = QStringLiteral("qva");
    return request;
}

} // namespace

// One object is built on the first call and kept for the whole run, because its address serves as
// the page's class and must stay valid.
const TConfigPageClass& TEditActionListForm::Class()
{
    static const TConfigPageClass sClass = [] {
        TConfigPageClass c;
        c.Form.ID = QStringLiteral("ActionList");
        c.Form.Description = QStringLiteral("Actions");
        c.Parent = &TBaseConfigPageForm::Class();
        return c;
    }();
    return sClass;
}

TEditActionListForm::TEditActionListForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance)
    : TEditActionListForm(iOwner, false, iInstance, &Class())
{
}

TEditActionListForm::TEditActionListForm(QWidget* iOwner, bool iRuntime,
    const Ref<IInstanceData>& iInstance, const TConfigPageClass* iClass)
    : TBaseListConfigPageForm(iOwner, iRuntime, iInstance, iClass)
{
    if (const Ref<IFactory> factory = InstanceFactory(iInstance))
        fItemClasses = factory->GetClasses(IAction::IID);
    fActionTree = new TActionListTreeView(pnlTreeView, iInstance);
    fActionTree->setObjectName(QStringLiteral("tvActions"));
    // The inherited page code works through fTreeView, while fActionTree keeps the same widget
    // under its own type for ActionList().
    fTreeView = fActionTree;
    tbToolbar->addSeparator();
    acLoad = tbToolbar->addAction(_("Load"));
    acSave = tbToolbar->addAction(_("Save"));
    connect(acLoad, &QAction::triggered, this, [this] { LoadActionList(); });
    connect(acSave, &QAction::triggered, this, [this] { SaveActionList(); });
}

void TEditActionListForm::SetActionList(const Ref<IActionList>& iList)
{
    SetList(Ref<IBaseList>(iList.get()));
}

Ref<IActionList> TEditActionListForm::EditCopyOf(const Ref<IActionList>& iSource)
{
    Ref<IActionList> copy;
    if (iSource) {
        if (const Ref<IFactory> factory = InstanceFactory(Instance()))
            copy = factory->CreateActionList();
        if (copy)
            copy->Copy(Ref<ISerializableList>(iSource.get()));
        else
            copy = Supports<IActionList>(iSource->CloneList());
    }
    // The very object returned is the one shown, so edits made in the form appear directly in the
    // caller's copy; a null copy empties the editor.
    SetActionList(copy);
    return copy;
}

const Ref<IActionList>& TEditActionListForm::ActionList() const
{
    return fActionTree->ActionList();
}

void TEditActionListForm::LoadActionList()
{
    // ActionList() returns a reference into the tree; this own Ref keeps the list alive while the
    // file dialog is open.
    const Ref<IActionList> list = ActionList();
    if (!list)
        return;
    const TFileDialogResult result = RunFileDialog(ActionListFileRequest(false));
    if (result.Accepted && !result.Files.isEmpty())
        list->LoadFromFile(result.Files.first());
}

void TEditActionListForm::SaveActionList()
{
    const Ref<IActionList> list = ActionList();
    if (!list)
        return;
    const TFileDialogResult result = RunFileDialog(ActionListFileRequest(true));
    if (result.Accepted && !result.Files.isEmpty())
        list->SaveToFile(result.Files.first());
}

void TEditActionListForm::UpdateActions()
{
    TBaseListConfigPageForm::UpdateActions();
    const bool shown = fTreeView && fTreeView->List();
    acLoad->setEnabled(shown);
    acSave->setEnabled(shown);
}
