#pragma once

// The cue data of items and their volume envelopes: envelope points and envelopes, cue
// data items (tracks, actions, EOF warnings) and an item's cue data list.
//
// Part of the item interfaces (playlist/intf/PlaylistIntf.h includes them all).

#include "playlist/intf/PlaylistTypes.h"

#include "core/ListIntf.h"
#include "core/SerializableIntf.h"

class IActionList;
class IPlaylistItem;

// One point of a volume envelope: a position in seconds and a gain, with the tag of the
// feature that added it.
class IEnvelopePoint : public virtual ISerializable {
public:
    static constexpr TGUID IID = TGUID::FromString("{3C6F2D0B-8E57-4C61-9B0A-52D7E8A41F36}");

    // Fields by key stay reachable beside the point's own value.
    using ISerializable::GetValue;
    using ISerializable::SetValue;

    virtual double GetPosition() = 0;
    virtual void SetPosition(double iValue) = 0;
    virtual TEnvelopeValue GetValue() = 0;
    virtual void SetValue(TEnvelopeValue iValue) = 0;
    virtual QString GetTag() = 0;
    virtual void SetTag(const QString& iValue) = 0;
};

// The volume envelope of an item: points between a begin value (at 0) and an end value
// (at the item's end). GetPosition and GetValue index the points sorted by position;
// GetItem the list in insertion order.
class IEnvelope : public virtual ISerializableList {
public:
    static constexpr TGUID IID = TGUID::FromString("{960D4F46-55B1-49E2-82C3-C06C5712EF11}");

    using ISerializable::GetValue;

    virtual Ref<IEnvelopePoint> AddPoint(
        double iPosition, TEnvelopeValue iValue, const QString& iTag = QString())
        = 0;
    // An index outside the points raises ERangeError.
    virtual double GetPosition(std::int32_t iIndex) = 0;
    virtual TEnvelopeValue GetValue(std::int32_t iIndex) = 0;
    virtual void GetSortedPoints(TTimeValueArray& oPositions, TEnvelopeValueArray& oValues) = 0;
    // The gain at the position of an item of the given duration.
    virtual TEnvelopeValue GetValueAtPosition(double iPosition, double iDuration) = 0;
    virtual Ref<IEnvelopePoint> GetItem(std::int32_t iIndex) = 0;
    virtual TEnvelopeValue GetBegin() = 0;
    virtual TEnvelopeValue GetEnd() = 0;
    // Deletes the points whose tag equals iTag exactly.
    virtual void RemoveByTag(const QString& iTag) = 0;
    // A new envelope, the product of this one and iOther (in dB: the sum).
    virtual Ref<IEnvelope> Merge(const Ref<IEnvelope>& iOther, double iDuration) = 0;
};

// One entry of an item's marker list.
class ICueDataItem : public virtual ISerializable {
public:
    static constexpr TGUID IID = TGUID::FromString("{7A1E0C52-3F4B-4D8E-A6C9-0B2D5E7F9134}");

    virtual QString GetDescription() = 0;
    virtual double GetPosition() = 0;
    virtual void SetPosition(double iValue) = 0;
    virtual QString GetParameters() = 0;
};

// A marker naming a track inside one long file.
class ITrackCueDataItem : public virtual ICueDataItem {
public:
    static constexpr TGUID IID = TGUID::FromString("{B4D9E2A7-61C3-4F08-8E5B-2A7C0D93F6E1}");

    virtual QString GetTitle() = 0;
    virtual void SetTitle(const QString& iValue) = 0;
    virtual QString GetArtist() = 0;
    virtual void SetArtist(const QString& iValue) = 0;
    virtual QString GetFilename() = 0;
    virtual void SetFilename(const QString& iValue) = 0;
    virtual QString GetDatabaseID() = 0;
    virtual void SetDatabaseID(const QString& iValue) = 0;
    // A copy of the marker's attribute lines; SetAttributes copies the given ones in.
    virtual Ref<IStrings> GetAttributes() = 0;
    virtual void SetAttributes(const Ref<IStrings>& iValue) = 0;
    virtual TPlaylistItemType GetItemType() = 0;
    virtual void SetItemType(TPlaylistItemType iValue) = 0;
};

// A marker that runs actions when it is reached. Markers of this kind are never taken
// from a file's tags or side-car files (StripUntrustedActions).
class IActionsCueDataItem : public virtual ICueDataItem {
public:
    static constexpr TGUID IID = TGUID::FromString("{0E8B5C3D-72A9-4B16-9F4E-C1D6A8E2B057}");

    // The marker's own list, not a copy.
    virtual Ref<IActionList> GetActions() = 0;
    // Playback reached the marker: runs a copy of its actions on a thread of their own,
    // with iPlaylist (the playback control that plays the item) as their default playlist.
    virtual void ExecuteActions(std::int32_t iPlaylist) = 0;
};

// The kind under which the factory lists the markers that users can add.
class IAddableCueDataItem : public virtual ICueDataItem {
public:
    static constexpr TGUID IID = TGUID::FromString("{626E38FF-D9E9-4F0D-88C2-0506103DC3D8}");
};

// A marker that warns the players that the end of the item is near.
class IEOFWarningCueDataItem : public virtual ICueDataItem {
public:
    static constexpr TGUID IID = TGUID::FromString("{026F2F4E-B6A9-4F6F-838D-D950DD3D3F64}");
};

class ICueDataEnumerator : public virtual IBaseListEnumerator {
public:
    static constexpr TGUID IID = TGUID::FromString("{5F2A7D91-C04E-4B38-A1D6-93E8B7C2F405}");

    virtual Ref<ICueDataItem> GetCurrentCueDataItem() = 0;
};

// The marker list of an item.
class ICueData : public virtual ISerializableList {
public:
    static constexpr TGUID IID = TGUID::FromString("{E650EFB1-2538-4505-A7F1-70DA820628F9}");

    virtual Ref<ICueDataItem> GetItem(std::int32_t iIndex) = 0;
    // Replaces the entries by the tracks of a CUE sheet; a file that cannot be read
    // raises and leaves the list as it was.
    virtual void LoadFromCueSheet(const QString& iFilename) = 0;
    // Replaces the entries by the markers of a tab-separated marker list.
    virtual void LoadFromAuditionCSV(const QString& iFilename) = 0;
    virtual Ref<ICueDataEnumerator> GetCueDataEnumerator() = 0;
};
