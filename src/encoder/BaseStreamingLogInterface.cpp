/*
 * Carries a log event to a streaming server as a song title. DoLog expands the stored format and
 * passes the finished text to UpdateTitle, which a derived class implements; ServerURL and Send
 * are the helpers it can build its request from. The three strings are persistent fields that
 * start out empty.
 */
#include "encoder/BaseStreamingLogInterface.h"

#include "core/ClassAttributes.h"
#include "core/PersistentAttributes.h"
#include "core/UpdateScope.h"
#include "platform/net/NetRoutines.h"

#include <QUrl>

const TClassInfo& TBaseStreamingLogInterface::ClassInfo()
{
    static const TClassInfo sInfo = TClassInfo::Of<TBaseStreamingLogInterface, TBaseLogInterface>(
        "TBaseStreamingLogInterface",
        Attributes(PersistentFields(
            Field(&TBaseStreamingLogInterface::fURL, PersistentStringAttribute("URL", "")),
            Field(&TBaseStreamingLogInterface::fPassword,
                PersistentPasswordAttribute("Password", "")),
            Field(&TBaseStreamingLogInterface::fLogFormat,
                PersistentStringAttribute("LogFormat", "")))));
    return sInfo;
}

HRESULT TBaseStreamingLogInterface::QueryInterface(const TGUID& iIID, void** oObject)
{
    // The interface added here is tried first; every other identifier goes on to the base, so the
    // base's interfaces stay reachable.
    if (QueryInterfaceOf<IBaseStreamingLogInterface>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TBaseLogInterface::QueryInterface(iIID, oObject);
}

QString TBaseStreamingLogInterface::GetCaption()
{
    TReadScope read(this);
    // Shown in lists and in the log: without what the address may carry of secrets.
    return QStringLiteral("%1 - %2").arg(GetObjectClassDescription(), StripURLSecrets(fURL));
}

void TBaseStreamingLogInterface::DoLog(const TInternalLoggingEvent& iEvent)
{
    // The template is expanded before the call, so UpdateTitle receives finished text.
    UpdateTitle(FormatText(fLogFormat, iEvent));
}

QUrl TBaseStreamingLogInterface::ServerURL()
{
    return TLogServiceCalls::ServiceURL(fURL);
}

void TBaseStreamingLogInterface::Send(const QString& iURL)
{
    fCalls.Get(fInstance, iURL);
}
