/*
 * Reads "Key=Value" text into an ordered list of pairs and turns such a list into an ODBC
 * connection string. Parse keeps one pair for a key; Value and Has search the pairs in order, and
 * MSSQLODBCConnectionString takes the keys it knows through Value before it passes the remaining
 * pairs on. Quoting differs by side: double quotes in the text Parse reads, braces in the ODBC
 * text.
 */
#include "platform/sql/ConnectionString.h"

TConnectionString TConnectionString::Parse(const QString& iText)
{
    TConnectionString r;
    const qsizetype n = iText.size();
    qsizetype i = 0;
    while (i < n) {
        qsizetype eq = iText.indexOf(QLatin1Char('='), i);
        qsizetype semi = iText.indexOf(QLatin1Char(';'), i);
        // In "abc;Server=x" the ";" at 3 comes before the "=" at 10, so that "=" belongs to a
        // later part.
        if (eq < 0 || (semi >= 0 && semi < eq)) {
            // A part without "=": skipped.
            i = semi < 0 ? n : semi + 1;
            continue;
        }
        const QString key = iText.mid(i, eq - i).trimmed();
        qsizetype j = eq + 1;
        while (j < n && iText[j] == QLatin1Char(' '))
            ++j;
        QString value;
        if (j < n && iText[j] == QLatin1Char('"')) {
            // Up to the quote that is not doubled; a doubled one is part of the value.
            qsizetype end = j + 1;
            for (; end < n; ++end) {
                if (iText[end] != QLatin1Char('"'))
                    value += iText[end];
                else if (end + 1 < n && iText[end + 1] == QLatin1Char('"'))
                    value += iText[++end];
                else
                    break;
            }
            // The search starts at the closing quote, so a ";" within the quotes does not end the
            // part, and anything between the quote and the next ";" is dropped. Without a closing
            // quote, end is n, no ";" is found and the value is all the rest.
            semi = iText.indexOf(QLatin1Char(';'), end);
        } else {
            semi = iText.indexOf(QLatin1Char(';'), j);
            value = iText.mid(j, (semi < 0 ? n : semi) - j).trimmed();
        }
        // Moved on before the check for an empty key, else a part such as "=x" would be read again
        // without end.
        i = semi < 0 ? n : semi + 1;
        if (key.isEmpty())
            continue;
        bool replaced = false;
        // A repeated key keeps the place and the spelling of its first use: "Port=1;port=2" leaves
        // the single pair Port with the value 2.
        for (auto& p : r.fPairs)
            if (p.first.compare(key, Qt::CaseInsensitive) == 0) {
                p.second = value;
                replaced = true;
            }
        if (!replaced)
            r.fPairs.append({ key, value });
    }
    return r;
}

QString QuoteConnectionValue(const QString& iValue)
{
    QString v = iValue;
    v.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + v + QLatin1Char('"');
}

QString TConnectionString::Value(const QString& iKey, const QString& iDefault) const
{
    // The default stands in for a missing key only; "Port=" is found here and answers its empty
    // value.
    for (const auto& p : fPairs)
        if (p.first.compare(iKey, Qt::CaseInsensitive) == 0)
            return p.second;
    return iDefault;
}

bool TConnectionString::Has(const QString& iKey) const
{
    for (const auto& p : fPairs)
        if (p.first.compare(iKey, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

namespace {

QString ODBCValue(const QString& iValue)
{
    static const QString kSpecial = QStringLiteral(";{}=[](),?*!@ \t");
    bool special = false;
    for (QChar c : iValue)
        if (kSpecial.contains(c))
            special = true;
    if (!special)
        return iValue;
    QString v = iValue;
    // Only the closing brace is doubled, as it alone could end the braced value: "a}b" becomes
    // "{a}}b}".
    v.replace(QLatin1Char('}'), QLatin1String("}}"));
    return QLatin1Char('{') + v + QLatin1Char('}');
}

} // namespace

QString MSSQLODBCConnectionString(const TConnectionString& iParams)
{
    // Keys that are not copied to the result under their own names. DriverID and CharacterSet are
    // listed just to be held back; nothing below reads them.
    static const char* const kOwn[] = { "DriverID", "Server", "Port", "Database", "User_name",
        "Password", "OSAuthent", "ODBCDriver", "CharacterSet" };
    const QString driver = iParams.Value(
        QStringLiteral("ODBCDriver"), QStringLiteral("ODBC Driver 18 for SQL Server"));
    QString server = iParams.Value(QStringLiteral("Server"));
    const QString port = iParams.Value(QStringLiteral("Port")).trimmed();
    // A port already written after a comma in Server wins over Port. Server "db" with Port "1433"
    // gives "db,1433", which ODBCValue then puts between braces because of the comma.
    if (!port.isEmpty() && !server.contains(QLatin1Char(',')))
        server += QLatin1Char(',') + port;
    QStringList parts { QStringLiteral("DRIVER=") + ODBCValue(driver),
        QStringLiteral("SERVER=") + ODBCValue(server),
        QStringLiteral("DATABASE=") + ODBCValue(iParams.Value(QStringLiteral("Database"))) };
    const QString os = iParams.Value(QStringLiteral("OSAuthent")).trimmed().toLower();
    // Any other value, such as "1", counts as no and leads to UID and PWD.
    if (os == QLatin1String("true") || os == QLatin1String("yes")) {
        parts.append(QStringLiteral("Trusted_Connection=yes"));
    } else {
        parts.append(
            QStringLiteral("UID=") + ODBCValue(iParams.Value(QStringLiteral("User_name"))));
        parts.append(QStringLiteral("PWD=") + ODBCValue(iParams.Value(QStringLiteral("Password"))));
    }
    for (const auto& p : iParams.Pairs()) {
        bool own = false;
        for (const char* k : kOwn)
            own = own || p.first.compare(QLatin1String(k), Qt::CaseInsensitive) == 0;
        if (!own)
            parts.append(p.first + QLatin1Char('=') + ODBCValue(p.second));
    }
    return parts.join(QLatin1Char(';')) + QLatin1Char(';');
}
