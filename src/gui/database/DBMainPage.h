#pragma once

// The main window's side of its pages and of whatever else may hold unsaved work
// (the playlist being edited): the window asks each of them before it switches the
// station or closes, and gives each page the station it switches to. Main thread only.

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

protected:
    ~IDBMainPage() = default;
};
