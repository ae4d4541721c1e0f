#pragma once

// A small file item standing in for the playlist model's file item (class ID "File")
// until the file kind is built: a cueable item with a file name, backup and cache names
// and the three stored levels kept in memory. It reads nothing from the file and builds no
// audio.
//
// Threads: any thread, under the item's lock.

#include "playlist/CueablePlaylistItem.h"

#include <array>

class TStandInFilePlaylistItem : public TCueablePlaylistItem, public virtual IFilePlaylistItem {
public:
    static const TClassInfo& ClassInfo();

    explicit TStandInFilePlaylistItem(const Ref<IInstanceData>& iInstance);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    TPlaylistItemCapabilities GetCapabilities() override
    {
        return { picPlayable, picCueable, picEditDuration, picAutoCue };
    }
    QString GetSummary() override { return GetFilename(); }
    void HandleTranslatedClassName(const QString& iClassName) override;

    QString GetFilename() override { return ReadField(fFilename); }
    void SetFilename(const QString& iValue) override
    {
        UpdateField(fFilename, iValue, cdPIItemData);
    }
    void SetBackupFilename(const QString& iValue) override
    {
        UpdateField(fBackupFilename, iValue, cdPIItemData);
    }
    void SetCacheFilename(const QString& iValue) override
    {
        UpdateField(fCacheFilename, iValue, cdPIItemData);
    }
    Ref<IStrings> GetFileTagData() override;
    double GetLevel(TLevelType iType) override;
    void SetLevel(TLevelType iType, double iValue) override;
    Ref<IFileData> CreateFileData(std::int32_t iPurpose) override;
    void SaveQMD() override;

    // The name the item was stored under, when HandleTranslatedClassName received one.
    QString StoredClassName() { return ReadField(fStoredClassName); }

protected:
    ~TStandInFilePlaylistItem() override;

    void DoAssign(const Ref<ISerializable>& iSource, bool iCopy) override;
    // Nothing to check: the stand-in builds no audio.
    QString DoErrorCheck() override { return QString(); }

private:
    QString fFilename;
    QString fBackupFilename;
    QString fCacheFilename;
    std::array<double, 3> fLevels { LevelNotMeasured, LevelNotMeasured, LevelNotMeasured };
    QString fStoredClassName;
};
