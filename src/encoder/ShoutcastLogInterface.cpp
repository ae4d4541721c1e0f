/*
 * Announces a title by requesting the server's admin.cgi over an address built anew on each call.
 * UpdateTitle takes only the server part of the inherited ServerURL, adds the percent-encoded
 * password and title, and hands the result to the base's Send.
 */
#include "encoder/ShoutcastLogInterface.h"

#include "core/ClassAttributes.h"
#include "core/TextRoutines.h"

#include <QUrl>

const TClassInfo& TShoutcastLogInterface::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TShoutcastLogInterface, TBaseStreamingLogInterface>(
            "TShoutcastLogInterface",
            Attributes(ClassIDAttribute("Shoutcast"), ClassDescriptionAttribute("Shoutcast")));
    return sInfo;
}

HRESULT TShoutcastLogInterface::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IShoutcastLogInterface>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TBaseStreamingLogInterface::QueryInterface(iIID, oObject);
}

void TShoutcastLogInterface::UpdateTitle(const QString& iTitle)
{
    const QUrl server = ServerURL();
    const QString base
        = server.adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment)
              .toString(QUrl::FullyEncoded);
    Send(base + QStringLiteral("/admin.cgi?mode=updinfo&pass=") + URLEncodeAnsi(fPassword)
        + QStringLiteral("&song=") + URLEncodeAnsi(iTitle));
}
