/*
 * Shows the system log's archive settings and its list of further destinations on two tabs. The
 * constructor builds the controls and fills them once from the presenter's Settings. Applying and
 * saving both copy the controls back into Settings through ReadControls before they call the
 * presenter, which does the actual work on the service and the configuration.
 */
#include "gui/config/SystemLogConfigPageForm.h"

#include "gui/config/ConfigPageClassOf.h"
#include "gui/config/ConfigSheetControls.h"
#include "gui/config/SystemLogConfigPresenter.h"

#include "gui/framework/ConfigObjectListConfigPageForm.h"
#include "gui/framework/GUIEnumSet.h"

#include "core/Translate.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QVBoxLayout>

const TConfigPageClass& TSystemLogConfigPageForm::Class()
{
    static const TConfigPageClass sClass = ConfigPageClassOf<TSystemLogConfigPageForm>(
        "TSystemLogConfigPageForm", "System Log", "Miscellaneous\\System Log", true);
    return sClass;
}

TSystemLogConfigPageForm::TSystemLogConfigPageForm(
    QWidget* iOwner, bool iRuntime, const Ref<IInstanceData>& iInstance)
    : TBaseConfigPageForm(iOwner, iRuntime, iInstance, &Class())
    , fPresenter(std::make_unique<TSystemLogConfigPresenter>(iInstance))
{
    // Set before the path row is built, because the row is given the address of this member rather
    // than a chooser of its own. The member therefore has to live as long as the row.
    ChooseLogFolder = FolderChooser(this, _("Log Folder"));
    auto* layout = new QVBoxLayout(pnlMain);
    auto* tabs = new QTabWidget(pnlMain);
    layout->addWidget(tabs);

    auto* archive = new QWidget(tabs);
    tabs->addTab(archive, _("Log Archive"));
    auto* archiveLayout = new QVBoxLayout(archive);
    cbFileLogEnabled = new QCheckBox(_("Automatically save System Log to disk"), archive);
    cbFileLogEnabled->setObjectName(QStringLiteral("cbFileLogEnabled"));
    archiveLayout->addWidget(cbFileLogEnabled);
    QGroupBox* folder = NewGroup(archive, archiveLayout, _("Folder"));
    // The cast is unchecked: it relies on NewGroup giving the group box a QVBoxLayout.
    edFileLogFolder = NewPathRow(
        folder, static_cast<QVBoxLayout*>(folder->layout()), "edFileLogFolder", &ChooseLogFolder);
    QGroupBox* categories = NewGroup(archive, archiveLayout, _("Message Categories to Include"));
    clbFileLogCategories = NewCheckList(categories, QStringLiteral("clbFileLogCategories"));
    categories->layout()->addWidget(clbFileLogCategories);
    // The category list takes the spare height of the tab; the check box and the folder row keep
    // their natural size.
    archiveLayout->setStretchFactor(categories, 1);

    auto* destinations = new QWidget(tabs);
    tabs->addTab(destinations, _("Additional Destinations"));
    auto* destinationsLayout = new QVBoxLayout(destinations);
    // Without a destination list the second tab stays empty and fDestinations stays null, so code
    // that uses the pointer has to test it.
    if (const Ref<IConfigObjectList> list = fPresenter->Destinations()) {
        fDestinations = TBaseConfigPageForm::New<TConfigObjectListConfigPageForm>(
            destinations, true, Instance(), nullptr, list);
        destinationsLayout->addWidget(fDestinations);
    }

    const TSystemLogSettings& s = fPresenter->Settings;
    cbFileLogEnabled->setChecked(s.FileLogEnabled);
    // Qt shows the placeholder only while the edit is empty, so an empty stored folder appears as
    // the default folder in grey and is read back as empty, not as that path.
    edFileLogFolder->setPlaceholderText(fPresenter->DefaultFolder());
    edFileLogFolder->setText(s.FileLogFolder);
    TGUIEnumSet<TLogCategory>::ToCheckListBox(clbFileLogCategories, s.FileLogCategories);
}

// Defined here and not in the header, where the presenter is only forward-declared: destroying the
// unique_ptr needs the complete type.
TSystemLogConfigPageForm::~TSystemLogConfigPageForm() = default;

// Overwrites only the three fields that have controls. The rest of Settings, such as EntryLimit,
// keeps the value the presenter loaded.
void TSystemLogConfigPageForm::ReadControls()
{
    TSystemLogSettings& s = fPresenter->Settings;
    s.FileLogEnabled = cbFileLogEnabled->isChecked();
    s.FileLogFolder = edFileLogFolder->text();
    s.FileLogCategories = TGUIEnumSet<TLogCategory>::FromCheckListBox(clbFileLogCategories);
}

void TSystemLogConfigPageForm::ApplySettings()
{
    TBaseConfigPageForm::ApplySettings();
    ReadControls();
    fPresenter->Apply();
}

// Reads the controls again instead of counting on an earlier ApplySettings, so the values written
// are those on screen.
void TSystemLogConfigPageForm::SaveSettings()
{
    TBaseConfigPageForm::SaveSettings();
    ReadControls();
    fPresenter->Save();
}
