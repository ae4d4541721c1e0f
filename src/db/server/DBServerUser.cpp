/*
 * Holds one account's login, description, permissions and password digest as persistent
 * configuration fields, and checks sign-ins against them. Clear text enters through SetPassword
 * and Authenticate and is hashed before it reaches the field. Authenticate may also write: a
 * correct sign-in can replace an outdated digest.
 */
#include "db/server/DBServerUser.h"

#include "db/DBPermissions.h"

#include "app/PasswordHash.h"
#include "core/ClassAttributes.h"
#include "core/PersistentAttributes.h"
#include "core/UpdateScope.h"

const TClassInfo& TDBServerUser::ClassInfo()
{
    // Maps the fields to their names in the stored configuration. "Password" there holds the
    // digest, so the text is never to be read as a password.
    static const TClassInfo sInfo = TClassInfo::Of<TDBServerUser, TConfigObject>("TDBServerUser",
        Attributes(ClassIDAttribute("DBServerUser"), PersistentXMLNodeNameAttribute("DBServerUser"),
            ClassDescriptionAttribute("DBServer user"),
            PersistentFields(Field(&TDBServerUser::fLogin, PersistentStringAttribute("Login", "")),
                Field(&TDBServerUser::fPassword, PersistentStringAttribute("Password", "")),
                Field(&TDBServerUser::fDescription, PersistentStringAttribute("Description", "")),
                Field(&TDBServerUser::fPermissions,
                    PersistentConfigObjectAttribute("Permissions")))));
    return sInfo;
}

TDBServerUser::TDBServerUser(const Ref<IInstanceData>& iInstance)
    : TConfigObject(iInstance)
    , fPermissions(NewObject<TDBPermissions>(iInstance))
{
}

HRESULT TDBServerUser::QueryInterface(const TGUID& iIID, void** oObject)
{
    // The account's own interface is tried first; whatever it does not answer goes to the base
    // class.
    if (QueryInterfaceOf<IDBServerUser>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TConfigObject::QueryInterface(iIID, oObject);
}

QString TDBServerUser::GetLogin()
{
    return ReadField(fLogin);
}

void TDBServerUser::SetLogin(const QString& iValue)
{
    UpdateFieldDefault(fLogin, iValue);
}

QString TDBServerUser::GetPassword()
{
    // Returns the stored digest. Passing it to SetPassword would hash it once more, and the old
    // password would no longer sign in.
    return ReadField(fPassword);
}

void TDBServerUser::SetPassword(const QString& iValue)
{
    UpdateFieldDefault(fPassword, TPasswordHash::Hash(iValue));
}

QString TDBServerUser::GetDescription()
{
    return ReadField(fDescription);
}

void TDBServerUser::SetDescription(const QString& iValue)
{
    UpdateFieldDefault(fDescription, iValue);
}

Ref<IDBPermissions> TDBServerUser::GetPermissions()
{
    return ReadField(fPermissions);
}

bool TDBServerUser::Authenticate(const QString& iUser, const QString& iPassword)
{
    // Both values are taken into locals first, so the slow check works on its own copies.
    const QString login = GetLogin();
    const QString stored = GetPassword();
    // The digest is computed for a wrong login too, so that the time tells nothing.
    const TPasswordHash::TCheck check = TPasswordHash::Verify(iPassword, QString(), stored);
    // The login is compared letter case included. A wrong login and a wrong password give the same
    // false, so the caller cannot tell them apart.
    if (iUser != login || check == TPasswordHash::pcWrong)
        return false;
    // Reached only after a correct sign-in, the moment when the clear password is at hand to
    // compute the current form from.
    if (check == TPasswordHash::pcRightOutdated)
        UpdateFieldDefault(fPassword, TPasswordHash::Hash(iPassword));
    return true;
}

QString TDBServerUser::GetCaption()
{
    const QString login = GetLogin();
    const QString description = GetDescription();
    // The two-argument arg fills both places in one pass, so a login containing "%2" appears as
    // typed.
    return description.isEmpty() ? login : QStringLiteral("%1 (%2)").arg(login, description);
}
