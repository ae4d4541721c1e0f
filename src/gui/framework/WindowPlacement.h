#pragma once

// Window placements: the persistent one of a window class (configuration category
// "position", one section per class: "Left", "Top", "Width", "Height", "Maximized") and
// the in-memory one of a dialog shown repeatedly within one run. Main thread.

#include "core/Interface.h"

#include <QString>

class IInstanceData;
class QWidget;

// Stores the window's restored rectangle (also while it is maximized) and whether it is
// maximized. Nothing for a window that is not a top-level window.
void SaveWindowPlacement(
    const Ref<IInstanceData>& iInstance, const QString& iSection, QWidget* iForm);
// Applies the stored rectangle when it meets a screen (one that meets none is ignored, so a
// removed monitor never leaves a window off-screen), then shows the window maximized
// without waiting when "Maximized" (default iDefaultMaximized) says so.
void RestoreWindowPlacement(const Ref<IInstanceData>& iInstance, const QString& iSection,
    QWidget* iForm, bool iDefaultMaximized);

// Whether a placement is kept under iSection.
bool HasWindowPlacement(const Ref<IInstanceData>& iInstance, const QString& iSection);
// Centres iForm, a window not shown yet, on iOver, inside the screen iOver is on.
void CentreOnWindow(QWidget* iForm, const QWidget* iOver);

struct TFormPlacement {
    bool Valid = false;
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    bool Maximized = false;
};

// Copies the window's rectangle and maximized state into the record, marks it valid and
// returns the maximized state.
bool StoreFormBounds(QWidget* iForm, TFormPlacement& oPlacement);
// Nothing for a record that is not valid; else the rectangle, and maximized (without
// waiting) when the record says so.
void ApplyFormBounds(QWidget* iForm, const TFormPlacement& iPlacement);
