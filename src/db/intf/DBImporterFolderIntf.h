#pragma once

// IDBImporterFolder: one watched folder of the auto importer, as its configuration form and
// the list of watched folders edit it: the folder on disk, the database folder that
// receives the new items, the import tasks run on each file, whether its own import
// settings apply (else those the database holds for the database folder) and its options.
//
// Threads: getters under the read lock, setters under the update lock.

#include "core/ConfigObjectIntf.h"
#include "core/EnumRoutines.h"
#include "core/InstanceTypes.h"

class IDBImportSettings;

enum TDBImporterFolderOption { ifoEmbeddedPlaylists };
template <> const TEnumTypeInfo& EnumTypeInfo<TDBImporterFolderOption>();
using TDBImporterFolderOptions = TSet<TDBImporterFolderOption>;

class IDBImporterFolder : public virtual IConfigObject {
public:
    static constexpr TGUID IID = TGUID::FromString("{5C2E8A41-9B37-4F0D-A6E2-3D71B9C4F806}");

    virtual QString GetFolder() = 0;
    virtual void SetFolder(const QString& iValue) = 0;
    virtual QString GetDBFolder() = 0;
    virtual void SetDBFolder(const QString& iValue) = 0;
    virtual TFileImportTasks GetImportTasks() = 0;
    virtual void SetImportTasks(TFileImportTasks iValue) = 0;
    virtual bool GetImportSettingsOverride() = 0;
    virtual void SetImportSettingsOverride(bool iValue) = 0;
    // The folder's own settings object, not a copy.
    virtual Ref<IDBImportSettings> GetImportSettings() = 0;
    virtual TDBImporterFolderOptions GetOptions() = 0;
    virtual void SetOptions(TDBImporterFolderOptions iValue) = 0;
};
