#pragma once

// TNewsContainerPlaylistItem: the news container (class ID "NewsContainer"): a content
// list of news items (any item kind, in playing order) and one imaging item per role.
// Played, everything lies on one timeline in region 0: the opener, then the news one
// after the other (each played to its natural end, a bumper between two of them, and
// the items of a plain container among them unpacked with the container-content bumper
// between them when that role is set), then the closer; the music bed starts with the
// news (or, with a start-next point of its own, that far ahead of them) and fades out
// where the news end.
//
// Stored forms: "Content" (left out when empty or under the filter pidOther) and an
// "Items" element or array, always written, with one item per role that has one (XML:
// the item's element with an attribute "Role"; value tree: "Role" and "Item").
//
// Threads: any thread, under the item's lock, which the content list shares.

#include "playlist/AggregatedPlaylistItem.h"
#include "playlist/intf/ContainerItemIntf.h"

#include <array>

class TNewsContainerPlaylistItem : public TAggregatedPlaylistItem,
                                   public virtual INewsContainerPlaylistItem,
                                   public virtual IAddablePlaylistItem {
public:
    static const TClassInfo& ClassInfo();

    explicit TNewsContainerPlaylistItem(const Ref<IInstanceData>& iInstance);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    // INewsContainerPlaylistItem
    Ref<IPlaylist> GetContent() override { return fContent; }
    Ref<IPlaylistItem> GetItem(TNewsContainerItemRole iRole) override;
    void SetItem(TNewsContainerItemRole iRole, const Ref<IPlaylistItem>& iItem) override;

protected:
    ~TNewsContainerPlaylistItem() override;

    void InitDefaults() override;
    void DoLoadFromXML(const Ref<ISXMLNode>& iNode) override;
    void DoSaveToXML(const Ref<ISXMLNode>& iNode, std::uint32_t iFilter) override;
    void DoLoad(const Ref<IPersistentObject>& iObject) override;
    Ref<IPersistentObject> DoSave(std::uint32_t iFilter) override;
    void DoClear() override;
    void DoAssign(const Ref<ISerializable>& iSource, bool iCopy) override;
    void DoTraverse(const TItemCallback& iBefore, const TItemCallback& iAfter,
        const TSetOfByte& iRegions) override;
    // A change in the content list is a content change of the item, as for the other
    // containers, so that its layout and duration follow at once.
    void HandleMessage(const Ref<IBaseMessage>& iMessage) override;
    void HandleMessageEx(
        const Ref<IBaseMessage>& iMessage, std::int32_t iRemaining, bool iIsLast) override;
    Ref<IMultiPlaylist> BuildMultiPlaylist(
        const Ref<IPlaylist>& iBlacklist, std::int32_t& oErrorCount) override;

private:
    using TNewsItems = std::array<Ref<IPlaylistItem>, kNewsContainerItemRoleCount>;

    // The news with their bumpers, one after the other.
    Ref<IPlaylist> BuildSequence(const TNewsItems& iRoles, const Ref<IPlaylist>& iBlacklist);
    void ReleaseItems();

    Ref<IPlaylist> fContent;
    TNewsItems fItems;
    TMessageHandle fContentObserver = 0;
};
