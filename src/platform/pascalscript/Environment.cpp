/*
 * Keeps the names a script is checked against: types, constants, routines, classes and interfaces.
 * One system environment is built on first use, and the others hang their scope below a parent's
 * and share its types by pointer. Declarations given as text go through TParser for the syntax and
 * TChecker for the types, and the result lands in this environment's own tables. Whatever a
 * declaration refers to has to be declared before it. A call that fails returns false or null and
 * leaves its message in fLastError.
 */
#include "platform/pascalscript/Environment.h"

#include "platform/pascalscript/Checker.h"
#include "platform/pascalscript/Parser.h"

#include <array>
#include <cctype>
#include <limits>

namespace pascalscript {

namespace {

    // The routines every script has without a host declaring them. The ones whose
    // arguments the declaration language cannot say (Length takes strings and arrays, Inc
    // one or two arguments, Exit an optional result) are checked by the checker itself.
    constexpr std::array<std::pair<const char*, TBuiltin>, 22> kBuiltins { {
        { "Length", TBuiltin::Length },
        { "SetLength", TBuiltin::SetLength },
        { "High", TBuiltin::High },
        { "Low", TBuiltin::Low },
        { "Inc", TBuiltin::Inc },
        { "Dec", TBuiltin::Dec },
        { "Ord", TBuiltin::Ord },
        { "Chr", TBuiltin::Chr },
        { "Succ", TBuiltin::Succ },
        { "Pred", TBuiltin::Pred },
        { "SizeOf", TBuiltin::SizeOf },
        { "Assigned", TBuiltin::Assigned },
        { "Include", TBuiltin::Include },
        { "Exclude", TBuiltin::Exclude },
        { "Copy", TBuiltin::Copy },
        { "Delete", TBuiltin::Delete },
        { "Insert", TBuiltin::Insert },
        { "Abs", TBuiltin::Abs },
        { "Sqr", TBuiltin::Sqr },
        { "Exit", TBuiltin::Exit },
        { "Break", TBuiltin::Break },
        { "Continue", TBuiltin::Continue },
    } };

    // BuildSystem passes these to AddFunction from top to bottom, and each takes the next Index:
    // IntToStr 0, StrToInt 1 and so on. A line put in the middle therefore renumbers the ones
    // below it.
    constexpr const char* kStandardRoutines[] = {
        "function IntToStr(Value: Int64): string",
        "function StrToInt(const S: string): Integer",
        "function StrToIntDef(const S: string; Default: Integer): Integer",
        "function StrToInt64(const S: string): Int64",
        "function FloatToStr(Value: Extended): string",
        "function StrToFloat(const S: string): Extended",
        "function FormatFloat(const Format: string; Value: Extended): string",
        "function Format(const Format: string; const Args: array of const): string",
        "function BoolToStr(B: Boolean; UseBoolStrs: Boolean = False): string",
        "function UpperCase(const S: string): string",
        "function LowerCase(const S: string): string",
        "function Trim(const S: string): string",
        "function TrimLeft(const S: string): string",
        "function TrimRight(const S: string): string",
        "function Pos(const SubStr, S: string): Integer",
        "function StringOfChar(Ch: Char; Count: Integer): string",
        "function CompareStr(const S1, S2: string): Integer",
        "function CompareText(const S1, S2: string): Integer",
        "function SameText(const S1, S2: string): Boolean",
        "function QuotedStr(const S: string): string",
        "function Odd(X: Int64): Boolean",
        "function Round(X: Extended): Int64",
        "function Trunc(X: Extended): Int64",
        "function Int(X: Extended): Extended",
        "function Sqrt(X: Extended): Extended",
        "function Sin(X: Extended): Extended",
        "function Cos(X: Extended): Extended",
        "function ArcTan(X: Extended): Extended",
        "function Power(Base, Exponent: Extended): Extended",
        "function Pi: Extended",
        "function Now: TDateTime",
        "function Date: TDateTime",
        "function Time: TDateTime",
        "function EncodeDate(Year, Month, Day: Word): TDateTime",
        "function EncodeTime(Hour, Min, Sec, MSec: Word): TDateTime",
        "procedure DecodeDate(const DateTime: TDateTime; var Year, Month, Day: Word)",
        "procedure DecodeTime(const DateTime: TDateTime; var Hour, Min, Sec, MSec: Word)",
        "function DayOfWeek(const DateTime: TDateTime): Integer",
        "function IncDay(const DateTime: TDateTime; NumberOfDays: Integer = 1): TDateTime",
        "function FormatDateTime(const Format: string; DateTime: TDateTime): string",
        "function DateToStr(const DateTime: TDateTime): string",
        "function TimeToStr(const DateTime: TDateTime): string",
        "function DateTimeToStr(const DateTime: TDateTime): string",
        "function VarToStr(const V: Variant): string",
        "function VarIsEmpty(const V: Variant): Boolean",
        "function Unassigned: Variant",
    };

    // "{01234567-89AB-CDEF-0123-456789ABCDEF}" in upper case, braces added; empty when the
    // text is not a GUID.
    std::string NormalizedGuid(std::string iText)
    {
        // A text of 36 characters is taken as a GUID without its braces.
        if (iText.size() == 36)
            iText = "{" + iText + "}";
        if (iText.size() != 38 || iText.front() != '{' || iText.back() != '}')
            return {};
        for (size_t i = 1; i < 37; ++i) {
            char& c = iText[i];
            // The groups have 8, 4, 4, 4 and 12 digits and the brace takes place 0, so the hyphens
            // fall at 9, 14, 19 and 24.
            bool hyphen = i == 9 || i == 14 || i == 19 || i == 24;
            if (hyphen ? c != '-' : !std::isxdigit(static_cast<unsigned char>(c)))
                return {};
            // With one spelling for each GUID, AddInterface can compare them as plain strings.
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
        return iText;
    }

} // namespace

std::shared_ptr<const TEnvironment> TEnvironment::System()
{
    // Built on the first call, and just once even if several threads ask at the same time; the
    // static holds it until the process ends.
    static const std::shared_ptr<const TEnvironment> system(new TEnvironment(TSystemTag {}));
    return system;
}

// This environment has no parent, so a walk along fParent ends here.
TEnvironment::TEnvironment(TSystemTag)
    : fScope(nullptr)
{
    BuildSystem();
}

// iParent must not be null. The other members read from fParent because iParent has been moved
// from. The new scope points into the parent's, which fParent keeps alive.
TEnvironment::TEnvironment(std::shared_ptr<const TEnvironment> iParent)
    : fParent(std::move(iParent))
    , fSystem(fParent->fSystem)
    , fScope(&fParent->fScope)
{
}

// Adds a symbol under its upper-case name, or takes it back and gives null when the scope refuses
// the name. Callers test the result, look the name up first or, in BuildSystem, use each name
// once. Symbols sit in a deque, so pointers to them stay good while more are added.
TSymbol* TEnvironment::Declare(TSymbolKind iKind, const std::string& iName)
{
    TSymbol& symbol = fSymbols.emplace_back();
    symbol.Kind = iKind;
    symbol.Name = iName;
    symbol.Host = true;
    if (!fScope.Add(UpperCase(iName), &symbol)) {
        fSymbols.pop_back();
        return nullptr;
    }
    return &symbol;
}

// Gives false so that callers can return the call itself. A later failure replaces the message,
// but a success does not clear it, so the text means something only right after a failed call.
bool TEnvironment::Fail(std::string iMessage)
{
    fLastError = std::move(iMessage);
    return false;
}

// Fills the system environment in an order that counts: the basic types, then the interfaces and
// classes whose members name them, then constants and routines. The basic entries of fSystem have
// to be set before the first text is parsed, as Header hands fSystem to the checker.
void TEnvironment::BuildSystem()
{
    auto type = [&](TTypeKind iKind, const char* iName, int iSize, bool iSigned, std::int64_t iLow,
                    std::int64_t iHigh) {
        TType* t = fTypes.New(iKind, iName);
        t->Size = iSize;
        t->Signed = iSigned;
        t->Low = iLow;
        t->High = iHigh;
        Declare(TSymbolKind::Type, iName)->Type = t;
        return t;
    };
    // An alias shares the TType itself, so LongInt and Integer are one type and need no conversion
    // between them.
    auto alias = [&](const char* iName, const TType* iType) {
        Declare(TSymbolKind::Type, iName)->Type = iType;
    };

    // These three get no symbol, so no script can refer to them by name.
    fSystem.Error = fTypes.New(TTypeKind::Error);
    fSystem.Nil = fTypes.New(TTypeKind::Nil);
    fSystem.ArrayOfConst = fTypes.New(TTypeKind::ArrayOfConst);
    fSystem.Boolean = type(TTypeKind::Boolean, "Boolean", 1, false, 0, 1);
    fSystem.ShortInt = type(TTypeKind::Integer, "ShortInt", 1, true, -128, 127);
    fSystem.Byte = type(TTypeKind::Integer, "Byte", 1, false, 0, 255);
    fSystem.SmallInt = type(TTypeKind::Integer, "SmallInt", 2, true, -32768, 32767);
    fSystem.Word = type(TTypeKind::Integer, "Word", 2, false, 0, 65535);
    fSystem.Integer = type(TTypeKind::Integer, "Integer", 4, true, INT32_MIN, INT32_MAX);
    alias("LongInt", fSystem.Integer);
    fSystem.Cardinal = type(TTypeKind::Integer, "Cardinal", 4, false, 0, UINT32_MAX);
    alias("LongWord", fSystem.Cardinal);
    alias("DWord", fSystem.Cardinal);
    fSystem.Int64 = type(TTypeKind::Integer, "Int64", 8, true, INT64_MIN, INT64_MAX);
    // The bounds are signed 64-bit numbers, so High stops at INT64_MAX here.
    fSystem.UInt64 = type(TTypeKind::Integer, "UInt64", 8, false, 0, INT64_MAX);
    fSystem.AnsiChar = type(TTypeKind::Char, "AnsiChar", 1, false, 0, 255);
    fSystem.Char = type(TTypeKind::Char, "Char", 2, false, 0, 0xFFFF);
    alias("WideChar", fSystem.Char);
    // For floats, strings and Variant the two zeros are no range; AddConstant compares with Low
    // and High after it has turned away types that are not integers.
    fSystem.Single = type(TTypeKind::Float, "Single", 4, true, 0, 0);
    fSystem.Double = type(TTypeKind::Float, "Double", 8, true, 0, 0);
    alias("Real", fSystem.Double);
    fSystem.Extended = type(TTypeKind::Float, "Extended", 10, true, 0, 0);
    fSystem.Currency = type(TTypeKind::Float, "Currency", 8, true, 0, 0);
    fSystem.DateTime = type(TTypeKind::Float, "TDateTime", 8, true, 0, 0);
    fSystem.String = type(TTypeKind::String, "String", 2, false, 0, 0);
    alias("UnicodeString", fSystem.String);
    alias("WideString", fSystem.String);
    fSystem.AnsiString = type(TTypeKind::String, "AnsiString", 1, false, 0, 0);
    fSystem.Variant = type(TTypeKind::Variant, "Variant", 16, false, 0, 0);

    // Made by hand, since AddInterface asks for a parent interface and there is none yet.
    TType* unknown = fTypes.New(TTypeKind::Interface, "IUnknown");
    unknown->Guid = "{00000000-0000-0000-C000-000000000046}";
    // COM puts these three at the head of an interface's method table. They keep their places here
    // without a name and marked false, in the same form as the unresolved methods of
    // RegisterMethod.
    for (int i = 0; i < 3; ++i) // QueryInterface, _AddRef, _Release: no script calls them
        unknown->Methods.push_back({ {}, {}, std::make_shared<TSignature>(), false });
    fSystem.IUnknown = unknown;
    alias("IUnknown", unknown);
    alias("IInterface", unknown);
    // Being in this list makes IUnknown take part in the GUID test of AddInterface and in
    // AddInterfaceIdConstants.
    fInterfaces.push_back(unknown);

    // Made by hand as well, because AddClass asks for a parent class. The name is declared before
    // the methods are added.
    TType* object = fTypes.New(TTypeKind::Class, "TObject");
    fSystem.TObject = object;
    alias("TObject", object);
    AddClassMethod(object, "constructor Create");
    AddClassMethod(object, "procedure Free");
    TType* exception = AddClass("Exception", "TObject");
    fSystem.Exception = exception;
    AddClassMethod(exception, "constructor Create(const Msg: string)");
    AddClassProperty(exception, "Message", "string", false);
    // The classes of the run time's own errors, as scripts catch them.
    auto error = [&](const char* iName, const char* iParent) { return AddClass(iName, iParent); };
    // AddClass looks the parent up by name, so a parent has to stand before its children:
    // EIntError before EDivByZero, for one. Classes whose result is not stored in fSystem are
    // still found through the scope.
    error("EExternal", "Exception");
    fSystem.EAccessViolation = error("EAccessViolation", "EExternal");
    fSystem.EStackOverflow = error("EStackOverflow", "EExternal");
    error("EIntError", "EExternal");
    fSystem.EDivByZero = error("EDivByZero", "EIntError");
    fSystem.ERangeError = error("ERangeError", "EIntError");
    error("EIntOverflow", "EIntError");
    error("EMathError", "EExternal");
    fSystem.EInvalidOp = error("EInvalidOp", "EMathError");
    fSystem.EZeroDivide = error("EZeroDivide", "EMathError");
    error("EOverflow", "EMathError");
    fSystem.EConvertError = error("EConvertError", "Exception");
    fSystem.EVariantError = error("EVariantError", "Exception");
    fSystem.EInvalidCast = error("EInvalidCast", "Exception");
    fSystem.EIntfCastError = error("EIntfCastError", "Exception");
    error("EListError", "Exception");
    fSystem.EStringListError = error("EStringListError", "EListError");
    error("EStreamError", "Exception");
    fSystem.EFOpenError = error("EFOpenError", "EStreamError");
    fSystem.EFCreateError = error("EFCreateError", "EStreamError");
    // The string lists scripts make and hand to the host (a list it fills).
    TType* strings = AddClass("TStrings", "TObject");
    fSystem.TStrings = strings;
    // The class is declared by now, so AddStrings and Assign can take a parameter of the very type
    // they belong to.
    for (const char* method : { "function Add(const S: string): Integer", "procedure Clear",
             "procedure Delete(Index: Integer)", "function IndexOf(const S: string): Integer",
             "procedure Insert(Index: Integer; const S: string)",
             "function IndexOfName(const Name: string): Integer",
             "procedure AddStrings(Strings: TStrings)", "procedure Assign(Source: TStrings)",
             "procedure Exchange(Index1, Index2: Integer)",
             "procedure LoadFromFile(const FileName: string)",
             "procedure SaveToFile(const FileName: string)" })
        AddClassMethod(strings, method);
    AddClassProperty(strings, "Count", "Integer", true);
    AddClassProperty(strings, "Text", "string", false);
    AddClassProperty(strings, "CommaText", "string", false);
    // Strings is the default property, so a script can write List[0] for List.Strings[0]. Names
    // and ValueFromIndex take a number as well, Values takes a string.
    AddClassProperty(strings, "Strings", "string", false, "Integer", true);
    AddClassProperty(strings, "Names", "string", true, "Integer");
    AddClassProperty(strings, "ValueFromIndex", "string", false, "Integer");
    AddClassProperty(strings, "Values", "string", false, "string");
    TType* list = AddClass("TStringList", "TStrings");
    AddClassMethod(list, "procedure Sort");
    AddClassProperty(list, "Sorted", "Boolean", false);
    AddClassProperty(list, "CaseSensitive", "Boolean", false);

    // Set by hand because AddConstant accepts integer types only, and these two have to be of type
    // Boolean.
    for (const char* name : { "False", "True" }) {
        TSymbol* constant = Declare(TSymbolKind::Constant, name);
        constant->Type = fSystem.Boolean;
        constant->Value.Kind = TConstValue::TKind::Int;
        constant->Value.Int = name[0] == 'T' ? 1 : 0;
    }
    AddConstant("MaxInt", "Integer", INT32_MAX);
    // A built-in carries its TBuiltin where the routines added by AddFunction carry a signature.
    for (const auto& [name, builtin] : kBuiltins)
        Declare(TSymbolKind::Builtin, name)->Builtin = builtin;
    // These come last, as their texts name types declared above, such as TDateTime and Variant.
    for (const char* text : kStandardRoutines)
        AddFunction(text);
}

// Searches this environment and then the outer ones. A name that belongs to something other than a
// type counts as not found.
const TType* TEnvironment::TypeNamed(const std::string& iName) const
{
    const TSymbol* symbol = fScope.Find(UpperCase(iName));
    return symbol && symbol->Kind == TSymbolKind::Type ? symbol->Type : nullptr;
}

// Type and range are tested before Declare, so a refused constant leaves no symbol behind. The
// value 300 for Byte, for example, lies outside 0 to 255 and fails.
bool TEnvironment::AddConstant(
    const std::string& iName, const std::string& iTypeName, std::int64_t iValue)
{
    const TType* type = TypeNamed(iTypeName);
    if (!type || !IsInteger(type))
        return Fail("Integer type expected: '" + iTypeName + "'");
    if (iValue < type->Low || iValue > type->High)
        return Fail(
            "Constant " + std::to_string(iValue) + " out of range for '" + TypeName(type) + "'");
    TSymbol* symbol = Declare(TSymbolKind::Constant, iName);
    if (!symbol)
        return Fail("Duplicate identifier '" + iName + "'");
    symbol->Type = type;
    symbol->Value.Kind = TConstValue::TKind::Int;
    symbol->Value.Int = iValue;
    return true;
}

bool TEnvironment::AddStringConstant(const std::string& iName, const std::string& iValue)
{
    TSymbol* symbol = Declare(TSymbolKind::Constant, iName);
    if (!symbol)
        return Fail("Duplicate identifier '" + iName + "'");
    symbol->Type = fSystem.String;
    symbol->Value.Kind = TConstValue::TKind::String;
    symbol->Value.Text = iValue;
    return true;
}

bool TEnvironment::AddType(const std::string& iName, const std::string& iDeclaration)
{
    // Just this environment's own scope is tested, so a name used further out does not stop the
    // declaration.
    if (fScope.FindLocal(UpperCase(iName)))
        return Fail("Duplicate identifier '" + iName + "'");
    std::vector<TToken> tokens;
    std::string error;
    if (!TParser::Tokenize(iDeclaration, tokens, error))
        return Fail(error);
    TParser parser(tokens);
    std::unique_ptr<TTypeNode> node = parser.ParseTypeText();
    if (!node)
        return Fail(parser.Error()->Message);
    TDiagnostics errors;
    // The checker puts what it creates into this environment's tables, so the new types live as
    // long as the environment does. In a compile the same checker is given the script's tables
    // instead.
    TChecker checker(fSystem, fTypes, fSymbols, errors);
    const TType* type = checker.ResolveType(*node, fScope, iName);
    // The checker can collect several messages; the first one is passed on.
    if (!errors.empty())
        return Fail(errors.front().Message);
    Declare(TSymbolKind::Type, iName)->Type = type;
    return true;
}

// Gives null with a message when the parent is not a known class or the name is taken in this
// environment. A class of that name further out is handed back as it is, but an outer name of
// another kind does not stop the new declaration.
TType* TEnvironment::AddClass(const std::string& iName, const std::string& iParent)
{
    const TType* parent = TypeNamed(iParent);
    if (!parent || parent->Kind != TTypeKind::Class) {
        Fail("Class type expected: '" + iParent + "'");
        return nullptr;
    }
    if (fScope.FindLocal(UpperCase(iName))) {
        Fail("Duplicate identifier '" + iName + "'");
        return nullptr;
    }
    // A class the system declares already (TStrings, TStringList, the exception classes)
    // stays the system's, with its members and parent, so that scripts and bindings
    // agree on it. The system's types are shared by every environment: add no members
    // to the class returned.
    if (const TType* existing = fParent ? fParent->TypeNamed(iName) : nullptr;
        existing && existing->Kind == TTypeKind::Class)
        return const_cast<TType*>(existing);
    TType* type = fTypes.New(TTypeKind::Class, iName);
    type->Parent = parent;
    Declare(TSymbolKind::Type, iName)->Type = type;
    return type;
}

// Reads the heading of a routine, with three outcomes. Text that cannot be split into tokens or
// parsed gives null. A heading that parses but does not resolve gives a signature with
// oUnknownType set and a message stored. Otherwise the signature is complete and the flag is
// false. oName is filled as soon as the heading has parsed, so callers have to test both the
// result and the flag before they rely on the signature.
std::shared_ptr<TSignature> TEnvironment::Header(
    const std::string& iDeclaration, std::string& oName, bool& oUnknownType)
{
    oUnknownType = false;
    std::vector<TToken> tokens;
    std::string error;
    if (!TParser::Tokenize(iDeclaration, tokens, error)) {
        Fail(error);
        return nullptr;
    }
    TParser parser(tokens);
    std::unique_ptr<TRoutineHeader> header = parser.ParseHeaderText();
    if (!header) {
        Fail(parser.Error()->Message);
        return nullptr;
    }
    oName = header->Name;
    TDiagnostics errors;
    TChecker checker(fSystem, fTypes, fSymbols, errors);
    std::shared_ptr<TSignature> signature = checker.ResolveHeader(*header, fScope);
    // The flag goes up for whatever error the checker reports while resolving the heading.
    if (!errors.empty()) {
        oUnknownType = true;
        Fail(errors.front().Message);
    }
    return signature;
}

bool TEnvironment::AddClassMethod(TType* iClass, const std::string& iDeclaration)
{
    std::string name;
    bool unknownType = false;
    std::shared_ptr<TSignature> signature = Header(iDeclaration, name, unknownType);
    if (!signature || unknownType)
        return false;
    // The heading of a constructor names no result type, so the class is filled in: Create added
    // to Exception gives an Exception.
    if (signature->IsConstructor)
        signature->Result = iClass;
    iClass->Methods.push_back({ name, UpperCase(name), signature, true });
    return true;
}

// An empty iIndexTypeName means a property without an index and leaves index null. Nothing is
// added until both type names have been found.
bool TEnvironment::AddClassProperty(TType* iClass, const std::string& iName,
    const std::string& iTypeName, bool iReadOnly, const std::string& iIndexTypeName, bool iDefault)
{
    const TType* type = TypeNamed(iTypeName);
    if (!type)
        return Fail("Unknown type '" + iTypeName + "'");
    const TType* index = nullptr;
    if (!iIndexTypeName.empty() && !(index = TypeNamed(iIndexTypeName)))
        return Fail("Unknown type '" + iIndexTypeName + "'");
    iClass->Properties.push_back({ iName, UpperCase(iName), type, iReadOnly, index, iDefault });
    return true;
}

// Aliases count too, so "IInterface" finds the type of IUnknown.
TType* TEnvironment::FindInterface(const std::string& iName) const
{
    const TSymbol* symbol = fScope.Find(UpperCase(iName));
    if (!symbol || symbol->Kind != TSymbolKind::Type || symbol->Type->Kind != TTypeKind::Interface)
        return nullptr;
    // Interfaces are extended while the host registers its bindings; the environment
    // that declared one owns it.
    return const_cast<TType*>(symbol->Type);
}

// Declares an interface, or gives a new parent and GUID to one this environment has declared
// before. In the second case the type is changed in place, so its methods and the pointers to it
// stay. The tests come before the first change, and a refused call leaves the tables as they were.
TType* TEnvironment::AddInterface(
    const std::string& iParent, const std::string& iGuid, const std::string& iName)
{
    TType* parent = FindInterface(iParent);
    if (!parent) {
        Fail("Interface type expected: '" + iParent + "'");
        return nullptr;
    }
    std::string guid = NormalizedGuid(iGuid);
    if (guid.empty()) {
        Fail("Invalid GUID '" + iGuid + "'");
        return nullptr;
    }
    // Along the whole chain of environments a GUID belongs to one name. The same name is let
    // through, so that an interface can be added again with the GUID it has.
    for (const TEnvironment* env = this; env; env = env->fParent.get())
        for (const TType* other : env->fInterfaces)
            if (other->Guid == guid && UpperCase(other->Name) != UpperCase(iName)) {
                Fail("GUID " + guid + " is used by '" + other->Name + "' already");
                return nullptr;
            }
    std::string key = UpperCase(iName);
    if (TSymbol* existing = fScope.FindLocal(key)) {
        if (existing->Kind != TSymbolKind::Type || existing->Type->Kind != TTypeKind::Interface) {
            Fail("Duplicate identifier '" + iName + "'");
            return nullptr;
        }
        auto* type = const_cast<TType*>(existing->Type);
        // With IB derived from IA, giving IA the parent IB would close a ring, and a walk up the
        // parents would not end.
        if (InheritsFrom(parent, type)) {
            Fail("Interface '" + iName + "' cannot inherit from itself");
            return nullptr;
        }
        type->Guid = guid;
        type->Parent = parent;
        return type;
    }
    // FindLocal found nothing, so a hit here lies further out, in an environment that others may
    // share. Unlike AddClass, this refuses an outer name of whatever kind.
    if (fScope.Find(key)) {
        Fail("'" + iName + "' is declared by an outer environment");
        return nullptr;
    }
    TType* type = fTypes.New(TTypeKind::Interface, iName);
    type->Parent = parent;
    type->Guid = guid;
    Declare(TSymbolKind::Type, iName)->Type = type;
    fInterfaces.push_back(type);
    return type;
}

// Methods keep the order of the calls, so the host has to register them in the order of the
// interface. If the second of three declarations names an unknown type, it still takes its place
// and the third stays third; the call then returns true, with the reason in fLastError. Text that
// does not parse returns false and takes no place.
bool TEnvironment::RegisterMethod(TType* iInterface, const std::string& iDeclaration)
{
    std::string name;
    bool unknownType = false;
    std::shared_ptr<TSignature> signature = Header(iDeclaration, name, unknownType);
    if (!signature)
        return false;
    if (unknownType) // keeps the slot, under no name
        iInterface->Methods.push_back({ {}, {}, signature, false });
    else
        iInterface->Methods.push_back({ name, UpperCase(name), signature, true });
    return true;
}

const TSymbol* TEnvironment::AddFunction(const std::string& iDeclaration)
{
    std::string name;
    bool unknownType = false;
    std::shared_ptr<TSignature> signature = Header(iDeclaration, name, unknownType);
    if (!signature || unknownType)
        return nullptr;
    // The name is declared before anything is added to fFunctions, so a duplicate uses up no
    // index.
    TSymbol* symbol = Declare(TSymbolKind::Routine, name);
    if (!symbol) {
        Fail("Duplicate identifier '" + name + "'");
        return nullptr;
    }
    symbol->Signature = signature;
    symbol->Defined = true;
    // The index is the place in this environment's own list. Each environment counts from 0, so an
    // index identifies a function only together with its environment.
    symbol->Index = static_cast<int>(fFunctions.size());
    fFunctions.push_back(symbol);
    return symbol;
}

// Declares a string constant in this environment for the interfaces of its own and of all outer
// ones, such as IID_IUNKNOWN. It takes the GUIDs as they are at the time, so it has to follow the
// AddInterface calls.
void TEnvironment::AddInterfaceIdConstants()
{
    for (const TEnvironment* env = this; env; env = env->fParent.get())
        for (const TType* type : env->fInterfaces) {
            std::string name = "IID_" + UpperCase(type->Name);
            // A name that is visible already is left alone, so a second call adds constants just
            // for interfaces that came since.
            if (!fScope.Find(name))
                AddStringConstant(name, type->Guid);
        }
}

} // namespace pascalscript
