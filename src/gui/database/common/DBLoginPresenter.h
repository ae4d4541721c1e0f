#pragma once

// TDBLoginPresenter: what the sign-in to a music database decides and shows, without
// widgets. The connections offered are the instance's enabled ones of the kind a run mode
// works on, in list order, the first selected. No dialog is needed when exactly one is
// offered and it does not ask for the login option the run mode names; it then signs in
// with what the connection has stored. Otherwise the dialog's boxes: selecting a
// connection that asks for the login empties user and password, one that does not fills
// in its stored ones; typing a user name empties the password. A trial sign-in (an access
// made and released at once) tells the dialog whether to close or to show the error and
// ask again. Passwords are never logged.
//
// Threads: main thread.

#include "db/intf/DBTypes.h"

#include "core/Interface.h"

#include <QList>
#include <QString>
#include <QStringList>

class IInstanceData;
class IDBConnection;

// The connections a run mode signs in to: every program database, or only those this
// process opens itself over SQL.
enum TDBConnectionKind { dckProgram, dckSQL };

// The instance's enabled connections of that kind, in list order.
QList<Ref<IDBConnection>> OfferedDBConnections(
    const Ref<IInstanceData>& iInstance, TDBConnectionKind iKind);

class TDBLoginPresenter {
public:
    TDBLoginPresenter(const QList<Ref<IDBConnection>>& iOffered, TDBOption iLoginOption);
    ~TDBLoginPresenter();
    TDBLoginPresenter(const TDBLoginPresenter&) = delete;
    TDBLoginPresenter& operator=(const TDBLoginPresenter&) = delete;

    bool Empty() const { return fOffered.isEmpty(); }
    // The caption of each offered connection, in order.
    QStringList Captions() const;
    // Whether the user must be asked (see above).
    bool NeedsDialog() const;

    int Selected() const { return fSelected; }
    // Out-of-range indexes are ignored.
    void Select(int iIndex);
    const QString& User() const { return fUser; }
    const QString& Password() const { return fPassword; }
    void SetUser(const QString& iValue);
    void SetPassword(const QString& iValue) { fPassword = iValue; }

    // The selected connection; null when none is offered.
    Ref<IDBConnection> Connection() const;
    // Without a dialog the connection's stored authentication (method, user, password,
    // token); with one, credentials from the boxes.
    TDBAuthData AuthData() const;
    // Signs in once with AuthData on the selected connection and lets the access go. Empty
    // on success, else the text the dialog shows ("Connection to database failed: %s").
    QString TrySignIn() const;

private:
    QList<Ref<IDBConnection>> fOffered;
    TDBOption fLoginOption;
    int fSelected = -1;
    QString fUser;
    QString fPassword;
};
