#pragma once

// One task of a progress window: its position towards a maximum, the rate measured once
// per second and the caption that tells the user how far it got and how long it may take
// ("3.5 of 10.0 MB, 512 kB/sec, 13 seconds remaining").

#include "core/ProgressIndicatorIntf.h"

#include <QString>
#include <QStringList>

#include <cstdint>

enum TProgressTaskState { tsPrepared, tsWorking, tsCompleted, tsError };

struct TProgressTaskConfig {
    QString Title;
    TProgressRateMode RateMode = rmNone;
    std::int64_t MaxValue = 0;
    QStringList Items;

    static TProgressTaskConfig Create(const QString& iTitle, TProgressRateMode iRateMode,
        const QStringList& iItems, std::int64_t iMaxValue);
};

struct TProgressTaskInfo {
    TProgressTaskConfig Config;
    TProgressTaskState State = tsPrepared;
    std::int64_t Position = 0;
    std::int64_t LastTickPosition = 0;
    // 0 (stalled) until the first tick; -1 asks the user to wait.
    std::int64_t CurrentRate = 0;
    QString RateUnit;
    std::int64_t RateFactor = 1;
    // The printf form of a value divided by RateFactor.
    QString RateFormat;
    QString RateCaption;
    QString CurrentItem;
    QString ResultMessage;
    int ErrorCount = 0;

    static TProgressTaskInfo Create(const TProgressTaskConfig& iConfig);
    void SetPosition(std::int64_t iValue);
    // One more, up to the maximum.
    void StepIt();
    // Once per second: the rate is the distance moved since the last tick.
    void UpdateCurrentRate();
    void UpdateRateCaption();
};

// The size unit for a byte count: its name, its factor and the format of a value in it
// (bytes and kB without decimals, MB and GB with one).
void SelectByteUnit(std::int64_t iValue, QString& oUnit, std::int64_t& oFactor, QString& oFormat);
