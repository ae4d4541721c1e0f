#pragma once

// The loaded modules of one central instance, in load order, and the helpers that create
// and take them down in the order the instance's life cycle needs.
//
// The list also answers the run-mode selection before any instance exists: its
// MainWindowOffers are those of the registered module classes (app/ModuleRegistry.h), in
// registration order and, within a class, in the order of its attributes.
//
// Threads: filled during start-up on the main thread and not changed afterwards; read
// from any thread under the list's lock.

#include "app/ModuleIntf.h"
#include "app/ModuleRegistry.h"
#include "app/MainWindowIntf.h"

#include "core/InterfacedObject.h"

#include <QList>

#include <functional>
#include <mutex>

class IInstanceData;

class TModuleList : public TInterfacedObject, public IModuleList, public IMainWindowOffers {
public:
    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    void Add(const Ref<IModule>& iModule) override;
    std::int32_t GetCount() override;
    Ref<IModule> GetItem(std::int32_t iIndex) override;
    Ref<IModule> Find(const TGUID& iGUID, bool iForce) override;
    bool Contains(const TGUID& iGUID) override;

    // IMainWindowOffers
    QList<TMainWindowOffer> MainWindowOffers() const override;

    // One module per class, in order, each made with iInstance; iLoaded is told of each
    // one after it was made (the instance logs it there) and before it joins the list.
    void CreateModules(const QList<TModuleClass>& iClasses, const Ref<IInstanceData>& iInstance,
        const std::function<void(TModuleClass iClass)>& iLoaded);
    // InitializeClasses on every module in list order, then Initialize in list order.
    void InitializeModules();
    // Finalize on every module from the last to the first.
    void FinalizeModules();
    void Clear();

protected:
    ~TModuleList() override = default;

private:
    mutable std::recursive_mutex fLock;
    QList<Ref<IModule>> fModules;
};

// The run-mode offers of the given module classes.
QList<TMainWindowOffer> MainWindowOffersOf(const QList<TModuleClass>& iClasses);
