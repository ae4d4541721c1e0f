/*
 * Translates between the folder's name=value settings and the typed fields the dialog edits. Load
 * keeps the whole answer in fConfig, and Document writes the fields over a copy of it, which is
 * how names unknown to the dialog survive the PUT. Save therefore needs an earlier successful
 * Load, or the object sent would lack those other values.
 */
#include "gui/database/common/DBFolderConfigPresenter.h"

#include "db/intf/DBAccessIntf.h"
#include "db/intf/DBImportSettings.h"
#include "db/intf/DatabaseIntf.h"

#include "core/ConfigIntf.h"
#include "core/InstanceDataIntf.h"
#include "core/PersistentStorageIntf.h"
#include "core/Translate.h"

namespace {

const QString kOpener = QStringLiteral("Opener");
const QString kCloser = QStringLiteral("Closer");
const QString kSchedulerOverride = QStringLiteral("SchedulerSettingsOverride");

} // namespace

// An empty station falls back to the access's default one. A null access is tolerated only here;
// Load and Save use it unchecked.
TDBFolderConfigPresenter::TDBFolderConfigPresenter(const Ref<IInstanceData>& iInstance,
    const Ref<IDBAccess>& iAccess, const QString& iFolder, const QString& iStation)
    : fInstance(iInstance)
    , fAccess(iAccess)
    , fFolder(iFolder)
    , fStation(iStation.isEmpty() && iAccess ? iAccess->GetDefaultStation() : iStation)
    , fConfig(CreateConfigValues())
    , fImportSettings(NewObject<TDBImportSettings>(iInstance))
{
}

TDBFolderConfigPresenter::~TDBFolderConfigPresenter() = default;

void TDBFolderConfigPresenter::Load()
{
    fConfig = ConfigValuesOfAnswer(fAccess->ProcessRequestForStation(QStringLiteral("GET"),
        QStringLiteral("/folders/%1/config").arg(fFolder), fStation, {}, {}, nullptr));
    OpenerID = fConfig->ReadString(kOpener, QString());
    CloserID = fConfig->ReadString(kCloser, QString());
    SchedulerOverride = fConfig->ReadOnOff(kSchedulerOverride, false);
    ImportOverride = fConfig->ReadOnOff(TDBImportSettings::kOverrideKey, false);
    fImportSettings->SetConfig(fConfig->ReadValues(TDBImportSettings::kSectionPrefix));
    // This second request can raise after the fields above are already set; Scheduler and fCanEdit
    // then keep their earlier values.
    if (SchedulerOverride)
        Scheduler.Load(fConfig);
    else
        Scheduler.Load(ConfigValuesOfAnswer(fAccess->ProcessRequestForStation(
            QStringLiteral("GET"), QStringLiteral("/config"), fStation, {}, {}, nullptr)));
    const Ref<IDBPermissions> permissions = fAccess->GetPermissions();
    // Without permissions the dialog is read-only. The comparison relies on the user levels being
    // ordered by rank.
    fCanEdit = permissions && permissions->GetUserLevel() >= ulFolderManager;
}

QString TDBFolderConfigPresenter::Caption() const
{
    return _("Folder Properties") + _(" (ID: %1)").arg(fFolder);
}

Ref<IPersistentObject> TDBFolderConfigPresenter::Document() const
{
    const Ref<IConfigValues> config = CreateConfigValues();
    // Has to precede the writes, or the values read earlier would replace the user's changes.
    // Working on a separate object leaves fConfig as the server sent it.
    config->Assign(fConfig);
    config->WriteString(kOpener, OpenerID);
    config->WriteString(kCloser, CloserID);
    config->WriteOnOff(kSchedulerOverride, SchedulerOverride);
    config->WriteOnOff(TDBImportSettings::kOverrideKey, ImportOverride);
    config->WriteValues(TDBImportSettings::kSectionPrefix, fImportSettings->GetConfig());
    Scheduler.Save(config);
    Ref<IPersistentObject> document = CreatePersistentObject();
    // Entries without a name are skipped, since the document stores each value under its name.
    for (int i = 0; i < config->GetCount(); ++i)
        if (const QString name = config->GetName(i); !name.isEmpty())
            document->SetString(name, config->GetValueFromIndex(i));
    return document;
}

void TDBFolderConfigPresenter::Save() const
{
    // Document reads the public fields on the thread that runs Save, so they must not change until
    // it returns.
    fAccess->ProcessRequestForStation(QStringLiteral("PUT"),
        QStringLiteral("/folders/%1/config").arg(fFolder), fStation, {},
        Ref<IPersistentStorage>(Document().get()), nullptr);
}
