/*
 * Joins the modules' offers with the run-mode table, which fills in the modes that no module
 * offers.
 */
#include "runmodes/RunModeOffers.h"

#include "runmodes/RunMode.h"

#include <algorithm>

TRunModeOffers::TRunModeOffers(const IMainWindowOffers* iModules)
    : fModules(iModules)
{
}

QList<TMainWindowOffer> TRunModeOffers::MainWindowOffers() const
{
    QList<TMainWindowOffer> offers
        = fModules ? fModules->MainWindowOffers() : QList<TMainWindowOffer>();
    const QList<TMainWindowOffer> byModules = offers;
    for (const TRunMode& mode : RunModes()) {
        const bool offered = std::any_of(byModules.begin(), byModules.end(),
            [&](const TMainWindowOffer& iOffer) { return iOffer.Identifier == mode.Identifier; });
        // A module's offer wins with its own class and priority, even where the table's differ.
        if (!offered)
            offers.append({ mode.Identifier, mode.WindowClass, mode.Priority });
    }
    return offers;
}
