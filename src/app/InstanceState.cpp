/*
 * Keeps the instance's changeable state and announces changes through the callbacks given at
 * construction. Most fields share fMutex; the time correction has a mutex of its own. Setters that
 * announce a change under fMutex hold it while the callbacks run, so messages leave in the order
 * of the changes. A callback must therefore not wait for another thread that needs this lock. Each
 * callback may be unset, and its step is then skipped.
 */
#include "app/InstanceState.h"

#include "core/EngineClock.h"
#include "core/LockedField.h"
#include "core/StringsIntf.h"

// The settings supply starting values and are not referred to afterwards. Filling the run-time
// data here sends no message.
TInstanceState::TInstanceState(const TInstanceSettings& iSettings, TCallbacks iCallbacks)
    : fCallbacks(std::move(iCallbacks))
    , fName(iSettings.Name)
    , fDescription(iSettings.Description)
    , fOptions(iSettings.Options)
    , fFeatures(iSettings.Features)
    , fDefaultFadeDuration(iSettings.DefaultFadeDuration)
    , fEndMonDuration(iSettings.EndMonDuration)
    , fRuntimeData(CreateStrings())
    , fTimeCorrection(iSettings.TimeCorrection)
{
    fRuntimeData->AddStringArray(iSettings.RuntimeData);
}

// Takes no lock itself: SetTimeCorrection calls it without fMutex, the other setters while holding
// it.
void TInstanceState::Broadcast(const QString& iType, const QVariantList& iData)
{
    if (fCallbacks.Broadcast)
        fCallbacks.Broadcast(iType, iData);
}

QString TInstanceState::GetName()
{
    return LockedRead(fMutex, fName);
}

// ioField must be a field guarded by fMutex. Name and description share one message that does not
// say which changed, so a receiver has to read them again.
void TInstanceState::WriteAnnounced(QString& ioField, const QString& iValue)
{
    std::lock_guard guard(fMutex);
    if (ioField == iValue)
        return;
    ioField = iValue;
    Broadcast(QStringLiteral("INSTANCE_CHANGE"));
}

void TInstanceState::SetName(const QString& iValue)
{
    WriteAnnounced(fName, iValue);
}

QString TInstanceState::GetDescription()
{
    return LockedRead(fMutex, fDescription);
}

void TInstanceState::SetDescription(const QString& iValue)
{
    WriteAnnounced(fDescription, iValue);
}

TGlobalOptions TInstanceState::GetOptions()
{
    return LockedRead(fMutex, fOptions);
}

// Unlike the name and description, options are stored without a message.
void TInstanceState::SetOptions(TGlobalOptions iValue)
{
    LockedWrite(fMutex, fOptions, iValue);
}

TQuorvaneFeatures TInstanceState::GetFeatures()
{
    return LockedRead(fMutex, fFeatures);
}

double TInstanceState::GetDefaultFadeDuration()
{
    return LockedRead(fMutex, fDefaultFadeDuration);
}

void TInstanceState::SetDefaultFadeDuration(double iValue)
{
    LockedWrite(fMutex, fDefaultFadeDuration, iValue);
}

double TInstanceState::GetEndMonDuration()
{
    return LockedRead(fMutex, fEndMonDuration);
}

void TInstanceState::SetEndMonDuration(double iValue)
{
    LockedWrite(fMutex, fEndMonDuration, iValue);
}

bool TInstanceState::GetOnAir()
{
    return LockedRead(fMutex, fOnAir);
}

void TInstanceState::SetOnAirEx(bool iValue, const QString& iSource)
{
    std::lock_guard guard(fMutex);
    // Test and change happen under one lock, so two threads reporting the same state cause one
    // message and one action list. A repeated state is dropped even if iSource differs.
    if (fOnAir == iValue)
        return;
    fOnAir = iValue;
    Broadcast(QStringLiteral("INSTANCE_ONAIRCHANGE"), { iValue, iSource });
    if (fCallbacks.RunActionList)
        fCallbacks.RunActionList(iValue ? salOnAir : salOffAir);
}

// Only the step from 0 to 1 is announced: a second start raises the count to 2 silently. The
// messages and action lists come from the counter, which lets both PFL counters share this code.
std::int32_t TInstanceState::Increment(TPFLCounter& ioCounter)
{
    std::lock_guard guard(fMutex);
    if (++ioCounter.Count == 1) {
        Broadcast(QString::fromLatin1(ioCounter.OnMessage));
        if (fCallbacks.RunActionList)
            fCallbacks.RunActionList(ioCounter.OnList);
    }
    return ioCounter.Count;
}

std::int32_t TInstanceState::Decrement(TPFLCounter& ioCounter)
{
    std::lock_guard guard(fMutex);
    if (ioCounter.Count < 1) {
        // An unbalanced end: the count stays at 0 rather than going negative, which would
        // swallow the next PFL start.
        if (fCallbacks.Warn)
            fCallbacks.Warn(QStringLiteral("Unbalanced end of %1: the count is already 0")
                                .arg(QString::fromLatin1(ioCounter.Name)));
        return ioCounter.Count;
    }
    // The check above guarantees at least 1 here. Going from 2 to 1 is silent; going from 1 to 0
    // sends the off message and then starts the off list.
    if (--ioCounter.Count == 0) {
        Broadcast(QString::fromLatin1(ioCounter.OffMessage));
        if (fCallbacks.RunActionList)
            fCallbacks.RunActionList(ioCounter.OffList);
    }
    return ioCounter.Count;
}

std::int32_t TInstanceState::IncPFLCount()
{
    return Increment(fPFL);
}

std::int32_t TInstanceState::DecPFLCount()
{
    return Decrement(fPFL);
}

std::int32_t TInstanceState::GetPFLCount()
{
    return LockedRead(fMutex, fPFL.Count);
}

// Counted apart from the other PFL counter, so an end here cannot balance a start there.
std::int32_t TInstanceState::IncExtPFLCount()
{
    return Increment(fExtPFL);
}

std::int32_t TInstanceState::DecExtPFLCount()
{
    return Decrement(fExtPFL);
}

std::int32_t TInstanceState::GetExtPFLCount()
{
    return LockedRead(fMutex, fExtPFL.Count);
}

QString TInstanceState::GetRuntimeData(const QString& iKey)
{
    // The lookup itself has to run under the lock, because SetRuntimeData changes the same list
    // object.
    std::lock_guard guard(fMutex);
    return fRuntimeData->GetValue(iKey);
}

void TInstanceState::SetRuntimeData(const QString& iKey, const QString& iValue)
{
    std::lock_guard guard(fMutex);
    if (fRuntimeData->GetValue(iKey) == iValue)
        return;
    fRuntimeData->SetValue(iKey, iValue);
    // The message carries key and new value, so a receiver need not read them back.
    Broadcast(QStringLiteral("RUNTIMEDATA_CHANGE"), { iKey, iValue });
}

// With its own mutex, reading the correction does not wait while fMutex is held during callbacks.
TDateTime TInstanceState::GetTimeCorrection()
{
    return LockedRead(fTimeCorrectionMutex, fTimeCorrection);
}

void TInstanceState::SetTimeCorrection(TDateTime iValue)
{
    LockedWrite(fTimeCorrectionMutex, fTimeCorrection, iValue);
    // Sent on every call, even for an unchanged value, and after the write, so a receiver that
    // asks finds the new correction.
    Broadcast(QStringLiteral("INSTANCE_TIMECORRECTION_CHANGE"));
}

TDateTime TInstanceState::FakeNow()
{
    // Both terms are in days: a correction of -0.5 yields the time twelve hours ago.
    return TEngineClock::Current() + GetTimeCorrection();
}
