#include "gui/toolwindows/TalkTimer.h"

#include "gui/toolwindows/TimeText.h"

#include "core/DateTimeRoutines.h"

void TTalkTimer::Click(std::int64_t iNow)
{
    fRunning = !fRunning;
    if (fRunning)
        fStart = iNow;
}

void TTalkTimer::Execute(const QString& iCommand, std::int64_t iNow)
{
    if (iCommand == QLatin1String("START")) {
        fRunning = true;
        fStart = iNow;
    } else if (iCommand == QLatin1String("STOP")) {
        fRunning = false;
    } else if (iCommand == QLatin1String("START/STOP")) {
        Click(iNow);
    } else if (iCommand == QLatin1String("RESET")) {
        fStart = iNow;
        fCaption = Formatted(0);
    }
    Refresh(iNow);
}

void TTalkTimer::Refresh(std::int64_t iNow)
{
    if (fRunning)
        fCaption = Formatted(static_cast<double>(iNow - fStart) / 1000.0);
}

QString TTalkTimer::Formatted(double iSeconds) const
{
    return FormatWithText(TextFormat, FormatTimeValue(TimeFormat, true, iSeconds));
}
