#pragma once

// TOptionsConfigPageForm: the page "Miscellaneous\Options", also offered while the program
// runs: the instance's global options as a check list. Apply sets the running instance's
// options; Save writes the options the instance holds then as on/off keys of section
// "Options" of the main configuration. Main thread only.

#include "gui/framework/BaseConfigPageForm.h"

class QListWidget;

class TOptionsConfigPageForm : public TBaseConfigPageForm {
    Q_OBJECT
public:
    static const TConfigPageClass& Class();

    TOptionsConfigPageForm(QWidget* iOwner, bool iRuntime, const Ref<IInstanceData>& iInstance);
    ~TOptionsConfigPageForm() override;

    void ApplySettings() override;
    void SaveSettings() override;

    QListWidget* clbGlobalOptions;
};
