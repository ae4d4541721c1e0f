#pragma once

// TBassHTTPStreamData: an internet stream, downloaded once and shared by every source
// that plays the same address. The download is a decoding URL stream of the audio
// library layer; each client stream is a non-stop mixer fed by a split of the download,
// so that it plays silence while the connection is down. One more split plays into the
// "NOAUDIO" device's mixer, which consumes the download in real time even when nobody
// listens.
//
// When the download ends ("END_SYNC") the object tells its observers
// "STREAMDATA_CONNECTIONLOST" (0 ms), shows "Connection lost" as its dynamic title, and
// tries to reconnect every second; each failed attempt reports the milliseconds without
// connection, which drive the sources' time-out, and a success "CONNECTION_ESTABLISHED".
// Times are read from the audio library layer's clock (a manual clock in tests).
// A download whose server stops sending without closing (a stall) plays silence by itself,
// holding up no mix it is part of; a stall of more than a second is logged once, and once
// more when data come again (a stall that ends in a lost connection is logged as that).
// Stream titles come from the ICY metadata ("StreamTitle='...';"), capped in length and
// stripped of control characters; "STREAMDATA_SONGTITLE" announces each new one once.
// Addresses in logs and descriptions carry no user name, password or token.
//
// The registry of living objects (Get) holds them without a reference of its own: a
// lookup takes a strong reference only while the object's count is above 0, and the
// last release takes the object out of the registry before it is destroyed, both under
// the registry's lock, so a lookup never returns an object whose destructor runs.
//
// Threads: the object's messages run on a message thread of its own, without its update
// lock (connecting and reconnecting block only that thread and hold no lock while they
// open; the connection's state is changed under the update lock). The sync procedures of the
// download run on the layer's sync thread and only post messages to that queue (the
// metadata is read on the object's thread: a procedure that waited for the update lock
// could hold up FreeChannel of the download, which waits for the procedures). Client
// streams are made and given back on any thread under the update lock.

#include "audio/BassStreamDataIntf.h"
#include "audio/BassAudioSourceIntf.h"

#include "core/UpdateObject.h"

#include "platform/audiolib/AudioLib.h"

#include <QString>

#include <condition_variable>
#include <cstdint>
#include <exception>
#include <map>
#include <mutex>
#include <vector>

class IBassMixer;

// The longest stream title kept; longer ones are cut there.
inline constexpr qsizetype kMaxStreamTitleLength = 512;
// A title as it reaches logs and outputs: control characters dropped, at most
// kMaxStreamTitleLength characters, blanks at both ends removed.
QString CleanStreamTitle(const QString& iTitle);
// The title in an ICY metadata block ("StreamTitle='(.*?)';"), decoded as UTF-8 when it
// is valid UTF-8 with non-ASCII bytes, else in the legacy code page; false without one.
bool ParseStreamTitle(const QByteArray& iMeta, QString& oTitle);

class TBassHTTPStreamData : public TUpdateObject, public IBassHTTPStreamData {
public:
    static const TClassInfo& ClassInfo();

    // Not opened yet: Get opens it.
    TBassHTTPStreamData(const Ref<IInstanceData>& iInstance, const QString& iURL);

    // The living stream data of exactly this address (case-sensitive), else a new one,
    // opened (EBassAudio "BASS_StreamCreateURL: ..." when it cannot). A new one joins the
    // registry before it opens and opens outside the registry's lock: a user of the same
    // address waits for that open and shares its result, users of others do not wait.
    static Ref<TBassHTTPStreamData> Get(const Ref<IInstanceData>& iInstance, const QString& iURL);
    // The number of living objects in the registry (tests).
    static std::int32_t RegistryCount();

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;
    std::int32_t _Release() override;

    // The address without secrets.
    QString GetDescription() override;
    QString GetURL() override { return fURL; }
    std::int64_t GetFirstDataByte(std::uint32_t iClientStream) override;
    std::uint32_t CreateClientStream() override;
    void FreeClientStream(std::uint32_t iHandle) override;
    bool HasDynamicTitle() override { return true; }
    // The connection problem while there is one, else the stream title.
    QString GetDynamicTitle() override;

    bool IsConnected();
    std::int32_t GetClientStreamCount();
    std::int32_t GetReconnectInterval() const { return fReconnectInterval; }
    // Milliseconds between attempts; 1000 at first (tests shorten it).
    void SetReconnectInterval(std::int32_t iValue) { fReconnectInterval = iValue; }

protected:
    ~TBassHTTPStreamData() override;

    void HandleMessage(const Ref<IBaseMessage>& iMessage) override;
    // Messages run without the update lock: a reconnection's open must not hold it (the
    // sources make and give back client streams and read the title under it). Each
    // handler takes it for what it changes.
    bool LockForMessage() override { return true; }
    void UnlockAfterMessage() override { }

private:
    // Opens the download without the update lock, then connects under it (raises).
    void OpenAndConnect();
    // Opens the download and connects; on failure leaves the registry and keeps the
    // error for the users waiting for the open.
    void Open();
    // Waits for the open Get started; raises its error.
    void WaitUntilOpened();
    // After every successful opening: format, syncs, title, the clients' and the no-audio
    // mixer's splits. Under the update lock.
    void Connect();
    void UpdateMetaData();
    void ConnectionEnded();
    // The download's stall syncs and the delayed look at a stall.
    void Stalled();
    void Resumed();
    void CheckStall(std::uint64_t iStall);
    void TryReconnect();
    void PostToSelf(const QString& iType, std::int32_t iDelay);
    // Frees the download with its syncs; under the update lock.
    void FreeDownload();
    // Milliseconds on the layer's clock.
    static std::int64_t NowMs();

    const QString fURL;
    const QString fSafeURL;
    Ref<IBassMixer> fNoAudioMixer;
    audiolib::THandle fDownloadChannel = 0;
    audiolib::THandle fNoAudioSplit = 0;
    std::int32_t fReconnectInterval = 1000;
    QString fSongTitle;
    QString fErrorMessage;
    std::vector<audiolib::THandle> fClientStreams;
    // The split of the download in each client stream (0 while disconnected).
    std::map<audiolib::THandle, audiolib::THandle> fClientSplits;
    audiolib::TChannelInfo fChannelInfo;
    std::int64_t fDisconnectTime = 0;
    // Message thread: when the current stall began (-1: none), its number, whether it
    // was logged.
    std::int64_t fStallSince = -1;
    std::uint64_t fStallCount = 0;
    bool fStallLogged = false;
    bool fListed = false;
    // What the download's sync procedures post through.
    TBassCallbackInfo fCallbackInfo;
    // The first open, which users of the same address wait for.
    std::mutex fOpenLock;
    std::condition_variable fOpened;
    bool fOpening = false;
    std::exception_ptr fOpenFailure;
};
