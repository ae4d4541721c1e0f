#pragma once

// The colour word of the program (red in the low byte, blue in the third) as Qt's colour.
// clNone becomes a transparent colour; back, the alpha channel is dropped.

#include "core/TextRoutines.h"

#include <QColor>

inline QColor ToQColor(TColor iColor)
{
    if (iColor == clNone)
        return QColor(Qt::transparent);
    const auto c = static_cast<std::uint32_t>(iColor);
    return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
        static_cast<int>((c >> 16) & 0xFF));
}

inline TColor FromQColor(const QColor& iColor)
{
    return static_cast<TColor>(iColor.red() | (iColor.green() << 8) | (iColor.blue() << 16));
}
