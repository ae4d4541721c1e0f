#pragma once

// TMainToolsForm: the "Tools" window of the on-air window, a small stay-on-top tool window
// that holds the screen objects whose position is one of the tools-window places (top,
// bottom, left, right, middle). The main form fills it while it builds the screen objects
// and shows it from its Tools button; closing it only hides it. Its placement is kept under
// "MainTools". Main thread only.

#include "gui/framework/BaseInstanceForm.h"

#include <cstdint>

class QBoxLayout;
enum TToolWindowPosition : std::uint8_t;

class TMainToolsForm : public TBaseInstanceForm {
    Q_OBJECT
public:
    TMainToolsForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance);

    // Puts a screen object in at the alignment of its position, iHeight high (its preferred
    // height and margins); one at the middle place takes the room that is left. Returns the
    // height it takes up in the window (0 for a left, right or middle one).
    int AddScreenObject(QWidget* iWindow, TToolWindowPosition iPosition, int iHeight);
    // How many screen objects are in the window.
    int Count() const { return fCount; }
    // The client height for the screen objects put in: their heights and 4 pixels.
    void FitClientHeight(int iTotal);

private:
    QBoxLayout* fTop = nullptr;
    QBoxLayout* fMiddle = nullptr;
    QBoxLayout* fBottom = nullptr;
    int fLeftCount = 0;
    int fFillCount = 0;
    int fCount = 0;
};
