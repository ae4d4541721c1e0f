/*
 * Builds one metadata address per title from the base's server address, the optional login and the
 * mount, and hands it to the base's Send. UpdateTitle takes the mount through GetMountPoint, so
 * the request carries it with its leading slash even when the setting has none.
 */
#include "encoder/Icecast2LogInterface.h"

#include "core/ClassAttributes.h"
#include "core/PersistentAttributes.h"
#include "core/TextRoutines.h"
#include "core/UpdateScope.h"

#include <QUrl>

const TClassInfo& TIcecast2LogInterface::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TIcecast2LogInterface, TBaseStreamingLogInterface>("TIcecast2LogInterface",
            Attributes(ClassIDAttribute("Icecast2"), ClassDescriptionAttribute("Icecast2"),
                PersistentFields(
                    Field(&TIcecast2LogInterface::fMount, PersistentStringAttribute("Mount", "")),
                    Field(&TIcecast2LogInterface::fUser, PersistentStringAttribute("User", "")))));
    return sInfo;
}

HRESULT TIcecast2LogInterface::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IIcecast2LogInterface>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TBaseStreamingLogInterface::QueryInterface(iIID, oObject);
}

QString TIcecast2LogInterface::GetMountPoint()
{
    TReadScope read(this);
    return fMount.startsWith(u'/') ? fMount : u'/' + fMount;
}

void TIcecast2LogInterface::UpdateTitle(const QString& iTitle)
{
    QUrl server = ServerURL();
    // With no user name the password is left out too, and the address from ServerURL keeps
    // whatever login it has.
    if (!fUser.isEmpty()) {
        server.setUserName(fUser);
        server.setPassword(fPassword);
    }
    // Appended as written: an address ending in "/" gives "//admin/metadata".
    server.setPath(server.path() + QStringLiteral("/admin/metadata"));
    // The query is joined on as text because both values are percent-encoded by now: mount "live"
    // goes out as "mount=%2Flive".
    Send(server.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment).toString(QUrl::FullyEncoded)
        + QStringLiteral("?charset=UTF-8&mode=updinfo&mount=") + URLEncodeUTF8(GetMountPoint())
        + QStringLiteral("&song=") + URLEncodeUTF8(iTitle));
}
