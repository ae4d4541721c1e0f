#pragma once
// The declarations a host gives every script it compiles: constants, types, classes,
// interfaces with their methods in slot order, and functions, each from its declaration
// text. An environment is built once and then shared, read-only, by every compile (on
// any thread), so a compile never replays the host's registrations. Environments chain:
// the host's sits on the system one, which holds the predeclared types and routines.

#include "platform/pascalscript/Scope.h"
#include "platform/pascalscript/Symbol.h"
#include "platform/pascalscript/SystemTypes.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace pascalscript {

class TEnvironment {
public:
    // The predeclared types, constants and standard routines; built once per process.
    static std::shared_ptr<const TEnvironment> System();

    explicit TEnvironment(std::shared_ptr<const TEnvironment> iParent = System());
    TEnvironment(const TEnvironment&) = delete;
    TEnvironment& operator=(const TEnvironment&) = delete;

    const TSystemTypes& Types() const { return fSystem; }
    const TScope& Scope() const { return fScope; }
    const std::shared_ptr<const TEnvironment>& Parent() const { return fParent; }

    // Registration. Each returns false (or null) on a bad declaration, and LastError()
    // says why; nothing is declared then.

    // An integer constant of the named integer type ("LongInt", "LongWord", ...).
    bool AddConstant(const std::string& iName, const std::string& iTypeName, std::int64_t iValue);
    bool AddStringConstant(const std::string& iName, const std::string& iValue);
    // A type from its declaration text: "double", "array of single", "set of TState",
    // "record Term : string; Limit : integer; end", "( ilA, ilB )", "Procedure ( i : IFoo)".
    bool AddType(const std::string& iName, const std::string& iDeclaration);
    // A class the host creates; scripts name it, construct it with Create and catch it.
    // A name the system declares already as a class (TStrings, TStringList, Exception
    // and its kin) gives the system's class, unchanged.
    TType* AddClass(const std::string& iName, const std::string& iParent = "TObject");
    // A class member from its declaration text: "constructor Create(const Msg: string)",
    // "function GetName: string".
    bool AddClassMethod(TType* iClass, const std::string& iDeclaration);
    bool AddClassProperty(TType* iClass, const std::string& iName, const std::string& iTypeName,
        bool iReadOnly, const std::string& iIndexTypeName = {}, bool iDefault = false);
    // An interface; a second registration of a name returns the existing interface with
    // the new GUID and parent, and methods registered next are appended to it.
    TType* AddInterface(
        const std::string& iParent, const std::string& iGuid, const std::string& iName);
    // The next method slot of an interface. A text naming an unknown type still takes
    // its slot, under no name, so that no script can call it.
    bool RegisterMethod(TType* iInterface, const std::string& iDeclaration);
    // A host function: "function Random(iRange: integer): integer;". Its Index in the
    // returned symbol numbers the host functions of this environment from 0.
    const TSymbol* AddFunction(const std::string& iDeclaration);
    // For every interface known here and in the parents, the string constant "IID_"
    // followed by its upper-case name, holding its GUID.
    void AddInterfaceIdConstants();

    const std::string& LastError() const { return fLastError; }
    const std::vector<const TSymbol*>& Functions() const { return fFunctions; }
    const std::vector<TType*>& Interfaces() const { return fInterfaces; }
    TType* FindInterface(const std::string& iName) const;
    // The type of that name, here or in the parents; null for none.
    const TType* TypeNamed(const std::string& iName) const;

private:
    struct TSystemTag { };
    explicit TEnvironment(TSystemTag);
    void BuildSystem();
    TSymbol* Declare(TSymbolKind iKind, const std::string& iName);
    bool Fail(std::string iMessage);
    std::shared_ptr<TSignature> Header(
        const std::string& iDeclaration, std::string& oName, bool& oUnknownType);

    std::shared_ptr<const TEnvironment> fParent;
    TSystemTypes fSystem;
    TTypeTable fTypes;
    std::deque<TSymbol> fSymbols;
    TScope fScope;
    std::vector<const TSymbol*> fFunctions;
    std::vector<TType*> fInterfaces;
    std::string fLastError;
};

} // namespace pascalscript
