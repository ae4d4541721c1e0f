#pragma once

// Installs the walk over the instance's database list that db/intf/DBClientRoutines.h asks
// the database-server clients through: every database of the list, in list order, that
// offers IDBClientDatabase, under the list's read lock.

void InstallDatabaseClientWalk();
