#pragma once

// A playlist place with the run-time data the time calculation computes: status flags,
// five start times and four calculated durations. None of it is stored. The setters raise
// no detail of their own; instead the outermost update compares the data with a copy
// taken when it began and raises cdRecalculated (0x40) when anything moved by more than
// the floating-point tolerance, so a recalculation that ends with the same values reports
// nothing. The offset the time calculation gives a place is summed up from the places
// before it when it is read, so it moves without a word when the places before it change.
//
// A place whose state, flags, times or durations changed by any bit when its outermost
// update ends tells its list (TPlaylist::PlaceWritten), and the list that counts it of a
// change of its stored data (TPlaylist::PlaceStoredDataWritten).
//
// Threads: any thread, under the lock of the owning list.

#include "playlist/PersistentPlaylistItemMetadata.h"

#include <array>

class TPlaylist;

class TPlaylistItemMetadata : public TPersistentPlaylistItemMetadata,
                              public virtual IPlaylistItemMetadata {
public:
    static constexpr std::uint32_t cdRecalculated = 0x40;

    static const TClassInfo& ClassInfo();

    using TPersistentPlaylistItemMetadata::TPersistentPlaylistItemMetadata;

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    TPlaylistItemStatusFlags GetStatusFlags() override { return ReadField(fStatusFlags); }
    void SetStatusFlags(TPlaylistItemStatusFlags iValue) override;
    TDateTime GetStartTime(TStartTimeType iType) override;
    void SetStartTime(TStartTimeType iType, TDateTime iValue) override;
    double GetCalculatedDuration(TCalculatedDurationType iType) override;
    void SetCalculatedDuration(TCalculatedDurationType iType, double iValue) override;

    // The same without the lock and without an update of their own, for a caller that
    // holds the place's update open (the time calculation): what they write is compared
    // and announced when that update ends.
    TPlaylistItemStatusFlags DoGetStatusFlags() const { return fStatusFlags; }
    void DoSetStatusFlags(TPlaylistItemStatusFlags iValue) { fStatusFlags = iValue; }
    TDateTime DoGetStartTime(TStartTimeType iType) const
    {
        return fStartTimes[static_cast<std::size_t>(iType)];
    }
    void DoSetStartTime(TStartTimeType iType, TDateTime iValue)
    {
        fStartTimes[static_cast<std::size_t>(iType)] = iValue;
    }
    double DoGetCalculatedDuration(TCalculatedDurationType iType) const
    {
        return fCalculatedDurations[static_cast<std::size_t>(iType)];
    }
    void DoSetCalculatedDuration(TCalculatedDurationType iType, double iValue)
    {
        fCalculatedDurations[static_cast<std::size_t>(iType)] = iValue;
        if (iType == cdtOffset)
            fOffsetFromList = false;
    }
    // The time calculation's offset of the place: its own part (the padding), to which the
    // offset of the place in its list is added when it is read, so that a change before the
    // place (a place taken off the top) writes nothing to it. DoGetCalculatedDuration gives
    // the own part alone while the list holds the rest.
    void DoSetOffsetFromList(double iOwnPart)
    {
        fCalculatedDurations[cdtOffset] = iOwnPart;
        fOffsetFromList = true;
    }
    bool DoIsOffsetFromList() const { return fOffsetFromList; }
    // The list that counts the place among its history or not (null: none), and whether it
    // does; the place tells it when its state crosses over and when its link flags change,
    // as its update ends.
    void DoSetCountingList(TPlaylist* iList, bool iCounted)
    {
        fCountingList = iList;
        fCountedAsHistory = iCounted;
    }
    TPlaylist* DoGetCountingList() const { return fCountingList; }
    bool DoIsCountedAsHistory() const { return fCountedAsHistory; }
    void ReleaseOwner() override;

protected:
    ~TPlaylistItemMetadata() override = default;

    void DoBeginUpdate() override;
    void DoEndUpdate() override;
    // The stored fields and the time the place really started.
    void DoAssign(const Ref<ISerializable>& iSource, bool iCopy) override;

private:
    using TStartTimes = std::array<TDateTime, kStartTimeTypeCount>;
    using TDurations = std::array<double, kCalculatedDurationTypeCount>;

    TPlaylistItemStatusFlags fStatusFlags;
    TStartTimes fStartTimes { -1, -1, -1, -1, -1 };
    TDurations fCalculatedDurations {};
    TPlaylistItemState fLastState = pisNormal;
    TPlaylistItemStatusFlags fLastStatusFlags;
    TStartTimes fLastStartTimes {};
    TDurations fLastCalculatedDurations {};
    TPlaylist* fCountingList = nullptr;
    bool fOffsetFromList = false;
    bool fLastOffsetFromList = false;
    bool fCountedAsHistory = false;
};
