/*
 * Defines the main-window classes as constant records, each linked to its parent record and
 * stating only the attributes it sets itself. The parent is taken by address alone, so the order
 * in which source files initialize their globals does not matter here.
 */
#include "app/startup/MainWindowClasses.h"

const TMainWindowClassInfo TBasePlayoutMainWindowClass { "TBasePlayoutMainWindow",
    &TBaseMainWindow::ClassInfo, rmPlayout, std::nullopt, {} };
// Sets no run mode of its own; rmPlayout stands in the parent record.
const TMainWindowClassInfo TPlayoutMainWindowClass { "TPlayoutMainWindow",
    &TBasePlayoutMainWindowClass, std::nullopt, std::nullopt, {} };
const TMainWindowClassInfo TDesignerMainWindowClass { "TDesignerMainWindow",
    &TBasePlayoutMainWindowClass, std::nullopt, std::nullopt, {} };
const TMainWindowClassInfo TConfigMainWindowClass { "TConfigMainWindow",
    &TBaseMainWindow::ClassInfo, std::nullopt, std::nullopt, {} };
const TMainWindowClassInfo TTagMainWindowClass { "TTagMainWindow", &TBaseMainWindow::ClassInfo,
    std::nullopt, std::nullopt, {} };
const TMainWindowClassInfo TDBMainWindowClass { "TDBMainWindow", &TBaseMainWindow::ClassInfo,
    std::nullopt, std::nullopt, {} };
// States its configuration parts itself, because the parent record sets none.
const TMainWindowClassInfo TDBServerMainWindowClass { "TDBServerMainWindow",
    &TBaseMainWindow::ClassInfo, std::nullopt, NoInstanceConfigParts, {} };
const TMainWindowClassInfo TDBImporterMainWindowClass { "TDBImporterMainWindow",
    &TBaseMainWindow::ClassInfo, std::nullopt, NoInstanceConfigParts, {} };
const TMainWindowClassInfo TVTMainWindowClass { "TVTMainWindow", &TBaseMainWindow::ClassInfo,
    std::nullopt, std::nullopt, {} };
