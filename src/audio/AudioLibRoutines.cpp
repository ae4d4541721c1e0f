/*
 * Puts checking, channel routing and pacing around calls into the audio library. A failed call
 * goes through BassCheck, which turns the library's last error into an EBassAudio that names the
 * call. GetRegionMixMatrix decides how a source reaches its region and, where a matrix is needed,
 * has BuildChannelMatrix fill it from the downmix tables. AttachLevelData sets up a caller-owned
 * record and registers UpdateLevelData, which then writes to it from the audio thread. Handles
 * made here belong to the caller once they are returned or stored in an out parameter.
 */
#include "audio/AudioLibRoutines.h"

#include "audio/BassMixerIntf.h"

#include "audio/BassAudioModuleIntf.h"

#include "audio/intf/FileDataIntf.h"
#include "core/InstanceDataIntf.h"

#include "platform/audiolib/MixerLib.h"

#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <thread>

namespace {

// √2 − 1 and 2 − √2, in single precision, and the halves and double that recur.
constexpr float kA = 0.41421357f;
// kA and kB sum to 1, and kA / kB is 1/√2 (about 0.707), so an input weighted kA comes in 3 dB
// below one weighted kB.
constexpr float kB = 0.58578646f;
constexpr float k2A = 0.82842714f;
constexpr float kHalfB = 0.29289323f;
constexpr float kHalfA = 0.20710678f;

// The table is built on the first call, and the language makes that initialisation thread-safe, so
// any thread may raise the first error. Code 0 has no entry.
const QHash<std::int32_t, QString>& ErrorTexts()
{
    static const QHash<std::int32_t, QString> sTexts = {
        { 1, QStringLiteral("memory error") },
        { 2, QStringLiteral("can't open the file") },
        { 3, QStringLiteral("can't find a free sound driver") },
        { 4, QStringLiteral("the sample buffer was lost") },
        { 5, QStringLiteral("invalid handle") },
        { 6, QStringLiteral("unsupported sample format") },
        { 7, QStringLiteral("invalid position") },
        { 8, QStringLiteral("BASS_Init has not been successfully called") },
        { 9, QStringLiteral("BASS_Start has not been successfully called") },
        { 14, QStringLiteral("already initialized/paused/whatever") },
        { 17, QStringLiteral("file does not contain audio") },
        { 18, QStringLiteral("can't get a free channel") },
        { 19, QStringLiteral("an illegal type was specified") },
        { 20, QStringLiteral("an illegal parameter was specified") },
        { 21, QStringLiteral("no 3D support") },
        { 22, QStringLiteral("no EAX support") },
        { 23, QStringLiteral("illegal device number") },
        { 24, QStringLiteral("not playing") },
        { 25, QStringLiteral("illegal sample rate") },
        { 27, QStringLiteral("the stream is not a file stream") },
        { 29, QStringLiteral("no hardware voices available") },
        { 31, QStringLiteral("the MOD music has no sequence data") },
        { 32, QStringLiteral("no internet connection could be opened") },
        { 33, QStringLiteral("couldn't create the file") },
        { 34, QStringLiteral("effects are not available") },
        { 37, QStringLiteral("requested data/action is not available") },
        { 38, QStringLiteral("the channel is/isn't a \"decoding channel\"") },
        { 39, QStringLiteral("a sufficient DirectX version is not installed") },
        { 40, QStringLiteral("connection timedout") },
        { 41, QStringLiteral("unsupported file format") },
        { 42, QStringLiteral("unavailable speaker") },
        { 43, QStringLiteral("invalid BASS version (used by add-ons)") },
        { 44, QStringLiteral("codec is not available/supported") },
        { 45, QStringLiteral("the channel/file has ended") },
        { 46, QStringLiteral("the device is busy") },
        { 47, QStringLiteral("unstreamable file") },
        { 2000, QStringLiteral("ACM codec selection cancelled") },
        { 2100, QStringLiteral("access denied (invalid password)") },
        { 5000, QStringLiteral("no WASAPI") },
        { 5001, QStringLiteral("buffer size is invalid") },
        { 5002, QStringLiteral("can't set category") },
        { 5003, QStringLiteral("access denied") },
        { -1, QStringLiteral("unknown error") },
    };
    return sTexts;
}

// The coefficients of a downmix of iIn inputs (3 to 8) onto one output.
const float* MonoDownmix(std::int32_t iIn)
{
    // The coefficients add up to 1 for two inputs, to √2 (about 1.414) for three to five, and to 2
    // for six.
    static const float s2[] = { 0.5f, 0.5f };
    static const float s3[] = { kA, kA, kB };
    static const float s4[] = { kA, kA, kHalfB, kHalfB };
    static const float s5[] = { kHalfB, kHalfB, kA, kHalfA, kHalfA };
    // Serves 6, 7 and 8 inputs. The caller reads iIn entries, so the array needs all eight; the
    // two zeros leave inputs 6 and 7 out of the mix.
    static const float s6[] = { kHalfB, kHalfB, kA, kB, kHalfA, kHalfA, 0, 0 };
    switch (iIn) {
    case 2:
        return s2;
    case 3:
        return s3;
    case 4:
        return s4;
    case 5:
        return s5;
    default:
        return s6;
    }
}

// One non-zero cell of a downmix matrix. Cells without a term keep the zero that
// BuildChannelMatrix wrote first.
struct TStereoTerm {
    std::int32_t Output, Input;
    float Value;
};

// The entries of a downmix of iIn inputs (3 to 8) onto two outputs.
std::vector<TStereoTerm> StereoDownmix(std::int32_t iIn)
{
    switch (iIn) {
    case 3:
        // Input 2 goes to both outputs at kB, while inputs 0 and 1 stay on their own side at k2A.
        // Either output's weights add up to k2A + kB, about 1.414.
        return { { 0, 0, k2A }, { 0, 2, kB }, { 1, 1, k2A }, { 1, 2, kB } };
    case 4:
        return { { 0, 0, k2A }, { 0, 2, kB }, { 1, 1, k2A }, { 1, 3, kB } };
    case 5:
        // Input 2 is shared by both outputs; inputs 3 and 4 go to output 0 and output 1
        // respectively.
        return { { 0, 0, kB }, { 0, 2, kA }, { 0, 3, kA }, { 1, 1, kB }, { 1, 2, kA },
            { 1, 4, kA } };
    default:
        // Also serves 7 and 8 inputs, whose inputs 6 and 7 have no term and are dropped. Inputs 2
        // and 3 go to both outputs.
        return { { 0, 0, kB }, { 0, 2, kA }, { 0, 3, kB }, { 0, 4, kA }, { 1, 1, kB }, { 1, 2, kA },
            { 1, 3, kB }, { 1, 5, kA } };
    }
}

} // namespace

// Code 5 gives "invalid handle (BASS error 5)"; code 10, which the table lacks, gives "BASS error
// 10".
QString BassErrorToString(std::int32_t iCode)
{
    auto it = ErrorTexts().constFind(iCode);
    if (it == ErrorTexts().constEnd())
        return QStringLiteral("BASS error %1").arg(iCode);
    return QStringLiteral("%1 (BASS error %2)").arg(*it).arg(iCode);
}

void RaiseBassError(const QString& iContext)
{
    // The two-argument arg() fills both places in one pass, so a "%1" inside iContext is not
    // expanded. LastError is read here, so no other library call may come between the failing call
    // and this one.
    throw EBassAudio(QStringLiteral("%1: %2").arg(
        iContext, BassErrorToString(static_cast<std::int32_t>(audiolib::LastError()))));
}

// iOk is evaluated before the body runs, so a library call can be written directly as the argument
// and its error is still the last one when RaiseBassError reads it.
void BassCheck(const QString& iContext, bool iOk)
{
    if (!iOk)
        RaiseBassError(iContext);
}

Ref<IBassAudioModule> GetBassAudioModule(const Ref<IInstanceData>& iInstance)
{
    return Supports<IBassAudioModule>(iInstance->GetModules()->Find(IBassAudioModule::IID, true));
}

Ref<IBassMixer> FindNoAudioMixer(const Ref<IInstanceData>& iInstance)
{
    // Passing false asks Find not to raise for an absent module, so an instance without audio gets
    // a null mixer instead of an exception.
    Ref<IBassAudioModule> module
        = Supports<IBassAudioModule>(iInstance->GetModules()->Find(IBassAudioModule::IID, false));
    return module ? module->GetNoAudioMixer() : nullptr;
}

void CreateClockedRecordMixer(std::uint32_t iRate, std::uint32_t iChannels,
    const Ref<IBassMixer>& iClock, audiolib::THandle& oMixer, audiolib::THandle& oSplit)
{
    // Stored in oMixer before the check, so that the caller can still free the mixer if the split
    // below fails.
    oMixer = audiolib::CreateMixerStream(iRate, iChannels,
        audiolib::flags::StreamDecode | audiolib::mixer::NonStop | audiolib::flags::SampleFloat);
    BassCheck(QStringLiteral("BASS_StreamCreate"), oMixer != 0);
    oSplit = audiolib::SplitStreamCreate(oMixer, audiolib::flags::StreamDecode, nullptr);
    BassCheck(QStringLiteral("BASS_Split_StreamCreate"), oSplit != 0);
    // The clock mixer pulls the split, and the split in turn pulls the record mixer. Without a
    // clock nothing here drives the pair.
    if (iClock)
        audiolib::MixerAddChannel(iClock->GetChannel(), oSplit, 0);
}

// The cases are tried in order, so equal channel counts always take the identity. Stereo onto 4
// outputs repeats the pair on outputs 2 and 3, and onto 6 or 8 outputs on outputs 4 and 5.
void BuildChannelMatrix(
    std::int32_t iIn, std::int32_t iOut, std::int32_t iStart, TMixerMatrix& ioMatrix)
{
    std::fill(ioMatrix.begin(), ioMatrix.end(), 0.0f);
    auto set = [&](std::int32_t iOutput, std::int32_t iInput, float iValue) {
        // iStart counts matrix cells, not channels, and a row is iIn cells long. With iIn 2 and
        // iStart 4, output 1 and input 1 land in cell 4 + 1 × 2 + 1 = 7. The 64-bit sum cannot
        // overflow before the range test below.
        const std::int64_t index = std::int64_t(iStart) + std::int64_t(iOutput) * iIn + iInput;
        if (index >= 0 && index < std::int64_t(ioMatrix.size()))
            ioMatrix[static_cast<std::size_t>(index)] = iValue;
    };
    if (iIn == iOut) {
        for (std::int32_t k = 0; k < iIn; ++k)
            set(k, k, 1.0f);
    } else if (iIn == 1 && (iOut <= 4 || iOut == 6 || iOut == 8)) {
        // Mono is copied at full level to all outputs. Mono onto 5 or 7 outputs does not come here
        // but to the last branch, which feeds output 0 alone.
        for (std::int32_t o = 0; o < iOut; ++o)
            set(o, 0, 1.0f);
    } else if (iIn == 2 && iOut == 4) {
        set(0, 0, 1.0f);
        set(2, 0, 1.0f);
        set(1, 1, 1.0f);
        set(3, 1, 1.0f);
    } else if (iIn == 2 && (iOut == 6 || iOut == 8)) {
        set(0, 0, 1.0f);
        set(4, 0, 1.0f);
        set(1, 1, 1.0f);
        set(5, 1, 1.0f);
    } else if ((iOut == 1 && iIn >= 2 && iIn <= 8)) {
        const float* coefficients = MonoDownmix(iIn);
        for (std::int32_t i = 0; i < iIn; ++i)
            set(0, i, coefficients[i]);
    } else if (iOut == 2 && iIn >= 3 && iIn <= 8) {
        for (const TStereoTerm& term : StereoDownmix(iIn))
            set(term.Output, term.Input, term.Value);
    } else {
        // Straight mapping for the remaining pairs: surplus inputs are dropped and surplus outputs
        // stay silent. Six inputs onto four outputs lose inputs 4 and 5.
        for (std::int32_t k = 0; k < std::min(iIn, iOut); ++k)
            set(k, k, 1.0f);
    }
}

void GetRegionMixMatrix(IBassMixer& iMixer, audiolib::THandle iSource, std::int32_t iRegion,
    TMixerMatrix& oMatrix, std::uint32_t& oFlags)
{
    oMatrix.clear();
    audiolib::TChannelInfo info;
    BassCheck(QStringLiteral("BASS_ChannelGetInfo"), audiolib::GetChannelInfo(iSource, info));
    const std::int32_t in = static_cast<std::int32_t>(info.Channels);
    const std::int32_t total = iMixer.GetChannelCount();
    const std::int32_t regions = iMixer.GetRegionCount();
    const std::int32_t regionChannels = regions > 0 ? total / regions : 0;
    // The cell where the region's first output row begins. A stereo source on region 2 of an
    // 8-channel mixer with 4 regions has regionChannels 2 and start 2 × 2 × 2 = 8, which is row 4
    // of the 16-cell matrix.
    const std::int32_t start = iRegion * in * regionChannels;
    oMatrix.assign(static_cast<std::size_t>(std::max(0, in * total)), 0.0f);
    // The matrix is all zeros at this point and oFlags is untouched, so a caller that may pass
    // such a region has to initialise its flags itself.
    if (iRegion >= regions)
        return;
    if (in == regionChannels && start == 0) {
        // No matrix is filled in for this case or for ChanDownmix; oMatrix stays all zeros. It may
        // be applied only when oFlags holds ChanMatrix, or the source would be silent.
        oFlags = 0;
    } else if (regionChannels >= in || regionChannels > 2 || start != 0) {
        oFlags = audiolib::mixer::ChanMatrix;
        BuildChannelMatrix(in, regionChannels, start, oMatrix);
    } else {
        // Reached only in the first region, when the source has more channels than a region of at
        // most two. For example, a 6-channel source on a stereo mixer is left to the library's own
        // downmix.
        oFlags = audiolib::mixer::ChanDownmix;
    }
}

audiolib::THandle CreateSubMixerStream(
    audiolib::THandle iParent, std::int32_t iOffset, std::int32_t iCount)
{
    audiolib::TChannelInfo info;
    BassCheck(QStringLiteral("BASS_ChannelGetInfo"), audiolib::GetChannelInfo(iParent, info));
    const std::int32_t parentChannels = static_cast<std::int32_t>(info.Channels);
    // Checked before anything is created, so this failure has nothing to free. The message counts
    // from 1: offset 2 and count 2 on a 3-channel parent reads "channels 3 to 4 outside a mixer of
    // 3".
    if (iCount <= 0 || iOffset < 0 || iOffset + iCount > parentChannels)
        throw EBassAudio(QStringLiteral("Sub-mixer channels %1 to %2 outside a mixer of %3")
                             .arg(iOffset + 1)
                             .arg(iOffset + iCount)
                             .arg(parentChannels));
    const audiolib::THandle sub = audiolib::CreateMixerStream(info.Rate,
        static_cast<std::uint32_t>(iCount),
        audiolib::flags::StreamDecode | audiolib::mixer::NonStop | audiolib::flags::SampleFloat);
    BassCheck(QStringLiteral("BASS_Mixer_StreamCreate"), sub != 0);
    try {
        // Added paused, because the matrix can be set only once the channel is in the mixer; until
        // then the parent must not mix it with a different routing.
        BassCheck(QStringLiteral("BASS_Mixer_StreamAddChannel"),
            audiolib::MixerAddChannel(
                iParent, sub, audiolib::mixer::ChanMatrix | audiolib::mixer::ChanPause));
        TMixerMatrix matrix(static_cast<std::size_t>(parentChannels * iCount), 0.0f);
        // A row per parent channel and a column per sub-mixer channel. With 4 parent channels,
        // offset 2 and count 2, cells 4 and 7 become 1, so sub-mixer channels 0 and 1 feed parent
        // channels 2 and 3.
        for (std::int32_t i = 0; i < iCount; ++i)
            matrix[static_cast<std::size_t>((iOffset + i) * iCount + i)] = 1.0f;
        BassCheck(QStringLiteral("BASS_Mixer_ChannelSetMatrix"),
            audiolib::MixerChannelSetMatrix(sub, matrix.data()));
        // The last argument is the mask and the flags are 0, so this clears the pause bit alone
        // and lets the sub-mixer run.
        audiolib::MixerChannelFlags(sub, 0, audiolib::mixer::ChanPause);
    } catch (...) {
        // The caller never receives this handle on failure, so it has to be freed here.
        audiolib::FreeChannel(sub);
        throw;
    }
    return sub;
}

// "1,2;3" gives {0, 1} and {2}. An empty part is not a number, so a trailing ";" or "," raises.
// The group being read when the error occurs also stays in oGroups, with the channels parsed so
// far.
void ParseChannelGroups(const QString& iText, TChannelGroups& oGroups)
{
    oGroups.clear();
    if (iText == QLatin1String("-"))
        return;
    static const QRegularExpression sGroupSeparator(QStringLiteral("\\s*;\\s*"));
    static const QRegularExpression sChannelSeparator(QStringLiteral("\\s*,\\s*"));
    for (const QString& group : iText.split(sGroupSeparator)) {
        oGroups.emplace_back();
        for (const QString& part : group.split(sChannelSeparator)) {
            bool ok = false;
            // The separators swallow only the blanks next to them, so blanks at the two ends of
            // the whole text are trimmed here.
            const std::int32_t channel = part.trimmed().toInt(&ok);
            if (!ok)
                throw Exception(
                    QStringLiteral("Error parsing channel group configuration \"%1\": %2")
                        .arg(iText, QStringLiteral("'%1' is not a valid integer value").arg(part)));
            oGroups.back().push_back(channel - 1);
        }
    }
}

// The arrays are replaced, so a DSP from an earlier call with the same ioData has to be removed
// first, or it would go on using the freed ones.
void AttachLevelData(audiolib::THandle iChannel, TBassLevelData& ioData, std::int32_t iPriority)
{
    audiolib::TChannelInfo info;
    BassCheck(QStringLiteral("BASS_ChannelGetInfo"), audiolib::GetChannelInfo(iChannel, info));
    ioData.ChannelCount = static_cast<std::int32_t>(info.Channels);
    // A hundredth of a second in frames: 44100 Hz gives 441, and 11025 Hz rounds down to 110.
    ioData.WindowSize = static_cast<std::int32_t>(info.Rate / 100);
    ioData.Levels = std::make_unique<std::atomic<float>[]>(info.Channels);
    ioData.TempLevels = std::make_unique<float[]>(info.Channels);
    for (std::uint32_t c = 0; c < info.Channels; ++c) {
        ioData.Levels[c].store(0.0f, std::memory_order_relaxed);
        ioData.TempLevels[c] = 0.0f;
    }
    ioData.CurSample = 0;
    ioData.NextChannel = 0;
    // Comes last because the callback may run on the audio thread as soon as it is installed, and
    // by then the arrays and counters must be ready.
    ioData.DSP = audiolib::AddDSP(iChannel, &UpdateLevelData, &ioData, iPriority);
    BassCheck(QStringLiteral("BASS_ChannelSetDSP"), ioData.DSP != 0);
}

// Samples are interleaved and iSampleCount counts samples, not frames. NextChannel and CurSample
// survive between calls, so a block may end in the middle of a window. With 2 channels and a
// WindowSize of 441, the peaks are published after 882 samples, however these are split into
// blocks.
void UpdateLevelData(audiolib::THandle, audiolib::THandle, float* ioSamples,
    std::uint32_t iSampleCount, void* iUser) noexcept
{
    auto* data = static_cast<TBassLevelData*>(iUser);
    if (!data || data->ChannelCount <= 0 || !ioSamples || !data->Levels || !data->TempLevels)
        return;
    for (std::uint32_t s = 0; s < iSampleCount; ++s) {
        float& peak = data->TempLevels[static_cast<std::size_t>(data->NextChannel)];
        // The sample must be the second argument: max then keeps the old peak when the sample is
        // NaN, because the comparison is false.
        peak = std::max(peak, std::fabs(ioSamples[s]));
        if (++data->NextChannel < data->ChannelCount)
            continue;
        data->NextChannel = 0;
        if (++data->CurSample < data->WindowSize)
            continue;
        data->CurSample = 0;
        for (std::int32_t c = 0; c < data->ChannelCount; ++c) {
            // Relaxed stores are enough because the levels are independent numbers. A reader may
            // see one channel from the new window and another from the previous one.
            data->Levels[static_cast<std::size_t>(c)].store(
                data->TempLevels[static_cast<std::size_t>(c)], std::memory_order_relaxed);
            data->TempLevels[static_cast<std::size_t>(c)] = 0.0f;
        }
    }
}

namespace {

void StreamClose(void*) { }

std::uint64_t StreamLength(void* iUser)
{
    // This callback and the two below catch everything, because their caller is the audio library,
    // which expects a return value and not a C++ exception.
    try {
        const std::int64_t size = static_cast<IStream*>(iUser)->GetSize();
        return size > 0 ? static_cast<std::uint64_t>(size) : 0;
    } catch (...) {
        return 0;
    }
}

std::int32_t StreamRead(void* oBuffer, std::uint32_t iLength, void* iUser)
{
    try {
        // The stream takes a signed 32-bit count, so a larger request is cut to the largest such
        // value and simply reads less.
        const auto count = static_cast<std::int32_t>(
            std::min<std::uint32_t>(iLength, std::numeric_limits<std::int32_t>::max()));
        const std::int32_t read = static_cast<IStream*>(iUser)->Read(oBuffer, count);
        // A count outside 0 to count is reported as a failure; 0 is passed on unchanged.
        return read < 0 || read > count ? -1 : read;
    } catch (...) {
        return -1;
    }
}

bool StreamSeek(std::uint64_t iOffset, void* iUser)
{
    try {
        // A larger offset would turn negative in the signed cast below.
        if (iOffset > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
            return false;
        const auto offset = static_cast<std::int64_t>(iOffset);
        return static_cast<IStream*>(iUser)->Seek(offset, TSeekOrigin::soBeginning) == offset;
    } catch (...) {
        return false;
    }
}

} // namespace

const audiolib::TFileProcs& StreamFileProcs()
{
    // The initialisers follow the member order of TFileProcs. The object is static, so the
    // returned reference stays valid for the rest of the program.
    static const audiolib::TFileProcs sProcs { &StreamClose, &StreamLength, &StreamRead,
        &StreamSeek };
    return sProcs;
}

void FeedPushStream(audiolib::THandle iPushStream, audiolib::THandle iDecoder, const void* iData,
    std::uint32_t iLength)
{
    // With no data chunk would be 0, and a read that returned 0 would match it and keep the loop
    // below running.
    if (iLength == 0)
        return;
    audiolib::PushData(iPushStream, iData, iLength);
    // A buffer on the stack: this runs on a recording thread, which must not allocate.
    char scratch[16384];
    // Doubled in 64 bits so that a large length cannot wrap. A push of 1920 bytes gives reads of
    // 3840, and one of 10000 is held to 16384. A decoder that yields only as much as was pushed
    // then ends the loop with its first short read; an error value ends it too.
    const auto chunk = static_cast<std::int32_t>(
        std::min<std::uint64_t>(sizeof scratch, std::uint64_t(iLength) * 2));
    while (audiolib::ReadData(iDecoder, scratch, static_cast<std::uint32_t>(chunk)) == chunk) { }
}

void ResetSplitStreamDelayed(audiolib::THandle iSplit, std::int32_t iDelayMs)
{
    // Without a delay the split is not reset at all.
    if (iDelayMs <= 0)
        return;
    const audiolib::THandle source = audiolib::SplitStreamGetSource(iSplit);
    BassCheck(QStringLiteral("BASS_Split_StreamGetSource"), source != 0);
    // More than the split buffer's length could never become available, so a longer delay would
    // only wait for the stall limit.
    const std::int64_t delayMs
        = std::min<std::int64_t>(iDelayMs, std::int64_t(audiolib::GetSplitBufferMs()));
    const std::int64_t bytes = audiolib::Seconds2Bytes(source, double(delayMs) / 1000.0);
    // Matches neither a byte count nor a -1 error result, so the first reading counts as a change.
    std::int64_t previous = -2;
    std::int64_t stalls = 0;
    for (;;) {
        const std::int64_t available = audiolib::SplitStreamGetAvailable(source);
        if (available > bytes)
            break;
        if (available == previous) {
            // Keeps a stopped source from blocking the caller forever. A 50 ms delay gives up
            // after 200 unchanged readings, which takes at least about 200 ms; the split is then
            // reset all the same.
            if (++stalls >= delayMs * 4)
                break;
        } else {
            stalls = 0;
        }
        previous = available;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // A failed conversion to bytes gives a negative value, which is turned into no offset.
    audiolib::SplitStreamResetEx(iSplit, std::max<std::int64_t>(bytes, 0));
}

// Only bnpdoSampleFloat maps to a flag here; the other options are ignored.
std::uint32_t NativeDeviceOptionsToFlags(TBassNativePlaybackDeviceOptions iOptions)
{
    return iOptions.Contains(bnpdoSampleFloat) ? audiolib::flags::SampleFloat : 0u;
}

std::uint32_t BassFXChannelBit(std::int32_t iN)
{
    // Channel 1 gives 1, channel 3 gives 4 and channel 32 the top bit. Numbers outside 1 to 32
    // give 0, since shifting by a negative count or by 32 and more is undefined.
    return iN >= 1 && iN <= 32 ? 1u << (iN - 1) : 0u;
}
