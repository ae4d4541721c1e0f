/*
 * Turns script numbers and values into text for the script language's formatting routines, and
 * reads numbers in the C locale. A double is first reduced to its shortest decimal digits, those
 * digits are rounded in decimal, and only then are the integer and fraction parts laid out, so no
 * result depends on binary rounding or on the process locale. FormatText walks a format string and
 * consumes its items in order, while FormatFloatText picks a pattern section, reads it into a
 * TPattern and renders the absolute value with it. Infinities and NaN have no digits to lay out,
 * so they go to FloatText before this path starts.
 */
#include "platform/pascalscript/FormatRoutines.h"

#include "platform/pascalscript/Variant.h"

#include <algorithm>
#include <charconv>
#include <cctype>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <locale.h>
#include <stdexcept>
#include <vector>

namespace pascalscript {

namespace {

    using TKind = TValue::TKind;

    // The "C" locale handle, made on first use and kept for the life of the process. It is never
    // freed, because a thread may still have it installed.
    locale_t CLocale()
    {
        static const locale_t sLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
        return sLocale;
    }

    // A finite double as the shortest decimal that reads back as the same double:
    // 0.Digits × 10^Point, Digits without leading or trailing zeros (empty for zero). The
    // number a script wrote (2.675) is rounded, not the binary value nearest to it
    // (2.67499999999999982...), as the language's reference run time does.
    struct TDecimal {
        bool Negative = false;
        std::string Digits;
        int Point = 0;

        // The digit of the place 10^iPlace.
        char DigitAt(int iPlace) const
        {
            // With Digits "2675" and Point 1, place 0 is index 0 ('2') and place -1 is index 1
            // ('6'). Places outside the stored digits read as '0', so callers can ask for more
            // decimals than exist.
            const int at = Point - 1 - iPlace;
            return at >= 0 && at < static_cast<int>(Digits.size()) ? Digits[static_cast<size_t>(at)]
                                                                   : '0';
        }
        bool IsZero() const { return Digits.empty(); }
    };

    // 2.675 prints as 2.675e+00 and becomes Digits "2675", Point 1; 1200 prints as 1.2e+03 and
    // becomes "12", Point 4. Zero keeps its sign flag but has no digits, with Point 0.
    TDecimal Shortest(double iValue)
    {
        TDecimal result;
        result.Negative = std::signbit(iValue);
        if (iValue == 0)
            return result;
        // d.ddde±x, at most 17 significant digits.
        char buffer[40];
        const auto written = std::to_chars(
            buffer, buffer + sizeof buffer, std::fabs(iValue), std::chars_format::scientific);
        const char* e = std::find(buffer, written.ptr, 'e');
        for (const char* p = buffer; p < e; ++p)
            if (std::isdigit(static_cast<unsigned char>(*p)))
                result.Digits += *p;
        int exponent = 0;
        // from_chars accepts a leading '-' but not a '+', so the plus sign is stepped over first.
        std::from_chars(e + 1 + (e[1] == '+'), written.ptr, exponent);
        // Scientific notation has one digit before the point, while TDecimal puts the point before
        // the first digit, hence one more.
        result.Point = exponent + 1;
        result.Digits.erase(result.Digits.find_last_not_of('0') + 1);
        return result;
    }

    // Keeps the first iKeep digits, rounding half away from zero.
    void RoundTo(TDecimal& ioValue, int iKeep)
    {
        std::string& digits = ioValue.Digits;
        if (static_cast<int>(digits.size()) <= iKeep)
            return;
        // The value is below a tenth of the last kept place, so it can't round up: 0.004 to one
        // decimal has Point -2, giving iKeep -1, and becomes zero. An iKeep of 0 must go on, since
        // 0.5 to no decimals still rounds up to 1.
        if (iKeep < 0) {
            digits.clear();
            return;
        }
        // One digit decides, because the digits are exact in decimal and a 5 rounds up whatever
        // follows it.
        const bool up = digits[static_cast<size_t>(iKeep)] >= '5';
        digits.resize(static_cast<size_t>(iKeep));
        if (up) {
            int i = iKeep - 1;
            while (i >= 0 && digits[static_cast<size_t>(i)] == '9')
                digits[static_cast<size_t>(i--)] = '0';
            // Every kept digit was a 9, or none was kept, so a new leading 1 moves the point. For
            // 9.99 to one decimal, "99" turns to "00", then "100" with Point 2, which is 10.
            if (i < 0) {
                digits.insert(digits.begin(), '1');
                ++ioValue.Point;
            } else {
                ++digits[static_cast<size_t>(i)];
            }
        }
        // Cutting or carrying can leave zeros at the end ("1203" cut to three digits is "120").
        // Removing them restores the TDecimal invariant, and an empty result is what IsZero tests
        // for.
        digits.erase(digits.find_last_not_of('0') + 1);
    }

    // The integer part's digits, without leading zeros ("" for none).
    std::string IntegerDigits(const TDecimal& iValue)
    {
        std::string text;
        for (int place = iValue.Point - 1; place >= 0; --place)
            text += iValue.DigitAt(place);
        return text;
    }

    // Exactly iDecimals digits after the point, filled up with zeros. It cuts without rounding, so
    // RoundTo must have run first.
    std::string FractionDigits(const TDecimal& iValue, int iDecimals)
    {
        std::string text;
        for (int place = -1; place >= -iDecimals; --place)
            text += iValue.DigitAt(place);
        return text;
    }

    // Puts a comma wherever the number of digits still to come is a multiple of three: "1234567"
    // gets one before index 1 and index 4, giving "1,234,567".
    std::string Grouped(const std::string& iDigits)
    {
        std::string text;
        const size_t count = iDigits.size();
        for (size_t i = 0; i < count; ++i) {
            if (i > 0 && (count - i) % 3 == 0)
                text += ',';
            text += iDigits[i];
        }
        return text;
    }

    // Fixed notation with iDecimals decimals, as used by FixedText and Format's %f and %n.
    // Rounding keeps Point + iDecimals digits, so 2.675 with two decimals keeps three of "2675"
    // and gives "2.68".
    std::string FixedOf(double iValue, int iDecimals, bool iThousands)
    {
        if (!std::isfinite(iValue))
            return FloatText(iValue);
        TDecimal value = Shortest(iValue);
        RoundTo(value, value.Point + iDecimals);
        // Values below 1 have no integer digits, and this notation still shows a "0" before the
        // point.
        std::string integer = IntegerDigits(value);
        if (integer.empty())
            integer = "0";
        std::string text = iThousands ? Grouped(integer) : integer;
        if (iDecimals > 0)
            text += '.' + FractionDigits(value, iDecimals);
        // The sign is decided after rounding, so -0.001 with two decimals gives "0.00" and not
        // "-0.00".
        return value.Negative && !value.IsZero() ? '-' + text : text;
    }

    // d.ddd…E+ddd with iDigits significant digits (Format's %e).
    std::string ScientificText(double iValue, int iDigits)
    {
        if (!std::isfinite(iValue))
            return FloatText(iValue);
        TDecimal value = Shortest(iValue);
        RoundTo(value, iDigits);
        // Read after RoundTo, which may have moved the point: 9.99 to two digits becomes 10 and
        // prints "1.0E+001". Zero has no first digit, so its exponent is set to 0 here.
        const int exponent = value.IsZero() ? 0 : value.Point - 1;
        std::string text(1, value.IsZero() ? '0' : value.Digits[0]);
        text += '.';
        for (int i = 1; i < iDigits; ++i)
            text += i < static_cast<int>(value.Digits.size()) ? value.Digits[static_cast<size_t>(i)]
                                                              : '0';
        char buffer[16];
        std::snprintf(
            buffer, sizeof buffer, "E%c%03d", exponent < 0 ? '-' : '+', std::abs(exponent));
        return (value.Negative && !value.IsZero() ? "-" : "") + text + buffer;
    }

    // Ends a Format call whose arguments are too few or of the wrong kind. Being noreturn, it lets
    // callers go on as if the check had passed.
    [[noreturn]] void Incompatible(const std::string& iFormat)
    {
        throw std::runtime_error("Format '" + iFormat + "' invalid or incompatible with argument");
    }

    // The sections of a FormatFloat pattern, split at ";" outside quotes.
    std::vector<std::string> Sections(const std::string& iPattern)
    {
        // Starts with one empty section, so the result is never empty and callers may read the
        // first element unchecked.
        std::vector<std::string> sections(1);
        char quote = 0;
        for (char c : iPattern) {
            if (quote) {
                // Only the same kind of quote closes a quoted run. The quotes themselves stay in
                // the section, because ReadPattern needs them to tell literal text from digit
                // places.
                quote = c == quote ? 0 : quote;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == ';') {
                sections.emplace_back();
                continue;
            }
            sections.back() += c;
        }
        return sections;
    }

    // One section of a FormatFloat pattern, read.
    struct TPattern {
        std::string Prefix;
        std::string Suffix;
        int IntegerPlaces = 0; // digit places before the point
        int MinInteger = 0; // from the first "0" before the point on
        int MinDecimals = 0; // up to the last "0" after the point
        int MaxDecimals = 0;
        bool Thousands = false;
        bool Scientific = false;
        char ExponentLetter = 'E';
        bool ExponentPlus = false;
        int ExponentDigits = 0;
    };

    // Reads a section from left to right. "#,##0.0# kg" gives IntegerPlaces 4, MinInteger 1,
    // Thousands set, MinDecimals 1, MaxDecimals 2 and the suffix " kg". Characters with no meaning
    // at their position are taken as literal text.
    TPattern ReadPattern(const std::string& iSection)
    {
        TPattern p;
        bool seenPlace = false;
        bool afterPoint = false;
        bool seenZero = false;
        // Literal text goes to the prefix until the first digit place or point, and to the suffix
        // from then on.
        std::string* literal = &p.Prefix;
        for (size_t i = 0; i < iSection.size(); ++i) {
            const char c = iSection[i];
            if (c == '"' || c == '\'') {
                // Quoted text is copied without its quotes and without being interpreted. If the
                // closing quote is missing, the rest of the section is literal.
                const size_t end = iSection.find(c, i + 1);
                *literal += iSection.substr(i + 1, end == std::string::npos ? end : end - i - 1);
                if (end == std::string::npos)
                    break;
                i = end;
            } else if (!p.Scientific && (c == '0' || c == '#')) {
                seenPlace = true;
                literal = &p.Suffix;
                if (afterPoint) {
                    ++p.MaxDecimals;
                    // A later "0" makes the earlier "#" places obligatory too: "0.0#0" always
                    // shows three decimals.
                    if (c == '0')
                        p.MinDecimals = p.MaxDecimals;
                } else {
                    ++p.IntegerPlaces;
                    // Once a "0" has been seen, each later integer place counts as well, so "0##"
                    // pads to three digits.
                    seenZero = seenZero || c == '0';
                    if (seenZero)
                        ++p.MinInteger;
                }
            } else if (!p.Scientific && c == '.' && !afterPoint) {
                afterPoint = true;
                seenPlace = true;
                literal = &p.Suffix;
            } else if (!p.Scientific && c == ',' && seenPlace && !afterPoint) {
                // A comma among the integer places only switches grouping on; its position does
                // not matter.
                p.Thousands = true;
            } else if (!p.Scientific && seenPlace && (c == 'E' || c == 'e')
                && i + 1 < iSection.size() && (iSection[i + 1] == '+' || iSection[i + 1] == '-')) {
                p.Scientific = true;
                p.ExponentLetter = c;
                p.ExponentPlus = iSection[++i] == '+';
                while (i + 1 < iSection.size() && iSection[i + 1] == '0') {
                    ++p.ExponentDigits;
                    ++i;
                }
            } else {
                *literal += c;
            }
        }
        return p;
    }

    // Renders a magnitude in scientific notation; the caller adds the sign. The number of integer
    // places fixes how many digits stand before the point: 12345 is "1.23E+04" with "0.00E+00" and
    // "12.3E+3" with "00.0E+0".
    std::string ScientificPattern(const TPattern& iPattern, double iValue)
    {
        const int integerPlaces = std::max(iPattern.IntegerPlaces, 1);
        TDecimal value = Shortest(iValue);
        RoundTo(value, integerPlaces + iPattern.MaxDecimals);
        const int exponent = value.IsZero() ? 0 : value.Point - integerPlaces;
        // Moves the point so that integerPlaces digits stand before it; the exponent makes up for
        // the shift.
        value.Point -= exponent;
        std::string text = IntegerDigits(value);
        text.insert(0,
            static_cast<size_t>(std::max(0, iPattern.MinInteger - static_cast<int>(text.size()))),
            '0');
        std::string fraction = FractionDigits(value, iPattern.MaxDecimals);
        // Decimals past MinDecimals are optional, so their trailing zeros go, and the point goes
        // too when no decimals remain.
        while (static_cast<int>(fraction.size()) > iPattern.MinDecimals && fraction.back() == '0')
            fraction.pop_back();
        if (!fraction.empty())
            text += '.' + fraction;
        std::string digits = std::to_string(std::abs(exponent));
        digits.insert(0,
            static_cast<size_t>(
                std::max(0, iPattern.ExponentDigits - static_cast<int>(digits.size()))),
            '0');
        text += iPattern.ExponentLetter;
        if (exponent < 0)
            text += '-';
        else if (iPattern.ExponentPlus)
            text += '+';
        return text + digits;
    }

    // Renders a magnitude in fixed notation; the caller adds the sign. Unlike FixedOf it adds no
    // "0" of its own, so "#.##" shows 0.5 as ".5", and a section of plain text shows zero as that
    // text alone.
    std::string FixedPattern(const TPattern& iPattern, double iValue)
    {
        TDecimal value = Shortest(iValue);
        RoundTo(value, value.Point + iPattern.MaxDecimals);
        std::string integer = IntegerDigits(value);
        // Padding comes before grouping so that the added zeros are grouped too: 12 with "0,000"
        // gives "0,012".
        integer.insert(0,
            static_cast<size_t>(
                std::max(0, iPattern.MinInteger - static_cast<int>(integer.size()))),
            '0');
        std::string text = iPattern.Thousands ? Grouped(integer) : integer;
        std::string fraction = FractionDigits(value, iPattern.MaxDecimals);
        while (static_cast<int>(fraction.size()) > iPattern.MinDecimals && fraction.back() == '0')
            fraction.pop_back();
        if (!fraction.empty())
            text += '.' + fraction;
        return text;
    }

} // namespace

// Switches the calling thread to the C locale and keeps the previous one. uselocale affects this
// thread only, so other threads keep their own setting.
TCLocaleScope::TCLocaleScope()
    : fSaved(static_cast<void*>(uselocale(CLocale())))
{
}

// Restores the saved locale. It must run on the thread that made the object, and nested scopes
// must end in reverse order.
TCLocaleScope::~TCLocaleScope()
{
    uselocale(static_cast<locale_t>(fSaved));
}

// Reads a number with '.' as the decimal point in whatever locale the process runs. When nothing
// can be read, the result is 0 and *oEnd is iText.
double StrToDoubleC(const char* iText, char** oEnd)
{
    return strtod_l(iText, oEnd, CLocale());
}

// Fixed notation without thousands separators. A negative iDecimals rounds to the left of the
// point: 1234 with -2 gives "1200".
std::string FixedText(double iValue, int iDecimals)
{
    return FixedOf(iValue, iDecimals, false);
}

// Each specifier has the form %[-][width][.precision]letter and takes the next item; "%%" takes
// none. Items left over at the end are ignored, while a specifier without an item throws.
std::string FormatText(const std::string& iFormat, const TValues& iItems)
{
    std::string out;
    size_t next = 0;
    const size_t size = iFormat.size();
    // Reads digits from ioAt and leaves it on the first character that isn't one. The cap keeps
    // the int from overflowing on long digit runs, and no digits give 0, so "%.f" means no
    // decimals.
    const auto number = [&](size_t& ioAt) {
        int value = 0;
        while (ioAt < size && std::isdigit(static_cast<unsigned char>(iFormat[ioAt])))
            value = std::min(value * 10 + (iFormat[ioAt++] - '0'), 100000);
        return value;
    };
    for (size_t i = 0; i < size; ++i) {
        if (iFormat[i] != '%') {
            out += iFormat[i];
            continue;
        }
        if (++i >= size)
            throw std::runtime_error("Invalid format string");
        if (iFormat[i] == '%') {
            out += '%';
            continue;
        }
        const bool left = iFormat[i] == '-';
        if (left)
            ++i;
        const int width = number(i);
        // -1 marks an absent precision, which is different from 0: each kind then uses its own
        // default.
        int precision = -1;
        if (i < size && iFormat[i] == '.') {
            ++i;
            precision = number(i);
        }
        if (i >= size)
            throw std::runtime_error("Invalid format string");
        const char kind = static_cast<char>(std::tolower(static_cast<unsigned char>(iFormat[i])));
        if (!std::strchr("duxfengs", kind))
            throw std::runtime_error("Invalid format string");
        if (next >= iItems.size())
            Incompatible(iFormat);
        const TValue& item = iItems[next++].Deref();
        std::string body;
        switch (kind) {
        case 'd':
        case 'u':
        case 'x': {
            if (kind != 'x' && item.Kind != TKind::Int)
                Incompatible(iFormat);
            const bool negative = kind != 'x' && item.Int < 0;
            // Negating in unsigned arithmetic also works for the lowest 64-bit integer, whose
            // magnitude doesn't fit the signed type. For %x the bits are kept as they are, so -1
            // gives sixteen F digits.
            const auto magnitude = negative ? 0 - static_cast<std::uint64_t>(item.Int)
                                            : static_cast<std::uint64_t>(item.Int);
            char buffer[32];
            std::snprintf(buffer, sizeof buffer, kind == 'x' ? "%llX" : "%llu",
                static_cast<unsigned long long>(magnitude));
            body = buffer;
            // Precision is a minimum digit count that leaves out the sign, so zeros go in before
            // the '-': "%.5d" of -42 gives "-00042".
            if (precision > static_cast<int>(body.size()))
                body.insert(0, static_cast<size_t>(precision) - body.size(), '0');
            if (negative)
                body.insert(body.begin(), '-');
            break;
        }
        case 'f':
        case 'n':
        case 'e':
        case 'g': {
            if (item.Kind == TKind::String)
                Incompatible(iFormat);
            const double value = item.AsFloat();
            // Precision counts significant digits for %e and %g but decimals for %f and %n.
            // ScientificText writes a digit, the point and further digits, so %e needs at least 2.
            if (kind == 'e')
                body = ScientificText(value, precision < 0 ? 17 : std::clamp(precision, 2, 17));
            else if (kind == 'g')
                body = FloatText(value, precision < 0 ? 15 : std::clamp(precision, 1, 15));
            else
                body = FixedOf(value, precision < 0 ? 2 : std::min(precision, 18), kind == 'n');
            break;
        }
        default: // 's'
            body = item.Kind == TKind::Int ? std::to_string(item.Int) : item.Str;
            // For %s precision is a maximum length in bytes: "%.3s" of "abcdef" gives "abc".
            if (precision >= 0 && static_cast<size_t>(precision) < body.size())
                body.resize(static_cast<size_t>(precision));
            break;
        }
        // Width only pads and never cuts. 2.5 with "%6.2f" gets two spaces in front, and with
        // "%-6.2f" two behind.
        if (width > static_cast<int>(body.size()))
            body.insert(
                left ? body.end() : body.begin(), static_cast<size_t>(width) - body.size(), ' ');
        out += body;
    }
    return out;
}

// The sections apply to positive, negative and zero values in that order. One that is missing or
// empty falls back to the first.
std::string FormatFloatText(const std::string& iPattern, double iValue)
{
    if (iPattern.empty() || !std::isfinite(iValue))
        return FloatText(iValue);
    const std::vector<std::string> sections = Sections(iPattern);
    const std::string* section = &sections[0];
    bool minus = iValue < 0;
    if (iValue < 0 && sections.size() > 1 && !sections[1].empty()) {
        section = &sections[1];
        // A negative section supplies its own marking, so "0.0;(0.0)" shows -2.5 as "(2.5)". With
        // the first section a '-' goes before the prefix.
        minus = false;
    } else if (iValue == 0 && sections.size() > 2 && !sections[2].empty()) {
        section = &sections[2];
    }
    const TPattern pattern = ReadPattern(*section);
    const double magnitude = std::fabs(iValue);
    std::string number;
    // Scientific patterns are tested first because they have no size limit: 1e20 with "0.0E+0"
    // gives "1.0E+20". Beyond the limit for fixed notation the pattern's prefix and suffix are
    // dropped too.
    if (pattern.Scientific)
        number = ScientificPattern(pattern, magnitude);
    else if (magnitude >= 1e18)
        return FloatText(iValue); // more integer digits than fixed notation shows
    else
        number = FixedPattern(pattern, magnitude);
    return (minus ? "-" : "") + pattern.Prefix + number + pattern.Suffix;
}

} // namespace pascalscript
