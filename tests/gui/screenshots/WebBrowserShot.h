#pragma once

// The web browser screen object showing a page served on loopback, for the screenshot
// program, where the program is built with the web engine.

#include "core/Interface.h"

class IInstanceData;
class QWidget;

// The web engine's settings for a run in a container (no sandbox for root, no GPU); before
// the application object is made.
void PrepareWebEngine();
QWidget* MakeWebBrowserShot(const Ref<IInstanceData>& iInstance);
