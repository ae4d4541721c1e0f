#pragma once

// One service of the central instance, as the instance's ordered service table
// (app/InstanceServices.h) holds it: the interface the instance hands the service out as,
// and the steps the service takes in the instance's life cycle. The instance walks the
// table forwards for the steps of creation and initialization and backwards for those of
// finalization:
//
//   Create      creation, forwards: makes the service object (null: this build has none)
//   SetUp       creation, forwards, once every service exists (default routing nodes)
//   Load        Initialize, forwards, under the instance's lock: the configured list
//   Activate    Initialize, forwards, after every list is loaded, outside the lock
//   Deactivate  Finalize, backwards: the configured list switched inactive
//   Free        Finalize, backwards, after the instance stopped observing: the list cleared
//
// The instance then releases the service objects backwards, after the modules. Every step
// but Create does nothing unless the service overrides it. All steps run on the main
// thread; Load must not wait for anything that needs the instance's lock.

#include "core/Interface.h"

class IInstanceData;

class IInstanceService : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::FromString("{3C2B51D4-8E0A-4F7B-9D61-27A4C5E0B913}");

    // The interface of the object Create makes; the instance's getter of that interface
    // hands it out. One service per interface in a table.
    virtual TGUID GetServiceIID() = 0;
    // For messages: the interface's name ("IRemoteController").
    virtual const char* GetServiceName() = 0;
    virtual Ref<IInterface> Create(const Ref<IInstanceData>& iInstance) = 0;
    virtual void SetUp(const Ref<IInstanceData>& iInstance) = 0;
    virtual void Load(const Ref<IInstanceData>& iInstance) = 0;
    virtual void Activate(const Ref<IInstanceData>& iInstance) = 0;
    virtual void Deactivate(const Ref<IInstanceData>& iInstance) = 0;
    virtual void Free(const Ref<IInstanceData>& iInstance) = 0;
};
