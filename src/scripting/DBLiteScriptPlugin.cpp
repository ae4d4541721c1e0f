#include "scripting/DBLiteScriptPlugin.h"

#include "scripting/PSImport_DBInterfaces.h"
#include "scripting/PSImport_DBTypes.h"
#include "scripting/ScriptSlotTable.h"
#include "scripting/intf/ScriptValues.h"

#include "db/intf/DBAccessIntf.h"
#include "app/DBConnectionIntf.h"
#include "db/DatabaseCopy.h"

#include "app/DatabaseListIntf.h"
#include "core/Exception.h"
#include "core/InstanceDataIntf.h"
#include "core/ProgressIndicatorIntf.h"

using pascalscript::TValue;
using pascalscript::TValues;

const TClassInfo& TDBLiteScriptPlugin::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TDBLiteScriptPlugin, TBaseScriptPlugin>("TDBLiteScriptPlugin");
    return sInfo;
}

void TDBLiteScriptPlugin::OnCreate(IScript& iScript)
{
    // The interfaces' declarations use the types.
    iScript.AddPSPlugin(std::make_unique<TPSImport_DBTypes>());
    iScript.AddPSPlugin(std::make_unique<TPSImport_DBInterfaces>());
}

void TDBLiteScriptPlugin::OnCompile(IScript& iScript)
{
    const Ref<IInstanceData> instance = fInstance;
    iScript.AddMethod(this, QStringLiteral("function DB(iIndex: integer): IDBConnection;"),
        [instance](TValues& a) {
            const Ref<IDatabaseList> databases
                = instance ? instance->GetDatabases() : Ref<IDatabaseList>();
            const std::int32_t index = static_cast<std::int32_t>(scriptvalues::Int(a[0]));
            if (!databases || index < 0 || index >= databases->GetCount())
                throw Exception(QStringLiteral("List index out of bounds (%1)").arg(index));
            const Ref<IDBConnection> connection
                = Supports<IDBConnection>(databases->GetItem(index));
            if (!connection)
                throw Exception(QStringLiteral("Cannot cast an interface"));
            return dbscript::ConnectionValue(connection);
        });
    iScript.AddFunction(
        QStringLiteral("procedure CloneDatabase(iConnection: IDBAccess; iTargetType: "
                       "TDBSQLServerType; iHost, iPort, iDatabase, iUser, iPassword, "
                       "iExtraOptions: string; iIncludeIcons: boolean; iIncludePlaylist: boolean; "
                       "iPlaylistLimit: TDateTime; iIncludeHistory: boolean; iHistoryLimit: "
                       "TDateTime; iChangeDatabaseID: string; iProgressIndicator: "
                       "IProgressIndicator);"),
        [](TValues& a) {
            const Ref<IDBAccess> source = ScriptNative<IDBAccess>(a[0]);
            if (!source)
                throw Exception(QStringLiteral("CloneDatabase needs a database access"));
            TDatabaseCopyTarget target;
            target.ServerType = static_cast<TDBSQLServerType>(scriptvalues::Int(a[1]));
            target.Host = scriptvalues::Text(a[2]);
            target.Port = scriptvalues::Text(a[3]);
            target.Database = scriptvalues::Text(a[4]);
            target.User = scriptvalues::Text(a[5]);
            target.Password = scriptvalues::Text(a[6]);
            target.ExtraOptions = scriptvalues::Text(a[7]);
            TDatabaseCopyOptions options;
            options.IncludeIcons = scriptvalues::Bool(a[8]);
            options.IncludePlaylist = scriptvalues::Bool(a[9]);
            options.PlaylistLimit = scriptvalues::Float(a[10]);
            options.IncludeHistory = scriptvalues::Bool(a[11]);
            options.HistoryLimit = scriptvalues::Float(a[12]);
            options.ChangeDatabaseID = scriptvalues::Text(a[13]);
            CloneDatabase(source, target, options, ScriptNative<IProgressIndicator>(a[14]));
            return TValue();
        });
}
