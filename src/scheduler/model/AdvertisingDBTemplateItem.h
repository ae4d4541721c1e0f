#pragma once

// "Advertising": the hour-template position that stands for one ad block; the music
// scheduler asks the advertising scheduler for that block of the hour and places what it
// gets. The kind is offered by the advertising module, not with the other kinds.

#include "scheduler/model/BaseDBTemplateItem.h"

class TAdvertisingDBTemplateItem : public TBaseDBTemplateItem,
                                   public virtual IAdvertisingDBTemplateItem {
public:
    static const TClassInfo& ClassInfo();

    using TBaseDBTemplateItem::TBaseDBTemplateItem;

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    std::int32_t GetBlock() override { return ReadField(fBlock); }
    void SetBlock(std::int32_t iValue) override { UpdateFieldDefault(fBlock, iValue); }

protected:
    ~TAdvertisingDBTemplateItem() override = default;

private:
    std::int32_t fBlock = 1;
};
