// The forms of the browsers of foreign music libraries and of a connection through a
// database server, on real database objects, for the screenshot program.

#include "gui/config/BaseConfigurableSQLDatabaseConfigForm.h"
#include "gui/config/DBClientDatabaseConfigForm.h"
#include "gui/config/iTunesDatabaseConfigForm.h"
#include "gui/config/scripting/ScriptDatabaseConfigForm.h"

#include "gui/config/LocalSQLDBConnectionConfigForm.h"
#include "gui/config/NetworkSQLDBConnectionConfigForm.h"
#include "db/LocalSQLDBConnection.h"
#include "db/NetworkSQLDBConnection.h"
#include "db/DBClientDatabase.h"
#include "db/SAM4Database.h"
#include "db/iTunesDatabase.h"

#include "scripting/ScriptDatabase.h"

#include "core/ConfigIntf.h"

#include <QTabWidget>

QWidget* MakeLibraryDatabaseFormShot(const Ref<IInstanceData>& iInstance)
{
    // The reference in this function ends at the return while the form lives on, so the form must
    // work from the reference passed to it and never from this local one.
    const Ref<TiTunesDatabase> database(NewObject<TiTunesDatabase>(iInstance));
    database->SetFilename(QStringLiteral("/srv/desk/Music/iTunes Music Library.xml"));
    database->SetSubstPathFrom(QStringLiteral("C:/Users/desk/Music"));
    database->SetSubstPathTo(QStringLiteral("/srv/music"));
    // The cast goes through IDatabase first, so the IInterface handed over is the one reached by
    // that base of the database class. The other forms here are given their database in the same
    // way.
    auto* form = TBaseConfigForm::New<TiTunesDatabaseConfigForm>(
        nullptr, iInstance, Ref<IInterface>(static_cast<IDatabase*>(database.get())), nullptr);
    form->resize(520, 380);
    return form;
}

QWidget* MakeScriptDatabaseFormShot(const Ref<IInstanceData>& iInstance)
{
    // Only the script's name is set; no call in this function loads or runs the script, and the
    // path is just sample text for the form.
    const Ref<TScriptDatabase> database(NewObject<TScriptDatabase>(iInstance));
    database->SetFilename(QStringLiteral("/srv/quorvane/scripts/music-service.qvs"));
    auto* form = TBaseConfigForm::New<TScriptDatabaseConfigForm>(
        nullptr, iInstance, Ref<IInterface>(static_cast<IDatabase*>(database.get())), nullptr);
    form->resize(460, 260);
    return form;
}

QWidget* MakeSQLLibraryFormShot(const Ref<IInstanceData>& iInstance)
{
    const Ref<TSAM4Database> database(NewObject<TSAM4Database>(iInstance));
    // This database is filled through its configuration and not through setters as the others are.
    // The values are gathered completely first and handed over in one SetConfig call, which must
    // come before the form is made if the form is to show them.
    Ref<IConfigValues> config = CreateConfigValues();
    config->WriteString(QStringLiteral("Protocol"), QStringLiteral("MySQL"));
    config->WriteString(QStringLiteral("Host"), QStringLiteral("studio-db"));
    config->WriteString(QStringLiteral("Database"), QStringLiteral("songs"));
    config->WriteString(QStringLiteral("User"), QStringLiteral("dj"));
    // Passwords have a write call of their own, apart from WriteString, so the value has to be
    // written with this call to be found as a password.
    config->WritePassword(QStringLiteral("Password"), QStringLiteral("not shown"));
    database->SetConfig(config);
    // The form is the one for the base class of configurable SQL databases; TSAM4Database merely
    // serves as a concrete class to put behind it.
    auto* form = TBaseConfigForm::New<TBaseConfigurableSQLDatabaseConfigForm>(
        nullptr, iInstance, Ref<IInterface>(static_cast<IDatabase*>(database.get())), nullptr);
    form->resize(460, 320);
    return form;
}

namespace {

// The form on its page of that object name.
QWidget* OnPage(TBaseConfigForm* iForm, const QString& iPage, int iWidth, int iHeight)
{
    // Every form passed here must have a tab widget with this object name somewhere below it, as
    // the loop uses the result directly.
    auto* pages = iForm->findChild<QTabWidget*>(QStringLiteral("pcMain"));
    // Pages are compared by object name and not by caption, so a translated or reworded tab title
    // does not matter. If no name matches, the form stays on the page it opened with and no error
    // is raised, so a page renamed in the form must be renamed in the callers below too.
    for (int i = 0; i < pages->count(); ++i)
        if (pages->widget(i)->objectName() == iPage)
            pages->setCurrentIndex(i);
    iForm->resize(iWidth, iHeight);
    return iForm;
}

QWidget* ClientFormShot(const Ref<IInstanceData>& iInstance, const QString& iPage)
{
    // Each call builds a new database and a new form, so the three client shots share no state and
    // can be made in any order. They differ only in the page brought to the front.
    const Ref<TDBClientDatabase> database(NewObject<TDBClientDatabase>(iInstance));
    database->SetHost(QStringLiteral("db.studio.example"));
    database->SetUseSSL(true);
    database->SetAuthUser(QStringLiteral("studio-a"));
    database->SetAuthPassword(QStringLiteral("not shown"));
    database->SetDatabaseID(QStringLiteral("{3F2504E0-4F89-11D3-9A0C-0305E82C3301}"));
    // The braces clear the whole mapping first, so an entry not assigned below holds its zero
    // value and not a random one. Three uses then get three different qualities, which makes the
    // choices in the form easy to tell apart.
    TAudioQualityMapping qualities {};
    qualities[apOnAir] = aqHigh;
    qualities[apPFL] = aqLow;
    qualities[apVT] = aqMedium;
    database->SetAudioQualityMapping(qualities);
    return OnPage(TBaseConfigForm::New<TDBClientDatabaseConfigForm>(nullptr, iInstance,
                      Ref<IInterface>(static_cast<IDatabase*>(database.get())), nullptr),
        iPage, 660, 540);
}

QWidget* LocalSQLFormShot(const Ref<IInstanceData>& iInstance, const QString& iPage)
{
    // Filled by setters alone: no call here opens the file or logs in, so the path and the login
    // need not exist for the form to be made.
    const Ref<TLocalSQLDBConnection> database(NewObject<TLocalSQLDBConnection>(iInstance));
    database->SetFilename(QStringLiteral("/srv/radio/library.qvdb"));
    database->SetAuthUser(QStringLiteral("admin"));
    database->SetAuthPassword(QStringLiteral("not shown"));
    database->SetDatabaseID(QStringLiteral("{3F2504E0-4F89-11D3-9A0C-0305E82C3301}"));
    return OnPage(TBaseConfigForm::New<TLocalSQLDBConnectionConfigForm>(nullptr, iInstance,
                      Ref<IInterface>(static_cast<IDatabase*>(database.get())), nullptr),
        iPage, 800, 600);
}

QWidget* NetworkSQLFormShot(const Ref<IInstanceData>& iInstance, const QString& iPage)
{
    // Two logins are kept apart here: SetUser and SetPassword go with the server and its database,
    // SetAuthUser is a second name set without a password. Unlike the client and local databases
    // above, no database ID is set, so the form shows that field as the class leaves it.
    const Ref<TNetworkSQLDBConnection> database(NewObject<TNetworkSQLDBConnection>(iInstance));
    database->SetServerType(stPG);
    database->SetHost(QStringLiteral("db.studio.example"));
    database->SetDatabase(QStringLiteral("music"));
    database->SetUser(QStringLiteral("quorvane"));
    database->SetPassword(QStringLiteral("not shown"));
    database->SetAuthUser(QStringLiteral("studio-a"));
    return OnPage(TBaseConfigForm::New<TNetworkSQLDBConnectionConfigForm>(nullptr, iInstance,
                      Ref<IInterface>(static_cast<IDatabase*>(database.get())), nullptr),
        iPage, 800, 600);
}

} // namespace

QWidget* MakeClientDatabaseFormShot(const Ref<IInstanceData>& iInstance)
{
    return ClientFormShot(iInstance, QStringLiteral("tsConnection"));
}

// Made from the same values and at the same 660 by 540 as the connection page, so the pictures of
// this form match in size.
QWidget* MakeClientDatabaseTranscodingShot(const Ref<IInstanceData>& iInstance)
{
    return ClientFormShot(iInstance, QStringLiteral("tsTranscoding"));
}

QWidget* MakeClientDatabaseSettingsShot(const Ref<IInstanceData>& iInstance)
{
    return ClientFormShot(iInstance, QStringLiteral("tsSettings"));
}

QWidget* MakeLocalSQLFormShot(const Ref<IInstanceData>& iInstance)
{
    return LocalSQLFormShot(iInstance, QStringLiteral("tsConnection"));
}

// Only the page is switched: the upgrade itself is not started by anything here.
QWidget* MakeLocalSQLUpgradeShot(const Ref<IInstanceData>& iInstance)
{
    return LocalSQLFormShot(iInstance, QStringLiteral("tsUpgrade"));
}

QWidget* MakeLocalSQLMaintenanceShot(const Ref<IInstanceData>& iInstance)
{
    return LocalSQLFormShot(iInstance, QStringLiteral("tsMaintenance"));
}

QWidget* MakeNetworkSQLFormShot(const Ref<IInstanceData>& iInstance)
{
    return NetworkSQLFormShot(iInstance, QStringLiteral("tsConnection"));
}

// Shows the setup page over the same connection values as the shot above; the page name must equal
// the object name in the form.
QWidget* MakeNetworkSQLSetupShot(const Ref<IInstanceData>& iInstance)
{
    return NetworkSQLFormShot(iInstance, QStringLiteral("tsSetup"));
}
