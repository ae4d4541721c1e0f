#pragma once

// TCueablePlaylistItem: a playable item with a known timeline. It holds the 17 stored cue
// positions (0: not set; positive: seconds from the start; negative: seconds before the
// end), its marker list, tempo and pitch (0: unchanged), and computes from them and the
// duration where playback, the display and the audible part end.
//
// Stored forms: the positions as "Markers" with one "Marker" (attributes "Type" and
// "Position") per set position; read also from the older forms (markers inside
// "CueData", and one element per position named by its type with a "Value" child).
//
// Threads: any thread. Every computation takes the read lock and works on a copy of the
// positions; the marker list shares the item's lock, and its changes reach the item
// synchronously as cdPICueData. The list is made on first use (GetCueData, loading or
// copying one with markers), under the item's lock.

#include "playlist/PlayablePlaylistItem.h"

class TItemXMLChild;

class TCueablePlaylistItem : public TPlayablePlaylistItem {
public:
    static const TClassInfo& ClassInfo();

    explicit TCueablePlaylistItem(const Ref<IInstanceData>& iInstance);

    TPlaylistItemCapabilities GetCapabilities() override
    {
        return TPlayablePlaylistItem::GetCapabilities() | TPlaylistItemCapabilities { picCueable };
    }
    Ref<ICueData> GetCueData() override;
    double GetCuePosition(TCuePositionType iType) override;
    // Stored rounded to 0.001 when it differs by more than 0.001.
    void SetCuePosition(TCuePositionType iType, double iValue) override;
    double GetTempo() override { return static_cast<double>(ReadField(fTempo)); }
    void SetTempo(double iValue) override
    {
        UpdateField(fTempo, static_cast<TExtended>(iValue), cdPITempo);
    }
    double GetPitch() override { return static_cast<double>(ReadField(fPitch)); }
    void SetPitch(double iValue) override
    {
        UpdateField(fPitch, static_cast<TExtended>(iValue), cdPIPitch);
    }
    double GetEffectiveCuePosition(TCuePositionType iType) override;
    TCuePositions GetEffectiveCuePositions() override;
    double GetEffectivePlaybackEnd() override;
    double GetEffectivePlaybackDuration() override;
    double GetEffectiveDisplayEnd() override;
    double GetEffectiveDisplayDuration() override;
    double GetEffectivePreroll() override;
    double GetAudibleDuration() override;
    double GetFadeEnd() override;

protected:
    ~TCueablePlaylistItem() override;

    // The effective positions: the stored ones resolved against the duration.
    virtual TCuePositions DoGetEffectiveCuePositions();

    void DoLoadFromXML(const Ref<ISXMLNode>& iNode) override;
    void DoSaveToXML(const Ref<ISXMLNode>& iNode, std::uint32_t iFilter) override;
    void DoLoad(const Ref<IPersistentObject>& iObject) override;
    Ref<IPersistentObject> DoSave(std::uint32_t iFilter) override;
    void DoAssign(const Ref<ISerializable>& iSource, bool iCopy) override;
    ISerializable* NestedObject(const TFieldInfo& iField) override;
    void SetMutex(const Ref<IMutex>& iValue) override;

private:
    // The marker list, made now if there is none yet; under the item's lock.
    ICueData* CueData();
    // The effective positions and the duration, read together.
    TCuePositions EffectivePositions(double& oDuration);
    // iName: the child's name, read once by the caller.
    void ReadLegacyPosition(const TItemXMLChild& iChild, const QString& iName);

    TExtended fTempo = 0;
    TExtended fPitch = 0;
    // Made on first use (CueData); none stands for an empty list.
    Ref<ICueData> fCueData;
    TCuePositions fCuePositions;
};
