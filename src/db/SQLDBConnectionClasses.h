#pragma once

// How the connections to SQL music databases reach the class factory: the run modes
// register them once, so that the database list makes them by their "Type" (also by the
// identifiers of older configurations).

class IFactory;

// Registers the local (SQLite file) and network (server) connections under the kind
// IDatabase, priority 0.
void RegisterSQLDBConnectionClasses(IFactory& iFactory);
