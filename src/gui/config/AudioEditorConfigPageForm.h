#pragma once

// TAudioEditorConfigPageForm: the page "Miscellaneous\Audio Editor", also offered while
// the program runs: the outside audio editor's program and its parameters (by default the
// quoted file placeholder), written to section "AudioEditor" of the main configuration on
// Apply. Main thread only.

#include "gui/framework/BaseConfigPageForm.h"

#include "gui/config/SettingsPageControls.h"

class QLineEdit;

class TAudioEditorConfigPageForm : public TBaseConfigPageForm {
    Q_OBJECT
public:
    static const TConfigPageClass& Class();

    TAudioEditorConfigPageForm(QWidget* iOwner, bool iRuntime, const Ref<IInstanceData>& iInstance);
    ~TAudioEditorConfigPageForm() override;

    void ApplySettings() override;

    // Picks the program; a file dialog unless a test replaces it.
    TPathChooser ChooseExecutable;
    QLineEdit* edExecutable;
    QLineEdit* edParameters;
};
