#pragma once

// The routines behind the core script functions that need no instance: URL encoding by
// the scripts' byte rule, hexadecimal text, file-name parts, regular expressions under
// bounds, and the memory texts.
//
// Threads: any.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>

namespace corescript {

// Each byte of iBytes as "%XX" (upper-case digits) when it is outside 33 to 126, or one
// of space # % & * + / < > [ ]; every other byte as the character of that code
// (URLEncodeBytes). So "a b&c" is "a%20b%26c", while "?" and "=" stay.
QString URLEncode(const QByteArray& iBytes);

// Upper-case hexadecimal digits of the 64-bit value (two's complement when negative), at
// least iDigits of them.
QString IntToHex(std::int64_t iValue, int iDigits);

// The part after the last "/", "\" or drive colon.
QString ExtractFileName(const QString& iFileName);

// Matches the regular expression (PCRE syntax, UTF-8) against the text. On a match oGroups
// holds the whole match and then each group up to the highest that took part (groups
// that did not are empty); otherwise it is empty. A match may take only so many steps,
// so much backtracking depth and heap: a pattern that needs more raises, as does a
// pattern that does not compile.
bool RegexMatch(const QString& iPattern, const QString& iText, QStringList& oGroups);

// The memory the process has in use, as a size text ("12.3 MB").
QString AllocatedMemoryText();
// The largest gap in the process's address space below the top of user space.
QString LargestFreeBlockText();
QString SizeText(std::uint64_t iBytes);

} // namespace corescript
