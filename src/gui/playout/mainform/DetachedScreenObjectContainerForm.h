#pragma once

// TDetachedScreenObjectContainerForm: the window of its own that a window of the designed
// layout marked Detached lives in, with a task-bar entry and the product's caption. The
// user cannot close it (Alt+F4 and the close button do nothing); it goes with the main
// window. Main thread only.

#include "gui/framework/BaseInstanceForm.h"

class TDetachedScreenObjectContainerForm : public TBaseInstanceForm {
    Q_OBJECT
public:
    TDetachedScreenObjectContainerForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance);

    // Moves the window in, filling the container.
    void Hold(QWidget* iWindow);

protected:
    void closeEvent(QCloseEvent* iEvent) override;
};
