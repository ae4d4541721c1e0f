/*
 * Tells whether an access is an SQL one whose user has at least administrator level; null
 * permissions give false.
 */
#include "db/intf/SQLAdministratorRights.h"

#include "db/intf/DatabaseIntf.h"
#include "db/intf/SQLDBAccessIntf.h"

bool IsSQLAdministrator(const Ref<IDBAccess>& iAccess)
{
    if (!iAccess || !Supports<ISQLDBAccess>(iAccess))
        return false;
    const Ref<IDBPermissions> permissions = iAccess->GetPermissions();
    return permissions && permissions->GetUserLevel() >= ulAdmin;
}
