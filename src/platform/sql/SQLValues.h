#pragma once

// Conversions between the layer's date-time numbers (TSQLDateTime), Qt's date-time types
// and the text form in which date-times are bound: "yyyy-MM-dd HH:mm:ss.zzz", which every
// server reads into its date-time columns without a time zone and which sorts
// chronologically as text (SQLite keeps it as it is).

#include "platform/sql/SQLIntf.h"

#include <QDateTime>

// In local time; a number in an hour that the local clock skips gives an invalid date-time,
// so the text forms and the date and time below never go through it.
QDateTime SQLDateTimeToQDateTime(TSQLDateTime iValue);
TSQLDateTime QDateTimeToSQLDateTime(const QDateTime& iValue);

// The calendar day and the time of day of a number, without a time zone.
QDate SQLDateTimeDate(TSQLDateTime iValue);
QTime SQLDateTimeTime(TSQLDateTime iValue);

// The bound text form of a date-time, a date ("yyyy-MM-dd") or a time ("HH:mm:ss.zzz"), as
// the wall clock reads it (no time zone).
QString SQLDateTimeText(TSQLDateTime iValue);
QString SQLDateText(TSQLDateTime iValue);
QString SQLTimeText(TSQLDateTime iValue);

// A stored value as a date-time number: date-times, dates and times of Qt, the text forms
// above (also with "T" and without milliseconds), numbers as they are; 0 for anything else.
TSQLDateTime VariantToSQLDateTime(const QVariant& iValue);

// The stored form "yyyy-MM-dd HH:mm:ss[.f...]" (or with "T") of iLength bytes, read without
// making a text of it first; false (oValue untouched) for any other form, which
// VariantToSQLDateTime may still read.
bool StoredDateTimeFromText(const char* iText, int iLength, TSQLDateTime& oValue);
