// The container mix: the multiplexer mixing 8 overlapping file items (44.1 kHz stereo
// WAV, each with a cue-in, a fade-in, a fade-out and a volume envelope of its own) into a
// stereo decoding mixer.
// - RenderEightItems pulls the mix offline on one thread, the files decoded there too:
//   "x_realtime_per_core" is seconds of audio per second of the process's CPU time.
// - PlayEightItems plays the mix on a manual-clock output, the calling thread acting as
//   the audio thread while the files' readers decode on theirs: "audio_thread_allocs" counts
//   the allocations made on the audio thread while it pulls (the goal: 0).
// Both print the machine's load average beside their figures.

#include "BenchLoad.h"

#include "app/ModuleList.h"
#include "audio/BassMixer.h"
#include "audio/BassStreamMultiplexer.h"
#include "audio/ItemAudioServices.h"
#include "core/InstanceDataIntf.h"
#include "playlist/FilePlaylistItem.h"
#include "playlist/MultiPlaylist.h"
#include "support/InstanceStub.h"

#include "platform/audiolib/AudioLib.h"
#include "platform/audiolib/ManualClockDevice.h"
#include "platform/audiolib/MixerLib.h"
#include "platform/audiolib/internal/Registry.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <thread>

extern "C" {
void* __libc_malloc(std::size_t);
void* __libc_calloc(std::size_t, std::size_t);
void* __libc_realloc(void*, std::size_t);
}

namespace {

thread_local bool tCounting = false;
std::atomic<std::int64_t> gAudioThreadAllocs { 0 };

void CountAlloc()
{
    if (tCounting)
        gAudioThreadAllocs.fetch_add(1, std::memory_order_relaxed);
}

} // namespace

extern "C" void* malloc(std::size_t iSize)
{
    CountAlloc();
    return __libc_malloc(iSize);
}

extern "C" void* calloc(std::size_t iCount, std::size_t iSize)
{
    CountAlloc();
    return __libc_calloc(iCount, iSize);
}

extern "C" void* realloc(void* iPtr, std::size_t iSize)
{
    CountAlloc();
    return __libc_realloc(iPtr, iSize);
}

namespace {

constexpr std::uint32_t kRate = 44100;
constexpr int kItems = 8;
constexpr double kSeconds = 120;

double ProcessSeconds()
{
    timespec t {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

// The stand-in instance with an empty module list: the mix opens the files itself.
class TBenchInstance : public TInstanceStub<> {
public:
    Ref<IModuleList> GetModules() override { return Ref<IModuleList>(fModules.get()); }

private:
    Ref<TModuleList> fModules { new TModuleList };
};

// Eight files and their items on one timeline, made once.
struct TSetup {
    TBenchInstance Instance;
    QTemporaryDir Dir;
    Ref<IMultiPlaylist> Timeline;

    TSetup()
    {
        InstallItemAudioCreators();
        Ref<IInstanceData> instance(&Instance);
        Timeline = Ref<IMultiPlaylist>(
            static_cast<IMultiPlaylist*>(NewObject<TMultiPlaylist>(instance)));
        for (int i = 0; i < kItems; ++i) {
            const QString path = Dir.filePath(QStringLiteral("item%1.wav").arg(i));
            QProcess::execute("ffmpeg",
                { "-v", "error", "-y", "-f", "lavfi", "-i",
                    QStringLiteral("anoisesrc=d=%1:c=pink:r=%2:a=0.2:seed=%3")
                        .arg(kSeconds + 10)
                        .arg(kRate)
                        .arg(i + 1),
                    "-ac", "2", "-c:a", "pcm_s16le", path });
            Ref<TFilePlaylistItem> file(NewObject<TFilePlaylistItem>(instance));
            file->SetFilename(path);
            file->SetDuration(kSeconds + 10);
            file->SetCuePosition(ptCueIn, 0.5 + i * 0.1);
            file->SetCuePosition(ptFadeIn, 3 + i);
            file->SetCuePosition(ptFadeOut, kSeconds - i);
            Ref<IPlaylistItem> item(static_cast<IPlaylistItem*>(file.get()));
            Ref<IEnvelope> envelope = item->GetVolumeEnvelope();
            envelope->AddPoint(20 + i, 0);
            envelope->AddPoint(30 + i, -6);
            envelope->AddPoint(60 + i, -3);
            Timeline->AddItem(item, i * 0.25, false, 0, 0, {});
        }
    }
};

TSetup& Setup()
{
    static TSetup sSetup;
    return sSetup;
}

struct TMix {
    audiolib::THandle Handle = 0;
    Ref<IBassMixer> Mixer;
    Ref<TBassStreamMultiplexer> Multiplexer;

    TMix()
    {
        Ref<IInstanceData> instance(&Setup().Instance);
        Handle = audiolib::CreateMixerStream(kRate, 2,
            audiolib::mixer::End | audiolib::flags::StreamDecode | audiolib::flags::SampleFloat);
        Mixer = Ref<IBassMixer>(NewObject<TBassMixer>(instance, Handle, 1));
        TSetOfByte regions;
        regions.set();
        Multiplexer = Ref<TBassStreamMultiplexer>(NewObject<TBassStreamMultiplexer>(
            instance, Mixer, Setup().Timeline, regions, apOnAir, false, Ref<IMutex>()));
    }
    ~TMix()
    {
        Multiplexer = nullptr;
        Mixer = nullptr;
        audiolib::FreeChannel(Handle);
    }
};

void RenderEightItems(benchmark::State& state)
{
    TMix mix;
    std::vector<float> block(1024 * 2);
    std::int64_t frames = 0;
    const double cpuStart = ProcessSeconds();
    for (auto _ : state) {
        for (std::uint32_t i = 0; i < kRate / 1024; ++i) // about one second
            frames += audiolib::ReadData(
                          mix.Handle, block.data(), static_cast<std::uint32_t>(block.size() * 4))
                / 8;
        benchmark::DoNotOptimize(block.data());
    }
    const double cpu = ProcessSeconds() - cpuStart;
    state.counters["x_realtime_per_core"] = static_cast<double>(frames) / kRate / cpu;
    state.SetLabel(LoadAverageLabel());
}
// Within the items' two minutes.
BENCHMARK(RenderEightItems)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(100);

void PlayEightItems(benchmark::State& state)
{
    TMix mix;
    const audiolib::THandle output = audiolib::CreateMixerStream(
        kRate, 2, audiolib::mixer::NonStop | audiolib::flags::SampleFloat);
    audiolib::MixerAddChannel(output, mix.Handle, 0);
    audiolib::TDeviceSettings settings;
    settings.Rate = kRate;
    settings.Channels = 2;
    audiolib::TManualClockDevice device(settings);
    audiolib::TErrorCode error;
    device.SetSource(audiolib::TRegistry::Instance().FindChannel(output), error);
    device.Start();
    std::vector<float> block(1024 * 2);
    gAudioThreadAllocs = 0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        // A tenth of a second in device blocks, with time for the readers in between.
        for (int i = 0; i < 4; ++i) {
            tCounting = true;
            frames += static_cast<std::int64_t>(device.Advance(1024, block.data()));
            tCounting = false;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        benchmark::DoNotOptimize(block.data());
    }
    device.Stop();
    device.SetSource(nullptr, error);
    audiolib::MixerChannelRemove(mix.Handle);
    audiolib::FreeChannel(output);
    state.counters["audio_thread_allocs"] = static_cast<double>(gAudioThreadAllocs.load());
    state.counters["seconds_played"] = static_cast<double>(frames) / kRate;
    state.SetLabel(LoadAverageLabel());
}
BENCHMARK(PlayEightItems)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(200);

} // namespace
