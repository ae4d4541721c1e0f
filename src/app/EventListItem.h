#pragma once

// TEventListItem: one scheduled event, stored as the element "Event" (attribute "Enabled",
// no "Class"). Every committed change (a setter, a load, Invalidate) recomputes its next
// execution from the instance's clock (FakeNow): none while it is disabled, once it has
// expired, or when its pattern can never match; an execution later than the expiration is
// dropped as well, so an event never runs past it.
//
// Threads: any thread, under the lock of the list that holds it. The recomputation runs on
// the thread that commits the change.

#include "app/EventListIntf.h"
#include "app/EventPattern.h"

#include "core/SerializableObject.h"

#include <optional>

class TEventListItem : public TSerializableObject, public IEventListItem {
public:
    static const TClassInfo& ClassInfo();

    explicit TEventListItem(const Ref<IInstanceData>& iInstance);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    std::int32_t GetYear() override { return ReadField(fYear); }
    void SetYear(std::int32_t iValue) override { UpdateFieldDefault(fYear, iValue); }
    QString GetMonth() override { return ReadField(fMonth); }
    void SetMonth(const QString& iValue) override { UpdateFieldDefault(fMonth, iValue); }
    QString GetDay() override { return ReadField(fDay); }
    void SetDay(const QString& iValue) override { UpdateFieldDefault(fDay, iValue); }
    QString GetWeekday() override { return ReadField(fWeekDay); }
    void SetWeekday(const QString& iValue) override { UpdateFieldDefault(fWeekDay, iValue); }
    QString GetHour() override { return ReadField(fHour); }
    void SetHour(const QString& iValue) override { UpdateFieldDefault(fHour, iValue); }
    QString GetMinute() override { return ReadField(fMinute); }
    void SetMinute(const QString& iValue) override { UpdateFieldDefault(fMinute, iValue); }
    QString GetSecond() override { return ReadField(fSecond); }
    void SetSecond(const QString& iValue) override { UpdateFieldDefault(fSecond, iValue); }
    TDateTime GetExpiration() override { return ReadField(fExpiration); }
    void SetExpiration(TDateTime iValue) override { UpdateFieldDefault(fExpiration, iValue); }
    TDateTime GetLastExecution() override { return ReadField(fLastExecution); }
    void SetLastExecution(TDateTime iValue) override { UpdateFieldDefault(fLastExecution, iValue); }
    Ref<IActionList> GetActions() override;
    QString GetDescription() override { return ReadField(fDescription); }
    void SetDescription(const QString& iValue) override
    {
        UpdateFieldDefault(fDescription, iValue);
    }
    TDateTime GetNextExecution() override { return ReadField(fNextExecution); }
    bool GetRunInAutomation() override { return ReadField(fRunInAutomation); }
    void SetRunInAutomation(bool iValue) override { UpdateFieldDefault(fRunInAutomation, iValue); }
    bool GetRunInAssist() override { return ReadField(fRunInAssist); }
    void SetRunInAssist(bool iValue) override { UpdateFieldDefault(fRunInAssist, iValue); }
    bool GetRunOnAir() override { return ReadField(fRunOnAir); }
    void SetRunOnAir(bool iValue) override { UpdateFieldDefault(fRunOnAir, iValue); }
    bool GetRunOffAir() override { return ReadField(fRunOffAir); }
    void SetRunOffAir(bool iValue) override { UpdateFieldDefault(fRunOffAir, iValue); }
    std::int32_t GetPlaylist() override { return ReadField(fPlaylist); }
    void SetPlaylist(std::int32_t iValue) override { UpdateFieldDefault(fPlaylist, iValue); }
    bool GetEnabled() override { return ReadField(fEnabled); }
    void SetEnabled(bool iValue) override { UpdateFieldDefault(fEnabled, iValue); }
    bool GetNoLogging() override { return ReadField(fNoLogging); }
    void SetNoLogging(bool iValue) override { UpdateFieldDefault(fNoLogging, iValue); }

    // The next execution for the clock at iNow (FakeNow when it recomputes itself).
    TDateTime ComputeNextExecution(TDateTime iNow);

protected:
    ~TEventListItem() override = default;

    void IncUpdateState() override;
    // A new event computes its first next execution with its defaults.
    void InitDefaults() override;

private:
    // The parsed pattern, kept until a pattern field changes.
    const TEventPattern& Pattern();

    std::int32_t fYear = 0;
    QString fMonth;
    QString fDay;
    QString fWeekDay;
    QString fHour;
    QString fMinute;
    QString fSecond;
    QString fDescription;
    TDateTime fLastExecution = 0;
    TDateTime fExpiration = 0;
    bool fRunInAutomation = true;
    bool fRunInAssist = false;
    bool fRunOnAir = true;
    bool fRunOffAir = true;
    std::int32_t fPlaylist = 0;
    Ref<IActionList> fActions;
    bool fEnabled = true;
    bool fNoLogging = false;

    TDateTime fNextExecution = -1;
    std::optional<TEventPattern> fPattern;
    QString fPatternKey;
};
