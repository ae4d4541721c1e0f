#pragma once

// For a run mode that a test runs in its own process.

// Start-up's environment: no crash reporter, the run modes the program offers, and the
// messages start-up would show kept in oMessages (both must outlive the run).

#include "runmodes/RunModeOffers.h"

#include "gui/framework/ConfirmationBox.h"
#include "gui/framework/MessageDialogs.h"

#include "app/startup/Startup.h"

#include "core/LocalSettings.h"

#include "audio/DeviceTestInstance.h"

#include <QStringList>

#include <functional>

inline TStartupEnvironment InProcessStartup(const TRunModeOffers& iOffers, QStringList& oMessages)
{
    TStartupEnvironment environment;
    environment.InstallCrashReporter = false;
    environment.Offers = &iOffers;
    environment.ShowMessage = [&oMessages](const QString& iText) { oMessages.append(iText); };
    return environment;
}

// What such a run reads from the process, set for the time it lives: no local settings
// (iNowhere names no file), one stereo test card, every confirmation answered Yes and the
// information boxes handed to iInformation; all undone at its end.
class TInProcessRunScope {
public:
    TInProcessRunScope(const QString& iNowhere, std::function<void(const QString&)> iInformation)
    {
        LoadLocalSettingsFrom(iNowhere);
        devicetest::UseTestCards({ { QStringLiteral("Desk"), 2 } });
        SetConfirmationAnswerer([](const QString&) { return true; });
        SetInformationSink(std::move(iInformation));
    }
    ~TInProcessRunScope()
    {
        SetInformationSink({});
        SetConfirmationAnswerer({});
        RemoveCrashHooks();
        audiolib::SetDeviceBackends({});
    }
    TInProcessRunScope(const TInProcessRunScope&) = delete;
    TInProcessRunScope& operator=(const TInProcessRunScope&) = delete;
};
