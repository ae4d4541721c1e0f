#pragma once

// The declarations scripts compile against, built once per process for each set of
// bindings and script functions and then shared, read-only, by every compile on any
// thread. A script's bindings and its plugins' function declarations are the key: the
// first script of a kind pays for building the environment, every later one finds it.
//
// Each binding declares into a scope of its own, chained on the ones before it, so a name
// that two units declare alike (two modules' option enumerations with the same member
// names) is no clash: a script sees the one declared last.

#include <memory>
#include <string>
#include <vector>

namespace pascalscript {
class TEnvironment;
}
class TScriptImport;

namespace scriptenvironment {

// The environment of these bindings, in attachment order, and these function headers,
// with the "IID_" constant of every interface; raises when a declaration fails.
std::shared_ptr<const pascalscript::TEnvironment> Get(
    const std::vector<const TScriptImport*>& iImports, const std::vector<std::string>& iFunctions);

// The same, built afresh without the cache (what the first script of a kind pays).
std::shared_ptr<const pascalscript::TEnvironment> Build(
    const std::vector<const TScriptImport*>& iImports, const std::vector<std::string>& iFunctions);

} // namespace scriptenvironment
