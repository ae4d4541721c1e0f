/*
 * Keeps one unowned, process-wide pointer to the installed tools, handed out by reference.
 */
#include "db/intf/DBConnectionToolsIntf.h"

#include "core/QuorvaneTypes.h"
#include "core/Translate.h"

#include <atomic>

namespace {

std::atomic<IDBConnectionTools*> gTools { nullptr };

} // namespace

IDBConnectionTools& DBConnectionTools()
{
    // Loaded once, so the check and the return see the same pointer.
    IDBConnectionTools* tools = gTools.load();
    if (!tools)
        throw EMessage(_("This program part has no access to the database unit."));
    return *tools;
}

void SetDBConnectionTools(IDBConnectionTools* iTools)
{
    gTools.store(iTools);
}
