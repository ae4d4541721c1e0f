#pragma once

// The text of a time screen object: a time value moved by an offset in seconds, written
// with a duration format (rounded to the whole second unless the format shows fractions),
// then placed into a text format at its "%s". Plain values; any thread.

#include "core/DateTimeRoutines.h"
#include "core/Exception.h"

#include <QString>

class EFormatError : public Exception {
public:
    using Exception::Exception;
};

// iFormat with its "%s" replaced by iArgument and "%%" by "%". A second "%s", or any other
// conversion ("%d", a lone "%"), raises EFormatError: the format does not fit one text.
QString FormatWithText(const QString& iFormat, const QString& iArgument);

struct TTimeText {
    QString TimeFormat;
    QString TextFormat = QStringLiteral("%s");
    int Offset = 0; // seconds

    // Raises EFormatError for a text format that does not fit.
    QString Format(TDateTime iValue) const;
    // The same; the error's message in place of a text that cannot be formatted.
    QString Caption(TDateTime iValue) const;
};
