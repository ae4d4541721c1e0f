// The standard routines every script has: text, conversion, math, date and time. Dates
// are TDateTime values: days since 30 December 1899, the time of day as the fraction.

#include "platform/pascalscript/Interpreter.h"
#include "platform/pascalscript/DateFormat.h"
#include "platform/pascalscript/FormatRoutines.h"
#include "platform/pascalscript/Variant.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <stdexcept>

namespace pascalscript {

namespace {

    using TKind = TValue::TKind;

    // A missing argument throws from at(). Deref makes a variable passed by reference read as the
    // value it refers to.
    const TValue& Arg(const TValues& iArgs, size_t i)
    {
        return iArgs.at(i).Deref();
    }
    // An Int argument is taken as a character code and turned into its text; other kinds give
    // their Str field.
    std::string Text(const TValues& iArgs, size_t i)
    {
        const TValue& v = Arg(iArgs, i);
        return v.Kind == TKind::Int ? CodePointText(v.Int) : v.Str;
    }
    std::int64_t Int(const TValues& iArgs, size_t i)
    {
        return Arg(iArgs, i).Int;
    }
    double Float(const TValues& iArgs, size_t i)
    {
        return Arg(iArgs, i).AsFloat();
    }

    // Works byte by byte. The cast matters because tolower is undefined for the negative values
    // that bytes above 127 have where char is signed.
    std::string Lower(std::string iText)
    {
        for (char& c : iText)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return iText;
    }

    // Local date and time as a day number plus the fraction of the day gone by: 18:00 is 64800000
    // / 86400000 = 0.75. The milliseconds come from the system clock, as std::tm holds whole
    // seconds only; its years count from 1900 and its months from 0, hence the corrections.
    double NowValue()
    {
        auto now = std::chrono::system_clock::now();
        std::time_t t = std::chrono::system_clock::to_time_t(now);
        std::tm local {};
        localtime_r(&t, &local);
        auto ms
            = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count()
            % 1000;
        return static_cast<double>(DaysOf(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday))
            + ((local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec) * 1000.0
                  + static_cast<double>(ms))
            / 86400000.0;
    }

} // namespace

// Registers each routine under its script name. A function gets its arguments as a modifiable
// list, through which it can write to the script's variables, and one without a result returns an
// empty value.
void BindStandardRoutines(TInterpreter& ioInterpreter)
{
    auto bind = [&](const char* iName, TNativeFunction iFunction) {
        ioInterpreter.Bind(iName, std::move(iFunction));
    };
    using V = TValue;
    using Args = TValues;
    bind("IntToStr", [](Args& a) { return V::OfString(std::to_string(Int(a, 0))); });
    auto toInt = [](const std::string& iText) {
        std::int64_t value = 0;
        if (!ParseInt(iText, value))
            throw std::runtime_error("'" + iText + "' is not a valid integer value");
        return value;
    };
    bind("StrToInt", [toInt](Args& a) {
        std::int64_t v = toInt(Text(a, 0));
        // Parsing is done in 64 bits and the 32-bit range tested afterwards, so 3000000000 is
        // refused here while StrToInt64 accepts it.
        if (v < INT32_MIN || v > INT32_MAX)
            throw std::runtime_error("'" + Text(a, 0) + "' is not a valid integer value");
        return V::OfInt(v);
    });
    bind("StrToInt64", [toInt](Args& a) { return V::OfInt(toInt(Text(a, 0))); });
    bind("StrToIntDef", [](Args& a) {
        std::int64_t v = 0;
        // A number outside the 32-bit range yields the default, just as unreadable text does.
        return V::OfInt(
            ParseInt(Text(a, 0), v) && v >= INT32_MIN && v <= INT32_MAX ? v : Int(a, 1));
    });
    bind("FloatToStr", [](Args& a) { return V::OfString(FloatText(Float(a, 0))); });
    bind("StrToFloat", [](Args& a) {
        std::string text = Text(a, 0);
        char* end = nullptr;
        double v = StrToDoubleC(text.c_str(), &end);
        // The whole text must be used up: "1.5x" leaves end at the x and is refused. Empty text
        // and leading white space have their own tests, since the end pointer need not reveal
        // them.
        if (text.empty() || (end && *end) || std::isspace(static_cast<unsigned char>(text[0])))
            throw std::runtime_error("'" + text + "' is not a valid floating point value");
        return V::OfFloat(v);
    });
    bind("FormatFloat",
        [](Args& a) { return V::OfString(FormatFloatText(Text(a, 0), Float(a, 1))); });
    bind("Format", [](Args& a) {
        const TValue& items = Arg(a, 1);
        static const TValues kNone;
        // An array value without Items is formatted as an empty argument list.
        return V::OfString(FormatText(Text(a, 0), items.Items ? *items.Items : kNone));
    });
    bind("BoolToStr", [](Args& a) {
        // The second argument is optional; without it true gives "-1" and false "0".
        bool words = a.size() > 1 && Int(a, 1) != 0;
        bool b = Int(a, 0) != 0;
        return V::OfString(words ? (b ? "True" : "False") : (b ? "-1" : "0"));
    });
    bind("UpperCase", [](Args& a) { return V::OfString(UpperCase(Text(a, 0))); });
    bind("LowerCase", [](Args& a) { return V::OfString(Lower(Text(a, 0))); });
    // Strips control characters as well as spaces. The unsigned comparison keeps bytes above 127,
    // such as those of UTF-8 letters, from counting as blanks.
    auto trim = [](const std::string& iText, bool iLeft, bool iRight) {
        size_t begin = 0, end = iText.size();
        while (iLeft && begin < end && static_cast<unsigned char>(iText[begin]) <= ' ')
            ++begin;
        while (iRight && end > begin && static_cast<unsigned char>(iText[end - 1]) <= ' ')
            --end;
        return iText.substr(begin, end - begin);
    };
    bind("Trim", [trim](Args& a) { return V::OfString(trim(Text(a, 0), true, true)); });
    bind("TrimLeft", [trim](Args& a) { return V::OfString(trim(Text(a, 0), true, false)); });
    bind("TrimRight", [trim](Args& a) { return V::OfString(trim(Text(a, 0), false, true)); });
    bind("Pos", [](Args& a) {
        std::string sub = Text(a, 0);
        // find would report an empty text at offset 0, giving 1, so that case is answered with 0
        // first. Otherwise the result is a byte position from 1: "b" in "abc" gives 2, and 0 means
        // not found.
        if (sub.empty())
            return V::OfInt(0);
        size_t at = Text(a, 1).find(sub);
        return V::OfInt(at == std::string::npos ? 0 : static_cast<std::int64_t>(at) + 1);
    });
    bind("StringOfChar", [](Args& a) {
        std::string ch = Text(a, 0), out;
        // A zero or negative count gives an empty text; the second bound stops the loop after
        // 268435456 repeats.
        for (std::int64_t i = 0; i < Int(a, 1) && i < (1 << 28); ++i)
            out += ch;
        return V::OfString(out);
    });
    // compare promises only the sign of its result, so it is reduced to -1, 0 or 1 for scripts.
    auto sign = [](int c) { return V::OfInt(c < 0 ? -1 : c > 0 ? 1 : 0); };
    bind("CompareStr", [sign](Args& a) { return sign(Text(a, 0).compare(Text(a, 1))); });
    bind("CompareText",
        [sign](Args& a) { return sign(UpperCase(Text(a, 0)).compare(UpperCase(Text(a, 1)))); });
    bind("SameText",
        [](Args& a) { return V::OfBool(UpperCase(Text(a, 0)) == UpperCase(Text(a, 1))); });
    // Each quote inside is doubled, so it's becomes 'it''s'.
    bind("QuotedStr", [](Args& a) {
        std::string out = "'";
        for (char c : Text(a, 0))
            out += c == '\'' ? std::string("''") : std::string(1, c);
        return V::OfString(out + "'");
    });
    // The bit test also holds for negative numbers: -3 & 1 is 1, whereas -3 % 2 would be -1.
    bind("Odd", [](Args& a) { return V::OfBool((Int(a, 0) & 1) != 0); });
    // Guards the casts to a 64-bit integer, which are undefined for NaN, infinities and values
    // beyond the range; the limit is 2 to the 63rd. Testing before rounding is enough, because
    // doubles near that size have no fraction left.
    auto whole = [](double iValue) {
        if (!std::isfinite(iValue) || std::fabs(iValue) >= 9.2233720368547758e18)
            throw std::runtime_error("Invalid floating point operation");
        return iValue;
    };
    // Halves go to the even neighbour, as the floating-point unit rounds.
    bind("Round", [whole](Args& a) {
        // 2.5 gives 2 and 3.5 gives 4, as long as the default rounding mode is in force.
        return V::OfInt(static_cast<std::int64_t>(std::nearbyint(whole(Float(a, 0)))));
    });
    bind("Trunc", [whole](Args& a) {
        return V::OfInt(static_cast<std::int64_t>(std::trunc(whole(Float(a, 0)))));
    });
    bind("Int", [](Args& a) { return V::OfFloat(std::trunc(Float(a, 0))); });
    // The fraction keeps the sign of the number: -1.25 gives -0.25.
    bind("Frac", [](Args& a) { return V::OfFloat(Float(a, 0) - std::trunc(Float(a, 0))); });
    bind("Sqrt", [](Args& a) {
        if (Float(a, 0) < 0)
            throw std::runtime_error("Invalid floating point operation");
        return V::OfFloat(std::sqrt(Float(a, 0)));
    });
    bind("Sin", [](Args& a) { return V::OfFloat(std::sin(Float(a, 0))); });
    bind("Cos", [](Args& a) { return V::OfFloat(std::cos(Float(a, 0))); });
    bind("ArcTan", [](Args& a) { return V::OfFloat(std::atan(Float(a, 0))); });
    bind("Power", [](Args& a) { return V::OfFloat(std::pow(Float(a, 0), Float(a, 1))); });
    bind("Pi", [](Args&) { return V::OfFloat(M_PI); });
    bind("Now", [](Args&) { return V::OfFloat(NowValue()); });
    bind("Date", [](Args&) { return V::OfFloat(std::floor(NowValue())); });
    // One reading of the clock serves both terms; two readings could fall on either side of
    // midnight.
    bind("Time", [](Args&) {
        double now = NowValue();
        return V::OfFloat(now - std::floor(now));
    });
    bind("EncodeDate", [](Args& a) {
        std::int64_t y = Int(a, 0), m = Int(a, 1), d = Int(a, 2);
        static const int kDays[] = { 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 };
        bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
        // The month is tested before it indexes kDays. February gains a day in leap years, so 29
        // is accepted for 2000 but not for 1900.
        if (y < 1 || y > 9999 || m < 1 || m > 12 || d < 1 || d > kDays[m - 1] + (m == 2 && leap))
            throw std::runtime_error("Invalid argument to date encode");
        return V::OfFloat(static_cast<double>(DaysOf(y, m, d)));
    });
    bind("EncodeTime", [](Args& a) {
        std::int64_t h = Int(a, 0), n = Int(a, 1), s = Int(a, 2), ms = Int(a, 3);
        if (h > 23 || n > 59 || s > 59 || ms > 999)
            throw std::runtime_error("Invalid argument to time encode");
        // Summed in whole milliseconds and divided once: 6:00 is 21600000 / 86400000 = 0.25.
        return V::OfFloat(static_cast<double>(((h * 60 + n) * 60 + s) * 1000 + ms) / 86400000.0);
    });
    // The results go back through arguments 1 to 3: Deref reaches the script's variable, and
    // assigning to it changes that variable. The date is split before the first write, so a result
    // variable may also be the source.
    bind("DecodeDate", [](Args& a) {
        TDateParts p = SplitDateTime(Float(a, 0));
        a[1].Deref() = V::OfInt(p.Year);
        a[2].Deref() = V::OfInt(p.Month);
        a[3].Deref() = V::OfInt(p.Day);
        return V();
    });
    bind("DecodeTime", [](Args& a) {
        TDateParts p = SplitDateTime(Float(a, 0));
        a[1].Deref() = V::OfInt(p.Hour);
        a[2].Deref() = V::OfInt(p.Min);
        a[3].Deref() = V::OfInt(p.Sec);
        a[4].Deref() = V::OfInt(p.MSec);
        return V();
    });
    bind("DayOfWeek", [](Args& a) {
        auto days = static_cast<std::int64_t>(std::floor(Float(a, 0)));
        // The second modulo brings days before day 0 into range: day -1 gives (-2 + 7) % 7 + 1 =
        // 6, a Friday.
        return V::OfInt(((days - 1) % 7 + 7) % 7 + 1); // 1 is Sunday; day 0 was a Saturday
    });
    // Without a second argument one day is added. Whole days leave the fraction, and so the time
    // of day, as it was.
    bind("IncDay", [](Args& a) {
        return V::OfFloat(Float(a, 0) + static_cast<double>(a.size() > 1 ? Int(a, 1) : 1));
    });
    // The forms of the process's locale (LC_TIME), as the host system's short and long
    // date and time formats.
    bind("FormatDateTime", [](Args& a) {
        return V::OfString(FormatDateTimeText(Text(a, 0), Float(a, 1), LocaleFormats()));
    });
    // This routine and the next two use the formatter of FormatDateTime with a fixed pattern, so a
    // change to LocaleFormats shows in all four.
    bind("DateToStr", [](Args& a) {
        return V::OfString(FormatDateTimeText("ddddd", Float(a, 0), LocaleFormats()));
    });
    bind("TimeToStr", [](Args& a) {
        return V::OfString(FormatDateTimeText("tt", Float(a, 0), LocaleFormats()));
    });
    bind("DateTimeToStr",
        [](Args& a) { return V::OfString(FormatDateTimeText("c", Float(a, 0), LocaleFormats())); });
    bind("VarIsEmpty", [](Args& a) { return V::OfBool(Arg(a, 0).Kind == TKind::Empty); });
    bind("Unassigned", [](Args&) { return V(); });
    // An Int comes out in decimal, so 65 gives "65", where Text would treat it as a character
    // code. Empty and the kinds not listed give an empty text instead of an error.
    bind("VarToStr", [](Args& a) {
        const TValue& v = Arg(a, 0);
        switch (v.Kind) {
        case TKind::Int:
            return V::OfString(std::to_string(v.Int));
        case TKind::Float:
            return V::OfString(FloatText(v.Float));
        case TKind::String:
            return V::OfString(v.Str);
        default:
            return V::OfString({});
        }
    });
}

} // namespace pascalscript
