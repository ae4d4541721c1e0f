#pragma once

// TLogInterfacesConfigPageForm: the page "Logging" (also offered while the program runs):
// the item logger's outputs, each row its caption and Enabled box, "Add..." offering every
// output class the factory knows, each output opened in its own form; saving writes the
// list to category "logging" as sections "LogInterface0" ... Main thread only.

#include "gui/framework/ConfigObjectListConfigPageForm.h"

class TLogInterfacesConfigPageForm : public TConfigObjectListConfigPageForm {
    Q_OBJECT
public:
    static const TConfigPageClass& Class();

    TLogInterfacesConfigPageForm(
        QWidget* iOwner, bool iRuntime, const Ref<IInstanceData>& iInstance);

    void SaveSettings() override;
};
