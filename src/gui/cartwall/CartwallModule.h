#pragma once

// TCartwallModule: the feature module "Cartwall". It registers the cartwall's trigger
// class, the cart and trigger configuration dialogs and the cartwall page item page with
// the class factory, declares the logical audio devices the cart players play through
// (on air and PFL for the cartwall, for each cart player and for carts without a number;
// with the voice-tracking cartwall module also the voice-tracking devices), and offers
// the CARTWALL command words.
//
// Threads: created, initialized and finalized on the main thread.

#include "playout/CartwallModuleIntf.h"

#include "app/Module.h"

class TCartwallModule : public TModule, public virtual ICartwallModule {
public:
    static const TClassInfo& ClassInfo();

    explicit TCartwallModule(const Ref<IInstanceData>& iInstance);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    // The twenty fixed words, ALL and SELECTED for each cart command, the three
    // SELECTED EXTRAPFL words, and nineteen words for each cart player of the playout
    // configuration.
    Ref<IStrings> GetCommandList() override;
    void InitializeClasses() override;
    // The devices for "Quorvane" / "Cartwall" PlayerCountX x PlayerCountY players.
    void Initialize() override;
    // Every node whose identifier begins with "Cartwall" goes; then the nodes of iPlayerCount
    // players (none below 1).
    void RecreateDeviceConfig(std::int32_t iPlayerCount) override;

protected:
    ~TCartwallModule() override = default;
};
