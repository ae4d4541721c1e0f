#pragma once

// TPlaylistItem: the base of every playlist item kind and its IPlaylistItem.
//
// It holds what every item has (title, artist, comment, type, duration, colour, database
// link, attributes, options, timing and fixed time, icon, volume envelope, start and stop
// actions), stores it as item XML and as a value tree through its field table, and
// reports each change with its change detail (cdPI*). Operations that need audio or cue
// positions raise "Item is not playable" / "Item is not cueable" here; the playable and
// cueable kinds provide them.
//
// Stored forms written by hand beside the table: "FixTime" ("hh:nn:ss", with ":" whatever
// the locale) for hard and soft fixed times, the action lists, and on reading the older
// forms: repeated "Artist", the timing options "NoBacktiming" and "SoftFixedTime",
// "FixTime" without "Timing", "UserData" and "Picture".
//
// Threads: any thread. Getters take the item's read lock, setters its update lock; the
// volume envelope shares the lock, and its changes reach the item synchronously through
// its change handler. Most items never have points: the envelope is made on first use
// (GetVolumeEnvelope, loading or copying one that has points), under the item's lock, and
// so is the attribute list, which has its own lock (see ItemAttributes.h).

#include "playlist/intf/PlaylistItemIntf.h"

#include "core/SerializableObject.h"

#include <cstdint>

class IAudioSource;
class TItemAttributes;

class TPlaylistItem : public TSerializableObject, public virtual IPlaylistItem {
public:
    static const TClassInfo& ClassInfo();
    // A long playlist holds tens of thousands of items, each with a lock of its own.
    static constexpr bool kLockInBlock = true;

    explicit TPlaylistItem(const Ref<IInstanceData>& iInstance);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    // How many times the data of any item of this kind changed (its update state rose)
    // since the process started: whoever reads the same count twice knows that no item's
    // update state moved in between. // any thread
    static std::uint64_t ChangeCount();

    // IPlaylistItem
    QString GetTitle() override { return ReadField(fTitle); }
    void SetTitle(const QString& iValue) override { UpdateField(fTitle, iValue, cdPIItemData); }
    QString GetArtist() override { return ReadField(fArtist); }
    void SetArtist(const QString& iValue) override { UpdateField(fArtist, iValue, cdPIItemData); }
    QString GetComment() override { return ReadField(fComment); }
    void SetComment(const QString& iValue) override { UpdateField(fComment, iValue, cdPIComment); }
    TPlaylistItemType GetItemType() override { return ReadField(fItemType); }
    void SetItemType(TPlaylistItemType iValue) override
    {
        UpdateField(fItemType, iValue, cdPIItemType);
    }
    double GetDuration() override { return ReadField(fDuration); }
    void SetDuration(double iValue) override;
    double GetEffectivePlaybackDuration() override { return GetDuration(); }
    double GetEffectivePlaybackEnd() override { return GetDuration(); }
    double GetEffectiveDisplayDuration() override { return GetDuration(); }
    double GetEffectiveDisplayEnd() override { return GetDuration(); }
    double GetEffectivePreroll() override { return 0; }
    double GetAudibleDuration() override { return GetDuration(); }
    QString GetEndType() override { return ReadField(fEndType); }
    void SetEndType(const QString& iValue) override { UpdateField(fEndType, iValue, cdPIItemData); }
    TColor GetColor() override { return ReadField(fColor); }
    void SetColor(TColor iValue) override { UpdateField(fColor, iValue, cdPIColor); }
    QString GetDatabase() override { return ReadField(fDatabase); }
    void SetDatabase(const QString& iValue) override
    {
        UpdateField(fDatabase, iValue, cdPIItemData);
    }
    QString GetDatabaseID() override { return ReadField(fDatabaseID); }
    void SetDatabaseID(const QString& iValue) override
    {
        UpdateField(fDatabaseID, iValue, cdPIItemData);
    }
    QString GetExternalID() override { return ReadField(fExternalID); }
    void SetExternalID(const QString& iValue) override
    {
        UpdateField(fExternalID, iValue, cdPIItemData);
    }
    Ref<IStrings> GetAttributes() override;
    TPlaylistItemCapabilities GetCapabilities() override { return {}; }
    TPlaylistItemOptions GetOptions() override { return ReadField(fOptions); }
    void SetOptions(TPlaylistItemOptions iValue) override
    {
        UpdateField(fOptions, iValue, cdPIItemData);
    }
    bool GetCustomized() override { return ReadField(fCustomized); }
    void SetCustomized(bool iValue) override { UpdateField(fCustomized, iValue, cdPIOther); }
    TTiming GetTiming() override { return ReadField(fTiming); }
    void SetTiming(TTiming iValue) override { UpdateField(fTiming, iValue, cdPIItemData); }
    TDateTime GetFixTime() override { return ReadField(fFixTime); }
    void SetFixTime(TDateTime iValue) override { UpdateFieldDefault(fFixTime, iValue); }
    std::int32_t GetFixTimeFrame() override { return ReadField(fFixTimeFrame); }
    void SetFixTimeFrame(std::int32_t iValue) override
    {
        UpdateFieldDefault(fFixTimeFrame, iValue);
    }
    QString GetFilteredXML(std::uint32_t iFilter) override;
    QString ErrorCheck() override;
    Ref<IStrings> ConsistencyCheck() override;
    Ref<IEnvelope> GetVolumeEnvelope() override;
    QString GetIconFilename() override { return ReadField(fIconFilename); }
    void SetIconFilename(const QString& iValue) override
    {
        UpdateField(fIconFilename, iValue, cdPIIcon);
    }
    QByteArray GetIconData() override { return ReadField(fIconData); }
    void SetIconData(const QByteArray& iValue) override
    {
        UpdateField(fIconData, iValue, cdPIIcon);
    }
    QString GetSummary() override;
    void CheckMaxAge() override { }
    void Traverse(const TItemCallback& iCallback, bool iIncludeCurrent) override;
    void TraverseEx(const TItemCallback& iBefore, const TItemCallback& iAfter,
        const TSetOfByte& iRegions, bool iIncludeCurrent) override;
    bool IsPlayable() override { return GetCapabilities().Contains(picPlayable); }
    bool IsCueable() override { return GetCapabilities().Contains(picCueable); }
    bool IsFile() override;
    Ref<IFilePlaylistItem> AsFile() override;
    TSetOfByte GetRegions(std::uint8_t) override { return {}; }
    Ref<IActionList> GetStartActions() override;
    Ref<IActionList> GetStopActions() override;
    void StripUntrustedActions() override;
    double GetFadeDuration() override { NotPlayable(); }
    void SetFadeDuration(double) override { NotPlayable(); }
    double GetAmplification() override { NotPlayable(); }
    void SetAmplification(double) override { NotPlayable(); }
    double GetPadding() override { return 0; }
    void SetPadding(double) override { NotPlayable(); }
    Ref<IAudioSource> BuildSource(const TPlaybackDeviceSet&, TAudioPurpose) override
    {
        NotPlayable();
    }
    double GetCuePosition(TCuePositionType) override { NotCueable(); }
    void SetCuePosition(TCuePositionType, double) override { NotCueable(); }
    double GetEffectiveCuePosition(TCuePositionType) override { NotCueable(); }
    TCuePositions GetEffectiveCuePositions() override { NotCueable(); }
    Ref<ICueData> GetCueData() override { NotCueable(); }
    double GetPitch() override { NotCueable(); }
    void SetPitch(double) override { NotCueable(); }
    double GetTempo() override { NotCueable(); }
    void SetTempo(double) override { NotCueable(); }
    void SetVolumeEnvelope(const Ref<IEnvelope>&) override { NotCueable(); }
    double GetFadeEnd() override { NotCueable(); }
    void AutoSearchPosition(TCuePositionType iType) override;
    void AutoSearchPositions(TCuePositionTypes iTypes) override;

    // ISerializable: an exception while writing is raised again with the item's summary.
    Ref<ISXMLNode> SaveAsXMLRenamed(const Ref<ISXMLDocument>& iDocument, const QString& iTagName,
        std::uint32_t iFilter = 0) override;

protected:
    ~TPlaylistItem() override;

    // The title starts as the translated class description.
    void InitDefaults() override;
    void DoLoadFromXML(const Ref<ISXMLNode>& iNode) override;
    void DoSaveToXML(const Ref<ISXMLNode>& iNode, std::uint32_t iFilter) override;
    void DoLoad(const Ref<IPersistentObject>& iObject) override;
    Ref<IPersistentObject> DoSave(std::uint32_t iFilter) override;
    void DoAssign(const Ref<ISerializable>& iSource, bool iCopy) override;
    ISerializable* NestedObject(const TFieldInfo& iField) override;
    IStrings* NestedList(const TFieldInfo& iField) override;
    // The volume envelope and the parts of descendants follow the item's lock.
    void SetMutex(const Ref<IMutex>& iValue) override;
    // Counts the change for ChangeCount.
    void IncUpdateState() override;

    // The messages of the consistency check; none here.
    virtual Ref<IStrings> DoConsistencyCheck();
    // The reason the item cannot play, under the update lock; raising is allowed (the
    // message becomes the result). Here: a playable item builds its source on the no-audio
    // device, and a source that knows its duration gives the item its duration (unless
    // pioDontUpdateDuration); other items have nothing to check.
    virtual QString DoErrorCheck();
    // Visits what the item contains; nothing here.
    virtual void DoTraverse(
        const TItemCallback& iBefore, const TItemCallback& iAfter, const TSetOfByte& iRegions);

    // The class description in the current language, translated once per class and
    // language on each thread.
    QString TranslatedDescription();

    [[noreturn]] static void NotPlayable();
    [[noreturn]] static void NotCueable();

private:
    // Whether the fixed time is part of the stored forms under the filter.
    bool WritesFixTime(std::uint32_t iFilter) const;
    // Reads the older forms of fields; gives the first elements of the start and the stop
    // actions, met in the same walk.
    void LoadLegacyXML(const Ref<ISXMLNode>& iNode, Ref<ISXMLNode> (&oActions)[2]);
    void MarkChanged(std::uint32_t iDetails);
    Ref<IActionList> ActionList(Ref<IActionList>& ioList);
    // The volume envelope and the attribute list, made now if there is none yet; under the
    // item's lock.
    IEnvelope* VolumeEnvelope();
    IStrings* AttributeList();

    QString fTitle;
    QString fArtist;
    TPlaylistItemType fItemType = pitUnknown;
    double fDuration = 0;
    QString fEndType;
    QString fComment;
    QString fDatabase;
    QString fDatabaseID;
    QString fExternalID;
    TTiming fTiming = timNormal;
    QString fIconFilename;
    QByteArray fIconData;
    Ref<IStrings> fAttributesAdapter;
    // Made on first use (VolumeEnvelope); none stands for an envelope without points.
    Ref<IEnvelope> fVolumeEnvelope;
    TPlaylistItemOptions fOptions;
    bool fCustomized = false;
    TColor fColor = clNone;
    std::int32_t fFixTimeFrame = 0;
    TDateTime fFixTime = 0;
    // Made on first use: the factory knows action lists only once their unit is there.
    Ref<IActionList> fStartActions;
    Ref<IActionList> fStopActions;
    // Made on first use with its adapter (AttributeList); none stands for no attributes.
    TItemAttributes* fAttributes = nullptr;
};
