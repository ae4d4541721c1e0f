#include "db/intf/DBConnectionToolsIntf.h"

#include "core/QuorvaneTypes.h"
#include "core/Translate.h"

#include <atomic>

namespace {

std::atomic<IDBConnectionTools*> gTools { nullptr };

} // namespace

QStringList SQLServerTypeCaptions()
{
    return { _("PostgreSQL >= 9.4"), _("PostgreSQL <= 9.3"), _("Microsoft SQL Server"),
        _("MySQL 5.7.22+/MariaDB 10.5+"), _("MySQL/MariaDB (older version)"), _("SQLite") };
}

IDBConnectionTools& DBConnectionTools()
{
    IDBConnectionTools* tools = gTools.load();
    if (!tools)
        throw EMessage(_("This program part has no access to the database unit."));
    return *tools;
}

void SetDBConnectionTools(IDBConnectionTools* iTools)
{
    gTools.store(iTools);
}
