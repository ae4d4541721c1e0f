#pragma once

// TBaseShoutcastEncoderConnection: the common part of the source connections that push
// the encoded stream to an internet streaming server (encoder/IcecastEncoderConnection.h,
// encoder/ShoutcastEncoderConnection.h). Subclasses supply the server text, the source
// login, the listener poll and its parser, the title update and the default charset.
//
// Two threads run from the first connect to the end of the object (the most derived
// class calls StopThreads in its destructor, before its own parts go):
// - "EncoderConnectThread": while the state is ecsConnecting it makes a connect attempt
//   (encoder program plus source login, encoder/StreamingSourceSession.h) without
//   holding the lock; a failed attempt is logged and retried after ConnectDelay seconds.
//   While ecsConnected it watches the session: a lost one returns the connection to
//   ecsConnecting and the next attempt follows after ReconnectDelay seconds. Failures in
//   a row double the delay, up to eight times the setting; a connect resets it. The
//   thread checks a standing source every second and sends the pending stream title.
// - "EncoderFetchListenersThread": every FetchListenersInterval seconds while connected
//   (and CountListeners is on) polls the server for the listener count; 0 otherwise.
//
// Each connect attempt carries the generation it started under. A deactivation during an
// attempt moves the generation on, so the attempt, when it returns, finds itself stale
// and stops the encoder it started instead of reporting ecsConnected.
//
// Stream titles: an item start or a stream item's title becomes the stream title at once,
// or TitleUpdateDelay seconds later through a delayed "TITLEUPDATE" message to the
// connection's own queue; every delayed title goes out in turn with the text it had.
// The connect thread sends them, so a slow server holds up no other work.
//
// Secrets: passwords travel only in the login and in the credentials of the poll and
// title requests (over https when the Hostname says https://); every address that is
// logged has its credentials masked.
//
// Threads: settings under the connection's lock as every connection; the two threads
// above, which take that lock in steps and give up once the object is being freed (its
// list, whose lock it shares, may free it while holding the lock and waiting for them);
// the worker thread delivers the delayed titles; the mixing thread feeds the session's
// ring through a DSP on the downmix.

#include "encoder/BaseBassEncEncoderConnection.h"
#include "encoder/StreamingSourceSession.h"

#include "playlist/intf/PlaylistItemIntf.h"

#include <QByteArray>

#include <atomic>
#include <cstddef>
#include <deque>
#include <memory>

class TSimpleThread;

enum TEncoderConnectionCharset : std::uint8_t { eccsAuto, eccsUTF8, eccsLatin1 };
template <> const TEnumTypeInfo& EnumTypeInfo<TEncoderConnectionCharset>();

class IBaseShoutcastEncoderConnection : public virtual IBassEncEncoderConnection {
public:
    static constexpr TGUID IID = TGUID::FromString("{3C9A61E4-2B7D-4F05-8E1A-D6F4B07C2395}");

    virtual QString GetUser() = 0;
    virtual void SetUser(const QString& iValue) = 0;
    virtual QString GetPassword() = 0;
    virtual void SetPassword(const QString& iValue) = 0;
};

class TBaseShoutcastEncoderConnection : public TBaseBassEncEncoderConnection,
                                        public virtual IBaseShoutcastEncoderConnection {
public:
    static const TClassInfo& ClassInfo();

    explicit TBaseShoutcastEncoderConnection(const Ref<IInstanceData>& iInstance);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;
    QString GetDescription() override;

    QString GetUser() override { return ReadField(fUser); }
    void SetUser(const QString& iValue) override;
    QString GetPassword() override { return ReadField(fPassword); }
    void SetPassword(const QString& iValue) override;
    void SetConnectDelay(std::int32_t iSeconds);
    void SetReconnectDelay(std::int32_t iSeconds);
    void SetFetchListenersInterval(std::int32_t iSeconds);
    void SetCharset(TEncoderConnectionCharset iValue);
    // Counts as connected without sending audio (only the listener poll runs).
    void SetNoStreaming(bool iValue);
    // The item types whose starts and titles become stream titles.
    TPlaylistItemTypes GetIncludeItemTypes();
    void SetIncludeItemTypes(TPlaylistItemTypes iValue);
    // The title template of an item start ("%a - %b" for a new connection); empty: none.
    void SetLogFormat(const QString& iValue);
    // Seconds by which titles from item starts and stream items are held back; 0: none.
    void SetTitleUpdateDelay(std::int32_t iSeconds);
    // The last stream title set.
    QString GetMetadata();

    // Keeps the title and sends it now when a source stands, else after the next connect;
    // a title that is not immediate waits TitleUpdateDelay seconds first.
    void SetStreamTitle(const QString& iTitle, bool iImmediately) override;

    // The server text used in the login and every message.
    virtual QString GetServerAddress() = 0;
    // The address of the listener poll, with its credentials.
    virtual QString GetListenersURL() = 0;
    // The listener count in the poll's answer; raises when it is not there.
    virtual std::int32_t ParseListeners(const QString& iResponse) = 0;
    virtual TEncoderConnectionCharset GetDefaultCharset() = 0;

    // The text in the connection's charset.
    QByteArray EncodeText(const QString& iText);
    // "user:password", or the password alone without a user.
    QString PasswordText();
    // "http" or "https", by the Hostname's prefix; the Hostname without it.
    QString Scheme();
    QString BareHostname();
    // The encoder process of the running source; -1 when none. For the tests.
    std::int64_t GetEncoderProcessId();
    // The samples the running source holds that its encoder has not taken yet; 0 when
    // none. For the benchmarks, which feed the source as fast as its encoder takes them.
    std::size_t GetQueuedSamples();

    // The number inside the first <iTag>...</iTag> of iResponse (letter case ignored);
    // raises "Cannot find %1 node in XML: %2" without one.
    static std::int32_t ParseTagCount(const QString& iResponse, const QString& iTag);
    // A header value on one line: line breaks would end the header early.
    static QByteArray HeaderText(QByteArray iValue);
    // Every "user:password@" in iText replaced by "***:***@".
    static QString MaskCredentials(const QString& iText);

protected:
    ~TBaseShoutcastEncoderConnection() override;
    void AfterConstruction() override;
    void DoSetConfig(const Ref<IConfigValues>& iConfig) override;
    // Ends both threads and the source; idempotent.
    void StopThreads();

    // The address and source login of the server (without connecting): host, port, login
    // kind, head and Shoutcast headers. Raises when it cannot be made.
    virtual void FillLogin(TStreamingSourceSession::TRequest& ioLogin) = 0;
    // The address of the title update with its credentials; empty when titles travel
    // inside the stream.
    virtual QString GetTitleUpdateURL(const QByteArray& iEncodedTitle) = 0;

    void HandleMessage(const Ref<IBaseMessage>& iMessage) override;
    void DoConnect() override;
    void DoDisconnect() override;
    void DoItemStarted(const Ref<IPlaylistItem>& iItem, std::uint8_t iRegion) override;
    void DoItemCurrentTitle(
        const Ref<IPlaylistItem>& iItem, const QString& iTitle, std::uint8_t iRegion) override;
    // Whether the item's starts and titles make stream titles.
    bool TitleFor(const Ref<IPlaylistItem>& iItem);

    void Log(std::uint8_t iLevel, const QString& iText);

    QString fUser;
    QString fPassword;
    QString fLogFormat;
    TPlaylistItemTypes fIncludeItemTypes;
    bool fForwardMetadata = true;
    TEncoderConnectionCharset fCharset = eccsAuto;
    bool fPublic = true;
    std::int32_t fConnectDelay = 5;
    std::int32_t fReconnectDelay = 10;
    bool fNoStreaming = false;
    std::int32_t fFetchListenersInterval = 5;
    std::int32_t fTitleUpdateDelay = 0;
    QString fMetadata;

private:
    class TThreadLock;

    void ConnectThread();
    void FetchListenersThread();
    // One attempt; true when it left a standing source.
    bool ConnectAttempt();
    // Queues a title for the connect thread while a source stands.
    void QueueTitle(const QString& iTitle);
    void SendPendingTitles();
    // iDelay seconds, doubled for each failure in a row, up to eight times.
    std::int32_t BackOff(std::int32_t iDelay);
    void AttachSession(const std::shared_ptr<TStreamingSourceSession>& iSession);
    void DropSession();
    static void DSPProc(audiolib::THandle iDSP, audiolib::THandle iChannel, float* ioSamples,
        std::uint32_t iSampleCount, void* iUser);

    std::shared_ptr<TStreamingSourceSession> fSession;
    audiolib::THandle fDSP = 0;
    audiolib::THandle fDSPChannel = 0;
    std::uint64_t fGeneration = 0;
    std::int32_t fFailures = 0;
    // The titles the connect thread sends next, in order.
    std::deque<QString> fTitlesToSend;
    std::atomic<bool> fDeleting { false };
    std::atomic<bool> fThreadsStarted { false };
    std::unique_ptr<TSimpleThread> fConnectThread;
    std::unique_ptr<TSimpleThread> fFetchListenersThread;
};
