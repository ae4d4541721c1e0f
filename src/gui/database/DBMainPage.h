#pragma once

// The main window's side of its pages and of whatever else may hold unsaved work
// (the playlist being edited): the window asks each of them before it switches the
// station or closes, gives each page the station it switches to, and lets each page say
// what its views show for the availability of the window's actions. Main thread only.

#include "gui/database/DBMainActionRules.h"

#include <QString>

class IDBMainSaveQuery {
public:
    // Asks the user to save what is unsaved: true when the switch or the close may go on
    // (nothing unsaved, saved, or the changes dropped), false for Cancel.
    virtual bool QuerySave() = 0;

protected:
    ~IDBMainSaveQuery() = default;
};

class IDBMainPage : public IDBMainSaveQuery {
public:
    virtual void SetCurrentStation(const QString& iStation) = 0;
    // Sets the inputs of the rules that the page's views decide; nothing by default.
    virtual void AddActionState(TDBMainActionRules::TState& ioState) const { (void)ioState; }

protected:
    ~IDBMainPage() = default;
};
