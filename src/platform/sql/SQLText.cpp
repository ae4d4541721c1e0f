/*
 * Turns statement text written once for several servers into the text of one, in steps whose order
 * matters. ResolveSQL first lets ResolveSQLConditionals pick the dialect's parts, then scans the
 * result from left to right, so a parameter in a dropped part is never counted. Driver ids and the
 * driver names inside the forms go through the same lookup and accept the same spellings.
 * SplitColumnTypeHint stands apart and reads result aliases. Nothing is kept between calls but
 * constant patterns and the table of type names.
 */
#include "platform/sql/SQLText.h"

#include <QRegularExpression>

#include <unordered_map>

TSQLDialect SQLDialectOfDriverID(const QString& iDriverID)
{
    // The trim matters for the choice form: "PG, a, MSSQL, b" is split at its commas, so the
    // second driver name arrives as " MSSQL".
    const QString id = iDriverID.trimmed().toLower();
    if (id == QLatin1String("sqlite"))
        return TSQLDialect::SQLite;
    if (id == QLatin1String("pg"))
        return TSQLDialect::PG;
    if (id == QLatin1String("mysql"))
        return TSQLDialect::MySQL;
    if (id == QLatin1String("mssql"))
        return TSQLDialect::MSSQL;
    return TSQLDialect::Other;
}

namespace {

// Whether a driver name of the statement forms names the dialect. Unknown names match
// no dialect.
bool NamesDialect(const QString& iName, TSQLDialect iDialect)
{
    const TSQLDialect d = SQLDialectOfDriverID(iName);
    // Without the first test an unknown name would match a connection whose own dialect is Other.
    return d != TSQLDialect::Other && d == iDialect;
}

bool IsDriverName(const QString& iName)
{
    return SQLDialectOfDriverID(iName) != TSQLDialect::Other;
}

// The text of "{IIF (...)}" for the dialect, from its comma-separated arguments.
QString ChooseIIF(const QString& iArguments, TSQLDialect iDialect)
{
    // The arguments are pairs of driver name and text, with an optional single text at the end.
    // "PG, a, MSSQL, b, c" gives "a" for PG, "b" for MSSQL and "c" for SQLite; without the "c",
    // SQLite gets an empty text.
    const QStringList parts = iArguments.split(QLatin1Char(','));
    int i = 0;
    while (i + 1 < parts.size() && IsDriverName(parts[i])) {
        if (NamesDialect(parts[i], iDialect))
            return parts[i + 1].trimmed();
        // Steps over the name and its text together, so that a text is not taken for a driver
        // name.
        i += 2;
    }
    // A last text without a driver name serves every other driver.
    if (i < parts.size() && (i + 1 == parts.size()))
        return parts[i].trimmed();
    return QString();
}

} // namespace

QString ResolveSQLConditionals(const QString& iSQL, TSQLDialect iDialect)
{
    // The lazy match ends at the first {FI}, so these forms do not nest.
    static const QRegularExpression kIf(QStringLiteral(R"(\{IF\s+(\w+)\s*\}(.*?)\{FI\})"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    // The form ends only at ")}" together, so a text may hold parentheses of its own, as in "{IIF
    // (PG, now(), x)}".
    static const QRegularExpression kIIF(QStringLiteral(R"(\{IIF\s*\((.*?)\)\})"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);

    // Both forms start with a brace, so a text without one is returned before any pattern runs.
    if (!iSQL.contains(QLatin1Char('{')))
        return iSQL;
    QString out;
    out.reserve(iSQL.size());
    qsizetype pos = 0;
    // One pass over both forms, left to right, so that neither sees the other's output.
    while (pos < iSQL.size()) {
        const auto mIf = kIf.match(iSQL, pos);
        const auto mIIF = kIIF.match(iSQL, pos);
        // The form that starts first is handled first; a missing match must not be compared by its
        // start.
        const bool useIf
            = mIf.hasMatch() && (!mIIF.hasMatch() || mIf.capturedStart() <= mIIF.capturedStart());
        if (!useIf && !mIIF.hasMatch()) {
            out += QStringView(iSQL).mid(pos);
            break;
        }
        const auto& m = useIf ? mIf : mIIF;
        out += QStringView(iSQL).mid(pos, m.capturedStart() - pos);
        if (useIf) {
            // For another dialect the whole form vanishes, its body included.
            if (NamesDialect(m.captured(1), iDialect))
                out += m.captured(2);
        } else {
            out += ChooseIIF(m.captured(1), iDialect);
        }
        // Scanning goes on behind the form in the source text, so what was just put out is not
        // searched again.
        pos = m.capturedEnd();
    }
    return out;
}

TResolvedSQL ResolveSQL(const QString& iSQL, TSQLDialect iDialect)
{
    TResolvedSQL r;
    const QString sql = ResolveSQLConditionals(iSQL, iDialect);
    r.Text.reserve(sql.size());
    const qsizetype n = sql.size();
    auto isNameStart = [](QChar c) { return c.isLetter() || c == QLatin1Char('_'); };
    auto isNameChar = [](QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); };
    // Case-folded name to its index in ParamNames, which itself keeps the spelling seen first.
    std::unordered_map<QString, int> indices;
    qsizetype i = 0;
    while (i < n) {
        const QChar c = sql[i];
        // Quoted texts and identifiers, and comments, pass unchanged.
        // Brackets quote identifiers on MS SQL only; elsewhere they are subscripts.
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`')
            || (c == QLatin1Char('[') && iDialect == TSQLDialect::MSSQL)) {
            const QChar close = c == QLatin1Char('[') ? QLatin1Char(']') : c;
            qsizetype j = i + 1;
            while (j < n) {
                if (sql[j] == close) {
                    // A doubled quote is one quote inside the text.
                    if (close != QLatin1Char(']') && j + 1 < n && sql[j + 1] == close) {
                        // Skipping both quotes keeps the scan inside the text: in 'it''s :x' the
                        // ":x" stays text and becomes no parameter.
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            // A quote that is never closed leaves j at n; the bound then copies just the rest, and
            // i becomes n + 1, which ends the loop.
            r.Text += QStringView(sql).mid(i, qMin(j + 1, n) - i);
            i = j + 1;
            continue;
        }
        if (c == QLatin1Char('-') && i + 1 < n && sql[i + 1] == QLatin1Char('-')) {
            // The line break is not part of the copied comment; the main loop copies it as an
            // ordinary character.
            qsizetype j = sql.indexOf(QLatin1Char('\n'), i);
            j = j < 0 ? n : j;
            r.Text += QStringView(sql).mid(i, j - i);
            i = j;
            continue;
        }
        if (c == QLatin1Char('/') && i + 1 < n && sql[i + 1] == QLatin1Char('*')) {
            qsizetype j = sql.indexOf(QLatin1String("*/"), i + 2);
            j = j < 0 ? n : j + 2;
            r.Text += QStringView(sql).mid(i, j - i);
            i = j;
            continue;
        }
        if (c == QLatin1Char(':')) {
            // Both colons are taken at once. Otherwise the second one in "x::int" would start a
            // parameter named "int".
            if (i + 1 < n && sql[i + 1] == QLatin1Char(':')) {
                r.Text += QLatin1String("::");
                i += 2;
                continue;
            }
            // A colon before anything else, as in "a[1:2]", is no parameter and is copied below.
            if (i + 1 < n && isNameStart(sql[i + 1])) {
                qsizetype j = i + 1;
                while (j < n && isNameChar(sql[j]))
                    ++j;
                const QString name = sql.mid(i + 1, j - i - 1);
                // Names compare without regard to case, as Qt compares so; a multi-row
                // statement has hundreds of them.
                const auto [at, added] = indices.try_emplace(
                    name.toCaseFolded(), static_cast<int>(r.ParamNames.size()));
                if (added)
                    r.ParamNames.append(name);
                // Every occurrence gets its place, a new name or not: ":Id, :Name, :ID" gives the
                // names Id and Name and the places 0, 1, 0.
                r.Places.push_back(at->second);
                r.Text += QLatin1Char('?');
                i = j;
                continue;
            }
        }
        r.Text += c;
        ++i;
    }
    return r;
}

TFieldType SplitColumnTypeHint(const QString& iAlias, QString& oName)
{
    // The last "::" counts, so "a::b::DATE" is the name "a::b" with a date hint. At position 0
    // there would be no name left, and the alias stays whole.
    const qsizetype at = iAlias.lastIndexOf(QLatin1String("::"));
    if (at <= 0) {
        oName = iAlias;
        return ftUnknown;
    }
    oName = iAlias.left(at);
    const QString type = iAlias.mid(at + 2).trimmed().toUpper();
    struct Hint {
        const char* Name;
        TFieldType Type;
    };
    static const Hint kHints[] = { { "DATETIME", ftDateTime }, { "TIMESTAMP", ftDateTime },
        { "DATE", ftDate }, { "TIME", ftTime }, { "INTEGER", ftInteger }, { "INT", ftInteger },
        { "BIGINT", ftLargeint }, { "FLOAT", ftFloat }, { "DOUBLE", ftFloat }, { "REAL", ftFloat },
        { "BOOLEAN", ftBoolean }, { "BOOL", ftBoolean }, { "TEXT", ftWideString },
        { "VARCHAR", ftWideString }, { "MEMO", ftWideMemo }, { "BLOB", ftBlob } };
    for (const Hint& h : kHints)
        if (type == QLatin1String(h.Name))
            return h.Type;
    // An unknown type is no hint: the cut made above is undone and the column keeps its full
    // alias.
    oName = iAlias;
    return ftUnknown;
}
