#pragma once

// Contrast of colours as the accessibility guidelines (WCAG 2) define it, and colours
// chosen by it: text on a background at least 4.5:1, frames of controls at least 3:1.

#include <QColor>

// The relative luminance of a colour: 0 for black, 1 for white.
double RelativeLuminance(const QColor& iColor);
// (lighter + 0.05) / (darker + 0.05): 1 for equal colours, 21 for black on white.
double ContrastRatio(const QColor& iA, const QColor& iB);
// Black or white, whichever stands out more on iBackground.
QColor ReadableTextColor(const QColor& iBackground);
// The colour on the way from iBackground to iForeground nearest to iBackground that still
// has iRatio against it (iForeground itself when even that has less): a dimmed text or
// frame that stays readable.
QColor ColorToward(const QColor& iForeground, const QColor& iBackground, double iRatio);
// iForeground when it has iRatio against iBackground; otherwise the colour on the way from
// iForeground to black or white (whichever stands out on iBackground) nearest to it that has:
// a text that keeps its hue as far as it can and still reads.
QColor ReadableColorNear(const QColor& iForeground, const QColor& iBackground, double iRatio);
