#pragma once

// TSimpleAuthConfigUserForm ("Create User", "Edit User"): a user of the user and token
// store: login, description, a new password (typed twice, or generated), the access to
// the service with its permissions, and, for a stored user, its access tokens. OK checks
// the entries and writes them in one transaction; the tokens page writes at once. A new
// token is shown once, when it is made: only its digest is kept. The table work runs off
// the main thread while the dialog waits. Modal; main thread only.

#include "app/SimpleAuthIntf.h"
#include "core/Interface.h"

#include <QDialog>

#include <functional>
#include <memory>

class ISimpleAuthPermissions;
class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;
class QTreeWidget;
class TSimpleAuthAdministration;
struct TAuthUserEdit;

// Edits a permission set in place; false when cancelled.
using TEditPermissionsHandler
    = std::function<bool(QWidget* iOwner, Ref<ISimpleAuthPermissions>& ioPermissions)>;

class TSimpleAuthConfigUserForm : public QDialog {
    Q_OBJECT
public:
    // iID 0: a new user. Raises "Invalid user" for a user that is gone.
    TSimpleAuthConfigUserForm(QWidget* iOwner, int iID, TSimpleAuthAdministration& iAdmin,
        TEditPermissionsHandler iOnEditPermissions);
    ~TSimpleAuthConfigUserForm() override;

    void accept() override;

    QTabWidget* pcMain = nullptr;
    QLineEdit* edName = nullptr;
    QLineEdit* edDescription = nullptr;
    QLineEdit* edPassword1 = nullptr;
    QLineEdit* edPassword2 = nullptr;
    QPushButton* btnGenerate = nullptr;
    QCheckBox* cbHasScope = nullptr;
    QPushButton* btnEditPermissions = nullptr;
    QTreeWidget* lvTokens = nullptr;
    QToolButton* btnAddToken = nullptr;
    QToolButton* btnDeleteTokens = nullptr;
    QPushButton* btnOk = nullptr;

protected:
    void showEvent(QShowEvent* iEvent) override;

private:
    void GenerateRandom();
    void UpdateActions();
    void LoadTokens();
    void AddToken();
    void DeleteTokens();

    TSimpleAuthAdministration& fAdmin;
    TEditPermissionsHandler fOnEditPermissions;
    std::unique_ptr<TAuthUserEdit> fUser;
    bool fShowsGenerated = false;
};

// The "Permissions" group of the user and group dialogs: the access check box (iCaption)
// and "Edit Permissions...", enabled while the box is checked and an editor is given; it
// edits ioPermissions (which must outlive the group), errors shown above iOwner.
QGroupBox* CreateAuthPermissionsGroup(QWidget* iOwner, const QString& iCaption, bool iChecked,
    const TEditPermissionsHandler& iEditor, Ref<ISimpleAuthPermissions>& ioPermissions,
    QCheckBox*& oHasScope, QPushButton*& oEditPermissions);

// The token's text in a box of its own, selectable and with a copy button, once.
void ShowNewToken(QWidget* iOwner, const QString& iToken);
