/*
 * Drives a level meter from a timer: each tick feeds the source's levels and the clock into the
 * state, and the paint event draws that state into an image and copies it to the widget. Setters
 * only store a value and request a repaint, so several changes in a row can share one paint.
 */
#include "gui/widgets/Peakmeter.h"

#include "gui/widgets/PeakmeterDrawing.h"
#include "gui/framework/CoreGUIModule.h"
#include "gui/framework/SkinManagerIntf.h"

#include "audio/intf/AudioSourceIntf.h"
#include "core/InstanceDataIntf.h"

#include <QPaintEvent>
#include <QPainter>
#include <QTimer>

TPeakmeter::TPeakmeter(QWidget* iOwner, const Ref<IInstanceData>& iInstance)
    : QWidget(iOwner)
    , fInstance(iInstance)
    , fSkinManager(GetSkinManager(iInstance))
    , fSkin(TPeakmeterSkin::CreateDefault())
    , fSettings(TPeakmeterSettings::Create(iInstance))
    , fClock(PeakmeterTicks)
{
    // Qt does not erase the background first, so paintEvent has to cover the whole widget.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    fTimer = new QTimer(this);
    fTimer->setInterval(kRefreshMs);
    connect(fTimer, &QTimer::timeout, this, &TPeakmeter::Tick);
    fTimer->start();
}

TPeakmeter::~TPeakmeter() = default;

void TPeakmeter::SetLevelInfo(const Ref<ILevelInfo>& iValue)
{
    if (iValue.get() == fLevelInfo.get())
        return;
    // The channels belong to the old source; the muted flag stays.
    fState.ChannelInfo.clear();
    fLevelInfo = iValue;
    update();
}

void TPeakmeter::SetMuted(bool iValue)
{
    fState.Muted = iValue;
    update();
}

void TPeakmeter::SetOrientation(TPeakmeterOrientation iValue)
{
    fOrientation = iValue;
    // The meter stretches along its bars and keeps its hinted size across them.
    setSizePolicy(iValue == poHorizontal ? QSizePolicy::Expanding : QSizePolicy::Fixed,
        iValue == poHorizontal ? QSizePolicy::Fixed : QSizePolicy::Expanding);
    updateGeometry();
    update();
}

void TPeakmeter::SetOptions(TPeakmeterOptions iValue)
{
    fOptions = iValue;
    update();
}

void TPeakmeter::SetSkin(const TPeakmeterSkin& iValue)
{
    fSkin = iValue;
    update();
}

void TPeakmeter::SetTickClock(TTickClock iClock)
{
    // An empty function restores the steady clock, as calling it would throw.
    fClock = iClock ? std::move(iClock) : TTickClock(PeakmeterTicks);
}

void TPeakmeter::Tick()
{
    fState.Update(fLevelInfo.get(), fClock());
    update();
}

QSize TPeakmeter::sizeHint() const
{
    return fOrientation == poHorizontal ? QSize(200, 20) : QSize(20, 200);
}

QSize TPeakmeter::minimumSizeHint() const
{
    return fOrientation == poHorizontal ? QSize(24, 8) : QSize(8, 24);
}

void TPeakmeter::paintEvent(QPaintEvent*)
{
    if (width() <= 0 || height() <= 0)
        return;
    // Device pixels: 200 x 20 at a ratio of 1.5 needs a 300 x 30 image.
    const QSize size = this->size() * devicePixelRatioF();
    if (fDoubleBuffer.size() != size) {
        fDoubleBuffer = QImage(size, QImage::Format_RGB32);
        fDoubleBuffer.setDevicePixelRatio(devicePixelRatioF());
    }
    {
        // The block ends this painter before the image is read below.
        QPainter buffer(&fDoubleBuffer);
        DrawPeakmeter(buffer, QRect(0, 0, width(), height()), fOrientation, fSkinManager.get(),
            fSkin, fOptions, fSettings, fState, fClock());
    }
    QPainter painter(this);
    painter.drawImage(QPoint(0, 0), fDoubleBuffer);
}
