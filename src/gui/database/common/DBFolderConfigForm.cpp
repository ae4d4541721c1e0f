/*
 * Reads the folder through the presenter before any control exists, fills the controls from it and
 * only then connects their signals. From there the item fields and the two override boxes write
 * into the presenter as the user changes them, while the separation settings stay in their own
 * form until btnOkClick collects them. Only btnOkClick calls Save; Cancel ends the dialog without
 * it.
 */
#include "gui/database/common/DBFolderConfigForm.h"

#include "gui/database/common/DBDialogHelpers.h"
#include "gui/database/common/DBFolderConfigPresenter.h"
#include "gui/database/common/DBRequestWait.h"
#include "gui/database/common/EditDBSchedulerSettingsForm.h"
#include "gui/database/common/ItemPickEdit.h"

#include "gui/framework/ConfigFormAdapter.h"
#include "gui/framework/DialogButtons.h"
#include "gui/framework/MessageDialogs.h"

#include "db/intf/DBAccessIntf.h"
#include "db/intf/DBImportSettings.h"

#include "core/Translate.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

const TFormClass& DBFolderConfigFormClass()
{
    static const TFormClass sClass = [] {
        TFormClass c;
        c.ID = QStringLiteral("DBFolderConfig");
        return c;
    }();
    return sClass;
}

} // namespace

TDBFolderConfigForm::TDBFolderConfigForm(QWidget* iOwner, const QString& iFolder,
    const QString& iStation, const Ref<IDBAccess>& iDBAccess, const Ref<IInstanceData>& iInstance)
    : TBaseDBAccessForm(iOwner, iDBAccess, iInstance, &DBFolderConfigFormClass())
    , fPresenter(
          std::make_unique<TDBFolderConfigPresenter>(iInstance, iDBAccess, iFolder, iStation))
{
    setObjectName(QStringLiteral("DBFolderConfigForm"));
    setWindowFlags(Qt::Dialog);
    // Everything below reads the presenter's fields, so the request must have finished by the time
    // this returns.
    RunRequestOffGuiThread(QStringLiteral("DBFolderConfig"), [this] { fPresenter->Load(); });
    setWindowTitle(fPresenter->Caption());
    // A replaceable member, not a method, so a caller can put another editor in its place. Yields
    // false when the settings have no adapter, just as when the adapter's form reports no change.
    EditImportSettings = [this](const Ref<IDBImportSettings>& iSettings) {
        const Ref<IConfigFormAdapter> adapter = GetConfigFormAdapter(Instance(), iSettings);
        return adapter
            && adapter->ConfigureObject(
                Instance(), iSettings, static_cast<TEditContext>(DBAccess().get()));
    };

    auto* layout = new QVBoxLayout(this);
    pcMain = new QTabWidget(this);
    pcMain->setObjectName(QStringLiteral("pcMain"));
    layout->addWidget(pcMain, 1);

    tsGeneral = new QWidget(pcMain);
    tsGeneral->setObjectName(QStringLiteral("tsGeneral"));
    pcMain->addTab(tsGeneral, _("General"));
    auto* general = new QVBoxLayout(tsGeneral);
    auto* items = new QGroupBox(_("Opener and Closer"), tsGeneral);
    items->setObjectName(QStringLiteral("GroupBox1"));
    auto* itemsForm = new QFormLayout(items);
    edOpener = new TItemPickEdit(items);
    edOpener->setObjectName(QStringLiteral("edOpener"));
    itemsForm->addRow(_("Opener:"), edOpener);
    edCloser = new TItemPickEdit(items);
    edCloser->setObjectName(QStringLiteral("edCloser"));
    itemsForm->addRow(_("Closer:"), edCloser);
    general->addWidget(items);
    auto* import = new QGroupBox(_("File Import"), tsGeneral);
    import->setObjectName(QStringLiteral("gbFileImport"));
    auto* importRow = new QHBoxLayout(import);
    cbImportSettingsOverride = new QCheckBox(_("Override import settings for this folder"), import);
    cbImportSettingsOverride->setObjectName(QStringLiteral("cbImportSettingsOverride"));
    importRow->addWidget(cbImportSettingsOverride, 1);
    btnEditStationImportSettings = new QPushButton(_("Edit..."), import);
    btnEditStationImportSettings->setObjectName(QStringLiteral("btnEditStationImportSettings"));
    // An auto-default button can take over as a dialog's default when it has the focus; that role
    // is meant for btnOk.
    btnEditStationImportSettings->setAutoDefault(false);
    importRow->addWidget(btnEditStationImportSettings);
    general->addWidget(import);
    general->addStretch(1);

    tsScheduler = new QWidget(pcMain);
    tsScheduler->setObjectName(QStringLiteral("tsScheduler"));
    pcMain->addTab(tsScheduler, _("Scheduler"));
    auto* scheduler = new QVBoxLayout(tsScheduler);
    cbSchedulerSettings = new QCheckBox(
        _("Override default Mini Scheduler settings for this folder:"), tsScheduler);
    cbSchedulerSettings->setObjectName(QStringLiteral("cbSchedulerSettings"));
    scheduler->addWidget(cbSchedulerSettings);
    fSchedulerSettingsForm = new TEditDBSchedulerSettingsForm(tsScheduler, iDBAccess, iInstance);
    scheduler->addWidget(fSchedulerSettingsForm, 1);

    const TOkCancelButtons buttons = AddOkCancelRow(this, layout);
    btnOk = buttons.Ok;
    btnCancel = buttons.Cancel;
    btnOk->setDefault(true);

    // What was read.
    ShowItemInEdit(iDBAccess, edOpener, fPresenter->OpenerID);
    ShowItemInEdit(iDBAccess, edCloser, fPresenter->CloserID);
    // No signal is connected yet, so the handlers below do not run for these values. The button's
    // enabled state and the visibility of the separation form therefore have to be set here as
    // well.
    cbImportSettingsOverride->setChecked(fPresenter->ImportOverride);
    btnEditStationImportSettings->setEnabled(fPresenter->ImportOverride);
    cbSchedulerSettings->setChecked(fPresenter->SchedulerOverride);
    fSchedulerSettingsForm->SetSettings(fPresenter->Scheduler);
    fSchedulerSettingsForm->setVisible(fPresenter->SchedulerOverride);
    // Comes after the values are filled in, since the setEnabled call above would otherwise switch
    // "Edit..." on again for a folder with the import override. Cancel and the tabs are left out,
    // so the settings can still be looked through.
    if (!fPresenter->CanEdit())
        for (QWidget* control :
            std::initializer_list<QWidget*> { edOpener, edCloser, cbImportSettingsOverride,
                btnEditStationImportSettings, cbSchedulerSettings, fSchedulerSettingsForm, btnOk })
            control->setEnabled(false);

    // The presenter's ID is passed by reference, so a pick or a clear changes it directly and
    // btnOkClick has nothing to collect from the two item fields.
    connect(edOpener, &TItemPickEdit::PickRequested, this,
        [this] { SelectItemForEdit(Instance(), DBAccess(), edOpener, fPresenter->OpenerID); });
    connect(edOpener, &TItemPickEdit::ClearRequested, this,
        [this] { ClearItemEdit(DBAccess(), edOpener, fPresenter->OpenerID); });
    connect(edCloser, &TItemPickEdit::PickRequested, this,
        [this] { SelectItemForEdit(Instance(), DBAccess(), edCloser, fPresenter->CloserID); });
    connect(edCloser, &TItemPickEdit::ClearRequested, this,
        [this] { ClearItemEdit(DBAccess(), edCloser, fPresenter->CloserID); });
    connect(cbImportSettingsOverride, &QCheckBox::toggled, this, [this](bool iChecked) {
        fPresenter->ImportOverride = iChecked;
        // Checks the level again, because enabling by the box alone would undo the lock set above
        // for users who may not edit.
        btnEditStationImportSettings->setEnabled(iChecked && fPresenter->CanEdit());
    });
    connect(btnEditStationImportSettings, &QPushButton::clicked, this, [this] {
        // Calling an empty std::function throws, hence the test. The result is not needed: the
        // presenter's own settings object is handed over, and Save writes whatever it then holds.
        if (EditImportSettings)
            EditImportSettings(fPresenter->ImportSettings());
    });
    connect(cbSchedulerSettings, &QCheckBox::toggled, this, [this](bool iChecked) {
        fPresenter->SchedulerOverride = iChecked;
        // Unchecking only hides the form. Its values stay in it, come back when the box is checked
        // again, and are collected on OK either way.
        fSchedulerSettingsForm->setVisible(iChecked);
    });
    connect(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { EndModal(false); });
    resize(440, 400);
}

// Defined here, where the presenter's type is complete; the header only declares it, and
// unique_ptr needs the full type to delete it.
TDBFolderConfigForm::~TDBFolderConfigForm() = default;

void TDBFolderConfigForm::showEvent(QShowEvent* iEvent)
{
    // Placed on the first show only, so a dialog hidden and shown again stays where the user moved
    // it. On an available area of 1920 by 1080 at the origin, a 440 by 400 dialog goes to 959 -
    // 219 = 740 and 539 - 199 = 340.
    if (!fPlaced) {
        fPlaced = true;
        if (const QScreen* shown = screen())
            move(shown->availableGeometry().center() - rect().center());
    }
    TBaseDBAccessForm::showEvent(iEvent);
}

void TDBFolderConfigForm::btnOkClick()
{
    // Copied on the GUI thread before the request starts, as Save runs on another thread and must
    // not touch widgets.
    fPresenter->Scheduler = fSchedulerSettingsForm->GetSettings();
    try {
        RunRequestOffGuiThread(QStringLiteral("DBFolderConfig"), [this] { fPresenter->Save(); });
    } catch (const std::exception& e) {
        // Returning without EndModal leaves controls and presenter as they are, so OK can be tried
        // again. The exception is caught here because it must not travel through Qt's signal
        // delivery.
        ShowErrorBox(this, QString::fromUtf8(e.what()));
        return;
    }
    EndModal(true);
}
