#pragma once

// IDBAdvertisingModule: the mark of the database advertising feature in an instance's
// module list; the database program shows its advertising page only when a module offers
// it.

#include "core/Interface.h"

class IDBAdvertisingModule : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::FromString("{8E3A5C71-2F4B-4D96-A0E8-6B1C7D5F2A94}");
};
