#include "encoder/TuneInLogInterface.h"

#include "playlist/intf/PlaylistItemIntf.h"
#include "playlist/intf/PlaylistListIntf.h"

#include "core/ClassAttributes.h"
#include "core/PersistentAttributes.h"
#include "core/StringsIntf.h"
#include "core/TextRoutines.h"

#include <QUrl>

const TClassInfo& TTuneInLogInterface::ClassInfo()
{
    static const TClassInfo sInfo = TClassInfo::Of<TTuneInLogInterface, TBaseLogInterface>(
        "TTuneInLogInterface",
        Attributes(ClassIDAttribute("TuneIn"), ClassDescriptionAttribute("TuneIn AIR API"),
            PersistentFields(
                Field(&TTuneInLogInterface::fURL, PersistentStringAttribute("URL", kDefaultURL)),
                Field(&TTuneInLogInterface::fPartnerID, PersistentStringAttribute("PartnerID", "")),
                Field(&TTuneInLogInterface::fPartnerKey,
                    PersistentPasswordAttribute("PartnerKey", "")),
                Field(&TTuneInLogInterface::fStationID,
                    PersistentStringAttribute("StationID", "")))));
    return sInfo;
}

TTuneInLogInterface::TTuneInLogInterface(const Ref<IInstanceData>& iInstance)
    : TBaseLogInterface(iInstance)
    , fURL(kDefaultURL)
{
}

HRESULT TTuneInLogInterface::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<ITuneInLogInterface>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TBaseLogInterface::QueryInterface(iIID, oObject);
}

QString TTuneInLogInterface::BuildURL(const TInternalLoggingEvent& iEvent)
{
    const QUrl service = TLogServiceCalls::ServiceURL(fURL);
    const Ref<IPlaylistItem> item = iEvent.Items && iEvent.Items->GetCount() > 0
        ? iEvent.Items->GetItem(0)
        : iEvent.Event.Item;
    QString title, artist, album;
    TPlaylistItemType type = pitUnknown;
    if (item) {
        title = item->GetTitle();
        artist = item->GetArtist();
        if (const Ref<IStrings> attributes = item->GetAttributes())
            album = attributes->GetValue(QStringLiteral("Album"));
        type = item->GetItemType();
    }
    QString url = service.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment)
                      .adjusted(QUrl::StripTrailingSlash)
                      .toString(QUrl::FullyEncoded)
        + QStringLiteral("/Playing.ashx?partnerId=") + URLEncodeUTF8(fPartnerID)
        + QStringLiteral("&partnerKey=") + URLEncodeUTF8(fPartnerKey) + QStringLiteral("&id=")
        + URLEncodeUTF8(fStationID) + QStringLiteral("&title=") + URLEncodeUTF8(title)
        + QStringLiteral("&artist=") + URLEncodeUTF8(artist) + QStringLiteral("&album=")
        + URLEncodeUTF8(album);
    if (type != pitMusic)
        url += QStringLiteral("&commercial=true");
    return url;
}

void TTuneInLogInterface::DoLog(const TInternalLoggingEvent& iEvent)
{
    fCalls.Get(fInstance, BuildURL(iEvent));
}
