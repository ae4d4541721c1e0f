#pragma once

// The scheduled events and their list. An event carries a date and time pattern
// (app/EventPattern.h), the action list it runs, the conditions under which the playout
// engine runs it, and its next execution, which it recomputes on every committed change.
// The list fires the event whose next execution is earliest: it posts "EVENTLIST_EVENT"
// (values: the event's object ID, false) to its observers and runs no actions itself.
//
// Threads: any thread; the events share their list's lock.

#include "core/DateTimeRoutines.h"
#include "core/InstanceServicesIntf.h"
#include "core/ListIntf.h"
#include "core/SerializableIntf.h"

#include <QString>

#include <cstdint>

class IActionList;

class IEventListItem : public virtual ISerializable {
public:
    static constexpr TGUID IID = TGUID::FromString("{F477FE2D-2C8E-4985-9BF0-D83925B81BE2}");

    // 0: every year.
    virtual std::int32_t GetYear() = 0;
    virtual void SetYear(std::int32_t iValue) = 0;
    // Lists of numbers and ranges ("1-5,7").
    virtual QString GetMonth() = 0;
    virtual void SetMonth(const QString& iValue) = 0;
    virtual QString GetDay() = 0;
    virtual void SetDay(const QString& iValue) = 0;
    virtual QString GetWeekday() = 0;
    virtual void SetWeekday(const QString& iValue) = 0;
    virtual QString GetHour() = 0;
    virtual void SetHour(const QString& iValue) = 0;
    virtual QString GetMinute() = 0;
    virtual void SetMinute(const QString& iValue) = 0;
    virtual QString GetSecond() = 0;
    virtual void SetSecond(const QString& iValue) = 0;
    // 0: never expires.
    virtual TDateTime GetExpiration() = 0;
    virtual void SetExpiration(TDateTime iValue) = 0;
    // 0: never ran.
    virtual TDateTime GetLastExecution() = 0;
    virtual void SetLastExecution(TDateTime iValue) = 0;
    // The event's own list, not a copy.
    virtual Ref<IActionList> GetActions() = 0;
    virtual QString GetDescription() = 0;
    virtual void SetDescription(const QString& iValue) = 0;
    // -1: none.
    virtual TDateTime GetNextExecution() = 0;
    virtual bool GetRunInAutomation() = 0;
    virtual void SetRunInAutomation(bool iValue) = 0;
    virtual bool GetRunInAssist() = 0;
    virtual void SetRunInAssist(bool iValue) = 0;
    virtual bool GetRunOnAir() = 0;
    virtual void SetRunOnAir(bool iValue) = 0;
    virtual bool GetRunOffAir() = 0;
    virtual void SetRunOffAir(bool iValue) = 0;
    // The 0-based playback control whose events this is.
    virtual std::int32_t GetPlaylist() = 0;
    virtual void SetPlaylist(std::int32_t iValue) = 0;
    virtual bool GetEnabled() = 0;
    virtual void SetEnabled(bool iValue) = 0;
    virtual bool GetNoLogging() = 0;
    virtual void SetNoLogging(bool iValue) = 0;
};

class IEventList : public virtual ISerializableList {
public:
    static constexpr TGUID IID = TGUID::FromString("{0B606D87-5894-46BC-842D-5B7AD93DFFAD}");

    virtual Ref<IEventListItem> GetItem(std::int32_t iIndex) = 0;
    // Of the event that fires next; -1 when no event has a next execution.
    virtual TDateTime GetNextExecution() = 0;
    virtual Ref<IEventListItem> GetNextItem() = 0;
    // A disabled list fires nothing; occurrences that fall due meanwhile are passed over.
    virtual bool GetEnabled() = 0;
    virtual void SetEnabled(bool iValue) = 0;
};
