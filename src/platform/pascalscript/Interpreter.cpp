#include "platform/pascalscript/Interpreter.h"

#include "platform/pascalscript/Ast.h"
#include "platform/pascalscript/Code.h"
#include "platform/pascalscript/CompiledScript.h"
#include "platform/pascalscript/Environment.h"
#include "platform/pascalscript/StringList.h"
#include "platform/pascalscript/Token.h"
#include "platform/pascalscript/Variant.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>

namespace pascalscript {

namespace {

    using TKind = TValue::TKind;

    // The method of an interface or class at a slot (an interface) or position (a class,
    // counted in the class or ancestor that declares iName).
    const TSignature* MethodSignature(const TType* iType, int iMember, const std::string& iName)
    {
        if (iType->Kind == TTypeKind::Interface) {
            for (const TType* t = iType; t; t = t->Parent) {
                int first = FirstSlot(t);
                if (iMember >= first && iMember - first < static_cast<int>(t->Methods.size()))
                    return t->Methods[static_cast<size_t>(iMember - first)].Signature.get();
            }
            return nullptr;
        }
        std::string key = UpperCase(iName);
        for (const TType* t = iType; t && iMember >= 0; t = t->Parent)
            if (iMember < static_cast<int>(t->Methods.size())
                && t->Methods[static_cast<size_t>(iMember)].Key == key)
                return t->Methods[static_cast<size_t>(iMember)].Signature.get();
        return nullptr;
    }

} // namespace

std::string TRuntimeError::ToString() const
{
    std::string where = FileName.empty() ? std::string() : FileName + ": ";
    return "Runtime error: (" + std::to_string(Pos.Row) + "," + std::to_string(Pos.Col) + ") "
        + where + Message;
}

TInterpreter::TInterpreter(std::shared_ptr<const TCompiledScript> iScript)
    : fScript(std::move(iScript))
    , fGlobals(std::make_unique<TFrame>())
{
    BindStandardRoutines(*this);
}

TInterpreter::~TInterpreter() = default;

void TInterpreter::Bind(const std::string& iName, TNativeFunction iFunction)
{
    fNatives[UpperCase(iName)] = std::move(iFunction);
    fBound.clear();
    ++fBindings;
}

namespace {

    // The class of a run-time error, from its message.
    const TType* ErrorClass(const TSystemTypes& iTypes, const std::string& iMessage)
    {
        auto starts = [&](const char* iStart) { return iMessage.rfind(iStart, 0) == 0; };
        auto has = [&](const char* iPart) { return iMessage.find(iPart) != std::string::npos; };
        const TType* type = nullptr;
        if (iMessage == "Division by zero")
            type = iTypes.EDivByZero;
        else if (iMessage == "Range check error")
            type = iTypes.ERangeError;
        else if (iMessage == "Invalid floating point operation")
            type = iTypes.EInvalidOp;
        else if (iMessage == "Floating point division by zero")
            type = iTypes.EZeroDivide;
        else if (starts("Access violation"))
            type = iTypes.EAccessViolation;
        else if (starts("Stack overflow"))
            type = iTypes.EStackOverflow;
        else if (starts("Could not convert variant") || iMessage == "Invalid variant operation")
            type = iTypes.EVariantError;
        else if (has("is not a valid"))
            type = iTypes.EConvertError;
        else if (iMessage == "Invalid class typecast" || iMessage == "Invalid type cast")
            type = iTypes.EInvalidCast;
        else if (iMessage == "Cannot cast an interface")
            type = iTypes.EIntfCastError;
        else if (starts("List index out of bounds") || has("sorted list"))
            type = iTypes.EStringListError;
        else if (starts("Cannot open file"))
            type = iTypes.EFOpenError;
        else if (starts("Cannot create file"))
            type = iTypes.EFCreateError;
        return type ? type : iTypes.Exception;
    }

} // namespace

void TInterpreter::Fail(const std::string& iMessage) const
{
    auto object = std::make_shared<TScriptObject>();
    object->Class = ErrorClass(fScript->Environment().Types(), iMessage);
    object->Message = iMessage;
    throw TRaised { std::move(object), fPos };
}

void TInterpreter::BindExceptionClass(
    const std::string& iClassName, std::function<bool(const std::exception&)> iMatches)
{
    if (const TType* type = fScript->Environment().TypeNamed(iClassName))
        if (type->Kind == TTypeKind::Class)
            fExceptionClasses.emplace_back(type, std::move(iMatches));
}

void TInterpreter::FailNative(const std::exception& iError) const
{
    for (const auto& [type, matches] : fExceptionClasses)
        if (matches(iError)) {
            auto object = std::make_shared<TScriptObject>();
            object->Class = type;
            object->Message = iError.what();
            throw TRaised { std::move(object), fPos };
        }
    Fail(iError.what());
}

void TInterpreter::StepFailed() const
{
    // No handler of the script catches this: it ends the run.
    auto object = std::make_shared<TScriptObject>();
    object->Class = fScript->Environment().Types().Exception;
    object->Message = fStopRequested.load(std::memory_order_relaxed)
        ? "The script was stopped"
        : "The script ran too long and was stopped";
    throw TRaised { std::move(object), fPos, true };
}

void TInterpreter::Raise(std::shared_ptr<TScriptObject> iObject)
{
    if (!iObject)
        Fail("Access violation: raise of nil");
    throw TRaised { std::move(iObject), fPos };
}

template <class F> bool TInterpreter::Guarded(F&& iBody)
{
    // A run started by a host routine inside a running script (a callback) shares the
    // outer run's budget and call depth, and hands back the state it found.
    bool outermost = fRunning == 0;
    std::optional<TRuntimeError> outerError = std::move(fError);
    fError.reset();
    if (outermost) {
        fSteps = 0;
        fStopRequested = false;
    }
    TFrame* frame = fFrame;
    size_t display = fDisplay.size();
    int depth = fDepth;
    size_t handling = fHandling.size();
    ++fRunning;
    struct TLeave {
        int& Running;
        ~TLeave() { --Running; }
    } leave { fRunning };
    try {
        iBody();
        if (!outermost)
            fError = std::move(outerError);
        return true;
    } catch (const TRaised& raised) {
        TRuntimeError error;
        error.Pos = raised.Pos;
        auto file = static_cast<size_t>(raised.Pos.File);
        if (raised.Pos.File > 0 && file < fScript->FileNames().size())
            error.FileName = fScript->FileNames()[file];
        error.Message = raised.Object->Message;
        error.Stopped = raised.Stop;
        fError = error;
    } catch (const std::bad_alloc&) {
        fError = TRuntimeError { fPos, {}, "Out of memory" };
    }
    fHandling.resize(handling);
    fDepth = depth;
    SetFrame(frame);
    if (!outermost)
        fDisplay.resize(display);
    return false;
}

bool TInterpreter::Run()
{
    if (!fScript->Ok()) {
        fError = TRuntimeError { {}, {}, "The script did not compile" };
        return false;
    }
    const TProgram& program = *fScript->Program();
    return Guarded([&] {
        fGlobals->Slots.assign(static_cast<size_t>(program.GlobalCount), TValue());
        fDisplay.assign(1, fGlobals.get());
        SetFrame(fGlobals.get());
        for (const auto& decl : program.Block.Decls)
            if (const auto* var = std::get_if<TVarDecl>(&decl))
                for (const TSymbol* symbol : var->Symbols)
                    fGlobals->Slots[static_cast<size_t>(symbol->Index)] = var->Init
                        ? Coerce(Eval(*var->Init), var->Init->Type, symbol->Type)
                        : DefaultValue(symbol->Type);
        fInitialized = true;
        if (!fMainCode)
            fMainCode = BuildMainCode(*this, program);
        fMainCode->Exec(*this);
    });
}

bool TInterpreter::Call(const std::string& iName, TValues iArgs, TValue* oResult)
{
    const TSymbol* routine = fScript->FindRoutine(iName);
    if (!routine || !fInitialized) {
        fError = TRuntimeError { {}, {},
            routine ? "The script has not run" : "Unknown routine '" + iName + "'" };
        return false;
    }
    return CallSymbol(*routine, std::move(iArgs), oResult);
}

bool TInterpreter::CallRoutine(const TValue& iRoutine, TValues iArgs, TValue* oResult)
{
    const TValue& routine = iRoutine.Deref();
    if (routine.Kind != TKind::Routine || !routine.Routine || !fInitialized) {
        fError = TRuntimeError { {}, {},
            routine.Routine ? "The script has not run" : "No routine was given" };
        return false;
    }
    return CallSymbol(*routine.Routine, std::move(iArgs), oResult);
}

bool TInterpreter::CallSymbol(const TSymbol& iRoutine, TValues iArgs, TValue* oResult)
{
    const TSymbol* routine = &iRoutine;
    return Guarded([&] {
        if (fRunning == 1) {
            fDisplay.resize(1);
            SetFrame(fGlobals.get());
        }
        const auto& params = routine->Signature->Params;
        if (iArgs.size() != params.size())
            Fail("Wrong number of arguments for '" + routine->Name + "'");
        for (size_t i = 0; i < params.size(); ++i)
            if (params[i].Mode != TParamMode::Var && params[i].Mode != TParamMode::Out)
                iArgs[i] = Convert(iArgs[i], params[i].Type);
        TValue result = Invoke(*routine, iArgs);
        if (oResult)
            *oResult = std::move(result);
    });
}

// Statements -------------------------------------------------------------------

TFlow TInterpreter::ExecList(const std::vector<std::unique_ptr<TStmt>>& iList)
{
    for (const auto& stmt : iList) {
        TFlow flow = Exec(*stmt);
        if (flow != TFlow::Normal)
            return flow;
    }
    return TFlow::Normal;
}

TFlow TInterpreter::Exec(const TStmt& iStmt)
{
    Step(iStmt);
    switch (iStmt.Kind) {
    case TStmtKind::Empty:
        return TFlow::Normal;
    case TStmtKind::Compound:
        return ExecList(iStmt.Body);
    case TStmtKind::Assign:
        if (!Append(iStmt))
            Assign(*iStmt.Target, Eval(*iStmt.Value), iStmt.Value->Type);
        return TFlow::Normal;
    case TStmtKind::Call:
        if (const TSymbol* builtin = BuiltinCalled(*iStmt.Value)) {
            switch (builtin->Builtin) {
            case TBuiltin::Break:
                return TFlow::Break;
            case TBuiltin::Continue:
                return TFlow::Continue;
            case TBuiltin::Exit:
                if (!iStmt.Value->Args.empty()) {
                    TValue value = Eval(*iStmt.Value->Args[0]);
                    TFrame& frame = *fFrame;
                    if (frame.ResultIndex >= 0)
                        frame.Slots[static_cast<size_t>(frame.ResultIndex)]
                            = Coerce(value, iStmt.Value->Args[0]->Type, frame.ResultType).Clone();
                }
                return TFlow::Exit;
            default:
                break;
            }
        }
        Eval(*iStmt.Value);
        return TFlow::Normal;
    case TStmtKind::If:
        if (Eval(*iStmt.Value).Int != 0)
            return iStmt.Then ? Exec(*iStmt.Then) : TFlow::Normal;
        return iStmt.Else ? Exec(*iStmt.Else) : TFlow::Normal;
    case TStmtKind::While:
        while (Eval(*iStmt.Value).Int != 0) {
            TFlow flow = iStmt.Then ? Exec(*iStmt.Then) : TFlow::Normal;
            if (flow == TFlow::Break)
                break;
            if (flow == TFlow::Exit)
                return flow;
            Step(iStmt);
        }
        return TFlow::Normal;
    case TStmtKind::Repeat:
        for (;;) {
            TFlow flow = ExecList(iStmt.Body);
            if (flow == TFlow::Break)
                break;
            if (flow == TFlow::Exit)
                return flow;
            Step(iStmt);
            if (Eval(*iStmt.Value).Int != 0)
                break;
        }
        return TFlow::Normal;
    case TStmtKind::For:
        return ExecFor(iStmt);
    case TStmtKind::Case:
        return ExecCase(iStmt);
    case TStmtKind::TryExcept:
        return ExecTryExcept(iStmt);
    case TStmtKind::TryFinally:
        return ExecTryFinally(iStmt);
    case TStmtKind::Raise: {
        if (!iStmt.Value) {
            if (fHandling.empty())
                Fail("Re-raise outside an exception handler");
            Raise(fHandling.back());
        }
        TValue value = Eval(*iStmt.Value);
        fPos = iStmt.Pos;
        Raise(value.Object);
    }
    case TStmtKind::With: {
        TFrame& frame = *fFrame;
        size_t withs = frame.Withs.size();
        size_t temps = frame.Temps.size();
        for (const auto& target : iStmt.Targets) {
            TValue* place = target->Kind == TExprKind::Call ? nullptr : Locate(*target);
            if (!place) {
                frame.Temps.push_back(std::make_unique<TValue>(Eval(*target)));
                place = frame.Temps.back().get();
            }
            frame.Withs.push_back(&place->Deref());
        }
        TFlow flow = TFlow::Normal;
        try {
            flow = iStmt.Then ? Exec(*iStmt.Then) : TFlow::Normal;
        } catch (...) {
            frame.Withs.resize(withs);
            frame.Temps.resize(temps);
            throw;
        }
        frame.Withs.resize(withs);
        frame.Temps.resize(temps);
        return flow;
    }
    }
    return TFlow::Normal;
}

TFlow TInterpreter::ExecFor(const TStmt& iStmt)
{
    TValue& counter = Slot(*iStmt.Target->Symbol);
    std::int64_t from = Eval(*iStmt.Value).Int;
    std::int64_t to = Eval(*iStmt.Stop).Int;
    if (iStmt.Downto ? from < to : from > to)
        return TFlow::Normal;
    for (std::int64_t i = from;; iStmt.Downto ? --i : ++i) {
        counter.Kind = TKind::Int;
        counter.Int = i;
        TFlow flow = iStmt.Then ? Exec(*iStmt.Then) : TFlow::Normal;
        if (flow == TFlow::Break)
            break;
        if (flow == TFlow::Exit)
            return flow;
        if (i == to)
            break;
        Step(iStmt);
    }
    return TFlow::Normal;
}

TFlow TInterpreter::ExecCase(const TStmt& iStmt)
{
    TValue value = Eval(*iStmt.Value);
    const TType* type = iStmt.Value->Type;
    for (const auto& branch : iStmt.Branches)
        for (const auto& label : branch.Labels) {
            bool match = false;
            if (label->Kind == TExprKind::Binary && label->Op == TTokenKind::DotDot)
                match = Compare(value, Eval(*label->Left), type) >= 0
                    && Compare(value, Eval(*label->Right), type) <= 0;
            else
                match = Compare(value, Eval(*label), type) == 0;
            if (match)
                return branch.Body ? Exec(*branch.Body) : TFlow::Normal;
        }
    return ExecList(iStmt.Body);
}

TFlow TInterpreter::ExecTryExcept(const TStmt& iStmt)
{
    try {
        return ExecList(iStmt.Body);
    } catch (const TRaised& raised) {
        if (raised.Stop)
            throw;
        std::shared_ptr<TScriptObject> object = raised.Object;
        THandlingScope handling(fHandling, object);
        for (const auto& handler : iStmt.Handlers) {
            if (!handler.Class || !IsInstanceOf(*object, UpperCase(handler.Class->Name)))
                continue;
            if (handler.Symbol) {
                TValue value;
                value.Kind = TKind::Object;
                value.Object = object;
                Slot(*handler.Symbol) = value;
            }
            return handler.Body ? Exec(*handler.Body) : TFlow::Normal;
        }
        if (iStmt.HasElse)
            return ExecList(iStmt.Finally);
        throw;
    }
}

TFlow TInterpreter::ExecTryFinally(const TStmt& iStmt)
{
    TFlow flow = TFlow::Normal;
    try {
        flow = ExecList(iStmt.Body);
    } catch (const TRaised&) {
        ExecList(iStmt.Finally);
        throw;
    }
    TFlow after = ExecList(iStmt.Finally);
    return after != TFlow::Normal ? after : flow;
}

bool TInterpreter::Append(const TStmt& iStmt)
{
    // "s := s + a + b" appends to s in place instead of copying it: texts built piece
    // by piece stay linear. The pieces are evaluated first, in their order, so a piece
    // that reads s still sees its old value.
    const TExpr& target = *iStmt.Target;
    if (target.Kind != TExprKind::Name || target.WithLevel >= 0 || !target.Symbol
        || target.Symbol->Kind != TSymbolKind::Variable || !IsString(BaseType(target.Type)))
        return false;
    std::vector<const TExpr*> pieces = AppendedPieces(iStmt);
    if (pieces.empty())
        return false;
    std::string tail;
    for (const TExpr* piece : pieces)
        tail += TextOf(Eval(*piece));
    TValue& slot = Slot(*target.Symbol);
    slot.Kind = TKind::String;
    slot.Str += tail;
    return true;
}

void TInterpreter::Assign(const TExpr& iTarget, TValue iValue, const TType* iFrom)
{
    TValue object;
    std::string key;
    if (iTarget.Kind == TExprKind::Index && IndexedProperty(iTarget, object, key)) {
        TValue index = Eval(*iTarget.Args[0]);
        TValue value = Coerce(std::move(iValue), iFrom, iTarget.Type);
        if (!ListOperation(
                [&] { return TStringList(*object.Object).SetIndexed(key, index, value); }))
            Fail("Unsupported property access");
        return;
    }
    if (iTarget.Kind == TExprKind::Index && IsString(BaseType(iTarget.Left->Type))) {
        TValue* text = Locate(*iTarget.Left);
        if (!text)
            Fail("Variable required");
        std::string& bytes = text->Deref().Str;
        std::int64_t index = Eval(*iTarget.Args[0]).Int;
        if (index < 1 || index > static_cast<std::int64_t>(bytes.size()))
            Fail("Range check error");
        std::string ch = TextOf(iValue);
        bytes.replace(static_cast<size_t>(index - 1), 1, ch);
        return;
    }
    if (iTarget.Kind == TExprKind::Field && iTarget.Left
        && BaseType(iTarget.Left->Type)->Kind == TTypeKind::Class) {
        TValue target = Eval(*iTarget.Left);
        if (!target.Object)
            Fail("Access violation");
        TValue value = Coerce(std::move(iValue), iFrom, iTarget.Type);
        std::string name = UpperCase(iTarget.Text);
        if (name == "MESSAGE")
            target.Object->Message = TextOf(value);
        else if (!ListOperation([&] { return TStringList(*target.Object).Set(name, value); }))
            Fail("Unsupported member access");
        return;
    }
    TValue* place = Locate(iTarget);
    if (!place)
        Fail("Variable required");
    TValue value = Coerce(std::move(iValue), iFrom, iTarget.Type);
    TValue& to = place->Deref();
    if (value.Kind == TKind::Int && to.Kind == TKind::Int) {
        to.Int = value.Int;
        return;
    }
    to = value.Items || value.Set ? value.Clone() : std::move(value);
}

// Places ------------------------------------------------------------------------

TValue& TInterpreter::Slot(const TSymbol& iSymbol)
{
    TValue& slot
        = fDisplay[static_cast<size_t>(iSymbol.Level)]->Slots[static_cast<size_t>(iSymbol.Index)];
    return slot.Deref();
}

TValue* TInterpreter::Locate(const TExpr& iExpr)
{
    switch (iExpr.Kind) {
    case TExprKind::Name: {
        if (iExpr.WithLevel >= 0) {
            TValue* record = fFrame->Withs[static_cast<size_t>(iExpr.WithLevel)];
            if (record->Kind != TKind::Record)
                return nullptr;
            return &(*record->Items)[static_cast<size_t>(iExpr.Member)];
        }
        if (!iExpr.Symbol || iExpr.Symbol->Kind != TSymbolKind::Variable)
            return nullptr;
        return &Slot(*iExpr.Symbol);
    }
    case TExprKind::Field: {
        TValue* base = Locate(*iExpr.Left);
        if (!base || base->Deref().Kind != TKind::Record)
            return nullptr;
        return &(*base->Deref().Items)[static_cast<size_t>(iExpr.Member)];
    }
    case TExprKind::Index: {
        TValue* base = Locate(*iExpr.Left);
        if (!base)
            return nullptr;
        const TType* type = BaseType(iExpr.Left->Type);
        for (const auto& arg : iExpr.Args) {
            TValue& array = base->Deref();
            std::int64_t index = Eval(*arg).Int;
            if (!type)
                return nullptr;
            std::int64_t low = type->Kind == TTypeKind::StaticArray ? type->Low : 0;
            if (type->Kind != TTypeKind::StaticArray && type->Kind != TTypeKind::DynamicArray
                && type->Kind != TTypeKind::OpenArray)
                return nullptr;
            if (!array.Items || index < low
                || index - low >= static_cast<std::int64_t>(array.Items->size()))
                Fail("Range check error");
            base = &(*array.Items)[static_cast<size_t>(index - low)];
            type = BaseType(type->Element);
        }
        return base;
    }
    default:
        return nullptr;
    }
}

// Expressions ---------------------------------------------------------------------

TValue TInterpreter::ConstantValue(const TSymbol& iSymbol) const
{
    const TConstValue& c = iSymbol.Value;
    switch (c.Kind) {
    case TConstValue::TKind::Int:
        return TValue::OfInt(c.Int);
    case TConstValue::TKind::Float:
        return TValue::OfFloat(c.Float);
    case TConstValue::TKind::String:
        return TValue::OfString(c.Text);
    case TConstValue::TKind::Set: {
        TValue v;
        v.Kind = TKind::Set;
        v.Set = std::make_shared<std::bitset<256>>(c.Set);
        return v;
    }
    case TConstValue::TKind::None:
        break;
    }
    return {};
}

TValue TInterpreter::Convert(TValue iValue, const TType* iTo) const
{
    const TType* to = BaseType(iTo);
    if (!to)
        return iValue;
    if (iValue.Kind == TKind::Int && to->Kind == TTypeKind::Integer) {
        iValue.Int = Wrap(iValue.Int, to);
        return iValue;
    }
    TValue& v = iValue.Deref();
    switch (to->Kind) {
    case TTypeKind::Float:
        if (v.Kind == TKind::Int)
            return TValue::OfFloat(
                to->Size == 4 ? static_cast<float>(v.Int) : static_cast<double>(v.Int));
        if (to->Size == 4 && v.Kind == TKind::Float)
            return TValue::OfFloat(static_cast<float>(v.Float));
        break;
    case TTypeKind::String:
        if (v.Kind == TKind::Int)
            return TValue::OfString(CodePointText(v.Int));
        break;
    case TTypeKind::Integer:
        if (v.Kind == TKind::Int && to->Size < 8)
            return TValue::OfInt(Wrap(v.Int, to));
        break;
    case TTypeKind::Variant:
        break;
    default:
        break;
    }
    if (&v != &iValue)
        return v;
    return iValue;
}

TValue TInterpreter::Coerce(TValue iValue, const TType* iFrom, const TType* iTo) const
{
    const TType* to = BaseType(iTo);
    const TType* from = BaseType(iFrom);
    bool toVariant = to && to->Kind == TTypeKind::Variant;
    bool fromVariant = from && from->Kind == TTypeKind::Variant;
    if (toVariant && !fromVariant)
        return ToVariant(iValue, iFrom);
    if (fromVariant && !toVariant) {
        try {
            return Convert(FromVariant(iValue, iTo), iTo);
        } catch (const TVariantError& error) {
            Fail(error.what());
        }
    }
    return Convert(std::move(iValue), iTo);
}

TValue TInterpreter::IsOrAs(const TExpr& iExpr)
{
    TValue v = Eval(*iExpr.Left);
    const TSymbol* named = iExpr.Right->Symbol;
    const TType* target = named ? named->Type : nullptr;
    if (!target)
        Fail("Class or interface type expected");
    bool ok = target->Kind == TTypeKind::Class ? v.Object && InheritsFrom(v.Object->Class, target)
                                               : v.Host && v.Host->Supports(target->Guid);
    if (iExpr.Op == TTokenKind::Is)
        return TValue::OfBool(ok);
    if (!ok && (v.Object || v.Host))
        Fail(target->Kind == TTypeKind::Class ? "Invalid class typecast"
                                              : "Cannot cast an interface");
    if (v.Host)
        if (auto cast = v.Host->CastTo(target->Guid))
            v.Host = std::move(cast);
    return v;
}

bool TInterpreter::IndexedProperty(const TExpr& iIndex, TValue& oObject, std::string& oKey)
{
    const TExpr& left = *iIndex.Left;
    const TType* type = BaseType(left.Type);
    if (type && type->Kind == TTypeKind::Class) {
        for (const TType* t = type; t && oKey.empty(); t = t->Parent)
            for (const auto& property : t->Properties)
                if (property.Default)
                    oKey = property.Key;
        if (oKey.empty())
            return false;
        oObject = Eval(left);
    } else if (left.Kind == TExprKind::Field && left.Left && !left.Invoked
        && BaseType(left.Left->Type)->Kind == TTypeKind::Class) {
        oKey = UpperCase(left.Text);
        oObject = Eval(*left.Left);
    } else {
        return false;
    }
    if (!oObject.Object)
        Fail("Access violation");
    if (iIndex.Args.size() != 1)
        Fail("Unsupported property access");
    return true;
}

template <class F> bool TInterpreter::ListOperation(F&& iOperation)
{
    try {
        return iOperation();
    } catch (const std::runtime_error& error) {
        Fail(error.what());
    }
}

TValue TInterpreter::Eval(const TExpr& iExpr)
{
    switch (iExpr.Kind) {
    case TExprKind::Integer:
        return TValue::OfInt(static_cast<std::int64_t>(iExpr.IntValue));
    case TExprKind::Float:
        return TValue::OfFloat(iExpr.FloatValue);
    case TExprKind::String:
        if (IsChar(iExpr.Type)) {
            // One character: its code point.
            const auto* s = reinterpret_cast<const unsigned char*>(iExpr.Text.data());
            std::uint32_t code = s[0];
            if (code >= 0xF0 && iExpr.Text.size() >= 4)
                code = ((s[0] & 0x07u) << 18) | ((s[1] & 0x3Fu) << 12) | ((s[2] & 0x3Fu) << 6)
                    | (s[3] & 0x3Fu);
            else if (code >= 0xE0 && iExpr.Text.size() >= 3)
                code = ((s[0] & 0x0Fu) << 12) | ((s[1] & 0x3Fu) << 6) | (s[2] & 0x3Fu);
            else if (code >= 0xC0 && iExpr.Text.size() >= 2)
                code = ((s[0] & 0x1Fu) << 6) | (s[1] & 0x3Fu);
            return TValue::OfInt(code);
        }
        return TValue::OfString(iExpr.Text);
    case TExprKind::Nil:
        return {};
    case TExprKind::Name: {
        if (iExpr.WithLevel >= 0) {
            TValue* record = fFrame->Withs[static_cast<size_t>(iExpr.WithLevel)];
            if (record->Kind == TKind::Record)
                return (*record->Items)[static_cast<size_t>(iExpr.Member)];
            Fail("Unsupported with target");
        }
        const TSymbol* symbol = iExpr.Symbol;
        switch (symbol->Kind) {
        case TSymbolKind::Constant:
            return ConstantValue(*symbol);
        case TSymbolKind::Variable:
            if (iExpr.Invoked)
                return EvalCall(iExpr);
            return Slot(*symbol);
        case TSymbolKind::Routine:
            if (iExpr.Invoked)
                return EvalCall(iExpr);
            {
                TValue v;
                v.Kind = TKind::Routine;
                v.Routine = symbol;
                return v;
            }
        case TSymbolKind::Builtin:
            return Builtin(iExpr, *symbol);
        case TSymbolKind::Type:
            break;
        }
        return {};
    }
    case TExprKind::Unary:
        return EvalUnary(iExpr);
    case TExprKind::Binary:
        return EvalBinary(iExpr);
    case TExprKind::Call:
        return EvalCall(iExpr);
    case TExprKind::Index:
        return EvalIndex(iExpr);
    case TExprKind::Field:
        return EvalField(iExpr);
    case TExprKind::SetConstructor:
        return EvalSet(iExpr);
    case TExprKind::AddressOf: {
        TValue v;
        v.Kind = TKind::Routine;
        v.Routine = iExpr.Symbol;
        return v;
    }
    }
    return {};
}

TValue TInterpreter::EvalIndex(const TExpr& iExpr)
{
    TValue object;
    std::string key;
    if (IndexedProperty(iExpr, object, key)) {
        TValue index = Eval(*iExpr.Args[0]);
        TValue value;
        if (!ListOperation(
                [&] { return TStringList(*object.Object).GetIndexed(key, index, value); }))
            Fail("Unsupported property access");
        return value;
    }
    const TType* type = BaseType(iExpr.Left->Type);
    if (IsString(type)) {
        TValue text = Eval(*iExpr.Left);
        std::int64_t index = Eval(*iExpr.Args[0]).Int;
        if (index < 1 || index > static_cast<std::int64_t>(text.Str.size()))
            Fail("Range check error");
        return TValue::OfInt(static_cast<unsigned char>(text.Str[static_cast<size_t>(index - 1)]));
    }
    if (TValue* place = Locate(iExpr))
        return *place;
    TValue base = Eval(*iExpr.Left);
    for (const auto& arg : iExpr.Args) {
        std::int64_t index = Eval(*arg).Int;
        std::int64_t low = type->Kind == TTypeKind::StaticArray ? type->Low : 0;
        if (!base.Items || index < low
            || index - low >= static_cast<std::int64_t>(base.Items->size()))
            Fail("Range check error");
        TValue element = (*base.Items)[static_cast<size_t>(index - low)];
        base = std::move(element);
        type = BaseType(type->Element);
    }
    return base;
}

TValue TInterpreter::EvalField(const TExpr& iExpr)
{
    if (iExpr.Invoked)
        return EvalCall(iExpr);
    const TType* type = BaseType(iExpr.Left->Type);
    if (type->Kind == TTypeKind::Record) {
        if (TValue* place = Locate(iExpr))
            return *place;
        TValue base = Eval(*iExpr.Left);
        return (*base.Items)[static_cast<size_t>(iExpr.Member)];
    }
    if (type->Kind == TTypeKind::Class) {
        TValue object = Eval(*iExpr.Left);
        if (!object.Object)
            Fail("Access violation");
        std::string key = UpperCase(iExpr.Text);
        if (key == "MESSAGE")
            return TValue::OfString(object.Object->Message);
        TValue value;
        if (ListOperation([&] { return TStringList(*object.Object).Get(key, value); }))
            return value;
    }
    Fail("Unsupported member access");
}

TValue TInterpreter::EvalSet(const TExpr& iExpr)
{
    const TType* type = BaseType(iExpr.Type);
    if (type
        && (type->Kind == TTypeKind::OpenArray || type->Kind == TTypeKind::ArrayOfConst
            || type->Kind == TTypeKind::DynamicArray)) {
        TValue array;
        array.Kind = TKind::DynamicArray;
        array.Items = std::make_shared<TValues>();
        for (const auto& arg : iExpr.Args) {
            TValue v = Eval(*arg);
            if (IsChar(arg->Type))
                v = TValue::OfString(TextOf(v));
            else if (type->Kind != TTypeKind::ArrayOfConst)
                v = Coerce(v, arg->Type, type->Element);
            array.Items->push_back(v.Clone());
        }
        return array;
    }
    TValue set;
    set.Kind = TKind::Set;
    set.Set = std::make_shared<std::bitset<256>>();
    for (const auto& arg : iExpr.Args) {
        std::int64_t low, high;
        if (arg->Kind == TExprKind::Binary && arg->Op == TTokenKind::DotDot) {
            low = Eval(*arg->Left).Int;
            high = Eval(*arg->Right).Int;
        } else {
            low = high = Eval(*arg).Int;
        }
        for (std::int64_t i = low; i <= high; ++i) {
            if (i < 0 || i > 255)
                Fail("Set element out of range");
            set.Set->set(static_cast<size_t>(i));
        }
    }
    return set;
}

TValue TInterpreter::EvalUnary(const TExpr& iExpr)
{
    TValue v = Eval(*iExpr.Left);
    switch (iExpr.Op) {
    case TTokenKind::Minus:
        if (BaseType(iExpr.Left->Type)->Kind == TTypeKind::Variant) {
            try {
                return VariantNegate(v);
            } catch (const TVariantError& error) {
                Fail(error.what());
            }
        }
        if (v.Kind == TKind::Float)
            return TValue::OfFloat(-v.Float);
        return TValue::OfInt(
            Wrap(static_cast<std::int64_t>(0ULL - static_cast<std::uint64_t>(v.Int)), iExpr.Type));
    case TTokenKind::Not:
        if (IsBoolean(iExpr.Type))
            return TValue::OfBool(v.Int == 0);
        return TValue::OfInt(Wrap(~v.Int, iExpr.Type));
    default:
        return v;
    }
}

TValue TInterpreter::EvalBinary(const TExpr& iExpr)
{
    TTokenKind op = iExpr.Op;
    if (op == TTokenKind::Is || op == TTokenKind::As)
        return IsOrAs(iExpr);
    const TType* leftType = BaseType(iExpr.Left->Type);
    if (IsBoolean(leftType) && (op == TTokenKind::And || op == TTokenKind::Or)) {
        bool left = Eval(*iExpr.Left).Int != 0;
        if (op == TTokenKind::And ? !left : left)
            return TValue::OfBool(left);
        return TValue::OfBool(Eval(*iExpr.Right).Int != 0);
    }
    TValue a = Eval(*iExpr.Left);
    TValue b = Eval(*iExpr.Right);
    const TType* rightType = BaseType(iExpr.Right->Type);
    const TType* type = BaseType(iExpr.Type);
    if (leftType->Kind == TTypeKind::Variant || rightType->Kind == TTypeKind::Variant) {
        try {
            return VariantBinary(op, a, leftType, b, rightType);
        } catch (const TVariantError& error) {
            Fail(error.what());
        }
    }

    if (op == TTokenKind::In) {
        if (!b.Set || a.Int < 0 || a.Int > 255)
            return TValue::OfBool(false);
        return TValue::OfBool(b.Set->test(static_cast<size_t>(a.Int)));
    }
    if (leftType->Kind == TTypeKind::Set || rightType->Kind == TTypeKind::Set) {
        std::bitset<256> x = a.Set ? *a.Set : std::bitset<256>();
        std::bitset<256> y = b.Set ? *b.Set : std::bitset<256>();
        switch (op) {
        case TTokenKind::Equal:
            return TValue::OfBool(x == y);
        case TTokenKind::NotEqual:
            return TValue::OfBool(x != y);
        case TTokenKind::LessEqual:
            return TValue::OfBool((x & ~y).none());
        case TTokenKind::GreaterEqual:
            return TValue::OfBool((y & ~x).none());
        default:
            break;
        }
        TValue set;
        set.Kind = TKind::Set;
        set.Set = std::make_shared<std::bitset<256>>(op == TTokenKind::Plus ? (x | y)
                : op == TTokenKind::Minus                                   ? (x & ~y)
                                                                            : (x & y));
        return set;
    }
    switch (op) {
    case TTokenKind::Equal:
    case TTokenKind::NotEqual:
        if (leftType->Kind == TTypeKind::Interface || leftType->Kind == TTypeKind::Nil
            || leftType->Kind == TTypeKind::Class || leftType->Kind == TTypeKind::Procedural) {
            bool same = a.Host == b.Host && a.Object == b.Object && a.Routine == b.Routine;
            return TValue::OfBool(op == TTokenKind::Equal ? same : !same);
        }
        [[fallthrough]];
    case TTokenKind::Less:
    case TTokenKind::Greater:
    case TTokenKind::LessEqual:
    case TTokenKind::GreaterEqual: {
        int c = Compare(a, b, IsText(leftType) && IsText(rightType) ? leftType : rightType);
        return TValue::OfBool(OrderHolds(op, c));
    }
    default:
        break;
    }
    if (IsText(type)) // concatenation
        return TValue::OfString(TextOf(a) + TextOf(b));
    if (IsFloat(type) || op == TTokenKind::Slash) {
        double x = a.AsFloat(), y = b.AsFloat();
        switch (op) {
        case TTokenKind::Plus:
            return TValue::OfFloat(x + y);
        case TTokenKind::Minus:
            return TValue::OfFloat(x - y);
        case TTokenKind::Star:
            return TValue::OfFloat(x * y);
        case TTokenKind::Slash:
            if (y == 0)
                Fail(x == 0 ? "Invalid floating point operation"
                            : "Floating point division by zero");
            return TValue::OfFloat(x / y);
        default:
            break;
        }
    }
    auto x = static_cast<std::uint64_t>(a.Int), y = static_cast<std::uint64_t>(b.Int);
    std::int64_t r = 0;
    switch (op) {
    case TTokenKind::Plus:
        r = static_cast<std::int64_t>(x + y);
        break;
    case TTokenKind::Minus:
        r = static_cast<std::int64_t>(x - y);
        break;
    case TTokenKind::Star:
        r = static_cast<std::int64_t>(x * y);
        break;
    case TTokenKind::Div:
    case TTokenKind::Mod:
        if (b.Int == 0)
            Fail("Division by zero");
        if (b.Int == -1) // INT64_MIN div -1 overflows the machine
            r = op == TTokenKind::Div ? static_cast<std::int64_t>(0 - x) : 0;
        else
            r = op == TTokenKind::Div ? a.Int / b.Int : a.Int % b.Int;
        break;
    case TTokenKind::And:
        r = a.Int & b.Int;
        break;
    case TTokenKind::Or:
        r = a.Int | b.Int;
        break;
    case TTokenKind::Xor:
        r = a.Int ^ b.Int;
        break;
    case TTokenKind::Shl:
        r = b.Int >= 64 ? 0 : static_cast<std::int64_t>(x << b.Int);
        break;
    case TTokenKind::Shr: {
        // A shift of a 32-bit value sees its bits unsigned.
        std::uint64_t bits = type && type->Size == 4 ? static_cast<std::uint32_t>(x) : x;
        r = b.Int >= 64 ? 0 : static_cast<std::int64_t>(bits >> b.Int);
        break;
    }
    default:
        break;
    }
    if (IsBoolean(type))
        return TValue::OfBool(r != 0);
    return TValue::OfInt(Wrap(r, type));
}

// Calls ----------------------------------------------------------------------------

TValues TInterpreter::Arguments(const std::vector<std::unique_ptr<TExpr>>& iArgs,
    const TSignature& iSignature, const TSymbol* iRoutine)
{
    TValues args;
    args.reserve(iSignature.Params.size());
    for (size_t i = 0; i < iSignature.Params.size(); ++i) {
        const TParam& param = iSignature.Params[i];
        if (i >= iArgs.size()) {
            // A default the script wrote in its own header; a host routine sees fewer
            // arguments and applies its own.
            const TExpr* fallback = nullptr;
            if (iRoutine && iRoutine->Decl) {
                size_t at = 0;
                for (const auto& group : iRoutine->Decl->Header.Params)
                    for (size_t n = 0; n < group.Names.size(); ++n, ++at)
                        if (at == i)
                            fallback = group.Default.get();
            }
            if (!fallback)
                break;
            args.push_back(Coerce(Eval(*fallback), fallback->Type, param.Type));
            continue;
        }
        const TExpr& arg = *iArgs[i];
        if (param.Mode == TParamMode::Var || param.Mode == TParamMode::Out) {
            TValue* place = Locate(arg);
            if (!place)
                Fail("Variable required");
            TValue ref;
            ref.Kind = TKind::Ref;
            ref.Ref = &place->Deref();
            if (param.Mode == TParamMode::Out && param.Type
                && BaseType(param.Type)->Kind == TTypeKind::Interface)
                *ref.Ref = TValue();
            args.push_back(ref);
        } else {
            args.push_back(Coerce(Eval(arg), arg.Type, param.Type).Clone());
        }
    }
    return args;
}

TValue TInterpreter::EvalCall(const TExpr& iExpr)
{
    const TExpr& callee = iExpr.Kind == TExprKind::Call ? *iExpr.Left : iExpr;
    static const std::vector<std::unique_ptr<TExpr>> kNoArgs;
    const auto& args = iExpr.Kind == TExprKind::Call ? iExpr.Args : kNoArgs;
    const TSymbol* symbol = callee.Symbol;
    if (iExpr.Kind == TExprKind::Call && !iExpr.Invoked)
        return Cast(iExpr);
    if (callee.Kind == TExprKind::Field) {
        const TExpr& base = *callee.Left;
        const TType* baseType = BaseType(base.Type);
        const TType* calleeType = BaseType(callee.Type);
        const TSignature* method = calleeType->Kind == TTypeKind::Procedural
            ? calleeType->Signature.get()
            : MethodSignature(baseType, callee.Member, callee.Text);
        if (!method)
            Fail("Unsupported method call");
        const TSignature& signature = *method;
        if (base.Symbol && base.Symbol->Kind == TSymbolKind::Type && base.Kind == TExprKind::Name) {
            // A constructor: a new object of the class named.
            TValues values = Arguments(args, signature, nullptr);
            auto object = std::make_shared<TScriptObject>();
            object->Class = BaseType(base.Symbol->Type); // the class named, not the declaring one
            if (!values.empty())
                object->Message = TextOf(values[0]);
            TValue v;
            v.Kind = TKind::Object;
            v.Object = std::move(object);
            return v;
        }
        if (baseType->Kind == TTypeKind::Interface) {
            TValue target = Eval(base);
            if (!target.Host)
                Fail("Access violation: a method called on nil");
            TValues values = Arguments(args, signature, nullptr);
            TSourcePos pos = fPos;
            TValue result;
            try {
                result = target.Host->Invoke(callee.Member, values);
            } catch (const TRaised&) {
                throw;
            } catch (const std::exception& error) {
                fPos = pos;
                FailNative(error);
            }
            fPos = pos;
            return signature.Result ? Convert(std::move(result), signature.Result) : TValue();
        }
        if (baseType->Kind == TTypeKind::Class) {
            TValue target = Eval(base);
            std::string key = UpperCase(callee.Text);
            if (key == "FREE") // objects go with their last reference; Free of nil is allowed
                return {};
            if (!target.Object)
                Fail("Access violation: a method called on nil");
            TValues values = Arguments(args, signature, nullptr);
            TValue result;
            if (ListOperation(
                    [&] { return TStringList(*target.Object).Call(key, values, result); }))
                return signature.Result ? Convert(std::move(result), signature.Result) : TValue();
        }
        Fail("Unsupported method call");
    }
    if (symbol && callee.WithLevel < 0) {
        if (symbol->Kind == TSymbolKind::Builtin)
            return Builtin(iExpr, *symbol);
        if (symbol->Kind == TSymbolKind::Routine) {
            TValues values = Arguments(args, *symbol->Signature, symbol);
            return Invoke(*symbol, values);
        }
    }
    // A call through a procedural variable: its value, read without calling it again.
    TValue routine = callee.Kind == TExprKind::Name && callee.Symbol
            && callee.Symbol->Kind == TSymbolKind::Variable && callee.WithLevel < 0
        ? Slot(*callee.Symbol)
        : Eval(callee);
    if (routine.Kind != TKind::Routine || !routine.Routine)
        Fail("Access violation: a call through a nil routine");
    TValues values = Arguments(args, *routine.Routine->Signature, routine.Routine);
    return Invoke(*routine.Routine, values);
}

TValue TInterpreter::Invoke(const TSymbol& iRoutine, TValues& ioArgs)
{
    if (iRoutine.Host)
        return InvokeNative(iRoutine, ioArgs);
    return InvokeScript(iRoutine, ioArgs);
}

const TNativeFunction* TInterpreter::NativeOf(const TSymbol& iRoutine)
{
    auto found = fBound.find(&iRoutine);
    if (found == fBound.end()) {
        auto native = fNatives.find(UpperCase(iRoutine.Name));
        found
            = fBound.emplace(&iRoutine, native == fNatives.end() ? nullptr : &native->second).first;
    }
    return found->second;
}

TValue TInterpreter::InvokeNative(const TSymbol& iRoutine, TValues& ioArgs)
{
    return CallNative(iRoutine, NativeOf(iRoutine), ioArgs);
}

TValue TInterpreter::CallNative(
    const TSymbol& iRoutine, const TNativeFunction* iNative, TValues& ioArgs)
{
    if (!iNative)
        Fail("The host has no routine '" + iRoutine.Name + "'");
    TSourcePos pos = fPos;
    TValue result;
    try {
        result = (*iNative)(ioArgs);
    } catch (const TRaised&) {
        throw;
    } catch (const std::exception& error) {
        fPos = pos;
        FailNative(error);
    }
    fPos = pos;
    const TType* type = iRoutine.Signature->Result;
    return type ? Convert(std::move(result), type) : TValue();
}

TRoutineCode& TInterpreter::Code(const TSymbol& iRoutine)
{
    auto found = fCode.find(&iRoutine);
    if (found != fCode.end())
        return *found->second;
    const TRoutineDecl* decl = iRoutine.Decl;
    if (!decl || !decl->Block)
        Fail("Routine '" + iRoutine.Name + "' has no body");
    return *fCode.emplace(&iRoutine, BuildRoutineCode(*this, &iRoutine)).first->second;
}

TInterpreter::TFrame& TInterpreter::ClaimFrame(const TRoutineCode& iCode)
{
    if (fDepth >= fDepthLimit)
        Fail("Stack overflow: routine calls nested too deep");
    auto depth = static_cast<size_t>(fDepth);
    if (fFrames.size() <= depth)
        fFrames.push_back(std::make_unique<TFrame>());
    TFrame& frame = *fFrames[depth];
    size_t params = iCode.ParamCount;
    frame.Slots.resize(params + iCode.Initial.size());
    for (size_t i = 0; i < iCode.Initial.size(); ++i) {
        const TValue& initial = iCode.Initial[i];
        TValue& slot = frame.Slots[params + i];
        if (IsLight(initial))
            AssignLight(slot, initial);
        else
            slot = initial.Clone();
    }
    frame.ResultIndex = iCode.ResultIndex;
    frame.ResultType = iCode.ResultType;
    return frame;
}

template <class F>
void TInterpreter::RunFrame(
    const TSymbol& iRoutine, TFrame& ioFrame, const TRoutineCode& iCode, F&& iTake)
{
    // A frame is kept for the next call at its depth, emptied of everything it shares
    // once the call has left it.
    struct TClear {
        TFrame& Frame;
        ~TClear()
        {
            for (TValue& slot : Frame.Slots)
                if (!IsLight(slot))
                    slot = TValue();
            Frame.Withs.clear();
            Frame.Temps.clear();
        }
    } clear { ioFrame };
    TEnteredFrame entered(*this, iRoutine, ioFrame);
    entered.Run(iCode);
    iTake(ioFrame);
}

TValue TInterpreter::InvokeScript(const TSymbol& iRoutine, TValues& ioArgs)
{
    TRoutineCode& code = Code(iRoutine);
    TFrame& frame = ClaimFrame(code);
    for (size_t i = 0; i < code.ParamCount; ++i)
        frame.Slots[i] = i < ioArgs.size() ? std::move(ioArgs[i]) : TValue();
    TValue result;
    RunFrame(iRoutine, frame, code, [&](TFrame& ioFrame) {
        if (ioFrame.ResultIndex >= 0)
            result = std::move(ioFrame.Slots[static_cast<size_t>(ioFrame.ResultIndex)]);
    });
    return result;
}

std::int64_t TInterpreter::CallFramed(
    const TSymbol& iRoutine, const TRoutineCode& iCode, const std::int64_t* iArgs)
{
    TFrame& frame = ClaimFrame(iCode);
    for (size_t i = 0; i < iCode.ParamCount; ++i) {
        TValue& slot = frame.Slots[i];
        if (!IsLight(slot))
            slot = TValue();
        slot.Kind = TKind::Int;
        slot.Int = iArgs[i];
    }
    std::int64_t result = 0;
    RunFrame(iRoutine, frame, iCode, [&](TFrame& ioFrame) {
        if (ioFrame.ResultIndex >= 0)
            result = ioFrame.Slots[static_cast<size_t>(ioFrame.ResultIndex)].Deref().Int;
    });
    return result;
}

TValue TInterpreter::Cast(const TExpr& iExpr)
{
    TValue v = Eval(*iExpr.Args[0]);
    const TType* to = BaseType(iExpr.Type);
    const TType* from = BaseType(iExpr.Args[0]->Type);
    if (IsOrdinal(to)) {
        if (v.Kind == TKind::Float)
            Fail("Invalid type cast");
        return TValue::OfInt(Wrap(v.Int, to));
    }
    if (IsFloat(to))
        return Convert(v, to);
    if (IsString(to))
        return TValue::OfString(TextOf(v));
    if (to->Kind == TTypeKind::Interface) {
        if (!v.Host || !v.Host->Supports(to->Guid))
            Fail("Cannot cast an interface");
        if (auto cast = v.Host->CastTo(to->Guid))
            v.Host = std::move(cast);
        return v;
    }
    (void)from;
    return v;
}

TValue TInterpreter::Builtin(const TExpr& iCall, const TSymbol& iSymbol)
{
    static const std::vector<std::unique_ptr<TExpr>> kNoArgs;
    const auto& args = iCall.Kind == TExprKind::Call ? iCall.Args : kNoArgs;
    auto argType = [&](size_t i) { return BaseType(args[i]->Type); };
    auto place = [&](size_t i) {
        TValue* p = Locate(*args[i]);
        if (!p)
            Fail("Variable required");
        return &p->Deref();
    };
    switch (iSymbol.Builtin) {
    case TBuiltin::Length: {
        const TType* type = argType(0);
        if (type->Kind == TTypeKind::StaticArray)
            return TValue::OfInt(type->High - type->Low + 1);
        TValue v = Eval(*args[0]);
        if (IsChar(type))
            return TValue::OfInt(1);
        if (IsString(type))
            return TValue::OfInt(static_cast<std::int64_t>(v.Str.size()));
        return TValue::OfInt(v.Items ? static_cast<std::int64_t>(v.Items->size()) : 0);
    }
    case TBuiltin::SetLength: {
        TValue* target = place(0);
        std::int64_t length = Eval(*args[1]).Int;
        if (length < 0)
            length = 0;
        if (length > (std::int64_t(1) << 28))
            Fail("Out of memory");
        const TType* type = argType(0);
        if (IsString(type)) {
            target->Str.resize(static_cast<size_t>(length), ' ');
            return {};
        }
        // A dynamic array gets storage of its own, as the language's copy-on-resize does;
        // further lengths size the arrays inside it (SetLength(m, 2, 3)).
        std::vector<std::int64_t> lengths { length };
        for (size_t i = 2; i < args.size(); ++i)
            lengths.push_back(
                std::clamp<std::int64_t>(Eval(*args[i]).Int, 0, std::int64_t(1) << 28));
        std::function<void(TValue&, const TType*, size_t)> resize
            = [&](TValue& ioArray, const TType* iType, size_t iDimension) {
                  auto items = std::make_shared<TValues>();
                  if (ioArray.Items)
                      *items = *ioArray.Items;
                  size_t old = items->size();
                  items->resize(static_cast<size_t>(lengths[iDimension]));
                  for (size_t i = old; i < items->size(); ++i)
                      (*items)[i] = DefaultValue(iType->Element);
                  const TType* inner = BaseType(iType->Element);
                  if (iDimension + 1 < lengths.size() && inner
                      && inner->Kind == TTypeKind::DynamicArray)
                      for (TValue& item : *items)
                          resize(item, inner, iDimension + 1);
                  ioArray.Kind = TKind::DynamicArray;
                  ioArray.Items = std::move(items);
              };
        resize(*target, type, 0);
        return {};
    }
    case TBuiltin::High:
    case TBuiltin::Low: {
        bool high = iSymbol.Builtin == TBuiltin::High;
        const TType* type = argType(0);
        if (type->Kind == TTypeKind::StaticArray)
            return TValue::OfInt(high ? type->High : type->Low);
        if (type->Kind == TTypeKind::DynamicArray || type->Kind == TTypeKind::OpenArray
            || IsString(type)) {
            TValue v = Eval(*args[0]);
            auto size = static_cast<std::int64_t>(IsString(type) ? v.Str.size()
                    : v.Items                                    ? v.Items->size()
                                                                 : 0);
            if (IsString(type))
                return TValue::OfInt(high ? size : 1);
            return TValue::OfInt(high ? size - 1 : 0);
        }
        return TValue::OfInt(high ? OrdinalHigh(type) : OrdinalLow(type));
    }
    case TBuiltin::Inc:
    case TBuiltin::Dec: {
        TValue* target = place(0);
        std::int64_t by = args.size() > 1 ? Eval(*args[1]).Int : 1;
        if (iSymbol.Builtin == TBuiltin::Dec)
            by = -by;
        target->Int = Wrap(static_cast<std::int64_t>(static_cast<std::uint64_t>(target->Int)
                               + static_cast<std::uint64_t>(by)),
            args[0]->Type);
        return {};
    }
    case TBuiltin::Ord:
        return TValue::OfInt(Eval(*args[0]).Int);
    case TBuiltin::Chr:
        return TValue::OfInt(Eval(*args[0]).Int & 0x1FFFFF);
    case TBuiltin::Succ:
    case TBuiltin::Pred: {
        std::int64_t v = Eval(*args[0]).Int + (iSymbol.Builtin == TBuiltin::Succ ? 1 : -1);
        return TValue::OfInt(Wrap(v, iCall.Type));
    }
    case TBuiltin::SizeOf: {
        const TType* type = argType(0);
        return TValue::OfInt(type->Size > 0 ? type->Size : 8);
    }
    case TBuiltin::Assigned: {
        TValue v = Eval(*args[0]);
        return TValue::OfBool(v.Host || v.Object || v.Routine || (v.Items && !v.Items->empty()));
    }
    case TBuiltin::Include:
    case TBuiltin::Exclude: {
        TValue* target = place(0);
        std::int64_t member = Eval(*args[1]).Int;
        if (member < 0 || member > 255)
            Fail("Set element out of range");
        if (!target->Set)
            target->Set = std::make_shared<std::bitset<256>>();
        target->Kind = TKind::Set;
        target->Set->set(static_cast<size_t>(member), iSymbol.Builtin == TBuiltin::Include);
        return {};
    }
    case TBuiltin::Copy: {
        TValue v = Eval(*args[0]);
        std::int64_t from = args.size() > 1 ? Eval(*args[1]).Int : 1;
        std::int64_t count = args.size() > 2 ? Eval(*args[2]).Int : INT64_MAX;
        if (IsText(argType(0))) {
            std::string text = TextOf(v);
            auto size = static_cast<std::int64_t>(text.size());
            if (from < 1)
                from = 1;
            if (from > size || count <= 0)
                return TValue::OfString({});
            count = std::min(count, size - from + 1);
            return TValue::OfString(
                text.substr(static_cast<size_t>(from - 1), static_cast<size_t>(count)));
        }
        // Arrays count from 0.
        TValue copy;
        copy.Kind = TKind::DynamicArray;
        copy.Items = std::make_shared<TValues>();
        if (args.size() == 1)
            from = 0;
        auto size = static_cast<std::int64_t>(v.Items ? v.Items->size() : 0);
        from = std::max<std::int64_t>(from, 0);
        for (std::int64_t i = from; i < size && i - from < count; ++i)
            copy.Items->push_back((*v.Items)[static_cast<size_t>(i)].Clone());
        return copy;
    }
    case TBuiltin::Delete: {
        TValue* target = place(0);
        std::int64_t from = Eval(*args[1]).Int;
        std::int64_t count = Eval(*args[2]).Int;
        auto size = static_cast<std::int64_t>(target->Str.size());
        if (from < 1 || from > size || count <= 0)
            return {};
        count = std::min(count, size - from + 1);
        target->Str.erase(static_cast<size_t>(from - 1), static_cast<size_t>(count));
        return {};
    }
    case TBuiltin::Insert: {
        std::string text = TextOf(Eval(*args[0]));
        TValue* target = place(1);
        std::int64_t at = Eval(*args[2]).Int;
        auto size = static_cast<std::int64_t>(target->Str.size());
        at = std::clamp<std::int64_t>(at, 1, size + 1);
        target->Str.insert(static_cast<size_t>(at - 1), text);
        return {};
    }
    case TBuiltin::Abs: {
        TValue v = Eval(*args[0]);
        if (v.Kind == TKind::Float)
            return TValue::OfFloat(std::fabs(v.Float));
        return TValue::OfInt(Wrap(
            v.Int < 0 ? static_cast<std::int64_t>(0 - static_cast<std::uint64_t>(v.Int)) : v.Int,
            iCall.Type));
    }
    case TBuiltin::Sqr: {
        TValue v = Eval(*args[0]);
        if (v.Kind == TKind::Float)
            return TValue::OfFloat(v.Float * v.Float);
        auto x = static_cast<std::uint64_t>(v.Int);
        return TValue::OfInt(Wrap(static_cast<std::int64_t>(x * x), iCall.Type));
    }
    case TBuiltin::Exit:
    case TBuiltin::Break:
    case TBuiltin::Continue:
    case TBuiltin::None:
        break;
    }
    Fail("'" + iSymbol.Name + "' cannot be used here");
}

} // namespace pascalscript
