// The dialog of the hour template's advertising position, its blocks named by the
// advertising configuration of a station of a music database on SQLite made here.

#include "../../db/SQLMusicDatabases.h"

#include "gui/database/dialogs/AdvertisingDBTemplateItemConfigForm.h"

#include "db/intf/DBAccessIntf.h"
#include "scheduler/model/AdvertisingDBTemplateItem.h"
#include "support/TestSupport.h"

#include <QComboBox>

#include <memory>

QWidget* MakeAdvertisingTemplateItemFormShot(const Ref<IInstanceData>& iInstance)
{
    const QString password = QStringLiteral("shot-Admin-1");
    testsupport::TempDir dir;
    TSQLMusicDatabase db(QStringLiteral("SQLite"), dir.Path());
    db.Setup(password);
    const Ref<TBaseSQLDBConnection> connection = db.Configured(iInstance, password);
    TEditDBTemplateData data;
    data.Database
        = connection->CreateAccessWithAuthentication(connection->GetDefaultAuthData(), true);
    data.Station = QStringLiteral("1");
    data.Database->SetStationConfigValue(data.Station, QStringLiteral("AdvertisingConfig"),
        QStringLiteral("{\"Blocks\":[{\"Name\":\"Morning drive\"},{\"Name\":\"Late morning\"},"
                       "{\"Name\":\"Noon news sponsor\"},{\"Name\":\"Afternoon\"}]}"));
    const Ref<TAdvertisingDBTemplateItem> item(NewObject<TAdvertisingDBTemplateItem>(iInstance));
    item->SetBlock(3);
    // The form reads the names when it is made; the database may go after that.
    auto* form = TBaseConfigForm::New<TAdvertisingDBTemplateItemConfigForm>(nullptr, iInstance,
        Ref<IInterface>(static_cast<IAdvertisingDBTemplateItem*>(item.get())), &data);
    form->resize(420, 220);
    return form;
}
