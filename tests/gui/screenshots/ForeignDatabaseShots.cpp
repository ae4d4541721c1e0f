// The forms of the browsers of foreign music libraries and of a connection through a
// database server, on real database objects, for the screenshot program.

#include "gui/config/BaseConfigurableSQLDatabaseConfigForm.h"
#include "gui/config/DBClientDatabaseConfigForm.h"
#include "gui/config/iTunesDatabaseConfigForm.h"
#include "gui/config/scripting/ScriptDatabaseConfigForm.h"

#include "db/DBClientDatabase.h"
#include "db/SAM4Database.h"
#include "db/iTunesDatabase.h"

#include "scripting/ScriptDatabase.h"

#include "core/ConfigIntf.h"

#include <QTabWidget>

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

QWidget* MakeScriptDatabaseFormShot(const Ref<IInstanceData>& iInstance)
{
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

namespace {

QWidget* ClientFormShot(const Ref<IInstanceData>& iInstance, const QString& iPage)
{
    const Ref<TDBClientDatabase> database(NewObject<TDBClientDatabase>(iInstance));
    database->SetHost(QStringLiteral("db.studio.example"));
    database->SetUseSSL(true);
    database->SetAuthUser(QStringLiteral("studio-a"));
    database->SetAuthPassword(QStringLiteral("not shown"));
    database->SetDatabaseID(QStringLiteral("{3F2504E0-4F89-11D3-9A0C-0305E82C3301}"));
    TAudioQualityMapping qualities {};
    qualities[apOnAir] = aqHigh;
    qualities[apPFL] = aqLow;
    qualities[apVT] = aqMedium;
    database->SetAudioQualityMapping(qualities);
    auto* form = TBaseConfigForm::New<TDBClientDatabaseConfigForm>(
        nullptr, iInstance, Ref<IInterface>(static_cast<IDatabase*>(database.get())), nullptr);
    auto* pages = form->findChild<QTabWidget*>(QStringLiteral("pcMain"));
    for (int i = 0; i < pages->count(); ++i)
        if (pages->widget(i)->objectName() == iPage)
            pages->setCurrentIndex(i);
    form->resize(660, 540);
    return form;
}

} // namespace

QWidget* MakeClientDatabaseFormShot(const Ref<IInstanceData>& iInstance)
{
    return ClientFormShot(iInstance, QStringLiteral("tsConnection"));
}

QWidget* MakeClientDatabaseTranscodingShot(const Ref<IInstanceData>& iInstance)
{
    return ClientFormShot(iInstance, QStringLiteral("tsTranscoding"));
}

QWidget* MakeClientDatabaseSettingsShot(const Ref<IInstanceData>& iInstance)
{
    return ClientFormShot(iInstance, QStringLiteral("tsSettings"));
}
