#pragma once

// The instance-wide state that changes while the program runs: station name and
// description, global options, fade and end-monitor durations, the on-air state, the PFL
// and extra-PFL counts, run-time data and the clock correction. Changes are announced
// through the broadcast callback and, for on-air and PFL transitions, by starting the
// matching standard action list.
//
// Threads: any thread. One re-entrant lock guards everything but the clock correction,
// which has a lock of its own so that FakeNow never waits. Broadcasts and the start of the
// action lists happen while the lock is held: both only post or start and never run an
// observer here, so each PFL transition (0 -> 1, 1 -> 0) is announced exactly once
// however many threads count.

#include "app/InstanceSettings.h"

#include "core/DateTimeRoutines.h"
#include "core/FileRoutines.h"
#include "core/InstanceTypes.h"
#include "core/Interface.h"

#include <QString>
#include <QVariantList>

#include <cstdint>
#include <functional>
#include <mutex>

class IStrings;

class TInstanceState {
public:
    struct TCallbacks {
        // Sends a message of the type with the data to the instance's observers.
        std::function<void(const QString& iType, const QVariantList& iData)> Broadcast;
        // Starts a standard action list; must not wait for it.
        std::function<void(TStandardActionList iList)> RunActionList;
        // Logs a warning.
        std::function<void(const QString& iText)> Warn;
    };

    TInstanceState(const TInstanceSettings& iSettings, TCallbacks iCallbacks);
    TInstanceState(const TInstanceState&) = delete;
    TInstanceState& operator=(const TInstanceState&) = delete;

    QString GetName();
    void SetName(const QString& iValue);
    QString GetDescription();
    void SetDescription(const QString& iValue);
    TGlobalOptions GetOptions();
    void SetOptions(TGlobalOptions iValue);
    TQuorvaneFeatures GetFeatures();
    double GetDefaultFadeDuration();
    void SetDefaultFadeDuration(double iValue);
    double GetEndMonDuration();
    void SetEndMonDuration(double iValue);

    bool GetOnAir();
    void SetOnAirEx(bool iValue, const QString& iSource);

    std::int32_t IncPFLCount();
    std::int32_t DecPFLCount();
    std::int32_t GetPFLCount();
    std::int32_t IncExtPFLCount();
    std::int32_t DecExtPFLCount();
    std::int32_t GetExtPFLCount();

    QString GetRuntimeData(const QString& iKey);
    void SetRuntimeData(const QString& iKey, const QString& iValue);

    TDateTime GetTimeCorrection();
    void SetTimeCorrection(TDateTime iValue);
    TDateTime FakeNow();

    // Takes the instance's lock (the instance guards its list loading with it too).
    std::recursive_mutex& Mutex() { return fMutex; }

private:
    struct TPFLCounter {
        std::int32_t Count = 0;
        const char* OnMessage;
        const char* OffMessage;
        TStandardActionList OnList;
        TStandardActionList OffList;
        const char* Name;
    };

    // Stores a differing value and says "INSTANCE_CHANGE", both under fMutex.
    void WriteAnnounced(QString& ioField, const QString& iValue);
    std::int32_t Increment(TPFLCounter& ioCounter);
    std::int32_t Decrement(TPFLCounter& ioCounter);
    void Broadcast(const QString& iType, const QVariantList& iData = {});

    TCallbacks fCallbacks;
    std::recursive_mutex fMutex;
    QString fName;
    QString fDescription;
    TGlobalOptions fOptions;
    TQuorvaneFeatures fFeatures;
    double fDefaultFadeDuration;
    double fEndMonDuration;
    bool fOnAir = false;
    TPFLCounter fPFL { 0, "INSTANCE_PFLON", "INSTANCE_PFLOFF", salPFLOn, salPFLOff, "PFL" };
    TPFLCounter fExtPFL { 0, "INSTANCE_EXTPFLON", "INSTANCE_EXTPFLOFF", salExtPFLOn, salExtPFLOff,
        "extra PFL" };
    Ref<IStrings> fRuntimeData;
    std::mutex fTimeCorrectionMutex;
    TDateTime fTimeCorrection;
};
