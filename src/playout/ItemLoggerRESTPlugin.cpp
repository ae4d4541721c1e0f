/*
 * Turns uploaded start and stop reports into logging events for the instance's item logger. Both
 * endpoints lead to Log, which differs between them only in the event's scope and in reading a
 * duration for a stop. Log first checks and converts the whole upload, then looks up the logger
 * and stamps the time, so a rejected upload logs nothing.
 */
#include "playout/ItemLoggerRESTPlugin.h"

#include "net/RESTException.h"

#include "core/Exception.h"
#include "core/FactoryIntf.h"
#include "core/InstanceDataIntf.h"
#include "core/LoggerIntf.h"
#include "core/PersistentStorageIntf.h"
#include "core/RuntimeExceptions.h"
#include "playlist/intf/PlaylistItemIntf.h"

#include <cmath>

namespace {

// The upload's number iName, iDefault when absent; a value of another type fails.
double NumberOf(const Ref<IPersistentObject>& iUpload, const QString& iName, double iDefault)
{
    const Ref<IPersistentStorage> value = iUpload->FindValue(iName);
    if (!value)
        return iDefault;
    // An absent value takes the default, but one of the wrong type is an error: a region sent as
    // the text "3" is refused, not converted.
    if (value->GetType() != ptNumber)
        throw Exception(QStringLiteral("\"%1\" is not a number").arg(iName));
    return value->AsNumber()->GetValue();
}

} // namespace

const TClassInfo& TItemLoggerRESTPlugin::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TItemLoggerRESTPlugin, TBaseRESTPlugin>("TItemLoggerRESTPlugin", {});
    return sInfo;
}

TItemLoggerRESTPlugin::TItemLoggerRESTPlugin(const Ref<IInstanceData>& iInstance)
    : TBaseRESTPlugin(iInstance)
{
    AddEndpoint("POST", "/log/start", "Log item start",
        [this](const TRESTRequest& iRequest, const Ref<IStrings>&) {
            return Log(iRequest, lsoOnStart);
        });
    AddEndpoint("POST", "/log/stop", "Log item stop",
        [this](const TRESTRequest& iRequest, const Ref<IStrings>&) {
            return Log(iRequest, lsoOnStop);
        });
}

TItemLoggerRESTPlugin::~TItemLoggerRESTPlugin() = default;

Ref<IPersistentStorage> TItemLoggerRESTPlugin::Log(
    const TRESTRequest& iRequest, TLoggingScopeOption iScope)
{
    TLoggingEvent event;
    event.Scope = iScope;
    event.OnAir = true;
    // Failures inside this block are reported to the caller as status 400 with their message. The
    // logger is looked up after it, because a missing logger is not the fault of the upload and
    // keeps its own exception.
    try {
        if (!iRequest.UploadDocument || iRequest.UploadDocument->GetType() != ptObject)
            throw Exception(QStringLiteral("Missing item"));
        const Ref<IPersistentObject> upload = iRequest.UploadDocument->AsObject();
        const Ref<IPersistentStorage> item = upload->FindValue(QStringLiteral("item"));
        if (!item || item->GetType() != ptObject)
            throw Exception(QStringLiteral("Missing item"));
        const Ref<IFactory> factory = fInstance ? fInstance->GetFactory() : Ref<IFactory>();
        if (!factory)
            throw Exception(QStringLiteral("Factory not found"));
        event.Item = factory->CreatePlaylistItemFromPersistentObject(item->AsObject());

        const double region = NumberOf(upload, QStringLiteral("region"), 0);
        // Written as a negated range so that NaN, which fails every comparison, is refused too.
        // 255 passes, 256 and 12.5 do not. The check has to precede the cast below, since
        // converting a double outside the target's range is undefined.
        if (!(region >= 0 && region <= 255) || region != std::trunc(region))
            throw ERangeError();
        event.Region = static_cast<std::uint8_t>(region);

        event.UniqueID = upload->FindString(QStringLiteral("id"), QString());
        // An absent id reads as the empty default, so absent and empty end in the same error.
        if (event.UniqueID.isEmpty())
            throw Exception(QStringLiteral("Missing ID"));

        // A duration sent with a start report is ignored, even one of the wrong type. For a stop,
        // the negated test again catches NaN as well as negative values.
        if (iScope == lsoOnStop) {
            event.Duration = NumberOf(upload, QStringLiteral("duration"), 0);
            if (!(event.Duration >= 0))
                throw ERangeError();
        }
    } catch (const Exception& e) {
        throw ERESTException(400, QStringLiteral("Bad request"), e.Message());
    }

    const Ref<ILogger> logger = fInstance ? fInstance->GetLogger() : Ref<ILogger>();
    if (!logger)
        throw Exception(QStringLiteral("Item logger not found"));
    // The time is that of the report's arrival at this instance, not one named by the sender. The
    // instance pointer needs no check here, since a logger can only have come from it.
    event.Timestamp = fInstance->FakeNow();
    logger->InternalLog(event);
    return Ref<IPersistentStorage>(CreatePersistentString(QStringLiteral("OK")));
}
