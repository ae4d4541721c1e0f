#include "platform/sql/SQLiteSupport.h"

#include "platform/sql/SQLIntf.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QSqlResult>

#include <sqlite3.h>

namespace {

int CompareNoCase(void*, int iLength1, const void* iText1, int iLength2, const void* iText2)
{
    // SQLite hands UTF-16 in the machine's byte order, lengths in bytes.
    const QString a
        = QString::fromRawData(static_cast<const QChar*>(iText1), iLength1 / int(sizeof(QChar)));
    const QString b
        = QString::fromRawData(static_cast<const QChar*>(iText2), iLength2 / int(sizeof(QChar)));
    const int r = QString::localeAwareCompare(a.toCaseFolded(), b.toCaseFolded());
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

template <class T> T* HandleOf(const QVariant& iHandle, const char* iTypeName)
{
    if (!iHandle.isValid() || qstrcmp(iHandle.typeName(), iTypeName) != 0)
        return nullptr;
    return *static_cast<T* const*>(iHandle.constData());
}

} // namespace

void RegisterSQLiteCollation(QSqlDatabase& iDatabase)
{
    sqlite3* handle = HandleOf<sqlite3>(iDatabase.driver()->handle(), "sqlite3*");
    if (handle == nullptr
        || sqlite3_create_collation(
               handle, "W32CompareNoCase", SQLITE_UTF16, nullptr, &CompareNoCase)
            != SQLITE_OK)
        throw ESQLError(QStringLiteral("Cannot register the collation W32CompareNoCase"));
}

QString SQLiteDeclaredColumnType(const QSqlQuery& iQuery, int iColumn)
{
    if (iQuery.result() == nullptr)
        return QString();
    sqlite3_stmt* stmt = HandleOf<sqlite3_stmt>(iQuery.result()->handle(), "sqlite3_stmt*");
    if (stmt == nullptr)
        return QString();
    const char* type = sqlite3_column_decltype(stmt, iColumn);
    return type ? QString::fromUtf8(type).toUpper() : QString();
}
