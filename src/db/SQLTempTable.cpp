/*
 * Makes a temporary table of IDs, fills it and drops it when the object goes. Both constructors
 * share the code that builds the name and the CREATE statement; the shorter one runs that
 * statement at once, while with TMadeByCaller the caller must run Creation() before InsertIDs.
 * Creation, inserts and drop use the same connection, because a temporary table belongs to the
 * session that made it.
 */
#include "db/SQLTempTable.h"

#include <QRandomGenerator>

#include <algorithm>

TSQLTempTable::TSQLTempTable(const SQLConnectionPtr& iConnection, TDBSQLServerType iServerType,
    bool iPrimaryKey, const QString& iExtraColumns)
    : TSQLTempTable(iConnection, iServerType, iPrimaryKey, iExtraColumns, TMadeByCaller())
{
    // The delegated constructor has finished by now, so if this throws, the destructor still runs
    // and swallows the failing DROP.
    fCreation->ExecuteUpdatePrepared();
    fCreation.reset();
}

TSQLTempTable::TSQLTempTable(const SQLConnectionPtr& iConnection, TDBSQLServerType iServerType,
    bool iPrimaryKey, const QString& iExtraColumns, TMadeByCaller)
    : fConnection(iConnection)
    , fServerType(iServerType)
{
    // MS SQL knows a temporary table by the "#" that begins its name, so the statement leaves
    // TEMPORARY out there.
    const bool mssql = iServerType == stMSSQL;
    QString name = mssql ? QStringLiteral("#TEMP") : QStringLiteral("temp");
    // Each round adds 8 digits padded with zeros: 42 gives "0000002A".
    for (int i = 0; i < 2; ++i)
        name += QStringLiteral("%1")
                    .arg(QRandomGenerator::global()->bounded(2147483647u), 8, 16, QLatin1Char('0'))
                    .toUpper();
    fCreation = fConnection->PrepareStatement(QStringLiteral("CREATE ")
        + (mssql ? QString() : QStringLiteral("TEMPORARY ")) + QStringLiteral("TABLE ") + name
        + (iPrimaryKey ? QStringLiteral(" (idx INT PRIMARY KEY") : QStringLiteral(" (idx INT"))
        + iExtraColumns + QStringLiteral(")"));
    fName = name;
}

TSQLTempTable::~TSQLTempTable()
{
    // An exception leaving a destructor would end the program.
    try {
        fConnection->PrepareStatement(QStringLiteral("DROP TABLE ") + fName)
            ->ExecuteUpdatePrepared();
    } catch (...) {
        // A failed transaction may already have taken the table with it.
    }
}

void TSQLTempTable::InsertIDs(const std::vector<int>& iIDs)
{
    if (iIDs.empty())
        return;
    if (fServerType == stPG || fServerType == stOldPG) {
        // One statement of one array parameter, whatever the count: PostgreSQL neither
        // parses nor plans a statement of a thousand literals.
        SQLStatementPtr insert = fConnection->PrepareStatement(
            QStringLiteral("INSERT INTO %1 (idx) SELECT unnest(CAST(:ids AS INT[]))").arg(fName));
        insert->SetStringByName(QStringLiteral("ids"), ArrayText(iIDs));
        insert->ExecuteUpdatePrepared();
        return;
    }
    // 1200 IDs go out as three statements, of 500, 500 and 200 rows.
    for (std::size_t first = 0; first < iIDs.size(); first += kIDBatch) {
        // Numbers only, written as decimal text: nothing outside can reach the statement.
        QString sql = QStringLiteral("INSERT INTO %1 (idx) VALUES ").arg(fName);
        const std::size_t last = std::min(iIDs.size(), first + kIDBatch);
        for (std::size_t i = first; i < last; ++i) {
            if (i > first)
                sql += u',';
            sql += u'(' + QString::number(iIDs[i]) + u')';
        }
        fConnection->PrepareStatement(sql)->ExecuteUpdatePrepared();
    }
}

QString TSQLTempTable::ArrayText(const std::vector<int>& iIDs)
{
    // Numbers only, written as decimal text.
    QString array;
    // Room for six digits and a comma per ID, plus the braces; longer numbers just make the string
    // grow.
    array.reserve(qsizetype(iIDs.size()) * 7 + 2);
    array += u'{';
    for (std::size_t i = 0; i < iIDs.size(); ++i) {
        if (i)
            array += u',';
        array += QString::number(iIDs[i]);
    }
    array += u'}';
    return array;
}
