#pragma once

// Items, metadata and a list for the list tests: named observable items, metadata objects
// that carry a value, and a list that makes metadata for every place and keeps the items
// the test marks as kept.

#include "TestInstance.h"

#include "support/FactoryStub.h"
#include "core/ObservableList.h"
#include "core/SemiInterfacedObject.h"
#include "core/SystemLogIntf.h"
#include "core/UpdateObject.h"

#include <QSet>
#include <QString>
#include <QStringList>

namespace listtest {

using TTestFactory = TFactoryStub;

// Keeps the entries as "category text".
class TTestSystemLog : public TSemiInterfacedObject, public ISystemLog {
public:
    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override
    {
        return QueryInterfaceOf<ISystemLog>(this, iIID, oObject);
    }
    void Log(TLogCategory iCategory, const QString& iMessage, const Ref<IInterface>& iData,
        bool iLocalOnly) override
    {
        fEntries << QStringLiteral("%1 %2").arg(int(iCategory)).arg(iMessage);
        fWithData = fWithData || iData || iLocalOnly;
    }

    QStringList fEntries;
    bool fWithData = false;
};

// The recording dispatcher with a factory and a system log.
class TListTestInstance : public TInstanceStub<TTestDispatcher, TInterfacedObject> {
public:
    TListTestInstance()
    {
        UseFactory(&fFactory);
        UseSystemLog(&fLog);
    }

    TTestFactory fFactory;
    TTestSystemLog fLog;
};

class ITestName : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::FromString("{A19D14A8-A46B-4F11-9428-01C00FD82531}");
    virtual QString GetName() = 0;
};

class TTestItem : public TUpdateObject, public ITestName {
public:
    static const TClassInfo& ClassInfo()
    {
        static const TClassInfo sInfo = TClassInfo::Of<TTestItem, TUpdateObject>("TTestItem");
        return sInfo;
    }
    TTestItem(const Ref<IInstanceData>& iInstance, const QString& iName = {})
        : TUpdateObject(iInstance)
        , fName(iName)
    {
    }
    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override
    {
        if (QueryInterfaceOf<ITestName>(this, iIID, oObject) == S_OK)
            return S_OK;
        return TUpdateObject::QueryInterface(iIID, oObject);
    }
    QString GetName() override { return ReadField(fName); }
    void SetName(const QString& iValue) { UpdateField(fName, iValue, 0x1u); }

private:
    QString fName;
};

class TTestMetadata : public TUpdateObject {
public:
    static const TClassInfo& ClassInfo()
    {
        static const TClassInfo sInfo
            = TClassInfo::Of<TTestMetadata, TUpdateObject>("TTestMetadata");
        return sInfo;
    }
    explicit TTestMetadata(const Ref<IInstanceData>& iInstance)
        : TUpdateObject(iInstance)
    {
        fChangeMessage = QStringLiteral("METADATA_CHANGE");
    }
    int GetValue() { return ReadField(fValue); }
    void SetValue(int iValue) { UpdateField(fValue, iValue, 0x10u); }

private:
    int fValue = 0;
};

class TTestList : public TObservableList {
public:
    static const TClassInfo& ClassInfo()
    {
        static const TClassInfo sInfo = TClassInfo::Of<TTestList, TObservableList>("TTestList");
        return sInfo;
    }
    using TObservableList::TObservableList;

    bool fWithMetadata = true;
    QSet<QString> fKeep; // names of items the list refuses to remove

    void SetUnique(bool iValue) { fUnique = iValue; }
    void SetUseItemsIndex(bool iValue) { fUseItemsIndex = fUnique = iValue; }

    QStringList Names()
    {
        QStringList names;
        for (std::int32_t i = 0; i < GetCount(); ++i)
            names << Supports<ITestName>(GetListItem(i))->GetName();
        return names;
    }
    TTestMetadata* MetadataAt(std::int32_t iIndex)
    {
        Ref<IInterface> m = GetListItemMetadata(iIndex);
        return dynamic_cast<TTestMetadata*>(m.get());
    }

protected:
    Ref<IInterface> CreateMetadata(const Ref<IInterface>&) override
    {
        if (!fWithMetadata)
            return {};
        return Ref<IUpdateObject>(NewObject<TTestMetadata>(fInstance));
    }
    void CheckMetadata(const Ref<IInterface>& iGiven, const Ref<IInterface>& iCreated) override
    {
        auto* given = dynamic_cast<TTestMetadata*>(iGiven.get());
        auto* created = dynamic_cast<TTestMetadata*>(iCreated.get());
        if (given && created)
            created->SetValue(given->GetValue());
    }
    void CanRemove(const Ref<IInterface>& iItem, const Ref<IInterface>&, std::int32_t, bool,
        bool& ioAllow) override
    {
        if (fKeep.contains(Supports<ITestName>(iItem)->GetName()))
            ioAllow = false;
    }
};

// A fixture with a recording instance, named items and a list with one observer.
class ListFixture {
protected:
    ListFixture()
    {
        fList = NewObject<TTestList>(fInstanceRef);
        fListRef = Ref<IObservableList>(fList);
        fObserver = fInstance->fDispatcher.CreateQueue({}, false);
        fList->AddObserver(fObserver);
    }

    Ref<IUpdateObject> Item(const QString& iName)
    {
        auto it = fItems.find(iName);
        if (it != fItems.end())
            return it->second;
        Ref<IUpdateObject> item(NewObject<TTestItem>(fInstanceRef, iName));
        fItems.emplace(iName, item);
        return item;
    }
    // A new list of this kind holding the named items (each name one character).
    Ref<IObservableList> ListOf(const QString& iNames)
    {
        Ref<IObservableList> list(NewObject<TTestList>(fInstanceRef));
        for (QChar c : iNames)
            list->Add(Item(QString(c)));
        return list;
    }
    std::vector<Ref<IBaseMessage>> Posted(const QString& iType)
    {
        std::vector<Ref<IBaseMessage>> result;
        for (const auto& message : fInstance->fDispatcher.Posted(fObserver))
            if (message->GetMessageType() == iType)
                result.push_back(message);
        return result;
    }
    // Whether the item's changes reach the list's queue.
    bool Observed(const QString& iName)
    {
        const TMessageHandle handle = fList->GetMessageHandle();
        const auto before = fInstance->fDispatcher.Posted(handle).size();
        Supports<IUpdateObject>(Item(iName))->Invalidate();
        return fInstance->fDispatcher.Posted(handle).size() > before;
    }

    TListTestInstance* fInstance = new TListTestInstance;
    Ref<TListTestInstance> fOwner { fInstance };
    const Ref<IInstanceData>& fInstanceRef = fInstance->Instance();
    std::map<QString, Ref<IUpdateObject>> fItems;
    TTestList* fList = nullptr;
    Ref<IObservableList> fListRef;
    TMessageHandle fObserver = 0;
};

} // namespace listtest
