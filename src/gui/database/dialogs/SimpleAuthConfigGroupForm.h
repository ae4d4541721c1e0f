#pragma once

// TSimpleAuthConfigGroupForm ("Create Group", "Edit Group"): a group of the user and token
// store: name, description, the access to the service with its permissions, and its
// members. OK writes it in one transaction; taking the service away asks first, and No
// keeps the dialog open with nothing written. Modal; main thread only.

#include "gui/database/dialogs/SimpleAuthConfigUserForm.h"

#include <QDialog>

#include <memory>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;
struct TAuthGroupEdit;

class TSimpleAuthConfigGroupForm : public QDialog {
    Q_OBJECT
public:
    // iID 0: a new group. Raises "Invalid user" for a group that is gone.
    TSimpleAuthConfigGroupForm(QWidget* iOwner, int iID, TSimpleAuthAdministration& iAdmin,
        TEditPermissionsHandler iOnEditPermissions);
    ~TSimpleAuthConfigGroupForm() override;

    void accept() override;

    QLineEdit* edName = nullptr;
    QLineEdit* edDescription = nullptr;
    QCheckBox* cbHasScope = nullptr;
    QPushButton* btnEditPermissions = nullptr;
    QListWidget* clbMembers = nullptr;

protected:
    void showEvent(QShowEvent* iEvent) override;

private:
    TSimpleAuthAdministration& fAdmin;
    TEditPermissionsHandler fOnEditPermissions;
    std::unique_ptr<TAuthGroupEdit> fGroup;
};
