#pragma once

// The progress window, the playlist dialogs and the drawing tools, for the screenshot
// program.

#include "core/Interface.h"

class IInstanceData;
class QWidget;

QWidget* MakeProgressFormShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeOpenPlaylistShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeDrawingToolsShot(const Ref<IInstanceData>& iInstance);
