#pragma once

// A small file item standing in for the playlist model's file item (class ID "File"): a
// file name, backup and cache names and the three stored levels, kept in memory. Its
// stored form adds "Filename" to the stand-in item's. It reads nothing from the file.

#include "playlist/StandInPlaylistItem.h"

class TStandInFilePlaylistItem : public TStandInPlaylistItem, public IFilePlaylistItem {
public:
    static const TClassInfo& ClassInfo();

    explicit TStandInFilePlaylistItem(const Ref<IInstanceData>& iInstance);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    TPlaylistItemCapabilities GetCapabilities() override { return { picPlayable, picCueable }; }
    QString GetSummary() override { return GetFilename(); }
    void LoadFromXML(const Ref<ISXMLNode>& iNode) override;
    void Load(const Ref<IPersistentStorage>& iValue) override;

    QString GetFilename() override { return ReadField(fFilename); }
    void SetFilename(const QString& iValue) override { UpdateFieldDefault(fFilename, iValue); }
    void SetBackupFilename(const QString& iValue) override
    {
        UpdateFieldDefault(fBackupFilename, iValue);
    }
    void SetCacheFilename(const QString& iValue) override
    {
        UpdateFieldDefault(fCacheFilename, iValue);
    }
    Ref<IStrings> GetFileTagData() override;
    double GetLevel(TLevelType iType) override;
    void SetLevel(TLevelType iType, double iValue) override;
    Ref<IFileData> CreateFileData(std::int32_t iPurpose) override;
    void SaveQMD() override;

protected:
    ~TStandInFilePlaylistItem() override = default;

    void AssignTo(TStandInPlaylistItem& oItem) override;

    QString fFilename;
    QString fBackupFilename;
    QString fCacheFilename;
    std::array<double, 3> fLevels { LevelNotMeasured, LevelNotMeasured, LevelNotMeasured };
};
