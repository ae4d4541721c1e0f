#pragma once

// TSkinStyle: the program's widget style, the platform's own with the frames of check
// boxes, radio buttons, line edits, spin boxes, group boxes and push buttons drawn in a colour
// taken from the palette, so that an unchecked indicator, an edit or a button stands out from its
// background (3:1 or more) in a light and a dark palette alike; the base style takes its
// frames from the window colour alone, which nearly vanishes on either. The skin manager
// installs it with the palette of the mode.

#include <QProxyStyle>

class TSkinStyle : public QProxyStyle {
public:
    TSkinStyle();
    void drawPrimitive(PrimitiveElement iElement, const QStyleOption* iOption, QPainter* iPainter,
        const QWidget* iWidget = nullptr) const override;
    void drawComplexControl(ComplexControl iControl, const QStyleOptionComplex* iOption,
        QPainter* iPainter, const QWidget* iWidget = nullptr) const override;
};
