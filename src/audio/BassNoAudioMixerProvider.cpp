/*
 * Keeps a stereo float mixer advancing at the pace of a clock without any audible output. The
 * constructor reads the settings, creates the mixer and wraps it in the interface that GetMixer
 * hands out; after that these members no longer change until destruction. With the tick clock,
 * PullLoop compares the mixer's position with the time since fStartTime and reads the difference,
 * and StopPullThread must end that loop before the mixer is freed. With the output clock there is
 * no pull thread, and CreateOutputMixer lets a muted output play the mixer.
 */
#include "audio/BassNoAudioMixerProvider.h"

#include "audio/AudioLibRoutines.h"
#include "audio/BassMixer.h"

#include "core/ConfigurationIntf.h"
#include "core/EnumRoutines.h"
#include "core/InstanceDataIntf.h"
#include "core/SimpleThread.h"

#include "platform/audiolib/Clock.h"
#include "platform/audiolib/DeviceLib.h"
#include "platform/audiolib/MixerLib.h"

#include <algorithm>
#include <thread>
#include <vector>

template <> const TEnumTypeInfo& EnumTypeInfo<TBassNoAudioClockSource>()
{
    static const TEnumTypeInfo kInfo {
        "TBassNoAudioClockSource",
        "bnacs",
        { "bnacsGetTickCount64", "bnacsBassDevice" },
        { "GetTickCount64", "BASS" },
        {},
    };
    return kInfo;
}

namespace {

constexpr std::uint32_t kChannels = 2;
// Two channels of 4-byte floats make 8 bytes per frame; mixer positions and read lengths are
// counted in these bytes.
constexpr std::int64_t kFrameBytes = kChannels * 4;
constexpr std::int64_t kNanosecondsPerSecond = 1000000000;

// The whole frames of iRate that iNanoseconds hold, as bytes of the stereo mixer; exact
// for any uptime (no 64-bit overflow of nanoseconds × rate).
std::int64_t NanosecondsToBytes(std::int64_t iNanoseconds, std::int64_t iRate)
{
    // Whole seconds and the rest are converted apart, so the product stays small. For 1.5 s at
    // 44100: 1 * 44100 + 500000000 * 44100 / 1000000000 = 66150 frames, or 529200 bytes.
    const std::int64_t seconds = iNanoseconds / kNanosecondsPerSecond;
    const std::int64_t rest = iNanoseconds % kNanosecondsPerSecond;
    return (seconds * iRate + rest * iRate / kNanosecondsPerSecond) * kFrameBytes;
}

} // namespace

const TClassInfo& TBassNoAudioMixerProvider::ClassInfo()
{
    static const TClassInfo sInfo = TClassInfo::Of<TBassNoAudioMixerProvider, TUpdateObject>(
        "TBassNoAudioMixerProvider", Attributes());
    return sInfo;
}

TBassNoAudioMixerProvider::TBassNoAudioMixerProvider(const Ref<IInstanceData>& iInstance)
    : TUpdateObject(iInstance)
{
    const QString category = QStringLiteral("bass");
    const QString section = QStringLiteral("NoAudio");
    std::int32_t device = 0;
    if (Ref<IConfiguration> config = fInstance->GetConfig()) {
        int value = bnacsGetTickCount64;
        // An absent or unknown name leaves fClockSource at its default, the tick clock.
        if (EnumKeyToValue(&EnumTypeInfo<TBassNoAudioClockSource>(),
                config->ReadString(category, section, QStringLiteral("ClockSource"), {}).trimmed(),
                value))
            fClockSource = static_cast<TBassNoAudioClockSource>(value);
        fBufferSize = config->ReadInteger(category, section, QStringLiteral("BufferSize"), 500);
        fUpdateInterval
            = config->ReadInteger(category, section, QStringLiteral("UpdateInterval"), 100);
        device = config->ReadInteger(category, section, QStringLiteral("BassDevice"), 0);
    }
    // A pull needs at least a millisecond to do, and a rest between pulls.
    fBufferSize = std::max(fBufferSize, 1);
    fUpdateInterval = std::max(fUpdateInterval, 1);

    const auto rate = static_cast<std::uint32_t>(fInstance->GetSystemSampleRate());
    try {
        if (fClockSource == bnacsBassDevice) {
            CreateOutputMixer(device, rate);
        } else {
            // A decoding mixer moves only when it is read, which makes PullLoop the one that sets
            // its pace. NonStop keeps it delivering data while no source is attached.
            fMixerChannel = audiolib::CreateMixerStream(rate, kChannels,
                audiolib::mixer::NonStop | audiolib::flags::StreamDecode
                    | audiolib::flags::SampleFloat);
            BassCheck(QStringLiteral("BASS_Mixer_StreamCreate"), fMixerChannel != 0);
        }
        fMixerInterface = Ref<IBassMixer>(NewObject<TBassMixer>(fInstance, fMixerChannel, 1));
        if (fClockSource == bnacsGetTickCount64) {
            fClock = audiolib::GetClock();
            // Must be set before the thread starts, because PullLoop measures its target from this
            // time.
            fStartTime = fClock->Now();
            auto thread = std::make_unique<TSimpleThread>(
                true, [this] { PullLoop(); }, QStringLiteral("NoAudioPullThread"));
            thread->SetPriority(tpTimeCritical);
            thread->Start();
            // Only a thread that runs is ever waited for (StopPullThread).
            fPullThread = std::move(thread);
        }
    } catch (...) {
        StopPullThread();
        // The interface was made on the mixer's handle, so it is released before the channel is
        // freed, here as in the destructor.
        fMixerInterface = nullptr;
        if (fMixerChannel != 0)
            audiolib::FreeChannel(fMixerChannel);
        fMixerChannel = 0;
        throw;
    }
}

TBassNoAudioMixerProvider::~TBassNoAudioMixerProvider()
{
    // Comes first: the loop reads fMixerChannel and must be gone before the channel is freed.
    StopPullThread();
    fMixerInterface = nullptr;
    if (fMixerChannel != 0)
        audiolib::FreeChannel(fMixerChannel);
}

HRESULT TBassNoAudioMixerProvider::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IBassMixerProvider>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TUpdateObject::QueryInterface(iIID, oObject);
}

void TBassNoAudioMixerProvider::CreateOutputMixer(std::int32_t iDevice, std::uint32_t iRate)
{
    // An output that is open already is fine.
    audiolib::Init(iDevice, iRate, 0);
    // Selects the output that the following start and stream creation apply to.
    BassCheck(QStringLiteral("BASS_SetDevice"), audiolib::SetDevice(iDevice));
    BassCheck(QStringLiteral("BASS_Start"), audiolib::Start());
    // No StreamDecode flag here: this mixer is played by the output and not read by a thread.
    fMixerChannel = audiolib::CreateMixerStream(
        iRate, kChannels, audiolib::mixer::NonStop | audiolib::flags::SampleFloat);
    BassCheck(QStringLiteral("BASS_Mixer_StreamCreate"), fMixerChannel != 0);
    // The output's clock drives the mixer; nothing is heard.
    audiolib::SetAttribute(fMixerChannel, audiolib::TAttribute::Volume, 0.0f);
    BassCheck(QStringLiteral("BASS_ChannelPlay"), audiolib::ChannelPlay(fMixerChannel, false));
}

void TBassNoAudioMixerProvider::StopPullThread()
{
    // Nothing to stop with the output clock, or when the constructor failed before the thread was
    // kept.
    if (!fPullThread)
        return;
    fStop.store(true, std::memory_order_release);
    fPullThread->Terminate();
    // The loop may be between its stop check and its wait, where one wake-up of the clock
    // would be lost (a manual clock would never wake it again): wake it until it is gone.
    while (!fPullEnded.load(std::memory_order_acquire)) {
        fClock->Interrupt();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    fPullThread.reset();
}

void TBassNoAudioMixerProvider::PullLoop() noexcept
{
    // Sizes the buffer and the interval once, then pulls until fStop is set. Each round reads what
    // the mixer lacks against the clock, so rounding or a late wake-up in one round is made good
    // in the next and does not add up.
    const std::int64_t rate = static_cast<std::int64_t>(fInstance->GetSystemSampleRate());
    const std::int64_t intervalNs = std::int64_t(fUpdateInterval) * 1000000;
    // At least one frame, even at a very low rate. 500 ms at 48000 are 24000 frames, or 192000
    // bytes.
    const std::int64_t bufferBytes = std::max<std::int64_t>(
        NanosecondsToBytes(std::int64_t(fBufferSize) * 1000000, rate), kFrameBytes);
    std::vector<char> buffer;
    try {
        buffer.resize(static_cast<std::size_t>(bufferBytes));
    } catch (...) {
        // Without this the wait in StopPullThread would never end.
        fPullEnded.store(true, std::memory_order_release);
        return;
    }
    const std::int64_t start = fStartTime;
    while (!fStop.load(std::memory_order_acquire)) {
        const std::int64_t now = fClock->Now();
        const std::int64_t target = NanosecondsToBytes(now - start, rate);
        const std::int64_t position = audiolib::GetPosition(fMixerChannel);
        // A negative position is an error and skips the round, as does a mixer that is already at
        // or past the target.
        if (position >= 0 && position < target) {
            // The limit spreads a long backlog over several rounds. After a stall of 2 s with 500
            // ms at once and an interval of 100 ms, each round gains about 400 ms on the clock.
            const std::int64_t todo = std::min(target - position, bufferBytes);
            // Reading errors pass: the next round tries again.
            audiolib::ReadData(fMixerChannel, buffer.data(), static_cast<std::uint32_t>(todo));
        }
        // Counted from the start of the round, so the time spent reading does not lengthen the
        // interval.
        fClock->WaitUntil(now + intervalNs);
    }
    // The loop's last access to the object; StopPullThread waits for it before the members may go.
    fPullEnded.store(true, std::memory_order_release);
}

Ref<IBassMixer> TBassNoAudioMixerProvider::GetMixer()
{
    // Every caller shares the one mixer; no lock is needed as the reference is set in the
    // constructor and cleared only on destruction.
    return fMixerInterface;
}
