#pragma once

// The split of one command-line text into arguments by the quoting rules of the Windows C
// run time, for command lines that reach the program as one text (a shortcut's target, a
// line kept in a file): blanks and control characters separate arguments outside double
// quotes; a double quote opens or closes a quoted part and is dropped; 2n backslashes
// before a quote give n backslashes (the quote then toggles), 2n+1 give n and a literal
// quote; backslashes before anything else stay as they are. The first token, the
// program, is split by the same rules. Any thread.

#include <QString>
#include <QStringView>

// The next argument from ioPosition on, into oToken when given; ioPosition then stands
// behind it. False when only blanks are left.
bool SplitCommandLineToken(QStringView iText, qsizetype& ioPosition, QString* oToken = nullptr);
// The number of arguments after the first token.
int CommandLineParamCount(QStringView iCommandLine);
// For n >= 1 the n-th argument after the first token, empty when there are fewer; for
// n <= 0 the path of the program file itself (not the first token).
QString CommandLineParamStr(QStringView iCommandLine, int iIndex);
