#include "core/InstanceAccess.h"
#include "gui/framework/ControlPanelForm.h"

#include "gui/framework/BaseConfigPageForm.h"
#include "gui/framework/ConfigMenuTree.h"
#include "gui/framework/ConfigPageIntf.h"
#include "gui/framework/ConfirmationBox.h"
#include "gui/framework/GUIDSupport.h"
#include "gui/framework/ModalState.h"

#include "core/ConfigurationIntf.h"
#include "core/FactoryIntf.h"
#include "core/InstanceTypes.h"
#include "core/Translate.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QShowEvent>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <functional>

namespace {

const QString kPreferences = QStringLiteral("preferences");
const QString kSection = QStringLiteral("ControlPanel");
const QString kActivePage = QStringLiteral("ActivePage");

// Removes the nodes under iParent (the top level for none) that have no page and no
// children, after their own children had the same treatment.
void RemoveEmptyNodes(QTreeWidget* iTree, QTreeWidgetItem* iParent)
{
    const int count = iParent ? iParent->childCount() : iTree->topLevelItemCount();
    for (int i = count - 1; i >= 0; --i) {
        QTreeWidgetItem* node = iParent ? iParent->child(i) : iTree->topLevelItem(i);
        RemoveEmptyNodes(iTree, node);
        if (ConfigMenuPageIndex(node) < 0 && node->childCount() == 0)
            delete node;
    }
}

} // namespace

TControlPanelForm::TControlPanelForm(
    QWidget* iOwner, const TGUID& iDefaultPage, const Ref<IInstanceData>& iInstance)
    : TBaseInstanceForm(iOwner, iInstance)
    , fModal(new TModalState(this))
    , fDefaultPage(iDefaultPage)
{
    setWindowFlags(Qt::Dialog);
    QVBoxLayout* layout = NewConfigMenuArea(this, 220, tvMenu, pcConfig);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    btnOk = new QPushButton(QStringLiteral("OK"), this);
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnSaveConfig = new QPushButton(QStringLiteral("Save Configuration"), this);
    btnApply = new QPushButton(QStringLiteral("Apply"), this);
    btnOk->setDefault(true);
    btnCancel->setShortcut(Qt::Key_Escape);
    for (QPushButton* button : { btnOk, btnCancel, btnSaveConfig, btnApply })
        buttons->addWidget(button);
    layout->addLayout(buttons);
    connect(btnOk, &QPushButton::clicked, this, [this] { OkClick(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { CancelClick(); });
    connect(btnSaveConfig, &QPushButton::clicked, this, [this] { SaveConfigClick(); });
    connect(btnApply, &QPushButton::clicked, this, [this] { ApplyClick(); });
    // The selection, not the current item, switches pages: the tree makes its first node
    // current on focus without selecting it.
    connect(tvMenu, &QTreeWidget::itemSelectionChanged, this, [this] {
        const QList<QTreeWidgetItem*> selected = tvMenu->selectedItems();
        if (!selected.isEmpty())
            MenuChanged(selected.front());
    });
    resize(800, 560);
    FormCreate();
}

void TControlPanelForm::FormCreate()
{
    setWindowTitle(QStringLiteral("K&V STROVEL ") + _(QStringLiteral("Control Panel")));
    fAutoSave = InstanceOptions(Instance()).Contains(goControlPanelAutoSave);
    btnSaveConfig->setVisible(!fAutoSave);
    Ref<IFactory> factory = InstanceFactory(Instance());
    if (!factory)
        return;
    for (const Ref<IFactoryClass>& factoryClass : factory->GetClasses(IConfigPageAdapter::IID)) {
        Ref<IConfigPageAdapter> adapter = Supports<IConfigPageAdapter>(factoryClass);
        if (!adapter || !adapter->IsRuntimePage())
            continue;
        int index = -1;
        TBaseConfigPageForm* page = AddConfigPageSheet(pcConfig, *adapter, Instance(), true, index);
        if (!page)
            continue;
        fPages.push_back(page);
        PlaceConfigPageNode(tvMenu, adapter->GetConfigPath(), index);
    }
    RemoveEmptyNodes(tvMenu, nullptr);
}

TControlPanelForm::~TControlPanelForm()
{
    TBaseConfigPageForm* active = ActivePage();
    const QString id = active && active->FormClass() ? active->FormClass()->ID : QString();
    if (Ref<IConfiguration> config = InstanceConfig(Instance()))
        config->WriteString(kPreferences, kSection, kActivePage, id);
    for (TBaseConfigPageForm* page : fPages)
        delete page;
    fPages.clear();
}

TBaseConfigPageForm* TControlPanelForm::ActivePage() const
{
    if (fActiveSheet < 0)
        return nullptr;
    for (TBaseConfigPageForm* page : fPages)
        if (pcConfig->indexOf(page->parentWidget()) == fActiveSheet)
            return page;
    return nullptr;
}

void TControlPanelForm::showEvent(QShowEvent* iEvent)
{
    TBaseInstanceForm::showEvent(iEvent);
    if (!fFirstShow)
        return;
    fFirstShow = false;
    QString remembered;
    if (Ref<IConfiguration> config = InstanceConfig(Instance()))
        remembered = config->ReadString(kPreferences, kSection, kActivePage, QString());
    const bool last = fDefaultPage == kLastPage;
    QTreeWidgetItem* match = nullptr;
    ForEachConfigMenuNode(tvMenu, [&](QTreeWidgetItem* iNode) {
        const int index = ConfigMenuPageIndex(iNode);
        if (index < 0)
            return false;
        for (TBaseConfigPageForm* page : fPages) {
            if (pcConfig->indexOf(page->parentWidget()) != index)
                continue;
            const bool supports = !last && SupportsGUID(page, fDefaultPage);
            if (supports || (last && page->FormClass() && page->FormClass()->ID == remembered))
                match = iNode;
        }
        return match != nullptr;
    });
    if (match) {
        tvMenu->scrollToItem(match);
        tvMenu->setCurrentItem(match);
        match->setSelected(true);
        MenuChanged(match);
    }
}

void TControlPanelForm::MenuChanged(QTreeWidgetItem* iNode)
{
    if (!iNode)
        return;
    const int index = ConfigMenuPageIndex(iNode);
    if (index >= 0) {
        pcConfig->setCurrentIndex(index);
        fActiveSheet = index;
    }
    iNode->setExpanded(true);
}

void TControlPanelForm::FlushConfiguration()
{
    if (Ref<IConfiguration> config = InstanceConfig(Instance()))
        config->Flush();
}

void TControlPanelForm::ApplyClick()
{
    for (TBaseConfigPageForm* page : fPages)
        page->ApplySettings();
}

void TControlPanelForm::OkClick()
{
    for (TBaseConfigPageForm* page : fPages) {
        page->ApplySettings();
        if (fAutoSave)
            page->SaveSettings();
    }
    if (fAutoSave)
        FlushConfiguration();
    fModal->SetResult(mrOk);
}

void TControlPanelForm::SaveConfigClick()
{
    if (fAutoSave
        || !AskConfirmation(
            this, QStringLiteral("Permanently save the current configuration?"), true))
        return;
    for (TBaseConfigPageForm* page : fPages)
        page->ApplySettings();
    for (TBaseConfigPageForm* page : fPages)
        page->SaveSettings();
    FlushConfiguration();
}

void TControlPanelForm::CancelClick()
{
    if (AskConfirmation(this, QStringLiteral("Discard all changes and close?"), false))
        fModal->SetResult(mrCancel);
}
