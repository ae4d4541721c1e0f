/*
 * Walks a parsed script once, in the order written, and stores types, symbols, member numbers and
 * frame slots in its tree. Declarations fill a scope, then the block's statements are checked
 * against it; statements ask for the value of expressions, which come back as a TInfo saying what
 * the expression is and may be used for. Constant operands are folded on the way, which gives case
 * labels, bounds and constants their values. Errors are collected, and the Error type then matches
 * everything to avoid follow-on messages. Scope, with stack, routine stack and depth are shared
 * members, so code that changes them must restore them.
 */
#include "platform/pascalscript/Checker.h"

#include <cmath>
#include <limits>
#include <optional>

namespace pascalscript {

namespace {

    // Beyond what the parser lets through; a guard for trees built otherwise.
    constexpr int kMaxDepth = 1200;

    std::string OpText(TTokenKind iOp)
    {
        std::string text = TokenKindText(iOp);
        return text;
    }

    // Counts the bytes that are not UTF-8 continuation bytes (binary 10xxxxxx). For C3 A9, the
    // letter é, C3 counts and A9 does not, so the result is 1; an empty text gives 0.
    int CodePoints(const std::string& iText)
    {
        int count = 0;
        for (char c : iText)
            if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
                ++count;
        return count;
    }

    // Decodes the UTF-8 sequence at the start of the text; the lead byte tells its length. E2 82
    // AC gives (2 << 12) | (2 << 6) | 0x2C = 0x20AC. A lead byte that stands alone comes back as
    // its own value. Designate calls this after CodePoints has found exactly one character.
    std::uint32_t FirstCodePoint(const std::string& iText)
    {
        auto byte = [&](size_t i) {
            return static_cast<std::uint32_t>(static_cast<unsigned char>(iText[i]));
        };
        std::uint32_t c = byte(0);
        if (c < 0x80 || iText.size() < 2)
            return c;
        if (c < 0xE0)
            return ((c & 0x1F) << 6) | (byte(1) & 0x3F);
        if (c < 0xF0 || iText.size() < 4)
            return iText.size() < 3
                ? c
                : ((c & 0x0F) << 12) | ((byte(1) & 0x3F) << 6) | (byte(2) & 0x3F);
        return ((c & 0x07) << 18) | ((byte(1) & 0x3F) << 12) | ((byte(2) & 0x3F) << 6)
            | (byte(3) & 0x3F);
    }

    // The reverse of FirstCodePoint: writes a code as one to four UTF-8 bytes. 0xE9 takes the
    // second branch and becomes C3 A9, since 0xE9 >> 6 is 3 and the low six bits are 0x29. Code 0
    // gives a text of one NUL byte, not an empty one.
    std::string CharText(std::int64_t iCode)
    {
        std::string text;
        auto code = static_cast<std::uint32_t>(iCode);
        if (code < 0x80) {
            text += static_cast<char>(code);
        } else if (code < 0x800) {
            text += static_cast<char>(0xC0 | (code >> 6));
            text += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            text += static_cast<char>(0xE0 | (code >> 12));
            text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            text += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            text += static_cast<char>(0xF0 | (code >> 18));
            text += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            text += static_cast<char>(0x80 | (code & 0x3F));
        }
        return text;
    }

    // The text of a constant of a string or character type.
    std::string ConstText(const TConstValue& iValue, const TType* iType)
    {
        if (iValue.Kind == TConstValue::TKind::String)
            return iValue.Text;
        if (IsChar(iType))
            return CharText(iValue.Int);
        return {};
    }

    // Lets the float folding treat integer and float constants alike. Integers beyond 2^53 may be
    // rounded on the way to double.
    double ConstFloat(const TConstValue& iValue)
    {
        return iValue.Kind == TConstValue::TKind::Float ? iValue.Float
                                                        : static_cast<double>(iValue.Int);
    }

} // namespace

TChecker::TChecker(const TSystemTypes& iSystem, TTypeTable& iTypes, std::deque<TSymbol>& iSymbols,
    TDiagnostics& iErrors)
    : fSystem(iSystem)
    , fTypes(iTypes)
    , fSymbols(iSymbols)
    , fErrors(iErrors)
{
}

void TChecker::Error(TSourcePos iPos, std::string iMessage)
{
    // Checking goes on after an error is recorded, so a caller has to return something the rest of
    // the walk can work with, as a rule the Error type.
    fErrors.push_back({ iPos, {}, std::move(iMessage) });
}

void TChecker::Incompatible(TSourcePos iPos, const TType* iGot, const TType* iExpected)
{
    // An Error type on either side means the cause has been reported already, so a second message
    // about the same spot is suppressed.
    if (IsError(iGot) || IsError(iExpected))
        return;
    Error(iPos,
        "Incompatible types: got '" + TypeName(iGot) + "', expected '" + TypeName(iExpected) + "'");
}

TSymbol* TChecker::NewSymbol(TSymbolKind iKind, const std::string& iName, TSourcePos iPos)
{
    // A deque leaves its existing elements in place when it grows at the end. Scopes, the tree and
    // the routine stack keep plain pointers to symbols and depend on that; a vector here would
    // leave them dangling.
    TSymbol& symbol = fSymbols.emplace_back();
    symbol.Kind = iKind;
    symbol.Name = iName;
    symbol.Pos = iPos;
    return &symbol;
}

bool TChecker::Declare(TScope& ioScope, TSymbol* iSymbol)
{
    // The key is the name in upper case, which makes identifiers case-insensitive, while messages
    // show the spelling of the script. A symbol refused as a duplicate still exists in fSymbols
    // and may still be linked from its declaration.
    if (ioScope.Add(UpperCase(iSymbol->Name), iSymbol))
        return true;
    Error(iSymbol->Pos, "Duplicate identifier '" + iSymbol->Name + "'");
    return false;
}

// Picks the first type in the order Integer, Cardinal, Int64, UInt64 that holds a literal:
// 2147483647 is Integer, 2147483648 Cardinal, 4294967296 Int64 and 9223372036854775808 UInt64.
// Literals carry no sign; negation chooses the type again in Unary.
const TType* TChecker::IntegerConstantType(std::uint64_t iValue) const
{
    if (iValue <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
        return fSystem.Integer;
    if (iValue <= std::numeric_limits<std::uint32_t>::max())
        return fSystem.Cardinal;
    if (iValue <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
        return fSystem.Int64;
    return fSystem.UInt64;
}

// Declarations ---------------------------------------------------------------------

void TChecker::CheckProgram(TProgram& ioProgram, const TScope& iOuter)
{
    TScope global(&iOuter);
    fScope = &global;
    // The main program gets an entry too, at level 0 and without a routine or result, so variables
    // and loops work there as in a routine, while Exit with a value is refused. Its slots are
    // counted in fGlobalCount.
    fRoutines.push_back({ nullptr, nullptr, 0, &fGlobalCount, 0 });
    CheckBlock(ioProgram.Block, global);
    fRoutines.pop_back();
    ioProgram.GlobalCount = fGlobalCount;
    // The global scope is a local object of this method, so the pointer must not outlive it.
    fScope = nullptr;
}

void TChecker::CheckBlock(TBlock& ioBlock, TScope& ioScope)
{
    // Order matters: a declaration sees those before it, and the statements of the block, checked
    // last, see the whole list.
    for (auto& decl : ioBlock.Decls) {
        if (auto* constant = std::get_if<TConstDecl>(&decl)) {
            CheckConst(*constant, ioScope);
        } else if (auto* type = std::get_if<TTypeDecl>(&decl)) {
            TSymbol* symbol = NewSymbol(TSymbolKind::Type, type->Name, type->Pos);
            // The type is resolved before its name is declared, so a type that mentions its own
            // name finds an outer declaration of that name or gets "Unknown type".
            symbol->Type = ResolveType(*type->Type, ioScope, type->Name);
            Declare(ioScope, symbol);
        } else if (auto* var = std::get_if<TVarDecl>(&decl)) {
            CheckVar(*var, ioScope);
        } else {
            CheckRoutine(*std::get<std::unique_ptr<TRoutineDecl>>(decl), ioScope);
        }
    }
    // This needs a second pass, because the body of a forward routine may come anywhere later in
    // the block. Forward declaration and body share one symbol, so Defined is true for both once
    // the body was seen. Symbol is null for a routine refused as a duplicate, which has been
    // reported.
    for (auto& decl : ioBlock.Decls)
        if (auto* routine = std::get_if<std::unique_ptr<TRoutineDecl>>(&decl))
            if ((*routine)->Symbol && !(*routine)->Symbol->Defined)
                Error((*routine)->Header.Pos,
                    "Forward declaration '" + (*routine)->Header.Name + "' has no body");
    if (ioBlock.Body)
        Statement(*ioBlock.Body);
}

// Evaluates the value, converts it to the declared type if there is one, and declares the name
// last, so the value cannot refer to the constant itself. The name is declared even after an
// error, which keeps later uses from being reported as unknown identifiers.
void TChecker::CheckConst(TConstDecl& ioDecl, TScope& ioScope)
{
    TSymbol* symbol = NewSymbol(TSymbolKind::Constant, ioDecl.Name, ioDecl.Pos);
    const TType* declared = ioDecl.Type ? ResolveType(*ioDecl.Type, ioScope) : nullptr;
    const TType* type = fSystem.Error;
    TConstValue value;
    if (declared
        && (declared->Kind == TTypeKind::Record || declared->Kind == TTypeKind::StaticArray
            || declared->Kind == TTypeKind::DynamicArray)) {
        Error(
            ioDecl.Value->Pos, "Constants of type '" + TypeName(declared) + "' are not supported");
    } else if (Constant(*ioDecl.Value, ioScope, value, type) && declared) {
        // The value is wrapped as an expression result so that CheckAssignable applies the same
        // type and range rules as for an assignment.
        TInfo info;
        info.Type = type;
        info.IsConst = true;
        info.Const = value;
        if (CheckAssignable(ioDecl.Value->Pos, declared, info)) {
            // The stored value takes the form of the declared type. A float constant written as 3
            // goes from Int 3 to Float 3.0; a string constant written as 'a' arrives as the
            // character code 97 and becomes the text "a".
            if (IsFloat(declared) && value.Kind == TConstValue::TKind::Int) {
                value.Float = static_cast<double>(value.Int);
                value.Kind = TConstValue::TKind::Float;
            } else if (IsString(declared) && value.Kind == TConstValue::TKind::Int) {
                value.Text = ConstText(value, type);
                value.Kind = TConstValue::TKind::String;
            }
        }
        type = declared;
    }
    symbol->Type = type;
    symbol->Value = value;
    ioDecl.Symbol = symbol;
    Declare(ioScope, symbol);
}

void TChecker::CheckVar(TVarDecl& ioDecl, TScope& ioScope)
{
    const TType* type = ResolveType(*ioDecl.Type, ioScope);
    TRoutineContext& context = fRoutines.back();
    for (size_t i = 0; i < ioDecl.Names.size(); ++i) {
        TSymbol* symbol = NewSymbol(TSymbolKind::Variable, ioDecl.Names[i], ioDecl.Positions[i]);
        symbol->Type = type;
        symbol->Level = context.Level;
        // Takes the next free slot of the innermost routine's frame, or of the globals. If two
        // slots are taken, "a, b: Integer" gets 2 and 3. The slot is used up even if the name
        // turns out to be a duplicate, and Symbols stays parallel to Names.
        symbol->Index = (*context.FrameSize)++;
        ioDecl.Symbols.push_back(symbol);
        Declare(ioScope, symbol);
    }
    if (ioDecl.Init) {
        TScope* saved = fScope;
        fScope = &ioScope;
        // The names are declared by now. The declared type goes along as the expected one, so that
        // a bracket list or a routine name in the initial value is read as that type needs it.
        TInfo init = Value(*ioDecl.Init, type);
        CheckAssignable(ioDecl.Init->Pos, type, init);
        fScope = saved;
    }
}

std::shared_ptr<TSignature> TChecker::ResolveHeader(
    const TRoutineHeader& iHeader, const TScope& iScope)
{
    auto signature = std::make_shared<TSignature>();
    signature->IsConstructor = iHeader.IsConstructor;
    for (const auto& param : iHeader.Params) {
        // An untyped parameter has a null type in the signature; Argument and Assignable both take
        // null to mean that no type has to match.
        const TType* type = param.Type ? ResolveType(*param.Type, iScope) : nullptr;
        if (param.Type && param.Type->Kind == TTypeNodeKind::Array && param.Type->Indexes.empty()) {
            // "array of T" as a parameter is an open array: it takes static and dynamic
            // arrays of T and array constructors.
            TType* open = fTypes.New(TTypeKind::OpenArray);
            // An array node without indexes resolves to a dynamic array; its element type is
            // carried over, and the parameter gets the open array type in its place.
            open->Element = type->Element;
            type = open;
        }
        bool hasDefault = false;
        if (param.Default) {
            TConstValue value;
            const TType* valueType = nullptr;
            // Defaults are constants of the declarations around the routine.
            TExpr& expr = *param.Default;
            // The signature records that a default exists, not its value, which stays in the
            // expression of the declaration. Constant reports a default that is not constant and
            // returns false, and the parameter then counts as having none.
            hasDefault = Constant(expr, iScope, value, valueType);
        }
        // A group becomes one entry per name: "a, b: Integer" gives two with the same type, mode
        // and default. CheckRoutine relies on this order when it numbers the parameters.
        for (const auto& name : param.Names)
            signature->Params.push_back({ name, param.Mode, type, hasDefault });
    }
    if (iHeader.Result)
        signature->Result = ResolveType(*iHeader.Result, iScope);
    return signature;
}

// Finds or makes the routine's symbol, then checks the body in a scope, with stack and frame of
// its own. The symbol is declared and marked as defined before the body is visited, so a routine
// can call itself.
void TChecker::CheckRoutine(TRoutineDecl& ioDecl, TScope& ioScope)
{
    const TRoutineHeader& header = ioDecl.Header;
    std::shared_ptr<TSignature> signature = ResolveHeader(header, ioScope);
    TRoutineContext& outer = fRoutines.back();
    TSymbol* symbol = nullptr;
    TSymbol* existing = ioScope.FindLocal(UpperCase(header.Name));
    // A body completes an earlier header only if that stands in the same scope, has no body yet
    // and is not a host routine; FindLocal keeps a routine of the same name further out from being
    // completed by accident. Otherwise a new symbol is made, and a second routine of the name ends
    // as a duplicate.
    if (existing && existing->Kind == TSymbolKind::Routine && !existing->Defined && !existing->Host
        && ioDecl.Block) {
        if (!SameSignature(*existing->Signature, *signature)
            || existing->Signature->Params.size() != signature->Params.size())
            Error(
                header.Pos, "Header of '" + header.Name + "' differs from its forward declaration");
        // The symbol of the forward declaration is kept, because calls checked in between already
        // point to it.
        symbol = existing;
    } else {
        symbol = NewSymbol(TSymbolKind::Routine, header.Name, header.Pos);
        symbol->Signature = signature;
        symbol->Level = outer.Level + 1;
        symbol->Decl = &ioDecl;
        // The body of a duplicate is not checked, and its declaration keeps a null Symbol, which
        // the last pass of CheckBlock tests for.
        if (!Declare(ioScope, symbol))
            return;
    }
    ioDecl.Symbol = symbol;
    if (!ioDecl.Block)
        return;
    symbol->Defined = true;
    // Replaces the link to the forward declaration, which has no block, by the declaration that
    // has one.
    symbol->Decl = &ioDecl;
    symbol->Signature = signature;

    TScope local(&ioScope);
    TScope* savedScope = fScope;
    auto savedWiths = std::move(fWiths);
    // With targets of the surrounding code must not catch names in the routine. The clear is
    // needed because a moved-from container has no guaranteed content.
    fWiths.clear();
    fScope = &local;
    // The entry points to the FrameSize of the declaration, so variables and exception handlers
    // met later in the body add their slots to the same count as the parameters below.
    fRoutines.push_back({ symbol, nullptr, outer.Level + 1, &ioDecl.FrameSize, 0 });
    TRoutineContext& context = fRoutines.back();
    size_t at = 0;
    for (const auto& param : header.Params)
        for (size_t i = 0; i < param.Names.size(); ++i, ++at) {
            TSymbol* var = NewSymbol(TSymbolKind::Variable, param.Names[i], param.Positions[i]);
            var->Type = signature->Params[at].Type;
            var->Mode = param.Mode;
            var->IsParam = true;
            var->ReadOnly = param.Mode == TParamMode::Const;
            var->Level = context.Level;
            // Slots are given to parameters first, then to Result, then to locals. A function with
            // parameters a and b and one local gets a 0, b 1, Result 2 and the local 3.
            var->Index = ioDecl.FrameSize++;
            Declare(local, var);
        }
    if (signature->Result) {
        TSymbol* result = NewSymbol(TSymbolKind::Variable, "Result", header.Pos);
        result->Type = signature->Result;
        result->IsResult = true;
        result->Level = context.Level;
        result->Index = ioDecl.FrameSize++;
        // CurrentResult and Exit find the result variable through this entry. It stays null for a
        // procedure, which is how they tell the two apart.
        context.Result = result;
        Declare(local, result);
    }
    CheckBlock(*ioDecl.Block, local);
    fRoutines.pop_back();
    fScope = savedScope;
    fWiths = std::move(savedWiths);
}

// Types ----------------------------------------------------------------------------

const TType* TChecker::ResolveType(
    const TTypeNode& iNode, const TScope& iScope, const std::string& iName)
{
    // One depth counter serves types, statements and expressions together, since they nest in each
    // other and use the same call stack. The count is taken back by hand here because the guard
    // below does not exist yet.
    if (++fDepth > kMaxDepth) {
        --fDepth;
        Error(iNode.Pos, "Nesting too deep");
        return fSystem.Error;
    }
    // Lowers the counter on whichever return leaves the method.
    struct TLeave {
        int& Depth;
        ~TLeave() { --Depth; }
    } leave { fDepth };

    switch (iNode.Kind) {
    case TTypeNodeKind::Name: {
        TSymbol* symbol = iScope.Find(UpperCase(iNode.Name));
        if (!symbol) {
            Error(iNode.Pos, "Unknown type '" + iNode.Name + "'");
            return fSystem.Error;
        }
        if (symbol->Kind != TSymbolKind::Type) {
            Error(iNode.Pos, "'" + iNode.Name + "' is not a type");
            return fSystem.Error;
        }
        // A name yields the very type object it was declared with, not a copy, which matters where
        // types are compared by identity, as enumerations are in SameOrdinalFamily.
        return symbol->Type;
    }
    case TTypeNodeKind::Subrange: {
        TConstValue low, high;
        const TType* lowType = nullptr;
        const TType* highType = nullptr;
        if (!Constant(*iNode.Low, iScope, low, lowType)
            || !Constant(*iNode.High, iScope, high, highType))
            return fSystem.Error;
        if (!IsOrdinal(lowType) || !IsOrdinal(highType)) {
            Error(iNode.Pos, "Ordinal type required");
            return fSystem.Error;
        }
        const TType* base = BaseType(lowType);
        // Integer bounds of different sizes may be mixed, as in 0..3000000000, where one is
        // Integer and the other Cardinal. Bounds of other kinds must have the same base type.
        if (!(IsInteger(base) && IsInteger(highType)) && !SameType(base, BaseType(highType))) {
            Incompatible(iNode.High->Pos, highType, base);
            return fSystem.Error;
        }
        if (low.Int > high.Int) {
            Error(iNode.Pos, "Low bound greater than high bound");
            return fSystem.Error;
        }
        TType* type = fTypes.New(TTypeKind::Subrange, iName);
        // An integer subrange is based on Integer, or on Int64 when a bound does not fit 32 bits:
        // 0..100 is an Integer range, 0..3000000000 an Int64 one. 'a'..'z' keeps the character
        // type, with bounds 97 and 122. The size follows from the base.
        type->Base = IsInteger(base) ? fSystem.Integer : base;
        if (IsInteger(base) && (low.Int < INT32_MIN || high.Int > INT32_MAX))
            type->Base = fSystem.Int64;
        type->Low = low.Int;
        type->High = high.Int;
        type->Size = BaseType(type)->Size;
        return type;
    }
    case TTypeNodeKind::Enumeration: {
        TType* type = fTypes.New(TTypeKind::Enumeration, iName);
        type->Members = iNode.Members;
        type->Low = 0;
        // Ordinals count from 0, so three members give the range 0 to 2. One byte holds up to 256
        // members; more take four bytes.
        type->High = static_cast<std::int64_t>(iNode.Members.size()) - 1;
        type->Size = iNode.Members.size() <= 256 ? 1 : 4;
        // The members are constants of the scope the type is declared in.
        auto& scope = const_cast<TScope&>(iScope);
        // Member number i gets the ordinal i and the enumeration as its type. Members are declared
        // while the type is being resolved, hence before the name of the type itself.
        for (size_t i = 0; i < iNode.Members.size(); ++i) {
            TSymbol* member
                = NewSymbol(TSymbolKind::Constant, iNode.Members[i], iNode.MemberPositions[i]);
            member->Type = type;
            member->Value.Kind = TConstValue::TKind::Int;
            member->Value.Int = static_cast<std::int64_t>(i);
            Declare(scope, member);
        }
        return type;
    }
    case TTypeNodeKind::Set: {
        const TType* element = ResolveType(*iNode.Element, iScope);
        if (IsError(element))
            return element;
        if (!IsOrdinal(element)) {
            Error(iNode.Element->Pos, "Ordinal type required");
            return fSystem.Error;
        }
        std::int64_t low = OrdinalLow(element);
        std::int64_t high = OrdinalHigh(element);
        if (IsChar(element) && element->Kind == TTypeKind::Char) {
            // A plain character type reaches beyond the 256 bits of a set, so a set of it is cut
            // to the codes 0 to 255. A character subrange keeps its own bounds and is refused
            // below if they go higher.
            low = 0;
            high = 255;
        }
        if (low < 0 || high > 255) {
            Error(iNode.Element->Pos, "Set elements must have ordinals from 0 to 255");
            return fSystem.Error;
        }
        TType* type = fTypes.New(TTypeKind::Set, iName);
        type->Element = element;
        // One bit for each ordinal from 0 up to the high bound: 255 gives 32 bytes, 9 gives 9 / 8
        // + 1 = 2. The low bound saves nothing, so 8..9 takes 2 bytes as well.
        type->Size = static_cast<int>(high / 8 + 1);
        return type;
    }
    case TTypeNodeKind::Array: {
        const TType* element = ResolveType(*iNode.Element, iScope);
        if (iNode.Indexes.empty()) {
            TType* type = fTypes.New(TTypeKind::DynamicArray, iName);
            type->Element = element;
            return type;
        }
        // array [A, B] of T is array [A] of array [B] of T.
        const TType* inner = element;
        // Runs from the last index to the first because the inner array must exist before the
        // outer one. array [1..2, 0..4] of T first makes array [0..4] of T, then wraps it in array
        // [1..2]; the outermost array alone gets the declared name.
        for (size_t i = iNode.Indexes.size(); i-- > 0;) {
            const TType* index = ResolveType(*iNode.Indexes[i], iScope);
            if (IsError(index))
                return index;
            if (!IsOrdinal(index)) {
                Error(iNode.Indexes[i]->Pos, "Ordinal type required");
                return fSystem.Error;
            }
            // An integer type of four or more bytes is refused as an index. A subrange has a kind
            // of its own and does not come under this test, whatever its base.
            if (index->Kind == TTypeKind::Integer && index->Size > 2) {
                Error(iNode.Indexes[i]->Pos, "Array range too large");
                return fSystem.Error;
            }
            TType* type = fTypes.New(TTypeKind::StaticArray, i == 0 ? iName : std::string());
            type->Index = index;
            type->Low = OrdinalLow(index);
            type->High = OrdinalHigh(index);
            type->Element = inner;
            inner = type;
        }
        return inner;
    }
    case TTypeNodeKind::ArrayOfConst:
        return fSystem.ArrayOfConst;
    case TTypeNodeKind::Record: {
        TType* type = fTypes.New(TTypeKind::Record, iName);
        for (const auto& field : iNode.Fields) {
            const TType* fieldType = ResolveType(*field.Type, iScope);
            for (size_t i = 0; i < field.Names.size(); ++i) {
                std::string key = UpperCase(field.Names[i]);
                // A field with a repeated name is reported but still added; Member takes the first
                // match, so the earlier field is the one found.
                for (const auto& existing : type->Fields)
                    if (existing.Key == key)
                        Error(field.Positions[i], "Duplicate identifier '" + field.Names[i] + "'");
                type->Fields.push_back({ field.Names[i], key, fieldType });
            }
        }
        return type;
    }
    case TTypeNodeKind::Procedural: {
        TType* type = fTypes.New(TTypeKind::Procedural, iName);
        type->Signature = ResolveHeader(*iNode.Header, iScope);
        type->OfObject = iNode.OfObject;
        return type;
    }
    case TTypeNodeKind::Interface: {
        TType* type = fTypes.New(TTypeKind::Interface, iName);
        // IUnknown is the parent unless another is named. It also stays when the named parent is
        // not an interface, so the type remains usable after the error.
        type->Parent = fSystem.IUnknown;
        if (!iNode.Parent.empty()) {
            TSymbol* parent = iScope.Find(UpperCase(iNode.Parent));
            if (!parent || parent->Kind != TSymbolKind::Type
                || parent->Type->Kind != TTypeKind::Interface)
                Error(iNode.Pos, "Interface type expected: '" + iNode.Parent + "'");
            else
                type->Parent = parent->Type;
        }
        type->Guid = iNode.Guid;
        for (const auto& method : iNode.Methods) {
            std::string key = UpperCase(method.Name);
            const TMethod* found = nullptr;
            int index = 0;
            // A method counts as a duplicate when the search ends at this very interface. The same
            // name in a parent is allowed and is hidden by the new one, since MethodOwner looks at
            // the derived type first.
            if (MethodOwner(type, key, index, found) == type)
                Error(method.Pos, "Duplicate identifier '" + method.Name + "'");
            type->Methods.push_back({ method.Name, key, ResolveHeader(method, iScope), true });
        }
        return type;
    }
    }
    return fSystem.Error;
}

// Evaluates an expression in the given scope with the with stack put aside, so that a field of a
// with target cannot stand in for a constant. On failure oType is the Error type and oValue is
// left as it was, so callers must look at the result before using the value.
bool TChecker::Constant(
    TExpr& iExpr, const TScope& iScope, TConstValue& oValue, const TType*& oType)
{
    TScope* saved = fScope;
    fScope = const_cast<TScope*>(&iScope);
    auto savedWiths = std::move(fWiths);
    fWiths.clear();
    TInfo info = Value(iExpr);
    fScope = saved;
    fWiths = std::move(savedWiths);
    oType = info.Type;
    if (IsError(info.Type))
        return false;
    if (!info.IsConst) {
        Error(iExpr.Pos, "Constant expression expected");
        oType = fSystem.Error;
        return false;
    }
    oValue = info.Const;
    return true;
}

// Statements -----------------------------------------------------------------------

void TChecker::Statements(std::vector<std::unique_ptr<TStmt>>& ioList)
{
    for (auto& stmt : ioList)
        Statement(*stmt);
}

void TChecker::Condition(TExpr& ioExpr)
{
    TInfo info = Value(ioExpr, fSystem.Boolean);
    // A Variant passes as a condition, since what it holds is not known here. An Error type passes
    // without a second message.
    if (!IsBoolean(info.Type) && !IsError(info.Type) && info.Type->Kind != TTypeKind::Variant)
        Incompatible(ioExpr.Pos, info.Type, fSystem.Boolean);
}

void TChecker::Statement(TStmt& ioStmt)
{
    // Same guard as in ResolveType: the counter is undone by hand on this path and by the TLeave
    // object on the others.
    if (++fDepth > kMaxDepth) {
        --fDepth;
        Error(ioStmt.Pos, "Nesting too deep");
        return;
    }
    struct TLeave {
        int& Depth;
        ~TLeave() { --Depth; }
    } leave { fDepth };

    switch (ioStmt.Kind) {
    case TStmtKind::Empty:
        break;
    case TStmtKind::Compound:
        Statements(ioStmt.Body);
        break;
    case TStmtKind::Assign:
        Assignment(ioStmt);
        break;
    case TStmtKind::Call:
        CallStatement(ioStmt);
        break;
    case TStmtKind::If:
        Condition(*ioStmt.Value);
        Statement(*ioStmt.Then);
        if (ioStmt.Else)
            Statement(*ioStmt.Else);
        break;
    case TStmtKind::While:
        Condition(*ioStmt.Value);
        // Break and Continue test this count. It is raised for the body alone and kept in the
        // entry of the innermost routine, so a loop of one routine does not count in another.
        ++fRoutines.back().Loops;
        Statement(*ioStmt.Then);
        --fRoutines.back().Loops;
        break;
    case TStmtKind::Repeat:
        ++fRoutines.back().Loops;
        Statements(ioStmt.Body);
        --fRoutines.back().Loops;
        Condition(*ioStmt.Value);
        break;
    case TStmtKind::For:
        ForStatement(ioStmt);
        break;
    case TStmtKind::Case:
        CaseStatement(ioStmt);
        break;
    case TStmtKind::TryExcept:
    case TStmtKind::TryFinally:
        TryStatement(ioStmt);
        break;
    case TStmtKind::Raise:
        if (ioStmt.Value) {
            TInfo info = Value(*ioStmt.Value);
            if (!IsError(info.Type) && info.Type->Kind != TTypeKind::Class)
                Error(ioStmt.Value->Pos,
                    "Exception object expected, got '" + TypeName(info.Type) + "'");
        }
        break;
    case TStmtKind::With:
        WithStatement(ioStmt);
        break;
    }
}

// Looks from the innermost routine outwards for the one given, so a nested function can also set
// the result of the function around it by name. The answer is null for a procedure and for a
// routine whose body is not being checked at the moment.
const TSymbol* TChecker::CurrentResult(const TSymbol* iRoutine) const
{
    for (auto it = fRoutines.rbegin(); it != fRoutines.rend(); ++it)
        if (it->Routine == iRoutine)
            return it->Result;
    return nullptr;
}

void TChecker::Assignment(TStmt& ioStmt)
{
    TExpr& target = *ioStmt.Target;
    TInfo left;
    // Inside a function, its own name on the left stands for its result.
    if (target.Kind == TExprKind::Name && fWiths.empty()) {
        const TSymbol* symbol = fScope->Find(target.Key);
        if (symbol && symbol->Kind == TSymbolKind::Routine)
            if (const TSymbol* result = CurrentResult(symbol)) {
                // The node is linked to the Result variable, not to the routine, so the assignment
                // looks like one to an ordinary variable from here on.
                target.Symbol = result;
                TInfo info;
                info.Type = result->Type;
                info.LValue = true;
                left = Finish(target, info);
            }
    }
    // Finish leaves no type null, so a null type here means that the shortcut above did not apply.
    // Designate is used rather than Expr because the target must not be turned into a call.
    if (!left.Type)
        left = Designate(target, nullptr);
    if (!left.Type || left.TypeRef || left.Routine || left.Method || left.NoValue
        || (!left.LValue && !IsError(left.Type))) {
        if (!IsError(left.Type))
            Error(target.Pos, "Variable required");
        // The right side is still visited, so that its own errors are reported and its nodes get
        // their types.
        Value(*ioStmt.Value);
        return;
    }
    if (left.ReadOnly)
        Error(target.Pos, "Read-only variable cannot be assigned");
    // The target's type is handed down as the expected one: it lets the name of a routine be
    // stored in a procedural variable where it would otherwise be called, and gives a bracket list
    // its element type.
    TInfo right = Value(*ioStmt.Value, left.Type);
    CheckAssignable(ioStmt.Value->Pos, left.Type, right);
}

void TChecker::CallStatement(TStmt& ioStmt)
{
    TExpr& expr = *ioStmt.Value;
    TInfo info = Expr(expr);
    const TType* type = BaseType(info.Type);
    if (!expr.Invoked && info.LValue && type->Kind == TTypeKind::Procedural) {
        // A procedural variable alone as a statement calls what it holds.
        if (type->Signature->RequiredCount() > 0)
            Error(expr.Pos, "Not enough parameters");
        expr.Invoked = true;
    }
    // Invoked was set if the expression is a call, with or without parentheses. A statement such
    // as "x" or "a + b" has it false and is refused.
    if (!expr.Invoked && !IsError(info.Type))
        Error(expr.Pos, "Illegal statement");
}

void TChecker::ForStatement(TStmt& ioStmt)
{
    TInfo counter = Designate(*ioStmt.Target, nullptr);
    const TSymbol* symbol = ioStmt.Target->Symbol;
    if (!IsError(counter.Type)) {
        // The counter must be a plain variable. An indexed element has no symbol on its node, and
        // a name found in a with target has a level of 0 or more, so both are refused.
        if (!symbol || symbol->Kind != TSymbolKind::Variable || ioStmt.Target->WithLevel >= 0)
            Error(ioStmt.Target->Pos, "Variable required");
        else if (!IsOrdinal(counter.Type))
            Error(ioStmt.Target->Pos, "Ordinal type required");
        else if (symbol->Level != fRoutines.back().Level)
            Error(ioStmt.Target->Pos, "Loop counter must be a local variable");
        else if (counter.ReadOnly)
            Error(ioStmt.Target->Pos, "Read-only variable cannot be assigned");
    }
    TInfo start = Value(*ioStmt.Value, counter.Type);
    CheckAssignable(ioStmt.Value->Pos, counter.Type, start);
    TInfo stop = Value(*ioStmt.Stop, counter.Type);
    CheckAssignable(ioStmt.Stop->Pos, counter.Type, stop);
    auto* writable = const_cast<TSymbol*>(symbol);
    bool wasReadOnly = writable ? writable->ReadOnly : false;
    // While the body is checked the counter is read-only, so assigning to it, passing it by
    // reference or using it for a nested loop is reported. The former state is put back afterwards
    // rather than plain false, because the variable may have been read-only before, as a const
    // parameter is.
    if (writable && writable->Kind == TSymbolKind::Variable)
        writable->ReadOnly = true;
    ++fRoutines.back().Loops;
    Statement(*ioStmt.Then);
    --fRoutines.back().Loops;
    if (writable && writable->Kind == TSymbolKind::Variable)
        writable->ReadOnly = wasReadOnly;
}

void TChecker::CaseStatement(TStmt& ioStmt)
{
    TInfo selector = Value(*ioStmt.Value);
    const TType* type = selector.Type;
    bool text = IsString(type);
    if (!IsError(type) && !IsOrdinal(type) && !text) {
        Error(ioStmt.Value->Pos, "Ordinal type required");
        type = fSystem.Error;
    }
    struct TRange {
        std::int64_t Low, High;
    };
    std::vector<TRange> ranges;
    std::vector<std::string> texts;
    // Evaluates one label and tests it against the selector's type, which also reports a constant
    // outside the range of that type. It returns false after an error, and the caller then leaves
    // the label out of the duplicate search.
    auto label = [&](TExpr& iLabel, TConstValue& oValue) {
        TConstValue value;
        const TType* labelType = nullptr;
        if (!Constant(iLabel, *fScope, value, labelType))
            return false;
        TInfo info;
        info.Type = labelType;
        info.IsConst = true;
        info.Const = value;
        if (!CheckAssignable(iLabel.Pos, type, info))
            return false;
        oValue = value;
        return true;
    };
    for (auto& branch : ioStmt.Branches) {
        for (auto& labelExpr : branch.Labels) {
            TConstValue low, high;
            bool range
                = labelExpr->Kind == TExprKind::Binary && labelExpr->Op == TTokenKind::DotDot;
            if (range) {
                if (!label(*labelExpr->Left, low) || !label(*labelExpr->Right, high))
                    continue;
                if (text) {
                    Error(labelExpr->Pos, "Ordinal type required");
                    continue;
                }
            } else if (!label(*labelExpr, low)) {
                continue;
            } else {
                // A single label is treated as a range of one value, so one overlap test serves
                // both forms.
                high = low;
            }
            if (IsError(type))
                continue;
            if (text) {
                std::string value = ConstText(low, IsChar(type) ? type : fSystem.String);
                // A label of one character is a Char constant that holds a code, not a text. It is
                // turned into its text here so that labels of a string selector are compared in
                // one form.
                if (low.Kind == TConstValue::TKind::Int)
                    value = CharText(low.Int);
                for (const auto& existing : texts)
                    if (existing == value)
                        Error(labelExpr->Pos, "Duplicate case label");
                texts.push_back(value);
                continue;
            }
            if (low.Int > high.Int) {
                Error(labelExpr->Pos, "Low bound greater than high bound");
                continue;
            }
            // Two ranges overlap when each begins no later than the other ends: after 1..5, the
            // label 5..9 is a duplicate because 5 <= 5 and 1 <= 9. The loop stops at the first
            // hit, which gives one message per label.
            for (const auto& existing : ranges)
                if (low.Int <= existing.High && existing.Low <= high.Int) {
                    Error(labelExpr->Pos, "Duplicate case label");
                    break;
                }
            ranges.push_back({ low.Int, high.Int });
        }
        Statement(*branch.Body);
    }
    Statements(ioStmt.Body);
}

void TChecker::TryStatement(TStmt& ioStmt)
{
    Statements(ioStmt.Body);
    for (auto& handler : ioStmt.Handlers) {
        const TType* type = ResolveType(*handler.Class, *fScope);
        if (!IsError(type) && type->Kind != TTypeKind::Class) {
            Error(handler.Class->Pos, "Class type expected");
            type = fSystem.Error;
        }
        // Each handler gets a scope of its own, so its exception name is visible in its body alone
        // and several handlers may use the same name.
        TScope scope(fScope);
        TScope* saved = fScope;
        if (!handler.Name.empty()) {
            TSymbol* var = NewSymbol(TSymbolKind::Variable, handler.Name, handler.Pos);
            var->Type = type;
            var->ReadOnly = true;
            var->Level = fRoutines.back().Level;
            // The exception variable takes a new slot in the frame of the current routine, also
            // when an earlier handler used the same name. It is read-only to the script.
            var->Index = (*fRoutines.back().FrameSize)++;
            handler.Symbol = var;
            Declare(scope, var);
            fScope = &scope;
        }
        Statement(*handler.Body);
        fScope = saved;
    }
    Statements(ioStmt.Finally);
}

void TChecker::WithStatement(TStmt& ioStmt)
{
    size_t pushed = 0;
    for (auto& target : ioStmt.Targets) {
        // Targets are evaluated one after the other with the earlier ones already pushed, so in
        // "with A, B do" the name B may be a field of A.
        TInfo info = Value(*target);
        if (IsError(info.Type))
            continue;
        TTypeKind kind = info.Type->Kind;
        if (kind != TTypeKind::Record && kind != TTypeKind::Interface && kind != TTypeKind::Class) {
            Error(target->Pos,
                "Record, interface or class expected, got '" + TypeName(info.Type) + "'");
            continue;
        }
        // Read-only and not assignable are merged into one flag here, so the fields of a const
        // record parameter cannot be assigned through the with statement either.
        fWiths.push_back({ info.Type, info.LValue && !info.ReadOnly });
        ++pushed;
    }
    Statement(*ioStmt.Then);
    // Takes off as many entries as were pushed. Targets refused above were not counted, so entries
    // of an enclosing with statement stay.
    fWiths.resize(fWiths.size() - pushed);
}

// Compatibility --------------------------------------------------------------------

namespace {

    // Tells which types may go into a Variant and come out of one. Sets, records, arrays, classes,
    // routines and nil are left out. BaseType comes first, so a subrange is judged by its base.
    bool IsSimpleForVariant(const TType* iType)
    {
        switch (BaseType(iType)->Kind) {
        case TTypeKind::Boolean:
        case TTypeKind::Integer:
        case TTypeKind::Char:
        case TTypeKind::Float:
        case TTypeKind::String:
        case TTypeKind::Variant:
        case TTypeKind::Enumeration:
        case TTypeKind::Interface:
        case TTypeKind::Error:
            return true;
        default:
            return false;
        }
    }

    // Integers of different sizes belong together, as do character types of different widths, and
    // subranges count as their base. Enumerations match only if they are the same type. Whether a
    // value fits is not looked at here; CheckAssignable does that for constants.
    bool SameOrdinalFamily(const TType* iA, const TType* iB)
    {
        iA = BaseType(iA);
        iB = BaseType(iB);
        if (iA->Kind == TTypeKind::Error || iB->Kind == TTypeKind::Error)
            return true;
        if (iA->Kind != iB->Kind)
            return false;
        if (iA->Kind == TTypeKind::Enumeration)
            return iA == iB;
        return true;
    }

    bool IsArray(const TType* iType)
    {
        return iType->Kind == TTypeKind::StaticArray || iType->Kind == TTypeKind::DynamicArray
            || iType->Kind == TTypeKind::OpenArray;
    }

    // The kinds that can be compared with nil and that Assigned accepts.
    bool IsReference(const TType* iType)
    {
        switch (iType->Kind) {
        case TTypeKind::Interface:
        case TTypeKind::Class:
        case TTypeKind::Procedural:
        case TTypeKind::DynamicArray:
        case TTypeKind::Nil:
            return true;
        default:
            return false;
        }
    }

} // namespace

// Decides by type alone; the value of a constant is looked at in CheckAssignable. A missing type
// or an Error type accepts everything, so that untyped parameters work and one mistake is not
// reported twice.
bool TChecker::Assignable(const TType* iTo, const TInfo& iFrom) const
{
    const TType* from = iFrom.Type;
    if (!iTo || !from || IsError(iTo) || IsError(from))
        return true;
    if (SameType(iTo, from))
        return true;
    const TType* to = BaseType(iTo);
    from = BaseType(from);
    // Variants are settled before the switch because the rule works in both directions and does
    // not depend on the other side's kind beyond IsSimpleForVariant.
    if (to->Kind == TTypeKind::Variant)
        return IsSimpleForVariant(from);
    if (from->Kind == TTypeKind::Variant)
        return IsSimpleForVariant(to);
    switch (to->Kind) {
    case TTypeKind::Boolean:
    case TTypeKind::Integer:
    case TTypeKind::Char:
    case TTypeKind::Enumeration:
        return IsOrdinal(from) && SameOrdinalFamily(to, from);
    case TTypeKind::Float:
        return IsNumeric(from);
    case TTypeKind::String:
        return IsString(from) || IsChar(from);
    case TTypeKind::Set:
        // The set [] has no element type and fits every set type; otherwise the elements must
        // belong to the same family.
        return from->Kind == TTypeKind::Set
            && (!from->Element || !to->Element || SameOrdinalFamily(to->Element, from->Element));
    case TTypeKind::Interface:
    case TTypeKind::Class:
        // Nil fits, and so does a descendant of the target, but not an ancestor: that direction
        // needs a cast or "as". Classes and interfaces do not mix here.
        return from->Kind == TTypeKind::Nil || (from->Kind == to->Kind && InheritsFrom(from, to));
    case TTypeKind::Procedural:
        return from->Kind == TTypeKind::Nil
            || (from->Kind == TTypeKind::Procedural
                && SameSignature(*to->Signature, *from->Signature));
    case TTypeKind::DynamicArray:
        return from->Kind == TTypeKind::Nil;
    case TTypeKind::OpenArray:
        // An open array takes a static, dynamic or open array, provided the element types are the
        // same; elements that are merely assignable are not enough.
        return IsArray(from) && SameType(to->Element, from->Element);
    case TTypeKind::ArrayOfConst:
        return from->Kind == TTypeKind::ArrayOfConst;
    default:
        return false;
    }
}

bool TChecker::CheckAssignable(TSourcePos iPos, const TType* iTo, const TInfo& iFrom)
{
    if (!Assignable(iTo, iFrom)) {
        Incompatible(iPos, iFrom.Type, iTo);
        return false;
    }
    if (iFrom.IsConst && iTo && IsOrdinal(iTo) && !IsError(iTo)
        && iFrom.Const.Kind == TConstValue::TKind::Int) {
        // A subrange is tested against its own bounds, other types against those of their base: 11
        // assigned to a variable of type 1..10 is reported although both are integers.
        const TType* target = iTo->Kind == TTypeKind::Subrange ? iTo : BaseType(iTo);
        // Constants are held as signed 64-bit numbers, so a large unsigned value looks negative:
        // 18446744073709551615 is stored as -1. The comparison with the bounds would mislead, so
        // it is left out for this type.
        bool unsigned64
            = target->Kind == TTypeKind::Integer && target->Size == 8 && !target->Signed;
        if (!unsigned64 && (iFrom.Const.Int < target->Low || iFrom.Const.Int > target->High)) {
            Error(iPos,
                "Constant " + std::to_string(iFrom.Const.Int) + " out of range for '"
                    + TypeName(iTo) + "'");
            return false;
        }
    }
    return true;
}

// Looser than Assignable, since neither side is the target: numbers of any two types may be
// compared, and so may strings with characters. A missing element type, as in [], matches every
// set.
bool TChecker::Comparable(const TType* iA, const TType* iB) const
{
    if (IsError(iA) || IsError(iB))
        return true;
    const TType* a = BaseType(iA);
    const TType* b = BaseType(iB);
    if (a->Kind == TTypeKind::Variant)
        return IsSimpleForVariant(b);
    if (b->Kind == TTypeKind::Variant)
        return IsSimpleForVariant(a);
    if (IsNumeric(a) && IsNumeric(b))
        return true;
    if ((IsString(a) || IsChar(a)) && (IsString(b) || IsChar(b)))
        return true;
    if (IsOrdinal(a) && IsOrdinal(b))
        return SameOrdinalFamily(a, b);
    if (a->Kind == TTypeKind::Set && b->Kind == TTypeKind::Set)
        return !a->Element || !b->Element || SameOrdinalFamily(a->Element, b->Element);
    if (IsReference(a) && IsReference(b)) {
        if (a->Kind == TTypeKind::Nil || b->Kind == TTypeKind::Nil)
            return true;
        if (a->Kind != b->Kind)
            return false;
        // Either side may be the ancestor, because a variable of the base type can hold an object
        // of the derived one.
        if (a->Kind == TTypeKind::Interface || a->Kind == TTypeKind::Class)
            return InheritsFrom(a, b) || InheritsFrom(b, a);
        return SameType(a, b);
    }
    return false;
}

const TType* TChecker::ArithmeticType(const TType* iA, const TType* iB) const
{
    const TType* a = BaseType(iA);
    const TType* b = BaseType(iB);
    if (IsFloat(a) || IsFloat(b)) {
        // An operand of 10 bytes makes the result Extended. Single comes out when no float operand
        // is wider than four bytes, so Single with an integer stays Single; the remaining mixtures
        // give Double.
        if ((IsFloat(a) && a->Size == 10) || (IsFloat(b) && b->Size == 10))
            return fSystem.Extended;
        if ((!IsFloat(a) || a->Size == 4) && (!IsFloat(b) || b->Size == 4))
            return fSystem.Single;
        return fSystem.Double;
    }
    // Two unsigned 8-byte operands give UInt64; one mixed with another integer type gives Int64.
    if (a->Size == 8 || b->Size == 8)
        return (a->Size == 8 && !a->Signed && b->Size == 8 && !b->Signed) ? fSystem.UInt64
                                                                          : fSystem.Int64;
    bool aUnsigned32 = a->Size == 4 && !a->Signed;
    bool bUnsigned32 = b->Size == 4 && !b->Signed;
    // An unsigned 4-byte operand with a signed one needs Int64 to cover both ranges, while with an
    // unsigned one it stays Cardinal. Smaller types are widened, so two bytes give Integer.
    if (aUnsigned32 || bUnsigned32) {
        bool otherSigned = (aUnsigned32 ? b : a)->Signed;
        return otherSigned ? fSystem.Int64 : fSystem.Cardinal;
    }
    return fSystem.Integer;
}

// Searches from the type up through its parents, so a method declared again hides the inherited
// one. oIndex is the position within the owner that is returned, not a count from the root.
// Methods with an empty key are passed over, and both outputs are left alone when nothing is
// found.
const TType* TChecker::MethodOwner(
    const TType* iType, const std::string& iKey, int& oIndex, const TMethod*& oMethod) const
{
    for (const TType* type = iType; type; type = type->Parent)
        for (size_t i = 0; i < type->Methods.size(); ++i)
            if (!type->Methods[i].Key.empty() && type->Methods[i].Key == iKey) {
                oIndex = static_cast<int>(i);
                oMethod = &type->Methods[i];
                return type;
            }
    return nullptr;
}

// Expressions ----------------------------------------------------------------------

namespace {

    // The counterpart of IntegerConstantType for computed values, which may be negative: -1 is
    // Integer, 3000000000 Cardinal, -3000000000 Int64. It does not return UInt64.
    const TType* IntConstType(const TSystemTypes& iSystem, std::int64_t iValue)
    {
        if (iValue >= INT32_MIN && iValue <= INT32_MAX)
            return iSystem.Integer;
        if (iValue >= 0 && iValue <= static_cast<std::int64_t>(UINT32_MAX))
            return iSystem.Cardinal;
        return iSystem.Int64;
    }

} // namespace

// Stores the type in the tree node and turns a missing type into the Error type, so
// "Finish(ioExpr, {})" is the way to return after an error. It may run more than once for a node;
// the last type stays.
TChecker::TInfo TChecker::Finish(TExpr& ioExpr, TInfo iInfo)
{
    if (!iInfo.Type)
        iInfo.Type = fSystem.Error;
    ioExpr.Type = iInfo.Type;
    return iInfo;
}

// Designate says what an expression names; this adds the rule that a routine named without
// parentheses is called. Code that needs the routine or type itself goes to Designate.
TChecker::TInfo TChecker::Expr(TExpr& ioExpr, const TType* iExpected)
{
    if (++fDepth > kMaxDepth) {
        --fDepth;
        Error(ioExpr.Pos, "Nesting too deep");
        return Finish(ioExpr, {});
    }
    struct TLeave {
        int& Depth;
        ~TLeave() { --Depth; }
    } leave { fDepth };

    TInfo info = Designate(ioExpr, iExpected);
    // The name stays a reference after "@", or where a procedural type is expected: the right side
    // of an assignment to a procedural variable is stored, while the same name in a sum is called.
    // Builtin routines cannot be referred to this way.
    bool reference = ioExpr.Kind == TExprKind::AddressOf
        || (info.Routine && info.Routine->Kind == TSymbolKind::Routine && iExpected
            && iExpected->Kind == TTypeKind::Procedural);
    if ((info.Routine || info.Method) && !reference)
        info = ImplicitCall(ioExpr, info);
    return Finish(ioExpr, info);
}

// Used where something has to be computed with. Expr lets a procedure call and a type name
// through, and both are refused here, so callers can take the result as a value or an Error type.
TChecker::TInfo TChecker::Value(TExpr& ioExpr, const TType* iExpected)
{
    TInfo info = Expr(ioExpr, iExpected);
    if (info.NoValue) {
        Error(ioExpr.Pos, "Expression has no value");
        return Finish(ioExpr, {});
    }
    if (info.TypeRef) {
        Error(ioExpr.Pos, "Type '" + TypeName(info.TypeRef) + "' is not a value");
        return Finish(ioExpr, {});
    }
    return info;
}

TChecker::TInfo TChecker::ImplicitCall(TExpr& ioExpr, TInfo iInfo)
{
    // The callees take the argument list by non-const reference, so an empty list that outlives
    // the call is needed. They do not add to it, which is why it can be shared.
    static std::vector<std::unique_ptr<TExpr>> noArgs;
    ioExpr.Invoked = true;
    if (iInfo.Routine && iInfo.Routine->Kind == TSymbolKind::Builtin)
        return Builtin(ioExpr.Pos, noArgs, iInfo.Routine->Builtin);
    const TSignature& signature = iInfo.Routine ? *iInfo.Routine->Signature : *iInfo.Method;
    return CallSignature(ioExpr.Pos, noArgs, signature);
}

TChecker::TInfo TChecker::Designate(TExpr& ioExpr, const TType* iExpected)
{
    TInfo info;
    switch (ioExpr.Kind) {
    case TExprKind::Integer:
        info.Type = IntegerConstantType(ioExpr.IntValue);
        info.IsConst = true;
        info.Const.Kind = TConstValue::TKind::Int;
        // The 64 bits are kept as they are, so a literal above the signed maximum becomes negative
        // here; its type, UInt64, tells how to read it.
        info.Const.Int = static_cast<std::int64_t>(ioExpr.IntValue);
        return Finish(ioExpr, info);
    case TExprKind::Float:
        info.Type = fSystem.Extended;
        info.IsConst = true;
        info.Const.Kind = TConstValue::TKind::Float;
        info.Const.Float = ioExpr.FloatValue;
        return Finish(ioExpr, info);
    case TExprKind::String:
        info.IsConst = true;
        // Characters are counted, not bytes, so 'é' is a Char although it takes two bytes. The
        // empty literal and longer ones are strings. Assignable and the operators let a Char stand
        // for a string, so the choice does no harm in text.
        if (CodePoints(ioExpr.Text) == 1) {
            info.Type = fSystem.Char;
            info.Const.Kind = TConstValue::TKind::Int;
            info.Const.Int = FirstCodePoint(ioExpr.Text);
        } else {
            info.Type = fSystem.String;
            info.Const.Kind = TConstValue::TKind::String;
            info.Const.Text = ioExpr.Text;
        }
        return Finish(ioExpr, info);
    case TExprKind::Nil:
        info.Type = fSystem.Nil;
        return Finish(ioExpr, info);
    case TExprKind::Name:
        return Name(ioExpr);
    case TExprKind::Field: {
        // The left side goes through Expr, so a function named without parentheses is called and
        // the field is looked up in its result.
        TInfo base = Expr(*ioExpr.Left);
        return Member(ioExpr, base);
    }
    case TExprKind::Index:
        return Index(ioExpr);
    case TExprKind::Call:
        return Call(ioExpr);
    case TExprKind::Unary:
        return Unary(ioExpr);
    case TExprKind::Binary:
        // Set constructors, case labels and array constructors look for ranges themselves before
        // evaluating their parts, so a range that arrives here stands where none belongs.
        if (ioExpr.Op == TTokenKind::DotDot) {
            Error(ioExpr.Pos, "Range not allowed here");
            return Finish(ioExpr, {});
        }
        return Binary(ioExpr);
    case TExprKind::SetConstructor:
        return SetConstructor(ioExpr, iExpected);
    case TExprKind::AddressOf: {
        TInfo target = Designate(*ioExpr.Left, nullptr);
        // Designate did not call the routine, so its symbol is still in the result. Builtins and
        // methods have no routine symbol of the wanted kind and are refused.
        if (!target.Routine || target.Routine->Kind != TSymbolKind::Routine) {
            if (!IsError(target.Type))
                Error(ioExpr.Pos, "Routine expected after '@'");
            return Finish(ioExpr, {});
        }
        ioExpr.Symbol = target.Routine;
        target.Routine = target.Routine;
        return Finish(ioExpr, target);
    }
    }
    return Finish(ioExpr, info);
}

TChecker::TInfo TChecker::Name(TExpr& ioExpr)
{
    // With targets are searched before the scopes, innermost first, so a field hides a variable of
    // the same name. Records are searched by field; classes and interfaces by method and then by
    // property, up through their parents.
    for (size_t i = fWiths.size(); i-- > 0;) {
        const TType* type = fWiths[i].Type;
        bool found = false;
        if (type->Kind == TTypeKind::Record) {
            for (const auto& field : type->Fields)
                found = found || field.Key == ioExpr.Key;
        } else {
            int index = 0;
            const TMethod* method = nullptr;
            found = MethodOwner(type, ioExpr.Key, index, method) != nullptr;
            for (const TType* t = type; t && !found; t = t->Parent)
                for (const auto& property : t->Properties)
                    found = found || property.Key == ioExpr.Key;
        }
        if (found) {
            // The level is the position in the with stack, 0 for the outermost. Member then
            // resolves the name as if the target had been written in front of it.
            ioExpr.WithLevel = static_cast<int>(i);
            TInfo base;
            base.Type = type;
            base.LValue = fWiths[i].LValue;
            return Member(ioExpr, base);
        }
    }
    TSymbol* symbol = fScope->Find(ioExpr.Key);
    if (!symbol) {
        Error(ioExpr.Pos, "Unknown identifier '" + ioExpr.Text + "'");
        return Finish(ioExpr, {});
    }
    ioExpr.Symbol = symbol;
    TInfo info;
    switch (symbol->Kind) {
    case TSymbolKind::Constant:
        info.Type = symbol->Type;
        // A constant whose declaration failed has the Error type and does not count as constant,
        // so its empty value is not folded into other expressions.
        info.IsConst = !IsError(symbol->Type);
        info.Const = symbol->Value;
        break;
    case TSymbolKind::Variable:
        info.Type = symbol->Type;
        info.LValue = true;
        info.ReadOnly = symbol->ReadOnly;
        break;
    case TSymbolKind::Type:
        info.Type = symbol->Type;
        info.TypeRef = symbol->Type;
        break;
    case TSymbolKind::Routine: {
        // The name of a routine gets a procedural type made from its signature, so that it can be
        // compared with and assigned to procedural variables under the usual rules.
        TType* type = fTypes.New(TTypeKind::Procedural);
        type->Signature = symbol->Signature;
        info.Type = type;
        info.Routine = symbol;
        break;
    }
    case TSymbolKind::Builtin:
        // A builtin has no signature to make a type from. The Error type is a filler here; the
        // Routine field is what Call and ImplicitCall go by.
        info.Type = fSystem.Error;
        info.Routine = symbol;
        break;
    }
    return Finish(ioExpr, info);
}

TChecker::TInfo TChecker::Member(TExpr& ioExpr, const TInfo& iBase)
{
    const TType* type = BaseType(iBase.Type);
    TInfo info;
    if (IsError(type))
        return Finish(ioExpr, info);
    auto unknown = [&]() {
        Error(ioExpr.Pos,
            "Unknown identifier '" + ioExpr.Text + "' in '" + TypeName(iBase.Type) + "'");
        return Finish(ioExpr, {});
    };
    auto method = [&](const TType* iOwner, const TMethod& iMethod, int iIndex, bool iInterface) {
        // rfind with position 0 can match at the start of the name only, so this is a test for a
        // prefix. Such methods and those marked as not callable are found by name but refused,
        // which gives a clearer message than an unknown identifier.
        if (UpperCase(iMethod.Name).rfind("FILTEREDMETHOD_", 0) == 0 || !iMethod.Callable) {
            Error(ioExpr.Pos, "Method '" + iMethod.Name + "' cannot be called from scripts");
            return Finish(ioExpr, {});
        }
        // An interface method is numbered through the whole chain of parents: the first slot of
        // the owner plus the position in it, so with a first slot of 3 the method at position 2
        // gets 5. A class method keeps its position within the owner.
        ioExpr.Member = iInterface ? FirstSlot(iOwner) + iIndex : iIndex;
        TType* procedural = fTypes.New(TTypeKind::Procedural);
        procedural->Signature = iMethod.Signature;
        procedural->OfObject = true;
        info.Type = procedural;
        info.Method = iMethod.Signature;
        return Finish(ioExpr, info);
    };
    // The left side is a class name, as in TSomething.Create, where constructors alone can be
    // reached.
    if (iBase.TypeRef) {
        if (type->Kind != TTypeKind::Class)
            return unknown();
        int index = 0;
        const TMethod* found = nullptr;
        const TType* owner = MethodOwner(type, ioExpr.Key, index, found);
        if (!owner || !found->Signature->IsConstructor)
            return unknown();
        if (found->Signature->Result != type) {
            // An inherited constructor makes an object of the class it is called on.
            TMethod constructor = *found;
            // The signature is shared with the ancestor's method, so the result is changed in a
            // copy; a change in place would alter the constructor for the ancestor as well.
            auto signature = std::make_shared<TSignature>(*found->Signature);
            signature->Result = type;
            constructor.Signature = signature;
            return method(owner, constructor, index, false);
        }
        return method(owner, *found, index, false);
    }
    switch (type->Kind) {
    case TTypeKind::Record:
        for (size_t i = 0; i < type->Fields.size(); ++i)
            if (type->Fields[i].Key == ioExpr.Key) {
                ioExpr.Member = static_cast<int>(i);
                info.Type = type->Fields[i].Type;
                // A field can be assigned if its record can, and is read-only if the record is, so
                // the fields of a const parameter are protected with it.
                info.LValue = iBase.LValue;
                info.ReadOnly = iBase.ReadOnly;
                return Finish(ioExpr, info);
            }
        return unknown();
    case TTypeKind::Interface:
    case TTypeKind::Class: {
        int index = 0;
        const TMethod* found = nullptr;
        if (const TType* owner = MethodOwner(type, ioExpr.Key, index, found)) {
            // On an object, as opposed to a class name, a constructor is treated as unknown.
            if (found->Signature->IsConstructor)
                return unknown();
            return method(owner, *found, index, type->Kind == TTypeKind::Interface);
        }
        for (const TType* t = type; t; t = t->Parent)
            for (size_t i = 0; i < t->Properties.size(); ++i)
                if (t->Properties[i].Key == ioExpr.Key) {
                    ioExpr.Member = static_cast<int>(i);
                    info.Type = t->Properties[i].Type;
                    // Whether a property can be assigned depends on the property alone, not on how
                    // the object was reached: a read-only variable that holds an object still lets
                    // its properties be set.
                    info.LValue = !t->Properties[i].ReadOnly;
                    // An indexed property is not complete yet; Index uses this link to check the
                    // first argument in brackets against the property's index type.
                    if (t->Properties[i].IndexType)
                        info.Indexed = &t->Properties[i];
                    return Finish(ioExpr, info);
                }
        return unknown();
    }
    default:
        return unknown();
    }
}

TChecker::TInfo TChecker::Index(TExpr& ioExpr)
{
    TInfo base = Value(*ioExpr.Left);
    // The element starts as a copy of the base, so it inherits whether it can be assigned: an
    // element of a const array parameter is read-only. It is not constant, even if the base is.
    TInfo info = base;
    info.IsConst = false;
    const TProperty* indexed = base.Indexed;
    if (!indexed && !IsError(base.Type) && BaseType(base.Type)->Kind == TTypeKind::Class)
        // obj[i]: the class's default property.
        for (const TType* t = BaseType(base.Type); t && !indexed; t = t->Parent)
            for (const auto& property : t->Properties)
                if (property.Default)
                    indexed = &property;
    size_t first = 0;
    // The property takes the first argument, and the others index the value it returns: in
    // Items[2, 3] the 2 goes to the property and the 3 to its value. With no property the loop
    // below begins at the first argument.
    if (indexed && !ioExpr.Args.empty()) {
        TInfo index = Value(*ioExpr.Args[0], indexed->IndexType);
        if (!Assignable(indexed->IndexType, index))
            Incompatible(ioExpr.Args[0]->Pos, index.Type, indexed->IndexType);
        info.Type = indexed->Type;
        info.LValue = !indexed->ReadOnly;
        info.Indexed = nullptr;
        first = 1;
    }
    // a[i, j] is handled like a[i][j]: each round replaces the type by that of the element, and
    // the next argument indexes that. After an error the arguments left over are still visited for
    // their own errors.
    for (size_t at = first; at < ioExpr.Args.size(); ++at) {
        auto& arg = ioExpr.Args[at];
        const TType* type = BaseType(info.Type);
        if (IsError(type)) {
            Value(*arg);
            continue;
        }
        TInfo index;
        switch (type->Kind) {
        case TTypeKind::String:
            index = Value(*arg, fSystem.Integer);
            if (!IsInteger(index.Type))
                Incompatible(arg->Pos, index.Type, fSystem.Integer);
            // A string of one-byte units yields AnsiChar, other strings yield Char.
            info.Type = type->Size == 1 ? fSystem.AnsiChar : fSystem.Char;
            break;
        case TTypeKind::StaticArray:
            index = Value(*arg, type->Index);
            if (!Assignable(type->Index, index))
                Incompatible(arg->Pos, index.Type, type->Index);
            else if (index.IsConst && (index.Const.Int < type->Low || index.Const.Int > type->High))
                Error(arg->Pos, "Index " + std::to_string(index.Const.Int) + " out of range");
            info.Type = type->Element;
            break;
        case TTypeKind::DynamicArray:
        case TTypeKind::OpenArray:
            index = Value(*arg, fSystem.Integer);
            if (!IsInteger(index.Type))
                Incompatible(arg->Pos, index.Type, fSystem.Integer);
            info.Type = type->Element;
            break;
        case TTypeKind::Variant:
            // The type stays Variant, so further arguments are accepted in the same way.
            Value(*arg);
            break;
        default:
            Error(ioExpr.Pos, "Array or string expected, got '" + TypeName(info.Type) + "'");
            info.Type = fSystem.Error;
            break;
        }
    }
    return Finish(ioExpr, info);
}

TChecker::TInfo TChecker::Call(TExpr& ioExpr)
{
    // Designate keeps the callee from being called on its own before the arguments are applied.
    // The kinds of callee are then tried in turn: type cast, builtin, routine, method and last a
    // procedural value, such as a variable or the result of another call.
    TInfo callee = Designate(*ioExpr.Left, nullptr);
    ioExpr.Invoked = !callee.TypeRef;
    // Copied up from the callee's node, so the call node itself says which routine or method it
    // runs.
    ioExpr.Symbol = ioExpr.Left->Symbol;
    ioExpr.Member = ioExpr.Left->Member;
    if (callee.TypeRef)
        return Finish(ioExpr, Cast(ioExpr, callee.TypeRef));
    if (callee.Routine && callee.Routine->Kind == TSymbolKind::Builtin)
        return Finish(ioExpr, Builtin(ioExpr.Pos, ioExpr.Args, callee.Routine->Builtin));
    if (callee.Routine)
        return Finish(ioExpr, CallSignature(ioExpr.Pos, ioExpr.Args, *callee.Routine->Signature));
    if (callee.Method)
        return Finish(ioExpr, CallSignature(ioExpr.Pos, ioExpr.Args, *callee.Method));
    const TType* type = BaseType(callee.Type);
    if (type->Kind == TTypeKind::Procedural)
        return Finish(ioExpr, CallSignature(ioExpr.Pos, ioExpr.Args, *type->Signature));
    // Nothing here can be called, but the arguments are visited so that their errors are reported
    // too.
    for (auto& arg : ioExpr.Args)
        Value(*arg);
    if (!IsError(type))
        Error(ioExpr.Pos, "Expression cannot be called");
    return Finish(ioExpr, {});
}

TChecker::TInfo TChecker::CallSignature(
    TSourcePos iPos, std::vector<std::unique_ptr<TExpr>>& ioArgs, const TSignature& iSignature)
{
    if (ioArgs.size() < iSignature.RequiredCount())
        Error(iPos, "Not enough parameters");
    else if (ioArgs.size() > iSignature.Params.size())
        Error(ioArgs[iSignature.Params.size()]->Pos, "Too many parameters");
    for (size_t i = 0; i < ioArgs.size(); ++i) {
        if (i < iSignature.Params.size())
            Argument(*ioArgs[i], iSignature.Params[i]);
        else
            Expr(*ioArgs[i]);
    }
    TInfo info;
    // A procedure gives the Error type together with NoValue. Value tests NoValue first, so the
    // use of its result is reported once, and the type then keeps other checks quiet.
    info.Type = iSignature.Result ? iSignature.Result : fSystem.Error;
    info.NoValue = !iSignature.Result;
    return info;
}

void TChecker::Argument(TExpr& ioArg, const TParam& iParam)
{
    if (iParam.Mode == TParamMode::Var || iParam.Mode == TParamMode::Out) {
        TInfo info = Expr(ioArg, iParam.Type);
        if (IsError(info.Type))
            return;
        // By reference the argument must be something that can be assigned, not a computed value.
        if (!info.LValue || info.NoValue) {
            Error(ioArg.Pos, "Variable required");
            return;
        }
        if (info.ReadOnly) {
            Error(ioArg.Pos, "Read-only variable cannot be passed by reference");
            return;
        }
        if (!iParam.Type)
            return;
        // A reference parameter needs the same type, not just an assignable one, because the
        // routine may write through it. For an open array it is enough that the elements have the
        // same type, whichever kind of array is passed.
        bool same = iParam.Type->Kind == TTypeKind::OpenArray ? IsArray(BaseType(info.Type))
                && SameType(iParam.Type->Element, BaseType(info.Type)->Element)
                                                              : SameType(iParam.Type, info.Type);
        if (!same)
            Error(ioArg.Pos,
                "Incompatible types for var parameter: got '" + TypeName(info.Type)
                    + "', expected '" + TypeName(iParam.Type) + "'");
        return;
    }
    TInfo info = Value(ioArg, iParam.Type);
    if (iParam.Type)
        CheckAssignable(ioArg.Pos, iParam.Type, info);
}

TChecker::TInfo TChecker::Cast(TExpr& ioCall, const TType* iTarget)
{
    TInfo info;
    // The result has the target type even if the cast is refused, so the expression around it is
    // checked as the script means it. LValue is not set, so a cast cannot be assigned to.
    info.Type = iTarget;
    if (ioCall.Args.size() != 1) {
        Error(ioCall.Pos, "A type cast takes one value");
        for (auto& arg : ioCall.Args)
            Value(*arg);
        return info;
    }
    TInfo from = Value(*ioCall.Args[0]);
    if (IsError(from.Type) || IsError(iTarget))
        return info;
    const TType* to = BaseType(iTarget);
    const TType* source = BaseType(from.Type);
    // Ordinals convert among each other and numbers to floats, but a float does not convert to an
    // ordinal. A class converts to a class and an interface to an interface, without a test
    // whether the two are related.
    bool ok = SameType(to, source) || (IsOrdinal(to) && IsOrdinal(source))
        || (IsFloat(to) && IsNumeric(source))
        || (IsString(to) && (IsString(source) || IsChar(source)))
        || (to->Kind == TTypeKind::Interface
            && (source->Kind == TTypeKind::Interface || source->Kind == TTypeKind::Nil))
        || (to->Kind == TTypeKind::Class
            && (source->Kind == TTypeKind::Class || source->Kind == TTypeKind::Nil))
        || (to->Kind == TTypeKind::Variant && IsSimpleForVariant(source))
        || (source->Kind == TTypeKind::Variant && IsSimpleForVariant(to));
    if (!ok) {
        Error(ioCall.Pos,
            "Invalid type cast from '" + TypeName(from.Type) + "' to '" + TypeName(iTarget) + "'");
        return info;
    }
    if (from.IsConst && IsOrdinal(to) && from.Const.Kind == TConstValue::TKind::Int) {
        info.IsConst = true;
        info.Const = from.Const;
    } else if (from.IsConst && IsFloat(to)) {
        // A constant stays constant through a cast and takes the form of the target: an Int 3 cast
        // to a float type becomes Float 3.0, and the character code 97 cast to a string type
        // becomes the text "a".
        info.IsConst = true;
        info.Const.Kind = TConstValue::TKind::Float;
        info.Const.Float = ConstFloat(from.Const);
    } else if (from.IsConst && IsString(to)) {
        info.IsConst = true;
        info.Const.Kind = TConstValue::TKind::String;
        info.Const.Text = ConstText(from.Const, from.Type);
    }
    return info;
}

TChecker::TInfo TChecker::Unary(TExpr& ioExpr)
{
    TInfo operand = Value(*ioExpr.Left);
    const TType* type = BaseType(operand.Type);
    TInfo info;
    if (IsError(type))
        return Finish(ioExpr, info);
    if (type->Kind == TTypeKind::Variant) {
        info.Type = fSystem.Variant;
        return Finish(ioExpr, info);
    }
    bool isNot = ioExpr.Op == TTokenKind::Not;
    // "not" takes Booleans and integers; the sign operators take numbers, floats included.
    if (isNot ? !(IsBoolean(type) || IsInteger(type)) : !IsNumeric(type)) {
        Error(ioExpr.Pos,
            "Operator " + OpText(ioExpr.Op) + " cannot be applied to '" + TypeName(operand.Type)
                + "'");
        return Finish(ioExpr, info);
    }
    // Integers below four bytes are computed as Integer. The base type is used, so the result of
    // an operator is not bound to the limits of a subrange.
    info.Type = IsInteger(type) && type->Size < 4 ? fSystem.Integer : type;
    if (operand.IsConst) {
        info.IsConst = true;
        info.Const = operand.Const;
        if (isNot && IsBoolean(type)) {
            // A Boolean flips between 0 and 1, whereas an integer has its bits inverted below: not
            // 5 is -6.
            info.Const.Int = operand.Const.Int ? 0 : 1;
        } else if (isNot) {
            info.Const.Int = ~operand.Const.Int;
        } else if (ioExpr.Op == TTokenKind::Minus) {
            if (operand.Const.Kind == TConstValue::TKind::Float) {
                info.Const.Float = -operand.Const.Float;
            } else if (operand.Const.Int == INT64_MIN) {
                Error(ioExpr.Pos, "Overflow in constant expression");
                return Finish(ioExpr, {});
            } else {
                info.Const.Int = -operand.Const.Int;
                // The type is chosen again for the negative value: the literal 2147483648 is
                // Cardinal, but -2147483648 fits Integer.
                info.Type = IntConstType(fSystem, info.Const.Int);
            }
        }
    }
    return Finish(ioExpr, info);
}

TChecker::TInfo TChecker::Binary(TExpr& ioExpr)
{
    TTokenKind op = ioExpr.Op;
    TInfo info;
    if (op == TTokenKind::Is || op == TTokenKind::As) {
        TInfo left = Value(*ioExpr.Left);
        // The right side is a type name, which Value would refuse, so Expr is used and TypeRef is
        // examined.
        TInfo right = Expr(*ioExpr.Right);
        if (IsError(left.Type) || IsError(right.Type))
            return Finish(ioExpr, info);
        const TType* target = right.TypeRef;
        TTypeKind kind = BaseType(left.Type)->Kind;
        if (!target || (target->Kind != TTypeKind::Interface && target->Kind != TTypeKind::Class)) {
            Error(ioExpr.Right->Pos, "Class or interface type expected");
            return Finish(ioExpr, info);
        }
        // "is" needs a class on both sides or an interface on both; "as" may also go from one kind
        // to the other.
        if ((kind != TTypeKind::Interface && kind != TTypeKind::Class)
            || (op == TTokenKind::Is && kind != target->Kind)) {
            Error(ioExpr.Pos,
                "Operator " + OpText(op) + " cannot be applied to '" + TypeName(left.Type) + "'");
            return Finish(ioExpr, info);
        }
        info.Type = op == TTokenKind::Is ? fSystem.Boolean : target;
        return Finish(ioExpr, info);
    }
    TInfo left = Value(*ioExpr.Left);
    const TType* rightExpected = op == TTokenKind::In ? nullptr : left.Type;
    // The left type guides the right side for sets and procedural values alone: in "s = [1, 2]"
    // the brackets take the element type of s, and a routine compared with a procedural variable
    // is not called. For "in" the left side is an element, not a set, so it gives no hint.
    if (rightExpected && rightExpected->Kind != TTypeKind::Set
        && rightExpected->Kind != TTypeKind::Procedural)
        rightExpected = nullptr;
    TInfo right = Value(*ioExpr.Right, rightExpected);
    const TType* a = BaseType(left.Type);
    const TType* b = BaseType(right.Type);
    if (IsError(a) || IsError(b))
        return Finish(ioExpr, info);
    auto fail = [&]() {
        Error(ioExpr.Pos,
            "Operator " + OpText(op) + " cannot be applied to '" + TypeName(left.Type) + "' and '"
                + TypeName(right.Type) + "'");
        return Finish(ioExpr, {});
    };
    bool variant = a->Kind == TTypeKind::Variant || b->Kind == TTypeKind::Variant;
    bool sets = a->Kind == TTypeKind::Set && b->Kind == TTypeKind::Set;
    const TType* type = nullptr;
    switch (op) {
    case TTokenKind::Plus:
        if (variant)
            type = fSystem.Variant;
        else if (IsNumeric(a) && IsNumeric(b))
            type = ArithmeticType(a, b);
        else if ((IsString(a) || IsChar(a)) && (IsString(b) || IsChar(b)))
            type = (IsString(a) && a->Size == 1 && (!IsString(b) || b->Size == 1))
                ? fSystem.AnsiString
                : fSystem.String;
        else if (sets && Comparable(a, b))
            type = a->Element ? a : b;
        break;
    case TTokenKind::Minus:
    case TTokenKind::Star:
        if (variant)
            type = fSystem.Variant;
        else if (IsNumeric(a) && IsNumeric(b))
            type = ArithmeticType(a, b);
        else if (sets && Comparable(a, b))
            type = a->Element ? a : b;
        break;
    case TTokenKind::Slash:
        if (variant)
            type = fSystem.Variant;
        else if (IsNumeric(a) && IsNumeric(b))
            type = fSystem.Extended;
        break;
    case TTokenKind::Div:
    case TTokenKind::Mod:
    case TTokenKind::Shl:
    case TTokenKind::Shr:
        if (variant)
            type = fSystem.Variant;
        else if (IsInteger(a) && IsInteger(b))
            type = (op == TTokenKind::Shl || op == TTokenKind::Shr)
                ? (a->Size == 8 ? a : ArithmeticType(a, a))
                : ArithmeticType(a, b);
        break;
    case TTokenKind::And:
    case TTokenKind::Or:
    case TTokenKind::Xor:
        if (variant)
            type = fSystem.Variant;
        else if (IsBoolean(a) && IsBoolean(b))
            type = fSystem.Boolean;
        else if (IsInteger(a) && IsInteger(b))
            type = ArithmeticType(a, b);
        break;
    case TTokenKind::Equal:
    case TTokenKind::NotEqual:
        if (Comparable(a, b))
            type = fSystem.Boolean;
        break;
    case TTokenKind::Less:
    case TTokenKind::Greater:
    case TTokenKind::LessEqual:
    case TTokenKind::GreaterEqual:
        // References can be tested for equality but have no order. For sets "<=" and ">=" mean
        // subset and superset, while "<" and ">" have no meaning and are refused.
        if (Comparable(a, b) && !IsReference(a) && !IsReference(b) && !IsBoolean(a)
            && (!sets || op == TTokenKind::LessEqual || op == TTokenKind::GreaterEqual))
            type = fSystem.Boolean;
        else if (IsBoolean(a) && IsBoolean(b))
            type = fSystem.Boolean;
        break;
    case TTokenKind::In:
        if (b->Kind == TTypeKind::Set && IsOrdinal(a)
            && (!b->Element || SameOrdinalFamily(a, b->Element)))
            type = fSystem.Boolean;
        else if (variant)
            type = fSystem.Boolean;
        break;
    default:
        break;
    }
    if (!type)
        return fail();
    // Binary has approved operator and types by now, and FoldBinary depends on that. Variants are
    // left for run time even if the other side is constant.
    if (left.IsConst && right.IsConst && !variant)
        return FoldBinary(ioExpr, op, left, right, type);
    info.Type = type;
    return Finish(ioExpr, info);
}

namespace {

    // The value of a comparison operator on two constants; nothing for any other operator.
    template <typename T>
    std::optional<bool> CompareConstants(TTokenKind iOp, const T& iLeft, const T& iRight)
    {
        switch (iOp) {
        case TTokenKind::Equal:
            return iLeft == iRight;
        case TTokenKind::NotEqual:
            return iLeft != iRight;
        case TTokenKind::Less:
            return iLeft < iRight;
        case TTokenKind::Greater:
            return iLeft > iRight;
        case TTokenKind::LessEqual:
            return iLeft <= iRight;
        case TTokenKind::GreaterEqual:
            return iLeft >= iRight;
        default:
            return std::nullopt;
        }
    }

} // namespace

// Computes an operator on two constants in the form their types call for: membership, then sets,
// texts, floats and last integers, which also covers Booleans and enumerations. The order matters,
// as "in" has an ordinal on the left and a set on the right, and a character with a character is
// text, not a number.
TChecker::TInfo TChecker::FoldBinary(
    TExpr& ioExpr, TTokenKind iOp, const TInfo& iLeft, const TInfo& iRight, const TType* iType)
{
    TInfo info;
    info.Type = iType;
    info.IsConst = true;
    const TConstValue& l = iLeft.Const;
    const TConstValue& r = iRight.Const;
    TConstValue& out = info.Const;
    auto boolean = [&](bool iValue) {
        out.Kind = TConstValue::TKind::Int;
        out.Int = iValue ? 1 : 0;
        return Finish(ioExpr, info);
    };
    auto notConstant = [&]() {
        info.IsConst = false;
        return Finish(ioExpr, info);
    };
    auto failed = [&](const char* iMessage) {
        Error(ioExpr.Pos, iMessage);
        return Finish(ioExpr, {});
    };
    const TType* a = BaseType(iLeft.Type);
    const TType* b = BaseType(iRight.Type);
    if (iOp == TTokenKind::In) {
        // A number outside the 256 bits is in no set; without this test bitset::test would throw.
        if (l.Int < 0 || l.Int > 255)
            return boolean(false);
        return boolean(r.Set.test(static_cast<size_t>(l.Int)));
    }
    if (a->Kind == TTypeKind::Set) {
        switch (iOp) {
        case TTokenKind::Plus:
            out.Kind = TConstValue::TKind::Set;
            out.Set = l.Set | r.Set;
            return Finish(ioExpr, info);
        case TTokenKind::Minus:
            out.Kind = TConstValue::TKind::Set;
            out.Set = l.Set & ~r.Set;
            return Finish(ioExpr, info);
        case TTokenKind::Star:
            out.Kind = TConstValue::TKind::Set;
            out.Set = l.Set & r.Set;
            return Finish(ioExpr, info);
        case TTokenKind::Equal:
            return boolean(l.Set == r.Set);
        case TTokenKind::NotEqual:
            return boolean(l.Set != r.Set);
        case TTokenKind::LessEqual:
            // Subset test: nothing of the left may remain once the members of the right are
            // removed. [1, 2] <= [1, 2, 3] leaves nothing and is true.
            return boolean((l.Set & ~r.Set).none());
        case TTokenKind::GreaterEqual:
            return boolean((r.Set & ~l.Set).none());
        default:
            return notConstant();
        }
    }
    if ((IsString(a) || IsChar(a)) && (IsString(b) || IsChar(b))) {
        // Characters are turned into texts first, so 'a' + 'b' gives "ab" rather than a sum of
        // codes. Comparisons go by the UTF-8 bytes.
        std::string x = ConstText(l, a);
        std::string y = ConstText(r, b);
        if (const std::optional<bool> compared = CompareConstants(iOp, x, y))
            return boolean(*compared);
        switch (iOp) {
        case TTokenKind::Plus:
            out.Kind = TConstValue::TKind::String;
            out.Text = x + y;
            return Finish(ioExpr, info);
        default:
            return notConstant();
        }
    }
    // "/" takes this path for integers too, so 7 / 2 folds to 3.5.
    bool floats = IsFloat(a) || IsFloat(b) || iOp == TTokenKind::Slash;
    if (floats) {
        double x = ConstFloat(l);
        double y = ConstFloat(r);
        if (const std::optional<bool> compared = CompareConstants(iOp, x, y))
            return boolean(*compared);
        out.Kind = TConstValue::TKind::Float;
        switch (iOp) {
        case TTokenKind::Plus:
            out.Float = x + y;
            return Finish(ioExpr, info);
        case TTokenKind::Minus:
            out.Float = x - y;
            return Finish(ioExpr, info);
        case TTokenKind::Star:
            out.Float = x * y;
            return Finish(ioExpr, info);
        case TTokenKind::Slash:
            // The test comes before the division so that the script gets an error where C++ would
            // deliver infinity or not a number.
            if (y == 0)
                return failed("Division by zero");
            out.Float = x / y;
            return Finish(ioExpr, info);
        default:
            return notConstant();
        }
    }
    std::int64_t x = l.Int;
    std::int64_t y = r.Int;
    std::int64_t result = 0;
    bool overflow = false;
    if (const std::optional<bool> compared = CompareConstants(iOp, x, y))
        return boolean(*compared);
    out.Kind = TConstValue::TKind::Int;
    switch (iOp) {
    case TTokenKind::Plus:
        // The builtin functions report overflow without the undefined behaviour a plain signed
        // operation would have; the message is given once, after the switch.
        overflow = __builtin_add_overflow(x, y, &result);
        break;
    case TTokenKind::Minus:
        overflow = __builtin_sub_overflow(x, y, &result);
        break;
    case TTokenKind::Star:
        overflow = __builtin_mul_overflow(x, y, &result);
        break;
    case TTokenKind::Div:
    case TTokenKind::Mod:
        if (y == 0)
            return failed("Division by zero");
        // This quotient does not fit 64 bits, and the division is undefined in C++ and traps on
        // some processors, so it is caught before it is carried out.
        if (x == INT64_MIN && y == -1) {
            overflow = true;
            break;
        }
        // C++ rounds towards zero, and the remainder follows the sign of the dividend: -7 div 2 is
        // -3 and -7 mod 2 is -1.
        result = iOp == TTokenKind::Div ? x / y : x % y;
        break;
    case TTokenKind::And:
        result = x & y;
        break;
    case TTokenKind::Or:
        result = x | y;
        break;
    case TTokenKind::Xor:
        result = x ^ y;
        break;
    case TTokenKind::Shl:
    case TTokenKind::Shr: {
        int width = iType->Size == 8 ? 64 : 32;
        // A shift by a negative count or by the full width is undefined in C++; here it folds to
        // 0.
        if (y < 0 || y >= width) {
            result = 0;
            break;
        }
        // Shifts work on unsigned bits of the operand's width, so Shr fills with zeros: -1 shr 28
        // in 32 bits is FFFFFFFF >> 28 = 15. The second mask drops what Shl pushed out of the 32
        // bits.
        std::uint64_t bits = static_cast<std::uint64_t>(x);
        if (width == 32)
            bits &= 0xFFFFFFFFu;
        bits = iOp == TTokenKind::Shl ? bits << y : bits >> y;
        if (width == 32)
            bits &= 0xFFFFFFFFu;
        result = static_cast<std::int64_t>(bits);
        break;
    }
    default:
        return notConstant();
    }
    if (overflow)
        return failed("Overflow in constant expression");
    out.Int = result;
    // The type of a four-byte result is chosen again by its value: 2147483647 + 1 becomes the
    // Cardinal 2147483648 and not an overflow of Integer. Eight-byte results and Booleans keep
    // their type.
    if (IsInteger(iType) && iType->Size >= 4 && iType->Size < 8)
        info.Type = IntConstType(fSystem, result);
    return Finish(ioExpr, info);
}

// Square brackets are a set or a list of array elements, depending on the expected type. Without
// one they are a set, whose element type is taken from the first member that has a usable one.
TChecker::TInfo TChecker::SetConstructor(TExpr& ioExpr, const TType* iExpected)
{
    TInfo info;
    const TType* expected = iExpected ? BaseType(iExpected) : nullptr;
    if (expected
        && (expected->Kind == TTypeKind::OpenArray || expected->Kind == TTypeKind::DynamicArray
            || expected->Kind == TTypeKind::ArrayOfConst)) {
        // An array constructor: [a, b, c] for an open array or array of const.
        for (auto& arg : ioExpr.Args) {
            if (arg->Kind == TExprKind::Binary && arg->Op == TTokenKind::DotDot) {
                Error(arg->Pos, "Range not allowed here");
                continue;
            }
            TInfo element = Value(*arg, expected->Element);
            // An array of const takes values of mixed types, so its elements are not held to an
            // element type.
            if (expected->Kind != TTypeKind::ArrayOfConst)
                CheckAssignable(arg->Pos, expected->Element, element);
        }
        info.Type = iExpected;
        return Finish(ioExpr, info);
    }
    const TType* element
        = expected && expected->Kind == TTypeKind::Set ? expected->Element : nullptr;
    bool constant = true;
    std::bitset<256> bits;
    // Checks one member or one end of a range. It returns true with the ordinal if that is
    // constant; otherwise it clears "constant" for the whole set in the same statement. A member
    // that is not constant is no error, it just keeps the set from being folded.
    auto member = [&](TExpr& iExpr, std::int64_t& oValue) {
        TInfo value = Value(iExpr, element);
        if (IsError(value.Type))
            return constant = false;
        if (!IsOrdinal(value.Type)) {
            Error(iExpr.Pos, "Ordinal type required");
            return constant = false;
        }
        if (element && !SameOrdinalFamily(element, value.Type)) {
            Incompatible(iExpr.Pos, value.Type, element);
            return constant = false;
        }
        // The first ordinal member settles the family that the later ones are compared with.
        if (!element)
            element = BaseType(value.Type);
        if (!value.IsConst)
            return constant = false;
        if (value.Const.Int < 0 || value.Const.Int > 255) {
            Error(iExpr.Pos, "Set elements must have ordinals from 0 to 255");
            return constant = false;
        }
        oValue = value.Const.Int;
        return true;
    };
    for (auto& arg : ioExpr.Args) {
        std::int64_t low = 0, high = 0;
        if (arg->Kind == TExprKind::Binary && arg->Op == TTokenKind::DotDot) {
            bool ok = member(*arg->Left, low);
            // The call stands before "&& ok", so the upper end is checked even if the lower one
            // failed. A range with its ends reversed, such as 5..3, adds no member.
            ok = member(*arg->Right, high) && ok;
            if (ok)
                for (std::int64_t v = low; v <= high; ++v)
                    bits.set(static_cast<size_t>(v));
        } else if (member(*arg, low)) {
            bits.set(static_cast<size_t>(low));
        }
    }
    if (expected && expected->Kind == TTypeKind::Set) {
        info.Type = iExpected;
    } else {
        TType* type = fTypes.New(TTypeKind::Set);
        // Integer members make a set of Byte, matching the ordinals 0 to 255 that a set can hold.
        // The element stays null for [], which marks it as fitting every set type. The 32 bytes
        // are the 256 bits of a full set.
        type->Element = element && element->Kind == TTypeKind::Integer ? fSystem.Byte : element;
        type->Size = 32;
        info.Type = type;
    }
    if (constant) {
        info.IsConst = true;
        info.Const.Kind = TConstValue::TKind::Set;
        info.Const.Set = bits;
    }
    return Finish(ioExpr, info);
}

// Routines the checker knows itself --------------------------------------------------

TChecker::TInfo TChecker::Builtin(
    TSourcePos iPos, std::vector<std::unique_ptr<TExpr>>& ioArgs, TBuiltin iBuiltin)
{
    // Cases that return early leave the type null; both callers pass the result through Finish,
    // which makes it the Error type.
    TInfo info;
    // Checks the number of arguments. If it does not fit, the arguments are visited here for their
    // own errors, and the case must return at once without looking at them again.
    auto count = [&](size_t iMin, size_t iMax) {
        if (ioArgs.size() < iMin) {
            Error(iPos, "Not enough parameters");
        } else if (ioArgs.size() > iMax) {
            Error(ioArgs[iMax]->Pos, "Too many parameters");
        } else {
            return true;
        }
        for (auto& arg : ioArgs)
            Expr(*arg);
        return false;
    };
    // For arguments that the routine changes. The result comes back even after an error, so the
    // case can go on to test the type.
    auto variable = [&](TExpr& iArg) {
        TInfo arg = Expr(iArg);
        if (!IsError(arg.Type) && (!arg.LValue || arg.NoValue))
            Error(iArg.Pos, "Variable required");
        else if (arg.ReadOnly)
            Error(iArg.Pos, "Read-only variable cannot be passed by reference");
        return arg;
    };
    auto integer = [&](TExpr& iArg) {
        TInfo arg = Value(iArg, fSystem.Integer);
        if (!IsInteger(arg.Type))
            Incompatible(iArg.Pos, arg.Type, fSystem.Integer);
        return arg;
    };
    auto noValue = [&]() {
        info.Type = fSystem.Error;
        info.NoValue = true;
        return info;
    };
    // Reports an argument of an unsuitable type, silently if it is an Error type already. Routines
    // without a value call it for the message and then return noValue.
    auto wrong = [&](TExpr& iArg, const TInfo& iArgInfo) {
        if (!IsError(iArgInfo.Type))
            Error(iArg.Pos, "Invalid argument of type '" + TypeName(iArgInfo.Type) + "'");
        info.Type = fSystem.Error;
        return info;
    };

    switch (iBuiltin) {
    case TBuiltin::Length: {
        if (!count(1, 1))
            return info;
        TInfo arg = Value(*ioArgs[0]);
        const TType* type = BaseType(arg.Type);
        info.Type = fSystem.Integer;
        if (IsString(type) || IsChar(type)) {
            if (arg.IsConst) {
                info.IsConst = true;
                info.Const.Kind = TConstValue::TKind::Int;
                // Length counts characters, not bytes: 'né' gives 2 although it takes three bytes.
                info.Const.Int = IsChar(type) ? 1 : CodePoints(arg.Const.Text);
            }
        } else if (type->Kind == TTypeKind::StaticArray) {
            // The length of a static array is fixed by its type, so it is constant even for a
            // variable: array [3..7] gives 7 - 3 + 1 = 5.
            info.IsConst = true;
            info.Const.Kind = TConstValue::TKind::Int;
            info.Const.Int = type->High - type->Low + 1;
        } else if (!IsArray(type) && type->Kind != TTypeKind::Variant) {
            return wrong(*ioArgs[0], arg);
        }
        return info;
    }
    case TBuiltin::SetLength: {
        if (!count(2, 8))
            return noValue();
        TInfo arg = variable(*ioArgs[0]);
        const TType* type = BaseType(arg.Type);
        // Each further length belongs to one more dimension, so the type moves to the element
        // after each: SetLength(a, 3, 4) needs an array of arrays. A string takes one length and
        // no more.
        for (size_t i = 1; i < ioArgs.size(); ++i) {
            integer(*ioArgs[i]);
            if (!IsError(type) && type->Kind != TTypeKind::DynamicArray
                && !(i == 1 && IsString(type)))
                wrong(*ioArgs[0], arg);
            else if (!IsError(type) && type->Kind == TTypeKind::DynamicArray)
                type = BaseType(type->Element);
        }
        return noValue();
    }
    case TBuiltin::High:
    case TBuiltin::Low: {
        if (!count(1, 1))
            return info;
        TInfo arg = Expr(*ioArgs[0]);
        if (arg.NoValue)
            return wrong(*ioArgs[0], {});
        // The argument may be a type name or a value; Expr is used above because Value would
        // refuse the former.
        const TType* type = arg.TypeRef ? arg.TypeRef : arg.Type;
        bool high = iBuiltin == TBuiltin::High;
        if (IsError(type))
            return info;
        if (type->Kind == TTypeKind::StaticArray) {
            // The bounds of a static array have its index type, so an array indexed by an
            // enumeration gives a member of it and not a number.
            info.Type = type->Index;
            info.IsConst = true;
            info.Const.Kind = TConstValue::TKind::Int;
            info.Const.Int = high ? type->High : type->Low;
        } else if (IsOrdinal(type)) {
            info.Type = type;
            info.IsConst = true;
            info.Const.Kind = TConstValue::TKind::Int;
            info.Const.Int = high ? OrdinalHigh(type) : OrdinalLow(type);
        } else if (IsArray(type) || IsString(type)) {
            info.Type = fSystem.Integer;
            // Strings begin at 1 and open and dynamic arrays at 0, so Low is constant. High
            // depends on the length at run time and stays open.
            if (!high) {
                info.IsConst = true;
                info.Const.Kind = TConstValue::TKind::Int;
                info.Const.Int = IsString(type) ? 1 : 0;
            }
        } else {
            return wrong(*ioArgs[0], arg);
        }
        return info;
    }
    case TBuiltin::Inc:
    case TBuiltin::Dec: {
        if (!count(1, 2))
            return noValue();
        TInfo arg = variable(*ioArgs[0]);
        if (!IsOrdinal(arg.Type))
            wrong(*ioArgs[0], arg);
        if (ioArgs.size() == 2)
            integer(*ioArgs[1]);
        return noValue();
    }
    case TBuiltin::Ord:
    case TBuiltin::Chr:
    case TBuiltin::Succ:
    case TBuiltin::Pred: {
        if (!count(1, 1))
            return info;
        TInfo arg = iBuiltin == TBuiltin::Chr ? integer(*ioArgs[0]) : Value(*ioArgs[0]);
        if (!IsOrdinal(arg.Type))
            return wrong(*ioArgs[0], arg);
        const TType* type = BaseType(arg.Type);
        if (iBuiltin == TBuiltin::Ord)
            info.Type = type->Size == 8 ? type : fSystem.Integer;
        else if (iBuiltin == TBuiltin::Chr)
            info.Type = fSystem.Char;
        else
            info.Type = arg.Type;
        if (arg.IsConst) {
            info.IsConst = true;
            info.Const = arg.Const;
            if (iBuiltin == TBuiltin::Succ)
                ++info.Const.Int;
            if (iBuiltin == TBuiltin::Pred)
                --info.Const.Int;
            // 0x10FFFF is the highest Unicode code point. After the error the result is still a
            // Char but no longer constant, so the bad code is not folded further.
            if (iBuiltin == TBuiltin::Chr && (info.Const.Int < 0 || info.Const.Int > 0x10FFFF)) {
                Error(ioArgs[0]->Pos,
                    "Constant " + std::to_string(info.Const.Int) + " out of range for 'Char'");
                info.IsConst = false;
            }
            // The next value must stay within the type: Succ of the last member of an enumeration
            // is reported. The type of the argument itself is asked, so a character subrange is
            // held to its own bounds.
            if ((iBuiltin == TBuiltin::Succ || iBuiltin == TBuiltin::Pred) && !IsInteger(type)
                && (info.Const.Int < OrdinalLow(arg.Type)
                    || info.Const.Int > OrdinalHigh(arg.Type))) {
                Error(ioArgs[0]->Pos, "Constant out of range");
                info.IsConst = false;
            }
        }
        return info;
    }
    case TBuiltin::SizeOf: {
        if (!count(1, 1))
            return info;
        TInfo arg = Expr(*ioArgs[0]);
        const TType* type = arg.TypeRef ? arg.TypeRef : arg.Type;
        info.Type = fSystem.Integer;
        // The size is folded for ordinals and floats; for other types the result is an Integer
        // that is not constant, so it cannot be used where a constant is required.
        if (type && type->Size > 0 && (IsOrdinal(type) || IsFloat(type))) {
            info.IsConst = true;
            info.Const.Kind = TConstValue::TKind::Int;
            info.Const.Int = type->Size;
        }
        return info;
    }
    case TBuiltin::Assigned: {
        if (!count(1, 1))
            return info;
        TInfo arg = Expr(*ioArgs[0], nullptr);
        info.Type = fSystem.Boolean;
        if (!arg.Routine && !IsReference(BaseType(arg.Type)) && !IsError(arg.Type))
            return wrong(*ioArgs[0], arg);
        return info;
    }
    case TBuiltin::Include:
    case TBuiltin::Exclude: {
        if (!count(2, 2))
            return noValue();
        TInfo set = variable(*ioArgs[0]);
        const TType* type = BaseType(set.Type);
        if (!IsError(type) && type->Kind != TTypeKind::Set) {
            wrong(*ioArgs[0], set);
            // With no set to compare with, the second argument is still visited for its own
            // errors.
            Value(*ioArgs[1]);
        } else {
            TInfo element = Value(*ioArgs[1], IsError(type) ? nullptr : type->Element);
            if (!IsError(type) && type->Element
                && !(IsOrdinal(element.Type) && SameOrdinalFamily(type->Element, element.Type)))
                Incompatible(ioArgs[1]->Pos, element.Type, type->Element);
        }
        return noValue();
    }
    case TBuiltin::Copy: {
        if (!count(2, 3))
            return info;
        TInfo source = Value(*ioArgs[0]);
        for (size_t i = 1; i < ioArgs.size(); ++i)
            integer(*ioArgs[i]);
        const TType* type = BaseType(source.Type);
        // Part of a string keeps the string's type, and part of a character counts as a string. A
        // dynamic array gives an array of the same type, so the copy can be assigned to a variable
        // of it.
        if (IsString(type))
            info.Type = type;
        else if (IsChar(type))
            info.Type = fSystem.String;
        else if (type->Kind == TTypeKind::DynamicArray)
            info.Type = source.Type;
        else
            return wrong(*ioArgs[0], source);
        return info;
    }
    case TBuiltin::Delete: {
        if (!count(3, 3))
            return noValue();
        TInfo text = variable(*ioArgs[0]);
        if (!IsString(text.Type) && !IsError(text.Type))
            wrong(*ioArgs[0], text);
        integer(*ioArgs[1]);
        integer(*ioArgs[2]);
        return noValue();
    }
    case TBuiltin::Insert: {
        if (!count(3, 3))
            return noValue();
        TInfo source = Value(*ioArgs[0]);
        if (!IsString(source.Type) && !IsChar(source.Type))
            wrong(*ioArgs[0], source);
        // The text that is changed is the second argument here, while Delete has it first.
        TInfo text = variable(*ioArgs[1]);
        if (!IsString(text.Type) && !IsError(text.Type))
            wrong(*ioArgs[1], text);
        integer(*ioArgs[2]);
        return noValue();
    }
    case TBuiltin::Abs:
    case TBuiltin::Sqr: {
        if (!count(1, 1))
            return info;
        TInfo arg = Value(*ioArgs[0]);
        const TType* type = BaseType(arg.Type);
        if (!IsNumeric(type) && type->Kind != TTypeKind::Variant)
            return wrong(*ioArgs[0], arg);
        // Small integers are widened as in other arithmetic. The result is not constant even for a
        // constant argument, so Abs and Sqr cannot be used in constant expressions.
        info.Type = IsInteger(type) && type->Size < 4 ? fSystem.Integer : type;
        return info;
    }
    case TBuiltin::Exit: {
        if (!count(0, 1))
            return noValue();
        if (ioArgs.size() == 1) {
            // Exit with a value acts like an assignment to the result of the innermost routine, so
            // the same type and range rules apply. Procedures and the main program have no result
            // and refuse the value.
            const TSymbol* result = fRoutines.empty() ? nullptr : fRoutines.back().Result;
            if (!result) {
                Error(ioArgs[0]->Pos, "Exit with a value outside a function");
                Value(*ioArgs[0]);
            } else {
                TInfo value = Value(*ioArgs[0], result->Type);
                CheckAssignable(ioArgs[0]->Pos, result->Type, value);
            }
        }
        return noValue();
    }
    case TBuiltin::Break:
    case TBuiltin::Continue:
        if (!count(0, 0))
            return noValue();
        // The count belongs to the innermost routine and is above zero while the body of one of
        // its loops is being checked.
        if (fRoutines.empty() || fRoutines.back().Loops == 0)
            Error(iPos,
                std::string(iBuiltin == TBuiltin::Break ? "Break" : "Continue")
                    + " outside a loop");
        return noValue();
    case TBuiltin::None:
        break;
    }
    return info;
}

} // namespace pascalscript
