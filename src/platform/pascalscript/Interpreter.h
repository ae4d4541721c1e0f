#pragma once
// Runs a compiled script. Each routine, on its first call, is built into a tree of
// typed nodes with resolved slots (Code.h); what the nodes do not cover runs by the
// general evaluation of the checked tree. One interpreter serves one compiled script
// on one thread at a time: it holds the script's globals, so its main block and,
// afterwards, its routines (the event procedures of a background script) run against
// the same state; a host routine may call back into the running script with Call. A
// script that runs too long or recurses too deep is stopped with a run-time error that
// no handler of the script catches; nothing a script does ends the program.

#include "platform/pascalscript/Diagnostic.h"
#include "platform/pascalscript/Value.h"

#include <atomic>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace pascalscript {

class TCompiledScript;
struct TExpr;
struct TStmt;
struct TSignature;
struct TStmtNode;
struct TRoutineCode;
struct TCodeAccess;

// How a statement ends: normally, or by leaving its loop or routine.
enum class TFlow : std::uint8_t { Normal, Break, Continue, Exit };

// A routine of the host: arguments in declaration order, var and out ones as references.
using TNativeFunction = std::function<TValue(TValues& ioArgs)>;

// Where and why a script stopped.
struct TRuntimeError {
    TSourcePos Pos;
    std::string FileName; // empty for the main script
    std::string Message;
    // The run was stopped from outside the script: by the step budget or a stop request.
    bool Stopped = false;
    // "Runtime error: (row,col) message"; inside an include the message names the file.
    std::string ToString() const;
};

class TInterpreter {
public:
    explicit TInterpreter(std::shared_ptr<const TCompiledScript> iScript);
    ~TInterpreter();
    TInterpreter(const TInterpreter&) = delete;
    TInterpreter& operator=(const TInterpreter&) = delete;

    // Binds a function the host declared, by name without regard to case. The standard
    // routines are bound from the start.
    void Bind(const std::string& iName, TNativeFunction iFunction);
    // A host failure that iMatches accepts reaches the script as an object of the declared
    // class iClassName (a binding's own exception class) rather than of the class its
    // message gives; the first matching class of those bound wins. An unknown name is
    // ignored.
    void BindExceptionClass(
        const std::string& iClassName, std::function<bool(const std::exception&)> iMatches);
    // Statements one run may execute before it is stopped; 0 for no limit.
    void SetStepLimit(std::uint64_t iSteps) { fStepLimit = iSteps; }
    // Nested routine calls allowed before a run is stopped.
    void SetCallDepthLimit(int iDepth) { fDepthLimit = iDepth; }
    // Any thread may ask the running script to stop (a watchdog).
    void RequestStop() { fStopRequested = true; }

    // Runs the main block; false and Error() when it stopped on an error.
    bool Run();
    // Calls a routine of the script's outermost level by name; false when it stopped on
    // an error or the script has no such routine. oResult takes a function's result.
    bool Call(const std::string& iName, TValues iArgs, TValue* oResult = nullptr);
    // Calls the script routine a procedural value holds (a script's callback handed to
    // the host), as Call does.
    bool CallRoutine(const TValue& iRoutine, TValues iArgs, TValue* oResult = nullptr);
    const std::optional<TRuntimeError>& Error() const { return fError; }

private:
    friend struct TCodeAccess;
    struct TFrame;
    struct TRaised;
    struct TEnteredFrame;

    template <class F> bool Guarded(F&& iBody);
    bool CallSymbol(const TSymbol& iRoutine, TValues iArgs, TValue* oResult);
    [[noreturn]] void Fail(const std::string& iMessage) const;
    // A host routine's failure, raised in the script.
    [[noreturn]] void FailNative(const std::exception& iError) const;
    void Step(const TStmt& iStmt);
    [[noreturn]] void StepFailed() const;

    TFlow Exec(const TStmt& iStmt);
    TFlow ExecList(const std::vector<std::unique_ptr<TStmt>>& iList);
    TFlow ExecFor(const TStmt& iStmt);
    TFlow ExecCase(const TStmt& iStmt);
    TFlow ExecTryExcept(const TStmt& iStmt);
    TFlow ExecTryFinally(const TStmt& iStmt);
    void Assign(const TExpr& iTarget, TValue iValue, const TType* iFrom);
    bool Append(const TStmt& iStmt);

    TValue Eval(const TExpr& iExpr);
    TValue* Locate(const TExpr& iExpr);
    TValue& Slot(const TSymbol& iSymbol);
    TValue ConstantValue(const TSymbol& iSymbol) const;
    TValue EvalCall(const TExpr& iExpr);
    TValue EvalBinary(const TExpr& iExpr);
    TValue EvalUnary(const TExpr& iExpr);
    TValue EvalSet(const TExpr& iExpr);
    TValue EvalIndex(const TExpr& iExpr);
    TValue EvalField(const TExpr& iExpr);
    TValue Cast(const TExpr& iExpr);
    TValue Builtin(const TExpr& iCall, const TSymbol& iSymbol);
    TValues Arguments(const std::vector<std::unique_ptr<TExpr>>& iArgs,
        const TSignature& iSignature, const TSymbol* iRoutine);
    TValue Invoke(const TSymbol& iRoutine, TValues& ioArgs);
    TValue InvokeScript(const TSymbol& iRoutine, TValues& ioArgs);
    // The run form of a script routine, built on its first call.
    TRoutineCode& Code(const TSymbol& iRoutine);
    // The frame the next call takes, its Result and locals set to their starting values.
    TFrame& ClaimFrame(const TRoutineCode& iCode);
    // Runs a routine's body in a claimed frame whose parameters are set; iTake reads the
    // result out of the frame before the frame is cleared.
    template <class F>
    void RunFrame(const TSymbol& iRoutine, TFrame& ioFrame, const TRoutineCode& iCode, F&& iTake);
    std::int64_t CallOrdinal(
        const TSymbol& iRoutine, TRoutineCode*& ioCode, const std::int64_t* iArgs);
    std::int64_t CallFramed(
        const TSymbol& iRoutine, const TRoutineCode& iCode, const std::int64_t* iArgs);
    void SetFrame(TFrame* iFrame);
    TValue InvokeNative(const TSymbol& iRoutine, TValues& ioArgs);
    // The host routine bound to a declared host function; null when none is.
    const TNativeFunction* NativeOf(const TSymbol& iRoutine);
    TValue CallNative(const TSymbol& iRoutine, const TNativeFunction* iNative, TValues& ioArgs);
    TValue Convert(TValue iValue, const TType* iTo) const;
    // Convert for a value of the static type iFrom: into and out of Variants as well.
    TValue Coerce(TValue iValue, const TType* iFrom, const TType* iTo) const;
    TValue IsOrAs(const TExpr& iExpr);
    // obj[i] or obj.Prop[i] on an object: the object and the property's upper-case name.
    bool IndexedProperty(const TExpr& iIndex, TValue& oObject, std::string& oKey);
    // Runs a string-list operation, its failures raised in the script.
    template <class F> bool ListOperation(F&& iOperation);
    [[noreturn]] void Raise(std::shared_ptr<TScriptObject> iObject);

    std::shared_ptr<const TCompiledScript> fScript;
    std::map<std::string, TNativeFunction> fNatives;
    std::map<const TSymbol*, const TNativeFunction*> fBound;
    std::uint64_t fBindings = 0; // counts Bind calls: nodes keep what they looked up till then
    std::vector<std::pair<const TType*, std::function<bool(const std::exception&)>>>
        fExceptionClasses;
    std::unique_ptr<TFrame> fGlobals;
    std::vector<std::unique_ptr<TFrame>> fFrames; // one per call depth, reused
    std::map<const TSymbol*, std::unique_ptr<TRoutineCode>> fCode;
    std::unique_ptr<TStmtNode> fMainCode;
    int fRunning = 0; // nested runs: a host routine calling back into the script
    std::vector<TFrame*> fDisplay;
    TFrame* fFrame = nullptr; // the innermost running routine's
    TValue* fSlots = nullptr; // its slots
    std::vector<std::shared_ptr<TScriptObject>> fHandling; // exceptions being handled, for "raise;"
    TSourcePos fPos;
    std::uint64_t fSteps = 0;
    std::uint64_t fStepLimit = 0;
    int fDepth = 0;
    int fDepthLimit = 1000;
    std::atomic<bool> fStopRequested { false };
    std::optional<TRuntimeError> fError;
    bool fInitialized = false;
};

// Binds the standard routines (text, conversion, math, date and time) to an interpreter.
void BindStandardRoutines(TInterpreter& ioInterpreter);

} // namespace pascalscript
