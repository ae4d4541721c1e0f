#pragma once

// TRegionContainerPlaylistItem: the region container (class ID "RegionContainer"): one
// content list per region 1 to 255 (a TRegionContentPlaylist, made on first use, sharing
// the item's lock and observed by the item's queue) and a filler item. Played, it becomes
// one timeline: every output region the instance's region mapping points at a content
// region r (1 to the active region count) gets r's content from the container's start,
// and shorter regions are filled up to the longest by the auto-fill method: silence
// spread between the items, or whole fillers and then one faded out where the longest
// region ends (or faded in so that it ends there). The item's duration is that of the
// longest region that has content, active or not.
//
// Stored forms: "AutoFill" (unless "Silence"); in XML one "RegionContent" element (with
// "Region") per region that has content and a "Filler" element, both left out under the
// container-content filter; in the value tree a "Content" object (members "1" to "255")
// and "Filler", whatever the filter.
//
// Threads: any thread, under the item's lock.

#include "playlist/AggregatedPlaylistItem.h"

#include "core/TextRoutines.h"

#include <array>

class TRegionContainerPlaylistItem : public TAggregatedPlaylistItem,
                                     public virtual IRegionContainerPlaylistItem,
                                     public virtual IAddablePlaylistItem {
public:
    static const TClassInfo& ClassInfo();

    explicit TRegionContainerPlaylistItem(const Ref<IInstanceData>& iInstance);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    // IRegionContainerPlaylistItem
    bool HasContent(std::uint8_t iRegion) override;
    Ref<IPlaylist> GetContent(std::uint8_t iRegion) override;
    TAutoFillMethod GetAutoFillMethod() override { return ReadField(fAutoFillMethod); }
    void SetAutoFillMethod(TAutoFillMethod iValue) override
    {
        UpdateField(fAutoFillMethod, iValue, cdPIOther | cdPIContent);
    }
    Ref<IPlaylistItem> GetFiller() override { return ReadField(fFiller); }
    void SetFiller(const Ref<IPlaylistItem>& iValue) override
    {
        UpdateField(fFiller, iValue, cdPIOther | cdPIContent);
    }

    // The union of the regions the content of each region reports, asked with its region.
    TSetOfByte GetRegions(std::uint8_t iDefault) override;

protected:
    ~TRegionContainerPlaylistItem() override;

    void InitDefaults() override;
    void DoLoadFromXML(const Ref<ISXMLNode>& iNode) override;
    void DoSaveToXML(const Ref<ISXMLNode>& iNode, std::uint32_t iFilter) override;
    void DoLoad(const Ref<IPersistentObject>& iObject) override;
    Ref<IPersistentObject> DoSave(std::uint32_t iFilter) override;
    void DoAssign(const Ref<ISerializable>& iSource, bool iCopy) override;
    // "summary: error" of every content item with an error, joined by ", ".
    QString DoErrorCheck() override;
    void DoTraverse(const TItemCallback& iBefore, const TItemCallback& iAfter,
        const TSetOfByte& iRegions) override;
    void HandleMessage(const Ref<IBaseMessage>& iMessage) override;
    void HandleMessageEx(
        const Ref<IBaseMessage>& iMessage, std::int32_t iRemaining, bool iIsLast) override;
    // Not the layout's: the duration of the longest region that has content, active or not.
    void TakeDurations(const Ref<IMultiPlaylist>& iLayout) override;
    Ref<IMultiPlaylist> BuildMultiPlaylist(
        const Ref<IPlaylist>& iBlacklist, std::int32_t& oErrorCount) override;

private:
    // The content list of a region (1 to 255), made when missing; the caller holds the
    // update lock.
    const Ref<IPlaylist>& ContentOf(int iRegion);
    // Whether the region's list exists and holds an item; under the lock.
    bool DoHasContent(int iRegion);
    // Un-observes and drops the region's list.
    void ReleaseContent(int iRegion);
    void ReleaseAllContent();
    // Whether the auto-fill method fills with the filler and one is set.
    bool UsesFiller() const;
    // The working list of one region laid out to the longest: fillers appended and the
    // spacing between the items computed.
    Ref<IPlaylist> FilledRegion(int iRegion, const Ref<IPlaylist>& iBlacklist, double iMaxDuration,
        double iMaxEffective, double iFillerLength, double& oSpacing, std::int32_t& ioErrorCount);

    TAutoFillMethod fAutoFillMethod = afmSilence;
    Ref<IPlaylistItem> fFiller;
    std::array<Ref<IPlaylist>, MAX_REGION + 1> fContent;
    TMessageHandle fContentObserver = 0;
};
