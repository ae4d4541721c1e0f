#pragma once

// A library database whose operations a script file carries out (class ID "Script").

#include "app/DatabaseIntf.h"

class IScriptDatabase : public virtual IDatabase {
public:
    static constexpr TGUID IID = TGUID::FromString("{3C9A6E17-52B4-4D0F-8E61-A4D27F95B0C3}");
};
