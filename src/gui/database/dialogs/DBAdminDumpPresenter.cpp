/*
 * Turns the fields the dialog filled in into the two records a database copy takes, a target and a
 * set of options, and starts the copy. Run asks Problem first, so a missing file name stops it
 * before Target and Options are built. Both read the fields at the moment of the call and change
 * nothing.
 */
#include "gui/database/dialogs/DBAdminDumpPresenter.h"

#include "db/intf/DBAccessIntf.h"
#include "db/DatabaseCopy.h"
#include "db/intf/SQLAdministratorRights.h"

#include "core/QuorvaneTypes.h"
#include "core/ProgressIndicatorIntf.h"
#include "core/TextRoutines.h"
#include "core/Translate.h"

TDBAdminDumpPresenter::TDBAdminDumpPresenter(const Ref<IDBAccess>& iAccess, TDateTime iToday)
    : PlaylistsLimit(iToday - 30)
    , HistoryLimit(iToday - 30)
    , DatabaseID(CreateGUIDString())
    , fAccess(iAccess)
{
}

TDBAdminDumpPresenter::~TDBAdminDumpPresenter() = default;

bool TDBAdminDumpPresenter::Permitted(const Ref<IDBAccess>& iAccess)
{
    return IsSQLAdministrator(iAccess);
}

QString TDBAdminDumpPresenter::Problem() const
{
    // A name made of blanks counts as missing, because Target would trim it to nothing.
    if (Local && FileName.trimmed().isEmpty())
        return _("Please select an output file first.");
    return {};
}

TDatabaseCopyTarget TDBAdminDumpPresenter::Target() const
{
    TDatabaseCopyTarget target;
    if (Local) {
        target.ServerType = stSQLite;
        target.Database = FileName.trimmed();
        return target;
    }
    target.ServerType = ServerType;
    target.Host = Host;
    target.Database = Database;
    target.User = User;
    target.Password = Password;
    target.ExtraOptions = ExtraOptions;
    return target;
}

TDatabaseCopyOptions TDBAdminDumpPresenter::Options() const
{
    TDatabaseCopyOptions options;
    options.IncludeIcons = IncludeIcons;
    options.IncludePlaylist = IncludePlaylists;
    // With LimitPlaylists off the copy gets 0, whatever day PlaylistsLimit still holds; the
    // history limit works the same way.
    options.PlaylistLimit = LimitPlaylists ? PlaylistsLimit : 0;
    options.IncludeHistory = IncludeHistory;
    options.HistoryLimit = LimitHistory ? HistoryLimit : 0;
    // DatabaseID holds a GUID from the start, so the switch, not the text, decides whether an ID
    // is passed on.
    options.ChangeDatabaseID = ChangeDatabaseID ? DatabaseID.trimmed() : QString();
    return options;
}

std::int64_t TDBAdminDumpPresenter::Run(const Ref<IProgressIndicator>& iProgress) const
{
    const QString problem = Problem();
    if (!problem.isEmpty())
        throw EMessage(problem);
    return CloneDatabase(fAccess, Target(), Options(), iProgress);
}
