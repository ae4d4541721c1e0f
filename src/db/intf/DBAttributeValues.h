#pragma once

// The values an item attribute has in the library: the answer of GET "/items" with the
// entry "attributevalues" and "name" set to the attribute's name, asked for the
// database's default station. The dialogs that offer attribute values as suggestions
// read them here. Any thread (the request runs on the caller's).

#include "core/Interface.h"

#include <QStringList>

class IDBAccess;

// In the order the database answers; empty for an empty name or without a database.
QStringList GetDBAttributeValues(const Ref<IDBAccess>& iDBAccess, const QString& iName);
