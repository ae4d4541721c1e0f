#pragma once

// TBaseListConfigPageForm: a configuration page around a list view, with Add (a plain
// button for one item class, a menu grouped by class category for several), Remove and
// Configure. A new object is added only when its configuration form (when it has one)
// accepts it: prepared (PreConfigureObject), then configured and added on OK, or, with the
// add-before-configure flag, added first and removed again when the configuration is
// cancelled. Descendants make the view, set its list and the item classes before FormCreate
// runs. Main thread only.

#include "gui/framework/BaseConfigPageForm.h"
#include "gui/framework/BaseListTreeView.h"

#include <QList>

class QAction;
class QMenu;
class QToolBar;
class QToolButton;

class TBaseListConfigPageForm : public TBaseConfigPageForm {
    Q_OBJECT
public:
    TBaseListConfigPageForm(QWidget* iOwner, bool iRuntime, const Ref<IInstanceData>& iInstance,
        const TConfigPageClass* iClass);

    TBaseListTreeView* TreeView() const { return fTreeView; }
    const QList<Ref<IFactoryClass>>& ItemClasses() const { return fItemClasses; }
    void SetItemClasses(const QList<Ref<IFactoryClass>>& iClasses);
    bool ReadOnly() const { return fReadOnly; }
    void SetReadOnly(bool iValue);
    QAction* AddAction() const { return acAdd; }
    QAction* RemoveAction() const { return acRemove; }
    QAction* ConfigureAction() const { return acConfigure; }
    QMenu* AddMenu() const { return mnuAdd; }

    // Makes an object of the class and hands it to AddItem.
    void AddItemOfClass(const Ref<IFactoryClass>& iClass);
    virtual void AddItem(const Ref<IInterface>& iItem);
    virtual void ConfigureFocusedItem();
    // With the user's agreement, deletes the selection.
    void RemoveSelected();
    virtual void SetEditContext(TEditContext iContext) { fEditContext = iContext; }
    virtual void SetList(const Ref<IBaseList>& iList);
    // The enabled states of the actions.
    virtual void UpdateActions();

protected:
    void FormCreate() override;
    // Double click on a node: ConfigureFocusedItem.
    virtual void TreeDblClick() { ConfigureFocusedItem(); }
    void BuildAddButton();

    QToolBar* tbToolbar;
    QToolButton* tbAdd;
    QWidget* pnlTreeView;
    QMenu* mnuAdd;
    QAction* acAdd;
    QAction* acRemove;
    QAction* acConfigure;

    TBaseListTreeView* fTreeView = nullptr;
    QList<Ref<IFactoryClass>> fItemClasses;
    bool fAddBeforeConfigure = false;
    TEditContext fEditContext = nullptr;
    bool fReadOnly = false;
};
