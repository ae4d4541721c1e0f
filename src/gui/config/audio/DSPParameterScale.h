#pragma once

// TDSPParameterScale: how a parameter editor row shows and reads one value of a
// parameterized sound-processing plugin. Sliders run 0..1000: linear parameters
// proportionally between the bounds, levels on the meter scale (12 dB headroom, so +12 dB
// is the right end and 0 dB about three quarters; LUFS with none, 0 at the right end).
// Typed values take a point or a comma; unparsable text keeps the current value; every
// value read is clamped to the parameter's bounds. Plain C++, no widgets.

#include "audio/BassDSPPluginIntf.h"

class TDSPParameterScale {
public:
    static constexpr int kSliderMax = 1000;

    // The slider's position for a value.
    static int Position(const TDSPParameter& iParameter, double iValue);
    // The value at a slider position, clamped.
    static double ValueAt(const TDSPParameter& iParameter, int iPosition);
    // The value of typed text, clamped; iCurrent when it does not parse.
    static double ValueOf(const TDSPParameter& iParameter, const QString& iText, double iCurrent);
    // The edit's text ("%.3f").
    static QString Text(double iValue);
    static double Clamp(const TDSPParameter& iParameter, double iValue);
    // "dB", "LUFS" or empty.
    static QString Unit(TDSPParameterType iType);
};
