#pragma once

// What plugins see of a script while it is made and compiled (IScript), and what a module
// registers with the class factory to add functions to every script (IScriptPlugin).
//
// Threads: a script and its plugins are used by one thread at a time: the thread that
// runs a script once, or the message thread of a background script.

#include "core/Interface.h"

#include "platform/pascalscript/Interpreter.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class IBaseMessage;
class IStrings;
class TScriptImport;

// The native body of a script function: arguments in declaration order, var and out ones
// as references.
using TScriptFunction = pascalscript::TNativeFunction;
// A procedure of the compiled script, called by the host with the procedure's arguments;
// it raises the script's run-time error. It may be called while its script lives.
using TScriptProc = std::function<void(pascalscript::TValues iArgs)>;

class IScript {
public:
    virtual ~IScript() = default;

    // Declares a script function by its header in script syntax ("function Random(iRange:
    // integer): integer;") whose body is iCode, which works on iSelf (a plugin the script
    // keeps alive). False when the declaration cannot be used.
    virtual bool AddMethod(IInterface* iSelf, const QString& iDeclaration, TScriptFunction iCode)
        = 0;
    virtual bool AddFunction(const QString& iDeclaration, TScriptFunction iCode) = 0;
    // A procedure the compiled script defines, found by name without regard to case; an
    // empty function when it defines none.
    virtual TScriptProc GetProcMethod(const QString& iName) = 0;
    // While the script runs: calls the script procedure a procedural value holds (a
    // callback the script handed to a function); raises the callback's run-time error.
    virtual void CallProcedure(const pascalscript::TValue& iProc, pascalscript::TValues iArgs) = 0;
    // Blocks the script's thread for that time; a stop request ends the wait at once.
    virtual void Sleep(std::uint32_t iMilliseconds) = 0;
    // Attaches a binding; the script owns it from then on.
    virtual void AddPSPlugin(std::unique_ptr<TScriptImport> iImport) = 0;
    // Raises one exception listing every compiler message.
    virtual void Compile() = 0;
    // Runs the main block; raises "Runtime error: (%d,%d) %s".
    virtual void Execute() = 0;
};

class IScriptPlugin : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::FromString("{6B3E91D2-4C7A-4F08-A5D3-2E81C07B94F6}");

    // Once, right after the plugin was made for the script: attach bindings.
    virtual void OnCreate(IScript& iScript) = 0;
    // At each compilation: declare functions.
    virtual void OnCompile(IScript& iScript) = 0;
    // Once, when the script goes, before its bindings are freed.
    virtual void Finalize() = 0;
};

// What a module registers to give background scripts their events: the plugin calls the
// script's event procedures when the messages it serves arrive.
class INotificationScriptPlugin : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::FromString("{E25A7C19-9B3F-4D82-B6E0-5F14A8C3D7B2}");

    // At each compilation, after every IScriptPlugin's: functions only background scripts
    // have.
    virtual void OnCompile(IScript& iScript) = 0;
    // After a successful compilation: look up the event procedures with GetProcMethod.
    virtual void AfterCompile(IScript& iScript) = 0;
    // Every message that reaches the background script.
    virtual void ProcessMessage(const Ref<IBaseMessage>& iMessage) = 0;
    // Once, right after creation: appends the message types whose events it serves.
    virtual void SubscribeToMessages(const Ref<IStrings>& iMessages) = 0;
    // After AfterCompile: appends the names of procedures others may ask the script about.
    virtual void GetCachedMethodNames(const Ref<IStrings>& iMethods) = 0;
};
