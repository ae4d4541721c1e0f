#include "db/SQLRoute.h"

#include "core/PersistentStorageIntf.h"

int SQLRouteNumber(const QString& iText)
{
    bool ok = false;
    const int value = iText.toInt(&ok);
    if (!ok)
        throw EInvalidRequest(QStringLiteral("Invalid number: %1").arg(iText));
    return value;
}

int TSQLRouteContext::GroupInt(int iIndex) const
{
    return SQLRouteNumber(iIndex < Groups.size() ? Groups[iIndex] : QString());
}

void TSQLRouteContext::RequireAdmin() const
{
    Permissions->RequireUserLevel(QString(), ulAdmin, QString());
}

Ref<IPersistentStorage> TSQLRouteContext::RequireUploadDocument(TPersistentType iType) const
{
    if (!Request.UploadDocument)
        throw EInvalidRequest(QStringLiteral("Missing upload document"));
    if (Request.UploadDocument->GetType() != iType)
        throw EInvalidRequest(QStringLiteral("Invalid upload document type"));
    return Request.UploadDocument;
}

void AddSQLRoute(TSQLRouteTable& ioTable, const char* iMethod, const char* iPattern,
    Ref<IPersistentStorage> (*iHandler)(TSQLRouteContext&))
{
    ioTable.push_back(TSQLRoute { QLatin1String(iMethod),
        QRegularExpression(QLatin1String(iPattern)), TSQLRouteHandler(iHandler) });
}
