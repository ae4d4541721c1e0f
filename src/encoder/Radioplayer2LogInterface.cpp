/*
 * Turns a logging event into one address that carries all its fields, then posts to it with an
 * empty body. DoLog builds the address before the call starts, so a bad "URL" raises in the caller
 * and not on the background task.
 */
#include "encoder/Radioplayer2LogInterface.h"

#include "core/ClassAttributes.h"
#include "core/PersistentAttributes.h"
#include "core/TextRoutines.h"

#include <QUrl>

const TClassInfo& TRadioplayer2LogInterface::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TRadioplayer2LogInterface, TBaseRadioplayerLogInterface>(
            "TRadioplayer2LogInterface",
            Attributes(ClassIDAttribute("Radioplayer2"),
                ClassDescriptionAttribute("Radioplayer V2"),
                PersistentFields(
                    Field(&TRadioplayer2LogInterface::fURL, PersistentStringAttribute("URL", "")),
                    Field(&TRadioplayer2LogInterface::fStationUID,
                        PersistentStringAttribute("StationUID", "")))));
    return sInfo;
}

HRESULT TRadioplayer2LogInterface::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IRadioplayer2LogInterface>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TBaseRadioplayerLogInterface::QueryInterface(iIID, oObject);
}

// The station's field name and value change together: a set fStationUID is sent as rpuid,
// otherwise fStationID goes as rpid. A value "a b" is added as "name=a+b", with "&" before every
// pair but the first.
QString TRadioplayer2LogInterface::BuildURL(const TInternalLoggingEvent& iEvent)
{
    const QUrl url = TLogServiceCalls::ServiceURL(fURL);
    const TFields fields = fStationUID.isEmpty()
        ? NowPlayingFields(iEvent, QStringLiteral("rpid"), fStationID)
        : NowPlayingFields(iEvent, QStringLiteral("rpuid"), fStationUID);
    QString query;
    for (const auto& [name, value] : fields) {
        if (!query.isEmpty())
            query += u'&';
        query += name + u'=' + QString::fromLatin1(URLEncodeForm(value));
    }
    // The query is joined on as text after WithLogin, so QUrl does not touch the finished
    // encoding. The old query and fragment must go first, or the new "?" would land behind them.
    return TLogServiceCalls::WithLogin(
               url.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment), fUser, fPassword)
        + u'?' + query;
}

void TRadioplayer2LogInterface::DoLog(const TInternalLoggingEvent& iEvent)
{
    fCalls.PostRaw(fInstance, BuildURL(iEvent), QByteArray(), QString());
}
