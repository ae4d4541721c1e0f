#pragma once

// TFileManagementConfigPageForm: the page "Miscellaneous\File Management", also offered
// while the program runs: whether the file manager is on, the size under which a file is
// loaded whole into memory (kB, 0 = never) and its caching and locking options; the two
// groups are greyed while it is off. Apply hands the values to the file manager; Save
// writes what it holds then ("FileManagement": "Enabled", "MemoryFileLimit", then the
// options as on/off keys). Main thread only.

#include "gui/framework/BaseConfigPageForm.h"

class QCheckBox;
class QGroupBox;
class QListWidget;
class QSpinBox;

class TFileManagementConfigPageForm : public TBaseConfigPageForm {
    Q_OBJECT
public:
    static const TConfigPageClass& Class();

    TFileManagementConfigPageForm(
        QWidget* iOwner, bool iRuntime, const Ref<IInstanceData>& iInstance);
    ~TFileManagementConfigPageForm() override;

    void ApplySettings() override;
    void SaveSettings() override;

    QCheckBox* cbFileManagementEnabled;
    QSpinBox* edMemoryFileLimit;
    QListWidget* clbFileManagementOptions;
    QGroupBox* gbSettings;
    QGroupBox* gbOptions;

private:
    void UpdateEnabledLook();
};
