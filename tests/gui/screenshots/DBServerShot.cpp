// The database server's window from its real class, on a server slot of a SQLite music
// database made for the shot: the server was started, answered one request and was
// stopped again, so the log holds real lines; the High quality transcodes into a cache.

#include "gui/dbserver/DBServerMainForm.h"

#include "db/LocalSQLDBConnection.h"
#include "db/SchemaSetup.h"
#include "db/server/DBServerSlot.h"

#include "audio/intf/FileEncoderIntf.h"
#include "platform/net/HTTPClient.h"
#include "platform/net/NetError.h"
#include "platform/sql/SQLIntf.h"

#include "support/TestSupport.h"

#include <QFileInfo>
#include <QTabBar>

QWidget* MakeDBServerShot(const Ref<IInstanceData>& iInstance)
{
    static testsupport::TempDir sFolder;
    const QString file = sFolder.File(QStringLiteral("music.qvdb"));
    const QString password = QStringLiteral("shot-Admin-1");
    if (!QFileInfo::exists(file)) {
        SQLConnectionPtr connection = CreateSQLConnection(
            QStringLiteral("DriverID=SQLite;Database=\"%1\";OpenMode=CreateUTF8;"
                           "StringFormat=Unicode;DateTimeFormat=String;")
                .arg(file));
        SetupDatabase(connection, stSQLite, {}, password);
    }
    Ref<TLocalSQLDBConnection> database(NewObject<TLocalSQLDBConnection>(iInstance));
    database->SetFilename(file);
    database->SetAuthPassword(password);
    database->SetPlaylistCacheHours(0);
    database->SetCustomCaption(QStringLiteral("Studio Library"));
    Ref<TDBServerSlot> slot(NewObject<TDBServerSlot>(iInstance, database));
    slot->SetPort(0);
    slot->SetEnabled(true);
    slot->SetActive(true);
    THTTPClientRequest request;
    request.URL = QStringLiteral("http://127.0.0.1:%1/api/v1/storages").arg(slot->BoundPort());
    try {
        THTTPClient().Perform(request);
    } catch (const ENetError&) {
        // Refused without credentials; the log has the line.
    }
    slot->SetEnabled(false);
    slot->SetPort(8840);
    TDBServerTranscodeSettings high;
    high.Enabled = true;
    high.CacheFolder = QStringLiteral("/var/cache/quorvane/high");
    slot->SetTranscodeSettings(aqHigh, high);
    auto* form = new TDBServerMainForm(iInstance, Ref<IDBServerSlot>(slot.get()),
        QStringLiteral("Database ") + database->GetUniqueID(), database->GetCaption());
    form->tcQualities->setCurrentIndex(aqHigh);
    form->Confirm = [](const QString&) { return true; };
    form->resize(780, 560);
    return form;
}
