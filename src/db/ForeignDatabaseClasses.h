#pragma once

// The browsers of foreign music libraries, registered with the class factory under the
// kind IDatabase: the property-list music library (class ID "iTunes") and the song table
// of other station software in an SQL database ("SAM4"). The run modes that keep a
// database list install it.

class IFactory;

void RegisterForeignDatabaseClasses(IFactory& iFactory);
