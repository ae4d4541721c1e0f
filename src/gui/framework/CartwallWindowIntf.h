#pragma once

// ICartwallWindow: what the main form needs of the cartwall window, without knowing the
// cartwall family. The family files its window class with the class factory under
// kCartwallFormClass (an IInstanceFormAdapter); the window made is a TBaseInstanceForm
// that implements this. Main thread only.

#include <QString>

class QWidget;

inline const QString kCartwallFormClass = QStringLiteral("TCartwallForm");

class ICartwallWindow {
public:
    virtual ~ICartwallWindow() = default;
    // Loads the default preset when its file exists; raises when it cannot be read.
    virtual void LoadDefaultCartwallPreset() = 0;
    // The save question of every modified page, in page order; false when the user
    // cancelled (the program then stays open).
    virtual bool ConfirmSaveCartwallPages() = 0;
    // The height that shows every row of the grid with the toolbar and the page tabs.
    virtual int PagesHeight() const = 0;
    // A window of its own ("OwnWindow") rather than docked in the main window.
    virtual bool HasOwnWindow() const = 0;
    // Sizes a window of its own to show its pages (PagesHeight).
    virtual void FitToPages() = 0;
};

// The cartwall a window made by the cartwall family's class is; null for none.
ICartwallWindow* AsCartwallWindow(QWidget* iForm);
