#pragma once
// Numbers as scripts read and write them: always with "." as the decimal point and ","
// between thousands, whatever the process's locale says (a program under a German locale
// reads "3.25" as three and a quarter all the same). Format and FormatFloat round half away
// from zero on the exact value of the double, as the language's own run time does.

#include "platform/pascalscript/Value.h"

#include <string>

namespace pascalscript {

// Makes the calling thread use the C locale for as long as it lives (for the C library's
// printf family).
class TCLocaleScope {
public:
    TCLocaleScope();
    ~TCLocaleScope();
    TCLocaleScope(const TCLocaleScope&) = delete;
    TCLocaleScope& operator=(const TCLocaleScope&) = delete;

private:
    void* fSaved;
};

// strtod in the C locale: the same forms (leading "+", exponents, "inf", hexadecimal) with
// "." as the only decimal point.
double StrToDoubleC(const char* iText, char** oEnd);

// printf-style formatting of the script's Format: %d %u %x %f %e %g %n %s, with a "-"
// (left-justify), a width and a precision; items are taken in order.
std::string FormatText(const std::string& iFormat, const TValues& iItems);

// FormatFloat's pattern: "0" and "#" digit places, "." and "," (thousands), "E+00" style
// exponents, quoted literals, and up to three sections "positive;negative;zero".
std::string FormatFloatText(const std::string& iPattern, double iValue);

// iValue in fixed notation with iDecimals digits after the point, rounded half away from
// zero; no minus sign on a value that rounds to zero.
std::string FixedText(double iValue, int iDecimals);

} // namespace pascalscript
