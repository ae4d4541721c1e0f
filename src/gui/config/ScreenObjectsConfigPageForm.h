#pragma once

// TScreenObjectsConfigPageForm: the page "GUI\Screen Objects", the list of the screen
// objects with Add, Remove, Configure (each object's own dialog), Import and Export. It
// reads its own list from the sections "ScreenObject0", "ScreenObject1" ... of category
// "screenobjects" (the windows exist but are never shown) and writes the list back there
// on saving. Main thread only.

#include "gui/framework/ConfigObjectListConfigPageForm.h"
#include "gui/framework/ToolWindowIntf.h"

class TScreenObjectsConfigPageForm : public TConfigObjectListConfigPageForm {
    Q_OBJECT
public:
    static const TConfigPageClass& Class();

    TScreenObjectsConfigPageForm(
        QWidget* iOwner, bool iRuntime, const Ref<IInstanceData>& iInstance);

    const Ref<IToolWindowList>& ToolWindows() const { return fToolWindows; }
    void SaveSettings() override;

private:
    Ref<IToolWindowList> fToolWindows;
};
