#pragma once

// The log outputs and the two lists that hold them: the item-log outputs (what was
// played, reported to files, servers and services) and the system-log outputs (what
// happened, copied to a file, the system's event log or e-mail).
//
// An output is a configuration object: it is enabled by the user (its setting "Enabled",
// on by default) and made active by its list; it works only while both hold. Both lists
// are configuration object lists: one numbered section per output, headed by its "Type"
// (the class identifier the factory creates it by, under the list's item interface).
// The item logger's list lives in category "logging" (sections "LogInterface0",
// "LogInterface1" ...), the system log's in category "systemlog" ("SystemLogInterface0",
// "SystemLogInterface1" ...).

#include "app/ConfigObjectListIntf.h"
#include "app/LoggingEvent.h"
#include "core/ConfigObjectIntf.h"
#include "core/EnumRoutines.h"
#include "core/InstanceTypes.h"
#include "core/Interface.h"
#include "core/QuorvaneTypes.h"
#include "core/SystemLogEntry.h"

#include <QString>

#include <cstdint>

// The options of an item-log output ("Options"; "All" by default): lioDisableOffAir, "Disable
// when off air", leaves out plays made while the station was off air.
enum TLogInterfaceOption { lioDisableOffAir };
template <> const TEnumTypeInfo& EnumTypeInfo<TLogInterfaceOption>();
using TLogInterfaceOptions = TSet<TLogInterfaceOption>;

// An item-log output: which events it takes (scope, item types, regions, the off-air
// option) is its own setting. Getters read under the output's read lock; setters change
// the value, and flag a change, only when it differs.
class ILogInterface : public virtual IConfigObject {
public:
    static constexpr TGUID IID = TGUID::FromString("{0E2ED7E8-A2B2-4DA5-AB89-FA11CBF43184}");

    virtual TLoggingScopeOptions GetScope() = 0;
    virtual void SetScope(TLoggingScopeOptions iValue) = 0;
    virtual TPlaylistItemTypes GetIncludeItemTypes() = 0;
    virtual void SetIncludeItemTypes(TPlaylistItemTypes iValue) = 0;
    virtual TSetOfByte GetRegions() = 0;
    virtual void SetRegions(const TSetOfByte& iValue) = 0;
    virtual TLogInterfaceOptions GetOptions() = 0;
    virtual void SetOptions(TLogInterfaceOptions iValue) = 0;

    // Reports a start or a stop as the output's settings say, at once or later; called on
    // the item logger's worker, in the order of logging. A failure is raised: the logger
    // logs it and goes on with the next output.
    virtual void Log(const TLoggingEvent& iEvent) = 0;
};

class ISystemLogInterface : public virtual IConfigObject {
public:
    static constexpr TGUID IID = TGUID::FromString("{1828A3F8-D649-41A9-B3C0-7C1A15F3CC6E}");

    // The categories this output passes on; stored as "Categories" ("All" by default,
    // "-" for none, otherwise the keys as a comma text).
    virtual TLogCategories GetCategories() = 0;
    virtual void SetCategories(TLogCategories iValue) = 0;
    // Hands a copy of the entry to the output's worker when the output is active and
    // enabled; otherwise nothing. Never waits for the output's destination.
    virtual void Log(const TSystemLogEntry& iEntry) = 0;
};

// The file output: a line per entry, appended to a file in OutputFolder (the instance's
// root folder when empty) named by FilenameFormat, whose date placeholders (%Y, %M, %D
// ...) take the entry's time ("SystemLog-%Y-%M-%D.log" by default: a file per day).
class IFileSystemLogInterface : public virtual ISystemLogInterface {
public:
    static constexpr TGUID IID = TGUID::FromString("{C10C574F-D97F-4B67-84AF-4827CA57B080}");

    virtual QString GetOutputFolder() = 0;
    virtual void SetOutputFolder(const QString& iValue) = 0;
    virtual QString GetFilenameFormat() = 0;
    virtual void SetFilenameFormat(const QString& iValue) = 0;
};

// The event-log output: each entry goes to the system journal through syslog.
class IEventLogSystemLogInterface : public virtual ISystemLogInterface {
public:
    static constexpr TGUID IID = TGUID::FromString("{C6E254C1-0D08-45B1-B967-86788699F2E7}");
};

// The e-mail output: entries mailed to Recipient, with Subject and Body made from the
// line template ($LEVEL, $TIME, $MESSAGE).
class IEmailSystemLogInterface : public virtual ISystemLogInterface {
public:
    static constexpr TGUID IID = TGUID::FromString("{4A6F55CF-E161-4BD1-9C4C-7A67175F2303}");
};

class ILogInterfaceList : public virtual IConfigObjectList {
public:
    static constexpr TGUID IID = TGUID::FromString("{E6AEB200-EAA1-44CE-AADE-36952DD1E384}");

    // Under the list's read lock; raises EListError "List index out of bounds (%d)"
    // outside 0 .. GetCount() - 1.
    virtual Ref<ILogInterface> GetItem(std::int32_t iIndex) = 0;
};

class ISystemLogInterfaceList : public virtual IConfigObjectList {
public:
    static constexpr TGUID IID = TGUID::FromString("{44DC0687-4080-4CA4-805A-6EE42FFBC07F}");

    // As ILogInterfaceList::GetItem.
    virtual Ref<ISystemLogInterface> GetItem(std::int32_t iIndex) = 0;
};
