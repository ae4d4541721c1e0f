#pragma once

// A strip of 32 pixels with a caption 46 pixels wide and a horizontal level meter filling
// the rest: the In and Out meters of the sound-processing dialogs and pages. The meter is
// null where the instance has no skin for it (no core GUI module). Main thread only.

#include "core/Interface.h"

#include <QString>

class IInstanceData;
class QLabel;
class QWidget;
class TPeakmeter;

QWidget* NewLevelStrip(QWidget* iOwner, const Ref<IInstanceData>& iInstance, const QString& iName,
    const QString& iCaption, QLabel*& oCaption, TPeakmeter*& oMeter);
