#pragma once

// TFileImportConfigPageForm: the page "Miscellaneous\File Import", also offered while the
// program runs: how the factory imports files (options, the default tasks for new files,
// the default item type, the central QMD folder). Apply hands the values to the factory;
// Save writes what the factory holds then: the options and tasks as on/off keys of
// "FileImport" and "FileImportTasks", the item type's key as "FileImport" /
// "DefaultItemType" and the folder as "Options" / "QMDFolder". Main thread only.

#include "gui/config/SettingsPageControls.h"

#include "gui/framework/BaseConfigPageForm.h"

class QComboBox;
class QLineEdit;
class QListWidget;

class TFileImportConfigPageForm : public TBaseConfigPageForm {
    Q_OBJECT
public:
    static const TConfigPageClass& Class();

    TFileImportConfigPageForm(QWidget* iOwner, bool iRuntime, const Ref<IInstanceData>& iInstance);
    ~TFileImportConfigPageForm() override;

    void ApplySettings() override;
    void SaveSettings() override;

    TPathChooser ChooseQMDFolder;
    QListWidget* clbFileImportOptions;
    QListWidget* clbDefaultImportTasks;
    QComboBox* cbDefaultItemType;
    QLineEdit* edQMDFolder;
};
