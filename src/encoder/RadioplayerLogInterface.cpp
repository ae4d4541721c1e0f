/*
 * Posts the now-playing fields as form lines to a fixed path below the configured host. DoLog
 * calls BuildURL first, so a bad "Host" raises before the lines are built or a request is started.
 */
#include "encoder/RadioplayerLogInterface.h"

#include "core/ClassAttributes.h"
#include "core/Exception.h"
#include "core/PersistentAttributes.h"
#include "core/StringsIntf.h"

#include <QUrl>

const TClassInfo& TRadioplayerLogInterface::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TRadioplayerLogInterface, TBaseRadioplayerLogInterface>(
            "TRadioplayerLogInterface",
            Attributes(ClassIDAttribute("Radioplayer"), ClassDescriptionAttribute("Radioplayer V1"),
                PersistentFields(Field(
                    &TRadioplayerLogInterface::fHost, PersistentStringAttribute("Host", "")))));
    return sInfo;
}

HRESULT TRadioplayerLogInterface::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IRadioplayerLogInterface>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TBaseRadioplayerLogInterface::QueryInterface(iIID, oObject);
}

QString TRadioplayerLogInterface::BuildURL()
{
    const QString host = fHost.trimmed();
    if (host.isEmpty())
        throw Exception(QStringLiteral("Host field is empty"));
    QUrl url = TLogServiceCalls::ServiceURL(
        host.contains(QLatin1String("://")) ? host : QStringLiteral("https://") + host);
    url.setPath(url.path().endsWith(u'/') ? url.path().chopped(1) : url.path());
    url.setPath(url.path() + QStringLiteral("/ingestor/metadata/v1/np/"));
    return TLogServiceCalls::WithLogin(url, fUser, fPassword);
}

void TRadioplayerLogInterface::DoLog(const TInternalLoggingEvent& iEvent)
{
    const QString url = BuildURL();
    const Ref<IStrings> lines = CreateStrings();
    // Values go in unencoded, unlike in the V2 output, because Post takes plain name=value lines.
    for (const auto& [name, value] : NowPlayingFields(iEvent, QStringLiteral("rpId"), fStationID))
        lines->Add(name + u'=' + value);
    fCalls.Post(fInstance, url, lines, std::nullopt);
}
