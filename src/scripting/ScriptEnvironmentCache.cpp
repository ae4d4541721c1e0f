/*
 * Builds the chain of scopes that scripts compile against and keeps each finished chain for the
 * life of the process. Build stacks one layer per binding and a top layer for the function
 * headers. Get turns the same two lists into a text key and calls Build only when that key is new.
 */
#include "scripting/ScriptEnvironmentCache.h"

#include "scripting/ScriptImport.h"

#include "core/Exception.h"

#include "platform/pascalscript/Environment.h"

#include <map>
#include <mutex>

namespace scriptenvironment {

std::shared_ptr<const pascalscript::TEnvironment> Build(
    const std::vector<const TScriptImport*>& iImports, const std::vector<std::string>& iFunctions)
{
    std::shared_ptr<const pascalscript::TEnvironment> parent = pascalscript::TEnvironment::System();
    for (const TScriptImport* import : iImports) {
        auto layer = std::make_shared<pascalscript::TEnvironment>(parent);
        TScriptRegistrar registrar(*layer);
        import->CompileImport(registrar);
        parent = std::move(layer);
    }
    auto top = std::make_shared<pascalscript::TEnvironment>(parent);
    for (const std::string& declaration : iFunctions)
        if (!top->AddFunction(declaration))
            throw Exception(QStringLiteral("Invalid script function declaration: %1: %2")
                                .arg(QString::fromStdString(declaration),
                                    QString::fromStdString(top->LastError())));
    top->AddInterfaceIdConstants();
    return top;
}

std::shared_ptr<const pascalscript::TEnvironment> Get(
    const std::vector<const TScriptImport*>& iImports, const std::vector<std::string>& iFunctions)
{
    std::string key;
    for (const TScriptImport* import : iImports)
        key += import->Name().toStdString() + '\n';
    // The zero byte keeps the two lists apart: bindings A and B without functions give "A\nB\n\0",
    // binding A with a function B gives "A\n\0B\n". The order of the names is part of the key.
    key += '\0';
    for (const std::string& declaration : iFunctions)
        key += declaration + '\n';

    static std::mutex sMutex;
    static std::map<std::string, std::shared_ptr<const pascalscript::TEnvironment>> sCache;
    // Held during Build as well, so threads that ask for the same new key build it once. The mutex
    // is not recursive: a CompileImport that called Get would lock it twice.
    std::lock_guard lock(sMutex);
    auto found = sCache.find(key);
    if (found != sCache.end())
        return found->second;
    // If this throws, nothing has been stored, and the next call with the key builds again.
    auto environment = Build(iImports, iFunctions);
    sCache.emplace(std::move(key), environment);
    return environment;
}

} // namespace scriptenvironment
