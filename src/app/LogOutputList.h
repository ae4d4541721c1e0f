#pragma once

// The common part of the two log output lists: an ordered list of outputs with an active
// switch. Items added to an active list become active; switching the list switches every
// item. The owner makes the list share its lock (SetSharedLock), so walking the list under
// the owner's read lock excludes changes for the walk.

#include "app/LogInterfaceIntf.h"
#include "core/CoreErrors.h"
#include "core/UpdateObject.h"

#include <cstdint>
#include <vector>

template <class IItem, class IList> class TLogOutputList : public TUpdateObject, public IList {
public:
    explicit TLogOutputList(const Ref<IInstanceData>& iInstance)
        : TUpdateObject(iInstance)
    {
    }

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override
    {
        if (QueryInterfaceOf<IList, ILogOutputList>(this, iIID, oObject) == S_OK)
            return S_OK;
        return TUpdateObject::QueryInterface(iIID, oObject);
    }

    std::int32_t GetCount() override
    {
        BeginRead();
        auto n = static_cast<std::int32_t>(fItems.size());
        EndRead();
        return n;
    }
    Ref<IItem> GetItem(std::int32_t iIndex) override
    {
        BeginRead();
        Ref<IItem> item;
        bool inRange = iIndex >= 0 && iIndex < static_cast<std::int32_t>(fItems.size());
        if (inRange)
            item = fItems[static_cast<std::size_t>(iIndex)];
        EndRead();
        if (!inRange)
            throw EListError(iIndex);
        return item;
    }
    void Add(const Ref<IItem>& iItem) override
    {
        if (!iItem)
            return;
        Update([&] {
            fItems.push_back(iItem);
            fChanged |= fDefaultChangedDetails;
            if (fActive)
                iItem->SetActive(true);
        });
    }
    bool GetActive() override { return ReadField(fActive); }
    void SetActive(bool iValue) override
    {
        Update([&] {
            if (fActive == iValue)
                return;
            fActive = iValue;
            for (const Ref<IItem>& item : fItems)
                item->SetActive(iValue);
        });
    }
    void Clear() override
    {
        Update([&] {
            if (fItems.empty())
                return;
            std::vector<Ref<IItem>> items;
            items.swap(fItems);
            fChanged |= fDefaultChangedDetails;
            for (const Ref<IItem>& item : items)
                item->SetActive(false);
        });
    }

protected:
    ~TLogOutputList() override
    {
        for (const Ref<IItem>& item : fItems)
            item->SetActive(false);
    }

private:
    template <class F> void Update(F&& iStep)
    {
        BeginUpdate();
        try {
            iStep();
        } catch (...) {
            EndUpdate();
            throw;
        }
        EndUpdate();
    }

    std::vector<Ref<IItem>> fItems;
    bool fActive = false;
};
