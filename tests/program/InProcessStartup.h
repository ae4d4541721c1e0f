#pragma once

// Start-up's environment for a run mode that a test runs in its own process: no crash
// reporter, the run modes the program offers, and the messages start-up would show kept
// in oMessages (both must outlive the run).

#include "runmodes/RunModeOffers.h"

#include "app/startup/Startup.h"

#include <QStringList>

inline TStartupEnvironment InProcessStartup(const TRunModeOffers& iOffers, QStringList& oMessages)
{
    TStartupEnvironment environment;
    environment.InstallCrashReporter = false;
    environment.Offers = &iOffers;
    environment.ShowMessage = [&oMessages](const QString& iText) { oMessages.append(iText); };
    return environment;
}
