/*
 * Finds the cue-in, fade-out and cue-out points of a playlist item by decoding its audio and
 * comparing sample magnitudes with thresholds given in decibels. The constructor reads the
 * switches, thresholds, fade limit and buffer size once; the public calls narrow the requested
 * types to those wanted, run one search and write the results to the item. The search opens its
 * own decoding channel, scans forward for the cue-in and backward from the end for the other two.
 * In the results, 0 stands for a point that was not searched or not found.
 */
#include "audio/BassAutoCueEngine.h"

#include "audio/AudioLibRoutines.h"
#include "audio/FileDataStream.h"
#include "core/InstanceAccess.h"
#include "playlist/intf/PlaylistItemIntf.h"

#include "audio/AudioLibTypes.h"
#include "audio/intf/AudioPurpose.h"
#include "core/ClassAttributes.h"
#include "core/ConfigIntf.h"
#include "core/ConfigurationIntf.h"
#include "audio/intf/FileDataIntf.h"
#include "core/TextRoutines.h"
#include "core/UpdateScope.h"

#include "platform/audiolib/AudioLib.h"

#include <cmath>
#include <memory>
#include <vector>

namespace {

const QString kSection = QStringLiteral("AutoCue");

// The order is shared by the keys, defaults, switches, thresholds and results; Search addresses
// them as 0, 1 and 2 directly, so all must change together.
constexpr std::array<TCuePositionType, 3> kTypes { ptCueIn, ptFadeOut, ptCueOut };
const std::array<QString, 3> kKeys { QStringLiteral("CueIn"), QStringLiteral("FadeOut"),
    QStringLiteral("CueOut") };
constexpr std::array<std::int32_t, 3> kDefaultThresholds { -200, -20, -200 };

// The decoding channel of a search with what feeds it; freed on every path.
struct TSearchChannel {
    Ref<IFileData> Data;
    Ref<IStream> Stream;
    audiolib::THandle Handle = 0;
    ~TSearchChannel()
    {
        // Runs before the members are destroyed, so the stream that the channel's callbacks read
        // from is still alive here.
        if (Handle)
            audiolib::FreeChannel(Handle);
    }
};

} // namespace

const TClassInfo& TBassAutoCueEngine::ClassInfo()
{
    static const TClassInfo sInfo = TClassInfo::Of<TBassAutoCueEngine, TInstanceObject>(
        "TBassAutoCueEngine", Attributes(ClassDescriptionAttribute("Auto cue engine")));
    return sInfo;
}

TBassAutoCueEngine::TBassAutoCueEngine(const Ref<IInstanceData>& iInstance)
    : TInstanceObject(iInstance)
{
    Ref<IConfiguration> config = InstanceConfig(iInstance);
    for (int t = 0; t < kSearchTypes; ++t) {
        fEnabled[t] = config->ReadOnOff(kQuorvaneCategory, kSection, kKeys[t] + "Enabled", true);
        const QString text = config->ReadString(kQuorvaneCategory, kSection, kKeys[t] + "Threshold",
            QString::number(kDefaultThresholds[t]));
        // The fraction is cut towards zero: "-45.7" becomes -45.
        fThreshold[t]
            = static_cast<std::int32_t>(std::trunc(StrToFloatDotDef(text, kDefaultThresholds[t])));
    }
    // 0 leaves the fade length unlimited; negative values are raised to 0.
    fMaxFadeLength
        = std::max(0.0, config->ReadFloat(kQuorvaneCategory, kSection, "MaxFadeLength", 0));
    const std::int32_t size
        = config->ReadInteger(kQuorvaneCategory, kSection, "BufferSize", 262144);
    // Search counts this in float samples, so its buffer takes four times as many bytes.
    fSearchBufferSize = static_cast<std::uint32_t>(std::clamp(size, 1024, 16 * 1024 * 1024));
}

HRESULT TBassAutoCueEngine::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IAutoCueEngine>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TInstanceObject::QueryInterface(iIID, oObject);
}

void TBassAutoCueEngine::PerformAutoCue(const Ref<IPlaylistItem>& iItem)
{
    PerformAutoCueSelective(iItem, TCuePositionTypes { ptCueIn, ptFadeOut, ptCueOut }, false);
}

void TBassAutoCueEngine::PerformAutoCueSelective(
    const Ref<IPlaylistItem>& iItem, TCuePositionTypes iTypes, bool iForce)
{
    TUpdateScope scope(iItem.get());
    std::array<bool, kSearchTypes> wanted {};
    // iForce searches a requested type even when its setting is off.
    for (int t = 0; t < kSearchTypes; ++t)
        wanted[t] = iTypes.Contains(kTypes[t]) && (iForce || fEnabled[t]);
    const TFound found = Search(iItem, wanted);
    // A requested type is written even when it was switched off or not found, and then gets 0;
    // types not requested keep their position.
    for (int t = 0; t < kSearchTypes; ++t)
        if (iTypes.Contains(kTypes[t]))
            iItem->SetCuePosition(kTypes[t], found[t]);
}

TBassAutoCueEngine::TFound TBassAutoCueEngine::Search(
    const Ref<IPlaylistItem>& iItem, const std::array<bool, kSearchTypes>& iWanted)
{
    TFound found {};
    bool wantCueIn = iWanted[0];
    bool wantFadeOut = iWanted[1];
    bool wantCueOut = iWanted[2];
    if (!wantCueIn && !wantFadeOut && !wantCueOut)
        return found;

    Ref<IFilePlaylistItem> file = iItem->AsFile();
    // Read at every search, unlike the other settings. Prescanning makes length and seeking exact
    // for files such as VBR MP3, on which the backward scan depends.
    const bool setPos = InstanceConfig(fInstance)->ReadOnOff(
        kQuorvaneCategory, kSection, QStringLiteral("SetPos"), true);
    TSearchChannel channel;
    if (file)
        channel.Data = file->CreateFileData(apOnAir);
    if (channel.Data) {
        channel.Stream = Ref<IStream>(new TFileDataStream(channel.Data));
        channel.Handle = audiolib::CreateUserFileStream(audiolib::TFileSystem::NoBuffer,
            audiolib::flags::StreamDecode | audiolib::flags::SampleFloat
                | (setPos ? audiolib::flags::StreamPrescan : 0),
            StreamFileProcs(), channel.Stream.get());
    }
    // Also reached for an item that is no file or yields no data, since the handle then stays 0.
    if (!channel.Handle)
        RaiseBassError(QStringLiteral("BASS_StreamCreateFileUser"));
    audiolib::TChannelInfo info;
    BassCheck(
        QStringLiteral("BASS_ChannelGetInfo"), audiolib::GetChannelInfo(channel.Handle, info));
    const std::uint32_t channels = std::max<std::uint32_t>(1, info.Channels);

    // Whole frames per block, so that the backward seeks land on frame borders.
    const std::uint32_t samples
        = std::max<std::uint32_t>(fSearchBufferSize / channels, 1) * channels;
    // With 262144 and 6 channels this is 43690 frames, or 262140 samples and 1048560 bytes.
    std::vector<float> buffer(samples);
    const std::int64_t bufferBytes = static_cast<std::int64_t>(samples) * 4;
    std::array<float, kSearchTypes> factor {};
    for (int t = 0; t < kSearchTypes; ++t)
        factor[t] = DBToFactor(static_cast<float>(fThreshold[t]));

    // Forward to the first sample above the cue-in threshold.
    std::int64_t position = 0;
    while (wantCueIn) {
        const std::int32_t read = audiolib::ReadData(
            channel.Handle, buffer.data(), static_cast<std::uint32_t>(bufferBytes));
        if (read <= 0)
            break;
        for (std::int32_t i = 0; i < read / 4; ++i) {
            // position is the byte offset of the sample under test: at 44100 Hz stereo float, a
            // hit at byte 352800 gives 1.0 second.
            if (std::fabs(buffer[i]) > factor[0]) {
                found[0] = audiolib::Bytes2Seconds(channel.Handle, position);
                wantCueIn = false;
                break;
            }
            position += 4;
        }
    }

    // Backward from the end to the last samples above the fade-out and cue-out thresholds.
    std::int64_t remaining = std::max<std::int64_t>(0, audiolib::GetLength(channel.Handle));
    // Blocks are taken from the end but each is read forwards, hence the seek every time. 2500000
    // bytes in blocks of 1048576 start at 1451424, 402848 and finally 0, where the last block is
    // shorter. An unknown length counts as 0 and skips the loop.
    while ((wantFadeOut || wantCueOut) && remaining > 0) {
        const std::int64_t block = std::min(bufferBytes, remaining);
        remaining = std::max<std::int64_t>(remaining - block, 0);
        if (!audiolib::SetPosition(channel.Handle, remaining))
            break;
        const std::int32_t read
            = audiolib::ReadData(channel.Handle, buffer.data(), static_cast<std::uint32_t>(block));
        if (read <= 0)
            break;
        // The position of a sample is the offset just past it.
        position = remaining + read;
        // Going backwards, the first sample above a threshold is the last loud one in the file.
        // Both thresholds are tested in the same pass, each until its own hit.
        for (std::int32_t i = read / 4 - 1; i >= 0; --i) {
            const float value = std::fabs(buffer[i]);
            if (wantFadeOut && value > factor[1]) {
                found[1] = audiolib::Bytes2Seconds(channel.Handle, position);
                wantFadeOut = false;
            }
            if (wantCueOut && value > factor[2]) {
                found[2] = audiolib::Bytes2Seconds(channel.Handle, position);
                wantCueOut = false;
            }
            if (!wantFadeOut && !wantCueOut)
                break;
            position -= 4;
        }
    }

    // Applies only when both points were found in this search. With a limit of 10, a fade-out at
    // 200 s and a cue-out at 215 s, the cue-out moves to 210 s.
    if (found[1] > 0 && found[2] > 0 && fMaxFadeLength > 0 && found[2] - found[1] > fMaxFadeLength)
        found[2] = found[1] + fMaxFadeLength;
    return found;
}
