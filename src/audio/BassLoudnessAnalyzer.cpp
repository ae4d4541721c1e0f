/*
 * Measures loudness, peaks and level positions by pulling a decoding channel once to its end. Two
 * DSP procedures see the samples on the way: one feeds the loudness meter, the other notes where
 * each magnitude first and last occurs. AnalyzeFile opens file data as such a channel and passes
 * it to AnalyzeChannel, which discards the pulled data and turns what the procedures gathered into
 * the result. Both procedures write to objects on AnalyzeChannel's stack, so they must be removed
 * before it returns.
 */
#include "audio/BassLoudnessAnalyzer.h"

#include "audio/AudioLibRoutines.h"
#include "audio/ChannelGuard.h"
#include "audio/FileDataStream.h"
#include "audio/LoudnessMeter.h"
#include "playlist/intf/PlaylistTypes.h"

#include "audio/AudioLibTypes.h"
#include "core/ClassAttributes.h"
#include "core/DummyProgressIndicator.h"
#include "audio/intf/FileDataIntf.h"
#include "core/ProgressIndicatorIntf.h"
#include "core/TextRoutines.h"
#include "core/Translate.h"

#include "platform/audiolib/AudioLib.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr std::int32_t kBuckets = 32768;
// One read of float data holds 32768 samples, or 16384 stereo frames.
constexpr std::uint32_t kAnalysisBlockBytes = 131072;

// The first and the last byte position of a sample in each magnitude bucket; -1 unset.
struct TLevelRecorder {
    std::vector<std::int64_t> First = std::vector<std::int64_t>(kBuckets, -1);
    std::vector<std::int64_t> Last = std::vector<std::int64_t>(kBuckets, -1);
    std::int64_t Position = 0;

    // Expects a magnitude of 0 or more. The scale is linear: 0.5 gives 16383.5 and so bucket
    // 16383, while 1.0 and anything louder share the last bucket, 32767.
    static std::int32_t BucketOf(float iMagnitude)
    {
        const float scaled = iMagnitude * float(kBuckets - 1);
        // A value that does not compare (NaN) counts as full scale.
        return scaled < float(kBuckets - 1) ? static_cast<std::int32_t>(scaled) : kBuckets - 1;
    }

    static void Proc(audiolib::THandle, audiolib::THandle, float* ioSamples,
        std::uint32_t iSampleCount, void* iUser)
    {
        // Position counts bytes from the first sample seen, 4 per float sample over all channels,
        // and carries on from block to block. The first position is set once per bucket; the last
        // is overwritten by each hit.
        auto* self = static_cast<TLevelRecorder*>(iUser);
        std::int64_t* first = self->First.data();
        std::int64_t* last = self->Last.data();
        std::int64_t position = self->Position;
        for (std::uint32_t i = 0; i < iSampleCount; ++i, position += 4) {
            const std::int32_t b = BucketOf(std::fabs(ioSamples[i]));
            if (first[b] < 0)
                first[b] = position;
            last[b] = position;
        }
        self->Position = position;
    }

    // From the top down: afterwards First[b] is the earliest and Last[b] the latest
    // position of a sample whose bucket is at least b.
    void Accumulate()
    {
        // With bucket 9 first hit at byte 80 and bucket 5 at 400, First[5] becomes 80, since the
        // louder sample reaches the lower level too. An unset First needs its own test because -1
        // is below any position; for Last the maximum handles it.
        for (std::int32_t b = kBuckets - 2; b >= 0; --b) {
            const std::int64_t above = First[b + 1];
            if (First[b] < 0 || (above >= 0 && above < First[b]))
                First[b] = above;
            Last[b] = std::max(Last[b], Last[b + 1]);
        }
    }
};

struct TMeterFeeder {
    TLoudnessMeter Meter;
    std::uint32_t Channels;

    static void Proc(audiolib::THandle, audiolib::THandle, float* ioSamples,
        std::uint32_t iSampleCount, void* iUser)
    {
        auto* self = static_cast<TMeterFeeder*>(iUser);
        // The sample count covers all channels: 960 samples in stereo are 480 frames. Channels is
        // at least 1, so the division holds.
        self->Meter.AddFrames(ioSamples, iSampleCount / self->Channels);
    }
};

// Removes a DSP procedure when it goes out of scope.
struct TDSPGuard {
    audiolib::THandle Channel = 0;
    audiolib::THandle DSP = 0;
    ~TDSPGuard()
    {
        if (DSP != 0)
            audiolib::RemoveDSP(Channel, DSP);
    }
};

double PeakToDB(double iPeak)
{
    return FactorToDB(static_cast<float>(iPeak));
}

} // namespace

const TClassInfo& TBassLoudnessAnalyzer::ClassInfo()
{
    static const TClassInfo sInfo = TClassInfo::Of<TBassLoudnessAnalyzer, TInstanceObject>(
        "TBassLoudnessAnalyzer", Attributes(ClassDescriptionAttribute("Loudness analyzer")));
    return sInfo;
}

HRESULT TBassLoudnessAnalyzer::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<ILoudnessAnalyzer>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TInstanceObject::QueryInterface(iIID, oObject);
}

void TBassLoudnessAnalyzer::AnalyzeChannel(
    std::uint32_t iChannel, TLoudnessInfo& oResult, const Ref<IProgressIndicator>& iProgress)
{
    Ref<IProgressIndicator> progress = iProgress;
    EnsureProgressIndicator(progress);
    // Values that cannot be measured keep this mark.
    oResult.Levels.fill(LevelNotMeasured);

    audiolib::TChannelInfo info;
    BassCheck(QStringLiteral("BASS_ChannelGetInfo"), audiolib::GetChannelInfo(iChannel, info));
    const std::uint32_t channels = std::max<std::uint32_t>(1, info.Channels);
    // The feeder and recorder are declared before the guards and so destroyed after them: on every
    // way out, exceptions included, the procedures are removed while their objects still exist.
    TMeterFeeder feeder { TLoudnessMeter(info.Rate, channels), channels };
    TLevelRecorder recorder;
    TDSPGuard feed { iChannel, audiolib::AddDSP(iChannel, &TMeterFeeder::Proc, &feeder, 0) };
    BassCheck(QStringLiteral("BASS_ChannelSetDSP"), feed.DSP != 0);
    TDSPGuard record { iChannel, audiolib::AddDSP(iChannel, &TLevelRecorder::Proc, &recorder, 0) };
    BassCheck(QStringLiteral("BASS_ChannelSetDSP"), record.DSP != 0);

    {
        // A length below 0 becomes a total of 0.
        const Ref<ISimpleProgressIndicatorAccess> access = progress->StartSimpleProgress(
            std::max<std::int64_t>(0, audiolib::GetLength(iChannel)), rmPercent);
        std::vector<char> buffer(kAnalysisBlockBytes);
        std::int64_t pulled = 0;
        while (audiolib::GetActivity(iChannel) == audiolib::TActivity::Playing) {
            const std::int32_t read
                = audiolib::ReadData(iChannel, buffer.data(), kAnalysisBlockBytes);
            // A read without data ends the loop like the end of the channel; the results then
            // cover what was pulled so far.
            if (read <= 0)
                break;
            pulled += read;
            if (access)
                access->SetPosition(pulled);
        }
    }
    // Must come before the lookups below, which need "at least this loud" rather than "exactly
    // this bucket".
    recorder.Accumulate();

    oResult.Duration
        = std::max(0.0, audiolib::Bytes2Seconds(iChannel, audiolib::GetLength(iChannel)));
    const TLoudnessMeter& meter = feeder.Meter;
    oResult.Levels[ltPeak] = PeakToDB(meter.SamplePeak());
    oResult.Levels[ltTruePeak] = PeakToDB(meter.TruePeak());
    const double loudness = meter.IntegratedLoudness();
    // A loudness that is not finite is left as not measured.
    if (std::isfinite(loudness))
        oResult.Levels[ltLoudness] = loudness;
    // Exact to the sample: the second channel's sample of a stereo frame lies half a frame
    // after the first one's.
    const double bytesPerSecond = 4.0 * channels * std::max<std::uint32_t>(1, info.Rate);
    auto seconds = [&](std::int64_t iBytes) {
        return iBytes < 0 ? -1.0 : static_cast<double>(iBytes) / bytesPerSecond;
    };
    // Index 0 stands for -100 dB and index 100 for 0 dB. At 0 dB the factor 1 gives bucket 32767,
    // full scale; -100 dB falls into bucket 0, which any sample reaches. A level the signal never
    // reaches gives -1.
    for (int d = -100; d <= 0; ++d) {
        const std::int32_t b = std::min(kBuckets - 1,
            static_cast<std::int32_t>(DBToFactor(static_cast<float>(d)) * float(kBuckets - 1)));
        oResult.FirstSampleValuePosition[static_cast<std::size_t>(d + 100)]
            = seconds(recorder.First[b]);
        oResult.LastSampleValuePosition[static_cast<std::size_t>(d + 100)]
            = seconds(recorder.Last[b]);
    }
}

void TBassLoudnessAnalyzer::AnalyzeFile(const Ref<IFileData>& iFileData, TLoudnessInfo& oResult,
    const Ref<IProgressIndicator>& iProgress)
{
    // Declared before the channel guard, so it is destroyed after it: the channel reads through
    // this stream.
    Ref<IStream> stream;
    TChannelGuard channel;
    if (iFileData) {
        stream = Ref<IStream>(new TFileDataStream(iFileData));
        // Prescanning at the open gives an accurate length, which AnalyzeChannel uses for the
        // duration and the progress total.
        channel.Channel = audiolib::CreateUserFileStream(audiolib::TFileSystem::NoBuffer,
            audiolib::flags::StreamDecode | audiolib::flags::SampleFloat
                | audiolib::flags::StreamPrescan,
            StreamFileProcs(), stream.get());
    }
    // Null file data also ends here, reported as a file-open error instead of the library's last
    // one.
    if (channel.Channel == 0)
        throw EBassAudio(
            _("BASS_StreamCreateFile: Error %s")
                .replace(QLatin1String("%s"),
                    BassErrorToString(static_cast<std::int32_t>(
                        iFileData ? audiolib::LastError() : audiolib::TErrorCode::FileOpen))));
    AnalyzeChannel(channel.Channel, oResult, iProgress);
}
