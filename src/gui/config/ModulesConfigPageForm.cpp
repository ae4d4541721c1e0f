#include "gui/config/ModulesConfigPageForm.h"

#include "gui/config/ConfigPageClassOf.h"

#include "core/InstanceDataIntf.h"
#include "core/InstanceObject.h"
#include "core/InstanceObjectClassConfig.h"
#include "core/ModuleListIntf.h"
#include "core/Translate.h"

#include <QHeaderView>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

const TConfigPageClass& TModulesConfigPageForm::Class()
{
    static const TConfigPageClass sClass = ConfigPageClassOf<TModulesConfigPageForm>(
        "TModulesConfigPageForm", "Modules", "Advanced\\Modules", true);
    return sClass;
}

TModulesConfigPageForm::TModulesConfigPageForm(
    QWidget* iOwner, bool iRuntime, const Ref<IInstanceData>& iInstance)
    : TBaseConfigPageForm(iOwner, iRuntime, iInstance, &Class())
{
    auto* layout = new QVBoxLayout(pnlMain);
    auto* tabs = new QTabWidget(pnlMain);
    layout->addWidget(tabs);
    lvEnabledModules = new QTreeWidget(tabs);
    lvEnabledModules->setObjectName(QStringLiteral("lvEnabledModules"));
    lvEnabledModules->setRootIsDecorated(false);
    lvEnabledModules->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvEnabledModules->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvEnabledModules->setHeaderLabels({ _("Name"), _("Description") });
    lvEnabledModules->header()->resizeSection(0, 100);
    tabs->addTab(lvEnabledModules, _("Enabled Modules"));

    if (const Ref<IModuleList> modules = Instance()->GetModules())
        for (std::int32_t i = 0; i < modules->GetCount(); ++i) {
            const Ref<IModule> module = modules->GetItem(i);
            auto* object = dynamic_cast<TInstanceObject*>(module.get());
            if (!object)
                continue;
            const TInstanceObjectClassConfig& config = object->ClassConfig();
            new QTreeWidgetItem(lvEnabledModules, { config.ID, _(config.Description) });
        }
    lvEnabledModules->sortItems(0, Qt::AscendingOrder);
    lvEnabledModules->resizeColumnToContents(0);
}

TModulesConfigPageForm::~TModulesConfigPageForm() = default;
