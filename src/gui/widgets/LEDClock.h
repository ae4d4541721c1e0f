#pragma once

// TLEDClock: the studio clock of round dots (LEDClockGeometry.h) in two colours that
// follow the skin mode (fixed black and red by default). Its timer ticks five times a
// second; it repaints only when the second of its clock changes (or a colour or its size
// does), into an off-screen picture copied in one step. PaintCount tells how often it
// painted. Main thread only.

#include "gui/widgets/ScreenClock.h"

#include "gui/framework/ColorConfig.h"

#include <QWidget>

#include <functional>

class ISkinManager;
class QTimer;

class TLEDClock : public QWidget {
public:
    TLEDClock(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
        const Ref<ISkinManager>& iSkinManager);

    const TColorConfig& BackgroundColor() const { return fBackgroundColor; }
    void SetBackgroundColor(const TColorConfig& iValue);
    const TColorConfig& DotColor() const { return fDotColor; }
    void SetDotColor(const TColorConfig& iValue);
    // Without a repaint: the next second shows them.
    void StoreColors(const TColorConfig& iDot, const TColorConfig& iBackground);
    void SetClock(const TScreenClock& iClock);

    // One tick of the timer: a repaint when the second changed.
    void Timer();
    // The picture of the clock at the time, W x H.
    QImage Render(int iWidth, int iHeight, TDateTime iTime) const;
    std::int64_t PaintCount() const { return fPaintCount; }
    std::function<void()> OnDblClick;

protected:
    void paintEvent(QPaintEvent* iEvent) override;
    void mouseDoubleClickEvent(QMouseEvent* iEvent) override;

private:
    TScreenClock fClock;
    Ref<ISkinManager> fSkinManager;
    QTimer* fTimer = nullptr;
    TColorConfig fBackgroundColor = TColorConfig::Fixed(0);
    TColorConfig fDotColor = TColorConfig::Fixed(0x0000FF);
    int fLastSecond = -1;
    std::int64_t fPaintCount = 0;
};
