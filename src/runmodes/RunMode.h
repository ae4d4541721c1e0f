#pragma once

// The composition roots of the run modes: one per mode (playout, designer, config, tag,
// db, dbserver, dbimporter, vt), each with the main-window class it offers at its
// priority, whether it shows windows (the program is then a QApplication) or runs as a
// headless service (a QCoreApplication; with a window of its own where a display is), and the
// installer that makes its instance: every unit's services through the calls the tests use. A mode
// is built when its class makes a window; until then start-up says that it is not built and ends
// with exit code 2.
//
// Main thread, at start-up.

#include "app/InstanceAssembly.h"
#include "app/MainWindowIntf.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

struct TRunMode {
    QString Identifier;
    // For the usage text ("the on-air playout window").
    QString Description;
    TMainWindowClass WindowClass = nullptr;
    int Priority = 0;
    bool Windowed = true;
    void (*Install)(TInstanceAssembly& ioAssembly) = nullptr;
    // A headless mode that shows its window when there is a display.
    bool WindowedWithDisplay = false;

    bool Built() const { return WindowClass && WindowClass->Create; }
    // The table and creators of this mode's instance, filled by its installer.
    TInstanceAssembly Assemble() const;
};

// The run modes of the program, in the order the usage lists them.
const QList<TRunMode>& RunModes();
// The run mode of that identifier (exactly) or of that main-window class; null for none.
const TRunMode* FindRunMode(const QString& iIdentifier);
const TRunMode* FindRunMode(TMainWindowClass iClass);

// The run mode start-up will run for these arguments (argument 0, the program, skipped):
// "-mode", else iLocalRunMode (the local setting "RunMode"), chosen among iOffers as
// start-up chooses; null when none is offered. Lets the program pick its application
// object before start-up runs.
const TRunMode* SelectRunMode(const QList<TMainWindowOffer>& iOffers, const QStringList& iArguments,
    const QString& iLocalRunMode);

// The Create of a built run mode's main-window class: the window of class TWindow, which
// makes its instance from the assembly of the class's run mode (TWindow's constructor
// takes the class, the arguments and the assembly, as TBaseMainWindow's does).
template <class TWindow>
std::unique_ptr<TBaseMainWindow> MakeRunModeWindow(
    TMainWindowClass iClass, const TMainWindowArguments& iArguments)
{
    const TRunMode* mode = FindRunMode(iClass);
    return std::make_unique<TWindow>(
        iClass, iArguments, mode ? mode->Assemble() : TInstanceAssembly());
}
