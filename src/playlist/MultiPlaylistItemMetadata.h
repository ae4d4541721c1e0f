#pragma once

// TMultiPlaylistItemMetadata: the place of an entry of a multi-playlist on its timeline:
// offset, region, nesting level and the editor's expanded flag, stored as "Offset" (left
// out by the save filter 0x80), "Region", "Level" and "Expanded". Every change raises all
// change details, so the owning list recalculates.
//
// Threads: any thread, under the lock of the owning list.

#include "playlist/PlaylistItemMetadata.h"

class TMultiPlaylistItemMetadata : public TPlaylistItemMetadata,
                                   public virtual IMultiPlaylistItemMetadata {
public:
    static const TClassInfo& ClassInfo();

    using TPlaylistItemMetadata::TPlaylistItemMetadata;

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    std::int32_t GetLevel() override { return ReadField(fLevel); }
    void SetLevel(std::int32_t iValue) override { UpdateFieldDefault(fLevel, iValue); }
    std::int32_t GetRegion() override { return ReadField(fRegion); }
    void SetRegion(std::int32_t iValue) override { UpdateFieldDefault(fRegion, iValue); }
    bool GetExpanded() override { return ReadField(fExpanded); }
    void SetExpanded(bool iValue) override { UpdateFieldDefault(fExpanded, iValue); }
    TTimeValue GetOffset() override { return ReadField(fOffset); }
    void SetOffset(TTimeValue iValue) override { UpdateFieldDefault(fOffset, iValue); }

protected:
    ~TMultiPlaylistItemMetadata() override = default;

private:
    std::int32_t fLevel = 0;
    std::int32_t fRegion = 0;
    bool fExpanded = false;
    TTimeValue fOffset = 0;
};
