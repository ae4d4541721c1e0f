/*
 * Edits the file manager's switch, memory limit and options in two stages. The constructor loads
 * them from the manager, ApplySettings puts the controls' values into it, and SaveSettings writes
 * the manager's values to the configuration, so an edit has to be applied before it can be stored.
 * The check box also drives the look of the two groups below it. Without a file manager the page
 * shows everything off and both steps stop after the base class's part.
 */
#include "gui/config/FileManagementConfigPageForm.h"

#include "gui/config/ConfigPageClassOf.h"
#include "gui/config/ConfigSheetControls.h"
#include "gui/config/SettingsCategories.h"
#include "gui/config/SettingsPageControls.h"

#include "gui/framework/GUIEnumSet.h"
#include "gui/framework/GUITools.h"

#include "audio/intf/FileManagerIntf.h"

#include "core/ConfigurationIntf.h"
#include "core/InstanceDataIntf.h"
#include "core/Translate.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QListWidget>
#include <QSpinBox>
#include <QVBoxLayout>

const TConfigPageClass& TFileManagementConfigPageForm::Class()
{
    static const TConfigPageClass sClass = ConfigPageClassOf<TFileManagementConfigPageForm>(
        "TFileManagementConfigPageForm", "File Management", "Miscellaneous\\File Management", true);
    return sClass;
}

TFileManagementConfigPageForm::TFileManagementConfigPageForm(
    QWidget* iOwner, bool iRuntime, const Ref<IInstanceData>& iInstance)
    : TBaseConfigPageForm(iOwner, iRuntime, iInstance, &Class())
{
    auto* layout = new QVBoxLayout(pnlMain);
    cbFileManagementEnabled = new QCheckBox(_("Enable File Management"), pnlMain);
    cbFileManagementEnabled->setObjectName(QStringLiteral("cbFileManagementEnabled"));
    layout->addWidget(cbFileManagementEnabled);
    gbSettings = new QGroupBox(_("Settings"), pnlMain);
    auto* form = new QFormLayout(gbSettings);
    edMemoryFileLimit = NewNumberBox(gbSettings, "edMemoryFileLimit", 0, 32767, 128);
    edMemoryFileLimit->setSuffix(QStringLiteral(" KB"));
    form->addRow(_("Load entire file into RAM if smaller than (0 = disable)"), edMemoryFileLimit);
    layout->addWidget(gbSettings);
    gbOptions = new QGroupBox(_("Options"), pnlMain);
    auto* options = new QVBoxLayout(gbOptions);
    clbFileManagementOptions = NewCheckList(gbOptions, QStringLiteral("clbFileManagementOptions"));
    options->addWidget(clbFileManagementOptions);
    layout->addWidget(gbOptions, 1);

    const Ref<IFileManager> manager = Instance()->GetFileManager();
    // A missing manager counts as switched off, with limit 0 and no options.
    cbFileManagementEnabled->setChecked(manager && manager->GetEnabled());
    edMemoryFileLimit->setValue(manager ? manager->GetMemoryFileLimit() : 0);
    TGUIEnumSet<TFileManagementOption>::ToCheckListBox(
        clbFileManagementOptions, manager ? manager->GetOptions() : TFileManagementOptions());
    // Connected after the stored state is set, so loading doesn't trigger the handler.
    connect(cbFileManagementEnabled, &QCheckBox::toggled, this, [this] { UpdateEnabledLook(); });
    // Needed for the first display: a new check box is unchecked, so setting it to false above
    // changes nothing and would emit no signal even if connected earlier. Without this call the
    // groups would look enabled on a page that opens with the manager off.
    UpdateEnabledLook();
}

TFileManagementConfigPageForm::~TFileManagementConfigPageForm() = default;

void TFileManagementConfigPageForm::UpdateEnabledLook()
{
    // Changes only how the groups look. Their values stay in the controls, so switching off and on
    // again loses none of them.
    const bool on = cbFileManagementEnabled->isChecked();
    SetControlEnabledLook(gbSettings, on);
    SetControlEnabledLook(gbOptions, on);
}

void TFileManagementConfigPageForm::ApplySettings()
{
    TBaseConfigPageForm::ApplySettings();
    const Ref<IFileManager> manager = Instance()->GetFileManager();
    if (!manager)
        return;
    // All three values are handed over whatever the check box says, so a limit or option set while
    // the manager is off is kept for when it is turned on. With the box cleared and 64 in the
    // limit, the manager gets false and 64.
    manager->SetEnabled(cbFileManagementEnabled->isChecked());
    manager->SetOptions(
        TGUIEnumSet<TFileManagementOption>::FromCheckListBox(clbFileManagementOptions));
    manager->SetMemoryFileLimit(edMemoryFileLimit->value());
}

void TFileManagementConfigPageForm::SaveSettings()
{
    TBaseConfigPageForm::SaveSettings();
    const Ref<IFileManager> manager = Instance()->GetFileManager();
    if (!manager)
        return;
    // Read back from the manager and not from the controls, so the configuration follows what the
    // manager really holds.
    const Ref<IConfiguration> config = Instance()->GetConfig();
    const QString section = QStringLiteral("FileManagement");
    config->WriteOnOff(
        kMainConfigCategory, section, QStringLiteral("Enabled"), manager->GetEnabled());
    config->WriteInteger(kMainConfigCategory, section, QStringLiteral("MemoryFileLimit"),
        manager->GetMemoryFileLimit());
    // The option keys go into the same section as "Enabled" and "MemoryFileLimit", so no option
    // may use either of those as its key.
    TEnumSet<TFileManagementOption>::ToConfig(
        config, kMainConfigCategory, section, manager->GetOptions());
}
