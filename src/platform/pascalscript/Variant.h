#pragma once
// Variant values: what a Variant holds keeps the kind it was given (nothing, an
// integer, a float or a text), and operations and conversions on it look at that kind
// when the script runs, as the language's variants do. A conversion that cannot be made
// throws TVariantError; the interpreter turns it into a script exception.

#include "platform/pascalscript/Token.h"
#include "platform/pascalscript/Value.h"

#include <stdexcept>
#include <string>

namespace pascalscript {

struct TType;

class TVariantError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A value of a static type as a Variant holds it: characters become texts.
TValue ToVariant(const TValue& iValue, const TType* iFrom);
// A Variant's content as a value of a static type: "12" as Integer is 12, 2.5 as
// string is "2.5", an empty Variant is 0 or ''.
TValue FromVariant(const TValue& iValue, const TType* iTo);
// A binary operator with at least one Variant operand; iLeft and iRight are the
// operands' static types. Comparisons give booleans (Int 0 or 1).
TValue VariantBinary(
    TTokenKind iOp, const TValue& iA, const TType* iLeft, const TValue& iB, const TType* iRight);
TValue VariantNegate(const TValue& iValue);

// Decimal or hexadecimal ("$1F", "0x1F") integer text, with sign; false when it is none.
bool ParseInt(const std::string& iText, std::int64_t& oValue);
// The shortest general form of up to iDigits (15 by default) significant digits: "0.1",
// "1500", "1E20"; "." as decimal point in every locale.
std::string FloatText(double iValue, int iDigits = 15);

} // namespace pascalscript
