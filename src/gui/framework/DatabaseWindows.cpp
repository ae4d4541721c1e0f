/*
 * Keeps the program's one pointer to the installed database windows, without owning or freeing
 * them.
 */
#include "gui/framework/DatabaseWindows.h"

namespace {

IDatabaseWindows* sDatabaseWindows = nullptr;

} // namespace

IDatabaseWindows* DatabaseWindows()
{
    return sDatabaseWindows;
}

void SetDatabaseWindows(IDatabaseWindows* iWindows)
{
    sDatabaseWindows = iWindows;
}
