#pragma once

// The run modes start-up chooses from: those the registered modules offer (their
// ProvidesMainWindowAttribute), then each composition root's own for the modes no module
// offers. The modules that carry a mode live below the windows it shows, so until a mode's
// window family offers it through its module, its composition root does.

#include "app/MainWindowIntf.h"

class TRunModeOffers : public IMainWindowOffers {
public:
    // iModules: the module list's offers (null: none); it outlives this object.
    explicit TRunModeOffers(const IMainWindowOffers* iModules);
    QList<TMainWindowOffer> MainWindowOffers() const override;

private:
    const IMainWindowOffers* fModules;
};
