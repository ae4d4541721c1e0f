/*
 * Converts between parameter values, slider positions from 0 to kSliderMax, and text. Linear
 * parameters are spread evenly between their bounds, while the level types follow the meter's dB
 * curve; values from the slider or the number text pass through Clamp.
 */
#include "gui/config/audio/DSPParameterScale.h"

#include "core/TextRoutines.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
double Headroom(TDSPParameterType iType)
{
    return iType == ptLUFS ? 0.0 : 12.0;
}
} // namespace

int TDSPParameterScale::Position(const TDSPParameter& iParameter, double iValue)
{
    if (iParameter.ParamType == ptBool)
        return 0;
    if (iParameter.ParamType == ptLinear) {
        const double low = iParameter.MinValue.toDouble();
        const double span = iParameter.MaxValue.toDouble() - low;
        // Equal or reversed bounds would otherwise divide by zero or turn the slider round.
        if (span <= 0)
            return 0;
        const double position = std::trunc(kSliderMax * (iValue - low) / span);
        // Clamped while still a double, because converting an out-of-range double to int is
        // undefined.
        return static_cast<int>(std::clamp(position, 0.0, double(kSliderMax)));
    }
    const double position
        = std::round(kSliderMax * DBToMeterPosition(Headroom(iParameter.ParamType), iValue));
    return static_cast<int>(std::clamp(position, 0.0, double(kSliderMax)));
}

double TDSPParameterScale::ValueAt(const TDSPParameter& iParameter, int iPosition)
{
    const double f = double(std::clamp(iPosition, 0, kSliderMax)) / kSliderMax;
    double value = 0;
    if (iParameter.ParamType == ptLinear) {
        const double low = iParameter.MinValue.toDouble();
        // With bounds -10 and 10, a quarter of the way gives -10 + 0.25 * 20 = -5, and Position
        // maps -5 back to a quarter.
        value = low + f * (iParameter.MaxValue.toDouble() - low);
    } else {
        value = MeterPositionToDB(Headroom(iParameter.ParamType), f);
    }
    return Clamp(iParameter, value);
}

double TDSPParameterScale::ValueOf(
    const TDSPParameter& iParameter, const QString& iText, double iCurrent)
{
    return Clamp(iParameter, StrToFloatDotDef(iText.trimmed(), iCurrent));
}

QString TDSPParameterScale::Text(double iValue)
{
    // asprintf ignores the locale, so the decimal separator is always a dot: 0.5 gives "0.500".
    return QString::asprintf("%.3f", iValue);
}

double TDSPParameterScale::Clamp(const TDSPParameter& iParameter, double iValue)
{
    const double low = iParameter.MinValue.isValid() ? iParameter.MinValue.toDouble()
                                                     : -std::numeric_limits<double>::max();
    const double high = iParameter.MaxValue.isValid() ? iParameter.MaxValue.toDouble()
                                                      : std::numeric_limits<double>::max();
    // std::clamp requires low <= high. With bounds 5 and 3 the upper one is raised to 5, so every
    // value becomes 5.
    return std::clamp(iValue, low, std::max(low, high));
}

QString TDSPParameterScale::Unit(TDSPParameterType iType)
{
    switch (iType) {
    case ptDB:
    case ptDBAsLinear:
        return QStringLiteral("dB");
    case ptLUFS:
        return QStringLiteral("LUFS");
    default:
        return {};
    }
}
