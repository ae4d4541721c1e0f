// The SQL layer's text work on outside input: connection strings (their ODBC form, and
// any value quoted into one), statement texts with conditionals, choices and named
// parameters for every dialect, column type hints, and the splitting of SQL scripts into
// statements.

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
        // Any value, quoted, is read back as it was and adds no key.
        const TConnectionString quoted = TConnectionString::Parse(
            QStringLiteral("Password=") + QuoteConnectionValue(text) + QStringLiteral(";Port=1;"));
        if (quoted.Value(QStringLiteral("Password")) != text || quoted.Pairs().size() != 2)
            __builtin_trap();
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
