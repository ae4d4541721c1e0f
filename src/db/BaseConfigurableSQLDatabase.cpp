#include "db/BaseConfigurableSQLDatabase.h"

#include "core/ClassAttributes.h"
#include "core/PersistentAttributes.h"
#include "core/UpdateScope.h"

#include "platform/sql/ConnectionString.h"

const TClassInfo& TBaseConfigurableSQLDatabase::ClassInfo()
{
    static const TClassInfo sInfo = TClassInfo::Of<TBaseConfigurableSQLDatabase, TBaseSQLDatabase>(
        "TBaseConfigurableSQLDatabase",
        Attributes(PersistentFields(Field(&TBaseConfigurableSQLDatabase::fProtocol,
                                        PersistentStringAttribute("Protocol", "")),
            Field(&TBaseConfigurableSQLDatabase::fHost, PersistentStringAttribute("Host", "")),
            Field(&TBaseConfigurableSQLDatabase::fDatabase,
                PersistentStringAttribute("Database", "")),
            Field(&TBaseConfigurableSQLDatabase::fUser, PersistentStringAttribute("User", "")),
            Field(&TBaseConfigurableSQLDatabase::fPassword,
                PersistentPasswordAttribute("Password", "")))));
    return sInfo;
}

TBaseConfigurableSQLDatabase::TBaseConfigurableSQLDatabase(const Ref<IInstanceData>& iInstance)
    : TBaseSQLDatabase(iInstance)
{
}

HRESULT TBaseConfigurableSQLDatabase::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IConfigurableSQLDatabase>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TBaseSQLDatabase::QueryInterface(iIID, oObject);
}

QString TBaseConfigurableSQLDatabase::GetDefaultCaption()
{
    return QStringLiteral("%1 (%2)").arg(GetDescription(), ReadField(fHost));
}

QString TBaseConfigurableSQLDatabase::GetUniqueID()
{
    TReadScope read(this);
    return QStringLiteral("%1:%2:%3").arg(GetObjectClassID(), fHost, fDatabase);
}

QString TBaseConfigurableSQLDatabase::ConnectionString()
{
    TReadScope read(this);
    return QStringLiteral("DriverID=%1;Server=%2;Database=%3;User_name=%4;Password=%5")
        .arg(QuoteConnectionValue(fProtocol), QuoteConnectionValue(fHost),
            QuoteConnectionValue(fDatabase), QuoteConnectionValue(fUser),
            QuoteConnectionValue(fPassword));
}

void TBaseConfigurableSQLDatabase::DoConnect()
{
    fConnection = CreateSQLConnection(ConnectionString());
}
