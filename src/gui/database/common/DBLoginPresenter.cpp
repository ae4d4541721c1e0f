/*
 * Picks the connections a sign-in can use and turns the user's choice into authentication data.
 * Select loads the credentials, the setters change them, and TrySignIn passes AuthData to the
 * selected connection and reports a failure as text. The offered list stays the same after
 * construction, so a selected index remains valid.
 */
#include "gui/database/common/DBLoginPresenter.h"

#include "app/DBConnectionIntf.h"
#include "db/intf/SQLDBConnectionIntf.h"
#include "db/intf/DBAccessIntf.h"

#include "app/DatabaseListIntf.h"

#include "core/Exception.h"
#include "core/InstanceDataIntf.h"
#include "core/Translate.h"

QList<Ref<IDBConnection>> OfferedDBConnections(
    const Ref<IInstanceData>& iInstance, TDBConnectionKind iKind)
{
    QList<Ref<IDBConnection>> offered;
    const Ref<IDatabaseList> list = iInstance ? iInstance->GetDatabases() : Ref<IDatabaseList>();
    if (!list)
        return offered;
    for (std::int32_t i = 0; i < list->GetCount(); ++i) {
        const Ref<IDatabase> database = list->GetItem(i);
        auto* connection = dynamic_cast<IDBConnection*>(database.get());
        if (!connection || !connection->GetEnabled())
            continue;
        // dckProgram lets each enabled connection through; dckSQL also asks for the SQL interface.
        if (iKind == dckSQL && !dynamic_cast<ISQLDBConnection*>(connection))
            continue;
        offered.append(Ref<IDBConnection>(connection));
    }
    return offered;
}

namespace {

QString Failed(const QString& iMessage)
{
    return _("Connection to database failed: %s").replace(QStringLiteral("%s"), iMessage);
}

} // namespace

TDBLoginPresenter::TDBLoginPresenter(
    const QList<Ref<IDBConnection>>& iOffered, TDBOption iLoginOption)
    : fOffered(iOffered)
    , fLoginOption(iLoginOption)
{
    // With nothing offered this is ignored and fSelected stays -1, which Connection() turns into
    // null.
    Select(0);
}

TDBLoginPresenter::~TDBLoginPresenter() = default;

QStringList TDBLoginPresenter::Captions() const
{
    QStringList captions;
    for (const Ref<IDBConnection>& connection : fOffered)
        captions.append(connection->GetCaption());
    return captions;
}

bool TDBLoginPresenter::NeedsDialog() const
{
    // The size is tested first, so first() is not reached on an empty list. Two offered
    // connections give true even if neither asks for the login.
    return fOffered.size() != 1 || fOffered.first()->GetOptions().Contains(fLoginOption);
}

void TDBLoginPresenter::Select(int iIndex)
{
    if (iIndex < 0 || iIndex >= fOffered.size())
        return;
    // Selecting the same index again also reloads the credentials and drops typed ones.
    fSelected = iIndex;
    IDBConnection& connection = *fOffered[iIndex];
    if (connection.GetOptions().Contains(fLoginOption)) {
        fUser.clear();
        fPassword.clear();
    } else {
        fUser = connection.GetAuthUser();
        fPassword = connection.GetAuthPassword();
    }
}

void TDBLoginPresenter::SetUser(const QString& iValue)
{
    // The password belongs to the name before, so only a different name empties it.
    if (iValue == fUser)
        return;
    fUser = iValue;
    fPassword.clear();
}

Ref<IDBConnection> TDBLoginPresenter::Connection() const
{
    return fSelected >= 0 ? fOffered[fSelected] : Ref<IDBConnection>();
}

TDBAuthData TDBLoginPresenter::AuthData() const
{
    const Ref<IDBConnection> connection = Connection();
    if (!connection)
        return {};
    if (!NeedsDialog())
        return connection->GetDefaultAuthData();
    return TDBAuthData::NewCredentials(fUser, fPassword);
}

QString TDBLoginPresenter::TrySignIn() const
{
    const Ref<IDBConnection> connection = Connection();
    if (!connection)
        return _("No database connections found.");
    try {
        // AuthData() runs inside the try, so its exceptions become text too. The access is a local
        // and is released on return.
        const Ref<IDBAccess> access = connection->CreateAccessWithAuthentication(AuthData(), false);
        return {};
    } catch (const Exception& e) {
        return Failed(e.Message());
    } catch (const std::exception& e) {
        return Failed(QString::fromUtf8(e.what()));
    }
}
