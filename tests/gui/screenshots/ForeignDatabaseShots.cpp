// The forms of the browsers of foreign music libraries, on real database objects, for the
// screenshot program.

#include "gui/config/BaseConfigurableSQLDatabaseConfigForm.h"
#include "gui/config/iTunesDatabaseConfigForm.h"

#include "db/SAM4Database.h"
#include "db/iTunesDatabase.h"

#include "core/ConfigIntf.h"

QWidget* MakeLibraryDatabaseFormShot(const Ref<IInstanceData>& iInstance)
{
    const Ref<TiTunesDatabase> database(NewObject<TiTunesDatabase>(iInstance));
    database->SetFilename(QStringLiteral("/srv/desk/Music/iTunes Music Library.xml"));
    database->SetSubstPathFrom(QStringLiteral("C:/Users/desk/Music"));
    database->SetSubstPathTo(QStringLiteral("/srv/music"));
    auto* form = TBaseConfigForm::New<TiTunesDatabaseConfigForm>(
        nullptr, iInstance, Ref<IInterface>(static_cast<IDatabase*>(database.get())), nullptr);
    form->resize(520, 380);
    return form;
}

QWidget* MakeSQLLibraryFormShot(const Ref<IInstanceData>& iInstance)
{
    const Ref<TSAM4Database> database(NewObject<TSAM4Database>(iInstance));
    Ref<IConfigValues> config = CreateConfigValues();
    config->WriteString(QStringLiteral("Protocol"), QStringLiteral("MySQL"));
    config->WriteString(QStringLiteral("Host"), QStringLiteral("studio-db"));
    config->WriteString(QStringLiteral("Database"), QStringLiteral("songs"));
    config->WriteString(QStringLiteral("User"), QStringLiteral("dj"));
    config->WritePassword(QStringLiteral("Password"), QStringLiteral("not shown"));
    database->SetConfig(config);
    auto* form = TBaseConfigForm::New<TBaseConfigurableSQLDatabaseConfigForm>(
        nullptr, iInstance, Ref<IInterface>(static_cast<IDatabase*>(database.get())), nullptr);
    form->resize(460, 320);
    return form;
}
