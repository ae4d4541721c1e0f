#pragma once

// Outside text (a server's answer, a file's content, a peer's message) as it may stand in
// a log line: every control character written as an escape ("\r", "\n", "\t", "\x1B",
// "\u2028"), so that no text can end the line or add one of its own choosing, and cut to
// iMaxChars characters with the number of those left out, so that no peer fills the log.
// Any thread.

#include <QString>
#include <QStringView>

#include <algorithm>

inline constexpr qsizetype kLogTextMaxChars = 200;

QString TextForLog(QStringView iText, qsizetype iMaxChars = kLogTextMaxChars);
