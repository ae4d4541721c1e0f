// The SQL layer's text work on outside input: connection strings (and their ODBC form),
// statement texts with conditionals, choices and named parameters for every dialect,
// column type hints, and the splitting of SQL scripts into statements.

#include "FuzzInput.h"

#include "db/SQLScripts.h"
#include "platform/sql/ConnectionString.h"
#include "platform/sql/SQLText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* iData, std::size_t iSize)
{
    const QString text = fuzz::Text(iData, iSize);
    fuzz::Expecting([&] {
        const TConnectionString params = TConnectionString::Parse(text);
        params.Value(QStringLiteral("Server"));
        MSSQLODBCConnectionString(params);
    });
    for (TSQLDialect dialect : { TSQLDialect::SQLite, TSQLDialect::PG, TSQLDialect::MySQL,
             TSQLDialect::MSSQL, TSQLDialect::Other })
        fuzz::Expecting([&] {
            const TResolvedSQL resolved = ResolveSQL(text, dialect);
            for (int place : resolved.Places)
                if (place < 0 || place >= resolved.ParamNames.size())
                    __builtin_trap(); // a place must name a parameter
        });
    fuzz::Expecting([&] {
        QString name;
        SplitColumnTypeHint(text, name);
        SplitSQLScript(text);
    });
    return 0;
}
