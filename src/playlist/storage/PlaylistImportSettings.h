#pragma once

// TPlaylistImportSettings: where the playlists of another program are found and how they
// are cut into hours and blocks: an external importer class with its settings, or files
// named by a pattern in a folder, read by an importer class. Music templates and the
// advertising configuration keep such objects inside them and store them with them.
//
// Threads: as every serializable object.

#include "playlist/intf/PlaylistStorageIntf.h"

#include "core/BaseConfigObject.h"
#include "core/ConfigObjectIntf.h"

class IConfigValues;

// An external source of playlists (another program's scheduling data), the factory kind of
// the import sources; its settings are its config values.
class IExtPlaylistImporter : public virtual IBaseConfigObject {
public:
    static constexpr TGUID IID = TGUID::FromString("{C3A1F5E2-7B84-4D09-9E6A-2F81B4D7C530}");

    // The playlist of the hour slot iSlot (its date and hour), block iBlock (from 1) and
    // region iRegion.
    virtual Ref<IPlaylist> GetPlaylist(TDateTime iSlot, std::int32_t iBlock, std::int32_t iRegion,
        const Ref<IItemLookup>& iLookup, TFileImportTasks iImportTasks)
        = 0;
};

class IPlaylistImportSettings : public virtual IBaseConfigObject {
public:
    static constexpr TGUID IID = TGUID::FromString("{0B7E58D4-6C1A-4F2E-9D83-5A2C7E14B6F9}");

    virtual QString GetExtSource() = 0;
    virtual void SetExtSource(const QString& iValue) = 0;
    // A copy of the external importer's settings.
    virtual Ref<IConfigValues> GetExtConfig() = 0;
    // Replaces every pair.
    virtual void SetExtConfig(const Ref<IConfigValues>& iValue) = 0;
    virtual TPlaylistImportStyle GetImportStyle() = 0;
    virtual void SetImportStyle(TPlaylistImportStyle iValue) = 0;
    virtual TPlaylistSplitMode GetHourSplitMode() = 0;
    virtual void SetHourSplitMode(TPlaylistSplitMode iValue) = 0;
    virtual QString GetHourSplitParameter() = 0;
    virtual void SetHourSplitParameter(const QString& iValue) = 0;
    virtual TPlaylistSplitMode GetBlockSplitMode() = 0;
    virtual void SetBlockSplitMode(TPlaylistSplitMode iValue) = 0;
    virtual QString GetBlockSplitParameter() = 0;
    virtual void SetBlockSplitParameter(const QString& iValue) = 0;
    virtual QString GetFileFormat() = 0;
    virtual void SetFileFormat(const QString& iValue) = 0;
    virtual QString GetSourceFolder() = 0;
    virtual void SetSourceFolder(const QString& iValue) = 0;
    virtual QString GetFilenameFormat() = 0;
    virtual void SetFilenameFormat(const QString& iValue) = 0;
    virtual TFileImportTasks GetFileImportTasks() = 0;
    virtual void SetFileImportTasks(TFileImportTasks iValue) = 0;
    // The source folder, or "not configured".
    virtual QString GetSummary() = 0;
};

class TPlaylistImportSettings : public TBaseConfigObject, public virtual IPlaylistImportSettings {
public:
    static const TClassInfo& ClassInfo();

    explicit TPlaylistImportSettings(const Ref<IInstanceData>& iInstance);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    // Settings always count: an empty object still means "import from files by day".
    bool IsEmpty() override { return false; }

    QString GetExtSource() override { return ReadField(fExtSource); }
    void SetExtSource(const QString& iValue) override { UpdateFieldDefault(fExtSource, iValue); }
    Ref<IConfigValues> GetExtConfig() override;
    void SetExtConfig(const Ref<IConfigValues>& iValue) override;
    TPlaylistImportStyle GetImportStyle() override { return ReadField(fImportStyle); }
    void SetImportStyle(TPlaylistImportStyle iValue) override
    {
        UpdateFieldDefault(fImportStyle, iValue);
    }
    TPlaylistSplitMode GetHourSplitMode() override { return ReadField(fHourSplitMode); }
    void SetHourSplitMode(TPlaylistSplitMode iValue) override
    {
        UpdateFieldDefault(fHourSplitMode, iValue);
    }
    QString GetHourSplitParameter() override { return ReadField(fHourSplitParameter); }
    void SetHourSplitParameter(const QString& iValue) override
    {
        UpdateFieldDefault(fHourSplitParameter, iValue);
    }
    TPlaylistSplitMode GetBlockSplitMode() override { return ReadField(fBlockSplitMode); }
    void SetBlockSplitMode(TPlaylistSplitMode iValue) override
    {
        UpdateFieldDefault(fBlockSplitMode, iValue);
    }
    QString GetBlockSplitParameter() override { return ReadField(fBlockSplitParameter); }
    void SetBlockSplitParameter(const QString& iValue) override
    {
        UpdateFieldDefault(fBlockSplitParameter, iValue);
    }
    QString GetFileFormat() override { return ReadField(fFileFormat); }
    void SetFileFormat(const QString& iValue) override { UpdateFieldDefault(fFileFormat, iValue); }
    QString GetSourceFolder() override { return ReadField(fSourceFolder); }
    void SetSourceFolder(const QString& iValue) override
    {
        UpdateFieldDefault(fSourceFolder, iValue);
    }
    QString GetFilenameFormat() override { return ReadField(fFilenameFormat); }
    void SetFilenameFormat(const QString& iValue) override
    {
        UpdateFieldDefault(fFilenameFormat, iValue);
    }
    TFileImportTasks GetFileImportTasks() override { return ReadField(fFileImportTasks); }
    void SetFileImportTasks(TFileImportTasks iValue) override
    {
        UpdateFieldDefault(fFileImportTasks, iValue);
    }
    QString GetSummary() override;

protected:
    ~TPlaylistImportSettings() override = default;

    // Clearing keeps the settings as they are.
    void DoClear() override { }

private:
    QString fExtSource;
    Ref<IStrings> fExtConfig;
    TPlaylistImportStyle fImportStyle = isDay;
    TPlaylistSplitMode fHourSplitMode = smNone;
    QString fHourSplitParameter;
    TPlaylistSplitMode fBlockSplitMode = smNone;
    QString fBlockSplitParameter;
    QString fFileFormat;
    QString fSourceFolder;
    QString fFilenameFormat;
    TFileImportTasks fFileImportTasks;
};
