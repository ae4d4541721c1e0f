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

class ICartwallPageControl : public virtual IUpdateObject {
public:
    static constexpr TGUID IID = TGUID::FromString("{96953B3E-E4A8-418C-A0AB-B5692DB36F77}");

    virtual Ref<ICartwallControl> GetCartwallControl() = 0;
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

class ICartwallControl : public virtual IUpdateObject {
public:
    static constexpr TGUID IID = TGUID::FromString("{9D2F4A61-3B7E-4C85-A0D9-5E1B6C7F2A38}");

    virtual TCartwallOptions GetOptions() = 0;
    virtual void SetOptions(TCartwallOptions iValue) = 0;
    // Seconds.
    virtual double GetEOFWarning() = 0;
    virtual void SetEOFWarning(double iValue) = 0;
    virtual TCartwallOnAirMode GetOnAirMode() = 0;
    virtual void SetOnAirMode(TCartwallOnAirMode iValue) = 0;
};
