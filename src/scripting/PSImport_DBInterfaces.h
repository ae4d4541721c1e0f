#pragma once

// The binding of the music database's records and interfaces as scripts see them: the
// station, storage and sub-playlist records, the database module, the permissions, the
// templates with their positions, blocks and rules, the backends, the access (the scripts'
// door to the database: every request of the program), the configured connections of each
// kind, the library's importers and exporters, the database's actions and the import
// settings, each with its identity and its methods in slot order, so that a script's call
// reaches the native method of that slot.
//
// Slots whose values scripts cannot hold yet (SQL connections, requests as records, file
// streams) are declared but refuse the call. The secrets a connection
// keeps (its password, token and default sign-in data) are declared in their slots but
// never handed to a script; scripts may set them.

#include "scripting/ScriptImport.h"

#include "core/Interface.h"

#include "platform/pascalscript/Value.h"

class IDBConnection;

class TPSImport_DBInterfaces : public TScriptImport {
public:
    QString Name() const override { return QStringLiteral("DBInterfaces"); }
    void CompileImport(TScriptRegistrar& ioRegistrar) const override;
};

namespace dbscript {

// The connection as scripts see it, over the table of its own kind; nil for none.
pascalscript::TValue ConnectionValue(const Ref<IDBConnection>& iConnection);

} // namespace dbscript
