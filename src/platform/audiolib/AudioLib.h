#pragma once

// The audio library layer: channels that decode files, user streams and internet
// addresses (FFmpeg), push and procedure streams, their positions, attributes and
// slides, syncs, DSP procedures and effect slots.
//
// Every object is named by a 32-bit handle; 0 means failure, and the reason is read
// with LastError() on the same thread right after the failed call. Every function here
// sets the calling thread's last error (TErrorCode::OK on success).
//
// Samples are always 32-bit floating point, channels interleaved. Positions and lengths
// are in bytes of those samples (frames × channels × 4).
//
// The layer's handle API is this header with MixerLib.h and DeviceLib.h (and Device.h,
// FXUnit.h, Clock.h for back-ends, effect types and the clock). What lies in internal/
// is the layer's own and only its tests reach it.
//
// Threads. All functions are `// any thread` unless noted, and none of them is meant
// for an audio callback: they may take a channel's lock and allocate. The real-time
// path is the pull of mixers and devices (internal/Channel.h). Reading a channel's
// position, activity or volume and moving its volume never hold that path up.
// - A decoding stream read with ReadData decodes in the reading thread: file and
//   network reads happen there. That is the mode for analysis, rendering and encoding,
//   which read channels on their own worker threads.
// - A decoding stream that a mixer or an output plays (directly, or through a split)
//   is fed from a ring: a reader thread of its own decodes ahead, woken when the ring
//   runs low, and the pull only copies from it, without allocating, blocking or doing
//   I/O; a stream whose reads stall (a network stream) stalls only itself. A seek then
//   takes effect once the reader has refilled the ring, except a seek to the stream's
//   seek hint (SetSeekHint), which continues without a gap.
// - Sync procedures without TSyncType::MixTime run on the layer's sync thread, in the
//   order they fired; mix-time syncs run inside the pull, at the exact sample, on the
//   pulling thread. A mix-time procedure acts on its own channel through the in-pull
//   calls (SetPositionInPull of a loop), which neither lock nor allocate; it must not
//   free the channel it is called for.
// - DSP procedures and effects run inside the pull, on the pulling thread.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>

namespace audiolib {

using THandle = std::uint32_t;

// Creation flags. The values are those that stored settings and callers use.
namespace flags {
    inline constexpr std::uint32_t SampleFloat = 0x100; // 32-bit float samples (always so)
    inline constexpr std::uint32_t StreamPrescan
        = 0x20000; // exact length and seek index by a scan at opening
    inline constexpr std::uint32_t StreamDecode
        = 0x200000; // a decoding channel (pulled, never played alone)
    inline constexpr std::uint32_t AsyncFile
        = 0x40000000; // read files asynchronously (accepted; see read-ahead)
} // namespace flags

// Result flag of a stream procedure, and length flag of PushData: the stream ends
// after this data.
inline constexpr std::uint32_t StreamEnd = 0x80000000u;

enum class TErrorCode : std::int32_t {
    OK = 0,
    Memory = 1, // memory error, or a push stream's queue is full
    FileOpen = 2, // can't open the file
    Handle = 5, // invalid handle
    Format = 6, // unsupported sample format
    Position = 7, // invalid position
    IllegalType = 19, // an illegal type was specified
    IllegalParam = 20, // an illegal parameter was specified
    NotAvailable = 37, // requested data/action is not available
    Decode = 38, // the channel is not a decoding channel / not seekable this way
    Timeout = 40, // connection timed out
    FileFormat = 41, // unsupported file format (or no audio in it)
    Codec = 44, // codec is not available/supported
    Ended = 45, // the channel/file has ended
    Unstreamable = 47, // unstreamable file
    // Devices (DeviceLib.h).
    Driver = 3, // the device's driver failed (it went away, the server refused)
    Init = 8, // the device was not initialized
    Start = 9, // the output is paused (Stop): start it first
    Already = 14, // the device is initialized already
    Device = 23, // an illegal device number
    Unknown = -1,
};

// The layer's version word: the upper 16 bits are the interface level (0x0204), which
// callers check before they use the layer; the lower 16 bits count its revisions.
inline constexpr std::uint32_t kVersion = 0x02040000u | 0x0012u;
std::uint32_t GetVersion();

// The last error of the calling thread.
TErrorCode LastError();
// The English text of an error code, for logs and exceptions.
QString ErrorText(TErrorCode iCode);

// Channel types (TChannelInfo::Type). Decoded formats; a WAV file is WavFlag plus its
// format tag (1 = PCM, 3 = float, ...).
namespace ctype {
    inline constexpr std::uint32_t Stream = 0x1; // push or procedure stream
    inline constexpr std::uint32_t Ogg = 0x10002; // Ogg Vorbis
    inline constexpr std::uint32_t MP1 = 0x10003;
    inline constexpr std::uint32_t MP2 = 0x10004;
    inline constexpr std::uint32_t MP3 = 0x10005;
    inline constexpr std::uint32_t AIFF = 0x10006;
    inline constexpr std::uint32_t WMA = 0x10300;
    inline constexpr std::uint32_t FLAC = 0x10900;
    inline constexpr std::uint32_t FLACOgg = 0x10901;
    inline constexpr std::uint32_t AAC = 0x10B00;
    inline constexpr std::uint32_t MP4 = 0x10B01; // AAC in an MP4/M4A container
    inline constexpr std::uint32_t ALAC = 0x10E00;
    inline constexpr std::uint32_t Opus = 0x11200;
    inline constexpr std::uint32_t OtherFormat = 0x1F000; // anything else FFmpeg decodes
    inline constexpr std::uint32_t WavFlag = 0x40000;
} // namespace ctype

struct TChannelInfo {
    std::uint32_t Rate = 0; // frames per second
    std::uint32_t Channels = 0;
    std::uint32_t Flags = 0; // creation flags (SampleFloat always set)
    std::uint32_t Type = 0; // ctype
    QString FileName; // the file or address opened; empty for user and push streams
};

// --- Streams -------------------------------------------------------------------------

// A decoding stream over a local file.
THandle CreateFileStream(const QString& iPath, std::uint32_t iFlags);

// User file procedures. Close: the layer is done with the data. Length: total size in
// bytes, 0 when unknown (the stream is then not seekable). Read: up to iLength bytes,
// the count read, 0 at the end, -1 on failure. Seek: to the offset from the start,
// true on success. They run on the thread that decodes (see the file comment).
struct TFileProcs {
    void (*Close)(void* iUser) = nullptr;
    std::uint64_t (*Length)(void* iUser) = nullptr;
    std::int32_t (*Read)(void* oBuffer, std::uint32_t iLength, void* iUser) = nullptr;
    bool (*Seek)(std::uint64_t iOffset, void* iUser) = nullptr;
};
// NoBuffer reads when decoding needs data. Buffer is for data that is still arriving
// (a download): opening reads only from the start (no ID3v1 tag, no prescan), and a
// read that waits for bytes is served by read-ahead without stalling the pull.
enum class TFileSystem { NoBuffer = 0, Buffer = 1 };
THandle CreateUserFileStream(
    TFileSystem iSystem, std::uint32_t iFlags, const TFileProcs& iProcs, void* iUser);

// A decoding stream over an internet address (http, https), read through FFmpeg.
// Opening blocks until the stream's format is known.
THandle CreateURLStream(const QString& iURL, std::uint32_t iFlags);

// A procedure stream: the procedure fills oBuffer with up to iLength bytes and returns
// the count, with StreamEnd or-ed in when the stream ends after it. It runs inside the
// pull and must not block.
using TStreamProc
    = std::uint32_t(THandle iChannel, void* oBuffer, std::uint32_t iLength, void* iUser);
THandle CreateProcStream(std::uint32_t iRate, std::uint32_t iChannels, std::uint32_t iFlags,
    TStreamProc* iProc, void* iUser);

// A push stream: data given with PushData is played in order. The queue holds
// iQueueSeconds of samples (at least one); more is refused with Memory, never waited for.
// Push and procedure streams need SampleFloat in iFlags (Format otherwise); decoding
// streams always deliver floats, with or without it.
THandle CreatePushStream(std::uint32_t iRate, std::uint32_t iChannels, std::uint32_t iFlags,
    double iQueueSeconds = 10.0);
// Queues iLength bytes (StreamEnd or-ed in ends the stream after them; a length of
// just StreamEnd ends it). Returns the bytes queued after the call, or -1.
// One producer thread at a time.
std::int64_t PushData(THandle iChannel, const void* iData, std::uint32_t iLength);

// A tempo stream over a decoding stream (iSource): plays it faster or slower without a
// change of pitch (TAttribute::Tempo, percent: 0 normal, +10 plays 10 % faster, -95 ...
// 5000) and higher or lower without a change of speed (TAttribute::TempoPitch,
// semitones, -60 ... 60). The tempo stream takes the source over: the source's handle
// goes away, and freeing the tempo stream frees the source. Its positions, length,
// seeks and syncs are in the source's bytes, so they keep their place at any tempo.
// Decode when iSource is no decoding stream.
THandle CreateTempoStream(THandle iSource, std::uint32_t iFlags);

// Frees a channel with its syncs, DSPs and effects, and closes its source (the user
// procedures' Close runs). After it returns no procedure of the channel is running or
// will run (unless called from one of them); it waits for a user Read in progress, so
// procedures that wait for arriving data should give up when their owner closes.
bool FreeChannel(THandle iChannel);

// --- Information, positions ----------------------------------------------------------

bool GetChannelInfo(THandle iChannel, TChannelInfo& oInfo);
// Length in bytes; -1 (NotAvailable) when unknown, as for a live stream. WAV, FLAC,
// Ogg and MP4 files tell it to the sample (MP4 may count the encoder's last padding);
// for MPEG audio it is an estimate unless StreamPrescan counted the frames at opening.
// Once the decoding has reached the end, it is what was decoded.
std::int64_t GetLength(THandle iChannel);
// The position of the next byte a pull delivers; -1 on error.
std::int64_t GetPosition(THandle iChannel);
// Moves to a byte position (rounded down to a frame). Position when beyond the length.
// Decoding streams seek to the exact sample; push and procedure streams cannot seek.
bool SetPosition(THandle iChannel, std::int64_t iBytes);
double Bytes2Seconds(THandle iChannel, std::int64_t iBytes); // -1 on error
std::int64_t Seconds2Bytes(THandle iChannel, double iSeconds); // nearest whole frame; -1 on error

// A position that seeks will go to again and again (a loop start, a cue-mode
// position): a read-ahead stream keeps half a second decoded from there, so that a
// seek to it, from a mix-time sync too, plays on without a gap. -1 clears it.
// Decoding streams only (NotAvailable otherwise).
bool SetSeekHint(THandle iChannel, std::int64_t iBytes);

enum class TActivity { Stopped = 0, Playing = 1, Stalled = 2 };
// Playing while data remains, Stalled while waiting for data (read-ahead, push
// stream), Stopped once the end was delivered.
TActivity GetActivity(THandle iChannel);

// Pulls up to iLength bytes (whole frames) of processed samples: DSPs, effects and the
// volume attribute applied, syncs fired. Returns the byte count (less at the end or in
// a stall), or -1 when the end was already reached: with Ended, or with the failure
// that cut the data short (Timeout: an internet server stopped sending; NotAvailable:
// its connection broke).
std::int32_t ReadData(THandle iChannel, void* oBuffer, std::uint32_t iLength);

// --- Tags ----------------------------------------------------------------------------

enum class TTagType : std::uint32_t {
    ID3 = 0, // the 128-byte ID3v1 block at the end of the file
    ID3v2 = 1, // the ID3v2 block at the start, header included
    Ogg = 2, // Vorbis comments (Ogg Vorbis, Opus, FLAC): "key=value" entries
    HTTP = 3, // HTTP response headers as FFmpeg gives them: "Name: value" entries
    ICY = 4, // ICY headers ("icy-name:...")
    Meta = 5, // the current ICY metadata ("StreamTitle='...';")
    APE = 6, // APE tag entries ("key=value")
    MP4 = 7, // MP4 metadata entries ("key=value")
    RiffInfo = 0x100, // RIFF INFO entries of a WAV file ("key=value")
};
// The tag block as bytes: ID3 and ID3v2 raw, the others as entries each ended by a
// zero byte, with one more zero at the end. Empty with NotAvailable when absent.
QByteArray GetTags(THandle iChannel, TTagType iType);
// The entries of a list-type tag (all but ID3 and ID3v2).
QStringList GetTagList(THandle iChannel, TTagType iType);

// --- Attributes and slides -----------------------------------------------------------

enum class TAttribute : std::uint32_t {
    Volume = 2, // linear factor, 1 at first; applied after DSPs and effects
    Tempo = 0x10000, // tempo streams only: percent, 0 normal
    TempoPitch = 0x10001 // tempo streams only: semitones, 0 normal
};
// IllegalType when the channel has no such attribute.
bool SetAttribute(THandle iChannel, TAttribute iAttribute, float iValue);
bool GetAttribute(THandle iChannel, TAttribute iAttribute, float& oValue);
// Tempo and TempoPitch take effect at once and cannot slide (IllegalType).
// Moves the attribute linearly to iValue over iMilliseconds of the channel's own
// timeline (frames pulled), so a slide runs in step with the audio, faster or slower
// than real time. A time of 0 sets the value at once. Either way the slide's end fires
// the channel's Slide syncs. A new slide or SetAttribute replaces a running slide of the
// same attribute (a replaced slide does not end).
bool SlideAttribute(
    THandle iChannel, TAttribute iAttribute, float iValue, std::uint32_t iMilliseconds);
// The same slide, beginning when the channel's pull reaches byte iBytes of its timeline
// (as a Pos sync there would fire), so that it starts at exactly that frame whatever the
// block size; until then it waits, and the volume stays as it is. Any later volume call
// replaces a slide that waits; iBytes -1 withdraws it. A slide that waits does not count
// for IsSliding until it begins.
bool SlideAttributeAt(THandle iChannel, TAttribute iAttribute, float iValue,
    std::uint32_t iMilliseconds, std::int64_t iBytes);
bool IsSliding(THandle iChannel, TAttribute iAttribute);

// --- Syncs ---------------------------------------------------------------------------

namespace sync {
    inline constexpr std::uint32_t Pos = 0; // param: byte position; fires when a pull reaches it
    // Fires when the pull delivers the last data. data: 0 at the end of the data, else
    // the TErrorCode that cut it short (as ReadData tells after the end).
    inline constexpr std::uint32_t End = 2;
    inline constexpr std::uint32_t Meta = 4; // internet streams: the ICY metadata changed
    inline constexpr std::uint32_t Slide = 5; // data: the attribute whose slide ended
    inline constexpr std::uint32_t Stall = 6; // data: 0 stalled, 1 resumed
    inline constexpr std::uint32_t MixTime = 0x40000000; // run inside the pull, at the sample
    inline constexpr std::uint32_t OneTime = 0x80000000; // removed after firing once
} // namespace sync
using TSyncProc = void(THandle iSync, THandle iChannel, std::uint32_t iData, void* iUser);
THandle AddSync(
    THandle iChannel, std::uint32_t iType, std::int64_t iParam, TSyncProc* iProc, void* iUser);
bool RemoveSync(THandle iChannel, THandle iSync);

// --- DSP and effects -----------------------------------------------------------------

// A DSP procedure changes iSampleCount float samples (all channels interleaved) in
// place. Higher priorities run first; equal priorities in the order they were added.
using TDSPProc = void(
    THandle iDSP, THandle iChannel, float* ioSamples, std::uint32_t iSampleCount, void* iUser);
THandle AddDSP(THandle iChannel, TDSPProc* iProc, void* iUser, std::int32_t iPriority);
bool RemoveDSP(THandle iChannel, THandle iDSP);

// Effect types (FX slots; FXUnit.h registers more). Every parameter record is a row of
// 32-bit cells, so a caller may fill it cell by cell in this order. Channel selects the
// channels an effect works on: -1 every channel, else a bit set of channels (channel n,
// counted from 1, is 1 << (n - 1)); the others pass unchanged. The dynamic effects look
// at the selected channels together (a stereo pair is compressed as one).
namespace fx {
    inline constexpr std::uint32_t Volume = 0x10003; // TVolumeFXParams
    inline constexpr std::uint32_t Mix = 0x10007; // TMixFXParams
    inline constexpr std::uint32_t DynamicAmp = 0x10008; // TDynamicAmpFXParams
    inline constexpr std::uint32_t Compressor = 0x1000F; // TCompressorFXParams
    inline constexpr std::uint32_t Compressor2 = 0x10011; // TCompressor2FXParams
    inline constexpr std::uint32_t Echo4 = 0x10014; // TEcho4FXParams
} // namespace fx
// Parameters of fx::Volume: Channel 0 sets the overall volume, -1 every channel's own
// volume, else the own volume of the channels in the bit set.
struct TVolumeFXParams {
    std::int32_t Channel = 0;
    float Volume = 1.0f;
};
// fx::Mix: output channel k (from 1) is the sum of the input channels whose bits are set
// in Masks[k - 1]; Masks holds one mask per channel of the channel (at most 30 are read,
// channels beyond pass unchanged). The effect copies the masks.
struct TMixFXParams {
    const std::uint32_t* Masks = nullptr;
};
// fx::DynamicAmp, an automatic gain control: the gain starts at Gain (a factor) and
// drops at once where the output would pass Target (a level, 0..1); after Delay seconds
// without a drop it rises again towards Target, by Rate (0..1) of the way every 10 ms,
// while the input is above Quiet (a level), so silence and noise are not pulled up.
struct TDynamicAmpFXParams {
    float Target = 0.944f;
    float Quiet = 0.0316f;
    float Rate = 0.01f;
    float Gain = 1.0f;
    float Delay = 0.35f;
    std::int32_t Channel = -1;
};
// fx::Compressor: a peak compressor of infinite ratio: above Threshold (a level, 0..1)
// the level is held at the threshold; Attack and Release in milliseconds.
struct TCompressorFXParams {
    float Threshold = 0.178f;
    float Attack = 10.0f;
    float Release = 50.0f;
    std::int32_t Channel = -1;
};
// fx::Compressor2: a peak compressor in decibels: above Threshold (dB) the level rises
// by 1/Ratio of the input's rise; Gain (dB) is added after; Attack and Release in ms.
struct TCompressor2FXParams {
    float Gain = 0.0f;
    float Threshold = -15.0f;
    float Ratio = 3.0f;
    float Attack = 10.0f;
    float Release = 50.0f;
    std::int32_t Channel = -1;
};
// fx::Echo4: output = DryMix × input + WetMix × the line Delay seconds back; the line
// takes the input plus Feedback × its own output, with Stereo from the other channel of
// each pair (a ping-pong between left and right). Delay up to 60 s.
struct TEcho4FXParams {
    float DryMix = 0.0f;
    float WetMix = 1.0f;
    float Feedback = 0.0f;
    float Delay = 2.0f;
    std::int32_t Stereo = 0;
    std::int32_t Channel = -1;
};
// Adds an effect of the type into the channel's DSP chain at the priority.
THandle AddFX(THandle iChannel, std::uint32_t iType, std::int32_t iPriority);
bool RemoveFX(THandle iChannel, THandle iFX);
// iParams points to the type's parameter record.
bool SetFXParameters(THandle iFX, const void* iParams);
bool GetFXParameters(THandle iFX, void* oParams);
bool SetFXPriority(THandle iFX, std::int32_t iPriority);

// --- In the pull: calls for a mix-time sync procedure -------------------------------
// They act on the channel whose pull runs the procedure (iChannel, the handle the
// procedure was given) and on the effects in its chain, reached through the pull in
// progress rather than the handle table: they take no lock and do not allocate. Any
// other channel, or a call outside a mix-time procedure, fails with Handle.
// // audio thread: a mix-time procedure

// Moves the channel at once: the pull goes on from iBytes. A tempo stream passes the
// seek to its source as a request that the source's next pull carries out.
bool SetPositionInPull(THandle iChannel, std::int64_t iBytes);
std::int64_t GetPositionInPull(THandle iChannel); // -1 on error
// Sets an effect's parameters, as the channel's lock holder would. Only for a record
// that the effect takes without allocating or blocking (the volume envelope's seek).
bool SetFXParametersInPull(THandle iChannel, THandle iFX, const void* iParams);

} // namespace audiolib
