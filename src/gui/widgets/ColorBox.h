#pragma once

// A button that shows a colour and lets the user pick another (the colour dialog).
// Main thread only.

#include "core/TextRoutines.h"

#include <QPushButton>

class TColorBox : public QPushButton {
    Q_OBJECT
public:
    explicit TColorBox(QWidget* iParent = nullptr);

    TColor GetSelected() const { return fColor; }
    void SetSelected(TColor iColor);

signals:
    void ColorChanged(TColor iColor);

private:
    TColor fColor = 0;
};
