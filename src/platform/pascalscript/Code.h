#pragma once
// The form a script's statements run in: a tree of nodes built once per interpreter
// from the checked tree. Every name is resolved to its frame slot and every ordinal
// operation is typed in advance, so an integer expression runs as plain machine
// arithmetic: no dispatch through maps or texts, no value made per operation. The
// expressions the nodes do not cover run through the interpreter's general evaluation.

#include "platform/pascalscript/Interpreter.h"
#include "platform/pascalscript/Symbol.h"
#include "platform/pascalscript/Type.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace pascalscript {

struct TProgram;

struct TInterpreter::TFrame {
    std::vector<TValue> Slots;
    std::vector<TValue*> Withs;
    std::vector<std::unique_ptr<TValue>> Temps; // with-targets that are not variables
    int ResultIndex = -1; // a function's Result
    const TType* ResultType = nullptr;
};

// A script exception on its way to a handler.
struct TInterpreter::TRaised {
    std::shared_ptr<TScriptObject> Object;
    TSourcePos Pos;
    bool Stop = false; // the run was stopped: no handler of the script catches it
};

inline void TInterpreter::SetFrame(TFrame* iFrame)
{
    fFrame = iFrame;
    fSlots = iFrame ? iFrame->Slots.data() : nullptr;
}

inline void TInterpreter::Step(const TStmt& iStmt)
{
    fPos = iStmt.Pos;
    if ((fStepLimit && ++fSteps > fStepLimit) || fStopRequested.load(std::memory_order_relaxed))
        [[unlikely]]
        StepFailed();
}

// What the nodes reach of the interpreter's state.
struct TCodeAccess {
    using TFrame = TInterpreter::TFrame;
    using TRaised = TInterpreter::TRaised;
    static TValue& Local(TInterpreter& ioRun, int iIndex) { return ioRun.fSlots[iIndex].Deref(); }
    // A variable that is not a var parameter: never a reference.
    static TValue& Direct(TInterpreter& ioRun, int iIndex) { return ioRun.fSlots[iIndex]; }
    static TValue& Outer(TInterpreter& ioRun, int iLevel, int iIndex)
    {
        return ioRun.fDisplay[static_cast<size_t>(iLevel)]
            ->Slots[static_cast<size_t>(iIndex)]
            .Deref();
    }
    static TValue& Slot(TInterpreter& ioRun, const TSymbol& iSymbol) { return ioRun.Slot(iSymbol); }
    static void Step(TInterpreter& ioRun, const TStmt& iStmt) { ioRun.Step(iStmt); }
    [[noreturn]] static void Fail(TInterpreter& ioRun, const std::string& iMessage)
    {
        ioRun.Fail(iMessage);
    }
    static TValue Eval(TInterpreter& ioRun, const TExpr& iExpr) { return ioRun.Eval(iExpr); }
    static TFlow Exec(TInterpreter& ioRun, const TStmt& iStmt) { return ioRun.Exec(iStmt); }
    static TValue Coerce(
        const TInterpreter& iRun, TValue iValue, const TType* iFrom, const TType* iTo)
    {
        return iRun.Coerce(std::move(iValue), iFrom, iTo);
    }
    static std::int64_t CallOrdinal(TInterpreter& ioRun, const TSymbol& iRoutine,
        TRoutineCode*& ioCode, const std::int64_t* iArgs)
    {
        return ioRun.CallOrdinal(iRoutine, ioCode, iArgs);
    }
    static TFrame& Frame(TInterpreter& ioRun) { return *ioRun.fFrame; }
    // The host routine of a host function, looked up again only after a Bind.
    static const TNativeFunction* Native(TInterpreter& ioRun, const TSymbol& iRoutine,
        std::uint64_t& ioBindings, const TNativeFunction*& ioNative)
    {
        if (ioBindings != ioRun.fBindings + 1) {
            ioNative = ioRun.NativeOf(iRoutine);
            ioBindings = ioRun.fBindings + 1;
        }
        return ioNative;
    }
    static TValue CallNative(TInterpreter& ioRun, const TSymbol& iRoutine,
        const TNativeFunction* iNative, TValues& ioArgs)
    {
        return ioRun.CallNative(iRoutine, iNative, ioArgs);
    }
    static std::vector<std::shared_ptr<TScriptObject>>& Handling(TInterpreter& ioRun)
    {
        return ioRun.fHandling;
    }
};

struct TExprNode {
    virtual ~TExprNode() = default;
    virtual TValue Value(TInterpreter& ioRun) const = 0;
    // The value of an ordinal expression (integer, boolean, character, enumeration).
    virtual std::int64_t Int(TInterpreter& ioRun) const { return Value(ioRun).Deref().Int; }
    // Appends the value of a text or character expression.
    virtual void AppendTo(TInterpreter& ioRun, std::string& ioText) const;
};

struct TStmtNode {
    virtual ~TStmtNode() = default;
    virtual TFlow Exec(TInterpreter& ioRun) const = 0;
};

// A script routine ready to run: its body and what its frame holds on entry.
struct TRoutineCode {
    std::unique_ptr<TStmtNode> Body;
    std::vector<TValue> Initial; // every slot after the parameters: Result and locals
    size_t ParamCount = 0;
    int ResultIndex = -1;
    const TType* ResultType = nullptr;
    // Every slot of the frame is an ordinal (parameters passed by value, Result, locals):
    // the frame never holds anything to release.
    bool OrdinalFrame = false;
    std::vector<const TType*> ParamTypes;
};

// Builds the run form of a routine or of the main block for one interpreter.
std::unique_ptr<TRoutineCode> BuildRoutineCode(TInterpreter& ioRun, const TSymbol* iRoutine);
std::unique_ptr<TStmtNode> BuildMainCode(TInterpreter& ioRun, const TProgram& iProgram);

// Value helpers shared by the nodes and the general evaluation.

inline bool IsText(const TType* iType)
{
    return IsString(iType) || IsChar(iType);
}

// A value of a text or character type as text.
inline std::string TextOf(const TValue& iValue)
{
    const TValue& v = iValue.Deref();
    return v.Kind == TValue::TKind::Int ? CodePointText(v.Int) : v.Str;
}

// How an integer type cuts a result to its width, as the machine's arithmetic does.
struct TWidth {
    std::uint8_t Size = 8;
    bool Signed = true;
    static TWidth Of(const TType* iType)
    {
        const TType* type = BaseType(iType);
        if (!type || type->Kind != TTypeKind::Integer)
            return {};
        return { static_cast<std::uint8_t>(type->Size), type->Signed };
    }
    std::int64_t Cut(std::int64_t iValue) const
    {
        switch (Size) {
        case 1:
            return Signed ? std::int64_t { static_cast<std::int8_t>(iValue) }
                          : std::int64_t { static_cast<std::uint8_t>(iValue) };
        case 2:
            return Signed ? std::int64_t { static_cast<std::int16_t>(iValue) }
                          : std::int64_t { static_cast<std::uint16_t>(iValue) };
        case 4:
            return Signed ? std::int64_t { static_cast<std::int32_t>(iValue) }
                          : std::int64_t { static_cast<std::uint32_t>(iValue) };
        default:
            return iValue;
        }
    }
};

inline std::int64_t Wrap(std::int64_t iValue, const TType* iType)
{
    return TWidth::Of(iType).Cut(iValue);
}

int Compare(const TValue& iA, const TValue& iB, const TType* iType);

// The expression calls a routine of the script or a method somewhere: it may change a
// variable it does not name.
bool CallsScript(const TExpr& iExpr);

// The pieces of "s := s + a + b", in their order, where the statement appends to its
// target that way and no piece calls the script (a call may change s); else none.
std::vector<const TExpr*> AppendedPieces(const TStmt& iStmt);

// The symbol of a builtin a statement calls directly (Exit, Break, Continue).
const TSymbol* BuiltinCalled(const TExpr& iExpr);

// The object is of the class of this upper-case name, or of one derived from it.
inline bool IsInstanceOf(const TScriptObject& iObject, const std::string& iKey)
{
    for (const TType* t = iObject.Class; t; t = t->Parent)
        if (UpperCase(t->Name) == iKey)
            return true;
    return false;
}

// An exception that is being handled, for "raise;", while its handler runs.
struct THandlingScope {
    std::vector<std::shared_ptr<TScriptObject>>& Handling;
    THandlingScope(std::vector<std::shared_ptr<TScriptObject>>& ioHandling,
        std::shared_ptr<TScriptObject> iObject)
        : Handling(ioHandling)
    {
        Handling.push_back(std::move(iObject));
    }
    ~THandlingScope() { Handling.pop_back(); }
    THandlingScope(const THandlingScope&) = delete;
    THandlingScope& operator=(const THandlingScope&) = delete;
};

// Appends the text of a text or character value.
inline void AppendText(std::string& ioText, const TValue& iValue)
{
    const TValue& v = iValue.Deref();
    if (v.Kind == TValue::TKind::Int)
        ioText += CodePointText(v.Int);
    else
        ioText += v.Str;
}

// A value a parameter may keep: records, static arrays and sets copied by content.
inline TValue Owned(TValue iValue)
{
    using TKind = TValue::TKind;
    if (iValue.Kind == TKind::Record || iValue.Kind == TKind::StaticArray
        || iValue.Kind == TKind::Set || iValue.Kind == TKind::Ref)
        return iValue.Clone();
    return iValue;
}

// A value that holds nothing shared (no text, items, object or set): copied by its
// scalar fields alone.
inline bool IsLight(const TValue& iValue)
{
    return iValue.Str.empty() && !iValue.Items && !iValue.Object && !iValue.Host && !iValue.Set;
}
inline void AssignLight(TValue& oTo, const TValue& iFrom)
{
    oTo.Kind = iFrom.Kind;
    oTo.Int = iFrom.Int;
    oTo.Float = iFrom.Float;
    oTo.Routine = iFrom.Routine;
    oTo.Ref = iFrom.Ref;
}

// A call's frame entered as the running one, at its routine's level of the display (the
// frame of each level of nesting that the running code sees), one call deeper. Leaving
// puts back what was there, on a throw too.
struct TInterpreter::TEnteredFrame {
    TInterpreter& Self;
    size_t Level;
    TFrame* Saved;
    TFrame* Current;
    TEnteredFrame(TInterpreter& ioSelf, const TSymbol& iRoutine, TFrame& ioFrame)
        : Self(ioSelf)
        , Level(static_cast<size_t>(iRoutine.Level))
        , Current(ioSelf.fFrame)
    {
        if (Self.fDisplay.size() <= Level)
            Self.fDisplay.resize(Level + 1, nullptr);
        Saved = Self.fDisplay[Level];
        Self.fDisplay[Level] = &ioFrame;
        Self.SetFrame(&ioFrame);
        ++Self.fDepth;
    }
    ~TEnteredFrame()
    {
        --Self.fDepth;
        Self.fDisplay[Level] = Saved;
        Self.SetFrame(Current);
    }
    TEnteredFrame(const TEnteredFrame&) = delete;
    TEnteredFrame& operator=(const TEnteredFrame&) = delete;
    // Runs a routine's body in the frame; the position of the call is kept.
    void Run(const TRoutineCode& iCode)
    {
        TSourcePos pos = Self.fPos;
        iCode.Body->Exec(Self);
        Self.fPos = pos;
    }
};

// A call of a routine with ordinal parameters. When its frame holds only ordinals
// nothing in it needs releasing: integers in, an integer out.
inline std::int64_t TInterpreter::CallOrdinal(
    const TSymbol& iRoutine, TRoutineCode*& ioCode, const std::int64_t* iArgs)
{
    if (!ioCode)
        ioCode = &Code(iRoutine);
    const TRoutineCode& code = *ioCode;
    if (!code.OrdinalFrame)
        return CallFramed(iRoutine, code, iArgs);
    if (fDepth >= fDepthLimit)
        Fail("Stack overflow: routine calls nested too deep");
    auto depth = static_cast<size_t>(fDepth);
    if (fFrames.size() <= depth)
        fFrames.push_back(std::make_unique<TFrame>());
    TFrame& frame = *fFrames[depth];
    size_t params = code.ParamCount;
    size_t size = params + code.Initial.size();
    if (frame.Slots.size() < size)
        frame.Slots.resize(size);
    TValue* slots = frame.Slots.data();
    for (size_t i = 0; i < params; ++i) {
        slots[i].Kind = TValue::TKind::Int;
        slots[i].Int = iArgs[i];
    }
    for (size_t i = params; i < size; ++i) {
        slots[i].Kind = TValue::TKind::Int;
        slots[i].Int = 0;
    }
    frame.ResultIndex = code.ResultIndex;
    frame.ResultType = code.ResultType;
    TEnteredFrame entered(*this, iRoutine, frame);
    entered.Run(code);
    return code.ResultIndex >= 0 ? slots[code.ResultIndex].Int : 0;
}

} // namespace pascalscript
