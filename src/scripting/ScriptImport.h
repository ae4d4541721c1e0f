#pragma once

// A binding: one declaration unit of the program as scripts see it. Its compile-time step
// declares the unit's constants, types, interfaces and creator functions; its run-time
// step binds the creator functions to native routines in a script's interpreter.
//
// The compile-time step runs once per process for each set of bindings (the script host
// caches what it builds, see ScriptEnvironmentCache.h), so it must declare the same things
// every time and keep no state; the run-time step runs for every compiled script.

#include <QString>

#include <cstdint>
#include <string>

namespace pascalscript {
class TEnvironment;
class TInterpreter;
struct TType;
} // namespace pascalscript

// Declares into an environment; every failure raises Exception naming the declaration.
class TScriptRegistrar {
public:
    explicit TScriptRegistrar(pascalscript::TEnvironment& ioEnvironment)
        : fEnvironment(ioEnvironment)
    {
    }

    // "LongInt", "LongWord" or another integer type.
    void Constant(const char* iName, const char* iTypeName, std::int64_t iValue);
    void StringConstant(const char* iName, const QString& iValue);
    void Type(const char* iName, const char* iDeclaration);
    void Class(const char* iName, const char* iParent = "TObject");
    // A forward declaration, or the full registration before its methods.
    pascalscript::TType* Interface(const char* iParent, const char* iGuid, const char* iName);
    void Method(pascalscript::TType* iInterface, const std::string& iDeclaration);
    void Function(const char* iDeclaration);

    pascalscript::TEnvironment& Environment() { return fEnvironment; }

private:
    [[noreturn]] void Fail(const char* iWhat) const;

    pascalscript::TEnvironment& fEnvironment;
};

class TScriptImport {
public:
    virtual ~TScriptImport() = default;

    // The unit's name; two bindings of one name declare the same things.
    virtual QString Name() const = 0;
    virtual void CompileImport(TScriptRegistrar& ioRegistrar) const = 0;
    virtual void ExecImport(pascalscript::TInterpreter& ioInterpreter) const { }
};
