#pragma once

// TSimpleAuthConfigForm ("User Management"): the users and the groups of a user and token
// store, each page with Reload, New, Edit and Delete over a list of name, description and
// the permissions' summary (an account without access to the service in italic grey).
// New and Edit open the user or group dialog and reload after OK; Delete asks first and
// removes the account with everything that hangs on it in one transaction. The caller
// gives the permission editor. Modal, closed with "Close"; main thread only.

#include "gui/database/dialogs/SimpleAuthConfigUserForm.h"

#include <QDialog>

#include <memory>
#include <vector>

class IInstanceData;
class QTabWidget;
class QToolButton;
class QTreeWidget;
class TSimpleAuthManager;
struct TAuthAccountInfo;

// The database program's permission editor: "Edit Permissions" (the configuration form
// the instance's factory has for the set) on a clone of the set, which replaces the
// caller's on OK.
TEditPermissionsHandler DBPermissionsEditor(const Ref<IInstanceData>& iInstance);

class TSimpleAuthConfigForm : public QDialog {
    Q_OBJECT
public:
    TSimpleAuthConfigForm(QWidget* iOwner, TSimpleAuthManager& iManager);
    ~TSimpleAuthConfigForm() override;

    void SetOnEditPermissions(TEditPermissionsHandler iHandler);

    // One page's controls; 0 users, 1 groups.
    struct TPage {
        QTreeWidget* List = nullptr;
        QToolButton* Reload = nullptr;
        QToolButton* New = nullptr;
        QToolButton* Edit = nullptr;
        QToolButton* Delete = nullptr;
    };
    TPage Pages[2];
    QTabWidget* pcMain = nullptr;

private:
    QWidget* MakePage(int iPage);
    void Load(int iPage);
    void UpdateActions(int iPage);
    void Open(int iPage, int iID);
    void DeleteFocused(int iPage);

    std::unique_ptr<TSimpleAuthAdministration> fAdmin;
    TEditPermissionsHandler fOnEditPermissions;
};
