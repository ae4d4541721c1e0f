#include "platform/pascalscript/Variant.h"

#include "platform/pascalscript/FormatRoutines.h"
#include "platform/pascalscript/Type.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace pascalscript {

namespace {

    using TKind = TValue::TKind;

    const char* KindName(TKind iKind)
    {
        switch (iKind) {
        case TKind::Empty:
            return "Empty";
        case TKind::Int:
            return "Int64";
        case TKind::Float:
            return "Double";
        case TKind::String:
            return "String";
        default:
            return "Unknown";
        }
    }

    [[noreturn]] void CannotConvert(TKind iFrom, const std::string& iTo)
    {
        throw TVariantError(std::string("Could not convert variant of type (") + KindName(iFrom)
            + ") into type (" + iTo + ")");
    }

    // A variant's content as a number: an integer (oIsFloat false) or a float.
    void Number(const TValue& iValue, std::int64_t& oInt, double& oFloat, bool& oIsFloat)
    {
        oIsFloat = false;
        oInt = 0;
        oFloat = 0;
        switch (iValue.Kind) {
        case TKind::Empty:
            return;
        case TKind::Int:
            oInt = iValue.Int;
            oFloat = static_cast<double>(iValue.Int);
            return;
        case TKind::Float:
            oIsFloat = true;
            oFloat = iValue.Float;
            return;
        case TKind::String: {
            if (ParseInt(iValue.Str, oInt)) {
                oFloat = static_cast<double>(oInt);
                return;
            }
            const char* text = iValue.Str.c_str();
            char* end = nullptr;
            double value = StrToDoubleC(text, &end);
            while (end && *end == ' ')
                ++end;
            if (end == text || !end || *end != '\0' || iValue.Str.empty())
                CannotConvert(TKind::String, "Double");
            oIsFloat = true;
            oFloat = value;
            return;
        }
        default:
            CannotConvert(iValue.Kind, "Double");
        }
    }

    // Halves go to the even neighbour, as a variant's conversion to an integer rounds.
    std::int64_t RoundEven(double iValue)
    {
        if (!std::isfinite(iValue) || std::fabs(iValue) > 9.2e18)
            CannotConvert(TKind::Float, "Int64");
        return static_cast<std::int64_t>(std::nearbyint(iValue));
    }

    std::string TextOfVariant(const TValue& iValue)
    {
        switch (iValue.Kind) {
        case TKind::Empty:
            return {};
        case TKind::Int:
            return std::to_string(iValue.Int);
        case TKind::Float:
            return FloatText(iValue.Float);
        case TKind::String:
            return iValue.Str;
        default:
            CannotConvert(iValue.Kind, "String");
        }
    }

    bool SameText(const std::string& iA, const char* iB)
    {
        size_t i = 0;
        for (; i < iA.size() && iB[i]; ++i)
            if (std::toupper(static_cast<unsigned char>(iA[i]))
                != std::toupper(static_cast<unsigned char>(iB[i])))
                return false;
        return i == iA.size() && !iB[i];
    }

} // namespace

TValue ToVariant(const TValue& iValue, const TType* iFrom)
{
    const TValue& v = iValue.Deref();
    if (IsChar(iFrom) && v.Kind == TKind::Int)
        return TValue::OfString(CodePointText(v.Int));
    return v;
}

TValue FromVariant(const TValue& iValue, const TType* iTo)
{
    const TValue& v = iValue.Deref();
    const TType* to = BaseType(iTo);
    if (!to)
        return v;
    switch (to->Kind) {
    case TTypeKind::Boolean:
        if (v.Kind == TKind::String && (SameText(v.Str, "True") || SameText(v.Str, "False")))
            return TValue::OfBool(SameText(v.Str, "True"));
        [[fallthrough]];
    case TTypeKind::Integer:
    case TTypeKind::Enumeration: {
        std::int64_t i;
        double f;
        bool isFloat;
        Number(v, i, f, isFloat);
        std::int64_t result = isFloat ? RoundEven(f) : i;
        return to->Kind == TTypeKind::Boolean ? TValue::OfBool(result != 0) : TValue::OfInt(result);
    }
    case TTypeKind::Char:
        if (v.Kind == TKind::String) {
            if (v.Str.empty())
                CannotConvert(TKind::String, "Char");
            return TValue::OfInt(static_cast<unsigned char>(v.Str[0]));
        }
        return TValue::OfInt(v.Kind == TKind::Int ? v.Int : 0);
    case TTypeKind::Float: {
        std::int64_t i;
        double f;
        bool isFloat;
        Number(v, i, f, isFloat);
        return TValue::OfFloat(f);
    }
    case TTypeKind::String:
        return TValue::OfString(TextOfVariant(v));
    default:
        return v;
    }
}

TValue VariantBinary(
    TTokenKind iOp, const TValue& iA, const TType* iLeft, const TValue& iB, const TType* iRight)
{
    TValue a = ToVariant(iA, iLeft);
    TValue b = ToVariant(iB, iRight);
    bool texts = (a.Kind == TKind::String || a.Kind == TKind::Empty)
        && (b.Kind == TKind::String || b.Kind == TKind::Empty)
        && (a.Kind == TKind::String || b.Kind == TKind::String);
    switch (iOp) {
    case TTokenKind::Equal:
    case TTokenKind::NotEqual:
    case TTokenKind::Less:
    case TTokenKind::Greater:
    case TTokenKind::LessEqual:
    case TTokenKind::GreaterEqual: {
        int c = 0;
        if (texts) {
            int r = a.Str.compare(b.Str);
            c = r < 0 ? -1 : r > 0 ? 1 : 0;
        } else {
            std::int64_t x, y;
            double fx, fy;
            bool floatX, floatY;
            Number(a, x, fx, floatX);
            Number(b, y, fy, floatY);
            if (floatX || floatY)
                c = fx < fy ? -1 : fx > fy ? 1 : 0;
            else
                c = x < y ? -1 : x > y ? 1 : 0;
        }
        return TValue::OfBool(OrderHolds(iOp, c));
    }
    case TTokenKind::Plus:
        if (texts)
            return TValue::OfString(a.Str + b.Str);
        break;
    default:
        break;
    }
    std::int64_t x, y;
    double fx, fy;
    bool floatX, floatY;
    Number(a, x, fx, floatX);
    Number(b, y, fy, floatY);
    bool floats = floatX || floatY;
    auto ux = static_cast<std::uint64_t>(x), uy = static_cast<std::uint64_t>(y);
    switch (iOp) {
    case TTokenKind::Plus:
        return floats ? TValue::OfFloat(fx + fy)
                      : TValue::OfInt(static_cast<std::int64_t>(ux + uy));
    case TTokenKind::Minus:
        return floats ? TValue::OfFloat(fx - fy)
                      : TValue::OfInt(static_cast<std::int64_t>(ux - uy));
    case TTokenKind::Star:
        return floats ? TValue::OfFloat(fx * fy)
                      : TValue::OfInt(static_cast<std::int64_t>(ux * uy));
    case TTokenKind::Slash:
        if (fy == 0)
            throw TVariantError(
                fx == 0 ? "Invalid floating point operation" : "Floating point division by zero");
        return TValue::OfFloat(fx / fy);
    default:
        break;
    }
    if (floatX)
        x = RoundEven(fx);
    if (floatY)
        y = RoundEven(fy);
    switch (iOp) {
    case TTokenKind::Div:
    case TTokenKind::Mod:
        if (y == 0)
            throw TVariantError("Division by zero");
        if (y == -1)
            return TValue::OfInt(iOp == TTokenKind::Div
                    ? static_cast<std::int64_t>(0 - static_cast<std::uint64_t>(x))
                    : 0);
        return TValue::OfInt(iOp == TTokenKind::Div ? x / y : x % y);
    case TTokenKind::And:
        return TValue::OfInt(x & y);
    case TTokenKind::Or:
        return TValue::OfInt(x | y);
    case TTokenKind::Xor:
        return TValue::OfInt(x ^ y);
    case TTokenKind::Shl:
        return TValue::OfInt(
            y >= 64 || y < 0 ? 0 : static_cast<std::int64_t>(static_cast<std::uint64_t>(x) << y));
    case TTokenKind::Shr:
        return TValue::OfInt(
            y >= 64 || y < 0 ? 0 : static_cast<std::int64_t>(static_cast<std::uint64_t>(x) >> y));
    default:
        throw TVariantError("Invalid variant operation");
    }
}

TValue VariantNegate(const TValue& iValue)
{
    std::int64_t i;
    double f;
    bool isFloat;
    Number(iValue.Deref(), i, f, isFloat);
    return isFloat ? TValue::OfFloat(-f)
                   : TValue::OfInt(static_cast<std::int64_t>(0 - static_cast<std::uint64_t>(i)));
}

bool ParseInt(const std::string& iText, std::int64_t& oValue)
{
    std::string text = iText;
    size_t start = text.find_first_not_of(" \t");
    if (start == std::string::npos)
        return false;
    text = text.substr(start);
    bool negative = false;
    size_t i = 0;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    int base = 10;
    if (i < text.size() && text[i] == '$') {
        base = 16;
        ++i;
    } else if (i + 1 < text.size() && text[i] == '0'
        && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
        base = 16;
        i += 2;
    }
    if (i >= text.size())
        return false;
    unsigned __int128 value = 0;
    for (; i < text.size(); ++i) {
        int digit = std::isdigit(static_cast<unsigned char>(text[i])) ? text[i] - '0'
            : base == 16 && std::isxdigit(static_cast<unsigned char>(text[i]))
            ? std::toupper(static_cast<unsigned char>(text[i])) - 'A' + 10
            : -1;
        if (digit < 0)
            return false;
        value = value * base + static_cast<unsigned>(digit);
        if (value > static_cast<unsigned __int128>(INT64_MAX) + 1)
            return false;
    }
    if (!negative && value > static_cast<unsigned __int128>(INT64_MAX))
        return false;
    oValue = negative ? static_cast<std::int64_t>(0 - static_cast<std::uint64_t>(value))
                      : static_cast<std::int64_t>(value);
    return true;
}

// The shortest general form of up to iDigits significant digits: "0.1", "1500", "1E20".
std::string FloatText(double iValue, int iDigits)
{
    if (std::isnan(iValue))
        return "Nan";
    if (std::isinf(iValue))
        return iValue > 0 ? "+Inf" : "-Inf";
    // A zero has no sign in the text, also one computed as -0.
    if (iValue == 0)
        iValue = 0;
    const TCLocaleScope c;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*G", iDigits, iValue);
    std::string text = buffer;
    size_t e = text.find('E');
    if (e == std::string::npos)
        return text;
    std::string mantissa = text.substr(0, e);
    std::string exponent = text.substr(e + 1);
    bool negative = !exponent.empty() && exponent[0] == '-';
    if (exponent == "-05") {
        // Fixed notation reaches down to 1E-5.
        std::snprintf(buffer, sizeof buffer, "%.19f", iValue);
        text = buffer;
        text.erase(text.find_last_not_of('0') + 1);
        return text;
    }
    exponent.erase(0, exponent.find_first_not_of("+-"));
    exponent.erase(0, std::min(exponent.find_first_not_of('0'), exponent.size() - 1));
    return mantissa + "E" + (negative ? "-" : "") + exponent;
}

} // namespace pascalscript
