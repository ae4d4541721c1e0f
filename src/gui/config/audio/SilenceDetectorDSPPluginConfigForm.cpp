/*
 * Edits a silence detector: its threshold, its duration and two action lists, one for silence and
 * one for recovery. DoLoad fills the boxes and gives each list editor a copy to work on, and
 * DoSave writes the numbers and copies the lists back. Edits to the actions thus stay out of the
 * plugin until DoSave. Both methods run the base form's part first and stop there if the edited
 * object is no ISilenceDetectorDSPPlugin.
 */
#include "gui/config/audio/SilenceDetectorDSPPluginConfigForm.h"

#include "gui/framework/EditActionListForm.h"

#include "audio/SilenceDetectorIntf.h"

#include "app/actions/ActionsIntf.h"

#include "core/Translate.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QSpinBox>
#include <QVBoxLayout>

#include <cmath>

const TConfigFormClass& TSilenceDetectorDSPPluginConfigForm::Class()
{
    // Built on the first call and kept, so the reference stays valid and each call returns the
    // same object, which the constructor also hands to the base form.
    static const TConfigFormClass sClass = ConfigFormClassOf<TSilenceDetectorDSPPluginConfigForm>(
        "TSilenceDetectorDSPPluginConfigForm", TBaseBassDSPPluginConfigForm::Class(),
        { ISilenceDetectorDSPPlugin::IID }, "Sound Processing Configuration");
    return sClass;
}

TSilenceDetectorDSPPluginConfigForm::TSilenceDetectorDSPPluginConfigForm(QWidget* iOwner,
    const Ref<IInstanceData>& iInstance, const Ref<IInterface>& iObject, TEditContext iContext)
    : TBaseBassDSPPluginConfigForm(iOwner, iInstance, iObject, iContext, &Class())
{
    gbDetection = new QGroupBox(_("Detection Parameters"), tsSettings);
    gbDetection->setObjectName(QStringLiteral("gbDetection"));
    auto* detection = new QFormLayout(gbDetection);
    udThreshold = new QSpinBox(gbDetection);
    udThreshold->setObjectName(QStringLiteral("udThreshold"));
    udThreshold->setRange(-100, 0);
    detection->addRow(_("Threshold (dBFS):"), udThreshold);
    udDuration = new QSpinBox(gbDetection);
    udDuration->setObjectName(QStringLiteral("udDuration"));
    udDuration->setRange(1, 9999);
    udDuration->setValue(1);
    detection->addRow(_("Duration (seconds):"), udDuration);
    SettingsLayout()->addWidget(gbDetection);

    // Builds one titled box with an action editor in it. The box and form parameters are
    // references to members, so each call sets the pair it is given. The equal stretch of 1 lets
    // the two boxes share the spare height.
    auto group = [&](QGroupBox*& oBox, TEditActionListForm*& oForm, const QString& iTitle,
                     const char* iName) {
        oBox = new QGroupBox(iTitle, tsSettings);
        oBox->setObjectName(QString::fromLatin1(iName));
        auto* layout = new QVBoxLayout(oBox);
        oForm = TBaseConfigPageForm::New<TEditActionListForm>(oBox, iInstance);
        layout->addWidget(oForm);
        SettingsLayout()->addWidget(oBox, 1);
    };
    group(gbSilenceActions, fSilenceActionsForm, _("Actions on Silence"), "gbSilenceActions");
    group(gbRecoveryActions, fRecoveryActionsForm, _("Actions on Recovery"), "gbRecoveryActions");
    setMinimumSize(420, 480);
    resize(520, 640);
}

// The editors go first: they observe the copies through the instance's queues.
TSilenceDetectorDSPPluginConfigForm::~TSilenceDetectorDSPPluginConfigForm()
{
    // This body runs before the members and the base class are destroyed, so the editors go while
    // everything they use still exists. Deleting a child widget also removes it from its parent,
    // so its box will not delete it again.
    delete fSilenceActionsForm;
    delete fRecoveryActionsForm;
}

void TSilenceDetectorDSPPluginConfigForm::DoLoad()
{
    TBaseBassDSPPluginConfigForm::DoLoad();
    const Ref<ISilenceDetectorDSPPlugin> plugin
        = Supports<ISilenceDetectorDSPPlugin>(EditedObject());
    if (!plugin)
        return;
    udThreshold->setValue(plugin->GetThreshold());
    // The box holds whole seconds, and halves round up: 2.5 shows as 3. A duration of 0.4 rounds
    // to 0, which the box raises to its minimum of 1.
    udDuration->setValue(static_cast<int>(std::lround(plugin->GetDuration())));
    // The copy is kept in a member because DoSave needs it as the source to copy from.
    fSilenceActions = fSilenceActionsForm->EditCopyOf(plugin->GetSilenceActions());
    fRecoveryActions = fRecoveryActionsForm->EditCopyOf(plugin->GetRecoveryActions());
}

void TSilenceDetectorDSPPluginConfigForm::DoSave()
{
    TBaseBassDSPPluginConfigForm::DoSave();
    const Ref<ISilenceDetectorDSPPlugin> plugin
        = Supports<ISilenceDetectorDSPPlugin>(EditedObject());
    if (!plugin)
        return;
    plugin->SetThreshold(udThreshold->value());
    plugin->SetDuration(udDuration->value());
    // Copies the content into the plugin's own list, so the list object stays the same. A null on
    // either side, such as when no copy was loaded, leaves the plugin's actions as they are.
    if (fSilenceActions && plugin->GetSilenceActions())
        plugin->GetSilenceActions()->Copy(Ref<ISerializableList>(fSilenceActions.get()));
    if (fRecoveryActions && plugin->GetRecoveryActions())
        plugin->GetRecoveryActions()->Copy(Ref<ISerializableList>(fRecoveryActions.get()));
}
