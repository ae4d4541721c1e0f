/*
 * Small helpers that route handlers share for reading path groups, uploads and result columns, and
 * for adding routes to the table. Malformed input becomes EInvalidRequest, which InTransaction
 * rolls back and passes on. Path numbers and upload IDs go through the same text parser.
 */
#include "db/SQLRoute.h"

#include "core/PersistentStorageIntf.h"
#include "platform/sql/SQLIntf.h"

#include <cmath>
#include <cstdint>
#include <limits>

int SQLRouteNumber(const QString& iText)
{
    bool ok = false;
    // Text such as "12a", the empty text and 2147483648, which is one above the int range, all
    // fail here.
    const int value = iText.toInt(&ok);
    if (!ok)
        throw EInvalidRequest(QStringLiteral("Invalid number: %1").arg(iText));
    return value;
}

int TSQLRouteContext::GroupInt(int iIndex) const
{
    // An index past the last group becomes an empty text, and so the same error as a group that
    // took no part in the match.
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

SQLStatementPtr TSQLRouteContext::Prepare(const QString& iSQL) const
{
    return Connection->PrepareStatement(iSQL);
}

void SQLRouteReadsOnly(const TSQLRouteContext& iContext)
{
    iContext.Connection->DeclareReadOnly();
}

Ref<IPersistentStorage> SQLRouteNull()
{
    return Ref<IPersistentStorage>(CreatePersistentNull());
}

QString SQLRouteText(const Ref<IPersistentObject>& iObject, const QString& iName)
{
    const QString value = iObject->FindString(iName, QString());
    return value.isNull() ? QStringLiteral("") : value;
}

int SQLRouteWhole(double iValue)
{
    // The range is tested before the cast, as converting an out-of-range double to int is
    // undefined. NaN would slip through both comparisons, hence isfinite.
    if (!std::isfinite(iValue) || iValue < std::numeric_limits<std::int32_t>::min()
        || iValue > std::numeric_limits<std::int32_t>::max())
        throw EInvalidRequest(QStringLiteral("Invalid number: %1").arg(iValue));
    // The fraction is cut off towards zero: 3.9 gives 3 and -3.9 gives -3.
    return int(iValue);
}

int SQLRouteWhole(const Ref<IPersistentObject>& iRecord, const QString& iName)
{
    return SQLRouteWhole(iRecord->FindNumber(iName, 0));
}

QString SQLRouteColumnText(const SQLResultSetPtr& iRow, int iColumn)
{
    return iRow->IsNull(iColumn) ? QStringLiteral("") : iRow->GetString(iColumn);
}

void AddSQLRoute(TSQLRouteTable& ioTable, const char* iMethod, const char* iPattern,
    Ref<IPersistentStorage> (*iHandler)(TSQLRouteContext&))
{
    ioTable.push_back(TSQLRoute { QLatin1String(iMethod),
        QRegularExpression(QLatin1String(iPattern)), TSQLRouteHandler(iHandler) });
}

QList<int> SQLRouteUploadIDs(const TSQLRouteContext& iContext)
{
    Ref<IPersistentArray> upload = iContext.RequireUploadDocument(ptArray)->AsArray();
    QList<int> ids;
    for (int i = 0; i < upload->GetCount(); ++i) {
        Ref<IPersistentStorage> element = upload->GetItem(i);
        // The string "12" is read by its value, other elements by their JSON text, so 1.5 or true
        // is refused. One bad element fails the whole upload; order and duplicates are kept.
        ids << SQLRouteNumber(
            element->GetType() == ptString ? element->AsString()->GetValue() : element->AsJSon());
    }
    return ids;
}
