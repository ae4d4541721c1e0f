/*
 * Starts a copy from any access object: it asks the object for its SQL interface and passes
 * target, options and progress on unchanged, so the copying and the row count are that
 * interface's.
 */
#include "db/intf/DatabaseCopyIntf.h"

#include "db/intf/SQLDBAccessIntf.h"

#include "core/Exception.h"
#include "core/ProgressIndicatorIntf.h"
#include "core/Translate.h"

std::int64_t CloneDatabase(const Ref<IDBAccess>& iSource, const TDatabaseCopyTarget& iTarget,
    const TDatabaseCopyOptions& iOptions, const Ref<IProgressIndicator>& iProgress)
{
    const Ref<ISQLDBAccess> source = Supports<ISQLDBAccess>(iSource);
    if (!source)
        throw EMessage(_("Only a database opened over SQL can be copied."));
    return source->CloneDatabase(iTarget, iOptions, iProgress);
}
