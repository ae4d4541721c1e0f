/*
 * Holds the table of run modes and the searches over it by identifier and by window class.
 * Start-up arguments lead to an offer, the offer's class leads to a table entry, and that entry's
 * installer fills the assembly from which the window makes its instance.
 */
#include "runmodes/RunMode.h"

#include "runmodes/ConfigMainWindow.h"
#include "runmodes/DBImporterMainWindow.h"
#include "runmodes/DBServerMainWindow.h"
#include "runmodes/PlayoutMainWindow.h"
#include "runmodes/TagMainWindow.h"
#include "runmodes/UnitServices.h"
#include "runmodes/VTMainWindow.h"

#include "app/startup/MainWindowClasses.h"
#include "app/startup/Startup.h"

TInstanceAssembly TRunMode::Assemble() const
{
    // Each call fills a fresh assembly; without an installer it stays as constructed.
    TInstanceAssembly assembly;
    if (Install)
        Install(assembly);
    return assembly;
}

const QList<TRunMode>& RunModes()
{
    // Built at the first call and kept until the program ends, so the pointers that the searches
    // return stay valid. Playout has the highest priority with 100 and the database program
    // follows with 99; the others have 0.
    static const QList<TRunMode> sModes = {
        { QStringLiteral("playout"), QStringLiteral("the on-air playout window"),
            &TBuiltPlayoutMainWindowClass, 100, true, &InstallUnitServices },
        { QStringLiteral("designer"), QStringLiteral("the layout designer"),
            &TBuiltDesignerMainWindowClass, 0, true, &InstallUnitServices },
        { QStringLiteral("config"), QStringLiteral("the configuration program"),
            &TBuiltConfigMainWindowClass, 0, true, &InstallUnitServices },
        { QStringLiteral("tag"), QStringLiteral("the file tagger"), &TBuiltTagMainWindowClass, 0,
            true, &InstallUnitServices },
        { QStringLiteral("db"), QStringLiteral("the database program"), &TDBMainWindowClass, 99,
            true, &InstallUnitServices },
        { QStringLiteral("dbserver"),
            QStringLiteral("the database server (its window where a display is)"),
            &TBuiltDBServerMainWindowClass, 0, false, &InstallUnitServices, true },
        { QStringLiteral("dbimporter"),
            QStringLiteral("the database auto importer (its window where a display is)"),
            &TBuiltDBImporterMainWindowClass, 0, false, &InstallUnitServices, true },
        { QStringLiteral("vt"), QStringLiteral("the voice-tracking window"),
            &TBuiltVTMainWindowClass, 0, true, &InstallUnitServices },
    };
    return sModes;
}

const TRunMode* FindRunMode(const QString& iIdentifier)
{
    for (const TRunMode& mode : RunModes())
        if (mode.Identifier == iIdentifier)
            return &mode;
    return nullptr;
}

const TRunMode* FindRunMode(TMainWindowClass iClass)
{
    // A class of a mode derives from its declared class, which a built mode's own class
    // derives from in turn.
    for (const TRunMode& mode : RunModes()) {
        // For playout, once built, the declared class is the parent of
        // TBuiltPlayoutMainWindowClass, so both classes and any class derived from them find this
        // mode.
        const TMainWindowClass declared
            = mode.Built() ? mode.WindowClass->Parent : mode.WindowClass;
        for (TMainWindowClass c = iClass; c; c = c->Parent)
            if (c == mode.WindowClass || c == declared)
                return &mode;
    }
    return nullptr;
}

const TRunMode* SelectRunMode(const QList<TMainWindowOffer>& iOffers, const QStringList& iArguments,
    const QString& iLocalRunMode)
{
    TStartupState state;
    // Set first, so that a mode on the command line replaces the local setting.
    state.RunMode = iLocalRunMode;
    ParseCommandLine(iArguments, state);
    const TMainWindowOffer* offer = SelectMainWindowOffer(iOffers, state.RunMode);
    // An offer whose class leads to no table entry also gives null.
    return offer ? FindRunMode(offer->MainWindowClass) : nullptr;
}
