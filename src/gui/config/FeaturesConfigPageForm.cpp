/*
 * Shows the runtime features as a check list and stores the ticked ones as a set in the main
 * configuration. The constructor fills the list straight from the configuration and SaveSettings
 * writes it straight back, so no other object holds the state meanwhile. Both go through the same
 * category and section name, which have to stay equal for a saved choice to be found again.
 */
#include "gui/config/FeaturesConfigPageForm.h"

#include "gui/config/SettingsCategories.h"

#include "gui/config/ConfigPageClassOf.h"
#include "gui/config/ConfigSheetControls.h"

#include "gui/framework/GUIEnumSet.h"

#include "core/ConfigurationIntf.h"
#include "core/InstanceDataIntf.h"
#include "core/InstanceTypes.h"
#include "core/Translate.h"

#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

namespace {

const QString kEnabledFeatures = QStringLiteral("EnabledFeatures");

} // namespace

const TConfigPageClass& TFeaturesConfigPageForm::Class()
{
    static const TConfigPageClass sClass = ConfigPageClassOf<TFeaturesConfigPageForm>(
        "TFeaturesConfigPageForm", "Runtime Features", "Miscellaneous\\Runtime Features", false);
    return sClass;
}

TFeaturesConfigPageForm::TFeaturesConfigPageForm(
    QWidget* iOwner, bool iRuntime, const Ref<IInstanceData>& iInstance)
    : TBaseConfigPageForm(iOwner, iRuntime, iInstance, &Class())
{
    auto* layout = new QVBoxLayout(pnlMain);
    auto* text
        = new QLabel(_("Clear a checkbox below to disable the feature at runtime."), pnlMain);
    text->setWordWrap(true);
    layout->addWidget(text);
    clbFeatures = NewCheckList(pnlMain, QStringLiteral("clbFeatures"));
    layout->addWidget(clbFeatures);
    // DefaultQuorvaneFeatures is the set passed along for a configuration that has no stored
    // choice yet.
    TGUIEnumSet<TQuorvaneFeature>::ToCheckListBox(clbFeatures,
        TEnumSet<TQuorvaneFeature>::FromConfig(Instance()->GetConfig(), kMainConfigCategory,
            kEnabledFeatures, DefaultQuorvaneFeatures));
}

TFeaturesConfigPageForm::~TFeaturesConfigPageForm() = default;

void TFeaturesConfigPageForm::SaveSettings()
{
    TBaseConfigPageForm::SaveSettings();
    // The set is rebuilt from the boxes here, so ticks changed before this call have no effect
    // until then.
    TEnumSet<TQuorvaneFeature>::ToConfig(Instance()->GetConfig(), kMainConfigCategory,
        kEnabledFeatures, TGUIEnumSet<TQuorvaneFeature>::FromCheckListBox(clbFeatures));
}
