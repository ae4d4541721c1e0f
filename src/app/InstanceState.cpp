#include "app/InstanceState.h"

#include "core/StringsIntf.h"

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

void TInstanceState::Broadcast(const QString& iType, const QVariantList& iData)
{
    if (fCallbacks.Broadcast)
        fCallbacks.Broadcast(iType, iData);
}

QString TInstanceState::GetName()
{
    std::lock_guard guard(fMutex);
    return fName;
}

void TInstanceState::SetName(const QString& iValue)
{
    std::lock_guard guard(fMutex);
    if (fName == iValue)
        return;
    fName = iValue;
    Broadcast(QStringLiteral("INSTANCE_CHANGE"));
}

QString TInstanceState::GetDescription()
{
    std::lock_guard guard(fMutex);
    return fDescription;
}

void TInstanceState::SetDescription(const QString& iValue)
{
    std::lock_guard guard(fMutex);
    if (fDescription == iValue)
        return;
    fDescription = iValue;
    Broadcast(QStringLiteral("INSTANCE_CHANGE"));
}

TGlobalOptions TInstanceState::GetOptions()
{
    std::lock_guard guard(fMutex);
    return fOptions;
}

void TInstanceState::SetOptions(TGlobalOptions iValue)
{
    std::lock_guard guard(fMutex);
    fOptions = iValue;
}

TQuorvaneFeatures TInstanceState::GetFeatures()
{
    std::lock_guard guard(fMutex);
    return fFeatures;
}

double TInstanceState::GetDefaultFadeDuration()
{
    std::lock_guard guard(fMutex);
    return fDefaultFadeDuration;
}

void TInstanceState::SetDefaultFadeDuration(double iValue)
{
    std::lock_guard guard(fMutex);
    fDefaultFadeDuration = iValue;
}

double TInstanceState::GetEndMonDuration()
{
    std::lock_guard guard(fMutex);
    return fEndMonDuration;
}

void TInstanceState::SetEndMonDuration(double iValue)
{
    std::lock_guard guard(fMutex);
    fEndMonDuration = iValue;
}

bool TInstanceState::GetOnAir()
{
    std::lock_guard guard(fMutex);
    return fOnAir;
}

void TInstanceState::SetOnAirEx(bool iValue, const QString& iSource)
{
    std::lock_guard guard(fMutex);
    if (fOnAir == iValue)
        return;
    fOnAir = iValue;
    Broadcast(QStringLiteral("INSTANCE_ONAIRCHANGE"), { iValue, iSource });
    if (fCallbacks.RunActionList)
        fCallbacks.RunActionList(iValue ? salOnAir : salOffAir);
}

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
    std::lock_guard guard(fMutex);
    return fPFL.Count;
}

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
    std::lock_guard guard(fMutex);
    return fExtPFL.Count;
}

QString TInstanceState::GetRuntimeData(const QString& iKey)
{
    std::lock_guard guard(fMutex);
    return fRuntimeData->GetValue(iKey);
}

void TInstanceState::SetRuntimeData(const QString& iKey, const QString& iValue)
{
    std::lock_guard guard(fMutex);
    if (fRuntimeData->GetValue(iKey) == iValue)
        return;
    fRuntimeData->SetValue(iKey, iValue);
    Broadcast(QStringLiteral("RUNTIMEDATA_CHANGE"), { iKey, iValue });
}

TDateTime TInstanceState::GetTimeCorrection()
{
    std::lock_guard guard(fTimeCorrectionMutex);
    return fTimeCorrection;
}

void TInstanceState::SetTimeCorrection(TDateTime iValue)
{
    {
        std::lock_guard guard(fTimeCorrectionMutex);
        fTimeCorrection = iValue;
    }
    Broadcast(QStringLiteral("INSTANCE_TIMECORRECTION_CHANGE"));
}

TDateTime TInstanceState::FakeNow()
{
    return Now() + GetTimeCorrection();
}
