/*
 * Plays channels to JACK servers and records from them into push streams, with each server seen as
 * a numbered driver. A driver is opened by DriverInit, run by DriverStart and DriverStop, and
 * closed by DriverFree, while the JACK client behind it stays for the process. One mutex guards
 * the control calls. The process callback does not take it: it reads the driver's state, which is
 * filled before activation and emptied only after deactivation.
 */
#include "platform/audiolib/ChannelDriverLib.h"

#include "platform/audiolib/internal/CallResult.h"
#include "platform/audiolib/internal/Channel.h"
#include "platform/audiolib/internal/PushStream.h"
#include "platform/audiolib/internal/Registry.h"

#include <jack/jack.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace audiolib {

namespace {

    // The longest period the process callback serves; longer ones play silence.
    constexpr std::size_t kMaxFrames = 8192;

    // An opened driver: its client, the physical ports as listed at opening, and while
    // started the ports, channels and buffers of the process callback.
    struct TDriverState {
        // Borrowed from TDriverLib::fClients; freeing the driver does not close it.
        jack_client_t* Client = nullptr;
        // Port names, indexed by the channel numbers a TDriverLayout uses.
        std::vector<std::string> Playback;
        std::vector<std::string> Capture;
        bool Started = false;
        // Set before activation, read by the process callback, cleared after
        // deactivation.
        std::vector<jack_port_t*> Out;
        // The place in Out and In is the channel's place in the interleaved buffers, not its
        // number on the device.
        std::vector<jack_port_t*> In;
        // The shared pointers keep the channels alive while the callback uses them, even if their
        // handles are freed meanwhile.
        std::shared_ptr<TChannel> OutChannel;
        std::shared_ptr<TChannel> InChannel;
        // InChannel under its real type, so that the callback needs no cast; InChannel owns it.
        TPushStream* Push = nullptr;
        // Interleaved, with room for kMaxFrames frames, so the callback need not allocate.
        std::vector<float> OutBuffer;
        std::vector<float> InBuffer;
    };

    // A server's client for the process, and whether the server went away.
    struct TServerClient {
        jack_client_t* Client = nullptr;
        // Written on a JACK thread and read under the mutex on others, hence atomic.
        std::atomic<bool> Gone { false };
    };

    class TDriverLib {
    public:
        static TDriverLib& Instance()
        {
            // Never destroyed: drivers may still be called for at static destruction.
            static auto* instance = new TDriverLib;
            return *instance;
        }

        // Mutex held.
        QStringList Servers() const
        {
            // The default server is number 0 and the extra ones follow: with two extras the valid
            // numbers are 0 to 2. The list is built anew for each call.
            const QByteArray named = qgetenv("JACK_DEFAULT_SERVER");
            QStringList servers { named.isEmpty() ? QStringLiteral("default")
                                                  : QString::fromLocal8Bit(named) };
            servers += fExtra;
            return servers;
        }

        // The client of server iServer, opened on first use and kept for the process:
        // opening and closing clients in quick succession can hang inside the JACK
        // library, so a closed driver is one that is deactivated and has no ports.
        // nullptr when the server does not answer. Mutex held.
        jack_client_t* Client(const QString& iServer);

        std::mutex fMutex;
        QStringList fExtra;
        // Keyed by driver number; an entry exists from DriverInit to DriverFree, started or not.
        std::map<int, std::unique_ptr<TDriverState>> fOpen;
        // Keyed by server name, so a driver that is freed and opened again gets the same client.
        std::map<QString, std::unique_ptr<TServerClient>> fClients;
    };

    void Quiet(const char*) { }

    // A client of server iServer, nullptr when it does not answer.
    jack_client_t* OpenClient(const QString& iServer)
    {
        // JACK's message handlers are global to the library, so they are replaced once, before the
        // first client is opened.
        static std::once_flag sQuiet;
        std::call_once(sQuiet, [] {
            jack_set_error_function(&Quiet);
            jack_set_info_function(&Quiet);
        });
        const QByteArray server = iServer.toLocal8Bit();
        jack_status_t status {};
        // JackNoStartServer makes a missing server an error instead of launching one.
        // JackServerName is what makes the library read the last argument.
        return jack_client_open("Quorvane",
            static_cast<jack_options_t>(JackNoStartServer | JackServerName), &status,
            server.constData());
    }

    // // the server's thread, when it goes away
    void OnShutdown(void* iUser)
    {
        // Only the flag is set here; Client() replaces the entry the next time the server is asked
        // for.
        static_cast<TServerClient*>(iUser)->Gone.store(true, std::memory_order_release);
    }

    jack_client_t* TDriverLib::Client(const QString& iServer)
    {
        const auto it = fClients.find(iServer);
        if (it != fClients.end()) {
            if (!it->second->Gone.load(std::memory_order_acquire))
                return it->second->Client;
            // The server went away: the old client is left to the library (its
            // shutdown procedure still holds the entry) and a new one is opened.
            it->second.release();
            fClients.erase(it);
        }
        // Nothing is stored on failure, so the next call tries the server again.
        jack_client_t* client = OpenClient(iServer);
        if (!client)
            return nullptr;
        // JACK keeps the raw pointer, so the entry lives on the heap, where moving its owner into
        // the map does not change its address.
        auto entry = std::make_unique<TServerClient>();
        entry->Client = client;
        jack_on_shutdown(client, &OnShutdown, entry.get());
        fClients[iServer] = std::move(entry);
        return client;
    }

    std::vector<std::string> PhysicalPorts(jack_client_t* iClient, unsigned long iFlags)
    {
        std::vector<std::string> result;
        // JACK gives a null-terminated array, or null when nothing matches, which leaves the
        // result empty. The names are copied before the array is freed.
        const char** ports = jack_get_ports(
            iClient, nullptr, JACK_DEFAULT_AUDIO_TYPE, JackPortIsPhysical | iFlags);
        for (const char** p = ports; p && *p; ++p)
            result.emplace_back(*p);
        jack_free(ports);
        return result;
    }

    // // the server's process thread
    int Process(jack_nframes_t iFrames, void* iUser) noexcept
    {
        auto* state = static_cast<TDriverState*>(iUser);
        const std::size_t frames = iFrames;
        const std::size_t outs = state->Out.size();
        if (outs > 0) {
            int got = 0;
            // A period above kMaxFrames would not fit the buffer, so nothing is pulled and got
            // stays 0.
            if (state->OutChannel && frames <= kMaxFrames) {
                // An exception leaving this noexcept callback would end the program, so a Pull
                // that throws becomes silence.
                try {
                    // Pull answers -1 at the end and 0 when the channel is locked; both come out
                    // as 0 frames.
                    got = std::max(
                        0, state->OutChannel->Pull(state->OutBuffer.data(), int(frames), true));
                } catch (...) {
                    got = 0;
                }
            }
            const float* from = state->OutBuffer.data();
            for (std::size_t c = 0; c < outs; ++c) {
                auto* to = static_cast<float*>(jack_port_get_buffer(state->Out[c], iFrames));
                // Splits the interleaved block into one buffer per port: with 2 outputs, frame 3
                // of channel 1 is sample 7. Frames beyond got are zeroed, since the port buffer
                // has to be filled for the whole period.
                for (std::size_t i = 0; i < frames; ++i)
                    to[i] = i < std::size_t(got) ? from[i * outs + c] : 0.0f;
            }
        }
        const std::size_t ins = state->In.size();
        // A period above kMaxFrames is not recorded at all.
        if (ins > 0 && state->Push && frames <= kMaxFrames) {
            float* to = state->InBuffer.data();
            for (std::size_t c = 0; c < ins; ++c) {
                const auto* from
                    = static_cast<const float*>(jack_port_get_buffer(state->In[c], iFrames));
                // The reverse of the output step: the ports are woven into one interleaved block
                // for the push stream.
                for (std::size_t i = 0; i < frames; ++i)
                    to[i * ins + c] = from[i];
            }
            state->Push->PushFrames(to, iFrames);
        }
        return 0;
    }

    // The opened driver iDriver, nullptr with Init. Mutex held.
    TDriverState* FindOpen(TDriverLib& iLib, int iDriver)
    {
        const auto it = iLib.fOpen.find(iDriver);
        if (it == iLib.fOpen.end()) {
            TRegistry::SetError(TErrorCode::Init);
            return nullptr;
        }
        return it->second.get();
    }

    // Runs iAction(lib, state) on the opened driver iDriver under the lock; false with
    // Init when it is not open.
    template <class F> bool WithOpen(int iDriver, F&& iAction)
    {
        // The lock is held while iAction runs, and std::mutex is not recursive, so an action must
        // not call another function of this file that takes it. iAction reports its own error or
        // success.
        auto& lib = TDriverLib::Instance();
        std::lock_guard lock(lib.fMutex);
        TDriverState* state = FindOpen(lib, iDriver);
        return state && iAction(lib, state);
    }

    // Unregisters the ports and lets go of the channels. Mutex held; client inactive.
    void DropPorts(TDriverState& ioState)
    {
        // The ports are unregistered while the client is still known. The channels go last, and
        // releasing them here may destroy them if nobody else holds them.
        for (jack_port_t* port : ioState.Out)
            jack_port_unregister(ioState.Client, port);
        for (jack_port_t* port : ioState.In)
            jack_port_unregister(ioState.Client, port);
        ioState.Out.clear();
        ioState.In.clear();
        ioState.OutChannel.reset();
        ioState.InChannel.reset();
        ioState.Push = nullptr;
    }

    // Stops the client and drops its ports. Mutex held.
    void Deactivate(TDriverState& ioState)
    {
        // jack_deactivate comes first because the callback reads what DropPorts clears. On a
        // driver that is not started there is nothing to stop and the lists are empty.
        if (ioState.Started)
            jack_deactivate(ioState.Client);
        ioState.Started = false;
        DropPorts(ioState);
    }

    // Registers iChannels ports named iForm with their channel number from 1.
    bool RegisterPorts(TDriverState& ioState, const std::vector<int>& iChannels, const char* iForm,
        unsigned long iFlags, std::vector<jack_port_t*>& oPorts)
    {
        // On failure the ports registered so far stay in oPorts, for DropPorts to unregister.
        // Channel 0 with the form "out_%1" becomes "out_1".
        for (int channel : iChannels) {
            const std::string name = QString::fromLatin1(iForm).arg(channel + 1).toStdString();
            jack_port_t* port = jack_port_register(
                ioState.Client, name.c_str(), JACK_DEFAULT_AUDIO_TYPE, iFlags, 0);
            if (!port)
                return false;
            oPorts.push_back(port);
        }
        return true;
    }

} // namespace

void SetDriverServers(const QStringList& iServers)
{
    auto& lib = TDriverLib::Instance();
    std::lock_guard lock(lib.fMutex);
    // Replaces the earlier extras. Drivers already open keep their number and client.
    lib.fExtra = iServers;
}

bool DriverGetDeviceInfo(int iDriver, TDriverInfo& oInfo)
{
    auto& lib = TDriverLib::Instance();
    std::lock_guard lock(lib.fMutex);
    // Only the list is consulted; the server is not contacted, so a driver listed here may still
    // fail in DriverInit.
    const QStringList servers = lib.Servers();
    if (iDriver < 0 || iDriver >= servers.size())
        return calls::Fail(TErrorCode::Device, false);
    oInfo.Driver = servers[iDriver];
    oInfo.Name = QStringLiteral("JACK: ") + servers[iDriver];
    return calls::Succeed(true);
}

bool DriverInit(int iDriver)
{
    auto& lib = TDriverLib::Instance();
    std::lock_guard lock(lib.fMutex);
    const QStringList servers = lib.Servers();
    if (iDriver < 0 || iDriver >= servers.size())
        return calls::Fail(TErrorCode::Device, false);
    if (lib.fOpen.count(iDriver))
        return calls::Fail(TErrorCode::Already, false);
    auto state = std::make_unique<TDriverState>();
    state->Client = lib.Client(servers[iDriver]);
    if (!state->Client)
        return calls::Fail(TErrorCode::Device, false);
    // JACK names directions from the port's side: a playback port takes audio in, a capture port
    // gives it out. The lists are taken once, so ports that appear later show up only after
    // DriverFree and DriverInit.
    state->Playback = PhysicalPorts(state->Client, JackPortIsInput);
    state->Capture = PhysicalPorts(state->Client, JackPortIsOutput);
    lib.fOpen[iDriver] = std::move(state);
    return calls::Succeed(true);
}

bool DriverFree(int iDriver)
{
    return WithOpen(iDriver, [&](TDriverLib& lib, TDriverState* state) {
        // The callback holds a raw pointer to this state, so the client must be stopped before the
        // entry is erased.
        Deactivate(*state);
        lib.fOpen.erase(iDriver);
        return calls::Succeed(true);
    });
}

bool DriverGetInfo(int iDriver, TDriverChannelsInfo& oInfo)
{
    return WithOpen(iDriver, [&](TDriverLib& lib, TDriverState* state) {
        // The port counts date from opening, while rate and buffer size are asked from the server
        // each time.
        oInfo.Outputs = static_cast<std::uint32_t>(state->Playback.size());
        oInfo.Inputs = static_cast<std::uint32_t>(state->Capture.size());
        oInfo.Rate = jack_get_sample_rate(state->Client);
        oInfo.BufferFrames = jack_get_buffer_size(state->Client);
        return calls::Succeed(true);
    });
}

bool DriverChannelGetName(int iDriver, bool iInput, int iChannel, QString& oName)
{
    return WithOpen(iDriver, [&](TDriverLib& lib, TDriverState* state) {
        // The index counts from 0 within the chosen direction.
        const std::vector<std::string>& ports = iInput ? state->Capture : state->Playback;
        if (iChannel < 0 || iChannel >= static_cast<int>(ports.size()))
            return calls::Fail(TErrorCode::IllegalParam, false);
        oName = QString::fromStdString(ports[static_cast<std::size_t>(iChannel)]);
        return calls::Succeed(true);
    });
}

bool DriverStart(int iDriver, const TDriverLayout& iLayout)
{
    return WithOpen(iDriver, [&](TDriverLib& lib, TDriverState* state) {
        if (state->Started)
            return calls::Fail(TErrorCode::Already, false);
        const std::uint32_t rate = jack_get_sample_rate(state->Client);
        // Checks one direction and finds its channel. An empty list means the direction is unused:
        // it passes, its handle is not looked at and oChannel stays null. Otherwise the channel
        // must have the server's rate, as nothing is resampled here, and as many channels as the
        // list: outputs {2, 3} need a stereo channel.
        auto check
            = [&](const std::vector<int>& iChannels, THandle iHandle,
                  const std::vector<std::string>& iPorts, std::shared_ptr<TChannel>& oChannel) {
                  if (iChannels.empty())
                      return true;
                  for (int c : iChannels)
                      if (c < 0 || c >= static_cast<int>(iPorts.size()))
                          return calls::Fail(TErrorCode::IllegalParam, false);
                  oChannel = TRegistry::Instance().FindChannel(iHandle);
                  if (!oChannel)
                      return calls::Fail(TErrorCode::Handle, false);
                  if (oChannel->Rate() != rate || oChannel->Channels() != iChannels.size())
                      return calls::Fail(TErrorCode::Format, false);
                  return true;
              };
        std::shared_ptr<TChannel> out;
        std::shared_ptr<TChannel> in;
        if (!check(iLayout.Outputs, iLayout.OutputChannel, state->Playback, out)
            || !check(iLayout.Inputs, iLayout.InputChannel, state->Capture, in))
            return false;
        // Recorded frames are handed over by PushFrames, so an input channel has to be a push
        // stream.
        TPushStream* push = in ? dynamic_cast<TPushStream*>(in.get()) : nullptr;
        if (in && !push)
            return calls::Fail(TErrorCode::NotAvailable, false);

        // Allocated before activation, as the callback writes straight into them: two outputs take
        // 16384 floats.
        state->OutBuffer.assign(kMaxFrames * iLayout.Outputs.size(), 0.0f);
        state->InBuffer.assign(kMaxFrames * iLayout.Inputs.size(), 0.0f);
        if (!RegisterPorts(*state, iLayout.Outputs, "out_%1", JackPortIsOutput, state->Out)
            || !RegisterPorts(*state, iLayout.Inputs, "in_%1", JackPortIsInput, state->In)) {
            DropPorts(*state);
            return calls::Fail(TErrorCode::Driver, false);
        }
        // Done before activation, after which the callback may pull at any moment.
        if (out)
            out->PrepareRealTime();
        state->OutChannel = std::move(out);
        state->InChannel = std::move(in);
        state->Push = push;
        // JACK accepts a process callback only for an inactive client. Started is still false if
        // this fails, so dropping the ports is enough.
        if (jack_set_process_callback(state->Client, &Process, state) != 0
            || jack_activate(state->Client) != 0) {
            DropPorts(*state);
            return calls::Fail(TErrorCode::Driver, false);
        }
        // Set before connecting, so that Deactivate really stops the client if a connection fails.
        state->Started = true;
        bool connected = true;
        // JACK connects only ports of an active client, which is why this follows activation. The
        // source comes first: our output to a playback port, and below a capture port to our
        // input. After the first failure no further connection is tried.
        for (std::size_t i = 0; i < state->Out.size(); ++i)
            connected = connected
                && jack_connect(state->Client, jack_port_name(state->Out[i]),
                       state->Playback[static_cast<std::size_t>(iLayout.Outputs[i])].c_str())
                    == 0;
        for (std::size_t i = 0; i < state->In.size(); ++i)
            connected = connected
                && jack_connect(state->Client,
                       state->Capture[static_cast<std::size_t>(iLayout.Inputs[i])].c_str(),
                       jack_port_name(state->In[i]))
                    == 0;
        if (!connected) {
            Deactivate(*state);
            return calls::Fail(TErrorCode::Driver, false);
        }
        return calls::Succeed(true);
    });
}

bool DriverStop(int iDriver)
{
    return WithOpen(iDriver, [&](TDriverLib& lib, TDriverState* state) {
        // The driver stays open and can be started again; stopping one that is not started
        // succeeds too.
        Deactivate(*state);
        return calls::Succeed(true);
    });
}

bool DriverIsStarted(int iDriver)
{
    return WithOpen(iDriver, [&](TDriverLib& lib, TDriverState* state) {
        calls::Succeed(true);
        // False can mean stopped or not open; in the second case FindOpen has set Init.
        return state->Started;
    });
}

double DriverGetCPULoad()
{
    auto& lib = TDriverLib::Instance();
    std::lock_guard lock(lib.fMutex);
    // The highest load among the started drivers, in percent, or -1 when none is started.
    double load = -1;
    for (const auto& [number, state] : lib.fOpen)
        if (state->Started && state->Client)
            load = std::max(load, double(jack_cpu_load(state->Client)));
    return load;
}

bool DriverGetClientName(int iDriver, QString& oName)
{
    return WithOpen(iDriver, [&](TDriverLib& lib, TDriverState* state) {
        // JACK may alter the requested name to keep it unique on the server, so the real one is
        // asked for.
        oName = QString::fromUtf8(jack_get_client_name(state->Client));
        return calls::Succeed(true);
    });
}

} // namespace audiolib
