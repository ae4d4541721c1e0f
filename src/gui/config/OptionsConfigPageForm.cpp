/*
 * Shows the instance's global options as a check list and carries changes back in two stages.
 * ApplySettings moves the check marks into the instance, and SaveSettings moves the instance's
 * options into the configuration. The instance is thus the link between both stages.
 */
#include "gui/config/OptionsConfigPageForm.h"

#include "gui/config/ConfigPageClassOf.h"
#include "gui/config/ConfigSheetControls.h"

#include "gui/framework/GUIEnumSet.h"

#include "core/InstanceDataIntf.h"
#include "core/InstanceTypes.h"
#include "core/Translate.h"

#include <QListWidget>
#include <QTabWidget>
#include <QVBoxLayout>

const TConfigPageClass& TOptionsConfigPageForm::Class()
{
    // Built on the first call and then shared, so the address handed to the base constructor stays
    // valid for the page's lifetime.
    static const TConfigPageClass sClass = ConfigPageClassOf<TOptionsConfigPageForm>(
        "TOptionsConfigPageForm", "Options", "Miscellaneous\\Options", true);
    return sClass;
}

TOptionsConfigPageForm::TOptionsConfigPageForm(
    QWidget* iOwner, bool iRuntime, const Ref<IInstanceData>& iInstance)
    : TBaseConfigPageForm(iOwner, iRuntime, iInstance, &Class())
{
    auto* layout = new QVBoxLayout(pnlMain);
    auto* tabs = new QTabWidget(pnlMain);
    layout->addWidget(tabs);
    auto* page = new QWidget(tabs);
    tabs->addTab(page, _("Misc. Options"));
    auto* pageLayout = new QVBoxLayout(page);
    clbGlobalOptions = NewCheckList(page, QStringLiteral("clbGlobalOptions"));
    pageLayout->addWidget(clbGlobalOptions);
    TGUIEnumSet<TGlobalOption>::ToCheckListBox(clbGlobalOptions, Instance()->GetOptions());
}

TOptionsConfigPageForm::~TOptionsConfigPageForm() = default;

void TOptionsConfigPageForm::ApplySettings()
{
    TBaseConfigPageForm::ApplySettings();
    Instance()->SetOptions(TGUIEnumSet<TGlobalOption>::FromCheckListBox(clbGlobalOptions));
}

void TOptionsConfigPageForm::SaveSettings()
{
    TBaseConfigPageForm::SaveSettings();
    // Takes the options from the instance, not from the check list: marks changed since the last
    // ApplySettings are not written.
    TEnumSet<TGlobalOption>::ToConfig(Instance()->GetConfig(), QStringLiteral("Quorvane"),
        QStringLiteral("Options"), Instance()->GetOptions());
}
