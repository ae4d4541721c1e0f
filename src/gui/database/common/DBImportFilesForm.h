#pragma once

// TDBImportFilesForm: "Import Files", where the user confirms what an import puts into the
// library: the files, in list order; the destination folder ("..." picks another from the
// library's folders, and the import settings of the folder chosen are loaded in place of
// the others; in replace mode the folder stays the caller's); "Advanced Settings..." edits
// the settings for this import only. "Import" closes with OK only when the settings name a
// destination storage; else it says where to choose one and opens the settings. Opens
// centred on the screen. Main thread only.

#include "gui/database/common/BaseDBAccessForm.h"

#include <memory>

class IDBImportSettings;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class TDBFolderTreeNode;
class TDBImportFileTaskList;

class TDBImportFilesForm : public TBaseDBAccessForm {
    Q_OBJECT
public:
    // The list and the settings stay the caller's; the settings follow the folder chosen.
    TDBImportFilesForm(QWidget* iOwner, const QString& iDefaultFolder, bool iReplaceMode,
        const Ref<IDBImportSettings>& iImportSettings, TDBImportFileTaskList& iList,
        const QString& iStation, const Ref<IDBAccess>& iDBAccess,
        const Ref<IInstanceData>& iInstance);
    ~TDBImportFilesForm() override;

    const QString& SelectedFolder() const { return fSelectedFolder; }

    // The buttons' steps, as a click runs them.
    void SelectFolder();
    void EditImportSettings();
    void Import();

    QGroupBox* gbTreeView;
    QListWidget* lbFiles;
    QGroupBox* gbDestination;
    QLabel* Label1;
    QLineEdit* edFolder;
    QPushButton* btnFolderSelect;
    QPushButton* btnImportSettings;
    QPushButton* btnImport;
    QPushButton* btnCancel;

private:
    void ShowFolder();

    QString fStation;
    TDBImportFileTaskList& fList;
    bool fReplaceMode;
    QString fSelectedFolder;
    std::unique_ptr<TDBFolderTreeNode> fFolders;
    Ref<IDBImportSettings> fImportSettings;
};
