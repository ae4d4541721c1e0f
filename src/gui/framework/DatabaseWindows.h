#pragma once

// How the playout window opens the database program's window inside itself: the database
// family installs its windows here (the playout run mode does), so that the playout family
// offers the databases on its Database button without knowing them. Main thread only.

#include "core/Interface.h"

#include <QString>

#include <functional>
#include <vector>

class IInstanceData;
class IPlaylist;
class QWidget;

// A database the playout window offers.
struct TDatabaseWindowEntry {
    // Names the database's window: one window per ID.
    QString DatabaseID;
    QString Caption;
    bool Connected = false;
};

class IDatabaseWindows {
public:
    virtual ~IDatabaseWindows() = default;

    using TInsertItems = std::function<void(const Ref<IPlaylist>& iItems)>;

    // The instance's enabled databases that show in the playout window, in list order.
    virtual std::vector<TDatabaseWindowEntry> OfferedDatabases(const Ref<IInstanceData>& iInstance)
        = 0;
    // A new window of the offered, connected database iDatabaseID on an access of its own: a
    // window of its own with no owner window, not shown, which the caller frees. The items
    // the user hands to playout there (copies) go to iInsertItems. Null when the database is
    // not offered or not connected; what the access raises reaches the caller.
    virtual QWidget* CreateDatabaseWindow(
        const Ref<IInstanceData>& iInstance, const QString& iDatabaseID, TInsertItems iInsertItems)
        = 0;
};

// The installed windows; null while none are.
IDatabaseWindows* DatabaseWindows();
void SetDatabaseWindows(IDatabaseWindows* iWindows);
