#pragma once

// Who may work on a database's tables directly (the SQL console, the database copy): the
// administrator, on an access whose database this process opens over SQL. The level is the
// signed-in user's as the backend answers it, so that no menu alone decides.

#include "core/Interface.h"

class IDBAccess;

bool IsSQLAdministrator(const Ref<IDBAccess>& iAccess);
