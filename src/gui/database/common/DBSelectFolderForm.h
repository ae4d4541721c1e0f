#pragma once

// TDBSelectFolderForm: "Select Folder", the dialog that picks one folder of the library's
// folder tree (which the caller owns and keeps while the dialog lives): the folder given is
// shown expanded, selected and focused; a double-click or OK accepts, Cancel or Escape
// cancels. SelectedFolder is the focused folder's ID (empty without one). The window opens
// where it was last closed ("DBSelectFolder"). Main thread only.

#include "gui/database/common/BaseDBAccessForm.h"

class QPushButton;
class QTreeWidget;
class TDBFolderTreeNode;

class TDBSelectFolderForm : public TBaseDBAccessForm {
    Q_OBJECT
public:
    TDBSelectFolderForm(QWidget* iOwner, const QString& iSelectedFolder,
        const TDBFolderTreeNode& iFolders, const Ref<IDBAccess>& iDBAccess,
        const Ref<IInstanceData>& iInstance);
    ~TDBSelectFolderForm() override;

    QString SelectedFolder() const;

    QTreeWidget* vstFolders;
    QPushButton* btnOk;
    QPushButton* btnCancel;
};
