/*
 * Runs the auto importer from start to stop: pick the candidate databases, sign in to one, take
 * the lock of the root folder, open one database access and hand it to the session. The session's
 * log lines go to standard output and, with a window, also wake the form. Both branches start the
 * session before the event loop and stop it after; a failure before that point ends with status 1,
 * a cancelled sign-in or a running importer with 0.
 */
#include "runmodes/DBImporterMainWindow.h"

#include "runmodes/PlayoutProcessLock.h"
#include "runmodes/RunMode.h"
#include "runmodes/ServiceRoutines.h"
#include "runmodes/ServiceSignIn.h"
#include "runmodes/StopSignals.h"

#include "gui/config/dbimporter/DBImporterMainForm.h"

#include "app/DBConnectionIntf.h"
#include "db/intf/DBAccessIntf.h"
#include "db/DBImporterSession.h"

#include "app/DatabaseListIntf.h"
#include "app/startup/MainWindowClasses.h"

#include "core/Exception.h"
#include "core/InstanceDataIntf.h"
#include "core/TextRoutines.h"
#include "core/Translate.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLocale>

const TMainWindowClassInfo TBuiltDBImporterMainWindowClass { "TDBImporterMainWindow",
    &TDBImporterMainWindowClass, std::nullopt, NoInstanceConfigParts,
    &MakeRunModeWindow<TDBImporterMainWindow> };

QString DBImporterLockName(const QString& iRootFolder)
{
    // The last part stays empty, so the name does not depend on the database: a second importer is
    // turned away even when it chose another one.
    return ServiceLockName(QStringLiteral("DBImporter"), iRootFolder, QString());
}

int TDBImporterMainWindow::Run(const QStringList& iParameters)
{
    const QList<Ref<IDBConnection>> databases = ServiceDatabases<IDBConnection>(
        fInstance, iParameters, [](IDBConnection& iDatabase) { return iDatabase.GetEnabled(); });
    if (databases.isEmpty()) {
        ComplainLine(iParameters.isEmpty()
                ? _("No music database is configured for this root folder.")
                : _("No music database \"%1\" is configured.").arg(iParameters.value(0)));
        return 1;
    }
    TDBLoginChoice choice;
    switch (SignInServiceDatabase(databases, dboAutoImporterLogin, choice)) {
    case TServiceSignIn::Cancelled:
        return 0;
    case TServiceSignIn::NeedsLogin:
        // No database was chosen here, so the message names the first candidate.
        ComplainLine(NeedsLoginLine(databases.first()->GetCaption()));
        return 1;
    case TServiceSignIn::Chosen:
        break;
    }
    const Ref<IDBConnection> database = choice.Connection;

    // Lives until Run returns, so a second start is still turned away while the session stops.
    TPlayoutProcessLock lock(DBImporterLockName(fInstance->GetRootFolder()));
    if (!lock.Acquire([] {})) {
        SayLine(_("An auto importer for this root folder is running already."));
        return 0;
    }

    Ref<IDBAccess> access;
    try {
        // One backend for the whole run: a new one per request would sign in (and hash the
        // password) again for every request, some tenths of a second per file.
        access = database->CreateAccessWithAuthentication(choice.AuthData, true);
    } catch (const Exception& e) {
        ComplainLine(
            _("Cannot sign in to the database %1: %2").arg(database->GetCaption(), e.Message()));
        return 1;
    }

    TDBImporterSession session(fInstance, access);
    SayLine(_("Auto importer of the database %1 (ID %2) started.")
                .arg(database->GetCaption(), access->GetDatabaseID()));
    int status = 0;
    // The type of the application object decides between window and headless run.
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
        session.SetReadDBFolders(true);
        TDBImporterMainForm form(fInstance, session);
        session.Start(
            [&form](const QString& iLine) {
                SayLine(iLine);
                form.Notify();
            },
            [&form] { form.Notify(); });
        // A stop from outside closes the window without asking (quitting would ask).
        TStopSignals stopSignals([&form] {
            form.CloseWithoutAsking();
            QCoreApplication::exit(0);
        });
        form.show();
        status = QApplication::exec();
        // The monitor ends before the window it reports to.
        session.Stop();
    } else {
        // The second callback, which wakes the form in the other branch, stays empty here.
        session.Start([](const QString& iLine) { SayLine(iLine); }, {});
        {
            // Leaves the event loop only; the session is stopped after it, when this handler is
            // gone.
            TStopSignals stopSignals([] { QCoreApplication::quit(); });
            status = QCoreApplication::exec();
        }
        session.Stop();
    }
    SayLine(_("Auto importer stopped."));
    return status;
}
