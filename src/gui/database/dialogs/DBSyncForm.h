#pragma once

// TDBSyncForm: "Synchronize Storage", the window that brings the library in line with the
// files of one storage folder (db/sync/StorageSync.h does the work). When first shown it
// scans under a progress window "Scanning..." (the walk and the requests off the main
// thread) and lists the new files and the missing items, all selected. The user imports
// new files (with the import options), deletes missing items, joins one missing item to
// one new file, or lets "Auto-Repair" pair them by file name (TFuzzyCompareFilenamesForm)
// and joins the pairs. Rows leave the lists as their work succeeds; the window never
// rescans by itself. Not modal: the main window keeps one per storage and is told through
// the release handler when it closes; closing frees it. The import options live in the
// preferences section "DBSync <database ID> <storage ID>". Main thread only.

#include "gui/database/common/BaseDBAccessForm.h"

#include <QHash>

#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QProgressBar;
class QPushButton;
class TDBFolderTreeNode;
class TStorageSync;

// Which of the window's four actions the two lists' selections allow.
struct TDBSyncActions {
    bool Import = false;
    bool Delete = false;
    bool Join = false;
    bool AutoRepair = false;

    static TDBSyncActions For(int iSelectedNew, int iSelectedMissing);
    bool operator==(const TDBSyncActions&) const = default;
};

class TDBSyncForm : public TBaseDBAccessForm {
    Q_OBJECT
public:
    TDBSyncForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
        const Ref<IDBAccess>& iDBAccess, const QString& iStorageID);
    ~TDBSyncForm() override;

    const QString& StorageID() const { return fStorageID; }
    // Called when the window closes, before it is freed.
    void SetOnRelease(std::function<void()> iHandler) { fOnRelease = std::move(iHandler); }

    // The scan; runs once when the window is first shown.
    void Scan();
    void ImportSelected();
    void DeleteSelected();
    void JoinSelected();
    void AutoRepair();
    // The four buttons from the lists' selections.
    void UpdateButtons();

    QListWidget* lbNewFiles;
    QCheckBox* cbSelectAllNew;
    QPushButton* btnImport;
    QCheckBox* cbDisableAutoCue;
    QLineEdit* edFolder;
    QPushButton* btnFolder;
    QCheckBox* cbPreserveFolderStructure;
    QComboBox* cbItemType;
    QListWidget* lbMissingFiles;
    QCheckBox* cbSelectAllMissing;
    QPushButton* btnDelete;
    QPushButton* btnJoin;
    QPushButton* btnAutoRepair;
    QLabel* lblStatus;
    QLabel* lblStatus2;
    QProgressBar* pbProgress;

protected:
    void showEvent(QShowEvent* iEvent) override;
    void closeEvent(QCloseEvent* iEvent) override;

private:
    void SelectFolder();
    void ShowFolder();
    void SelectAll(QListWidget* iList, QCheckBox* iBox);
    void ShowNewFileError(QListWidgetItem* iItem);
    void ReadPreferences();
    void WritePreferences();
    QString PreferencesSectionName() const;

    QString fStorageID;
    QString fFolder;
    std::unique_ptr<TStorageSync> fSync;
    std::unique_ptr<TDBFolderTreeNode> fFolders;
    std::function<void()> fOnRelease;
    bool fScanned = false;
    bool fEnableControls = false;
};
