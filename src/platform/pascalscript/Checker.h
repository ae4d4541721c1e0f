#pragma once
// Type checking: resolves every name of a program against scopes that ignore case,
// gives every expression its type, folds constant expressions and reports what breaks
// the language's rules. The same resolution serves the host's declaration texts.

#include "platform/pascalscript/Scope.h"
#include "platform/pascalscript/Symbol.h"
#include "platform/pascalscript/SystemTypes.h"

#include <deque>
#include <memory>
#include <vector>

namespace pascalscript {

class TChecker {
public:
    // New types go to iTypes, new symbols to iSymbols, messages to iErrors.
    TChecker(const TSystemTypes& iSystem, TTypeTable& iTypes, std::deque<TSymbol>& iSymbols,
        TDiagnostics& iErrors);

    // Checks a whole program against the declarations of iOuter.
    void CheckProgram(TProgram& ioProgram, const TScope& iOuter);

    // A type written in a declaration; a named type when iName is given. Errors give
    // the Error type.
    const TType* ResolveType(
        const TTypeNode& iNode, const TScope& iScope, const std::string& iName = {});
    // A routine header; oUnknownType is set when it names a type that does not exist.
    std::shared_ptr<TSignature> ResolveHeader(const TRoutineHeader& iHeader, const TScope& iScope);
    // A constant expression: false (with a message) when it is not one.
    bool Constant(TExpr& iExpr, const TScope& iScope, TConstValue& oValue, const TType*& oType);

private:
    struct TInfo {
        const TType* Type = nullptr;
        bool LValue = false;
        bool ReadOnly = false;
        bool IsConst = false;
        TConstValue Const;
        const TType* TypeRef = nullptr; // the expression names a type
        const TSymbol* Routine = nullptr; // the expression names a routine, not yet called
        std::shared_ptr<const TSignature> Method; // the expression names a method, not yet called
        bool NoValue = false; // a procedure call
        const TProperty* Indexed = nullptr; // an indexed property, waiting for its index
    };
    struct TWith {
        const TType* Type;
        bool LValue;
    };
    struct TRoutineContext {
        const TSymbol* Routine = nullptr; // null in the main block
        const TSymbol* Result = nullptr;
        int Level = 0;
        int* FrameSize = nullptr;
        int Loops = 0;
    };

    void Error(TSourcePos iPos, std::string iMessage);
    void Incompatible(TSourcePos iPos, const TType* iGot, const TType* iExpected);
    TSymbol* NewSymbol(TSymbolKind iKind, const std::string& iName, TSourcePos iPos);
    bool Declare(TScope& ioScope, TSymbol* iSymbol);

    void CheckBlock(TBlock& ioBlock, TScope& ioScope);
    void CheckConst(TConstDecl& ioDecl, TScope& ioScope);
    void CheckVar(TVarDecl& ioDecl, TScope& ioScope);
    void CheckRoutine(TRoutineDecl& ioDecl, TScope& ioScope);

    void Statement(TStmt& ioStmt);
    void Statements(std::vector<std::unique_ptr<TStmt>>& ioList);
    void Condition(TExpr& ioExpr);
    void Assignment(TStmt& ioStmt);
    void CallStatement(TStmt& ioStmt);
    void ForStatement(TStmt& ioStmt);
    void CaseStatement(TStmt& ioStmt);
    void TryStatement(TStmt& ioStmt);
    void WithStatement(TStmt& ioStmt);

    TInfo Expr(TExpr& ioExpr, const TType* iExpected = nullptr);
    TInfo Value(
        TExpr& ioExpr, const TType* iExpected = nullptr); // an expression that must give a value
    TInfo Designate(TExpr& ioExpr, const TType* iExpected);
    TInfo Name(TExpr& ioExpr);
    TInfo Member(TExpr& ioExpr, const TInfo& iBase);
    TInfo Index(TExpr& ioExpr);
    TInfo Call(TExpr& ioExpr);
    TInfo ImplicitCall(TExpr& ioExpr, TInfo iInfo);
    TInfo CallSignature(
        TSourcePos iPos, std::vector<std::unique_ptr<TExpr>>& ioArgs, const TSignature& iSignature);
    TInfo Builtin(TSourcePos iPos, std::vector<std::unique_ptr<TExpr>>& ioArgs, TBuiltin iBuiltin);
    TInfo Cast(TExpr& ioCall, const TType* iTarget);
    TInfo Unary(TExpr& ioExpr);
    TInfo Binary(TExpr& ioExpr);
    TInfo SetConstructor(TExpr& ioExpr, const TType* iExpected);
    TInfo Finish(TExpr& ioExpr, TInfo iInfo);
    TInfo FoldBinary(
        TExpr& ioExpr, TTokenKind iOp, const TInfo& iLeft, const TInfo& iRight, const TType* iType);
    void Argument(TExpr& ioArg, const TParam& iParam);
    bool CheckAssignable(TSourcePos iPos, const TType* iTo, const TInfo& iFrom);
    bool Assignable(const TType* iTo, const TInfo& iFrom) const;
    bool Comparable(const TType* iA, const TType* iB) const;
    const TType* ArithmeticType(const TType* iA, const TType* iB) const;
    const TType* IntegerConstantType(std::uint64_t iValue) const;
    const TType* MethodOwner(
        const TType* iType, const std::string& iKey, int& oIndex, const TMethod*& oMethod) const;
    const TSymbol* CurrentResult(const TSymbol* iRoutine) const;

    const TSystemTypes& fSystem;
    TTypeTable& fTypes;
    std::deque<TSymbol>& fSymbols;
    TDiagnostics& fErrors;
    TScope* fScope = nullptr;
    std::vector<TWith> fWiths;
    std::vector<TRoutineContext> fRoutines;
    int fGlobalCount = 0;
    int fDepth = 0;
};

} // namespace pascalscript
