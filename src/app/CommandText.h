#pragma once

// Command texts as remotes, scripts, events and command items give them: one or more
// commands separated by semicolons. A part that begins with a double quote runs to its
// closing quote and may hold semicolons ("" inside stands for one quote); the quotes go.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

// The single commands of iCommand in order, each without leading and trailing blanks and
// control characters; empty parts are left out. A text without a semicolon is one part,
// quotes included.
QStringList SplitCommandText(const QString& iCommand);

// The pause of a part that begins with "SLEEP" and one blank followed by digits, in
// milliseconds; nothing for any other part. A number beyond the 32-bit signed range raises
// EConvertError.
std::optional<std::int32_t> ParseSleepCommand(const QString& iPart);
