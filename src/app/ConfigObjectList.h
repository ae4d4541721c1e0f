#pragma once

// A list of configuration objects (see app/ConfigObjectListIntf.h).
//
// Items added to an active list become active, items removed are deactivated first;
// a passive list (NewPassive, CreateEmpty: copies and clones) leaves the items' Active
// state alone when they come and go. SetConfig runs as one update of the list; an owning
// list shares its lock with its items, so their activation runs under the same lock.
//
// Threads: as every list (core/BaseList.h).

#include "app/ConfigObjectListIntf.h"
#include "core/ClassAttributes.h"
#include "core/ConfigObjectIntf.h"
#include "core/SerializableList.h"

// On a list class: the prefix of its numbered configuration sections, in place of the one
// derived from its XML node name. The nearest one in the ancestry wins.
class SectionPrefixAttribute : public TSingleAttribute<QString> {
public:
    using TSingleAttribute::TSingleAttribute;
};

class TConfigObjectList : public TSerializableList, public virtual IConfigObjectList {
public:
    static const TClassInfo& ClassInfo();

    explicit TConfigObjectList(const Ref<IInstanceData>& iInstance);
    TConfigObjectList(const Ref<IInstanceData>& iInstance, bool iOwnsObjects);

    // A new passive list of class T that does not own its items.
    template <class T> static T* NewPassive(const Ref<IInstanceData>& iInstance)
    {
        T* list = NewObject<T>(iInstance, false);
        static_cast<TConfigObjectList*>(list)->fPassive = true;
        return list;
    }

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    // IBaseList: a new passive list of the same class.
    Ref<IBaseList> CreateEmpty() override;

    // IConfigObjectList
    bool GetActive() override;
    void SetActive(bool iValue) override;
    Ref<IConfigValuesList> GetConfig() override;
    void SetConfig(const Ref<IConfigValuesList>& iConfig) override;
    QString GetSectionPrefix() override;

    // The item at the index; an index out of range raises the list's index error.
    Ref<IConfigObject> GetConfigObject(std::int32_t iIndex);
    bool IsPassive() const { return fPassive; }

protected:
    ~TConfigObjectList() override = default;

    void AfterAdd(const Ref<IInterface>& iItem, const Ref<IInterface>& iMetadata,
        std::int32_t iIndex) override;
    void BeforeRemove(const Ref<IInterface>& iItem, const Ref<IInterface>& iMetadata,
        std::int32_t iIndex, bool iClearing) override;

    // One object of the set's "Type" (or of the kind's only class when the set names
    // none), configured from the set; raises what went wrong.
    virtual Ref<IConfigObject> CreateItemFromConfig(
        const QList<Ref<IFactoryClass>>& iClasses, const Ref<IConfigValues>& iConfig);
    void LogError(const QString& iMessage);

    bool fActive = false;
    bool fPassive = false;
};
