/*
 * Settles which offered connection a service uses: through the dialog when a GUI application is
 * running, otherwise by taking the first one offered. NeedsLoginLine words the refusal for the
 * NeedsLogin result.
 */
#include "runmodes/ServiceSignIn.h"

#include "app/DBConnectionIntf.h"

#include "core/Translate.h"

#include <QApplication>

TServiceSignIn SignInServiceDatabase(
    const QList<Ref<IDBConnection>>& iOffered, TDBOption iLoginOption, TDBLoginChoice& oChoice)
{
    // Cleared first, so a cancelled or refused sign-in without a dialog leaves no earlier choice
    // behind.
    oChoice = {};
    // The cast gives null for a plain QCoreApplication, and also when no application object exists
    // yet.
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        return SelectDatabaseAndLogin(iOffered, iLoginOption, oChoice) ? TServiceSignIn::Chosen
                                                                       : TServiceSignIn::Cancelled;
    if (iOffered.isEmpty())
        return TServiceSignIn::Cancelled;
    const Ref<IDBConnection>& first = iOffered.first();
    if (first->GetOptions().Contains(iLoginOption))
        return TServiceSignIn::NeedsLogin;
    oChoice = { first, first->GetDefaultAuthData() };
    return TServiceSignIn::Chosen;
}

QString NeedsLoginLine(const QString& iDatabaseCaption)
{
    return _("The database %1 asks for a login, which a service without a display cannot ask "
             "for: start it where a display is, or switch the login option off.")
        .arg(iDatabaseCaption);
}
