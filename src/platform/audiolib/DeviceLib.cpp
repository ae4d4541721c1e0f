/*
 * Keeps two tables of initialized devices, outputs and inputs, keyed by device number and guarded
 * by one mutex. Initializing only adds a table entry; the driver's stream is opened later, by
 * ChannelPlay or RecordStart, through the device manager. Calls that name no device resolve to the
 * calling thread's choice or else to the last one initialized, so Init or RecordInit has to come
 * first. Recorded blocks travel the other way, from the input device through OnRecorded to the
 * caller's procedure, without taking the mutex.
 */
#include "platform/audiolib/DeviceLib.h"

#include "platform/audiolib/internal/Channel.h"
#include "platform/audiolib/DeviceManager.h"
#include "platform/audiolib/internal/Registry.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>

namespace audiolib {

namespace {

    // One initialized output. Device stays null until the first ChannelPlay, and Playing is 0
    // while no channel is set. Rate is only what GetInfo reports: the stream itself runs at the
    // rate of the channel played.
    struct TOutput {
        std::uint32_t Rate = 0;
        std::unique_ptr<TOutputDevice> Device;
        THandle Playing = 0;
        bool Paused = false;
    };

    // What OnRecorded needs for each block. The input device holds a raw pointer to it while
    // recording, so it must outlive the device's Start to Stop span.
    struct TRecording {
        THandle Handle = 0;
        TRecordDataProc* Proc = nullptr;
        void* User = nullptr;
        std::uint32_t Channels = 0;
        std::atomic<bool> Stopped { false }; // the procedure asked to stop
    };

    // Members are destroyed in reverse order, so Recording would go before Device. Call
    // StopRecording before erasing an entry, so that the device is stopped while its recording
    // still exists.
    struct TInput {
        std::unique_ptr<TInputDevice> Device;
        std::unique_ptr<TRecording> Recording;
    };

    class TDeviceLib {
    public:
        static TDeviceLib& Instance()
        {
            // Never destroyed: devices may still be called for at static destruction.
            static auto* instance = new TDeviceLib;
            return *instance;
        }

        std::mutex Mutex;
        std::unique_ptr<TDeviceManager> Manager;
        std::map<int, TOutput> Outputs;
        std::map<int, TInput> Inputs;
        int LastOutput = -1;
        int LastInput = -1;

        // Mutex held.
        TDeviceManager& Devices()
        {
            // The manager is created on first use, which is when the system back-ends are probed.
            // SetDeviceBackends called earlier installs its own manager and so avoids that
            // probing.
            if (!Manager)
                Manager = std::make_unique<TDeviceManager>(TDeviceManager::SystemBackends());
            return *Manager;
        }
    };

    // The calling thread's choice, -1 for none. Other threads cannot reset it, so it may name a
    // device that has since been freed.
    thread_local int tOutput = -1;
    thread_local int tInput = -1;

    bool Fail(TErrorCode iCode)
    {
        TRegistry::SetError(iCode);
        return false;
    }

    bool Ok()
    {
        TRegistry::SetError(TErrorCode::OK);
        return true;
    }

    // The thread's current device of iOpen (the last one opened where the thread chose
    // none), nullptr with Init. Mutex held.
    template <class TOpen>
    TOpen* Current(std::map<int, TOpen>& iOpen, int iCurrent, int iLast, int* oNumber)
    {
        // The fallback applies only where the thread chose nothing. With a choice of 2 and a last
        // device of 1, freeing 2 from another thread makes this lookup fail with Init instead of
        // moving to 1.
        const int n = iCurrent >= 0 ? iCurrent : iLast;
        const auto it = iOpen.find(n);
        if (it == iOpen.end()) {
            TRegistry::SetError(TErrorCode::Init);
            return nullptr;
        }
        if (oNumber)
            *oNumber = n;
        return &it->second;
    }

    // The current output or input, nullptr with Init. Mutex held.
    TOutput* CurrentOutput(TDeviceLib& iLib, int* oNumber = nullptr)
    {
        return Current(iLib.Outputs, tOutput, iLib.LastOutput, oNumber);
    }
    TInput* CurrentInput(TDeviceLib& iLib, int* oNumber = nullptr)
    {
        return Current(iLib.Inputs, tInput, iLib.LastInput, oNumber);
    }

    // The number of the thread's current output or input (as iCurrent finds it), -1 with
    // Init.
    template <class TOpen> int CurrentNumber(TOpen* (*iCurrent)(TDeviceLib&, int*))
    {
        auto& lib = TDeviceLib::Instance();
        std::lock_guard lock(lib.Mutex);
        int n = -1;
        if (!iCurrent(lib, &n))
            return -1;
        Ok();
        return n;
    }

    // Forgets device iNumber, erased from iOpen: the last one opened and the thread's
    // current one move off it. Mutex held.
    template <class TOpen>
    void Forget(const std::map<int, TOpen>& iOpen, int iNumber, int& ioLast, int& ioCurrent)
    {
        if (ioLast == iNumber)
            ioLast = iOpen.empty() ? -1 : iOpen.rbegin()->first;
        if (ioCurrent == iNumber)
            ioCurrent = -1;
    }

    // Makes device iDevice (of iCount, opened in iOpen) the thread's current one. Mutex held.
    template <class TOpen>
    bool Select(int iDevice, int iCount, const std::map<int, TOpen>& iOpen, int& oCurrent)
    {
        // The range is tested first so that a number outside the list gives Device, while a listed
        // but uninitialized one gives Init.
        if (iDevice < 0 || iDevice >= iCount)
            return Fail(TErrorCode::Device);
        if (!iOpen.count(iDevice))
            return Fail(TErrorCode::Init);
        oCurrent = iDevice;
        return Ok();
    }

    // The device is stopped before the recording is freed because OnRecorded works on a raw
    // pointer to it. The stopped device stays in the entry until the next RecordStart replaces it
    // or the entry is erased.
    void StopRecording(TInput& ioInput)
    {
        if (ioInput.Device)
            ioInput.Device->Stop();
        ioInput.Recording.reset();
    }

    // // the recording thread
    void OnRecorded(const float* iSamples, std::uint32_t iFrames, void* iUser)
    {
        auto* recording = static_cast<TRecording*>(iUser);
        // Once the procedure has returned false, further blocks are dropped here. The device
        // itself is not stopped and the input still counts as recording, so ChannelStop or
        // RecordFree is needed before another RecordStart. Relaxed order is enough, as the flag
        // publishes no other data.
        if (recording->Stopped.load(std::memory_order_relaxed))
            return;
        // The length is in bytes, at 4 per float sample: 480 frames of 2 channels give 3840.
        if (!recording->Proc(
                recording->Handle, iSamples, iFrames * recording->Channels * 4, recording->User))
            recording->Stopped.store(true, std::memory_order_relaxed);
    }

} // namespace

bool SetConfig(std::uint32_t iOption, std::uint32_t iValue)
{
    auto& lib = TDeviceLib::Instance();
    std::lock_guard lock(lib.Mutex);
    // One field of a copy is changed and the whole set is then checked, so order matters when both
    // values change. From a buffer of 100 and a period of 10, setting the buffer to 10 fails
    // unless the period is lowered first. An output that is already open keeps its settings until
    // ChannelPlay has to reopen it.
    TDeviceSettings s = lib.Devices().DefaultSettings();
    if (iOption == config::Buffer)
        s.BufferMs = iValue;
    else if (iOption == config::UpdatePeriod)
        s.PeriodMs = iValue;
    else
        return Fail(TErrorCode::IllegalType);
    TErrorCode error;
    if (!lib.Devices().SetDefaultSettings(s, error))
        return Fail(error);
    return Ok();
}

std::uint32_t GetConfig(std::uint32_t iOption)
{
    auto& lib = TDeviceLib::Instance();
    std::lock_guard lock(lib.Mutex);
    const TDeviceSettings s = lib.Devices().DefaultSettings();
    if (iOption != config::Buffer && iOption != config::UpdatePeriod) {
        Fail(TErrorCode::IllegalType);
        return 0xFFFFFFFFu;
    }
    Ok();
    return iOption == config::Buffer ? s.BufferMs : s.PeriodMs;
}

void SetDeviceBackends(std::vector<std::unique_ptr<TDeviceBackend>> iBackends)
{
    auto& lib = TDeviceLib::Instance();
    std::lock_guard lock(lib.Mutex);
    // The recordings are stopped and the devices destroyed before the manager is replaced, because
    // the old manager owns the back-ends that opened them.
    for (auto& [n, input] : lib.Inputs)
        StopRecording(input);
    lib.Inputs.clear();
    lib.Outputs.clear();
    lib.LastOutput = lib.LastInput = -1;
    tOutput = tInput = -1;
    lib.Manager = std::make_unique<TDeviceManager>(std::move(iBackends));
    Ok();
}

std::vector<std::pair<QString, double>> GetOutputCPULoads()
{
    auto& lib = TDeviceLib::Instance();
    std::lock_guard lock(lib.Mutex);
    std::vector<std::pair<QString, double>> loads;
    for (const QString& name : lib.Devices().BackendNames())
        loads.emplace_back(name, -1);
    loads.emplace_back(QStringLiteral("Silent"), -1);
    for (const auto& [number, output] : lib.Outputs) {
        TDeviceInfo info;
        TErrorCode error;
        // Outputs without a stream, or with a negative load because nothing was measured yet, are
        // skipped, so they leave their back-end at -1 instead of adding to it.
        if (!output.Device || output.Device->CPULoad() < 0
            || !lib.Devices().GetOutputInfo(number, info, error))
            continue;
        // The driver names the back-end first ("PortAudio/ALSA").
        const QString backend = info.Driver.section(u'/', 0, 0);
        for (auto& [name, load] : loads)
            if (name == backend)
                load = std::max(load, 0.0) + output.Device->CPULoad() * 100;
    }
    Ok();
    return loads;
}

bool GetDeviceInfo(int iDevice, TDeviceInfo& oInfo)
{
    auto& lib = TDeviceLib::Instance();
    std::lock_guard lock(lib.Mutex);
    TErrorCode error;
    if (!lib.Devices().GetOutputInfo(iDevice, oInfo, error))
        return Fail(TErrorCode::Device);
    // The manager does not know which devices are initialized, so the flag is added here from the
    // table.
    if (lib.Outputs.count(iDevice))
        oInfo.Flags |= devflag::Init;
    return Ok();
}

bool RecordGetDeviceInfo(int iDevice, TDeviceInfo& oInfo)
{
    auto& lib = TDeviceLib::Instance();
    std::lock_guard lock(lib.Mutex);
    TErrorCode error;
    if (!lib.Devices().GetInputInfo(iDevice, oInfo, error))
        return Fail(TErrorCode::Device);
    if (lib.Inputs.count(iDevice))
        oInfo.Flags |= devflag::Init;
    return Ok();
}

bool Init(int iDevice, std::uint32_t iRate, std::uint32_t)
{
    auto& lib = TDeviceLib::Instance();
    std::lock_guard lock(lib.Mutex);
    TDeviceInfo info;
    TErrorCode error;
    if (!lib.Devices().GetOutputInfo(iDevice, info, error))
        return Fail(TErrorCode::Device);
    if (lib.Outputs.count(iDevice))
        return Fail(TErrorCode::Already);
    // No driver is touched here, so a device that cannot be opened shows up only in ChannelPlay.
    // The third parameter is ignored.
    TOutput& output = lib.Outputs[iDevice];
    output.Rate = iRate ? iRate : (info.Rate ? info.Rate : 44100);
    lib.LastOutput = tOutput = iDevice;
    return Ok();
}

bool Free()
{
    auto& lib = TDeviceLib::Instance();
    std::unique_ptr<TOutputDevice> device;
    {
        std::lock_guard lock(lib.Mutex);
        int n = -1;
        TOutput* output = CurrentOutput(lib, &n);
        if (!output)
            return false;
        // The device is moved out of the entry so that erasing it does not destroy the device
        // under the mutex. It is stopped and closed after the lock is released, leaving other
        // threads free to use the library meanwhile.
        device = std::move(output->Device);
        lib.Outputs.erase(n);
        Forget(lib.Outputs, n, lib.LastOutput, tOutput);
    }
    if (device)
        device->Stop();
    return Ok();
}

bool SetDevice(int iDevice)
{
    auto& lib = TDeviceLib::Instance();
    std::lock_guard lock(lib.Mutex);
    return Select(iDevice, lib.Devices().OutputCount(), lib.Outputs, tOutput);
}

int GetDevice()
{
    return CurrentNumber(&CurrentOutput);
}

bool GetInfo(TOutputInfo& oInfo)
{
    auto& lib = TDeviceLib::Instance();
    std::lock_guard lock(lib.Mutex);
    int n = -1;
    TOutput* output = CurrentOutput(lib, &n);
    if (!output)
        return false;
    TDeviceInfo info;
    TErrorCode error;
    lib.Devices().GetOutputInfo(n, info, error);
    // Before the first ChannelPlay there is no stream, so the default settings and the channel
    // count from the device list are reported instead.
    const TDeviceSettings s
        = output->Device ? output->Device->Settings() : lib.Devices().DefaultSettings();
    oInfo.Speakers = output->Device ? s.Channels : info.Channels;
    oInfo.Rate = output->Rate;
    oInfo.BufferMs = s.BufferMs;
    oInfo.PeriodMs = s.PeriodMs;
    return Ok();
}

bool Start()
{
    auto& lib = TDeviceLib::Instance();
    std::lock_guard lock(lib.Mutex);
    TOutput* output = CurrentOutput(lib);
    if (!output)
        return false;
    // The pause is lifted even if the driver then fails to start. With no stream or no channel set
    // there is nothing to start, and the call still succeeds.
    output->Paused = false;
    if (output->Device && output->Playing && !output->Device->Start())
        return Fail(TErrorCode::Driver);
    return Ok();
}

bool Stop()
{
    auto& lib = TDeviceLib::Instance();
    std::lock_guard lock(lib.Mutex);
    TOutput* output = CurrentOutput(lib);
    if (!output)
        return false;
    // The mark also counts before a stream exists: ChannelPlay refuses with Start until the pause
    // is lifted.
    output->Paused = true;
    if (output->Device)
        output->Device->Stop();
    return Ok();
}

bool ChannelPlay(THandle iChannel, bool iRestart)
{
    // The shared pointer keeps the channel alive for the whole call, even if its handle is freed
    // meanwhile.
    std::shared_ptr<TChannel> channel = TRegistry::Instance().FindChannel(iChannel);
    if (!channel)
        return Fail(TErrorCode::Handle);
    if (channel->Flags() & flags::StreamDecode)
        return Fail(TErrorCode::Decode);
    auto& lib = TDeviceLib::Instance();
    std::lock_guard lock(lib.Mutex);
    int n = -1;
    TOutput* output = CurrentOutput(lib, &n);
    if (!output)
        return false;
    // A handle left in Playing blocks the output only while the registry still finds its channel.
    // Once that channel is freed, another one can take over without ChannelStop.
    if (output->Playing && output->Playing != iChannel
        && TRegistry::Instance().FindChannel(output->Playing))
        return Fail(TErrorCode::NotAvailable);
    if (output->Paused)
        return Fail(TErrorCode::Start);
    if (iRestart) {
        // A channel that cannot seek is not an error: it plays on from its present position.
        TErrorCode ignored;
        channel->SetPositionFrames(0, ignored);
    }
    TDeviceSettings s = lib.Devices().DefaultSettings();
    s.Rate = channel->Rate();
    s.Channels = channel->Channels();
    // The stream is reused while rate and channel count match. Going from a 44100 Hz stereo
    // channel to a 48000 Hz one reopens it, but a changed buffer length or period alone does not.
    const bool reopen = !output->Device || output->Device->IsFailed()
        || output->Device->Settings().Rate != s.Rate
        || output->Device->Settings().Channels != s.Channels;
    if (reopen) {
        // The old stream is closed before the new one is opened, so the two never hold the device
        // together. If opening fails, Device stays null and the next call tries again.
        output->Device.reset();
        TErrorCode error;
        QString text;
        output->Device = lib.Devices().OpenOutput(n, s, error, text);
        if (!output->Device)
            return Fail(error == TErrorCode::Format ? TErrorCode::Format : TErrorCode::Driver);
    }
    TErrorCode error;
    if (!output->Device->SetSource(channel, error))
        return Fail(error);
    // Set before starting, so that after a driver failure Start can retry this channel and
    // ChannelStop can still find it.
    output->Playing = iChannel;
    if (!output->Device->Start())
        return Fail(TErrorCode::Driver);
    return Ok();
}

bool ChannelStop(THandle iChannel)
{
    auto& lib = TDeviceLib::Instance();
    std::lock_guard lock(lib.Mutex);
    for (auto& [n, output] : lib.Outputs) {
        // The test for a nonzero handle matters because idle outputs have Playing at 0, which a
        // zero handle would match. All outputs are searched, not just the current one, and the
        // stream stays open with no source.
        if (output.Playing == iChannel && iChannel) {
            TErrorCode error;
            if (output.Device)
                output.Device->SetSource(nullptr, error);
            output.Playing = 0;
            return Ok();
        }
    }
    for (auto& [n, input] : lib.Inputs) {
        if (input.Recording && input.Recording->Handle == iChannel && iChannel) {
            StopRecording(input);
            return Ok();
        }
    }
    return Fail(TErrorCode::Handle);
}

bool RecordInit(int iDevice)
{
    auto& lib = TDeviceLib::Instance();
    std::lock_guard lock(lib.Mutex);
    if (iDevice < 0 || iDevice >= lib.Devices().InputCount())
        return Fail(TErrorCode::Device);
    if (lib.Inputs.count(iDevice))
        return Fail(TErrorCode::Already);
    // Indexing inserts an empty entry; the input is opened by RecordStart.
    lib.Inputs[iDevice];
    lib.LastInput = tInput = iDevice;
    return Ok();
}

bool RecordFree()
{
    auto& lib = TDeviceLib::Instance();
    std::lock_guard lock(lib.Mutex);
    int n = -1;
    TInput* input = CurrentInput(lib, &n);
    if (!input)
        return false;
    StopRecording(*input);
    lib.Inputs.erase(n);
    Forget(lib.Inputs, n, lib.LastInput, tInput);
    return Ok();
}

bool RecordSetDevice(int iDevice)
{
    auto& lib = TDeviceLib::Instance();
    std::lock_guard lock(lib.Mutex);
    return Select(iDevice, lib.Devices().InputCount(), lib.Inputs, tInput);
}

int RecordGetDevice()
{
    return CurrentNumber(&CurrentInput);
}

THandle RecordStart(std::uint32_t iRate, std::uint32_t iChannels, std::uint32_t iFlags,
    TRecordDataProc* iProc, void* iUser)
{
    auto& lib = TDeviceLib::Instance();
    std::lock_guard lock(lib.Mutex);
    int n = -1;
    TInput* current = CurrentInput(lib, &n);
    if (!current)
        return 0;
    TInput& input = *current;
    if (input.Recording) {
        Fail(TErrorCode::NotAvailable);
        return 0;
    }
    if (!iProc || iRate == 0 || iChannels == 0) {
        Fail(TErrorCode::IllegalParam);
        return 0;
    }
    TDeviceSettings s = lib.Devices().DefaultSettings();
    s.Rate = iRate;
    s.Channels = iChannels;
    const std::uint32_t period = iFlags >> 16;
    // The upper half of the flags overrides the default period for this recording only: 20 << 16
    // gives 20 ms.
    if (period)
        s.PeriodMs = period;
    // An overridden period may reach or exceed the default buffer, which must stay longer. A
    // period of 200 with a buffer of 100 gives a buffer of 400.
    if (s.BufferMs <= s.PeriodMs)
        s.BufferMs = s.PeriodMs * 2;
    TErrorCode error;
    QString text;
    input.Device.reset();
    input.Device = lib.Devices().OpenInput(n, s, error, text);
    if (!input.Device) {
        Fail(error == TErrorCode::Format ? TErrorCode::Format : TErrorCode::Driver);
        return 0;
    }
    auto recording = std::make_unique<TRecording>();
    recording->Handle = TRegistry::Instance().NewHandle();
    recording->Proc = iProc;
    recording->User = iUser;
    recording->Channels = iChannels;
    TRecording* r = recording.get();
    // The recording is stored before the device starts, since the first block may arrive before
    // Start returns. Moving the unique_ptr leaves the object where it is, so r stays valid.
    input.Recording = std::move(recording);
    if (!input.Device->Start(&OnRecorded, r)) {
        input.Recording.reset();
        Fail(TErrorCode::Driver);
        return 0;
    }
    Ok();
    return r->Handle;
}

} // namespace audiolib
