#pragma once

// The scanner of text templates and their placeholders that need no item. A template is
// text with placeholders "%" + one letter, "^" between them for upper case, and an
// argument in braces after the letter ("%T{hh:nn}"); a "%" at the end or before a blank
// stays as it is, the argument ends at the first "}", and a value is never expanded again.
//
// The placeholders of the reference time T: "%Y" year, "%y" two-digit year, "%M" month,
// "%D" day, "%h" hour, "%m" minute, "%s" second (two digits each), "%w" ISO week, "%W" the
// year of that week, "%T{format}" T formatted with an optional offset in seconds,
// "%S{format}" the start time formatted as a duration; and "%t", "%r", "%n" (tab, CR, LF)
// and "%%". Any thread.

#include "core/DateTimeRoutines.h"

#include <QString>

#include <functional>

// The value of one placeholder: its letter and its argument (empty without braces).
using TPlaceholderValue = std::function<QString(QChar iLetter, const QString& iArgument)>;

// Expands every placeholder of iTemplate through iValue; "%^x" gives the value in upper case.
QString ExpandPlaceholders(const QString& iTemplate, const TPlaceholderValue& iValue);

// The value of a placeholder of the time; false, with oValue empty, for any other letter.
// iStart is the start time "%S" formats.
bool TimePlaceholderValue(
    QChar iLetter, const QString& iArgument, TDateTime iTime, TDateTime iStart, QString& oValue);
