#pragma once

// The music database's interfaces beside the access and the connections, as the binding
// of the database's interfaces registers them: each table holds its interface's slots
// after those of its parent chain, in the order of the program's own declaration.

#include "scripting/ScriptImport.h"

namespace dbscripttables {

// The hour template with its positions and their metadata, the music template with its
// blocks and their entries, the transition rules and the transition template.
void RegisterTemplates(TScriptRegistrar& ioRegistrar);
// The library's importers and exporters, the kinds of items and actions of the database
// and the import settings.
void RegisterTransfer(TScriptRegistrar& ioRegistrar);

} // namespace dbscripttables
