#pragma once

// A small file item standing in for the playlist model's file item (class ID "File")
// until the playable, cueable and file kinds are built: the item base with a file name,
// backup and cache names, cue positions (stored as "Markers"), a marker list and the
// three stored levels kept in memory. It reads nothing from the file and builds no audio.
//
// Threads: any thread, under the item's lock.

#include "playlist/PlaylistItem.h"

#include <array>

class TStandInFilePlaylistItem : public TPlaylistItem, public virtual IFilePlaylistItem {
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
    double GetPadding() override { return ReadField(fPadding); }
    void SetPadding(double iValue) override;
    double GetCuePosition(TCuePositionType iType) override;
    void SetCuePosition(TCuePositionType iType, double iValue) override;
    // The stored position resolved against the duration: unset is 0, a negative one
    // counts from the end.
    double GetEffectiveCuePosition(TCuePositionType iType) override;
    Ref<ICueData> GetCueData() override { return fCueData; }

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

    void DoLoadFromXML(const Ref<ISXMLNode>& iNode) override;
    void DoSaveToXML(const Ref<ISXMLNode>& iNode, std::uint32_t iFilter) override;
    void DoLoad(const Ref<IPersistentObject>& iObject) override;
    Ref<IPersistentObject> DoSave(std::uint32_t iFilter) override;
    void DoAssign(const Ref<ISerializable>& iSource, bool iCopy) override;

private:
    QString fFilename;
    QString fBackupFilename;
    QString fCacheFilename;
    double fPadding = 0;
    Ref<ICueData> fCueData;
    std::array<double, kCuePositionTypeCount> fCuePositions {};
    std::array<double, 3> fLevels { LevelNotMeasured, LevelNotMeasured, LevelNotMeasured };
    QString fStoredClassName;
};
