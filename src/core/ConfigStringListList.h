#pragma once

// TConfigStringListList: a list of configuration sections, one per numbered
// sub-section. Every operation takes the list's re-entrant lock; Lock and Unlock keep it
// across several.

#include "core/ConfigIntf.h"
#include "core/RefCountedImpl.h"

#include <QList>

#include <mutex>

class TConfigStringListList : public TRefCountedImpl<IConfigValuesList> {
public:
    static Ref<TConfigStringListList> Create();

    Ref<IInterface> Get(int iIndex) override;
    int GetCapacity() override;
    int GetCount() override;
    void Put(int iIndex, const Ref<IInterface>& iItem) override;
    void SetCapacity(int iValue) override;
    void SetCount(int iValue) override;
    void Clear() override;
    void Delete(int iIndex) override;
    void Exchange(int iIndex1, int iIndex2) override;
    Ref<IInterface> First() override;
    int IndexOf(const Ref<IInterface>& iItem) override;
    int Add(const Ref<IInterface>& iItem) override;
    void Insert(int iIndex, const Ref<IInterface>& iItem) override;
    Ref<IInterface> Last() override;
    int Remove(const Ref<IInterface>& iItem) override;
    void Lock() override;
    void Unlock() override;
    Ref<IConfigValues> GetItem(int iIndex) override;

private:
    void CheckIndex(int iIndex) const;

    std::recursive_mutex fLock;
    QList<Ref<IInterface>> fItems;
};
