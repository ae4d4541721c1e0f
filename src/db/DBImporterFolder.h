#pragma once

// TDBImporterFolder: one watched folder of the importer, kept in the configuration: the
// folder on disk, the database folder that receives the new items, the import tasks run
// on each file, whether its own import settings apply (else those the database holds for
// the database folder) and its options. Enabled decides whether it is watched.
//
// WatchOf takes what one scan needs, with a copy of the import settings, so that edits
// made meanwhile do not reach a scan under way.
//
// Threads: getters under the read lock, setters under the update lock; a setter flags a
// change only for a new value.

#include "db/intf/DBImporterFolderIntf.h"

#include "core/ConfigObject.h"
#include "core/ConfigObjectIntf.h"
#include "core/EnumRoutines.h"
#include "core/InstanceTypes.h"

class IDBImportSettings;
struct TDBImporterWatch;

class TDBImporterFolder : public TConfigObject, public virtual IDBImporterFolder {
public:
    static const TClassInfo& ClassInfo();

    explicit TDBImporterFolder(const Ref<IInstanceData>& iInstance);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    QString GetFolder() override { return ReadField(fFolder); }
    void SetFolder(const QString& iValue) override { UpdateFieldDefault(fFolder, iValue); }
    QString GetDBFolder() override { return ReadField(fDBFolder); }
    void SetDBFolder(const QString& iValue) override { UpdateFieldDefault(fDBFolder, iValue); }
    TFileImportTasks GetImportTasks() override { return ReadField(fImportTasks); }
    void SetImportTasks(TFileImportTasks iValue) override
    {
        UpdateFieldDefault(fImportTasks, iValue);
    }
    bool GetImportSettingsOverride() override { return ReadField(fImportSettingsOverride); }
    void SetImportSettingsOverride(bool iValue) override
    {
        UpdateFieldDefault(fImportSettingsOverride, iValue);
    }
    Ref<IDBImportSettings> GetImportSettings() override;
    TDBImporterFolderOptions GetOptions() override { return ReadField(fOptions); }
    void SetOptions(TDBImporterFolderOptions iValue) override
    {
        UpdateFieldDefault(fOptions, iValue);
    }

protected:
    ~TDBImporterFolder() override;

private:
    QString fFolder;
    QString fDBFolder;
    TFileImportTasks fImportTasks;
    bool fImportSettingsOverride = false;
    Ref<IDBImportSettings> fImportSettings;
    TDBImporterFolderOptions fOptions { ifoEmbeddedPlaylists };
};

// What a scan needs of the folder, the import settings copied.
TDBImporterWatch WatchOf(
    const Ref<IInstanceData>& iInstance, const Ref<IDBImporterFolder>& iFolder);

class IFactory;
// Registers TDBImporterFolder under the kind IDBImporterFolder and TDBImportSettings under
// IDBImportSettings (scripts make their import settings so), priority 0.
void RegisterDBImporterClasses(IFactory& iFactory);
