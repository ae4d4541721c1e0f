// The playout engine in automation, two ways:
//
// HourOnTheManualClock: one hour of a crossfaded playlist (tone files with cue-in, fade-out
// and start-next points, 30 s each with 4 s of overlap) played by a playback control on a
// manual-clock output, as fast as the engine allows: before each 10 ms block the clock
// waits only for the readers' rings and for the automation to have armed the next start,
// so that every hour plays all its items whatever the machine's speed ("silent_blocks"
// counts the blocks it fell behind all the same). Reports how many times faster than real
// time it ran per core of CPU used (the process's CPU time, all threads: decoding, the
// message threads, the update cycle), and the allocations counted on the thread that
// pulls the output (the audio thread; goal 0).
// HourOnTheManualClock/1 lists one hour (three runs); HourOnTheManualClock/24 lists a day
// (--hours=N for another length) and plays all of it: "cost_ratio_vs_one_hour_list" is
// the CPU of an hour of the one-hour list over that of an hour of the day's (the median
// of its first three hours; goal at least 1/1.2: an hour's cost does not grow with the
// list). It prints the layer's live channels, the process's threads and its resident
// memory after the first hour, half the day and the last: "resident_growth" is the last
// over the first less 1 (goal at most 0.05: what played items leave behind does not grow
// with the hours).
//
// RealTimeOnTheNullSink: the same playlist in real time on a PulseAudio null sink through
// the native device for 60 s (--seconds=N for a shorter run). Reports the CPU share of one
// core that the process used (engine and device together; goal under 2 %).
//
// DayOfTransitionsOnTheManualClock: a playlist of 400 tone items (about 24 hours) that
// hands over in turn at a Start Next point, at the end of a file, at a Cue Out, where an
// automatic fade begins, with a hard start after an item that must not overlap, and at a
// fixed time a quarter of a second after the item before has ended; files at 48 and
// 44.1 kHz. It plays on the manual engine clock as fast as it can: the clock waits only
// for the readers' rings and, around each transition, for the automation to have armed it
// and for the notifications to have gone through. Each transition's error is the onset of
// the entering tone against the frame the cue data (or the fixed time) gives; prints
// their histogram and reports how many times faster than real time it ran per core of
// CPU (--items=N for a shorter playlist).
//
// StalledStreamItem, StalledOpenInAssist and CommandLoad5000: the faults found on air, each
// with its goals (see each).
//
// All print the load average, since the machine is shared.

#include "core/InstanceDataIntf.h"
#include "playout/OrdinaryPlayerControl.h"
#include "playout/PlaybackControl.h"
#include "playout/PlayoutEngine.h"

#include "app/actions/ActionClasses.h"
#include "audio/AudioRoutingServices.h"
#include "audio/BassAudioModule.h"
#include "audio/BassHTTPStreamData.h"
#include "audio/BassMixer.h"
#include "audio/BassPlaybackDeviceIntf.h"
#include "audio/BassStreamAudioSource.h"
#include "audio/BassURLFileAudioSource.h"
#include "audio/ItemAudioServices.h"
#include "playlist/FilePlaylistItem.h"
#include "playlist/ItemAudioCreators.h"
#include "playlist/PlaylistCreators.h"
#include "playlist/intf/PlaylistListIntf.h"
#include "playlist/StreamPlaylistItem.h"
#include "playlist/storage/PlaylistStorageClasses.h"

#include "app/Factory.h"
#include "app/IniFileConfiguration.h"
#include "app/Logger.h"
#include "app/InstanceServices.h"
#include "app/ModuleList.h"
#include "support/FactoryStub.h"
#include "support/InstanceStub.h"
#include "support/MemorySystemLog.h"
#include "support/PlaybackDeviceStub.h"
#include "support/PulseNullSink.h"

#include "audio/intf/AudioRoutingIntf.h"
#include "core/InterfacedObject.h"
#include "core/BaseMessage.h"
#include "core/MessageDispatcherIntf.h"
#include "core/UpdateScope.h"

#include "platform/audiolib/AudioLib.h"
#include "platform/audiolib/DeviceLib.h"
#include "platform/audiolib/DeviceManager.h"
#include "platform/audiolib/ManualClockDevice.h"
#include "platform/audiolib/MixerLib.h"
#include "platform/audiolib/internal/Registry.h"

#include "platform/audiolib/support/AllocationGuard.h"

#include "audio/ManualEngineClock.h"
#include "support/ReadAheadFill.h"

#include "../tests/playout/ManualClockPlayout.h"
#include "../tests/playout/ToneAnalysis.h"

#include "BenchPairs.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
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
int gItems = 400;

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
// services, the recycle bin (which keeps the places the automation takes off the list, as
// many as its size), a memory system log and the audio module on its module list.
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
        fRecycleBin = nullptr;
    }
    void CreateServices()
    {
        TInstanceServices services;
        InstallAudioRoutingServices(services);
        InstallPlaylistServices(services);
        const Ref<IInstanceData>& self = Instance();
        fPlaybackDevices = Make<IPlaybackDeviceList>(services);
        fRecordDevices = Make<IRecordDeviceList>(services);
        fPlaybackRouting = Make<IPlaybackAudioRouting>(services);
        fRecordRouting = Make<IRecordAudioRouting>(services);
        fRecycleBin = Make<IRecycleBinPlaylist>(services);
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
    Ref<IRecycleBinPlaylist> GetRecycleBin() override { return fRecycleBin; }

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
    Ref<IRecycleBinPlaylist> fRecycleBin;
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

// The services, the item log and the audio module of a manual-clock run.
Ref<TBassAudioModule> StartAudio(TBenchInstance& ioInstance)
{
    ioInstance.CreateServices();
    ioInstance.CreateLogger();
    Ref<TBassAudioModule> audio(NewObject<TBassAudioModule>(&ioInstance));
    ioInstance.fModules->Add(Ref<IModule>(audio.get()));
    audio->Initialize();
    return audio;
}

// Automation off, the control and the device gone, the audio module finalized.
void StopAndRelease(TBenchInstance& iInstance, Ref<TPlaybackControl>& ioControl,
    Ref<TManualDevice>& ioDevice, const Ref<TBassAudioModule>& iAudio)
{
    ioControl->SetAutomation(false);
    ioControl = nullptr;
    iInstance.fPlaybackDevices->Remove(Ref<IInterface>(static_cast<IAudioDevice*>(ioDevice.get())));
    ioDevice = nullptr;
    iAudio->Finalize();
    iInstance.fModules->Clear();
}

// The first place still to play, or none.
Ref<IPlaylistItem> NextToPlay(TPlaybackControl& iControl)
{
    TReadScope read(&iControl);
    for (std::int32_t i = 0; i < iControl.GetCount(); ++i)
        if (iControl.GetMetadata(i)->GetState() == pisNormal)
            return iControl.GetItem(i);
    return {};
}

// What an hour of play gave.
struct THourPlayed {
    double Cpu = 0;
    double Wall = 0;
    int Allocations = 0;
    std::uint64_t SilentBlocks = 0;
};

// One hour of the output in 10 ms blocks, as fast as the engine allows: before each block
// the clock waits for the readers' rings and for the automation to have armed the start
// of the next item, so that every hour plays its items whatever the machine's speed.
THourPlayed PlayHour(TPlaybackControl& iControl, TManualDevice& iDevice)
{
    constexpr std::uint64_t kBlock = kRate / 100;
    constexpr std::uint64_t kBlocks = 3600 * 100;
    std::vector<float> out(kBlock * 2);
    THourPlayed played;
    const double cpuStart = CpuSeconds();
    const auto wallStart = std::chrono::steady_clock::now();
    for (std::uint64_t b = 0; b < kBlocks; ++b) {
        testsupport::ReadAheadFilled(0);
        if (const Ref<IPlaylistItem> next = NextToPlay(iControl))
            testsupport::WaitFor([&] { return playouttest::StartArmed(iControl, next); });
        {
            audiolibtest::TAllocationGuard guard;
            iDevice.fOutput->Advance(kBlock, out.data());
            played.Allocations += guard.Count();
        }
        // A silent block means the engine fell behind the clock all the same.
        if (std::all_of(out.begin(), out.end(), [](float iSample) { return iSample == 0.0f; }))
            ++played.SilentBlocks;
        // The source and player notifications of this block go up their queues.
        audiolib::TRegistry::Instance().DrainSyncs();
    }
    played.Cpu = CpuSeconds() - cpuStart;
    played.Wall
        = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    return played;
}

// The CPU of an hour of the one-hour list (the median of its runs), for the long list's row.
double gOneHourListCpu = 0;

void HourOnTheManualClock(benchmark::State& ioState)
{
    audiolib::Init(0, kRate, 0);
    InstallItemAudioCreators();
    const bool day = ioState.range(0) > 1;
    const int hours = day ? gHours : 1;
    std::vector<double> hourCpu;
    for (auto _ : ioState) {
        TBenchInstance instance;
        Ref<TBassAudioModule> audio = StartAudio(instance);
        const QStringList files = ToneFiles(instance.fDir);
        Ref<TManualDevice> device(new TManualDevice(&instance));
        instance.fPlaybackDevices->Add(Ref<IAudioDevice>(device.get()));
        Ref<TPlaybackControl> control(NewObject<TPlaybackControl>(&instance, 0));
        const int filled = FillPlaylist(&instance, *control, files, 3600.0 * hours);
        control->SetAutomation(true);
        control->AutomationPlay();

        const THourPlayed first = PlayHour(*control, *device);
        hourCpu.push_back(first.Cpu);
        int allocations = first.Allocations;
        std::uint64_t silentBlocks = first.SilentBlocks;
        std::printf("one hour on the manual clock, %d items listed: %.1f s CPU, %.1f s wall: "
                    "%.0f x real time per core, %.0f x wall; %d allocations on the audio "
                    "thread, %llu silent blocks; load %.1f\n",
            filled, first.Cpu, first.Wall, 3600 / first.Cpu, 3600 / first.Wall, first.Allocations,
            static_cast<unsigned long long>(first.SilentBlocks), LoadAverage());
        ioState.counters["x_realtime_per_core"] = 3600 / first.Cpu;
        ioState.counters["x_realtime_wall"] = 3600 / first.Wall;
        PrintResources(1);
        const double residentFirst = static_cast<double>(ProcStatus("VmRSS:")) / 1024.0;
        ioState.counters["live_channels_1h"]
            = static_cast<double>(audiolib::TRegistry::Instance().ChannelCount());
        ioState.counters["threads_1h"] = static_cast<double>(ProcStatus("Threads:"));
        ioState.counters["resident_mib_1h"] = residentFirst;
        // The rest of the day, played the same way: what played items leave behind.
        for (int hour = 2; hour <= hours; ++hour) {
            const THourPlayed played = PlayHour(*control, *device);
            if (hour <= 3)
                hourCpu.push_back(played.Cpu);
            allocations += played.Allocations;
            silentBlocks += played.SilentBlocks;
            if (hour == hours / 2 && hour > 1) {
                PrintResources(hour);
                ioState.counters["resident_mib_mid"]
                    = static_cast<double>(ProcStatus("VmRSS:")) / 1024.0;
            }
        }
        // The starts the item log wrote: places played are taken off the list as it runs.
        const int started = instance.fLog.Count(lcPlaylist, QStringLiteral("Start: "));
        std::printf("items started: %d of %d; silent blocks: %llu in %d h\n", started, filled,
            static_cast<unsigned long long>(silentBlocks), hours);
        ioState.counters["items_started"] = started;
        ioState.counters["silent_blocks"] = static_cast<double>(silentBlocks);
        ioState.counters["audio_thread_allocations"] = allocations;
        if (day) {
            PrintResources(hours);
            const double residentLast = static_cast<double>(ProcStatus("VmRSS:")) / 1024.0;
            ioState.counters["live_channels_last"]
                = static_cast<double>(audiolib::TRegistry::Instance().ChannelCount());
            ioState.counters["threads_last"] = static_cast<double>(ProcStatus("Threads:"));
            ioState.counters["resident_mib_last"] = residentLast;
            ioState.counters["resident_growth"] = residentLast / residentFirst - 1;
        }
        StopAndRelease(instance, control, device, audio);
    }
    // An hour of the long list against one of the one-hour list: the one-hour list's CPU
    // over the long list's (above 1: the long list's hour costs less).
    const double cpu = BenchMedian(hourCpu);
    ioState.counters["cpu_s"] = cpu;
    if (!day)
        gOneHourListCpu = cpu;
    else if (gOneHourListCpu > 0)
        ioState.counters["cost_ratio_vs_one_hour_list"] = gOneHourListCpu / cpu;
    ioState.counters["load_average"] = LoadAverage();
    ItemAudioCreators() = TItemAudioCreators();
}
// The one-hour list first (three runs), so that the day's row can show the ratio.
BENCHMARK(HourOnTheManualClock)->Arg(1)->Unit(benchmark::kSecond)->Iterations(3);
BENCHMARK(HourOnTheManualClock)->Arg(24)->Unit(benchmark::kSecond)->Iterations(1);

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

// --- a day of every kind of transition -------------------------------------------------

constexpr double kDayFileSeconds = 216;
constexpr int kKinds = 6;
const char* const kKindNames[kKinds]
    = { "Start Next", "end of file", "Cue Out", "fade start", "no overlap", "fixed time" };
constexpr double kFixedGap = 0.2537;

// How item i hands over to item i + 1 (kind i % kKinds), in item seconds: its cue-in and
// the position of the hand-over; a fixed time adds kFixedGap after it.
struct TDayTrack {
    double CueIn = 0;
    double StartNext = 0;
    double CueOut = 0;
    double FadeOut = 0;
    double FadeEnd = 0;
    double HandOver = kDayFileSeconds;
};

TDayTrack DayTrack(int iKind)
{
    TDayTrack t;
    switch (iKind) {
    case 0:
        t.CueIn = 0.2037;
        t.StartNext = t.HandOver = 212.3011;
        break;
    case 2:
        t.CueOut = t.HandOver = 213.4567;
        break;
    case 3:
        t.FadeOut = t.HandOver = 211.1111;
        t.FadeEnd = 214;
        break;
    case 4:
        t.StartNext = 200; // the next item must not overlap: it waits for the end
        break;
    default:
        break;
    }
    return t;
}

QString MakeDayTone(const QString& iPath, int iTone, int iRate)
{
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"),
        { QStringLiteral("-hide_banner"), QStringLiteral("-loglevel"), QStringLiteral("error"),
            QStringLiteral("-y"), QStringLiteral("-f"), QStringLiteral("lavfi"),
            QStringLiteral("-i"),
            QStringLiteral("sine=frequency=%1:sample_rate=%2:duration=%3")
                .arg(tonetest::ToneFrequency(iTone))
                .arg(iRate)
                .arg(kDayFileSeconds),
            QStringLiteral("-ac"), QStringLiteral("2"), iPath });
    ffmpeg.waitForFinished(120000);
    return iPath;
}

class TDayInstance : public TBenchInstance {
public:
    TDateTime FakeNow() override { return TEngineClock::Current(); }
};

void DayOfTransitionsOnTheManualClock(benchmark::State& ioState)
{
    audiolib::Init(0, kRate, 0);
    InstallItemAudioCreators();
    for (auto _ : ioState) {
        TDayInstance instance;
        Ref<TBassAudioModule> audio = StartAudio(instance);
        QStringList files;
        for (int k = 0; k < kKinds; ++k)
            files << MakeDayTone(
                instance.fDir.File(QStringLiteral("day%1.wav").arg(k)), k, k % 2 ? 44100 : kRate);
        const TDateTime origin = std::floor(Now()) + 10.0 / kSecondsPerDay;
        TManualEngineClock clock(kRate, origin);
        Ref<TManualDevice> device(new TManualDevice(&instance));
        instance.fPlaybackDevices->Add(Ref<IAudioDevice>(device.get()));
        instance.fConfig->WriteString(QStringLiteral("Quorvane"), QStringLiteral("Playlist0"),
            QStringLiteral("PlayerCount"), QStringLiteral("2"));
        Ref<TPlaybackControl> control(NewObject<TPlaybackControl>(&instance, 0));

        // The items and the frame each one should enter at, as planned from the first.
        std::vector<Ref<IPlaylistItem>> items;
        std::vector<std::int64_t> planned { 0 };
        {
            TUpdateScope update(control.get());
            for (int i = 0; i < gItems; ++i) {
                const int kind = i % kKinds;
                const int before = (i + kKinds - 1) % kKinds;
                const TDayTrack t = DayTrack(kind);
                if (i > 0) {
                    const TDayTrack b = DayTrack(before);
                    const double gap = before == 5 ? kFixedGap : 0;
                    planned.push_back(
                        planned.back() + std::llround((b.HandOver - b.CueIn + gap) * kRate));
                }
                Ref<TFilePlaylistItem> file(NewObject<TFilePlaylistItem>(&instance));
                TUpdateScope itemUpdate(file.get());
                file->SetFilename(files[kind]);
                file->SetTitle(QStringLiteral("Tone %1").arg(i + 1));
                file->SetDuration(kDayFileSeconds);
                const std::pair<TCuePositionType, double> points[]
                    = { { ptCueIn, t.CueIn }, { ptStartNext, t.StartNext }, { ptCueOut, t.CueOut },
                          { ptFadeOut, t.FadeOut }, { ptFadeEnd, t.FadeEnd } };
                for (const auto& [point, seconds] : points)
                    if (seconds > 0)
                        file->SetCuePosition(point, seconds);
                if (i > 0 && before == 4)
                    file->SetOptions(file->GetOptions() | TPlaylistItemOptions { pioNoOverlap });
                if (i > 0 && before == 5) {
                    const TDateTime at = clock.TimeOfFrame(planned.back());
                    file->SetTiming(timHard);
                    file->SetFixTime(at - std::floor(at));
                }
                itemUpdate.End();
                items.push_back(Ref<IPlaylistItem>(static_cast<IPlaylistItem*>(file.get())));
                control->Add(Ref<IInterface>(items.back().get()));
            }
            update.End();
        }
        control->SetMaxHistoryCount(4);
        control->SetAutomation(true);
        control->AutomationPlay();
        testsupport::WaitFor([&] { return playouttest::StartArmed(*control, items[1]); });

        const std::int64_t fine = kRate / 100;
        const std::int64_t coarse = kRate / 10;
        const std::int64_t before = kRate * 3 / 10;
        const std::int64_t after = kRate * 3 / 10;
        std::vector<float> block(static_cast<std::size_t>(coarse) * 2);
        std::vector<float> window;
        std::vector<double> errors; // ms, of transitions 1 .. n-1
        std::vector<int> kinds;
        std::int64_t at = 0;
        std::int64_t measured = 0; // the onset of the item on air
        int missed = 0;
        auto step = [&](std::int64_t iFrames, bool iSettle) {
            testsupport::ReadAheadFilled(0);
            playouttest::Step(*control, clock, static_cast<std::uint64_t>(iFrames),
                [&](std::uint64_t iCount) { device->fOutput->Advance(iCount, block.data()); });
            at += iFrames;
            if (iSettle)
                playouttest::Settle(*instance.Instance(), *control);
        };
        const double cpuStart = CpuSeconds();
        const auto wallStart = std::chrono::steady_clock::now();
        for (int i = 1; i < gItems; ++i) {
            const int kind = (i - 1) % kKinds;
            const TDayTrack b = DayTrack(kind);
            // Where it should enter: after the onset of the one before, or at its fixed time.
            const std::int64_t expected = kind == 5
                ? planned[static_cast<std::size_t>(i)]
                : measured + std::llround((b.HandOver - b.CueIn) * kRate);
            while (at + coarse < expected - before)
                step(coarse, false);
            while (at < expected - before)
                step(std::min(fine, expected - before - at), false);
            const std::int64_t windowStart = at;
            window.clear();
            bool armed = false;
            while (at < expected + after) {
                // Before the step whose read ahead may reach the frame.
                if (!armed && at + 2 * fine > expected) {
                    armed = testsupport::WaitFor([&] {
                        return playouttest::StartArmed(
                            *control, items[static_cast<std::size_t>(i)]);
                    });
                    armed = true;
                }
                step(fine, true);
                window.insert(window.end(), block.begin(), block.begin() + fine * 2);
            }
            const std::int64_t onset = tonetest::ToneOnset(
                tonetest::ToneLevel(window, tonetest::ToneFrequency(i % kKinds), kRate),
                tonetest::kToneAmplitude, kRate);
            if (onset < 0) {
                ++missed;
                measured = expected;
                continue;
            }
            measured = windowStart + onset;
            errors.push_back(1000.0 * double(measured - expected) / kRate);
            kinds.push_back(kind);
        }
        const double cpu = CpuSeconds() - cpuStart;
        const double wall
            = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        const double played = double(at) / kRate;

        // The histogram of the errors, by their size.
        const double edges[] = { 0.1, 0.5, 1, 2, 5, 10, 1e9 };
        const char* const labels[]
            = { "<= 0.1 ms", "<= 0.5 ms", "<= 1 ms", "<= 2 ms", "<= 5 ms", "<= 10 ms", "> 10 ms" };
        int counts[7] = { 0 };
        double worst = 0;
        int within = 0;
        std::vector<double> worstOfKind(kKinds, 0.0);
        for (std::size_t e = 0; e < errors.size(); ++e) {
            const double size = std::fabs(errors[e]);
            worst = std::max(worst, size);
            worstOfKind[static_cast<std::size_t>(kinds[e])]
                = std::max(worstOfKind[static_cast<std::size_t>(kinds[e])], size);
            within += size <= 1.0;
            int bin = 0;
            while (size > edges[bin])
                ++bin;
            ++counts[bin];
        }
        std::printf("%zu transitions in %.1f h (%d not heard); error histogram:\n", errors.size(),
            played / 3600, missed);
        for (int bin = 0; bin < 7; ++bin)
            std::printf("  %-10s %5d %s\n", labels[bin], counts[bin],
                std::string(static_cast<std::size_t>(std::min(60, counts[bin] / 4)), '#').c_str());
        for (int k = 0; k < kKinds; ++k)
            std::printf("  worst at %-12s %.3f ms\n", kKindNames[k],
                worstOfKind[static_cast<std::size_t>(k)]);
        std::printf("%.1f h on the manual clock: %.1f s CPU, %.1f s wall: %.0f x real time per "
                    "core, %.0f x wall; load %.1f\n",
            played / 3600, cpu, wall, played / cpu, played / wall, LoadAverage());
        const int transitions = gItems - 1;
        ioState.counters["cpu_s"] = cpu;
        ioState.counters["x_realtime_per_core"] = played / cpu;
        ioState.counters["x_realtime_wall"] = played / wall;
        ioState.counters["transitions"] = transitions;
        ioState.counters["within_1ms_fraction"] = double(within) / transitions;
        ioState.counters["max_error_ms"] = missed > 0 ? 1e9 : worst;
        ioState.counters["load"] = LoadAverage();

        StopAndRelease(instance, control, device, audio);
    }
    ItemAudioCreators() = TItemAudioCreators();
}
BENCHMARK(DayOfTransitionsOnTheManualClock)->Unit(benchmark::kSecond)->Iterations(1);

// StalledStreamItem/Next, /FiveAhead: a Stream item whose server takes the connection and
// never answers (its open stalls until the read time-out) next to the item on air or five
// places ahead, on the manual-clock output. Reports the longest silence of the output from
// the first item's start until 2 s into its successor (goal: none) and the longest wait
// of a thread that takes the control's lock over and over meanwhile (goal: under 100 ms);
// within_goal is the share of the two goals met.
class TStreamBenchDevice : public TManualDevice {
public:
    using TManualDevice::TManualDevice;
    Ref<IAudioSource> BuildNetworkStreamSource(const Ref<IPlaylistItem>& iItem, const QString& iURL,
        double iDelay, double iFadeIn, std::int32_t iTimeout) override
    {
        const Ref<IBassStreamData> data(TBassHTTPStreamData::Get(fInstance, iURL).get());
        return Ref<IAudioSource>(static_cast<IAudioSource*>(NewObject<TBassStreamAudioSource>(
            fInstance, iItem, GetID(), fMixer, data, iTimeout, iDelay, iFadeIn)));
    }
};

// Takes the lock of iControl over and over on a thread of its own; the longest wait.
class TLockProbe {
public:
    explicit TLockProbe(TPlaybackControl& iControl)
        : fThread([this, &iControl] {
            while (!fStop.load()) {
                const auto before = std::chrono::steady_clock::now();
                iControl.BeginRead();
                iControl.EndRead();
                const double waited = std::chrono::duration<double, std::milli>(
                    std::chrono::steady_clock::now() - before)
                                          .count();
                if (waited > fLongestMs.load())
                    fLongestMs.store(waited);
                std::this_thread::yield();
            }
        })
    {
    }
    ~TLockProbe() { Stop(); }
    double Stop()
    {
        fStop.store(true);
        if (fThread.joinable())
            fThread.join();
        return fLongestMs.load();
    }

private:
    std::atomic<bool> fStop { false };
    std::atomic<double> fLongestMs { 0 };
    std::thread fThread;
};

// A listener on loopback that takes connections (the kernel completes them) and never
// answers; its address.
class TSilentServer {
public:
    TSilentServer()
        : fSocket(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0))
    {
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        ::bind(fSocket, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(fSocket, 16);
        ::getsockname(fSocket, reinterpret_cast<sockaddr*>(&address), &length);
        fURL = QStringLiteral("http://127.0.0.1:%1/stall").arg(ntohs(address.sin_port));
    }
    ~TSilentServer() { ::close(fSocket); }
    TSilentServer(const TSilentServer&) = delete;
    TSilentServer& operator=(const TSilentServer&) = delete;
    const QString& URL() const { return fURL; }

private:
    int fSocket;
    QString fURL;
};

// The manual-clock output whose streams connect for real, and a playback control of two
// players on it.
Ref<TPlaybackControl> StreamBenchControl(TBenchInstance& ioInstance, Ref<TManualDevice>& oDevice)
{
    oDevice = Ref<TManualDevice>(new TStreamBenchDevice(&ioInstance));
    ioInstance.fPlaybackDevices->Add(Ref<IAudioDevice>(oDevice.get()));
    ioInstance.fConfig->WriteString(QStringLiteral("Quorvane"), QStringLiteral("Playlist0"),
        QStringLiteral("PlayerCount"), QStringLiteral("2"));
    return Ref<TPlaybackControl>(NewObject<TPlaybackControl>(&ioInstance, 0));
}

// The longest run of silent 10 ms blocks after the first that sounds, over iBlocks blocks
// of the output, and the block it ended at. The clock waits for the readers' rings (the
// machine is shared), never for the engine.
struct TSilence {
    std::uint64_t Longest = 0;
    std::uint64_t End = 0;
};
TSilence PlayBlocks(TManualDevice& iDevice, std::uint64_t iBlocks)
{
    const std::uint64_t block = kRate / 100;
    std::vector<float> out(block * 2);
    TSilence silence;
    std::uint64_t run = 0;
    bool started = false;
    for (std::uint64_t b = 0; b < iBlocks; ++b) {
        testsupport::ReadAheadFilled(0);
        iDevice.fOutput->Advance(block, out.data());
        const bool quiet
            = std::all_of(out.begin(), out.end(), [](float iSample) { return iSample == 0.0f; });
        started = started || !quiet;
        run = started && quiet ? run + 1 : 0;
        if (run > silence.Longest)
            silence.End = b;
        silence.Longest = std::max(silence.Longest, run);
        audiolib::TRegistry::Instance().DrainSyncs();
        std::this_thread::yield();
    }
    return silence;
}

// The counters of a fault row: the longest gap of the item on air (goal: none) and the
// longest lock wait (goal: under 100 ms), and the share of the two goals met.
void ReportFaultRow(benchmark::State& ioState, double iGapMs, double iLockMs)
{
    ioState.counters["on_air_longest_gap_ms"] = iGapMs;
    ioState.counters["lock_wait_ms"] = iLockMs;
    ioState.counters["within_goal"] = ((iGapMs == 0) + (iLockMs < 100)) / 2.0;
}

void StalledStreamItem(benchmark::State& ioState)
{
    audiolib::Init(0, kRate, 0);
    InstallItemAudioCreators();
    const int place = static_cast<int>(ioState.range(0));
    const TSilentServer server;
    const QString& url = server.URL();
    for (auto _ : ioState) {
        TBenchInstance instance;
        Ref<TBassAudioModule> audio = StartAudio(instance);
        const QStringList files = ToneFiles(instance.fDir);
        Ref<TManualDevice> device;
        Ref<TPlaybackControl> control = StreamBenchControl(instance, device);
        std::vector<Ref<IPlaylistItem>> items;
        auto add = [&](Ref<IPlaylistItem> iItem, const QString& iTitle) {
            iItem->SetTitle(iTitle);
            iItem->SetDuration(kToneSeconds);
            control->Add(Ref<IInterface>(iItem.get()));
            items.push_back(iItem);
        };
        auto addFile = [&](int iTone, const QString& iTitle) {
            Ref<TFilePlaylistItem> file(NewObject<TFilePlaylistItem>(&instance));
            file->SetFilename(files[iTone % files.size()]);
            add(Ref<IPlaylistItem>(static_cast<IPlaylistItem*>(file.get())), iTitle);
        };
        addFile(0, QStringLiteral("On air"));
        for (int i = 1; i < place; ++i)
            addFile(i, QStringLiteral("Before the stream %1").arg(i));
        Ref<TStreamPlaylistItem> stream(NewObject<TStreamPlaylistItem>(&instance));
        stream->SetURL(url);
        add(Ref<IPlaylistItem>(static_cast<IPlaylistItem*>(stream.get())),
            QStringLiteral("Stalled stream"));
        addFile(1, QStringLiteral("After the stream"));
        const Ref<IPlaylistItem> successor = items[place == 1 ? 2 : 1];

        TLockProbe probe(*control);
        control->SetAutomation(true);
        control->AutomationPlay();
        testsupport::WaitFor(
            [&] { return playouttest::StartArmed(*control, successor); }, std::chrono::seconds(20));
        testsupport::ReadAheadFilled(2);
        const auto blocks = static_cast<std::uint64_t>((kToneSeconds - 0.5) * 100);
        const TSilence silence = PlayBlocks(*device, blocks + 250);
        const double lockMs = probe.Stop();
        const double gapMs = 10.0 * double(silence.Longest);
        std::printf("stalled stream %d place(s) ahead: longest silence %.0f ms (ending at %.2f s), "
                    "longest lock wait %.1f ms; load %.1f\n",
            place, gapMs, double(silence.End + 1) / 100, lockMs, LoadAverage());
        ReportFaultRow(ioState, gapMs, lockMs);
        StopAndRelease(instance, control, device, audio);
    }
    ItemAudioCreators() = TItemAudioCreators();
}
BENCHMARK(StalledStreamItem)
    ->ArgName("place")
    ->Arg(1)
    ->Arg(5)
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

// StalledOpenInAssist/path:0, /path:1: in assist mode, while the first player plays a tone
// the presenter started, the second is loaded with a Stream item whose server takes the
// connection and never answers: by "PLAYER 1-2 PFL ON" on a player that loads on demand
// (path 0), or by a script's synchronous PlayerAutoLoad (path 1). Reports the longest
// silence of the output over 5 s of the tone (goal: none) and the longest wait of a thread
// that takes the control's lock over and over meanwhile (goal: under 100 ms); within_goal
// is the share of the two goals met.
void StalledOpenInAssist(benchmark::State& ioState)
{
    audiolib::Init(0, kRate, 0);
    InstallItemAudioCreators();
    const bool pfl = ioState.range(0) == 0;
    const TSilentServer server;
    for (auto _ : ioState) {
        TBenchInstance instance;
        Ref<TBassAudioModule> audio = StartAudio(instance);
        const QStringList files = ToneFiles(instance.fDir);
        Ref<TManualDevice> device;
        Ref<TPlaybackControl> control = StreamBenchControl(instance, device);
        for (std::int32_t n = 0; n < 2; ++n) {
            TOrdinaryPlayerControl& player = control->DoGetPlayer(n);
            TPlayerControlOptions options
                = TPlayerControlOptions(player.GetOptions()).Exclude(poAutoLoad);
            player.SetOptions(pfl && n == 1 ? options.Include(poAutoLoadOnDemand) : options);
        }
        Ref<TFilePlaylistItem> tone(NewObject<TFilePlaylistItem>(&instance));
        tone->SetFilename(files[0]);
        tone->SetDuration(kToneSeconds);
        const Ref<IPlaylistItem> onAir(static_cast<IPlaylistItem*>(tone.get()));
        control->Add(Ref<IInterface>(onAir.get()));
        Ref<TStreamPlaylistItem> stream(NewObject<TStreamPlaylistItem>(&instance));
        stream->SetURL(server.URL());
        stream->SetDuration(kToneSeconds);
        stream->SetOptions({ pioNoPrebuffering });
        control->Add(Ref<IInterface>(static_cast<IPlaylistItem*>(stream.get())));
        {
            // The players go with the control: no reference outlives it.
            const Ref<IPlaylistPlayerControl> first = control->GetPlayer(0);
            first->OpenSync(onAir, {}, {});
            first->Start();
        }
        testsupport::ReadAheadFilled(1);

        std::thread script;
        TLockProbe probe(*control);
        if (pfl)
            instance.GetMessageDispatcher()->PostMessage(control->DoGetPlayer(1).GetMessageHandle(),
                NewMessage(0, QStringLiteral("EXECUTE"), { QStringLiteral("PLAYER 1-2 PFL ON") }));
        else
            script = std::thread([&] { control->PlayerAutoLoad(1, false); });
        const TSilence silence = PlayBlocks(*device, 500);
        const double lockMs = probe.Stop();
        const double gapMs = 10.0 * double(silence.Longest);
        std::printf("stalled stream opened by %s: longest silence %.0f ms, longest lock wait "
                    "%.1f ms; load %.1f\n",
            pfl ? "PFL on demand" : "a synchronous auto-load", gapMs, lockMs, LoadAverage());
        ReportFaultRow(ioState, gapMs, lockMs);
        // The open ends with its read time-out.
        if (script.joinable())
            script.join();
        StopAndRelease(instance, control, device, audio);
    }
    ItemAudioCreators() = TItemAudioCreators();
}
BENCHMARK(StalledOpenInAssist)
    ->ArgName("path")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

// CommandLoad5000: "PLAYLIST 1 LOAD" of a 5,000-entry M3U list (each entry a tone file
// the load opens) sent to a playback control on its message queue, as the remote
// controller sends it, while a thread takes the control's lock over and over (as the
// on-air window does). Reports the longest wait for the lock (goal: under 100 ms) and how
// long the load took; within_goal is 1 when the wait met its goal.
void CommandLoad5000(benchmark::State& ioState)
{
    audiolib::Init(0, kRate, 0);
    InstallItemAudioCreators();
    constexpr int kEntries = 5000;
    for (auto _ : ioState) {
        TBenchInstance instance;
        TFactory factory(&instance, PlaylistFactoryCreators());
        instance.UseFactory(&factory);
        {
            Ref<IFactory> classes(&factory);
            RegisterPlaylistItemClasses(classes);
            RegisterPlaylistStorageClasses(*classes);
        }
        Ref<TBassAudioModule> audio = StartAudio(instance);
        const QString tone = MakeTone(instance.fDir.File(QStringLiteral("entry.wav")), 0);
        const QString list = instance.fDir.File(QStringLiteral("long.m3u"));
        {
            QFile file(list);
            file.open(QIODevice::WriteOnly);
            for (int i = 0; i < kEntries; ++i)
                file.write(
                    QStringLiteral("#EXTINF:30,Entry %1\r\n%2\r\n").arg(i).arg(tone).toUtf8());
        }
        Ref<TManualDevice> device(new TManualDevice(&instance));
        instance.fPlaybackDevices->Add(Ref<IAudioDevice>(device.get()));
        Ref<TPlaybackControl> control(NewObject<TPlaybackControl>(&instance, 0));
        const auto start = std::chrono::steady_clock::now();
        double lockMs = 0;
        {
            TLockProbe probe(*control);
            instance.GetMessageDispatcher()->PostMessage(control->GetMessageHandle(),
                NewMessage(
                    0, QStringLiteral("EXECUTE"), { QStringLiteral("PLAYLIST 1 LOAD ") + list }));
            testsupport::WaitFor(
                [&] { return control->GetCount() == kEntries; }, std::chrono::seconds(300));
            lockMs = probe.Stop();
        }
        const double loadS
            = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // For comparison: one item added to the loaded list by hand.
        double editMs = 0;
        {
            TLockProbe probe(*control);
            control->Add(factory.CreateDummyPlaylistItem());
            editMs = probe.Stop();
        }
        std::printf("PLAYLIST 1 LOAD of %d entries: %d loaded in %.1f s, longest lock wait "
                    "%.1f ms (one item added to the list: %.1f ms); load %.1f\n",
            kEntries, control->GetCount() - 1, loadS, lockMs, editMs, LoadAverage());
        ioState.counters["lock_wait_ms"] = lockMs;
        ioState.counters["edit_lock_wait_ms"] = editMs;
        ioState.counters["seconds"] = loadS;
        ioState.counters["within_goal"] = lockMs < 100;
        StopAndRelease(instance, control, device, audio);
        factory.ReleaseInstance();
    }
    ItemAudioCreators() = TItemAudioCreators();
}
BENCHMARK(CommandLoad5000)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--seconds=", 10) == 0)
            gSeconds = std::atoi(argv[i] + 10);
        else if (std::strncmp(argv[i], "--hours=", 8) == 0)
            gHours = std::max(1, std::atoi(argv[i] + 8));
        else if (std::strncmp(argv[i], "--items=", 8) == 0)
            gItems = std::max(2, std::atoi(argv[i] + 8));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
