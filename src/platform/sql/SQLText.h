#pragma once

// Resolving the system's dialect-neutral statement text for one driver (see SQLIntf.h):
// the conditional and choice forms are replaced, named parameters become positional "?"
// markers, and result column aliases of the form "name::TYPE" are read as type hints.
// Pure text work, so the forms of a driver that does not run here can be checked too.

#include "platform/sql/SQLIntf.h"

#include <QString>
#include <QStringList>

#include <vector>

// A driver as the statement forms name it.
enum class TSQLDialect { SQLite, PG, MySQL, MSSQL, Other };

// The dialect of a driver id ("SQLite", "PG", ...), without regard to case.
TSQLDialect SQLDialectOfDriverID(const QString& iDriverID);

struct TResolvedSQL {
    // The text for the server, every parameter place a "?".
    QString Text;
    // The parameter names in the order they first appear (parameter 1 first).
    QStringList ParamNames;
    // For each "?" in Text, in order, the index into ParamNames.
    std::vector<int> Places;
};

// Replaces "{IF x}...{FI}" and "{IIF (...)}" for the dialect.
QString ResolveSQLConditionals(const QString& iSQL, TSQLDialect iDialect);

// The conditionals resolved, then the named parameters outside quotes and comments
// turned into "?" ("::" casts are no parameters).
TResolvedSQL ResolveSQL(const QString& iSQL, TSQLDialect iDialect);

// A column alias "name::TYPE": the name, and the type the hint names (ftUnknown for no
// hint or a type it does not know).
TFieldType SplitColumnTypeHint(const QString& iAlias, QString& oName);
