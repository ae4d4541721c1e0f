#pragma once

// TALGraphicButtonEx: a graphic button whose caption has a fixed part (its label, set by
// the toolbar that builds it) and a dynamic part (a changing text such as a time, set by
// the window that owns it). It shows the dynamic caption when that is not empty, else the
// fixed one. Main thread only.

#include "gui/widgets/ALGraphicButton.h"

class TALGraphicButtonEx : public TALGraphicButton {
    Q_OBJECT
public:
    using TALGraphicButton::TALGraphicButton;

    const QString& FixedCaption() const { return fFixedCaption; }
    void SetFixedCaption(const QString& iValue);
    const QString& DynamicCaption() const { return fDynamicCaption; }
    void SetDynamicCaption(const QString& iValue);

private:
    void UpdateCaption();

    QString fFixedCaption;
    QString fDynamicCaption;
};
