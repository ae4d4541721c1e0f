// "User Management" of a SQLite music library made for the shot, with two users (one of
// them without access to the service), a group, and a user's dialog on its page of tokens.

#include "DBShotLibrary.h"

#include "app/SimpleAuthAdministration.h"
#include "app/SimpleAuthIntf.h"
#include "core/InstanceDataIntf.h"
#include "db/DBPermissions.h"
#include "db/DBSimpleAuthManager.h"
#include "gui/database/dialogs/SimpleAuthConfigForm.h"

#include <QTabWidget>

#include <memory>

namespace {

// The library and its store, kept for the process.
struct TUserAdminShotLibrary {
    // The order of the members matters: Store works on the library and Admin refers to *Store, and
    // members are destroyed in reverse, so each goes before what it depends on.
    TShotMusicLibrary Library;
    std::unique_ptr<TDBSimpleAuthManager> Store;
    std::unique_ptr<TSimpleAuthAdministration> Admin;
    // The ID SaveUser gave to "anna", needed to open her dialog. It is 0 until then, the value
    // that LoadUser takes for a new user.
    int Anna = 0;

    TUserAdminShotLibrary()
    {
        Store = std::make_unique<TDBSimpleAuthManager>(
            Library.Instance->Instance(), Library.Database.Connect());
        Admin = std::make_unique<TSimpleAuthAdministration>(*Store);
        // Starts from the blank record of user 0, fills it in and returns the ID it was saved
        // under. Password and Repeated get the same text, as if typed twice in the dialog.
        const auto add = [this](const char* iName, const char* iDescription, TDBUserLevel iLevel,
                             bool iAccess) {
            TAuthUserEdit user = Admin->LoadUser(0);
            user.Name = QLatin1String(iName);
            user.Description = QLatin1String(iDescription);
            user.Password = user.Repeated = QStringLiteral("Shot-password-1");
            user.HasScope = iAccess;
            Supports<IDBPermissions>(user.Permissions)->SetUserLevel(iLevel);
            return Admin->SaveUser(user);
        };
        Anna = add("anna", "Morning show", ulVTDJ, true);
        // The false leaves HasScope unset, which makes this the user without access to the
        // service. The ID isn't needed, as no shot opens this user.
        add("bert", "Music scheduling (on leave)", ulManager, false);
        // Loaded after both users are saved, so that Members already lists them; with no users,
        // Members[0] below would be out of range.
        TAuthGroupEdit group = Admin->LoadGroup(0);
        group.Name = QStringLiteral("editors");
        group.Description = QStringLiteral("News desk");
        Supports<IDBPermissions>(group.Permissions)->SetUserLevel(ulFolderManager);
        group.Members[0].Member = true;
        Admin->SaveGroup(group);
        // Two tokens, so that the user's page of tokens shows a list with entries.
        Admin->AddToken(Anna);
        Admin->AddToken(Anna);
    }
};

TUserAdminShotLibrary& UserAdminLibrary()
{
    static TUserAdminShotLibrary sLibrary;
    return sLibrary;
}

} // namespace

QWidget* MakeDBUserManagementShot(const Ref<IInstanceData>& iInstance)
{
    auto* form = new TSimpleAuthConfigForm(nullptr, *UserAdminLibrary().Store);
    form->SetOnEditPermissions(DBPermissionsEditor(iInstance));
    return form;
}

QWidget* MakeDBEditUserShot(const Ref<IInstanceData>& iInstance)
{
    TUserAdminShotLibrary& library = UserAdminLibrary();
    // The dialog works on the Admin object it is given by reference, which the static library
    // keeps alive for longer than the window.
    auto* form = new TSimpleAuthConfigUserForm(
        nullptr, library.Anna, *library.Admin, DBPermissionsEditor(iInstance));
    form->pcMain->setCurrentIndex(1);
    return form;
}
