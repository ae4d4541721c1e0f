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
// and "%%"; the placeholders of the instance below. Any thread.

#include "core/DateTimeRoutines.h"
#include "core/Interface.h"

#include <QString>

#include <cstdint>
#include <functional>

class IInstanceData;

// The value of one placeholder: the count of plus signs before it (always 0 unless the
// scan counts them), its letter and its argument (empty without braces).
using TPlaceholderValue
    = std::function<QString(int iPlus, QChar iLetter, const QString& iArgument)>;

// Expands every placeholder of iTemplate through iValue; "%^x" gives the value in upper
// case (in the user's locale). With iCountPlus, plus signs right after the "%" ("%++b")
// are counted and handed to iValue; without, "%+" is the placeholder of the letter "+".
QString ExpandPlaceholders(
    const QString& iTemplate, const TPlaceholderValue& iValue, bool iCountPlus = false);

// The value of a placeholder of the time; false, with oValue empty, for any other letter.
// iStart is the start time "%S" formats.
bool TimePlaceholderValue(
    QChar iLetter, const QString& iArgument, TDateTime iTime, TDateTime iStart, QString& oValue);

// The placeholders that need no item, besides those of the time: "%g" the caller's text,
// "%R{name}" a run-time value of the instance, "%x" the computer's name, "%X" the
// instance's name, "%#" the listener count of the streaming encoder ("0" without an
// encoder module), "%${digits}" the caller's number zero-padded to the digits (default 1).
// The placeholders of items are playlist/intf/ItemTextTemplate.h's.

// The value of a placeholder that needs no item; false, with oValue empty, for any other
// letter. iStart is the start time "%S" formats.
bool InstancePlaceholderValue(const Ref<IInstanceData>& iInstance, QChar iLetter,
    const QString& iArgument, TDateTime iTime, TDateTime iStart, const QString& iText,
    std::int64_t iNumber, QString& oValue);

// Expands a template without an item for the time iTime and the duration iDuration
// (seconds; the start time is iTime less it).
QString ExpandTextTemplate(const QString& iTemplate, const Ref<IInstanceData>& iInstance,
    std::int64_t iNumber, const QString& iText, TDateTime iTime, double iDuration);
