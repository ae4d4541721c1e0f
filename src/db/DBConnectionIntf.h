#pragma once

// IDBConnection: a configured database that is a music database of this program (a
// TBaseDBConnection), as a cast tells it from the other databases of the list (a script
// database, another program's library). Its operations are the connection class's.

#include "app/DatabaseIntf.h"

class IDBConnection : public virtual IDatabase {
public:
    static constexpr TGUID IID = TGUID::FromString("{7A41C2D8-95E3-4B6F-A0D7-3C58E1F94B26}");
};
