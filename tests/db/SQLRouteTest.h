/*
 * Gives each route test a new database with its schema, an instance with a class factory, and a
 * backend to which requests are handed directly. SetUp builds them in that order, since the
 * backend needs both the instance and the connection. Post goes through Request, which either
 * calls the backend or, while fCompareText is set, hands the call to ProcessComparingText. Exec
 * passes the backend by and writes over the database's own connection, for rows a test wants to
 * place itself.
 */
#pragma once

// The frame of the route tests on every engine: a music database of the test's own
// (SQLite, or the PostgreSQL and MariaDB servers of tests/fixtures), the real factory with
// the item classes, and a backend signed in as the administrator.

#include "SQLTestEngines.h"
#include "SchemaTestDatabase.h"
#include "TextAnswerCheck.h"

#include "DBTestInstance.h"

#include "app/Factory.h"
#include "app/FactoryCreators.h"
#include "core/FactoryIntf.h"
#include "core/InstanceObject.h"
#include "core/PersistentStorageIntf.h"
#include "core/StringsIntf.h"
#include "db/SQLDBBackend.h"
#include "db/SchemaSetup.h"
#include "playlist/PlaylistCreators.h"
#include "playlist/intf/PlaylistItemIntf.h"
#include "playlist/TrackCueDataItem.h"

#include <gtest/gtest.h>

#include <QVariant>

#include <memory>
#include <utility>
#include <vector>

class SQLRouteTest : public testing::TestWithParam<const char*> {
protected:
    void SetUp() override
    {
        fDB = std::make_unique<TSchemaTestDatabase>(QString::fromUtf8(GetParam()));
        // No connection means the engine is not available. TearDown still runs after the skip,
        // with the factory and the backend not yet made.
        if (!fDB->Connection)
            GTEST_SKIP() << fDB->SkipReason.toStdString();
        SetupDatabase(fDB->Connection, fDB->ServerType, {}, kAdminPassword);
        for (int i = 1; i <= 3; ++i)
            ExecSQL(fDB->Connection,
                QStringLiteral("INSERT INTO storages (name) VALUES ('S%1')").arg(i));
        fInstance = Ref<TDBTestInstance>(new TDBTestInstance);
        fFactory = std::make_unique<TFactory>(fInstance->Instance(), PlaylistFactoryCreators());
        fInstance->UseFactory(fFactory.get());
        Ref<IFactory> factory(fFactory.get());
        RegisterPlaylistItemClasses(factory);
        factory->RegisterClass(
            ICueDataItem::IID, TInstanceObject::CreateAdapter(TTrackCueDataItem::ClassInfo()), 0);
        UseConnection(fDB->Connection);
    }
    void TearDown() override
    {
        // The backend was created in the instance, so it is let go before the factory gives up its
        // hold on that instance.
        fBackend = nullptr;
        if (fFactory)
            fFactory->ReleaseInstance();
    }

    // Replaces the backend by one on the given connection. The server type is still that of fDB,
    // so the connection must be to the same engine.
    void UseConnection(const SQLConnectionPtr& iConnection)
    {
        fBackend = Ref<IDBBackend>(NewObject<TSQLDBBackend>(fInstance->Instance(), fDB->ServerType,
            iConnection, TDBAuthData::NewCredentials(QStringLiteral("admin"), kAdminPassword), 25));
    }

    Ref<IPersistentStorage> Request(const QString& iMethod, const QString& iPath,
        const QStringList& iParameters = {}, const Ref<IPersistentStorage>& iUpload = {})
    {
        TDBRequest r = StationRequest(iMethod, iPath, iUpload);
        r.Parameters->AddStringArray(iParameters);
        if (!fCompareText)
            return fBackend->ProcessRequest(r, nullptr);
        return ProcessComparingText(*fBackend, r);
    }
    // Builds the item through the factory from a record holding just its class, then posts its
    // saved form. The answer is read as a number, and toInt gives 0 when it is not one. A file
    // name may be given only for a class whose items are files.
    int Post(const char* iClass, const char* iTitle, const char* iArtist, double iDuration,
        TPlaylistItemType iType, const char* iFilename = nullptr)
    {
        Ref<IPersistentObject> record = CreatePersistentObject();
        record->SetString(QStringLiteral("Class"), QString::fromUtf8(iClass));
        Ref<IPlaylistItem> item = fFactory->CreatePlaylistItemFromPersistentObject(record);
        item->SetTitle(QString::fromUtf8(iTitle));
        item->SetArtist(QString::fromUtf8(iArtist));
        item->SetDuration(iDuration);
        item->SetItemType(iType);
        if (iFilename)
            item->AsFile()->SetFilename(QString::fromUtf8(iFilename));
        return Request(QStringLiteral("POST"), QStringLiteral("/items"), {}, item->Save(0))
            ->AsString()
            ->GetValue()
            .toInt();
    }
    // The type of each value decides how it is bound: a double as a timestamp, an int as an
    // integer, anything else as text. So 2.0 would be stored as a point in time, while 2 stays a
    // number.
    void Exec(const QString& iSQL, const std::vector<std::pair<const char*, QVariant>>& iValues)
    {
        SQLStatementPtr s = fDB->Connection->PrepareStatement(iSQL);
        for (const auto& [name, value] : iValues)
            if (value.typeId() == QMetaType::Double)
                s->SetTimestampByName(QLatin1String(name), value.toDouble());
            else if (value.typeId() == QMetaType::Int)
                s->SetIntByName(QLatin1String(name), value.toInt());
            else
                s->SetStringByName(QLatin1String(name), value.toString());
        s->ExecuteUpdatePrepared();
    }

    // Declared first and so destroyed last, after the backend that works on its connection.
    std::unique_ptr<TSchemaTestDatabase> fDB;
    Ref<TDBTestInstance> fInstance;
    std::unique_ptr<TFactory> fFactory;
    Ref<IDBBackend> fBackend;
    // Item lists are asked for as text too and compared (see TextAnswerCheck.h); off where a
    // test counts the statements.
    bool fCompareText = true;
};
