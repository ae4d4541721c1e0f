/*
 * Draws a dot clock that repaints once its second changes. A timer polls fClock and requests a
 * paint when the second differs from the last one seen; paintEvent then reads the clock again and
 * has Render build the whole picture, which it copies to the widget. Render takes size and time as
 * arguments, so it can draw any moment without touching the widget's state. Dot positions come
 * from the geometry functions, and colours are resolved through the skin manager at each
 * rendering.
 */
#include "gui/widgets/LEDClock.h"

#include "gui/widgets/LEDClockGeometry.h"

#include "gui/framework/QtColor.h"
#include "gui/framework/SkinManagerIntf.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

TLEDClock::TLEDClock(
    QWidget* iOwner, const Ref<IInstanceData>& iInstance, const Ref<ISkinManager>& iSkinManager)
    : QWidget(iOwner)
    , fClock(InstanceScreenClock(iInstance))
    , fSkinManager(iSkinManager)
{
    // Tells Qt not to clear the background first, so each paint has to cover the whole widget;
    // Render does so by filling its image.
    setAttribute(Qt::WA_OpaquePaintEvent);
    fTimer = new QTimer(this);
    // Polling five times a second shows a new second at most about 200 ms late while the event
    // loop is free.
    fTimer->setInterval(200);
    connect(fTimer, &QTimer::timeout, this, [this] { Timer(); });
    fTimer->start();
}

void TLEDClock::SetBackgroundColor(const TColorConfig& iValue)
{
    fBackgroundColor = iValue;
    update();
}

void TLEDClock::SetDotColor(const TColorConfig& iValue)
{
    fDotColor = iValue;
    update();
}

// Unlike the two setters it requests no repaint; the colours show at the next paint.
void TLEDClock::StoreColors(const TColorConfig& iDot, const TColorConfig& iBackground)
{
    fDotColor = iDot;
    fBackgroundColor = iBackground;
}

void TLEDClock::SetClock(const TScreenClock& iClock)
{
    fClock = iClock;
    // No real second equals -1, so Timer repaints even when the new clock stands at the same
    // second as the old one.
    fLastSecond = -1;
    Timer();
}

void TLEDClock::Timer()
{
    const int second = DecodeDateTime(fClock.Now()).Second;
    if (second == fLastSecond)
        return;
    fLastSecond = second;
    update();
}

QImage TLEDClock::Render(int iWidth, int iHeight, TDateTime iTime) const
{
    // At least one pixel each way, as a painter cannot work on the null image an empty size would
    // give.
    QImage image(std::max(iWidth, 1), std::max(iHeight, 1), QImage::Format_RGB32);
    // Without a skin manager the clock is red on black.
    const QColor background = fSkinManager
        ? ToQColor(fSkinManager->GetEffectiveColor(fBackgroundColor))
        : QColor(Qt::black);
    const QColor dot
        = fSkinManager ? ToQColor(fSkinManager->GetEffectiveColor(fDotColor)) : QColor(Qt::red);
    image.fill(background);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // An outline would make each dot larger than its diameter.
    painter.setPen(Qt::NoPen);
    painter.setBrush(dot);
    const TDateTimeParts parts = DecodeDateTime(iTime);
    const TLEDClockDots dots
        = LEDClockDots(iWidth, iHeight, parts.Hour, parts.Minute, parts.Second);
    const int d = LEDClockGeometry(iWidth, iHeight).D;
    for (const QVector<QPoint>* group :
        { &dots.HourMarks, &dots.Seconds, &dots.Colon, &dots.Digits })
        for (const QPoint& p : *group)
            painter.drawEllipse(QRectF(p.x(), p.y(), d, d));
    return image;
}

void TLEDClock::paintEvent(QPaintEvent*)
{
    ++fPaintCount;
    const QImage picture = Render(width(), height(), fClock.Now());
    QPainter painter(this);
    painter.drawImage(0, 0, picture);
}

void TLEDClock::mouseDoubleClickEvent(QMouseEvent* iEvent)
{
    if (iEvent->button() == Qt::LeftButton && OnDblClick)
        OnDblClick();
}
