// The playout engine in automation, two ways:
//
// HourOnTheManualClock: one hour of a crossfaded playlist (tone files with cue-in, fade-out
// and start-next points, 30 s each with 4 s of overlap) played by a playback control on a
// manual-clock output, as fast as the machine allows. Reports how many times faster than
// real time it ran per core of CPU used (the process's CPU time, all threads: decoding,
// the message threads, the update cycle), and the allocations counted on the thread that
// pulls the output (the audio thread; goal 0). It plays on to --hours=N (24 unless told)
// and prints the layer's live channels, the process's threads and its resident memory
// after the first hour and the last: what played items leave behind (goal: nothing that
// grows with the hours).
//
// RealTimeOnTheNullSink: the same playlist in real time on a PulseAudio null sink through
// the native device for 60 s (--seconds=N for a shorter run). Reports the CPU share of one
// core that the process used (engine and device together; goal under 2 %).
//
// Both print the load average, since the machine is shared.

#include "core/InstanceDataIntf.h"
#include "playout/PlaybackControl.h"
#include "playout/PlayoutEngine.h"

#include "app/actions/ActionClasses.h"
#include "audio/AudioRoutingServices.h"
#include "audio/BassAudioModule.h"
#include "audio/BassMixer.h"
#include "audio/BassPlaybackDeviceIntf.h"
#include "audio/BassURLFileAudioSource.h"
#include "audio/ItemAudioServices.h"
#include "playlist/FilePlaylistItem.h"
#include "playlist/ItemAudioCreators.h"
#include "playlist/PlaylistCreators.h"

#include "app/IniFileConfiguration.h"
#include "app/Logger.h"
#include "app/InstanceServices.h"
#include "app/ModuleList.h"
#include "support/FactoryStub.h"
#include "support/InstanceStub.h"
#include "support/MemorySystemLog.h"
#include "support/PlaybackDeviceStub.h"
#include "support/PulseNullSink.h"

#include "audio/AudioRoutingIntf.h"
#include "core/InterfacedObject.h"
#include "core/UpdateScope.h"

#include "platform/audiolib/AudioLib.h"
#include "platform/audiolib/DeviceLib.h"
#include "platform/audiolib/DeviceManager.h"
#include "platform/audiolib/ManualClockDevice.h"
#include "platform/audiolib/MixerLib.h"
#include "platform/audiolib/internal/Registry.h"

#include "platform/audiolib/support/AllocationGuard.h"

#include <benchmark/benchmark.h>

#include <QProcess>
#include <QTemporaryDir>

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace {

constexpr int kRate = 48000;
constexpr double kToneSeconds = 30;
constexpr double kCueIn = 0.5;
constexpr double kStartNext = 26.5;
constexpr double kFadeOut = 26.5;
constexpr double kFadeEnd = 30;
constexpr int kFiles = 4;
int gSeconds = 60;
int gHours = 24;

// A line of /proc/self/status ("Threads:", "VmRSS:") as a number.
long ProcStatus(const char* iKey)
{
    std::FILE* file = std::fopen("/proc/self/status", "r");
    if (!file)
        return -1;
    char line[256];
    long value = -1;
    const std::size_t length = std::strlen(iKey);
    while (std::fgets(line, sizeof line, file))
        if (std::strncmp(line, iKey, length) == 0)
            value = std::atol(line + length);
    std::fclose(file);
    return value;
}

void PrintResources(int iHour)
{
    std::printf("after %d h: %zu live channels, %ld threads, %.0f MiB resident\n", iHour,
        audiolib::TRegistry::Instance().ChannelCount(), ProcStatus("Threads:"),
        static_cast<double>(ProcStatus("VmRSS:")) / 1024.0);
}

double CpuSeconds()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
        + static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

double LoadAverage()
{
    double load[1] = { 0 };
    return getloadavg(load, 1) == 1 ? load[0] : -1;
}

QString MakeTone(const QString& iPath, int iTone)
{
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"),
        { QStringLiteral("-hide_banner"), QStringLiteral("-loglevel"), QStringLiteral("error"),
            QStringLiteral("-y"), QStringLiteral("-f"), QStringLiteral("lavfi"),
            QStringLiteral("-i"),
            QStringLiteral("sine=frequency=%1:sample_rate=%2:duration=%3")
                .arg(500 * (iTone + 1))
                .arg(kRate)
                .arg(kToneSeconds),
            QStringLiteral("-ac"), QStringLiteral("2"), iPath });
    ffmpeg.waitForFinished(120000);
    return iPath;
}

// A temporary folder for the run.
struct TBenchDir {
    QTemporaryDir Dir;
    QString Path() const { return Dir.path(); }
    QString File(const QString& iName) const { return Dir.filePath(iName); }
};

class TBenchFactory : public TFactoryStub {
public:
    explicit TBenchFactory(const Ref<IInstanceData>& iInstance)
        : fInstance(iInstance.get())
    {
    }
    Ref<IPlaylist> CreatePlaylist() override
    {
        return Supports<IPlaylist>(NewPlaylist(Ref<IInstanceData>(fInstance)));
    }
    Ref<IPlaylist> CreateTemporaryPlaylist() override
    {
        return Supports<IPlaylist>(NewTemporaryPlaylist(Ref<IInstanceData>(fInstance)));
    }
    Ref<IActionList> CreateActionList() override
    {
        return CreateTActionList(Ref<IInstanceData>(fInstance));
    }

private:
    IInstanceData* fInstance;
};

// An instance with a configuration store in a temporary folder, the audio routing
// services, a memory system log and the audio module on its module list.
class TBenchInstance : public TInstanceStub<> {
public:
    TBenchInstance()
        : fConfig(TIniFileConfiguration::Create(fDir.Path()))
    {
        UseConfig(fConfig.get());
        UseFactory(&fFactory);
        UseSystemLog(&fLog);
    }
    ~TBenchInstance()
    {
        fLogger = nullptr;
        fModules->Clear();
        fPlaybackRouting = nullptr;
        fPlaybackDevices = nullptr;
    }
    void CreateServices()
    {
        TInstanceServices services;
        InstallAudioRoutingServices(services);
        const Ref<IInstanceData>& self = Instance();
        fPlaybackDevices = Make<IPlaybackDeviceList>(services);
        fRecordDevices = Make<IRecordDeviceList>(services);
        fPlaybackRouting = Make<IPlaybackAudioRouting>(services);
        fRecordRouting = Make<IRecordAudioRouting>(services);
        for (const Ref<IInstanceService>& service : services.Items())
            service->SetUp(self);
    }
    // The item log, which writes each start to the system log.
    void CreateLogger() { fLogger = Ref<ILogger>(NewObject<TLogger>(Instance())); }
    Ref<ILogger> GetLogger() override { return fLogger; }
    template <class T> Ref<T> Make(const TInstanceServices& iServices)
    {
        Ref<IInterface> object = iServices.Find(T::IID)->Create(Instance());
        return Ref<T>(dynamic_cast<T*>(object.get()));
    }
    QString GetRootFolder() override { return fDir.Path() + QLatin1Char('/'); }
    QString GetConfigFolder() override { return fDir.Path() + QStringLiteral("/config"); }
    Ref<IModuleList> GetModules() override { return Ref<IModuleList>(fModules.get()); }
    TInstanceConfigParts GetConfigParts() override { return fConfigParts; }
    double GetDefaultFadeDuration() override { return 2; }
    Ref<IAudioDeviceList> GetAudioDevices(TAudioDeviceType iType) override
    {
        return iType == adtPlayback ? Ref<IAudioDeviceList>(fPlaybackDevices)
                                    : Ref<IAudioDeviceList>(fRecordDevices);
    }
    Ref<IPlaybackDeviceList> GetPlaybackDevices() override { return fPlaybackDevices; }
    Ref<IRecordDeviceList> GetRecordDevices() override { return fRecordDevices; }
    Ref<IPlaybackAudioRouting> GetPlaybackRouting() override { return fPlaybackRouting; }
    Ref<IRecordAudioRouting> GetRecordRouting() override { return fRecordRouting; }

    TBenchDir fDir;
    Ref<TIniFileConfiguration> fConfig;
    TBenchFactory fFactory { Instance() };
    TMemorySystemLog fLog;
    Ref<TModuleList> fModules { new TModuleList };
    // The native devices only where the audio configuration is loaded.
    TInstanceConfigParts fConfigParts = NoInstanceConfigParts;
    Ref<IPlaybackDeviceList> fPlaybackDevices;
    Ref<IRecordDeviceList> fRecordDevices;
    Ref<IPlaybackAudioRouting> fPlaybackRouting;
    Ref<IRecordAudioRouting> fRecordRouting;
    Ref<ILogger> fLogger;
};

class TDeviceBase : public TInterfacedObject,
                    public IAudioDevice,
                    public virtual IBassPlaybackDevice { };

// A playback device whose file sources play into a mixer that a manual-clock output pulls.
class TManualDevice : public TNoSourcesDevice<TDeviceBase> {
public:
    explicit TManualDevice(Ref<IInstanceData> iInstance)
        : fInstance(std::move(iInstance))
    {
        fMixerHandle = audiolib::CreateMixerStream(
            kRate, 2, audiolib::mixer::NonStop | audiolib::flags::SampleFloat);
        audiolib::TDeviceSettings settings;
        settings.Rate = kRate;
        settings.Channels = 2;
        fOutput = std::make_unique<audiolib::TManualClockDevice>(settings);
        audiolib::TErrorCode error;
        fOutput->SetSource(audiolib::TRegistry::Instance().FindChannel(fMixerHandle), error);
        fOutput->Start();
        fMixer = Ref<IBassMixer>(NewObject<TBassMixer>(fInstance, fMixerHandle, 1));
    }
    ~TManualDevice() override
    {
        audiolib::TErrorCode error;
        fOutput->Stop();
        fOutput->SetSource(nullptr, error);
        fMixer = nullptr;
        audiolib::FreeChannel(fMixerHandle);
    }
    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override
    {
        return QueryInterfaceOf<IAudioDevice, IPlaybackDevice, IBassPlaybackDevice>(
            this, iIID, oObject);
    }
    QString GetDeviceClass() override { return QStringLiteral("BENCH"); }
    QString GetID() override { return QStringLiteral("BENCH:1"); }
    QString GetDisplayName() override { return GetID(); }
    QString GetSummary() override { return GetID(); }
    std::int32_t GetSortOrder() override { return 0; }
    Ref<IInterface> GetLocker() override { return {}; }
    bool IsMuted() override { return false; }
    Ref<IBassMixer> GetMixer() override { return fMixer; }
    Ref<IAudioSource> BuildFileSource(
        const Ref<IPlaylistItem>& iItem, const QString& iPath) override
    {
        return Ref<IAudioSource>(static_cast<IAudioSource*>(
            NewObject<TBassURLFileAudioSource>(fInstance, iItem, GetID(), fMixer, iPath)));
    }

    Ref<IInstanceData> fInstance;
    audiolib::THandle fMixerHandle = 0;
    std::unique_ptr<audiolib::TManualClockDevice> fOutput;
    Ref<IBassMixer> fMixer;
};

// The crossfaded playlist: enough tone items for iSeconds of playback; returns how many.
int FillPlaylist(const Ref<IInstanceData>& iInstance, TPlaybackControl& iControl,
    const QStringList& iFiles, double iSeconds)
{
    const int count = static_cast<int>(std::ceil(iSeconds / (kStartNext - kCueIn))) + 1;
    TUpdateScope update(&iControl);
    for (int i = 0; i < count; ++i) {
        Ref<TFilePlaylistItem> file(NewObject<TFilePlaylistItem>(iInstance));
        TUpdateScope itemUpdate(file.get());
        file->SetFilename(iFiles[i % iFiles.size()]);
        file->SetTitle(QStringLiteral("Tone %1").arg(i + 1));
        file->SetDuration(kToneSeconds);
        file->SetCuePosition(ptCueIn, kCueIn);
        file->SetCuePosition(ptStartNext, kStartNext);
        file->SetCuePosition(ptFadeOut, kFadeOut);
        file->SetCuePosition(ptFadeEnd, kFadeEnd);
        itemUpdate.End();
        iControl.Add(Ref<IInterface>(static_cast<IPlaylistItem*>(file.get())));
    }
    update.End();
    return count;
}

QStringList ToneFiles(const TBenchDir& iDir)
{
    QStringList files;
    for (int t = 0; t < kFiles; ++t)
        files << MakeTone(iDir.File(QStringLiteral("tone%1.wav").arg(t)), t);
    return files;
}

void HourOnTheManualClock(benchmark::State& ioState)
{
    audiolib::Init(0, kRate, 0);
    InstallItemAudioCreators();
    const double seconds = 3600;
    for (auto _ : ioState) {
        TBenchInstance instance;
        instance.CreateServices();
        instance.CreateLogger();
        Ref<TBassAudioModule> audio(NewObject<TBassAudioModule>(&instance));
        instance.fModules->Add(Ref<IModule>(audio.get()));
        audio->Initialize();
        const QStringList files = ToneFiles(instance.fDir);
        Ref<TManualDevice> device(new TManualDevice(&instance));
        instance.fPlaybackDevices->Add(Ref<IAudioDevice>(device.get()));
        Ref<TPlaybackControl> control(NewObject<TPlaybackControl>(&instance, 0));
        const int filled = FillPlaylist(&instance, *control, files, seconds * gHours);
        control->SetAutomation(true);
        control->AutomationPlay();

        const std::uint64_t block = kRate / 100;
        const std::uint64_t blocks = static_cast<std::uint64_t>(seconds * 100);
        std::vector<float> out(block * 2);
        int allocations = 0;
        std::uint64_t silentBlocks = 0;
        const double cpuStart = CpuSeconds();
        const auto wallStart = std::chrono::steady_clock::now();
        for (std::uint64_t b = 0; b < blocks; ++b) {
            {
                audiolibtest::TAllocationGuard guard;
                device->fOutput->Advance(block, out.data());
                allocations += guard.Count();
            }
            // A silent block means the decoding or the cycle has fallen behind the clock. The
            // clock does not wait for them: a manual-clock run measures how far they keep up.
            if (std::all_of(out.begin(), out.end(), [](float iSample) { return iSample == 0.0f; }))
                ++silentBlocks;
            // The source and player notifications of this block go up their queues.
            audiolib::TRegistry::Instance().DrainSyncs();
            std::this_thread::yield();
        }
        const double cpu = CpuSeconds() - cpuStart;
        const double wall
            = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        // The starts the item log wrote: places played are taken off the list as it runs.
        const int started = instance.fLog.Count(lcPlaylist, QStringLiteral("Start: "));
        std::printf("items started: %d of %d; silent blocks: %llu of %llu\n", started, filled,
            static_cast<unsigned long long>(silentBlocks), static_cast<unsigned long long>(blocks));
        ioState.counters["items_started"] = started;
        ioState.counters["x_realtime_per_core"] = seconds / cpu;
        ioState.counters["x_realtime_wall"] = seconds / wall;
        ioState.counters["audio_thread_allocations"] = allocations;
        ioState.counters["load_average"] = LoadAverage();
        std::printf("one hour on the manual clock: %.1f s CPU, %.1f s wall: %.0f x real time per "
                    "core, %.0f x wall; %d allocations on the audio thread; load %.1f\n",
            cpu, wall, seconds / cpu, seconds / wall, allocations, LoadAverage());
        PrintResources(1);
        ioState.counters["live_channels_1h"]
            = static_cast<double>(audiolib::TRegistry::Instance().ChannelCount());
        ioState.counters["threads_1h"] = static_cast<double>(ProcStatus("Threads:"));
        ioState.counters["resident_mib_1h"] = static_cast<double>(ProcStatus("VmRSS:")) / 1024.0;
        // The hours after the first, played the same way without the measurements.
        for (int hour = 2; hour <= gHours; ++hour) {
            for (std::uint64_t b = 0; b < blocks; ++b) {
                device->fOutput->Advance(block, out.data());
                if (out[0] == 0.0f && out[block] == 0.0f)
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                audiolib::TRegistry::Instance().DrainSyncs();
                std::this_thread::yield();
            }
            if (hour == gHours) {
                PrintResources(hour);
                ioState.counters["live_channels_last"]
                    = static_cast<double>(audiolib::TRegistry::Instance().ChannelCount());
                ioState.counters["threads_last"] = static_cast<double>(ProcStatus("Threads:"));
                ioState.counters["resident_mib_last"]
                    = static_cast<double>(ProcStatus("VmRSS:")) / 1024.0;
            }
        }
        control->SetAutomation(false);
        control = nullptr;
        instance.fPlaybackDevices->Remove(
            Ref<IInterface>(static_cast<IAudioDevice*>(device.get())));
        device = nullptr;
        audio->Finalize();
        instance.fModules->Clear();
    }
    ItemAudioCreators() = TItemAudioCreators();
}
BENCHMARK(HourOnTheManualClock)->Unit(benchmark::kSecond)->Iterations(1);

void RealTimeOnTheNullSink(benchmark::State& ioState)
{
    if (qEnvironmentVariableIsEmpty("PULSE_SERVER")) {
        ioState.SkipWithError("PULSE_SERVER is not set (start the fixture's PulseAudio server)");
        return;
    }
    testsupport::TPulseNullSink sink(QStringLiteral("quorvane_bench_playout"), kRate);
    audiolib::SetDeviceBackends(audiolib::TDeviceManager::SystemBackends());
    InstallItemAudioCreators();
    for (auto _ : ioState) {
        TBenchInstance instance;
        instance.fConfigParts = icpAudio;
        int output = -1;
        audiolib::TDeviceInfo info;
        for (int n = 1; output < 0 && audiolib::GetDeviceInfo(n, info); ++n)
            if (info.Driver == QLatin1String("PulseAudio") && info.Id == sink.fName)
                output = n;
        if (output < 0) {
            ioState.SkipWithError("the null sink is not a native output");
            break;
        }
        instance.fConfig->WriteString(QStringLiteral("bass"),
            QStringLiteral("Device %1").arg(output), QStringLiteral("Samplerate"),
            QString::number(kRate));
        instance.CreateServices();
        Ref<TBassAudioModule> audio(NewObject<TBassAudioModule>(&instance));
        instance.fModules->Add(Ref<IModule>(audio.get()));
        audio->Initialize();
        instance.fPlaybackRouting->SetSingleAssignment(
            QStringLiteral("Default"), QStringLiteral("BASS:%1").arg(output));
        const QStringList files = ToneFiles(instance.fDir);
        {
            Ref<TPlaybackControl> control(NewObject<TPlaybackControl>(&instance, 0));
            FillPlaylist(&instance, *control, files, gSeconds);
            control->SetAutomation(true);
            control->AutomationPlay();
            std::this_thread::sleep_for(std::chrono::seconds(1));
            const double cpuStart = CpuSeconds();
            const auto wallStart = std::chrono::steady_clock::now();
            std::this_thread::sleep_for(std::chrono::seconds(gSeconds));
            const double cpu = CpuSeconds() - cpuStart;
            const double wall
                = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart)
                      .count();
            ioState.counters["cpu_percent_of_core"] = 100 * cpu / wall;
            ioState.counters["load_average"] = LoadAverage();
            std::printf("%d s real time on the null sink: %.2f %% of one core; load %.1f\n",
                gSeconds, 100 * cpu / wall, LoadAverage());
            control->SetAutomation(false);
        }
        audio->Finalize();
        instance.fModules->Clear();
    }
    ItemAudioCreators() = TItemAudioCreators();
    audiolib::SetDeviceBackends({});
}
BENCHMARK(RealTimeOnTheNullSink)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--seconds=", 10) == 0)
            gSeconds = std::atoi(argv[i] + 10);
        else if (std::strncmp(argv[i], "--hours=", 8) == 0)
            gHours = std::max(1, std::atoi(argv[i] + 8));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
