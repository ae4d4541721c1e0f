/*
 * Answers requests about the streaming encoder by turning what its getters return into persistent
 * values. The constructor looks the encoder up once and registers the routes; the handlers run
 * later and reach it through Encoder() or, for a single connection, through Connection(). Both
 * throw when there is nothing to return, so the handlers do without null checks. The stream title
 * route is the one that changes state; the others only read.
 */
#include "encoder/EncoderRESTPlugin.h"

#include "encoder/EncoderIntf.h"
#include "encoder/EncoderModule.h"

#include "core/Exception.h"
#include "core/ClassAttributes.h"
#include "core/PersistentStorageIntf.h"
#include "core/StringsIntf.h"
#include "core/UpdateScope.h"

#include <cmath>

namespace {

// Shared by the full summary and the single connection route, so that both report the same fields.
Ref<IPersistentObject> ConnectionSummary(const Ref<IEncoderConnection>& iConnection)
{
    Ref<IPersistentObject> summary = CreatePersistentObject();
    // The read lock spans the getters below, so that name, state and listener count belong to the
    // same moment.
    TReadScope read(iConnection.get());
    summary->SetString(QStringLiteral("Name"), iConnection->GetCaption());
    summary->SetBoolean(QStringLiteral("Enabled"), iConnection->GetEnabled());
    // Connecting, disconnected and error all read as false; only an established connection is
    // true.
    summary->SetBoolean(QStringLiteral("Connected"), iConnection->GetState() == ecsConnected);
    summary->SetNumber(QStringLiteral("Listeners"), iConnection->GetListeners());
    return summary;
}

// The conversion to the storage interface gives the handlers one common return type, whatever kind
// of value they create.
Ref<IPersistentStorage> Boolean(bool iValue)
{
    return Ref<IPersistentStorage>(CreatePersistentBoolean(iValue));
}

Ref<IPersistentStorage> Number(double iValue)
{
    return Ref<IPersistentStorage>(CreatePersistentNumber(iValue));
}

} // namespace

const TClassInfo& TEncoderRESTPlugin::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TEncoderRESTPlugin, TBaseRESTPlugin>("TEncoderRESTPlugin",
            Attributes(ClassIDAttribute("Encoder"), ClassDescriptionAttribute("Encoder status")));
    return sInfo;
}

TEncoderRESTPlugin::TEncoderRESTPlugin(const Ref<IInstanceData>& iInstance)
    : TBaseRESTPlugin(iInstance)
{
    // A failed lookup does not stop the plugin from being created: the message is kept and the
    // routes are still registered, so a client gets the reason with its request. The lookup is not
    // repeated, so a plugin created without an encoder stays without one.
    try {
        fEncoder = GetInstanceEncoder(iInstance);
    } catch (const Exception& e) {
        fEncoderError = e.Message();
    }

    // The handlers capture this and read fEncoder at the time of the request, so they must not run
    // after the plugin is gone.
    AddEndpoint("GET", "/encoder/summary", "Returns the status of the encoder and all connections",
        [this](const TRESTRequest&, const Ref<IStrings>&) {
            const Ref<IBassStreamingEncoder> encoder = Encoder();
            Ref<IPersistentObject> summary = CreatePersistentObject();
            // The encoder's lock is held while ConnectionSummary takes the lock of one connection
            // after another, so the order is encoder first, then connection. Code that locks both
            // the other way round could deadlock with this route. The local reference is declared
            // before the scope and therefore outlives it.
            TReadScope read(encoder.get());
            const Ref<IEncoderConnectionList> connections = encoder->GetConnections();
            Ref<IPersistentArray> list = summary->CreateArray(QStringLiteral("Connections"));
            for (std::int32_t i = 0; i < connections->GetCount(); ++i)
                list->Add(Ref<IPersistentStorage>(ConnectionSummary(connections->GetItem(i))));
            summary->SetBoolean(QStringLiteral("Connected"), encoder->GetState() == esConnected);
            summary->SetNumber(QStringLiteral("Listeners"), encoder->GetListeners());
            return Ref<IPersistentStorage>(summary);
        });
    AddEndpoint("GET", "/encoder/connected",
        "Returns the connection state of the encoder (true or false)",
        [this](const TRESTRequest&, const Ref<IStrings>&) {
            return Boolean(Encoder()->GetState() == esConnected);
        });
    AddEndpoint("GET", "/encoder/listeners", "Returns the total number of current listeners",
        [this](const TRESTRequest&, const Ref<IStrings>&) {
            return Number(Encoder()->GetListeners());
        });
    AddEndpoint("GET", "/encoder/silence",
        "Returns the number of sections that the audio level is below silence threshold",
        [this](const TRESTRequest&, const Ref<IStrings>&) {
            // Fractions are cut off, not rounded: 12.9 is reported as 12.
            return Number(std::trunc(Encoder()->GetSilenceDuration()));
        });
    AddEndpoint("POST", "/encoder/streamtitle",
        "Updates the stream title on all encoder connections, pass new title as \"title\"",
        [this](const TRESTRequest& iRequest, const Ref<IStrings>&) {
            const Ref<IBassStreamingEncoder> encoder = Encoder();
            // Without parameters the title is a null string, which is passed on like any other
            // title.
            const QString title = iRequest.Parameters
                ? iRequest.Parameters->GetValue(QStringLiteral("title"))
                : QString();
            // Only the exact text "1" counts as true; "true", "yes" or a missing parameter give
            // false.
            const bool immediately = iRequest.Parameters
                && iRequest.Parameters->GetValue(QStringLiteral("immediately"))
                    == QStringLiteral("1");
            encoder->GetConnections()->SetStreamTitle(title, immediately);
            return Ref<IPersistentStorage>(CreatePersistentString(QStringLiteral("ok")));
        });
    AddEndpoint("GET", R"(/encoder/connection/(\d+)/summary)",
        "Returns the status of a particular encoder connection",
        [this](const TRESTRequest&, const Ref<IStrings>& iGroups) {
            return Ref<IPersistentStorage>(ConnectionSummary(Connection(iGroups)));
        });
    AddEndpoint("GET", R"(/encoder/connection/(\d+)/name)",
        "Returns the name/caption of a particular encoder connection",
        [this](const TRESTRequest&, const Ref<IStrings>& iGroups) {
            return Ref<IPersistentStorage>(
                CreatePersistentString(Connection(iGroups)->GetCaption()));
        });
    AddEndpoint("GET", R"(/encoder/connection/(\d+)/enabled)",
        "Returns whether a particular connection is enabled",
        [this](const TRESTRequest&, const Ref<IStrings>& iGroups) {
            return Boolean(Connection(iGroups)->GetEnabled());
        });
    AddEndpoint("GET", R"(/encoder/connection/(\d+)/connected)",
        "Returns whether a particular encoder connection has been established",
        [this](const TRESTRequest&, const Ref<IStrings>& iGroups) {
            return Boolean(Connection(iGroups)->GetState() == ecsConnected);
        });
    AddEndpoint("GET", R"(/encoder/connection/(\d+)/listeners)",
        "Returns the number of listeners on a particular encoder connection",
        [this](const TRESTRequest&, const Ref<IStrings>& iGroups) {
            return Number(Connection(iGroups)->GetListeners());
        });
}

TEncoderRESTPlugin::~TEncoderRESTPlugin() = default;

// Turns the error kept by the constructor into an exception for the request at hand, so callers
// can use the result at once.
Ref<IBassStreamingEncoder> TEncoderRESTPlugin::Encoder() const
{
    if (!fEncoder)
        throw Exception(fEncoderError);
    return fEncoder;
}

Ref<IEncoderConnection> TEncoderRESTPlugin::Connection(const Ref<IStrings>& iGroups) const
{
    bool ok = false;
    // Item 1 holds the digits matched by the route's (\d+): ".../connection/2/name" gives 2, the
    // third connection. For digits beyond the 32-bit range toInt returns 0 and clears ok; without
    // that check such a request would be answered with connection 0.
    const std::int32_t index = iGroups->GetItem(1).toInt(&ok);
    // Digits too many for a number are no position either; the list says so as it would.
    return Encoder()->GetConnections()->GetItem(ok ? index : -1);
}
