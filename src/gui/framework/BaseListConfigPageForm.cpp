#include "gui/framework/BaseListConfigPageForm.h"

#include "gui/framework/MenuText.h"

#include "gui/framework/ConfigFormAdapter.h"
#include "gui/framework/ConfirmationBox.h"

#include "core/InstanceObjectIntf.h"
#include "core/Translate.h"

#include <QMenu>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

} // namespace

TBaseListConfigPageForm::TBaseListConfigPageForm(QWidget* iOwner, bool iRuntime,
    const Ref<IInstanceData>& iInstance, const TConfigPageClass* iClass)
    : TBaseConfigPageForm(iOwner, iRuntime, iInstance, iClass)
{
    auto* layout = new QVBoxLayout(pnlMain);
    layout->setContentsMargins(0, 0, 0, 0);
    tbToolbar = new QToolBar(pnlMain);
    tbToolbar->setObjectName(QStringLiteral("tbToolbar"));
    tbToolbar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    layout->addWidget(tbToolbar);
    pnlTreeView = new QWidget(pnlMain);
    pnlTreeView->setObjectName(QStringLiteral("pnlTreeView"));
    auto* treeLayout = new QVBoxLayout(pnlTreeView);
    treeLayout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(pnlTreeView, 1);

    acAdd = new QAction(QStringLiteral("Add..."), this);
    acRemove = new QAction(QStringLiteral("Remove"), this);
    acConfigure = new QAction(QStringLiteral("Configure"), this);
    mnuAdd = new QMenu(this);
    tbAdd = new QToolButton(tbToolbar);
    tbAdd->setObjectName(QStringLiteral("tbAdd"));
    tbAdd->setDefaultAction(acAdd);
    tbAdd->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    tbToolbar->addWidget(tbAdd);
    tbToolbar->addAction(acRemove);
    tbToolbar->addAction(acConfigure);

    connect(acAdd, &QAction::triggered, this, [this] {
        if (fItemClasses.size() == 1)
            AddItemOfClass(fItemClasses.front());
        else if (fItemClasses.size() > 1)
            tbAdd->showMenu();
    });
    connect(acRemove, &QAction::triggered, this, [this] { RemoveSelected(); });
    connect(acConfigure, &QAction::triggered, this, [this] { ConfigureFocusedItem(); });
}

void TBaseListConfigPageForm::FormCreate()
{
    TBaseConfigPageForm::FormCreate();
    if (fTreeView) {
        fTreeView->setParent(pnlTreeView);
        pnlTreeView->layout()->addWidget(fTreeView);
        fTreeView->SetDeleteConfirmation(true);
        connect(fTreeView, &TBaseListTreeView::NodeDoubleClicked, this, [this] { TreeDblClick(); });
        connect(fTreeView, &TBaseListTreeView::FocusChanged, this, [this] { UpdateActions(); });
        connect(fTreeView, &TBaseListTreeView::SelectionChanged, this, [this] { UpdateActions(); });
    }
    BuildAddButton();
    UpdateActions();
}

void TBaseListConfigPageForm::SetItemClasses(const QList<Ref<IFactoryClass>>& iClasses)
{
    fItemClasses = iClasses;
    BuildAddButton();
}

void TBaseListConfigPageForm::SetReadOnly(bool iValue)
{
    fReadOnly = iValue;
    if (fTreeView)
        fTreeView->SetReadOnly(iValue);
    UpdateActions();
}

void TBaseListConfigPageForm::BuildAddButton()
{
    mnuAdd->clear();
    if (fItemClasses.size() <= 1) {
        tbAdd->setMenu(nullptr);
        tbAdd->setPopupMode(QToolButton::DelayedPopup);
        return;
    }
    QList<QPair<QString, QMenu*>> categories;
    for (const Ref<IFactoryClass>& itemClass : fItemClasses) {
        const QString category = itemClass->GetClassCategory();
        if (category.isEmpty())
            continue;
        bool known = false;
        for (const auto& entry : categories)
            known = known || entry.first == category;
        if (!known)
            categories.append({ category, mnuAdd->addMenu(MenuText(category)) });
    }
    for (const Ref<IFactoryClass>& itemClass : fItemClasses) {
        QMenu* menu = mnuAdd;
        for (const auto& entry : categories)
            if (entry.first == itemClass->GetClassCategory())
                menu = entry.second;
        QAction* entry = menu->addAction(MenuText(itemClass->GetClassDescription()));
        connect(entry, &QAction::triggered, this, [this, itemClass] { AddItemOfClass(itemClass); });
    }
    tbAdd->setMenu(mnuAdd);
    tbAdd->setPopupMode(QToolButton::MenuButtonPopup);
}

void TBaseListConfigPageForm::AddItemOfClass(const Ref<IFactoryClass>& iClass)
{
    if (Ref<IInterface> item = iClass->CreateInstance(Instance()))
        AddItem(item);
}

void TBaseListConfigPageForm::AddItem(const Ref<IInterface>& iItem)
{
    Ref<IBaseList> list = fTreeView ? fTreeView->List() : Ref<IBaseList>();
    if (!list || !iItem)
        return;
    Ref<IConfigFormAdapter> adapter = GetConfigFormAdapter(Instance(), iItem);
    if (!adapter) {
        list->Add(iItem);
        return;
    }
    if (!adapter->PreConfigureObject(Instance(), iItem, fEditContext))
        return;
    if (fAddBeforeConfigure) {
        list->Add(iItem);
        if (!adapter->ConfigureObject(Instance(), iItem, fEditContext))
            list->Remove(iItem);
    } else if (adapter->ConfigureObject(Instance(), iItem, fEditContext)) {
        list->Add(iItem);
    }
}

void TBaseListConfigPageForm::ConfigureFocusedItem()
{
    if (!fTreeView || fReadOnly)
        return;
    TListTreeNode* node = fTreeView->FocusedNode();
    if (!node)
        return;
    const QModelIndex index = fTreeView->Model()->IndexOf(node);
    if (!fTreeView->selectionModel()->isRowSelected(index.row(), index.parent()))
        return;
    Ref<IInterface> item = fTreeView->GetListItemOfNode(node);
    if (Ref<IConfigFormAdapter> adapter = GetConfigFormAdapter(Instance(), item))
        adapter->ConfigureObject(Instance(), item, fEditContext);
}

void TBaseListConfigPageForm::RemoveSelected()
{
    if (!fTreeView || fReadOnly || !fTreeView->List())
        return;
    if (AskConfirmation(this, QStringLiteral("Remove selected items?"), false))
        fTreeView->DeleteSelected();
}

void TBaseListConfigPageForm::SetList(const Ref<IBaseList>& iList)
{
    if (fTreeView)
        fTreeView->SetList(iList);
    UpdateActions();
}

void TBaseListConfigPageForm::UpdateActions()
{
    const bool hasList = fTreeView && fTreeView->List();
    acAdd->setEnabled(!fReadOnly && hasList && !fItemClasses.isEmpty());
    const bool focused = hasList && fTreeView->FocusedNode();
    acConfigure->setEnabled(!fReadOnly && focused);
    acRemove->setEnabled(!fReadOnly && focused);
}
