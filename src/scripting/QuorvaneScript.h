#pragma once

// The one class through which every script of the system is compiled and run. It makes
// the plugins that declare the program's functions and bindings to the script (the core
// plugin first, then every plugin class the modules registered, in the factory's order),
// resolves included files, and turns compiler and run-time errors into exceptions with
// readable texts.
//
// Calling order for a script run once: construct, LoadFromFile (or SetText), Compile,
// Execute, destroy. A compiled script keeps its global state, so GetProcMethod's
// procedures run against what the main block left.
//
// Threads: one thread at a time uses a script and its plugins; Stop may be called from any
// thread. Includes are resolved against the script file's folder (or the root folder for
// "$rootfolder\"); the process's current folder is never changed.
//
// Each run (the main block, or one procedure called through GetProcMethod) may execute a
// bounded number of statements, so that a script caught in a loop cannot hold its thread
// for ever: the configuration's "scripting" / "Options" / "StepBudget", in millions of
// statements (100 when absent, 0 for no limit), or what SetStepLimit says. A run that
// passes it, or that Stop ends, fails with a run-time error, and the system log says why.

#include "scripting/intf/ScriptIntf.h"

#include <QList>
#include <QString>

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class Exception;
class IInstanceData;
class IPlaylist;

namespace pascalscript {
class TCompiledScript;
class TInterpreter;
} // namespace pascalscript

class TQuorvaneScript : public IScript {
public:
    TQuorvaneScript(const Ref<IInstanceData>& iInstance, const Ref<IPlaylist>& iCurrentPlaylist);
    ~TQuorvaneScript() override;
    TQuorvaneScript(const TQuorvaneScript&) = delete;
    TQuorvaneScript& operator=(const TQuorvaneScript&) = delete;

    // The text the script compiles; LoadFromFile and SetText replace it.
    void AppendText(const QString& iText) { fText += iText.toStdString(); }

    // Reads the file (UTF-8, or UTF-16 with its byte-order mark; bytes that are no UTF-8
    // are taken as Latin-1) and remembers its name as the base of relative includes. A
    // file that cannot be read raises, and nothing changes.
    void LoadFromFile(const QString& iFilename);
    void SetText(const QString& iText);

    // IScript
    bool AddMethod(IInterface* iSelf, const QString& iDeclaration, TScriptFunction iCode) override;
    bool AddFunction(const QString& iDeclaration, TScriptFunction iCode) override;
    TScriptProc GetProcMethod(const QString& iName) override;
    void AddPSPlugin(std::unique_ptr<TScriptImport> iImport) override;
    void CallProcedure(const pascalscript::TValue& iProc, pascalscript::TValues iArgs) override;
    void Sleep(std::uint32_t iMilliseconds) override;
    void Compile() override;
    void Execute() override;

    // A function of the compiled script, found by name without regard to case, that answers
    // its result (empty for a procedure); an empty function when the script defines none.
    std::function<pascalscript::TValue(pascalscript::TValues)> GetFuncMethod(const QString& iName);

    // Statements one run may execute; 0 for no limit. Takes effect at the next Compile.
    void SetStepLimit(std::uint64_t iSteps) { fStepLimit = iSteps; }
    std::uint64_t StepLimit() const { return fStepLimit; }
    // Any thread: ends the run in progress at its next statement. A script that is not
    // running is not affected.
    void Stop();

    static constexpr std::uint64_t kDefaultStepLimit = 100'000'000;

    const QList<Ref<IScriptPlugin>>& Plugins() const { return fScriptPlugins; }
    const QString& ScriptFilename() const { return fScriptFilename; }
    const std::shared_ptr<const pascalscript::TCompiledScript>& Compiled() const
    {
        return fCompiled;
    }

    // The text of a script file's bytes, as LoadFromFile decodes them.
    static std::string DecodeScriptText(const QByteArray& iBytes);

protected:
    // The core plugin, then the registered ones.
    void CreatePlugins();
    void AddPlugin(const Ref<IScriptPlugin>& iPlugin);
    // Finalizes and drops the plugins, first to last.
    void FinalizePlugins();
    // At each compilation: every plugin declares its functions.
    virtual void DeclareFunctions();

    Ref<IInstanceData> fInstance;
    Ref<IPlaylist> fCurrentPlaylist;
    QList<Ref<IScriptPlugin>> fScriptPlugins;
    QString fScriptFilename;

private:
    struct TDeclaredFunction {
        std::string Name;
        std::string Declaration;
        TScriptFunction Code;
    };

    std::string ResolveIncludePath(const std::string& iRequested) const;
    void ClearStopRequest();
    // The exception of a failed run; a run stopped from outside is logged as well.
    Exception RunFailure() const;

    std::string fText;
    std::vector<std::unique_ptr<TScriptImport>> fImports;
    std::vector<TDeclaredFunction> fFunctions;
    std::shared_ptr<const pascalscript::TCompiledScript> fCompiled;
    std::unique_ptr<pascalscript::TInterpreter> fInterpreter; // replaced under fInterpreterLock
    std::mutex fInterpreterLock; // for Stop from other threads
    std::condition_variable fStopped; // wakes Sleep; under fInterpreterLock
    bool fStopRequested = false; // under fInterpreterLock; reset at each run
    std::uint64_t fStepLimit = kDefaultStepLimit;
};
