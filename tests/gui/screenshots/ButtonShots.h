#pragma once

// The windows of the button skin, the toolbar controller and the progress-bar painter, for
// the screenshot program.

#include "core/Interface.h"

class IInstanceData;
class QWidget;

QWidget* MakeButtonToolbarShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeProgressBarShot(const Ref<IInstanceData>& iInstance);
