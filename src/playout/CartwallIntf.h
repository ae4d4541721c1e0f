#pragma once

// The cartwall model: carts (cartwall items) with their triggers, the cart players that
// play them, the pages that hold them and the cartwall control at the root.
//
// Ownership: the cartwall control owns its pages, a page its carts, an audio cart's page
// its cart player. Locks: the control, its pages and the cart players share the control's
// lock; each cart (with its trigger list and triggers) keeps its own.

#include "playout/CartwallTypes.h"
#include "playout/PlayerControlIntf.h"

#include "core/ListIntf.h"
#include "core/SerializableIntf.h"
#include "core/UpdateObjectIntf.h"

#include <QString>

#include <cstdint>
#include <vector>

class IActionList;
class IPlaylistItem;
class ISourceControl;
class ILevelInfo;

class ICartwallTrigger : public virtual ISerializable {
public:
    static constexpr TGUID IID = TGUID::FromString("{63539E24-F3A6-4F8B-AB11-7D06267F5A1F}");

    virtual TCartwallTriggerCondition GetCondition() = 0;
    virtual void SetCondition(TCartwallTriggerCondition iValue) = 0;
    virtual TCartwallTriggerAction GetAction() = 0;
    virtual void SetAction(TCartwallTriggerAction iValue) = 0;
    // The ID of the other cart of the page; empty for none.
    virtual QString GetOtherItem() = 0;
    virtual void SetOtherItem(const QString& iValue) = 0;
    // The trigger's own list, not a copy.
    virtual Ref<IActionList> GetAdditionalActions() = 0;
};

class ICartwallTriggerList : public virtual ISerializableList {
public:
    static constexpr TGUID IID = TGUID::FromString("{FEED639C-227B-43AA-A6F5-51DA681C65F6}");

    virtual Ref<ICartwallTrigger> GetItem(std::int32_t iIndex) = 0;
};

class ICartwallItem : public virtual ISerializable {
public:
    static constexpr TGUID IID = TGUID::FromString("{66ACA8E0-0D4A-4DE3-AF67-E620643F7F23}");

    // The cart number the page gives; 0 for none.
    virtual std::int32_t GetIndex() = 0;
    virtual void SetIndex(std::int32_t iValue) = 0;
    virtual QString GetID() = 0;
    virtual void SetID(const QString& iValue) = 0;
    virtual std::int32_t GetLeft() = 0;
    virtual void SetLeft(std::int32_t iValue) = 0;
    virtual std::int32_t GetTop() = 0;
    virtual void SetTop(std::int32_t iValue) = 0;
    virtual std::int32_t GetWidth() = 0;
    virtual void SetWidth(std::int32_t iValue) = 0;
    virtual std::int32_t GetHeight() = 0;
    virtual void SetHeight(std::int32_t iValue) = 0;
    virtual TCellRect GetRect() = 0;
    virtual void SetRect(const TCellRect& iValue) = 0;
    virtual TCartwallItemOptions GetOptions() = 0;
    virtual void SetOptions(TCartwallItemOptions iValue) = 0;
    // The cart's own list.
    virtual Ref<ICartwallTriggerList> GetTriggers() = 0;
    virtual QString GetCaption() = 0;
    virtual bool GetSelected() = 0;
    virtual void SetSelected(bool iValue) = 0;
};

class IAudioCartwallItem : public virtual ICartwallItem {
public:
    static constexpr TGUID IID = TGUID::FromString("{3F0B6E2A-81C4-4D7A-9B52-C7E19A4D6F03}");

    virtual Ref<IPlaylistItem> GetPlaylistItem() = 0;
};

class ICartwallItemList : public virtual ISerializableList {
public:
    static constexpr TGUID IID = TGUID::FromString("{F3B49EA0-E55A-4FEC-8312-39F729C5E116}");

    // An index out of range raises the list's index error.
    virtual Ref<ICartwallItem> GetItem(std::int32_t iIndex) = 0;
    // The first cart whose ID equals iID exactly; -1 or none when there is none.
    virtual std::int32_t IndexOfUniqueID(const QString& iID) = 0;
    virtual Ref<ICartwallItem> FindByUniqueID(const QString& iID) = 0;
    // The first cart with the cart number iIndex (0: the first without a number).
    virtual Ref<ICartwallItem> FindByIndex(std::int32_t iIndex) = 0;
    // A new list that owns nothing, with every cart but iThisItem, in list order.
    virtual Ref<ICartwallItemList> GetOtherItems(const Ref<ICartwallItem>& iThisItem) = 0;
};

class ICartwallControl;
class ICartPlayerControl;
class IPlaylist;
class ISXMLDocument;
class ISXMLNode;
class IStrings;

// The place of a cart on a page at run time: its cart player (none for carts that are
// not audio carts).
class IActiveCartwallItemMetadata : public virtual ISerializableListMetadata {
public:
    static constexpr TGUID IID = TGUID::FromString("{5E2C8A17-94B3-4D60-A1F8-3B7D0C6E9F24}");

    virtual Ref<ICartPlayerControl> GetPlayerControl() = 0;
};

class IActiveCartwallItemList : public virtual ICartwallItemList {
public:
    static constexpr TGUID IID = TGUID::FromString("{A4D93F02-6C1B-4E7A-8F35-D29B47C0E816}");

    virtual Ref<IActiveCartwallItemMetadata> GetMetadata(std::int32_t iIndex) = 0;
};

// One page of carts. Posts "CARTWALLPAGE_CHANGE" with cdLCPItems, cdLCPItemsItem and
// cdLCPPlayer.
class ICartwallPageControl : public virtual ISerializable {
public:
    static constexpr TGUID IID = TGUID::FromString("{96953B3E-E4A8-418C-A0AB-B5692DB36F77}");

    virtual Ref<ICartwallControl> GetCartwallControl() = 0;
    virtual QString GetCaption() = 0;
    virtual void SetCaption(const QString& iValue) = 0;
    virtual QString GetFilename() = 0;
    virtual void SetFilename(const QString& iValue) = 0;
    virtual bool GetModified() = 0;
    virtual void SetModified(bool iValue) = 0;
    virtual Ref<ICartwallItemList> GetItems() = 0;
    // A copy of the cart IDs in play-sequence order.
    virtual Ref<IStrings> GetSequence() = 0;
    virtual void SetSequence(const Ref<IStrings>& iValue) = 0;
    // None for a cart that is not an audio cart.
    virtual Ref<ICartPlayerControl> GetPlayerControl(std::int32_t iIndex) = 0;
    // None when the cart is not on the page.
    virtual Ref<ICartPlayerControl> GetPlayerControlOfItem(const Ref<ICartwallItem>& iItem) = 0;
    // The cart that started last among those playing or fading.
    virtual Ref<ICartwallItem> GetCurrentItem() = 0;
    virtual void GetCurrentItemEx(Ref<ICartwallItem>& oItem, std::int64_t& oStartTickCount) = 0;
    // iNewRect names the first and the last cell (inclusive); false when the cart is not
    // on the page or the cells overlap another cart.
    virtual bool PositionItem(const Ref<ICartwallItem>& iItem, const TCellRect& iNewRect) = 0;
    virtual Ref<ICartwallItem> GetItemAtPos(const TCellPoint& iPosition) = 0;
    virtual bool GetFirstFreeSpot(const TCellPoint& iFrom, TCellPoint& oResult) = 0;
    // A cart per playlist item, each in the first free cell from iPoint; false when the
    // grid ran full (or the playlist is empty).
    virtual bool AddPlaylistItems(
        const Ref<IPlaylist>& iItems, const TCellPoint& iPoint, bool iAllowReplaceForFirst)
        = 0;
    // The carts that play (fading ones do not count).
    virtual std::int32_t GetActiveItemCount() = 0;
    virtual Ref<ICartwallItem> GetCurrentInSequence() = 0;
    virtual Ref<ICartwallItem> GetNextInSequence() = 0;
    virtual void StartNext() = 0;
    virtual void StopAll() = 0;
    virtual void FadeOutAll() = 0;
    // False while the cart plays or fades.
    virtual bool CanCloseItem(const Ref<ICartwallItem>& iItem) = 0;
    virtual void SelectItem(const Ref<ICartwallItem>& iItem) = 0;
    virtual void UnselectItem(const Ref<ICartwallItem>& iItem) = 0;
    // A page file, or a legacy cart set file (".qvc").
    virtual void LoadFromFile(const QString& iFilename) = 0;
    // The "CartWall" element of a cart set file.
    virtual void LoadFromV4XML(const Ref<ISXMLNode>& iXML) = 0;
    virtual void SaveToFile(const QString& iFilename) = 0;
};

// The pages of the cartwall, owned by its control. Refuses to remove a page with playing
// carts.
class ICartwallPageControlList : public virtual ISerializableList {
public:
    static constexpr TGUID IID = TGUID::FromString("{C8B1E6F3-27D4-4A95-B0C2-8E5F13A7D469}");

    virtual Ref<ICartwallPageControl> GetItem(std::int32_t iIndex) = 0;
};

// The player of one audio cart. Posts "CARTPLAYERCONTROL_CHANGE" (change flags),
// "CARTPLAYERCONTROL_START" (cart), "CARTPLAYERCONTROL_STOP" (cart, playback duration),
// "CARTPLAYERCONTROL_FADEOUT" (cart), "CARTPLAYERCONTROL_EOFWARNING" (cart),
// "CARTPLAYERCONTROL_TRIGGERS" (cart, trigger condition) and "LEVELINFO_CHANGE".
class ICartPlayerControl : public virtual IUpdateObject {
public:
    static constexpr TGUID IID = TGUID::FromString("{7C1A9E53-2D46-4B8F-A0E7-51F3C8B2D694}");

    virtual Ref<IAudioCartwallItem> GetItem() = 0;
    virtual TPlayerState GetState() = 0;
    // The source control the cartwall's on-air mode selects; none before loading.
    virtual Ref<ISourceControl> GetCurrentSourceControl() = 0;
    virtual QString GetErrorMessage() = 0;
    virtual float GetVolume() = 0;
    virtual void SetVolume(float iValue) = 0;
    // The player itself as level meter.
    virtual Ref<ILevelInfo> GetLevelInfo() = 0;
    virtual void Play() = 0;
    virtual void Pause() = 0;
    virtual void Stop() = 0;
    virtual void FadeOut() = 0;
    virtual void StopOrFadeOut() = 0;
    virtual void Click() = 0;
    // A cart command text ("START", "START/STOP" ...) or a VOLUME text.
    virtual void ExecuteCommand(const QString& iCommand) = 0;
    virtual void ExecuteItemCommand(TCartwallItemCommand iCommand) = 0;
};

// The root of the cartwall: pages, grid, options, end-of-file warning, numbering and the
// on-air mode all cart players follow; the CARTWALL commands. Posts
// "CARTWALLCONTROL_CHANGE" (cdC... flags), "CARTWALLCONTROL_ONAIRMODECHANGE" (old, new
// mode), "CARTWALLCONTROL_PAGELISTCHANGE", "CARTWALLCONTROL_PAGECHANGE" (page object ID),
// "CARTWALL_ACTIVEPAGECHANGE" (old, new page) and "CARTWALL_PLAYERSTATECHANGE" (cart
// number, old state, new state, cart, playlist item, mode, selected).
class ICartwallControl : public virtual IUpdateObject {
public:
    static constexpr TGUID IID = TGUID::FromString("{9D2F4A61-3B7E-4C85-A0D9-5E1B6C7F2A38}");

    virtual Ref<ICartwallPageControlList> GetPages() = 0;
    virtual std::int32_t GetGridWidth() = 0;
    virtual std::int32_t GetGridHeight() = 0;
    virtual std::int32_t GetPlayerCount() = 0;
    virtual std::int32_t GetPadding() = 0;
    virtual void SetPadding(std::int32_t iValue) = 0;
    virtual std::int32_t GetDefaultWidth() = 0;
    virtual void SetDefaultWidth(std::int32_t iValue) = 0;
    virtual std::int32_t GetDefaultHeight() = 0;
    virtual void SetDefaultHeight(std::int32_t iValue) = 0;
    virtual TCartwallOptions GetOptions() = 0;
    virtual void SetOptions(TCartwallOptions iValue) = 0;
    // Seconds.
    virtual double GetEOFWarning() = 0;
    virtual void SetEOFWarning(double iValue) = 0;
    virtual TCartwallNumbering GetNumbering() = 0;
    virtual void SetNumbering(TCartwallNumbering iValue) = 0;
    virtual TCartwallOnAirMode GetOnAirMode() = 0;
    virtual void SetOnAirMode(TCartwallOnAirMode iValue) = 0;
    // iForce leaves VT; the locks of ON and PFL keep the mode while carts play.
    virtual void SetOnAirModeEx(TCartwallOnAirMode iValue, bool iForce) = 0;
    virtual std::int32_t GetActivePageIndex() = 0;
    // "Page index out of bounds" outside -1 .. page count - 1.
    virtual void SetActivePageIndex(std::int32_t iValue) = 0;
    virtual Ref<ICartwallPageControl> GetActivePage() = 0;
    // The state of each cart number of the active page (entry 0 unused).
    virtual void GetActivePagePlayerStates(std::vector<TPlayerState>& oStates) = 0;
    virtual std::int32_t GetActiveItemCount() = 0;
    virtual TCellPoint IndexToPosition(std::int32_t iIndex) = 0;
    virtual Ref<ICartwallPageControl> AddPage(bool iMakeActive) = 0;
    virtual void DeletePage(std::int32_t iIndex) = 0;
    virtual void MovePage(std::int32_t iOldIndex, std::int32_t iNewIndex) = 0;
    virtual void LoadPageListFromXML(const Ref<ISXMLNode>& iXML) = 0;
    virtual Ref<ISXMLNode> SavePageListAsXML(const Ref<ISXMLDocument>& iDocument) = 0;
    virtual void LoadPageListFromFile(const QString& iFilename) = 0;
    virtual void SavePageListToFile(const QString& iFilename) = 0;
    virtual void StopAllPlayers() = 0;
    virtual void AddPlaylistItems(const Ref<IPlaylist>& iItems) = 0;
};
