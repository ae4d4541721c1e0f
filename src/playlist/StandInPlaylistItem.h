#pragma once

// A small playlist item that keeps its values in memory, standing in for the item classes
// of the playlist model until they are built. Its stored form is an element with the
// child elements (or, in the value tree, the members) "Title", "Artist", "Comment" and
// "Duration"; it has no cue data and no volume envelope.
//
// Threads: any thread, under the item's lock.

#include "playlist/PlaylistIntf.h"

#include "core/UpdateObject.h"
#include "core/UserDataStringList.h"

#include <array>

class TStandInPlaylistItem : public TUpdateObject, public virtual IPlaylistItem {
public:
    static const TClassInfo& ClassInfo();

    explicit TStandInPlaylistItem(const Ref<IInstanceData>& iInstance);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    QString GetTitle() override { return ReadField(fTitle); }
    void SetTitle(const QString& iValue) override { UpdateFieldDefault(fTitle, iValue); }
    QString GetArtist() override { return ReadField(fArtist); }
    void SetArtist(const QString& iValue) override { UpdateFieldDefault(fArtist, iValue); }
    QString GetComment() override { return ReadField(fComment); }
    void SetComment(const QString& iValue) override { UpdateFieldDefault(fComment, iValue); }
    double GetDuration() override { return ReadField(fDuration); }
    void SetDuration(double iValue) override { UpdateFieldDefault(fDuration, iValue); }
    double GetEffectivePlaybackDuration() override { return GetDuration(); }
    TPlaylistItemType GetItemType() override { return ReadField(fItemType); }
    void SetItemType(TPlaylistItemType iValue) override { UpdateFieldDefault(fItemType, iValue); }
    QString GetDatabaseID() override { return ReadField(fDatabaseID); }
    void SetDatabaseID(const QString& iValue) override { UpdateFieldDefault(fDatabaseID, iValue); }
    void SetDatabase(const QString& iValue) override { UpdateFieldDefault(fDatabase, iValue); }
    QString GetExternalID() override { return ReadField(fExternalID); }
    void SetExternalID(const QString& iValue) override { UpdateFieldDefault(fExternalID, iValue); }
    QString GetIconFilename() override { return ReadField(fIconFilename); }
    void SetIconFilename(const QString& iValue) override
    {
        UpdateFieldDefault(fIconFilename, iValue);
    }
    QByteArray GetIconData() override { return ReadField(fIconData); }
    void SetIconData(const QByteArray& iValue) override { UpdateFieldDefault(fIconData, iValue); }
    TPlaylistItemCapabilities GetCapabilities() override { return {}; }
    void SetTiming(TTiming iValue) override { UpdateFieldDefault(fTiming, iValue); }
    void SetFixTime(double iValue) override { UpdateFieldDefault(fFixTime, iValue); }
    void SetPadding(double iValue) override { UpdateFieldDefault(fPadding, iValue); }
    TUserDataStringList* GetAttributes() override { return &fAttributes; }
    bool IsCueable() override { return GetCapabilities().Contains(picCueable); }
    bool IsPlayable() override { return GetCapabilities().Contains(picPlayable); }
    bool IsFile() override;
    QString GetSummary() override;
    double GetCuePosition(TCuePositionType iType) override;
    void SetCuePosition(TCuePositionType iType, double iValue) override;
    double GetEffectiveDisplayEnd() override { return GetDuration(); }
    Ref<IPlaylistItem> Clone() override;
    Ref<ICueData> GetCueData() override { return {}; }
    Ref<IEnvelope> GetVolumeEnvelope() override { return {}; }
    void LoadFromXML(const Ref<ISXMLNode>& iNode) override;
    void Load(const Ref<IPersistentStorage>& iValue) override;
    void HandleTranslatedClassName(const QString& iStoredClassName) override;

    // The name the item was stored under, when HandleTranslatedClassName received one.
    QString StoredClassName() { return ReadField(fStoredClassName); }

protected:
    ~TStandInPlaylistItem() override = default;

    // Copies the values into a new item of the same class.
    virtual void AssignTo(TStandInPlaylistItem& oItem);

    QString fTitle;
    QString fArtist;
    QString fComment;
    double fDuration = 0;
    TPlaylistItemType fItemType = pitUnknown;
    QString fDatabase;
    QString fDatabaseID;
    QString fExternalID;
    QString fIconFilename;
    QByteArray fIconData;
    TTiming fTiming = timNormal;
    double fFixTime = 0;
    double fPadding = 0;
    std::array<double, kCuePositionTypeCount> fCuePositions {};
    TUserDataStringList fAttributes;
    QString fStoredClassName;
};
