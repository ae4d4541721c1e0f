/*
 * Keeps a task's position, rate and caption in step. Create copies the configuration and fixes the
 * byte unit. After that, SetPosition, StepIt and UpdateCurrentRate change the numbers, and each
 * change rebuilds the caption through UpdateRateCaption. The time left depends on CurrentRate,
 * which only UpdateCurrentRate measures, so it is as fresh as the last tick.
 */
#include "gui/framework/ProgressTaskInfo.h"

#include "core/Translate.h"

#include <QTime>

#include <cmath>

TProgressTaskConfig TProgressTaskConfig::Create(const QString& iTitle, TProgressRateMode iRateMode,
    const QStringList& iItems, std::int64_t iMaxValue)
{
    TProgressTaskConfig config;
    config.Title = iTitle;
    config.RateMode = iRateMode;
    config.Items = iItems;
    config.MaxValue = iMaxValue;
    return config;
}

void SelectByteUnit(std::int64_t iValue, QString& oUnit, std::int64_t& oFactor, QString& oFormat)
{
    static const char* const kUnits[] = { "bytes", "kB", "MB", "GB" };
    int unit = 0;
    std::int64_t factor = 1;
    // Climbs one unit per factor of 1024 and stops at GB. For 10485760 the factor goes 1, 1024,
    // 1048576 and the next step would need 1073741824, so the unit is MB and the value shows as
    // 10.0. Anything below 1024 stays in bytes.
    while (unit < 3 && iValue >= factor * 1024) {
        factor *= 1024;
        ++unit;
    }
    oUnit = QString::fromLatin1(kUnits[unit]);
    oFactor = factor;
    oFormat = unit <= 1 ? QStringLiteral("%.0f") : QStringLiteral("%.1f");
}

TProgressTaskInfo TProgressTaskInfo::Create(const TProgressTaskConfig& iConfig)
{
    TProgressTaskInfo info;
    info.Config = iConfig;
    // The unit is chosen once, from the maximum, so that position and maximum are shown in the
    // same unit for the whole task. Other modes leave RateFactor at 1 and never read these fields.
    if (iConfig.RateMode == rmBytes)
        SelectByteUnit(iConfig.MaxValue, info.RateUnit, info.RateFactor, info.RateFormat);
    info.UpdateRateCaption();
    return info;
}

void TProgressTaskInfo::SetPosition(std::int64_t iValue)
{
    Position = iValue;
    UpdateRateCaption();
}

void TProgressTaskInfo::StepIt()
{
    // The limit applies to single steps only; SetPosition takes its value as given.
    if (Position < Config.MaxValue)
        SetPosition(Position + 1);
}

void TProgressTaskInfo::UpdateCurrentRate()
{
    // The old LastTickPosition is needed for the difference, so it is overwritten only afterwards.
    // Moving from 300 to 450 between two ticks gives a rate of 150.
    CurrentRate = Position - LastTickPosition;
    LastTickPosition = Position;
    UpdateRateCaption();
}

namespace {

// iFormat must hold exactly one conversion for a double, as the formats from SelectByteUnit do.
QString FormatValue(const QString& iFormat, double iValue)
{
    return QString::asprintf(iFormat.toLatin1().constData(), iValue);
}

} // namespace

void TProgressTaskInfo::UpdateRateCaption()
{
    const std::int64_t max = Config.MaxValue;
    // A maximum of 0 leaves here with an empty caption, which also keeps the percent case below
    // from dividing by zero.
    if (Config.RateMode == rmNone || max == 0) {
        RateCaption.clear();
        return;
    }
    QString remaining;
    if (Position == max) {
        remaining = _("finished");
    } else if (CurrentRate == 0) {
        remaining = _("stalled");
    } else if (CurrentRate == -1) {
        remaining = _("wait");
    } else {
        // The cast makes this a floating-point division. With 3670016 of 10485760 bytes done at
        // 524288 per second, 6815744 / 524288 gives 13 seconds. From 60 seconds on the clock form
        // is used, so 90 becomes 00:01:30.
        const double seconds = static_cast<double>(max - Position) / CurrentRate;
        if (seconds < 60)
            remaining = _("%1 seconds").arg(std::llround(seconds));
        else
            remaining = QTime(0, 0)
                            .addSecs(static_cast<int>(seconds))
                            .toString(QStringLiteral("hh:mm:ss"));
    }
    remaining = _("%1 remaining").arg(remaining);
    const QString separator = QStringLiteral(", ");
    switch (Config.RateMode) {
    case rmNone:
        break;
    case rmNormal:
        RateCaption = remaining;
        break;
    case rmPercent:
        // Starting with 100.0 keeps the whole calculation in floating point: 1 of 8 gives 12.5,
        // not 0.
        RateCaption = _("%1% done").arg(QString::asprintf("%.1f", 100.0 * Position / max))
            + separator + remaining;
        break;
    case rmNumber:
        RateCaption = _("%1 of %2").arg(Position).arg(max) + separator + remaining;
        break;
    case rmBytes: {
        RateCaption
            = _("%1 of %2 %3")
                  .arg(FormatValue(RateFormat, static_cast<double>(Position) / RateFactor),
                      FormatValue(RateFormat, static_cast<double>(max) / RateFactor), RateUnit);
        // The speed is left out when the task is finished or not advancing. It gets a unit of its
        // own, so a task counted in MB can show 512 kB/sec.
        if (Position < max && CurrentRate > 0) {
            QString unit, format;
            std::int64_t factor = 1;
            SelectByteUnit(CurrentRate, unit, factor, format);
            RateCaption += separator
                + _("%1 %2/sec")
                      .arg(FormatValue(format, static_cast<double>(CurrentRate) / factor), unit);
        }
        RateCaption += separator + remaining;
        break;
    }
    }
}
