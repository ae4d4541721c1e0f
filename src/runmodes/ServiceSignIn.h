#pragma once

// The sign-in of the database services (the server, the auto importer) to one of the
// connections offered. With a display, the sign-in dialog's rules
// (gui/database/common/SelectDatabaseAndLogin.h): a dialog where the choice or the
// connection's login option needs one. Without a display there is no one to ask: the first
// offered, with what it has stored, unless its options ask for the login. Main thread.

#include "gui/database/common/SelectDatabaseAndLogin.h"

enum class TServiceSignIn { Chosen, Cancelled, NeedsLogin };

TServiceSignIn SignInServiceDatabase(
    const QList<Ref<IDBConnection>>& iOffered, TDBOption iLoginOption, TDBLoginChoice& oChoice);

// What a service without a display says when its database asks for the login.
QString NeedsLoginLine(const QString& iDatabaseCaption);

// The list of a service's databases as the sign-in takes it.
template <class T> QList<Ref<IDBConnection>> AsConnections(const QList<Ref<T>>& iList)
{
    QList<Ref<IDBConnection>> connections;
    for (const Ref<T>& connection : iList)
        connections.append(Ref<IDBConnection>(connection.get()));
    return connections;
}
