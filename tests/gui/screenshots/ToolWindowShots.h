#pragma once

// The screen objects of the tool-window family for the screenshot program, each made by
// its factory class from a configuration and laid out by the screen-object layout as the
// main window places them, on a clock stopped at 10:47:25: the LED clock; the clock, the
// talk timer, the countdown to the top of the hour and the countdown to the next fixed
// time of a real playlist; the ON AIR lamp and two status lamps, one switched off by its
// remote command.

#include "core/Interface.h"

class IInstanceData;
class QWidget;

QWidget* MakeLEDClockShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeCountdownsShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeStatusLampsShot(const Ref<IInstanceData>& iInstance);
// Two simple buttons, three skinned buttons (a live toggle, a push button, a disabled
// toggle), a static text relabelled by command, a comment, a picture file and the empty
// PFL player.
QWidget* MakeScreenObjectsShot(const Ref<IInstanceData>& iInstance);
// The LED clock's dialog on its Appearance page, with its live preview.
QWidget* MakeLEDClockDialogShot(const Ref<IInstanceData>& iInstance);
// The dialogs of a clock (Appearance with its live preview), of a player countdown (its
// Countdown page) and of a status lamp (both faces).
QWidget* MakeClockDialogShot(const Ref<IInstanceData>& iInstance);
QWidget* MakePlayerCountdownDialogShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeStatusDialogShot(const Ref<IInstanceData>& iInstance);
// The dialogs of a static text (its text and click command), a comment viewer, an image
// (its picture previewed), a simple button and an extended toggle button on its Active tab.
QWidget* MakeStaticTextDialogShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeCommentDialogShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeImageDialogShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeButtonDialogShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeButtonDialogActionsShot(const Ref<IInstanceData>& iInstance);
QWidget* MakeExtendedButtonDialogShot(const Ref<IInstanceData>& iInstance);
