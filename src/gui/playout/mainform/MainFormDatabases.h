#pragma once

// TMainFormDatabases: the on-air window's Database button and the database windows it
// opens, one per database, through the database family's windows that the run mode
// installs (gui/framework/DatabaseWindows.h). Update rebuilds the button from the offered
// databases: none hides it and frees every window; one makes it a plain button; more give it
// a menu with one entry per database. A window whose database is no longer offered is freed.
// Opening shows the database's window when it is open (restored when minimized, brought to
// the front), refuses a database that is not connected ("The database is not connected.")
// and otherwise makes its window, whose items handed to playout go to the insert handler.
// The windows live until Release (the on-air window's shutdown). Main thread.

#include "gui/framework/DatabaseWindows.h"

#include "core/Interface.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

class IInstanceData;
class IPlaylist;
class QMenu;
class TMainFormToolbar;

class TMainFormDatabases : public QObject {
public:
    using TInsertItems = std::function<void(const Ref<IPlaylist>& iItems)>;
    TMainFormDatabases(QWidget* iWindow, const Ref<IInstanceData>& iInstance,
        TMainFormToolbar& iToolbar, TInsertItems iInsertItems);
    ~TMainFormDatabases() override;

    void Update();
    // The window of the iIndex-th offered database.
    void Open(int iIndex);
    // The open window of the database, or null.
    QWidget* FindWindow(const QString& iDatabaseID) const;
    const std::vector<TDatabaseWindowEntry>& Offered() const { return fOffered; }
    QMenu* Menu() const { return fMenu; }
    // Frees every window.
    void Release();

private:
    struct TWindow {
        QString DatabaseID;
        QPointer<QWidget> Window;
    };

    QWidget* fWindow;
    Ref<IInstanceData> fInstance;
    TMainFormToolbar& fToolbar;
    TInsertItems fInsertItems;
    QMenu* fMenu = nullptr;
    std::vector<TDatabaseWindowEntry> fOffered;
    std::vector<TWindow> fWindows;
};
