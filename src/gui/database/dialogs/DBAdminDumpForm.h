#pragma once

// TDBAdminDumpForm: "Clone Database", the dialog that copies the open database into a new
// local ".qvdb" file or an empty database on a server (gui/database/dialogs/
// DBAdminDumpPresenter.h holds what it collects). OK asks once more, then copies under a
// progress window captioned "Clone Database" and closes; a failure is shown and the dialog
// stays open. Opened with OpenDBAdminDump, which refuses below the administrator's level,
// as the copy itself does. Main thread only.

#include "gui/database/common/BaseDBAccessForm.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TDBAdminDumpPresenter;

class TDBAdminDumpForm : public TBaseDBAccessForm {
    Q_OBJECT
public:
    TDBAdminDumpForm(
        QWidget* iOwner, const Ref<IDBAccess>& iDBAccess, const Ref<IInstanceData>& iInstance);
    ~TDBAdminDumpForm() override;

    TDBAdminDumpPresenter& Presenter() { return *fPresenter; }

    QRadioButton* rbSQLite;
    QLineEdit* edFilename;
    QPushButton* btnSelectFilename;
    QRadioButton* rbNetworked;
    QLineEdit* edHost;
    QLineEdit* edDatabase;
    QLineEdit* edUser;
    QLineEdit* edPassword;
    QComboBox* cbDatabaseType;
    QLineEdit* edExtraOptions;
    QCheckBox* cbIncludePlaylists;
    QCheckBox* cbLimitPlaylists;
    QDateEdit* dtpPlaylistsLimit;
    QCheckBox* cbIncludeHistory;
    QCheckBox* cbLimitHistory;
    QDateEdit* dtpHistoryLimit;
    QCheckBox* cbIncludeIcons;
    QCheckBox* cbChangeDatabaseID;
    QLineEdit* edDatabaseID;
    QPushButton* btnOk;
    QPushButton* btnCancel;

private:
    void btnSelectFilenameClick();
    void btnOkClick();
    // The controls into the presenter.
    void Collect();

    std::unique_ptr<TDBAdminDumpPresenter> fPresenter;
};

// Shows the dialog modally on the access; below the administrator's level (or on an access
// not opened over SQL) says so instead. True when the copy ran.
bool OpenDBAdminDump(
    QWidget* iOwner, const Ref<IDBAccess>& iDBAccess, const Ref<IInstanceData>& iInstance);
