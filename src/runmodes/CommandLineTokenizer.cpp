/*
 * Walks a command line with a position that the caller keeps: each call skips separators, builds
 * one token and leaves the position where the next call resumes. The count and the lookup both
 * scan from the start on every call and let the first token pass before they count. The return
 * value, not the token's text, marks the end, since a pair of quotes alone gives an empty token.
 */
#include "runmodes/CommandLineTokenizer.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <algorithm>

namespace {

bool IsSeparator(QChar iChar)
{
    return iChar.unicode() <= 32;
}

} // namespace

bool SplitCommandLineToken(QStringView iText, qsizetype& ioPosition, QString* oToken)
{
    if (oToken)
        oToken->clear();
    const qsizetype size = iText.size();
    qsizetype pos = std::max<qsizetype>(ioPosition, 0);
    while (pos < size && IsSeparator(iText[pos]))
        ++pos;
    if (pos >= size) {
        ioPosition = pos;
        return false;
    }
    QString token;
    bool quoted = false;
    while (pos < size) {
        const QChar c = iText[pos];
        if (c == u'\\') {
            // The whole run is counted before anything is appended, since its meaning hangs on
            // what follows. In a\\"b c" two backslashes give one, the quote then opens a quoted
            // part, and the token is a\b c.
            qsizetype backslashes = 0;
            while (pos < size && iText[pos] == u'\\') {
                ++backslashes;
                ++pos;
            }
            if (pos < size && iText[pos] == u'"') {
                token.append(QString(backslashes / 2, u'\\'));
                // An odd run escapes the quote; after an even one it toggles next round.
                if (backslashes % 2 == 1) {
                    token.append(u'"');
                    ++pos;
                }
            } else {
                token.append(QString(backslashes, u'\\'));
            }
            continue;
        }
        if (c == u'"') {
            quoted = !quoted;
            ++pos;
            continue;
        }
        if (!quoted && IsSeparator(c))
            break;
        token.append(c);
        ++pos;
    }
    ioPosition = pos;
    if (oToken)
        *oToken = token;
    return true;
}

int CommandLineParamCount(QStringView iCommandLine)
{
    qsizetype pos = 0;
    if (!SplitCommandLineToken(iCommandLine, pos))
        return 0;
    int count = 0;
    while (SplitCommandLineToken(iCommandLine, pos))
        ++count;
    return count;
}

QString CommandLineParamStr(QStringView iCommandLine, int iIndex)
{
    if (iIndex <= 0) {
        if (QCoreApplication::instance())
            return QCoreApplication::applicationFilePath();
        return QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
    }
    qsizetype pos = 0;
    QString token;
    // Index 1 needs two rounds, as round 0 reads the program.
    for (int i = 0; i <= iIndex; ++i)
        if (!SplitCommandLineToken(iCommandLine, pos, &token))
            return {};
    return token;
}
