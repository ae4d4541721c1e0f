/*
 * Fetches one file over HTTP, HTTPS or FTP and reports the start and end in the system log.
 * DoExecute expands the variables in the address and local name, puts the user and password fields
 * into the URL, then chooses a branch by scheme; a feed costs one more request, which yields the
 * address of the file itself. Failures leave DoExecute as exceptions, so the closing log line
 * appears only after the transfer call has returned.
 */
#include "app/DownloadFileAction.h"

#include "app/IdFTPEx.h"
#include "app/IdHTTPEx.h"
#include "core/ClassAttributes.h"
#include "core/Exception.h"
#include "core/InstanceAccess.h"
#include "core/PersistentAttributes.h"
#include "core/SimpleXMLIntf.h"
#include "core/SystemLogIntf.h"
#include "core/Translate.h"
#include "platform/net/NetRoutines.h"

#include <QUrl>

template <> const TEnumTypeInfo& EnumTypeInfo<TDownloadType>()
{
    static const TEnumTypeInfo kInfo { "TDownloadType", "dt", { "dtDirect", "dtAtom" },
        { "Direct download", "RSS/Atom feed, most recent item" }, {} };
    return kInfo;
}

const TClassInfo& TDownloadFileAction::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TDownloadFileAction, TBaseAction>("TDownloadFileAction",
            Attributes(ClassIDAttribute("DownloadFile"), ClassCategoryAttribute("Miscellaneous"),
                ClassDescriptionAttribute("Download file"),
                PersistentFields(
                    Field(&TDownloadFileAction::fDownloadType, PersistentEnumAttribute("Type", "")),
                    Field(&TDownloadFileAction::fURL, PersistentStringAttribute("URL", "")),
                    Field(&TDownloadFileAction::fLocalFilename,
                        PersistentStringAttribute("LocalFilename", "")),
                    Field(&TDownloadFileAction::fUser, PersistentStringAttribute("User", "")),
                    Field(&TDownloadFileAction::fPassword,
                        PersistentPasswordAttribute("Password", "")))));
    return sInfo;
}

HRESULT TDownloadFileAction::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IDownloadFileAction>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TBaseAction::QueryInterface(iIID, oObject);
}

QString TDownloadFileAction::DoGetCaption()
{
    // The two-argument arg fills both places in one pass, so a "%2" inside the inherited caption
    // is not taken for the place of the address.
    return QStringLiteral("%1: %2").arg(TBaseAction::DoGetCaption(), RedactURL(ReadField(fURL)));
}

void TDownloadFileAction::Log(const QString& iMessage)
{
    if (Ref<ISystemLog> log = InstanceSystemLog(fInstance))
        log->Log(lcInfo, iMessage, {}, false);
}

void TDownloadFileAction::DoExecute(std::int32_t, std::int32_t iTimeOffset)
{
    if (fLocalFilename.isEmpty())
        throw Exception(_("No local filename was specified."));
    const QString address = ExpandVariables(fURL, iTimeOffset, false);
    const QString local = ExpandVariables(fLocalFilename, iTimeOffset, false);

    QUrl url(address);
    // Without a user and password the address stays as it is: an empty user-info would be
    // sent as credentials of an empty user.
    if (!fUser.isEmpty() || !fPassword.isEmpty()) {
        url.setUserName(fUser);
        url.setPassword(fPassword);
    }
    const QString scheme = url.scheme().toLower();
    // What the log shows: the address without its user-info.
    const QString shown = RedactURL(address);

    if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) {
        Log(_("Downloading %1 to %2").arg(shown, local));
        // The text now carries any user name and password set above, which is why the log lines
        // use shown instead.
        QString target = url.toString(QUrl::FullyEncoded);
        if (fDownloadType == dtAtom) {
            Ref<ISXMLDocument> feed = CreateXMLDocFromXML(TIdHTTPEx::GetSync(fInstance, target));
            Ref<ISXMLNode> root = feed->GetDocumentElement();
            Ref<ISXMLNode> enclosure
                = root ? root->SelectNode(QStringLiteral("/rss/channel/item/enclosure")) : nullptr;
            if (!enclosure)
                throw Exception(_("No items found"));
            // From here on target is the enclosure's own address; the user name and password set
            // on url are not added to it.
            target = enclosure->GetAttribute(QStringLiteral("url"));
            // The address comes from the feed, so its scheme is tested again: a relative one such
            // as "/a.mp3" has an empty scheme and is refused.
            const QString enclosureScheme = QUrl(target).scheme().toLower();
            if (enclosureScheme != QLatin1String("http")
                && enclosureScheme != QLatin1String("https"))
                throw Exception(_("Protocol not supported: %1").arg(QUrl(target).scheme()));
            Log(_("Current item is: %1").arg(RedactURL(target)));
        }
        TIdHTTPEx::GetFileSync(fInstance, target, local);
        // For a feed, shown is still the address of the feed, not that of the enclosure logged
        // above.
        Log(_("Download of %1 finished").arg(shown));
        return;
    }
    if (scheme == QLatin1String("ftp")) {
        if (fDownloadType == dtAtom)
            throw Exception(_("Unsupported format and protocol"));
        const QString port = url.port() > 0 ? QString::number(url.port()) : QStringLiteral("21");
        Log(_("Downloading %1 to %2").arg(shown, local));
        // The path is passed decoded, so "%20" arrives as a space. User and password go as
        // separate arguments, taken from the fields and not from url.
        TIdFTPEx::DownloadFileFTP(fInstance, url.host(), port, url.path(), local, fUser, fPassword);
        Log(_("Download of %1 finished").arg(shown));
        return;
    }
    throw Exception(_("Protocol not supported: %1").arg(address.section(u':', 0, 0)));
}
