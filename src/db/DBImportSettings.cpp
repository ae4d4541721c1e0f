/*
 * Holds the import settings as persistent fields and loads them from the nearest configuration
 * that claims them. LoadForFolder asks one configuration after another: TakeOverride tests its
 * switch, and TakeSection takes its "Import." values, so a load draws on a single level. The
 * storage subfolder is checked when it is set, and CheckStoredValue applies the same check to a
 * raw configuration value.
 */
#include "db/intf/DBImportSettings.h"

#include "core/ConfigIntf.h"
#include "core/FactoryIntf.h"
#include "core/InstanceAccess.h"
#include "core/PersistentAttributes.h"
#include "db/intf/DBAccessIntf.h"
#include "db/intf/DBStorageNames.h"
#include "db/intf/FolderTreeNode.h"

const TClassInfo& TDBImportSettings::ClassInfo()
{
    using T = TDBImportSettings;
    // CheckStoredValue spells out the name "StorageSubfolder" again; if it is renamed here alone,
    // that check no longer matches the stored key.
    static const TClassInfo sInfo = TClassInfo::Of<T, TBaseConfigObject>("TDBImportSettings",
        Attributes(ClassIDAttribute("TDBImportSettings"),
            PersistentFields(Field(&T::fStorage, PersistentStringAttribute("Storage", "")),
                Field(&T::fStorageSubfolder, PersistentStringAttribute("StorageSubfolder", "")),
                Field(&T::fItemType, PersistentEnumAttribute("ItemType", "Unknown")),
                Field(&T::fOverwritePolicy, PersistentEnumAttribute("OverwritePolicy", "Rename")),
                Field(&T::fTranscodeCondition,
                    PersistentEnumAttribute("TranscodeCondition", "Never")),
                Field(&T::fTranscodeSettings,
                    PersistentBaseConfigObjectAttribute("TranscodeSettings")),
                Field(&T::fImportTasks, PersistentEnumSetListAttribute("ImportTasks", "All")))));
    return sInfo;
}

namespace {

// The settings of the format files are transcoded to; null without a factory or a class.
Ref<IFileEncoderSettings> NewImportTranscodeSettings(const Ref<IInstanceData>& iInstance)
{
    const Ref<IFactory> factory = InstanceFactory(iInstance);
    return factory
        ? Supports<IFileEncoderSettings>(factory->TryCreateObject(IFileEncoderSettings::IID, 0))
        : nullptr;
}

} // namespace

// The transcode settings may end up null. TImportTranscode::Run refuses that only when the
// condition is something other than tcNever.
TDBImportSettings::TDBImportSettings(const Ref<IInstanceData>& iInstance)
    : TBaseConfigObject(iInstance)
    , fTranscodeSettings(NewImportTranscodeSettings(iInstance))
{
}

HRESULT TDBImportSettings::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IDBImportSettings>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TBaseConfigObject::QueryInterface(iIID, oObject);
}

void TDBImportSettings::SetStorageSubfolder(const QString& iValue)
{
    // Raises before the field is touched, which is what keeps the old value.
    TDBStorageNames::CheckSubfolder(iValue);
    UpdateFieldDefault(fStorageSubfolder, iValue);
}

void TDBImportSettings::CheckStoredValue(const QString& iName, const QString& iValue)
{
    // The full key is compared: "import.storagesubfolder" is checked, a bare "StorageSubfolder" is
    // not.
    if (iName.compare(kSectionPrefix + QStringLiteral("StorageSubfolder"), Qt::CaseInsensitive)
        == 0)
        TDBStorageNames::CheckSubfolder(iValue);
}

void TDBImportSettings::TakeSection(const Ref<IConfigValues>& iConfig)
{
    SetConfig(iConfig->ReadValues(kSectionPrefix));
}

bool TDBImportSettings::TakeOverride(const Ref<IConfigValues>& iConfig)
{
    // A configuration without the key counts as off and leaves the settings as they were.
    if (!iConfig->ReadOnOff(kOverrideKey, false))
        return false;
    TakeSection(iConfig);
    return true;
}

// For a folder C inside B inside A, the order is C, B, A, the station, the database. The first
// override found ends the search, and nothing from the levels after it is added.
void TDBImportSettings::LoadForFolder(
    const Ref<IDBAccess>& iAccess, const QString& iStation, const QString& iFolder)
{
    auto folderConfig = [&](const QString& iID) {
        return ConfigValuesOfAnswer(iAccess->ProcessRequestForStation(QStringLiteral("GET"),
            QStringLiteral("/folders/%1/config").arg(iID), iStation, {}, {}, nullptr));
    };
    if (!iFolder.isEmpty()) {
        // The folder itself is asked before the tree is fetched, so an override there needs
        // neither the tree nor the parents' configurations.
        if (TakeOverride(folderConfig(iFolder)))
            return;
        std::unique_ptr<TDBFolderTreeNode> tree = BuildFolderTree(iAccess->GetFolders({}), false);
        const TDBFolderTreeNode* node = nullptr;
        // A folder that is not in the tree goes straight on to the station's settings.
        if (tree->FindByID(iFolder, node) && node) {
            // Starts at the parent, as the folder was asked already, and stops at the root node
            // without requesting a configuration for it.
            for (const TDBFolderTreeNode* parent = node->Parent();
                 parent && parent->ID() != TDBFolderTreeNode::kRootID; parent = parent->Parent())
                if (TakeOverride(folderConfig(parent->ID())))
                    return;
        }
    }
    if (TakeOverride(iAccess->GetAllStationConfigValues(iStation)))
        return;
    // No switch is tested for the database: its section is the fallback when no level above it
    // overrides.
    TakeSection(iAccess->GetAllConfigValues());
}
