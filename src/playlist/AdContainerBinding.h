#pragma once

// TAdContainerBinding: what the two advertising containers add to their parents (the
// plain container and the region container): the binding to the advertising block they
// were built from (database, station, hour slot, block number) and the region mapping
// text applied when the block was taken over, plus their defaults: the title
// "Advertising", the item type pitAdvertising and fail-safe playback, so that a spot that
// cannot be opened is logged and left out instead of stopping the block. Each class that
// uses it lists the five fields in its own field table (AdContainerBindingFields).
//
// Threads: any thread; getters take the read lock, setters the update lock.

#include "playlist/intf/ContainerItemIntf.h"

#include "core/PersistentAttributes.h"
#include "core/Translate.h"

template <class TParent, class TItemIntf>
class TAdContainerBinding : public TParent, public virtual TItemIntf {
public:
    using TParent::TParent;

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override
    {
        // Users do not add advertising containers by hand.
        if (iIID == IAddablePlaylistItem::IID) {
            *oObject = nullptr;
            return E_NOINTERFACE;
        }
        if (QueryInterfaceOf<TItemIntf, IAdContainer>(this, iIID, oObject) == S_OK)
            return S_OK;
        return TParent::QueryInterface(iIID, oObject);
    }

    QString GetAdDatabase() override { return this->ReadField(fAdDatabase); }
    void SetAdDatabase(const QString& iValue) override
    {
        this->UpdateFieldDefault(fAdDatabase, iValue);
    }
    QString GetAdStation() override { return this->ReadField(fAdStation); }
    void SetAdStation(const QString& iValue) override
    {
        this->UpdateFieldDefault(fAdStation, iValue);
    }
    TDateTime GetAdSlot() override { return this->ReadField(fAdSlot); }
    void SetAdSlot(TDateTime iValue) override { this->UpdateFieldDefault(fAdSlot, iValue); }
    std::int32_t GetAdBlock() override { return this->ReadField(fAdBlock); }
    void SetAdBlock(std::int32_t iValue) override { this->UpdateFieldDefault(fAdBlock, iValue); }
    QString GetRegionMapping() override { return this->ReadField(fRegionMapping); }
    void SetRegionMapping(const QString& iValue) override
    {
        this->UpdateFieldDefault(fRegionMapping, iValue);
    }

    // The field table of the binding, for the ClassInfo of class T.
    template <class T> static TPersistentFieldsAttribute Fields()
    {
        return PersistentFields(Field(&T::fAdDatabase, PersistentXMLAttributeAttribute(),
                                    PersistentStringAttribute("AdDatabase", "")),
            Field(&T::fAdStation, PersistentXMLAttributeAttribute(),
                PersistentStringAttribute("AdStation", "")),
            Field(&T::fAdSlot, PersistentXMLAttributeAttribute(),
                PersistentDateTimeAttribute("AdSlot", 0)),
            Field(&T::fAdBlock, PersistentXMLAttributeAttribute(),
                PersistentIntegerAttribute("AdBlock", 0)),
            Field(&T::fRegionMapping, PersistentXMLAttributeAttribute(),
                PersistentStringAttribute("RegionMapping", "")));
    }

protected:
    ~TAdContainerBinding() override = default;

    void InitDefaults() override
    {
        TParent::InitDefaults();
        this->SetTitle(_("Advertising"));
        this->SetItemType(pitAdvertising);
        TPlaylistItemOptions options = this->GetOptions();
        options.Include(pioFailsafeContainerPlayback);
        this->SetOptions(options);
    }

    QString fAdDatabase;
    QString fAdStation;
    TDateTime fAdSlot = 0;
    std::int32_t fAdBlock = 0;
    QString fRegionMapping;
};
