#pragma once

// TDBPlayoutWindows: the database program's window as the playout window opens it
// (gui/framework/DatabaseWindows.h). It offers every enabled connection of the system's own
// databases that asks for the Database button in the playout window
// (dboDatabaseButtonInPlayoutWindow), and makes a TDBMainForm sub-window on a new access
// (not persistent) of a connected one. Main thread only.

#include "gui/framework/DatabaseWindows.h"

class TDBPlayoutWindows : public IDatabaseWindows {
public:
    std::vector<TDatabaseWindowEntry> OfferedDatabases(
        const Ref<IInstanceData>& iInstance) override;
    QWidget* CreateDatabaseWindow(const Ref<IInstanceData>& iInstance, const QString& iDatabaseID,
        TInsertItems iInsertItems) override;
};
