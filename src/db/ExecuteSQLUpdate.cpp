/*
 * Runs one data-changing statement with bound values, after a scan has made sure that its text
 * holds no second one. The scan walks the text once and jumps over blanks, comments and quoted
 * parts, so that only a semicolon outside them counts as the end of the statement. The connection
 * sees the text only when the scan passes; the values are then bound by name and the number of
 * affected rows is returned.
 */
#include "db/ExecuteSQLUpdate.h"

#include "core/Exception.h"
#include "core/Translate.h"
#include "platform/sql/SQLIntf.h"

#include <QRegularExpression>

namespace {

// Tells whether a character can be part of a name, so that a "$" or an "E" right after it is read
// as belonging to that name.
bool IsIdentifierChar(QChar iChar)
{
    return iChar.isLetterOrNumber() || iChar == u'_' || iChar == u'$';
}

// Whether iText is one statement, with at most a ";" and blanks or comments after it, as
// the server reads quotes and comments (MySQL in its default mode). Where it is in doubt
// the scan reads text as outside quotes and comments, so that it never takes as quoted
// what the server runs.
bool HoldsOneStatement(const QString& iText, const QString& iDriverID)
{
    const bool mySQL = iDriverID.compare(QLatin1String("MySQL"), Qt::CaseInsensitive) == 0;
    const bool pg = iDriverID.compare(QLatin1String("PG"), Qt::CaseInsensitive) == 0;
    static const QRegularExpression sDollarTag(QStringLiteral("\\$([A-Za-z_][A-Za-z0-9_]*)?\\$"));
    const qsizetype n = iText.size();
    // Reads a null character past the end, so the look-ahead tests below need no length check.
    auto at = [&](qsizetype i) { return i < n ? iText[i] : QChar(); };
    bool ended = false;
    qsizetype i = 0;
    while (i < n) {
        const QChar c = iText[i];
        // Comments: "--" (MySQL only before a blank), "#" on MySQL, "/*" except MySQL's
        // "/*!", whose contents it runs.
        if (c == u'-' && at(i + 1) == u'-'
            && (!mySQL || i + 2 >= n || at(i + 2).isSpace()
                || at(i + 2).category() == QChar::Other_Control)) {
            const qsizetype end = iText.indexOf(u'\n', i);
            i = end < 0 ? n : end + 1;
            continue;
        }
        if (mySQL && c == u'#') {
            const qsizetype end = iText.indexOf(u'\n', i);
            i = end < 0 ? n : end + 1;
            continue;
        }
        if (c == u'/' && at(i + 1) == u'*' && !(mySQL && at(i + 2) == u'!')) {
            const qsizetype end = iText.indexOf(QLatin1String("*/"), i + 2);
            i = end < 0 ? n : end + 2;
            continue;
        }
        if (c.isSpace()) {
            ++i;
            continue;
        }
        // Blanks and comments were passed over above, so whatever gets here after the semicolon is
        // more statement text: "DELETE FROM a; -- x" passes, "DELETE FROM a;;" does not.
        if (ended)
            return false;
        if (c == u';') {
            ended = true;
            ++i;
            continue;
        }
        // A PostgreSQL dollar quote runs to the next copy of its own tag, so "$x$a;b$x$" is
        // skipped whole. In "a$b$" the dollars follow name characters and start no quote.
        if (pg && c == u'$' && (i == 0 || !IsIdentifierChar(iText[i - 1]))) {
            const QRegularExpressionMatch m = sDollarTag.match(iText, i,
                QRegularExpression::NormalMatch, QRegularExpression::AnchorAtOffsetMatchOption);
            if (m.hasMatch()) {
                const qsizetype end = iText.indexOf(m.captured(0), i + m.capturedLength(0));
                i = end < 0 ? n : end + m.capturedLength(0);
                continue;
            }
        }
        QChar close;
        if (c == u'\'' || c == u'"' || c == u'`')
            close = c;
        else if (c == u'[' && !pg && !mySQL)
            close = u']';
        if (close.isNull()) {
            ++i;
            continue;
        }
        // A backslash hides the next character in MySQL's single and double quotes, and in
        // PostgreSQL only in strings with the prefix E. That E must stand alone: in "name'" it
        // ends a longer word and gives no escapes.
        const bool backslashes = (mySQL && c != u'`')
            || (pg && c == u'\'' && i > 0 && (iText[i - 1] == u'E' || iText[i - 1] == u'e')
                && (i == 1 || !IsIdentifierChar(iText[i - 2])));
        ++i;
        while (i < n) {
            if (backslashes && iText[i] == u'\\') {
                i += 2;
                continue;
            }
            if (iText[i] == close) {
                // A doubled quote is one quote inside the text, so 'it''s' stays a single string.
                if (close != u']' && at(i + 1) == close) {
                    i += 2;
                    continue;
                }
                break;
            }
            ++i;
        }
        ++i;
    }
    return true;
}

} // namespace

int ExecuteSQLUpdate(
    ISQLConnection& iConnection, const QString& iStatement, const QVariantMap& iParameters)
{
    if (!HoldsOneStatement(iStatement, iConnection.GetDriverID()))
        throw Exception(_("Only one statement can be run at a time."));
    SQLStatementPtr statement = iConnection.PrepareStatement(iStatement);
    for (auto it = iParameters.cbegin(); it != iParameters.cend(); ++it)
        statement->SetValueByName(it.key(), it.value());
    return statement->ExecuteUpdatePrepared();
}
