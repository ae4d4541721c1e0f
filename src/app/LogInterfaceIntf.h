#pragma once

// The log outputs and the two lists that hold them: the item-log outputs (what was
// played, reported to files, servers and services) and the system-log outputs (what
// happened, copied to a file, the system's event log or e-mail).
//
// An output is a configuration object: it can be enabled (its own setting, on by default)
// and active (switched on by its list); it works only while both hold. Until the
// configuration objects exist, ILogOutput declares the part of them the outputs and their
// lists use, and ILogOutputList the part of a configuration object list. Outputs and lists
// are update objects: their lock and observers are reached by Supports<IUpdateObject>.

#include "core/Interface.h"
#include "core/SystemLogEntry.h"

#include <QString>

#include <cstdint>

class ILogOutput : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::FromString("{EB037FCB-B201-4064-AA94-07FB6592E957}");

    virtual bool GetEnabled() = 0;
    // Inside an update; disabling an active output stops its work, enabling restarts it.
    virtual void SetEnabled(bool iValue) = 0;
    virtual bool GetActive() = 0;
    virtual void SetActive(bool iValue) = 0;
    // The display caption: the class description.
    virtual QString GetCaption() = 0;
};

class ILogOutputList : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::FromString("{7267F40D-FA73-4450-A4B4-60E4C573AE35}");

    virtual std::int32_t GetCount() = 0;
    virtual bool GetActive() = 0;
    // Switches every item; items added to an active list become active.
    virtual void SetActive(bool iValue) = 0;
    // Removes every item, switching it inactive first.
    virtual void Clear() = 0;
};

// An item-log output. Its reporting operations (scope, item types, regions, options and
// Log with a logging event) come with the item logger.
class ILogInterface : public virtual ILogOutput {
public:
    static constexpr TGUID IID = TGUID::FromString("{0E2ED7E8-A2B2-4DA5-AB89-FA11CBF43184}");
};

class ISystemLogInterface : public virtual ILogOutput {
public:
    static constexpr TGUID IID = TGUID::FromString("{1828A3F8-D649-41A9-B3C0-7C1A15F3CC6E}");

    // The categories this output passes on; "All" by default.
    virtual TLogCategories GetCategories() = 0;
    virtual void SetCategories(TLogCategories iValue) = 0;
    // Hands a copy of the entry to the output's worker when the output is active and
    // enabled; otherwise nothing. Never waits for the output's destination.
    virtual void Log(const TSystemLogEntry& iEntry) = 0;
};

class ILogInterfaceList : public virtual ILogOutputList {
public:
    static constexpr TGUID IID = TGUID::FromString("{E6AEB200-EAA1-44CE-AADE-36952DD1E384}");

    // Raises EListError "List index out of bounds (%d)" outside 0 .. GetCount() - 1.
    virtual Ref<ILogInterface> GetItem(std::int32_t iIndex) = 0;
    virtual void Add(const Ref<ILogInterface>& iItem) = 0;
};

class ISystemLogInterfaceList : public virtual ILogOutputList {
public:
    static constexpr TGUID IID = TGUID::FromString("{44DC0687-4080-4CA4-805A-6EE42FFBC07F}");

    virtual Ref<ISystemLogInterface> GetItem(std::int32_t iIndex) = 0;
    virtual void Add(const Ref<ISystemLogInterface>& iItem) = 0;
};
