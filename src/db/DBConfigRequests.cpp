/*
 * Turns each read or write of a configuration value into a request to the access, so a changed
 * value is seen on the next call and each call costs a request. The station variants name the
 * station twice, in the path and as the request's station.
 */
#include "db/DBConfigRequests.h"

#include "db/intf/DBAccessIntf.h"
#include "db/intf/DBRequestParts.h"

#include "core/ConfigurationIntf.h"
#include "core/PersistentStorageIntf.h"

Ref<IConfigValues> TDBConfigRequests::GetAll()
{
    return ConfigValuesOfAnswer(
        fAccess.ProcessRequest(QStringLiteral("GET"), QStringLiteral("/config"), {}, {}, nullptr));
}

QString TDBConfigRequests::Get(const QString& iName, const QString& iDefault)
{
    return DBAnswerText(fAccess.ProcessRequest(QStringLiteral("GET"),
                            QStringLiteral("/config/") + iName, {}, {}, nullptr),
        iDefault);
}

// The name travels as a key of the body object, whereas SetOfStation puts it in the path and sends
// the bare value.
void TDBConfigRequests::Set(const QString& iName, const QString& iValue)
{
    Ref<IPersistentObject> body = CreatePersistentObject();
    body->SetString(iName, iValue);
    fAccess.ProcessRequest(QStringLiteral("POST"), QStringLiteral("/config"), {}, body, nullptr);
}

Ref<IConfigValues> TDBConfigRequests::GetAllOfStation(const QString& iStation)
{
    return ConfigValuesOfAnswer(fAccess.ProcessRequestForStation(QStringLiteral("GET"),
        QStringLiteral("/stations/%1/config").arg(iStation), iStation, {}, {}, nullptr));
}

QString TDBConfigRequests::GetOfStation(
    const QString& iStation, const QString& iName, const QString& iDefault)
{
    return DBAnswerText(fAccess.ProcessRequestForStation(QStringLiteral("GET"),
                            QStringLiteral("/stations/%1/config/%2").arg(iStation, iName), iStation,
                            {}, {}, nullptr),
        iDefault);
}

void TDBConfigRequests::SetOfStation(
    const QString& iStation, const QString& iName, const QString& iValue)
{
    fAccess.ProcessRequestForStation(QStringLiteral("PUT"),
        QStringLiteral("/stations/%1/config/%2").arg(iStation, iName), iStation, {},
        CreatePersistentString(iValue), nullptr);
}

// Only the exact text "on" counts; "On" or a missing value gives false, with oFolder untouched and
// no second request. A true result can come with an empty folder when none is configured.
bool TDBConfigRequests::KeepsUnknownExternalIDs(QString& oFolder)
{
    if (Get(QStringLiteral("AutoCreateErrorItem"), QStringLiteral("off")) != QStringLiteral("on"))
        return false;
    oFolder = Get(QStringLiteral("AutoCreateErrorItemFolder"), QString());
    return true;
}
