/*
 * Ties a TInternalStreamServer to the life of an encoder connection. DoConnect builds the server
 * and puts a DSP on the downmix channel that passes samples to it; StopServer undoes both. The
 * server reports a failure from its own thread, so the report is posted as a message and acted on
 * in HandleMessage. fGeneration, raised on each connect and disconnect, tells a late report about
 * an earlier server from one about the current server.
 */
#include "encoder/InternalServerEncoderConnection.h"

#include "encoder/InternalStreamServer.h"

#include "core/BaseMessage.h"
#include "core/ClassAttributes.h"
#include "core/Exception.h"
#include "core/InstanceAccess.h"
#include "core/InstanceDataIntf.h"
#include "core/MessageDispatcherIntf.h"
#include "core/PersistentAttributes.h"
#include "core/SystemLogIntf.h"
#include "core/UpdateScope.h"

#include "platform/audiolib/AudioLib.h"

#include <algorithm>

namespace {

const QString kFailedMessage = QStringLiteral("INTERNALSERVER_FAILED");
// Below every DSP of the connection's chain: the listeners get what the chain made.
constexpr std::int32_t kServerDSPPriority = -1000000;
// A streaming listener with more than kBufferBytes unsent is dropped. A new one starts with up to
// kBurstBytes of the latest output, which has to stay well below that limit.
constexpr std::size_t kBufferBytes = 40000;
constexpr std::size_t kBurstBytes = 4000;

} // namespace

const TClassInfo& TInternalServerEncoderConnection::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TInternalServerEncoderConnection, TBaseBassEncEncoderConnection>(
            "TInternalServerEncoderConnection",
            Attributes(ClassIDAttribute("Internal Server"),
                ClassDescriptionAttribute("Integrated Streaming Server"),
                MessageQueueTypeAttribute(mqtDefault),
                PersistentFields(Field(&TInternalServerEncoderConnection::fMaxListeners,
                    PersistentIntegerAttribute("MaxListeners", 100, 0, cdECConnectionDetails)))));
    return sInfo;
}

TInternalServerEncoderConnection::TInternalServerEncoderConnection(
    const Ref<IInstanceData>& iInstance)
    : TBaseBassEncEncoderConnection(iInstance)
{
}

TInternalServerEncoderConnection::~TInternalServerEncoderConnection()
{
    // Destructors are noexcept by default, so an exception leaving this one would end the program.
    try {
        TUpdateScope update(this);
        StopServer();
        update.End();
    } catch (...) {
    }
}

HRESULT TInternalServerEncoderConnection::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IInternalServerEncoderConnection>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TBaseBassEncEncoderConnection::QueryInterface(iIID, oObject);
}

int TInternalServerEncoderConnection::GetClientCount()
{
    TReadScope read(this);
    // There is no server before the first connect, after a disconnect or after a failure; the
    // count is then 0.
    return fServer ? fServer->ClientCount() : 0;
}

int TInternalServerEncoderConnection::GetDescriptorFailures()
{
    TReadScope read(this);
    return fServer ? fServer->DescriptorFailures() : 0;
}

void TInternalServerEncoderConnection::LogError(const QString& iText)
{
    if (Ref<ISystemLog> log = InstanceSystemLog(fInstance))
        log->Log(lcError, iText, {}, false);
}

void TInternalServerEncoderConnection::DoConnect()
{
    // Raised before the old server goes, so that a failure it has already posted no longer
    // matches: a message with generation 4 is ignored once the field is 5.
    ++fGeneration;
    StopServer();
    try {
        TInternalStreamServer::TRequest request;
        request.Address = fHostname;
        request.Port = static_cast<std::uint16_t>(fPort);
        request.Encoder = GetEncoderArguments();
        request.ContentType = GetContentType().toUtf8();
        request.Rate = static_cast<std::uint32_t>(GetStreamSamplerate());
        request.BufferBytes = kBufferBytes;
        request.BurstBytes = kBurstBytes;
        // A negative setting becomes 0, which the server takes as no limit.
        request.MaxListeners = std::max(fMaxListeners, 0);
        // The warning callback runs on the server's thread, so it captures a reference to the
        // instance data and not this connection.
        const Ref<IInstanceData> instance = fInstance;
        request.Warning = [instance](const QString& iText) {
            if (Ref<ISystemLog> log = InstanceSystemLog(instance))
                log->Log(lcWarning, iText, {}, false);
        };
        // What the failure callback needs is copied here for the same reason: on the server's
        // thread it must not read the connection's fields.
        const Ref<IMessageDispatcher> dispatcher = InstanceMessageDispatcher(fInstance);
        const TMessageHandle handle = GetMessageHandle();
        const TObjectID sender = GetObjectID();
        const std::uint64_t generation = fGeneration;
        fServer = std::make_unique<TInternalStreamServer>(
            request, [dispatcher, handle, sender, generation](const QString& iReason) {
                dispatcher->PostMessage(handle,
                    NewMessage(sender, kFailedMessage,
                        { QVariant::fromValue<qulonglong>(generation), iReason }));
            });
        // Kept so that StopServer removes the DSP from the channel it was added to, even if
        // fDownmix has changed by then.
        fDSPChannel = fDownmix;
        // The server must exist at this point, because the DSP gets its raw pointer as user data.
        fDSP = audiolib::AddDSP(fDownmix, &DSPProc, fServer.get(), kServerDSPPriority);
        SetState(ecsConnected);
    } catch (const Exception& e) {
        // Clears up a server that was built before a later step threw.
        StopServer();
        LogError(e.Message());
        SetState(ecsError);
    }
}

void TInternalServerEncoderConnection::StopServer()
{
    // The DSP goes first, since DSPProc uses a raw pointer to the server that reset destroys. With
    // the handles and the pointer cleared, a second call does nothing.
    if (fDSP != 0)
        audiolib::RemoveDSP(fDSPChannel, fDSP);
    fDSP = 0;
    fDSPChannel = 0;
    fServer.reset();
}

void TInternalServerEncoderConnection::DoDisconnect()
{
    ++fGeneration;
    StopServer();
    SetState(ecsDisconnected);
}

void TInternalServerEncoderConnection::DSPProc(
    audiolib::THandle, audiolib::THandle, float* ioSamples, std::uint32_t iSampleCount, void* iUser)
{
    // The samples are only read here, so the channel's sound is unchanged.
    static_cast<TInternalStreamServer*>(iUser)->PushSamples(ioSamples, iSampleCount);
}

void TInternalServerEncoderConnection::HandleMessage(const Ref<IBaseMessage>& iMessage)
{
    TBaseBassEncEncoderConnection::HandleMessage(iMessage);
    if (iMessage->GetMessageType() != kFailedMessage || iMessage->GetDataCount() < 2)
        return;
    TUpdateScope update(this);
    // A report from an earlier connect, or one arriving after a disconnect, carries an old
    // generation and must not stop the current server.
    if (iMessage->GetData(0).toULongLong() == fGeneration && fServer) {
        LogError(QStringLiteral("%1: %2").arg(GetCaption(), iMessage->GetData(1).toString()));
        // The server sets its stop flag before it reports, so its thread is already leaving the
        // loop when this joins it.
        StopServer();
        SetState(ecsError);
    }
    update.End();
}
