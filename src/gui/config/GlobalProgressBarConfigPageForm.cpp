/*
 * Shows the global progress bar's options as a check list and stores the ticked set in the GUI
 * configuration. The constructor reads the set straight from the configuration into the list, so
 * no copy is held between load and save: the list itself is the state, and SaveSettings reads it
 * back. Both directions use the same category and section constant, which must stay the same for
 * saved options to be found again.
 */
#include "gui/config/GlobalProgressBarConfigPageForm.h"

#include "gui/config/ConfigPageClassOf.h"
#include "gui/config/ConfigSheetControls.h"
#include "gui/config/SettingsCategories.h"
#include "gui/config/SettingsPageControls.h"

#include "gui/widgets/ProgressBar.h"

#include "gui/framework/GUIEnumSet.h"

#include "core/ConfigurationIntf.h"
#include "core/Translate.h"

#include <QGroupBox>
#include <QListWidget>
#include <QVBoxLayout>

namespace {

const QString kProgressBarSection = QStringLiteral("ProgressBar");

} // namespace

const TConfigPageClass& TGlobalProgressBarConfigPageForm::Class()
{
    // Built on the first call and kept for the program's life, so the constructor can hand its
    // address to the base class.
    static const TConfigPageClass sClass = ConfigPageClassOf<TGlobalProgressBarConfigPageForm>(
        "TGlobalProgressBarConfigPageForm", "Progress Bar", "GUI\\Progress Bar", false);
    return sClass;
}

TGlobalProgressBarConfigPageForm::TGlobalProgressBarConfigPageForm(
    QWidget* iOwner, bool iRuntime, const Ref<IInstanceData>& iInstance)
    : TBaseConfigPageForm(iOwner, iRuntime, iInstance, &Class())
{
    auto* layout = new QVBoxLayout(pnlMain);
    QGroupBox* group = NewGroup(pnlMain, layout, _("Global Progress Bar"));
    clbGlobalProgressBarOptions
        = NewCheckList(group, QStringLiteral("clbGlobalProgressBarOptions"));
    group->layout()->addWidget(clbGlobalProgressBarOptions);
    TGUIEnumSet<TProgressBarOption>::ToCheckListBox(clbGlobalProgressBarOptions,
        TEnumSet<TProgressBarOption>::FromConfig(Instance()->GetConfig(), kGuiConfigCategory,
            kProgressBarSection, TProgressBarOptions { pboRamp, pboSplit }));
}

TGlobalProgressBarConfigPageForm::~TGlobalProgressBarConfigPageForm() = default;

void TGlobalProgressBarConfigPageForm::SaveSettings()
{
    TBaseConfigPageForm::SaveSettings();
    TEnumSet<TProgressBarOption>::ToConfig(Instance()->GetConfig(), kGuiConfigCategory,
        kProgressBarSection,
        TGUIEnumSet<TProgressBarOption>::FromCheckListBox(clbGlobalProgressBarOptions));
}
