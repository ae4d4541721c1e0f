#pragma once

// The windows of the button skin, the toolbar controller, the progress-bar painter and the
// screen-object base, for the screenshot program.

#include "core/Interface.h"

class IInstanceData;
class QWidget;

QWidget* MakeButtonToolbarShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeProgressBarShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeScreenObjectShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeScreenObjectDialogShot(const Ref<IInstanceData>& iInstance);
