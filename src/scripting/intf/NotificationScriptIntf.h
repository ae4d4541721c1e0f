#pragma once

// A background script as the rest of the program sees it: a configuration object with its
// file and options, whether it is loaded, and whether the loaded script defines a
// procedure; and the list of them, which the scripting module owns.

#include "app/ConfigObjectListIntf.h"
#include "core/ConfigObjectIntf.h"
#include "core/EnumRoutines.h"
#include "core/EnumSet.h"

#include <QString>

enum TNotificationScriptOption { nsoAutoReload };
template <> const TEnumTypeInfo& EnumTypeInfo<TNotificationScriptOption>();
using TNotificationScriptOptions = TSet<TNotificationScriptOption>;

class INotificationScript : public virtual IConfigObject {
public:
    static constexpr TGUID IID = TGUID::FromString("{4E8B1C36-2A7D-4F19-9C05-B3D61E7A28F4}");

    virtual QString GetFilename() = 0;
    virtual void SetFilename(const QString& iValue) = 0;
    virtual TNotificationScriptOptions GetOptions() = 0;
    virtual void SetOptions(TNotificationScriptOptions iValue) = 0;
    virtual bool IsLoaded() = 0;
    // Whether the loaded script defines the procedure, by its name in any case.
    virtual bool HasMethod(const QString& iMethod) = 0;
};

class INotificationScriptList : public virtual IConfigObjectList {
public:
    static constexpr TGUID IID = TGUID::FromString("{8A3F5D21-7C4B-4E96-B1D8-26E0F9C4A357}");
};
