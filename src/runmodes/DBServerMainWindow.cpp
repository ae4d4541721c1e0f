/*
 * Serves one SQL database until the program is stopped: choose and sign in, connect, take the
 * lock, load the settings into a slot, activate it and run the event loop. The slot does the
 * serving; the optional window works on the same slot and the same configuration section. After
 * the loop the slot's settings go back to the section they came from, and only then is the slot
 * switched off.
 */
#include "runmodes/DBServerMainWindow.h"

#include "runmodes/PlayoutProcessLock.h"
#include "runmodes/RunMode.h"
#include "runmodes/ServiceRoutines.h"
#include "runmodes/ServiceSignIn.h"
#include "runmodes/StopSignals.h"

#include "db/server/DBServerSlot.h"
#include "gui/dbserver/DBServerMainForm.h"

#include "db/BaseSQLDBConnection.h"

#include "app/DatabaseListIntf.h"
#include "app/startup/MainWindowClasses.h"

#include "core/ConfigIntf.h"
#include "core/ConfigurationIntf.h"
#include "core/Exception.h"
#include "core/InstanceDataIntf.h"
#include "core/TextRoutines.h"
#include "core/Translate.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLocale>

const TMainWindowClassInfo TBuiltDBServerMainWindowClass { "TDBServerMainWindow",
    &TDBServerMainWindowClass, std::nullopt, NoInstanceConfigParts,
    &MakeRunModeWindow<TDBServerMainWindow> };

namespace {

const QString kCategory = QStringLiteral("dbserver");

} // namespace

QString DBServerLockName(const QString& iRootFolder, const QString& iDatabaseID)
{
    // The ID follows a blank, so for the ID A1 the last part is " A1"; servers for different
    // databases of one root folder get different names and can run side by side.
    return ServiceLockName(QStringLiteral("DBServer"), iRootFolder, u' ' + iDatabaseID);
}

int TDBServerMainWindow::Run(const QStringList& iParameters)
{
    const QList<Ref<TBaseSQLDBConnection>> databases = ServiceDatabases<TBaseSQLDBConnection>(
        fInstance, iParameters, [](TBaseSQLDBConnection&) { return true; });
    if (databases.isEmpty()) {
        ComplainLine(iParameters.isEmpty()
                ? _("No SQL music database is configured for this root folder.")
                : _("No SQL music database \"%1\" is configured.").arg(iParameters.value(0)));
        return 1;
    }
    TDBLoginChoice choice;
    switch (SignInServiceDatabase(AsConnections(databases), dboDBServerLogin, choice)) {
    case TServiceSignIn::Cancelled:
        return 0;
    case TServiceSignIn::NeedsLogin:
        ComplainLine(NeedsLoginLine(databases.first()->GetCaption()));
        return 1;
    case TServiceSignIn::Chosen:
        break;
    }
    // The sign-in works on plain connections; the cast gets back the SQL type, which each
    // candidate had in the list.
    const Ref<TBaseSQLDBConnection> database(
        dynamic_cast<TBaseSQLDBConnection*>(choice.Connection.get()));
    try {
        const TDBAuthData& auth = choice.AuthData;
        // A token sign-in passes an empty user and the token in the place of the password.
        database->ConnectSync(auth.Method, auth.Method == amToken ? QString() : auth.User,
            auth.Method == amToken ? auth.Token : auth.Password);
    } catch (const Exception& e) {
        ComplainLine(
            _("Cannot sign in to the database %1: %2").arg(database->GetCaption(), e.Message()));
        return 1;
    }

    TPlayoutProcessLock lock(
        DBServerLockName(fInstance->GetRootFolder(), database->GetDatabaseID()));
    if (!lock.Acquire([] {})) {
        SayLine(_("A database server for this root folder and database is running already."));
        return 0;
    }

    const QString section = QStringLiteral("Database %1").arg(database->GetUniqueID());
    const Ref<IConfiguration> config = fInstance->GetConfig();
    Ref<TDBServerSlot> slot(NewObject<TDBServerSlot>(fInstance, database));
    slot->SetConfig(config->ReadSectionValues(kCategory, section));
    slot->SetActive(true);
    for (const QString& line : slot->GetLog())
        SayLine(line);
    // Only a hint; the run goes on to the event loop with the slot as it is.
    if (!slot->GetEnabled())
        SayLine(_("The server is not enabled: set \"Enabled=on\" in section [%1] of the \"%2\" "
                  "configuration.")
                    .arg(section, kCategory));

    int status = 0;
    {
        // A stop signal ends the service without the window's questions (quit would ask
        // the window to close first).
        TStopSignals stopSignals([] { QCoreApplication::exit(0); });
        // With a display, the window shows the settings and the log; closing it ends the
        // server.
        std::unique_ptr<TDBServerMainForm> form;
        // Without a display the pointer stays null and the same loop runs headless.
        if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
            QApplication::setApplicationDisplayName(
                _("%1 Server").arg(QStringLiteral("QuorvaneDB")));
            form = std::make_unique<TDBServerMainForm>(
                fInstance, Ref<IDBServerSlot>(slot.get()), section, database->GetCaption());
            form->setAttribute(Qt::WA_QuitOnClose, true);
            form->show();
        }
        status = QCoreApplication::exec();
    }
    // The form is gone by now, so no edit in the window can come after this read of the settings.
    config->WriteSectionValues(kCategory, section, slot->GetConfig());
    slot->SetActive(false);
    const QStringList log = slot->GetLog();
    // Says just the newest line, not the whole log again, as the start-up lines were printed
    // before the loop.
    if (!log.isEmpty())
        SayLine(log.last());
    return status;
}
