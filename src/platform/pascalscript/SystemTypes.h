/*
 * Gathers in one struct the pointers through which code can reach a predeclared type without a
 * lookup by name. It owns nothing and starts out all null, so whoever fills it must also keep the
 * types alive while the struct is in use.
 */
#pragma once
// The predeclared types every script and every host declaration can name.

namespace pascalscript {

struct TType;

// SameType and InheritsFrom tell classes and interfaces apart by address, so an entry has to point
// at the very object that declarations use; a second type of the same name would not match.
struct TSystemTypes {
    const TType* Error = nullptr;
    const TType* Boolean = nullptr;
    const TType* Byte = nullptr;
    const TType* ShortInt = nullptr;
    const TType* Word = nullptr;
    const TType* SmallInt = nullptr;
    const TType* Integer = nullptr; // LongInt
    const TType* Cardinal = nullptr; // LongWord
    const TType* Int64 = nullptr;
    const TType* UInt64 = nullptr;
    const TType* AnsiChar = nullptr;
    const TType* Char = nullptr; // WideChar
    const TType* Single = nullptr;
    const TType* Double = nullptr;
    const TType* Extended = nullptr;
    const TType* Currency = nullptr;
    const TType* DateTime = nullptr;
    const TType* String = nullptr; // UnicodeString
    const TType* AnsiString = nullptr;
    const TType* Variant = nullptr;
    const TType* Nil = nullptr;
    const TType* ArrayOfConst = nullptr;
    const TType* IUnknown = nullptr;
    const TType* TObject = nullptr;
    const TType* Exception = nullptr;
    const TType* TStrings = nullptr;
    // The exception classes of the run time's own errors.
    const TType* EAccessViolation = nullptr;
    const TType* EDivByZero = nullptr;
    const TType* ERangeError = nullptr;
    const TType* EInvalidOp = nullptr;
    const TType* EZeroDivide = nullptr;
    const TType* EStackOverflow = nullptr;
    const TType* EConvertError = nullptr;
    const TType* EVariantError = nullptr;
    const TType* EInvalidCast = nullptr;
    const TType* EIntfCastError = nullptr;
    const TType* EStringListError = nullptr;
    const TType* EFOpenError = nullptr;
    const TType* EFCreateError = nullptr;
};

} // namespace pascalscript
