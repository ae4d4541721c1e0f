/*
 * Keeps one process-wide table of the PulseAudio sinks and sources and a map of the opened ones,
 * and serves the endpoint functions from both. A listing merges the server's report into the
 * table, where an endpoint's index is its number, so entries are never removed. EndpointInit fills
 * the map that start, stop, query and free then work on. The server's change and failure callbacks
 * do little more than post a semaphore; the watcher thread wakes on it, lists again, works out the
 * differences and calls the notification procedure. fMutex guards table and map, fNotifyMutex the
 * procedure, and no thread holds both at once.
 */
#include "platform/audiolib/EndpointLib.h"

#include "platform/thread/GuardedThread.h"

#include "platform/audiolib/PulseAudioBackend.h"
#include "platform/audiolib/internal/CallResult.h"
#include "platform/audiolib/internal/Channel.h"
#include "platform/audiolib/internal/PushStream.h"
#include "platform/audiolib/internal/Registry.h"

#include <pthread.h>
#include <semaphore.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace audiolib {

namespace {

    // An endpoint as listed, with what the watcher last reported of it.
    struct TKnownEndpoint {
        TEndpointInfo Info;
        // Starts false, so an endpoint first seen by the watcher is reported as Enabled.
        bool NotifiedEnabled = false;
    };

    // An initialized endpoint.
    struct TOpenEndpoint {
        int Number = -1;
        std::unique_ptr<TOutputDevice> Output;
        std::unique_ptr<TInputDevice> Input;
        // Set for an input only; an output hands its channel to SetSource. EndpointFree closes the
        // streams before this reference goes, so Push stays valid as long as recorded frames can
        // arrive.
        std::shared_ptr<TChannel> Channel;
        TPushStream* Push = nullptr; // the input's stream, kept alive by Channel
        TEndpointStreamInfo Info;
        std::atomic<bool> Failed { false }; // set on the event thread
        // Touched only in Changes under fMutex, so unlike Failed it need not be atomic. It limits
        // a failed endpoint to one Fail notification.
        bool FailNotified = false;
    };

    using TChange = std::pair<std::uint32_t, int>; // code, endpoint

    // EndpointSetNotify takes fWatcherMutex first, then fNotifyMutex and fMutex one after the
    // other. Watch never takes fWatcherMutex, which is what allows EndpointSetNotify to join the
    // thread while holding it.
    class TEndpointLib {
    public:
        static TEndpointLib& Instance()
        {
            // Never destroyed: endpoints may still be called for at static destruction.
            static auto* instance = new TEndpointLib;
            // Leaving the object alive also keeps a still joinable fWatcher from being destroyed
            // at exit, which would terminate the process.
            return *instance;
        }

        // The count starts at zero, so Watch sleeps until the first post.
        TEndpointLib() { sem_init(&fWake, 0, 0); }

        // Mutex held.
        TPulseAudioBackend& Server()
        {
            if (!fServer)
                fServer = std::make_unique<TPulseAudioBackend>();
            return *fServer;
        }

        // Lists the server's sinks and sources again. Mutex held.
        void Refresh()
        {
            std::vector<TDeviceInfo> listed = Server().Outputs();
            for (TDeviceInfo& input : Server().Inputs())
                listed.push_back(std::move(input));
            // Everything counts as gone until the new list shows it again. Only these two bits are
            // cleared: the Input bit must survive, because the search below compares it, and name
            // and format stay readable for a gone endpoint.
            for (TKnownEndpoint& known : fKnown)
                known.Info.Flags &= ~(devflag::Enabled | devflag::Default);
            for (const TDeviceInfo& device : listed) {
                const bool input = (device.Flags & devflag::Input) != 0;
                // Id alone does not decide: an output and an input with the same Id are two
                // endpoints with two numbers.
                auto it = std::find_if(fKnown.begin(), fKnown.end(), [&](const TKnownEndpoint& k) {
                    return k.Info.Id == device.Id
                        && ((k.Info.Flags & devflag::Input) != 0) == input;
                });
                if (it == fKnown.end()) {
                    // Appending gives the next free number and leaves the older ones as they are.
                    // With endpoints 0 to 2 known, a new sink becomes 3, and it is found as 3
                    // again after it was unplugged and came back.
                    fKnown.emplace_back();
                    it = fKnown.end() - 1;
                }
                it->Info.Name = device.Name;
                it->Info.Id = device.Id;
                it->Info.Flags = device.Flags;
                it->Info.MixRate = device.Rate;
                it->Info.MixChannels = device.Channels;
            }
            // Stays -1 for a direction in which no listed endpoint carries the Default flag.
            fDefault[0] = fDefault[1] = -1;
            for (std::size_t n = 0; n < fKnown.size(); ++n) {
                const std::uint32_t flags = fKnown[n].Info.Flags;
                if (flags & devflag::Default)
                    fDefault[(flags & devflag::Input) ? 1 : 0] = static_cast<int>(n);
            }
        }

        // What changed since the last report. Mutex held.
        std::vector<TChange> Changes()
        {
            // Compares the present state with the Notified fields and updates these on the way, so
            // a second call without a new event returns nothing. Arrivals are added before default
            // changes: a new sink that is also the new default gives Enabled first, then
            // DefOutput.
            std::vector<TChange> changes;
            for (auto& [n, open] : fOpen)
                if (open->Failed.load(std::memory_order_acquire) && !open->FailNotified) {
                    open->FailNotified = true;
                    changes.emplace_back(endpointnotify::Fail, n);
                }
            for (std::size_t n = 0; n < fKnown.size(); ++n) {
                TKnownEndpoint& known = fKnown[n];
                const bool enabled = (known.Info.Flags & devflag::Enabled) != 0;
                if (enabled != known.NotifiedEnabled) {
                    known.NotifiedEnabled = enabled;
                    changes.emplace_back(
                        enabled ? endpointnotify::Enabled : endpointnotify::Disabled, int(n));
                }
            }
            for (int kind = 0; kind < 2; ++kind)
                if (fDefault[kind] != fNotifiedDefault[kind]) {
                    // Noted even when there is no default now, though -1 itself is not reported.
                    // If the default goes from 2 to -1 and back to 2, the return is reported;
                    // without this store it would look unchanged.
                    fNotifiedDefault[kind] = fDefault[kind];
                    if (fDefault[kind] >= 0)
                        changes.emplace_back(
                            kind ? endpointnotify::DefInput : endpointnotify::DefOutput,
                            fDefault[kind]);
                }
            return changes;
        }

        // Counts the current state as reported. Mutex held.
        void MarkReported()
        {
            // Used when the watcher starts, so that it reports only later changes and not every
            // endpoint already present.
            for (TKnownEndpoint& known : fKnown)
                known.NotifiedEnabled = (known.Info.Flags & devflag::Enabled) != 0;
            fNotifiedDefault[0] = fDefault[0];
            fNotifiedDefault[1] = fDefault[1];
        }

        // // the server's event thread: only wakes the watcher
        static void OnServerChange(void* iUser)
        {
            sem_post(&static_cast<TEndpointLib*>(iUser)->fWake);
        }
        // // the server's event thread
        static void OnDeviceFail(void* iUser)
        {
            // iUser is the endpoint here, not the library object, hence Instance() for the
            // semaphore. No lock is taken, so EndpointFree can wait for this thread while holding
            // fMutex.
            auto* open = static_cast<TOpenEndpoint*>(iUser);
            open->Failed.store(true, std::memory_order_release);
            sem_post(&Instance().fWake);
        }

        void Watch()
        {
            pthread_setname_np(pthread_self(), "EndpointWatch");
            for (;;) {
                sem_wait(&fWake);
                // Takes up all further posts, so a burst of server events costs one listing. A
                // post swallowed here loses nothing: the stop flag and the server's state are both
                // read after this line.
                while (sem_trywait(&fWake) == 0) { }
                if (fStopWatch.load(std::memory_order_acquire))
                    return;
                std::vector<TChange> changes;
                {
                    // The lock ends with this block. A slow notification procedure therefore does
                    // not hold up the other endpoint functions.
                    std::lock_guard lock(fMutex);
                    Refresh();
                    changes = Changes();
                }
                // Held over the whole batch. EndpointSetNotify needs the same mutex to change the
                // procedure, so it waits until a running batch is through, and the old procedure
                // is not called after that.
                std::lock_guard lock(fNotifyMutex);
                for (const auto& [code, device] : changes)
                    if (fNotifyProc)
                        fNotifyProc(code, device, fNotifyUser);
            }
        }

        std::mutex fMutex;
        std::unique_ptr<TPulseAudioBackend> fServer;
        // The index is the endpoint number; grows only.
        std::vector<TKnownEndpoint> fKnown;
        // Held by pointer, because the callbacks keep the address of the TOpenEndpoint as their
        // user data.
        std::map<int, std::unique_ptr<TOpenEndpoint>> fOpen;
        int fDefault[2] = { -1, -1 }; // output, input
        int fNotifiedDefault[2] = { -1, -1 };

        std::mutex fNotifyMutex;
        TEndpointNotifyProc* fNotifyProc = nullptr;
        void* fNotifyUser = nullptr;
        // Serializes EndpointSetNotify, so that two callers cannot both start or both join
        // fWatcher.
        std::mutex fWatcherMutex;
        std::thread fWatcher;
        std::atomic<bool> fStopWatch { false };
        sem_t fWake;
    };

    // // the recording callback
    void OnEndpointRecorded(const float* iSamples, std::uint32_t iFrames, void* iUser)
    {
        static_cast<TOpenEndpoint*>(iUser)->Push->PushFrames(iSamples, iFrames);
    }

    // The initialized endpoint iDevice, nullptr with Init. Mutex held.
    TOpenEndpoint* FindOpen(TEndpointLib& iLib, int iDevice)
    {
        const auto it = iLib.fOpen.find(iDevice);
        if (it == iLib.fOpen.end()) {
            TRegistry::SetError(TErrorCode::Init);
            return nullptr;
        }
        return it->second.get();
    }

    // Runs iAction(open) on the initialized endpoint iDevice under the lock; false with
    // Init when it is not initialized.
    template <class F> bool WithOpenEndpoint(int iDevice, F&& iAction)
    {
        auto& lib = TEndpointLib::Instance();
        std::lock_guard lock(lib.fMutex);
        TOpenEndpoint* open = FindOpen(lib, iDevice);
        return open && iAction(open);
    }

} // namespace

bool EndpointGetDeviceInfo(int iDevice, TEndpointInfo& oInfo)
{
    auto& lib = TEndpointLib::Instance();
    std::lock_guard lock(lib.fMutex);
    // A caller that counts up from 0 gets a fresh list at the start and one more at the first
    // number past the end, while the numbers between come from the table. Notifications are not
    // lost by this, since Refresh leaves the Notified fields alone.
    if (iDevice == 0 || iDevice >= static_cast<int>(lib.fKnown.size()))
        lib.Refresh();
    if (iDevice < 0 || iDevice >= static_cast<int>(lib.fKnown.size()))
        return calls::Fail(TErrorCode::Device, false);
    oInfo = lib.fKnown[static_cast<std::size_t>(iDevice)].Info;
    return calls::Succeed(true);
}

bool EndpointSetNotify(TEndpointNotifyProc* iProc, void* iUser)
{
    auto& lib = TEndpointLib::Instance();
    std::lock_guard watcher(lib.fWatcherMutex);
    {
        std::lock_guard lock(lib.fNotifyMutex);
        lib.fNotifyProc = iProc;
        lib.fNotifyUser = iUser;
    }
    // The thread runs only while a procedure is set. Replacing one procedure by another takes
    // neither branch: the swap above is enough.
    if (iProc && !lib.fWatcher.joinable()) {
        {
            std::lock_guard lock(lib.fMutex);
            QString text;
            if (!lib.Server().Watch(&TEndpointLib::OnServerChange, &lib, text))
                return calls::Fail(TErrorCode::Driver, false);
            // What the caller listed so far counts as known to it.
            lib.Refresh();
            // The server is already being watched at this point, so a change during the listing
            // leaves a post in fWake, which the thread finds when it starts.
            lib.MarkReported();
        }
        lib.fStopWatch.store(false, std::memory_order_release);
        lib.fWatcher
            = platformthread::StartGuardedThread("endpoint watcher", [&lib] { lib.Watch(); });
    } else if (!iProc && lib.fWatcher.joinable()) {
        {
            // Released before the join below: the watcher may be waiting for fMutex to list, and
            // joining it with the lock held would never end.
            std::lock_guard lock(lib.fMutex);
            QString text;
            lib.Server().Watch(nullptr, nullptr, text);
        }
        // Set before the post, so the wake that follows is sure to see it.
        lib.fStopWatch.store(true, std::memory_order_release);
        sem_post(&lib.fWake);
        lib.fWatcher.join();
    }
    return calls::Succeed(true);
}

bool EndpointInit(int iDevice, std::uint32_t iRate, std::uint32_t iChannels, std::uint32_t iFlags,
    float iBufferSeconds, float iPeriodSeconds, THandle iChannel)
{
    (void)iFlags;
    std::shared_ptr<TChannel> channel = TRegistry::Instance().FindChannel(iChannel);
    if (!channel)
        return calls::Fail(TErrorCode::Handle, false);
    auto& lib = TEndpointLib::Instance();
    std::lock_guard lock(lib.fMutex);
    // Nothing is listed here, so a number is known only after EndpointGetDeviceInfo or the watcher
    // has listed it.
    if (iDevice < 0 || iDevice >= static_cast<int>(lib.fKnown.size()))
        return calls::Fail(TErrorCode::Device, false);
    if (lib.fOpen.count(iDevice))
        return calls::Fail(TErrorCode::Already, false);
    const TEndpointInfo& info = lib.fKnown[static_cast<std::size_t>(iDevice)].Info;
    if (!(info.Flags & devflag::Enabled))
        return calls::Fail(TErrorCode::NotAvailable, false);
    const bool input = (info.Flags & devflag::Input) != 0;

    TDeviceSettings settings;
    settings.Rate = iRate ? iRate : channel->Rate();
    settings.Channels = iChannels ? iChannels : channel->Channels();
    settings.BufferMs = iBufferSeconds > 0 ? static_cast<std::uint32_t>(iBufferSeconds * 1000) : 50;
    settings.PeriodMs = iPeriodSeconds > 0 ? static_cast<std::uint32_t>(iPeriodSeconds * 1000) : 10;
    // Keeps the period between 1 ms and the buffer length: a buffer of 0.25 s with a period of 0.5
    // s gives 250 ms for both, and a period of 0.0005 s, cut to 0 above, becomes 1 ms.
    settings.PeriodMs = std::max<std::uint32_t>(1, std::min(settings.PeriodMs, settings.BufferMs));
    // Rate and channels given as 0 were taken from the channel and pass; other values must equal
    // the channel's, as nothing here converts.
    if (settings.Rate != channel->Rate() || settings.Channels != channel->Channels())
        return calls::Fail(TErrorCode::Format, false);

    auto open = std::make_unique<TOpenEndpoint>();
    open->Number = iDevice;
    open->Info = { settings.Rate, settings.Channels };
    TErrorCode error = TErrorCode::OK;
    QString text;
    if (input) {
        // Null when the channel is of another kind; recorded frames can only go into a push
        // stream.
        open->Push = dynamic_cast<TPushStream*>(channel.get());
        if (!open->Push)
            return calls::Fail(TErrorCode::NotAvailable, false);
        open->Channel = channel;
        open->Input = lib.Server().OpenInput(info.Id, settings, error, text);
        if (!open->Input)
            return calls::Fail(
                error == TErrorCode::Format ? TErrorCode::Format : TErrorCode::Driver, false);
        // The address stays good after the move into fOpen, which moves the pointer and not the
        // object.
        open->Input->SetFailProc(&TEndpointLib::OnDeviceFail, open.get());
    } else {
        open->Output = lib.Server().OpenOutput(info.Id, settings, error, text);
        if (!open->Output)
            return calls::Fail(
                error == TErrorCode::Format ? TErrorCode::Format : TErrorCode::Driver, false);
        open->Output->SetFailProc(&TEndpointLib::OnDeviceFail, open.get());
        if (!open->Output->SetSource(channel, error))
            return calls::Fail(error, false);
    }
    lib.fOpen[iDevice] = std::move(open);
    return calls::Succeed(true);
}

bool EndpointGetInfo(int iDevice, TEndpointStreamInfo& oInfo)
{
    return WithOpenEndpoint(iDevice, [&](TOpenEndpoint* open) {
        oInfo = open->Info;
        return calls::Succeed(true);
    });
}

bool EndpointStart(int iDevice)
{
    return WithOpenEndpoint(iDevice, [&](TOpenEndpoint* open) {
        // Exactly one of Output and Input is set. An input gets the endpoint itself as user data,
        // from which OnEndpointRecorded reaches Push.
        const bool started
            = open->Output ? open->Output->Start() : open->Input->Start(&OnEndpointRecorded, open);
        return started ? calls::Succeed(true) : calls::Fail(TErrorCode::Driver, false);
    });
}

bool EndpointStop(int iDevice, bool)
{
    return WithOpenEndpoint(iDevice, [&](TOpenEndpoint* open) {
        if (open->Output)
            open->Output->Stop();
        else
            open->Input->Stop();
        return calls::Succeed(true);
    });
}

bool EndpointFree(int iDevice)
{
    std::unique_ptr<TOpenEndpoint> open;
    auto& lib = TEndpointLib::Instance();
    {
        std::lock_guard lock(lib.fMutex);
        if (!FindOpen(lib, iDevice))
            return false;
        // Moved out of the map so that the rest of the endpoint, with its channel reference, is
        // destroyed only after the lock is released.
        open = std::move(lib.fOpen[iDevice]);
        lib.fOpen.erase(iDevice);
        // Closing the stream waits for the event thread: no callback runs after it.
        open->Output.reset();
        open->Input.reset();
    }
    return calls::Succeed(true);
}

} // namespace audiolib
