#pragma once

// "External": a list of playlist items of any kind kept in the position itself; the
// scheduler copies them into the hour in order. The playlist shares the item's lock.

#include "scheduler/model/BaseDBTemplateItem.h"

class TExternalDBTemplateItem : public TBaseDBTemplateItem, public virtual IExternalDBTemplateItem {
public:
    static const TClassInfo& ClassInfo();

    explicit TExternalDBTemplateItem(const Ref<IInstanceData>& iInstance);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    Ref<IPlaylist> GetItems() override { return fItems; }

protected:
    ~TExternalDBTemplateItem() override = default;

    void SetMutex(const Ref<IMutex>& iValue) override;
    // The titles of the items, joined by ", ".
    QString DoGetSummary() override;

private:
    Ref<IPlaylist> fItems;
};
