#pragma once

// TDBImportSettings: where and how a file imported into the music database is stored:
// the storage and its sub-folder (a text template with item and date placeholders), the
// item type given to the new item, what happens when the target file exists, whether the
// file is transcoded first and which import tasks run on the new item.
//
// LoadForFolder takes the first settings that apply: those of the folder, then of its
// parent folders nearest first (up to the top), then of the station, each only where
// its on/off value "ImportSettingsOverride" is on; otherwise those of the database. The
// settings are the values of the section "Import." of that configuration.
//
// Threads: getters under the read lock, setters under the update lock; a setter flags a
// change only for a new value.

#include "audio/intf/FileEncoderIntf.h"

#include "core/BaseConfigObject.h"
#include "core/ConfigObjectIntf.h"
#include "core/InstanceTypes.h"
#include "db/intf/DBTypes.h"

class IDBAccess;

class IDBImportSettings : public virtual IBaseConfigObject {
public:
    static constexpr TGUID IID = TGUID::FromString("{9A3C5E71-2F84-4B6D-8E19-7C0D4A6B2F58}");

    virtual QString GetStorage() = 0;
    virtual void SetStorage(const QString& iValue) = 0;
    virtual QString GetStorageSubfolder() = 0;
    // Raises EInvalidRequest for a subfolder that leads out of its storage (an absolute
    // path, a folder ".." at either separator); the settings keep their own.
    virtual void SetStorageSubfolder(const QString& iValue) = 0;
    // pitUnknown keeps the item's own type.
    virtual TPlaylistItemType GetItemType() = 0;
    virtual void SetItemType(TPlaylistItemType iValue) = 0;
    virtual TDBOverwritePolicy GetOverwritePolicy() = 0;
    virtual void SetOverwritePolicy(TDBOverwritePolicy iValue) = 0;
    virtual TTranscodeCondition GetTranscodeCondition() = 0;
    virtual void SetTranscodeCondition(TTranscodeCondition iValue) = 0;
    // The format files are transcoded to; null when no encoder settings class is
    // registered (or the instance has no factory).
    virtual Ref<IFileEncoderSettings> GetTranscodeSettings() = 0;
    virtual TFileImportTasks GetImportTasks() = 0;
    virtual void SetImportTasks(TFileImportTasks iValue) = 0;
    // iFolder may be empty: then the station's or the database's settings apply.
    virtual void LoadForFolder(
        const Ref<IDBAccess>& iAccess, const QString& iStation, const QString& iFolder)
        = 0;
};

class TDBImportSettings : public TBaseConfigObject, public virtual IDBImportSettings {
public:
    static const TClassInfo& ClassInfo();

    static inline const QString kOverrideKey = QStringLiteral("ImportSettingsOverride");
    static inline const QString kSectionPrefix = QStringLiteral("Import.");

    explicit TDBImportSettings(const Ref<IInstanceData>& iInstance);

    // Refuses, as SetStorageSubfolder does, a configuration value that would store a
    // storage subfolder leading out of its storage (the key "StorageSubfolder" of the
    // section "Import.", letter case ignored); other values pass.
    static void CheckStoredValue(const QString& iName, const QString& iValue);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    QString GetStorage() override { return ReadField(fStorage); }
    void SetStorage(const QString& iValue) override { UpdateFieldDefault(fStorage, iValue); }
    QString GetStorageSubfolder() override { return ReadField(fStorageSubfolder); }
    void SetStorageSubfolder(const QString& iValue) override;
    TPlaylistItemType GetItemType() override { return ReadField(fItemType); }
    void SetItemType(TPlaylistItemType iValue) override { UpdateFieldDefault(fItemType, iValue); }
    TDBOverwritePolicy GetOverwritePolicy() override { return ReadField(fOverwritePolicy); }
    void SetOverwritePolicy(TDBOverwritePolicy iValue) override
    {
        UpdateFieldDefault(fOverwritePolicy, iValue);
    }
    TTranscodeCondition GetTranscodeCondition() override { return ReadField(fTranscodeCondition); }
    void SetTranscodeCondition(TTranscodeCondition iValue) override
    {
        UpdateFieldDefault(fTranscodeCondition, iValue);
    }
    Ref<IFileEncoderSettings> GetTranscodeSettings() override { return fTranscodeSettings; }
    TFileImportTasks GetImportTasks() override { return ReadField(fImportTasks); }
    void SetImportTasks(TFileImportTasks iValue) override
    {
        UpdateFieldDefault(fImportTasks, iValue);
    }
    void LoadForFolder(
        const Ref<IDBAccess>& iAccess, const QString& iStation, const QString& iFolder) override;

protected:
    ~TDBImportSettings() override = default;

private:
    // True, with the settings taken, when the configuration overrides.
    bool TakeOverride(const Ref<IConfigValues>& iConfig);
    void TakeSection(const Ref<IConfigValues>& iConfig);

    QString fStorage;
    QString fStorageSubfolder;
    TPlaylistItemType fItemType = pitUnknown;
    TDBOverwritePolicy fOverwritePolicy = opRename;
    TTranscodeCondition fTranscodeCondition = tcNever;
    Ref<IFileEncoderSettings> fTranscodeSettings;
    TFileImportTasks fImportTasks { fitQMD, fitTags, fitNativeTags, fitDuration, fitTilde,
        fitAutoCue, fitLoudness, fitNormalize, fitDatabaseLookup, fitUnpackPlaylists,
        fitAutoSaveQMD };
};
