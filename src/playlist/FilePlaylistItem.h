#pragma once

// TFilePlaylistItem (class ID "File"): the item that plays an audio file or an address: a
// local path, an HTTP, HTTPS or FTP address, a database-server address or the item's own
// RAM file data ("ram:"). Besides the cueable data it holds a backup file, played when the
// file cannot be opened, a local cache copy, a maximum age and the measured peak,
// true-peak and loudness levels.
//
// Playing: the names are resolved (expanded as text templates with pioExpandVariables; the
// cache file replaces the file while it matches it), then the main device plays a local
// path directly when the file manager is off or the item has pioNoFileManager, and every
// other name through the file manager's data. In simulation mode the item plays silence
// of its duration and touches no file.
//
// Stored forms: the levels as "Levels" with one child per measured level (XML) or one
// number member per level (JSON); an old child "URL" sets the file name.
//
// Threads: any. Names and the RAM file data are read under the item's read lock; the file
// manager, the waits for incomplete data and the loudness analysis run without it.

#include "audio/intf/FileDataIntf.h"
#include "audio/intf/MetadataHandlerIntf.h"
#include "playlist/CueablePlaylistItem.h"

#include <array>
#include <atomic>
#include <cstdint>

class IAudioSource;
class IPlaybackDevice;

class TFilePlaylistItem : public TCueablePlaylistItem, public virtual IFilePlaylistItem {
public:
    static const TClassInfo& ClassInfo();

    explicit TFilePlaylistItem(const Ref<IInstanceData>& iInstance);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    // Class operations: any extension; the factory's adapter answers
    // IFilePlaylistItemClass with it.
    static bool SupportsExtension(const QString&) { return true; }
    static Ref<IFactoryClass> CreateAdapter(const TClassInfo& iClass);

    TPlaylistItemCapabilities GetCapabilities() override
    {
        return { picPlayable, picCueable, picEditDuration, picAutoCue };
    }
    QString GetSummary() override { return GetFilename(); }
    void HandleTranslatedClassName(const QString& iClassName) override;
    Ref<IAudioSource> BuildSource(
        const TPlaybackDeviceSet& iDevices, TAudioPurpose iPurpose) override;
    // Raises EMaxAge "File is too old: %.2f minutes" when the max-age file (or the file)
    // is a local file older than the maximum age.
    void CheckMaxAge() override;
    void AutoSearchPositions(TCuePositionTypes iTypes) override;

    // IFilePlaylistItem
    QString GetFilename() override { return ReadField(fFilename); }
    void SetFilename(const QString& iValue) override
    {
        UpdateField(fFilename, iValue, cdPIItemData);
    }
    QString GetBackupFilename() override { return ReadField(fBackupFilename); }
    void SetBackupFilename(const QString& iValue) override
    {
        UpdateField(fBackupFilename, iValue, cdPIItemData);
    }
    QString GetCacheFilename() override { return ReadField(fCacheFilename); }
    void SetCacheFilename(const QString& iValue) override
    {
        UpdateField(fCacheFilename, iValue, cdPIItemData);
    }
    std::int32_t GetMaxAge() override { return ReadField(fMaxAge); }
    void SetMaxAge(std::int32_t iValue) override { UpdateField(fMaxAge, iValue, cdPIItemData); }
    QString GetMaxAgeFilename() override { return ReadField(fMaxAgeFilename); }
    void SetMaxAgeFilename(const QString& iValue) override
    {
        UpdateField(fMaxAgeFilename, iValue, cdPIItemData);
    }
    Ref<IFileData> GetRAMFileData() override { return ReadField(fRAMFileData); }
    void SetRAMFileData(const Ref<IFileData>& iValue) override
    {
        UpdateField(fRAMFileData, iValue, cdPIItemData);
    }
    double GetLevel(TLevelType iType) override;
    void SetLevel(TLevelType iType, double iValue) override;
    QString GetFileTagData(const QString& iTag) override;
    bool LoadQMD() override;
    void SaveQMD() override;
    Ref<IFileData> CreateFileData(std::int32_t iPurpose) override;
    bool GetFileDate(TDateTime& oDate) override;
    void Normalize(
        TNormalizationMethod iMethod, const Ref<IProgressIndicator>& iProgressIndicator) override;

    // How long opening file data waits for data that is still arriving (60 s; tests
    // shorten it): after that the address counts as one that never ends, and the open
    // raises.
    static std::atomic<std::int64_t>& MaxArrivalWaitMs();

    // The name the item was stored under, when HandleTranslatedClassName received one.
    QString StoredClassName() { return ReadField(fStoredClassName); }

protected:
    ~TFilePlaylistItem() override;

    Ref<IStrings> DoConsistencyCheck() override;
    void DoLoadFromXML(const Ref<ISXMLNode>& iNode) override;
    void DoSaveToXML(const Ref<ISXMLNode>& iNode, std::uint32_t iFilter) override;
    void DoLoad(const Ref<IPersistentObject>& iObject) override;
    Ref<IPersistentObject> DoSave(std::uint32_t iFilter) override;
    void DoAssign(const Ref<ISerializable>& iSource, bool iCopy) override;

private:
    // The file to play and the backup file, resolved.
    struct TResolvedNames {
        QString File;
        QString Backup;
    };
    TResolvedNames ResolveFilenames();
    Ref<IFileData> OpenFileData(const QString& iPath, TAudioPurpose iPurpose);
    Ref<IAudioSource> BuildSourceForPath(
        const Ref<IPlaybackDevice>& iDevice, const QString& iPath, TAudioPurpose iPurpose);
    // The factory's metadata handler for the item; none without a factory.
    Ref<IMetadataHandler> MetadataHandler();
    void LogBackupWarning(
        const QString& iFilename, const QString& iMessage, const QString& iBackup);

    QString fFilename;
    QString fBackupFilename;
    QString fCacheFilename;
    std::int32_t fMaxAge = 0;
    QString fMaxAgeFilename;
    std::array<double, 3> fLevels { LevelNotMeasured, LevelNotMeasured, LevelNotMeasured };
    Ref<IFileData> fRAMFileData;
    QString fStoredClassName;
};

// Normalizes a file item with the configured method ("Quorvane", "Normalization",
// "Method"; TruePeak when unset); raises "not a file" for any other item.
void NormalizeFileItem(const Ref<IInstanceData>& iInstance, const Ref<IPlaylistItem>& iItem,
    const Ref<IProgressIndicator>& iProgressIndicator);
// Normalizes every file item of the playlist in order, each as a step of one progress
// over their summaries; the first failure ends it and passes to the caller.
void NormalizePlaylist(const Ref<IInstanceData>& iInstance, const Ref<IPlaylist>& iPlaylist,
    Ref<IProgressIndicator> iProgressIndicator);
