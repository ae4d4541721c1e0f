#pragma once

// Free routines around the audio library layer (platform/audiolib) that the devices,
// mixers, sources and level meters of the audio engine share: the texts of the layer's
// error codes and the checks that turn a failed call into EBassAudio; the channel matrix
// that maps a source's channels onto a mixer or onto one region of a multi-region mixer;
// the sub-mixer that feeds a channel range of a device's mixer; the channel-group text
// of channel-level devices; the 10 ms peak meter DSP; the user-file procedures over a
// stream; feeding recorded data through a push stream; and two flag conversions. They keep no state
// of their own.
//
// Threads: UpdateLevelData runs on the thread that pulls the channel (an audio thread:
// it neither allocates nor locks); FeedPushStream on a recording thread; the others on
// their caller's thread.

#include "audio/AudioLibTypes.h"
#include "core/EnumSet.h"
#include "core/Interface.h"

#include "platform/audiolib/AudioLib.h"

#include <QString>

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

class IBassAudioModule;
class IBassMixer;
class IInstanceData;
class IStream;

enum TBassNativePlaybackDeviceOption {
    bnpdoForceMultichannel,
    bnpdoEnableMultichannelDevice,
    bnpdoIgnoreSpeakers,
    bnpdoSampleFloat
};
using TBassNativePlaybackDeviceOptions = TSet<TBassNativePlaybackDeviceOption>;

// One mixer matrix: one row per output channel, one column per input channel.
using TMixerMatrix = std::vector<float>;
// Groups of zero-based channel numbers.
using TChannelGroups = std::vector<std::vector<std::int32_t>>;

// The per-channel peaks of one level meter. AttachLevelData prepares it; from then on
// the DSP is the only writer; readers on any thread read Levels (the absolute sample
// peak per channel of the last complete 10 ms window).
struct TBassLevelData {
    std::int32_t ChannelCount = 0;
    std::unique_ptr<std::atomic<float>[]> Levels;
    std::unique_ptr<float[]> TempLevels;
    // Frames per window, and frames counted in the current one.
    std::int32_t WindowSize = 0;
    std::int32_t CurSample = 0;
    // Channel of the next sample.
    std::int32_t NextChannel = 0;
    audiolib::THandle DSP = 0;
};

// The text of an error code of the layer; "BASS error %d" for a code without one.
QString BassErrorToString(std::int32_t iCode);
// Raises EBassAudio "<context>: <text of the calling thread's last error>".
[[noreturn]] void RaiseBassError(const QString& iContext);
// RaiseBassError(iContext) when iOk is false.
void BassCheck(const QString& iContext, bool iOk);

// The instance's audio module; raises "Module not found" when it has none.
Ref<IBassAudioModule> GetBassAudioModule(const Ref<IInstanceData>& iInstance);
// The audio module's no-audio mixer (a new slave of it); null when the instance has no
// audio module.
Ref<IBassMixer> FindNoAudioMixer(const Ref<IInstanceData>& iInstance);
// A record mixer: a decoding float mixer of iChannels at iRate that never ends, and its
// master split, which the no-audio mixer iClock (when there is one) keeps moving, so
// that the clients' slave splits run. Sets the handles as they are made; EBassAudio
// "BASS_StreamCreate: ..." or "BASS_Split_StreamCreate: ..." when one fails (the caller
// frees what was set).
void CreateClockedRecordMixer(std::uint32_t iRate, std::uint32_t iChannels,
    const Ref<IBassMixer>& iClock, audiolib::THandle& oMixer, audiolib::THandle& oSplit);

// Zeroes ioMatrix and writes the In × Out block that routes (or up- or downmixes) iIn
// input channels onto iOut outputs at iStart. Entries past the end of ioMatrix are not
// written.
void BuildChannelMatrix(
    std::int32_t iIn, std::int32_t iOut, std::int32_t iStart, TMixerMatrix& ioMatrix);
// The matrix (In × the mixer's channels) and the mixer-add flags for iSource played on
// region iRegion of iMixer. oFlags is not written for a region the mixer does not have.
void GetRegionMixMatrix(IBassMixer& iMixer, audiolib::THandle iSource, std::int32_t iRegion,
    TMixerMatrix& oMatrix, std::uint32_t& oFlags);
// A new decoding mixer of iCount channels that feeds the parent's channels iOffset to
// iOffset + iCount - 1.
audiolib::THandle CreateSubMixerStream(
    audiolib::THandle iParent, std::int32_t iOffset, std::int32_t iCount);
// Groups from a text such as "1,2;3,4" (channels counted from 1); "-" gives none.
// Raises "Error parsing channel group configuration "%s": %s"; the groups read before
// the failure stay.
void ParseChannelGroups(const QString& iText, TChannelGroups& oGroups);

// Prepares ioData for the channel and installs UpdateLevelData on it. ioData must stay
// where it is until the DSP is removed.
void AttachLevelData(audiolib::THandle iChannel, TBassLevelData& ioData, std::int32_t iPriority);
// The DSP: keeps the per-channel peaks of 10 ms windows. iUser is the TBassLevelData.
void UpdateLevelData(audiolib::THandle iDSP, audiolib::THandle iChannel, float* ioSamples,
    std::uint32_t iSampleCount, void* iUser) noexcept;

// The layer's user-file procedures (CreateUserFileStream) over a seekable stream whose
// IStream* is the user pointer. Close does nothing (the stream's owner frees it); Length
// is the stream's size, 0 when asking fails; Read the count read, -1 when reading fails;
// Seek true when the stream then stands exactly at the offset.
const audiolib::TFileProcs& StreamFileProcs();

// Puts iLength bytes into iPushStream and drains iDecoder behind it (reads of 2 ×
// iLength bytes, at most 16 KiB, while they come back full; the data read is dropped).
// Allocates nothing.
void FeedPushStream(audiolib::THandle iPushStream, audiolib::THandle iDecoder, const void* iData,
    std::uint32_t iLength);

// Restarts a split stream iDelayMs (at most the split buffer's length) behind its source's
// newest data. Blocks until the source has buffered more than that, or until the
// source's buffer showed no change for 4 × the delay readings in a row, 1 ms apart.
void ResetSplitStreamDelayed(audiolib::THandle iSplit, std::int32_t iDelayMs);

// The float-sample creation flag when bnpdoSampleFloat is set, else 0.
std::uint32_t NativeDeviceOptionsToFlags(TBassNativePlaybackDeviceOptions iOptions);
// The effect channel flag of channel iN (from 1): 1 shifted left by iN - 1.
std::uint32_t BassFXChannelBit(std::int32_t iN);
