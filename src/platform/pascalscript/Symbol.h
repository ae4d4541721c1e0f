#pragma once
// What a name stands for. Symbols are owned by the environment or the checker that
// declared them and live as long as it does.

#include "platform/pascalscript/Type.h"

#include <bitset>
#include <cstdint>
#include <memory>
#include <string>

namespace pascalscript {

// The value of a constant: ordinals (integers, booleans, characters, enumeration
// values) as Int, floats, texts and sets.
struct TConstValue {
    enum class TKind : std::uint8_t { None, Int, Float, String, Set };
    TKind Kind = TKind::None;
    std::int64_t Int = 0;
    double Float = 0;
    std::string Text;
    std::bitset<256> Set;
};

enum class TSymbolKind : std::uint8_t {
    Constant,
    Type,
    Variable, // a global or local variable, a parameter or a function's Result
    Routine, // a script routine or a host function
    Builtin, // a routine the checker knows by itself (Length, Inc, Exit, ...)
};

enum class TBuiltin : std::uint8_t {
    None,
    Length,
    SetLength,
    High,
    Low,
    Inc,
    Dec,
    Ord,
    Chr,
    Succ,
    Pred,
    SizeOf,
    Assigned,
    Include,
    Exclude,
    Copy,
    Delete,
    Insert,
    Abs,
    Sqr,
    Exit,
    Break,
    Continue,
};

struct TSymbol {
    TSymbolKind Kind = TSymbolKind::Constant;
    std::string Name;
    TSourcePos Pos;
    const TType* Type = nullptr; // a constant's, a variable's, or the type a Type symbol names
    TConstValue Value;
    TParamMode Mode = TParamMode::Value; // of a parameter
    bool IsParam = false;
    bool IsResult = false;
    bool ReadOnly = false; // constant parameters and for-loop counters while the loop runs
    int Level = 0; // 0 for globals and host declarations, n inside a routine of depth n
    int Index = -1; // a variable's place in its frame; a host function's number
    std::shared_ptr<const TSignature> Signature; // of a routine
    const TRoutineDecl* Decl = nullptr; // of a script routine
    bool Defined = false; // a script routine has its body (a forward one not yet)
    bool Host = false; // declared by the host
    TBuiltin Builtin = TBuiltin::None;
};

} // namespace pascalscript
