#pragma once

// FFmpeg decoding of one audio stream into interleaved 32-bit float frames, with
// sample-exact seeking, the length (exact after a prescan) and the tags. Not thread-safe:
// one thread at a time (the channel's puller or the read-ahead worker).

#include "platform/audiolib/AudioLib.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <vector>

struct AVFormatContext;
struct AVCodecContext;
struct AVIOContext;
struct AVPacket;
struct AVFrame;

namespace audiolib {

class TDecoder {
public:
    TDecoder();
    ~TDecoder();
    TDecoder(const TDecoder&) = delete;
    TDecoder& operator=(const TDecoder&) = delete;

    // Opens a local file, an internet address or user procedures; false with the
    // reason in oError. An internet address that answers with a playlist is followed to
    // its first playable entry (RemotePlaylist.h).
    bool OpenFile(const QString& iPath, bool iPrescan, TErrorCode& oError);
    bool OpenURL(const QString& iURL, bool iPrescan, TErrorCode& oError);
    // iBuffered: the data is still arriving; opening then reads only from the start
    // (no ID3v1 block, no prescan, no look at the end by the demuxer).
    bool OpenUser(
        const TFileProcs& iProcs, void* iUser, bool iBuffered, bool iPrescan, TErrorCode& oError);

    std::uint32_t Rate() const { return fRate; }
    std::uint32_t Channels() const { return fChannels; }
    std::uint32_t Type() const { return fType; }
    // Frames; -1 when unknown. Exact after a prescan or once the end was decoded.
    std::int64_t Length() const { return fLength.load(std::memory_order_acquire); }
    bool Seekable() const { return fSeekable; }
    // An internet stream without a known length (a live stream): its data come as the
    // server sends them, and may stop coming.
    bool IsLive() const { return fIsURL && Length() < 0; }

    // Decodes up to iFrames frames; fewer only at the end (or on a read failure, which
    // ends the stream). No allocation once running, apart from FFmpeg's packets.
    int Decode(float* oBuffer, int iFrames);
    bool Ended() const { return fEnded; }
    // Why the decoding ended: OK at the end of the data, Timeout when an internet
    // server stopped sending for the read time-out, NotAvailable for another failed read
    // (a connection that broke). // any thread
    TErrorCode EndError() const { return fEndError.load(std::memory_order_acquire); }
    // Frame position of the next frame Decode delivers.
    std::int64_t Position() const { return fPosition; }
    // Moves to the exact frame. False (and unchanged) when not seekable.
    bool Seek(std::int64_t iFrame);

    QByteArray Tags(TTagType iType) const;

    // Frees FFmpeg's state and lets the user procedures go (their Close runs); the
    // decoder then delivers nothing. Rate, channels, type, length and tags stay.
    void Close();
    // Internet streams: the current ICY metadata packet; true when it changed since the
    // last call.
    bool PollMeta();

private:
    // Opens fIO on a web address.
    bool OpenURLIO(const QString& iURL, TErrorCode& oError);
    // An option of fIO's protocol (the HTTP answer's "mime_type", "location"); empty
    // without one.
    QString IOOption(const char* iName) const;
    bool OpenIO(AVIOContext* iIO, bool iPrescan, TErrorCode& oError);
    bool OpenContexts(TErrorCode& oError);
    // Opens the format and decoder again at the start of the data.
    bool Restart();
    bool ReadRawTags();
    void ReadMetadataTags();
    void Prescan();
    bool ReceiveFrame();
    void TakeFrame();
    void ConvertSlice(float* oBuffer, int iOffset, int iFrames) const;
    void FlushDecoder();
    // The fixed block size of a FLAC stream from its stream information; 0 when the
    // blocks vary or it is missing.
    int FLACBlockSize() const;

    AVFormatContext* fFormat = nullptr;
    AVCodecContext* fCodec = nullptr;
    AVIOContext* fIO = nullptr;
    bool fOwnIO = false; // fIO made by avio_alloc_context (user procedures)
    unsigned char* fIOBuffer = nullptr;
    AVPacket* fPacket = nullptr;
    AVFrame* fFrame = nullptr;
    int fStream = -1;
    bool fIsURL = false;
    bool fArriving = false; // user data still arriving (TFileSystem::Buffer)

    std::uint32_t fRate = 0;
    std::uint32_t fChannels = 0;
    std::uint32_t fType = 0;
    std::atomic<std::int64_t> fLength { -1 };
    bool fLengthExact = false;
    bool fPrescanned = false; // fLength counted by the scan, the end padding left out
    bool fSeekable = false;
    std::int64_t fStartPts = 0; // stream time of frame 0

    // The decoded frame in fFrame not yet delivered, converted as it is delivered.
    int fPendingFrames = 0;
    int fPendingOffset = 0;
    std::int64_t fPosition = 0; // frame position of the next delivered frame
    std::int64_t fDecodePos = 0; // frame position of the next frame the decoder gives
    bool fPositionKnown = true; // false right after a timestamp seek, until a frame tells
    std::int64_t fSeekTarget = 0;
    // After a timestamp seek of Ogg FLAC: the first frame of the first packet sent, read
    // from its frame header (-2: that packet not sent yet; -1: not known).
    std::int64_t fSeekPacketFrame = -1;
    int fUntimedFrames = 0;
    // While the open decodes its first frame, the frames' channel count is the stream's.
    bool fOpening = false;
    // Decoded frames dropped one after the other for another channel count than the
    // stream's.
    int fMismatchedFrames = 0;
    bool fFlushing = false; // end of input sent to the decoder
    bool fEnded = false;
    std::atomic<TErrorCode> fEndError { TErrorCode::OK };

    // Seek index from the prescan: packet byte positions and their first output frame.
    struct TIndexEntry {
        std::int64_t BytePos;
        std::int64_t Frame;
    };
    std::vector<TIndexEntry> fIndex;

    // User procedures.
    TFileProcs fProcs;
    void* fUser = nullptr;
    std::int64_t fUserPos = 0;
    std::int64_t fUserSize = 0;
    static int UserRead(void* iOpaque, std::uint8_t* oBuffer, int iSize);
    static std::int64_t UserSeek(void* iOpaque, std::int64_t iOffset, int iWhence);

    mutable std::mutex fTagMutex; // PollMeta may run on the read-ahead worker
    std::map<TTagType, QByteArray> fTags;
    // An MP3's encoder delay and padding in frames, from its gapless tag; 0 without one.
    std::int64_t fMP3Gaps = 0;
    QByteArray fMeta;
};

} // namespace audiolib
