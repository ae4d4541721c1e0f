#pragma once

// The sign-in of the programs that work on one music database (the database program,
// the database server, the auto importer): picks a connection among those offered and
// signs in, asking the user where the connection or the choice needs it
// (gui/database/common/DBLoginPresenter.h has the rules). "No database connections
// found." when none is offered; a failed sign-in shows "Connection to database failed: %s"
// and asks again with the entries kept, until it succeeds or the user cancels.
//
// Main thread; the dialog needs a display (a QApplication).

#include "gui/database/common/DBLoginPresenter.h"

struct TDBLoginChoice {
    Ref<IDBConnection> Connection;
    TDBAuthData AuthData;
};

// True with oChoice set when a connection was chosen and signed in to; false when there is
// none to choose or the user cancelled.
bool SelectDatabaseAndLogin(const Ref<IInstanceData>& iInstance, TDBConnectionKind iKind,
    TDBOption iLoginOption, TDBLoginChoice& oChoice);
// The same among the connections given.
bool SelectDatabaseAndLogin(
    const QList<Ref<IDBConnection>>& iOffered, TDBOption iLoginOption, TDBLoginChoice& oChoice);
