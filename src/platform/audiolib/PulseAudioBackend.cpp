/*
 * Lists PulseAudio sinks and sources, opens float streams on them and reports device changes, all
 * over one server connection with one event thread. The back-end and its streams share ownership
 * of the TPulseContext that holds this connection. Listing and opening first make sure of the
 * connection, then take the loop lock, send an asynchronous request and sleep until a callback
 * signals or the time limit passes. Audio moves in stream callbacks on the event thread, which run
 * under the same lock, so they never see a device's state half changed. Starting and stopping a
 * device sends the request without waiting for the server.
 */
#include "platform/audiolib/PulseAudioBackend.h"

#include <pulse/pulseaudio.h>

#include <pthread.h>

#include <algorithm>
#include <mutex>

namespace audiolib {

namespace {

    // Holds the loop lock for a scope. The event thread holds this lock while it runs callbacks,
    // so code in the scope never overlaps one. Not for use inside a callback: PulseAudio forbids
    // its event thread to take the lock.
    class TLoopLock {
    public:
        explicit TLoopLock(pa_threaded_mainloop* iLoop)
            : fLoop(iLoop)
        {
            pa_threaded_mainloop_lock(fLoop);
        }
        ~TLoopLock() { pa_threaded_mainloop_unlock(fLoop); }
        TLoopLock(const TLoopLock&) = delete;
        TLoopLock& operator=(const TLoopLock&) = delete;

    private:
        pa_threaded_mainloop* fLoop;
    };

    // Reads the last error kept in the context, so call it before the context is released and
    // before another call on it can set a new error.
    QString PulseError(pa_context* iContext)
    {
        return QString::fromUtf8(pa_strerror(pa_context_errno(iContext)));
    }

} // namespace

// The connection to the server with its event thread.
class TPulseContext {
public:
    explicit TPulseContext(int iAnswerMs)
        : fAnswerMs(iAnswerMs)
    {
    }
    // Stopping joins the event thread, so no callback can run while the context is released and no
    // lock is needed here. Holding the loop lock during the stop would block it, because the event
    // thread needs the lock to finish. The loop goes last, as the context uses its API table.
    ~TPulseContext()
    {
        if (fLoop) {
            pa_threaded_mainloop_stop(fLoop);
            if (fContext) {
                pa_context_disconnect(fContext);
                pa_context_unref(fContext);
            }
            pa_threaded_mainloop_free(fLoop);
        }
    }

    // Returns at once while the connection is ready; otherwise it makes a new context on the event
    // thread that the first call started. Call it without the loop lock: it takes fMutex first and
    // that lock second.
    bool Connect(QString& oText)
    {
        // WaitFor gives up the loop lock while it sleeps, so that lock alone would let a second
        // thread replace fContext in the middle of a connect. This mutex makes connects run one
        // after another.
        std::lock_guard guard(fMutex);
        if (fContext && pa_context_get_state(fContext) == PA_CONTEXT_READY)
            return true;
        if (!fLoop) {
            fLoop = pa_threaded_mainloop_new();
            if (fLoop)
                pa_threaded_mainloop_set_name(fLoop, "PulseAudioEvents");
            if (!fLoop || pa_threaded_mainloop_start(fLoop) < 0) {
                oText = QStringLiteral("Can't start the PulseAudio event thread");
                return false;
            }
            // The event thread renders the outputs: let it run before other work. The
            // call adds an event to the running loop, so it needs the loop's lock.
            TLoopLock lock(fLoop);
            pa_threaded_mainloop_once_unlocked(
                fLoop, [](pa_threaded_mainloop*, void*) { RaiseAudioThreadPriority(); }, nullptr);
        }
        TLoopLock lock(fLoop);
        // A context that has failed or ended can't be connected again, so it is replaced, as is
        // one whose connect call failed at once. Streams made on the old context stay bound to it
        // and do not move to the new connection.
        if (fContext) {
            pa_context_disconnect(fContext);
            pa_context_unref(fContext);
        }
        fContext = pa_context_new(pa_threaded_mainloop_get_api(fLoop), "Quorvane");
        // Only wakes the waiter. WaitFor's condition reads the state itself, so a signal for a
        // step in between, such as authorizing, just leads to another round of waiting.
        pa_context_set_state_callback(
            fContext,
            [](pa_context*, void* iLoop) {
                pa_threaded_mainloop_signal(static_cast<pa_threaded_mainloop*>(iLoop), 0);
            },
            fLoop);
        // The null name picks the default server. Without autospawn, a missing server makes the
        // connect fail instead of starting one.
        if (pa_context_connect(fContext, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
            oText
                = QStringLiteral("Can't connect to the PulseAudio server: ") + PulseError(fContext);
            return false;
        }
        pa_context_state_t state = PA_CONTEXT_UNCONNECTED;
        const bool answered = WaitFor([&] {
            state = pa_context_get_state(fContext);
            return state == PA_CONTEXT_READY || !PA_CONTEXT_IS_GOOD(state);
        });
        if (state == PA_CONTEXT_READY) {
            // A new connection: the watch carries over.
            if (fChangeProc)
                Subscribe();
            return true;
        }
        // Two failures are told apart: a bad state, for which the context holds the reason, and a
        // wait that ended by the alarm, for which there is no reason from the server. The text has
        // to be made before the context is released below.
        oText = answered
            ? QStringLiteral("Can't connect to the PulseAudio server: ") + PulseError(fContext)
            : NoAnswerText();
        pa_context_disconnect(fContext);
        pa_context_unref(fContext);
        fContext = nullptr;
        return false;
    }

    // Waits for the event thread's signals until iDone holds. False once fAnswerMs have
    // passed without: a server that has stopped (or a socket nobody serves) must not hold
    // its caller, a program start among them, for ever. Loop lock held.
    template <class TDone> bool WaitFor(TDone&& iDone)
    {
        if (iDone())
            return true;
        // The alarm lives in this stack frame, so its timer must be freed before the return. The
        // loop lock is held from the last wake-up to that point, which keeps a late timer from
        // writing into a dead frame.
        struct TAlarm {
            pa_threaded_mainloop* Loop;
            bool Rung;
        } alarm { fLoop, false };
        // The timer takes an absolute time in microseconds: with fAnswerMs at 3000 it rings
        // 3,000,000 microseconds after now.
        pa_time_event* timer = pa_context_rttime_new(
            fContext, pa_rtclock_now() + pa_usec_t(fAnswerMs) * PA_USEC_PER_MSEC,
            [](pa_mainloop_api*, pa_time_event*, const struct timeval*, void* iUser) {
                auto* a = static_cast<TAlarm*>(iUser);
                a->Rung = true;
                pa_threaded_mainloop_signal(a->Loop, 0);
            },
            &alarm);
        bool done = false;
        // The condition is tested before the alarm, so an answer that arrives together with it
        // still counts. The wait releases the loop lock while it sleeps and may wake for a signal
        // meant for something else, hence the loop.
        while (!(done = iDone()) && !alarm.Rung)
            pa_threaded_mainloop_wait(fLoop);
        if (timer) {
            pa_mainloop_api* api = pa_threaded_mainloop_get_api(fLoop);
            api->time_free(timer);
        }
        return done;
    }

    QString NoAnswerText() const
    {
        return QStringLiteral("The PulseAudio server did not answer within %1 ms").arg(fAnswerMs);
    }

    // Runs an operation to its end, or cancels it when the server does not answer. Loop
    // lock held.
    void Wait(pa_operation* iOperation)
    {
        // No operation means that the request could not be sent; the caller's result then keeps
        // its initial value.
        if (!iOperation)
            return;
        // Once cancelled, an operation no longer calls its callback. Callers depend on this: they
        // pass the addresses of their own locals as user data, and those are gone soon after Wait
        // returns.
        if (!WaitFor([&] { return pa_operation_get_state(iOperation) != PA_OPERATION_RUNNING; }))
            pa_operation_cancel(iOperation);
        pa_operation_unref(iOperation);
    }

    struct TServerDefaults {
        QString Sink;
        QString Source;
    };
    // Blocks until the callback has filled in both names; they stay empty when the request fails
    // or is not answered in time. Loop lock held.
    TServerDefaults Defaults()
    {
        struct TCall {
            pa_threaded_mainloop* Loop;
            TServerDefaults Result;
        } call { fLoop, {} };
        Wait(pa_context_get_server_info(
            fContext,
            [](pa_context*, const pa_server_info* iInfo, void* iUser) {
                auto* c = static_cast<TCall*>(iUser);
                // A failed request calls back with a null info. The signal below is sent in that
                // case too, so the waiter does not sleep on until the alarm.
                if (iInfo) {
                    c->Result.Sink = QString::fromUtf8(iInfo->default_sink_name);
                    c->Result.Source = QString::fromUtf8(iInfo->default_source_name);
                }
                pa_threaded_mainloop_signal(c->Loop, 0);
            },
            &call));
        return call.Result;
    }

    // Loop lock held.
    void Subscribe()
    {
        // The event's kind and device index are not passed on, so the receiver has to list the
        // devices again to learn what changed. It is called on the event thread with the loop lock
        // held and must not call Watch, the list methods or the open methods, which take that lock
        // or wait for this very thread.
        pa_context_set_subscribe_callback(
            fContext,
            [](pa_context*, pa_subscription_event_type_t, std::uint32_t, void* iUser) {
                auto* self = static_cast<TPulseContext*>(iUser);
                if (self->fChangeProc)
                    self->fChangeProc(self->fChangeUser);
            },
            this);
        // The server is watched as well because a new default sink or source is reported as a
        // change of the server, not of a device.
        const auto mask = static_cast<pa_subscription_mask_t>(
            PA_SUBSCRIPTION_MASK_SINK | PA_SUBSCRIPTION_MASK_SOURCE | PA_SUBSCRIPTION_MASK_SERVER);
        Wait(pa_context_subscribe(
            fContext, mask,
            [](pa_context*, int, void* iLoop) {
                pa_threaded_mainloop_signal(static_cast<pa_threaded_mainloop*>(iLoop), 0);
            },
            fLoop));
    }

    // Limits each single wait, not a whole call, which may wait several times.
    const int fAnswerMs;
    std::mutex fMutex;
    // Made by the first Connect and kept until the destructor; a lost connection replaces only
    // fContext.
    pa_threaded_mainloop* fLoop = nullptr;
    pa_context* fContext = nullptr;
    // Read on the event thread, written under the loop lock.
    TPulseAudioBackend::TChangeProc* fChangeProc = nullptr;
    void* fChangeUser = nullptr;
};

namespace {

    // Samples are 32-bit floats, which is why a frame counts as Channels * 4 bytes wherever buffer
    // sizes are worked out below.
    pa_sample_spec SampleSpec(const TDeviceSettings& iSettings)
    {
        pa_sample_spec sampleFormat;
        sampleFormat.format = PA_SAMPLE_FLOAT32LE;
        sampleFormat.rate = iSettings.Rate;
        sampleFormat.channels = static_cast<std::uint8_t>(iSettings.Channels);
        return sampleFormat;
    }

    bool ValidSettings(const TDeviceSettings& iSettings)
    {
        const pa_sample_spec sampleFormat = SampleSpec(iSettings);
        // The channel count is tested on its own because SampleSpec narrows it to 8 bits: 258
        // would turn into 2 and pass pa_sample_spec_valid. A period of zero frames is refused
        // since it becomes the request or fragment size, and the buffer has to hold at least one
        // period.
        return iSettings.Channels > 0 && iSettings.Channels <= PA_CHANNELS_MAX
            && pa_sample_spec_valid(&sampleFormat) && iSettings.PeriodFrames() > 0
            && iSettings.BufferMs >= iSettings.PeriodMs;
    }

    // Waits until a new stream is ready; false with the server's reason. Loop lock held.
    bool WaitReady(TPulseContext& iContext, pa_stream* iStream, QString& oText)
    {
        pa_stream_state_t state = PA_STREAM_UNCONNECTED;
        const bool answered = iContext.WaitFor([&] {
            state = pa_stream_get_state(iStream);
            return state == PA_STREAM_READY || !PA_STREAM_IS_GOOD(state);
        });
        if (state == PA_STREAM_READY)
            return true;
        oText = answered ? PulseError(iContext.fContext) : iContext.NoAnswerText();
        return false;
    }

    // What a PulseAudio output and input share: the stream with its state, its stop and
    // its close. TBase is TOutputDevice or TInputDevice.
    template <class TBase> class TPulseStream : public TBase {
    public:
        // Does nothing unless the device runs, so a failed device keeps its failed state. A
        // request that the event thread handles after this finds the state Stopped and neither
        // renders nor delivers.
        void Stop() override
        {
            TLoopLock lock(fContext->fLoop);
            if (this->State() != TDeviceState::Running)
                return;
            this->SetState(TDeviceState::Stopped);
            if (pa_operation* op = pa_stream_cork(fStream, 1, nullptr, nullptr))
                pa_operation_unref(op);
            // Corking only pauses the stream. The flush drops what is still buffered, so that the
            // next start does not begin with old sound. Releasing an operation does not cancel it.
            if (pa_operation* op = pa_stream_flush(fStream, nullptr, nullptr))
                pa_operation_unref(op);
        }

    protected:
        // The share in the context keeps the loop and the context object alive until this stream
        // is closed, even when the back-end is destroyed first.
        TPulseStream(
            std::shared_ptr<TPulseContext> iContext, const TDeviceSettings& iSettings, bool iInput)
            : TBase(iSettings)
            , fContext(std::move(iContext))
            , fInput(iInput)
        {
        }

        // Closes the stream under the loop lock: from the destructor of the class the
        // callbacks are members of, so that no callback reaches a half-destroyed device.
        void CloseLocked()
        {
            TLoopLock lock(fContext->fLoop);
            Close();
        }

        // Makes the stream and watches its state; false with oText. Loop lock held.
        bool NewStream(QString& oText)
        {
            const pa_sample_spec sampleFormat = SampleSpec(this->fSettings);
            fStream = pa_stream_new(fContext->fContext,
                fInput ? "Quorvane input" : "Quorvane output", &sampleFormat, nullptr);
            if (!fStream) {
                oText = PulseError(fContext->fContext);
                return false;
            }
            pa_stream_set_state_callback(fStream, &TPulseStream::OnState, this);
            return true;
        }

        // Takes the result of the connect call and waits until the stream is ready;
        // false with oText, the stream closed. Loop lock held.
        bool Connected(int iConnect, QString& oText)
        {
            // A negative iConnect skips the wait, since the stream never began to connect; the
            // reason is then taken from the context.
            if (iConnect < 0 || !WaitReady(*fContext, fStream, oText)) {
                if (oText.isEmpty())
                    oText = PulseError(fContext->fContext);
                Close();
                return false;
            }
            return true;
        }

        // Loop lock held.
        void Close()
        {
            // A second call is harmless: a failed Connected closes the stream, and the destructor
            // comes here again.
            if (!fStream)
                return;
            // The flag and the cleared callbacks come before the disconnect, so that ending the
            // stream on purpose is not taken for a lost device.
            fClosing = true;
            pa_stream_set_state_callback(fStream, nullptr, nullptr);
            if (fInput) {
                pa_stream_set_read_callback(fStream, nullptr, nullptr);
                pa_stream_set_overflow_callback(fStream, nullptr, nullptr);
            } else {
                pa_stream_set_write_callback(fStream, nullptr, nullptr);
                pa_stream_set_underflow_callback(fStream, nullptr, nullptr);
            }
            pa_stream_disconnect(fStream);
            pa_stream_unref(fStream);
            fStream = nullptr;
        }

        std::shared_ptr<TPulseContext> fContext;
        pa_stream* fStream = nullptr;

    private:
        // Runs on the event thread for each state change. A stream that ends without Close marks
        // the device failed with the context's error code; the signal wakes a WaitReady that is
        // waiting for this stream.
        static void OnState(pa_stream* iStream, void* iUser)
        {
            auto* self = static_cast<TPulseStream*>(iUser);
            const pa_stream_state_t state = pa_stream_get_state(iStream);
            // No text is made here: the event thread renders the outputs.
            if (!self->fClosing && (state == PA_STREAM_FAILED || state == PA_STREAM_TERMINATED))
                self->FailWithCode(pa_context_errno(self->fContext->fContext));
            pa_threaded_mainloop_signal(self->fContext->fLoop, 0);
        }

        // Turns a PulseAudio error code into text, separately from OnState, which passes on only
        // the number.
        QString FailureText(int iCode) const override
        {
            return (fInput ? QStringLiteral("The input device is gone: ")
                           : QStringLiteral("The output device is gone: "))
                + QString::fromUtf8(pa_strerror(iCode));
        }

        const bool fInput;
        bool fClosing = false;
    };

    // --- Output --------------------------------------------------------------------------

    class TPulseOutput : public TPulseStream<TOutputDevice> {
    public:
        TPulseOutput(std::shared_ptr<TPulseContext> iContext, const TDeviceSettings& iSettings)
            : TPulseStream(std::move(iContext), iSettings, false)
        {
        }

        ~TPulseOutput() override { CloseLocked(); }

        bool Open(const QString& iSink, QString& oText)
        {
            TLoopLock lock(fContext->fLoop);
            if (!NewStream(oText))
                return false;
            // The callbacks are set before the connect, so that no early event is missed.
            pa_stream_set_write_callback(fStream, &TPulseOutput::OnWrite, this);
            pa_stream_set_underflow_callback(fStream, &TPulseOutput::OnUnderflow, this);
            const std::uint32_t frameBytes = fSettings.Channels * 4;
            // The buffer length is what this side renders ahead of the sink, on top of the
            // sink's own latency (no ADJUST_LATENCY, which would fit both into it).
            pa_buffer_attr attr;
            attr.maxlength = static_cast<std::uint32_t>(-1);
            // With 2 channels a frame has 8 bytes: 4800 buffer frames give a target of 38400
            // bytes, and 960 period frames a smallest request of 7680 bytes.
            attr.tlength = fSettings.BufferFrames() * frameBytes;
            attr.prebuf = static_cast<std::uint32_t>(-1);
            attr.minreq = fSettings.PeriodFrames() * frameBytes;
            attr.fragsize = static_cast<std::uint32_t>(-1);
            const QByteArray sink = iSink.toUtf8();
            // The stream starts corked, so nothing plays before Start. DONT_MOVE ties it to the
            // sink it was opened on: when that sink goes away the stream fails and OnState reports
            // it, instead of the sound moving elsewhere.
            const auto flags
                = static_cast<pa_stream_flags_t>(PA_STREAM_START_CORKED | PA_STREAM_DONT_MOVE);
            return Connected(
                pa_stream_connect_playback(fStream, iSink.isEmpty() ? nullptr : sink.constData(),
                    &attr, flags, nullptr, nullptr),
                oText);
        }

        bool Start() override
        {
            TLoopLock lock(fContext->fLoop);
            if (State() == TDeviceState::Failed || !fStream)
                return false;
            if (State() == TDeviceState::Running)
                return true;
            SetState(TDeviceState::Running);
            // The server's first request comes while the stream is still corked, and OnWrite
            // ignores it because the device is not Running yet. The space it asked for is
            // therefore filled here, before the uncork; the value -1 stands for an error and
            // leaves the filling to later requests.
            const std::size_t writable = pa_stream_writable_size(fStream);
            if (writable != static_cast<std::size_t>(-1))
                Write(writable);
            pa_operation* op = pa_stream_cork(fStream, 0, nullptr, nullptr);
            if (op)
                pa_operation_unref(op);
            return true;
        }

    private:
        // Renders iBytes into the server's buffer. // event thread (or Start), loop lock held
        void Write(std::size_t iBytes) noexcept
        {
            const std::size_t frameBytes = fSettings.Channels * 4;
            // PulseAudio may offer a smaller block than asked for, so the space is filled in
            // several passes. With 8-byte frames and 20000 bytes, a first block of 16384 takes
            // 2048 frames and the remaining 3616 bytes take 452. A rest smaller than a frame is
            // not written.
            while (iBytes >= frameBytes) {
                void* data = nullptr;
                std::size_t length = iBytes;
                if (pa_stream_begin_write(fStream, &data, &length) < 0 || !data)
                    return;
                const std::size_t frames = std::min(length, iBytes) / frameBytes;
                if (frames == 0) {
                    // A block obtained with pa_stream_begin_write must be either written or given
                    // back.
                    pa_stream_cancel_write(fStream);
                    return;
                }
                Render(static_cast<float*>(data), static_cast<int>(frames));
                pa_stream_write(fStream, data, frames * frameBytes, nullptr, 0, PA_SEEK_RELATIVE);
                iBytes -= frames * frameBytes;
            }
        }

        static void OnWrite(pa_stream*, std::size_t iBytes, void* iUser) noexcept
        {
            auto* self = static_cast<TPulseOutput*>(iUser);
            if (self->State() == TDeviceState::Running)
                self->Write(iBytes);
        }

        // Running dry counts as an underrun only while the device runs; after Stop it is expected.
        static void OnUnderflow(pa_stream*, void* iUser)
        {
            auto* self = static_cast<TPulseOutput*>(iUser);
            if (self->State() == TDeviceState::Running)
                self->CountUnderrun();
        }
    };

    // --- Input ---------------------------------------------------------------------------

    class TPulseInput : public TPulseStream<TInputDevice> {
    public:
        TPulseInput(std::shared_ptr<TPulseContext> iContext, const TDeviceSettings& iSettings)
            : TPulseStream(std::move(iContext), iSettings, true)
        {
        }

        ~TPulseInput() override { CloseLocked(); }

        bool Open(const QString& iSource, QString& oText)
        {
            TLoopLock lock(fContext->fLoop);
            if (!NewStream(oText))
                return false;
            pa_stream_set_read_callback(fStream, &TPulseInput::OnRead, this);
            pa_stream_set_overflow_callback(fStream, &TPulseInput::OnOverflow, this);
            pa_buffer_attr attr;
            attr.maxlength = static_cast<std::uint32_t>(-1);
            attr.tlength = static_cast<std::uint32_t>(-1);
            attr.prebuf = static_cast<std::uint32_t>(-1);
            attr.minreq = static_cast<std::uint32_t>(-1);
            // One fragment is one period: 960 frames of 2 channels make 7680 bytes. The fields set
            // to -1 above are left to the server or matter only for playback.
            attr.fragsize = fSettings.PeriodFrames() * fSettings.Channels * 4;
            const QByteArray source = iSource.toUtf8();
            // ADJUST_LATENCY lets the server fit the source's own latency to the fragment size;
            // without it recorded sound could arrive in far larger, later blocks.
            const auto flags = static_cast<pa_stream_flags_t>(
                PA_STREAM_START_CORKED | PA_STREAM_ADJUST_LATENCY | PA_STREAM_DONT_MOVE);
            return Connected(pa_stream_connect_record(fStream,
                                 iSource.isEmpty() ? nullptr : source.constData(), &attr, flags),
                oText);
        }

        // Unlike the output's Start, a call on a running input is not cut short: it arms the
        // device with the new iProc and iUser. The loop lock keeps OnRead out until both arming
        // and the state change are done.
        bool Start(TRecordProc* iProc, void* iUser) override
        {
            TLoopLock lock(fContext->fLoop);
            if (State() == TDeviceState::Failed || !fStream)
                return false;
            Arm(iProc, iUser);
            SetState(TDeviceState::Running);
            if (pa_operation* op = pa_stream_cork(fStream, 0, nullptr, nullptr))
                pa_operation_unref(op);
            return true;
        }

    private:
        static void OnRead(pa_stream* iStream, std::size_t, void* iUser) noexcept
        {
            auto* self = static_cast<TPulseInput*>(iUser);
            const std::size_t frameBytes = self->fSettings.Channels * 4;
            // Takes fragments until the buffer is empty, as one call may stand for several of
            // them. A length of 0 means there is nothing to read, and then nothing may be dropped
            // either.
            for (;;) {
                const void* data = nullptr;
                std::size_t length = 0;
                if (pa_stream_peek(iStream, &data, &length) < 0 || length == 0)
                    return;
                if (self->State() == TDeviceState::Running)
                    self->Deliver(static_cast<const float*>(data),
                        static_cast<std::uint32_t>(length / frameBytes));
                // Dropped even when the device is not Running, so that old samples do not pile up.
                // Without the drop the next peek would return the same fragment again.
                pa_stream_drop(iStream);
            }
        }

        static void OnOverflow(pa_stream*, void* iUser)
        {
            static_cast<TPulseInput*>(iUser)->CountOverrun();
        }
    };

    // --- Device lists --------------------------------------------------------------------

    struct TListCall {
        // The pointers lead to locals of Outputs or Inputs, which stay valid because those methods
        // sit in Wait until the list ends or is cancelled.
        pa_threaded_mainloop* Loop;
        std::vector<TDeviceInfo>* List;
        const QString* Default;
    };

    std::uint32_t KindFlags(const pa_sink_info&)
    {
        return 0;
    }
    // The overloads let CollectDevice serve sinks and sources alike. A source that monitors a sink
    // records what that sink plays, so it is marked as loopback besides input.
    std::uint32_t KindFlags(const pa_source_info& iInfo)
    {
        return devflag::Input | (iInfo.monitor_of_sink != PA_INVALID_INDEX ? devflag::Loopback : 0);
    }

    // Adds a sink or source of a list call to its list. // event thread
    template <class TInfo>
    void CollectDevice(pa_context*, const TInfo* iInfo, int iEnd, void* iUser)
    {
        auto* c = static_cast<TListCall*>(iUser);
        // iEnd is positive after the last entry and negative on an error; both end the wait.
        // Entries themselves send no signal, so an error halfway leaves the entries received so
        // far in the list.
        if (iEnd || !iInfo) {
            pa_threaded_mainloop_signal(c->Loop, 0);
            return;
        }
        TDeviceInfo info;
        info.Name = QString::fromUtf8(iInfo->description);
        info.Driver = QStringLiteral("PulseAudio");
        // The server's internal name serves as the Id, since the default names are compared with
        // it and the connect calls take it; the description is only for display.
        info.Id = QString::fromUtf8(iInfo->name);
        info.Channels = iInfo->sample_spec.channels;
        info.Rate = iInfo->sample_spec.rate;
        info.Flags = devflag::Enabled | (info.Id == *c->Default ? devflag::Default : 0)
            | KindFlags(*iInfo);
        c->List->push_back(info);
    }

    // Opens an output or input of the settings on the device iId.
    template <class TDev>
    std::unique_ptr<TDev> OpenDevice(const std::shared_ptr<TPulseContext>& iContext,
        const QString& iId, const TDeviceSettings& iSettings, TErrorCode& oError, QString& oText)
    {
        // Checked before connecting, so unusable settings are reported as Format even without a
        // server; oText is left untouched then.
        if (!ValidSettings(iSettings)) {
            oError = TErrorCode::Format;
            return nullptr;
        }
        if (!iContext->Connect(oText)) {
            oError = TErrorCode::NotAvailable;
            return nullptr;
        }
        // Open takes the loop lock itself and has released it on return. A device that failed to
        // open is destroyed here, and its destructor can take the lock again.
        auto device = std::make_unique<TDev>(iContext, iSettings);
        if (!device->Open(iId, oText)) {
            oError = TErrorCode::NotAvailable;
            return nullptr;
        }
        oError = TErrorCode::OK;
        return device;
    }

} // namespace

// --- Back-end ------------------------------------------------------------------------

TPulseAudioBackend::TPulseAudioBackend(int iAnswerMs)
    : fContext(std::make_shared<TPulseContext>(iAnswerMs))
{
}

// Open devices hold their own share of the TPulseContext, so the event thread runs on until the
// last of them is gone.
TPulseAudioBackend::~TPulseAudioBackend() = default;

bool TPulseAudioBackend::Connect(QString& oText)
{
    return fContext->Connect(oText);
}

// A null iProc ends the watch and needs no connection. The subscription at the server stays, but
// its callback then finds no fChangeProc and does nothing.
bool TPulseAudioBackend::Watch(TChangeProc* iProc, void* iUser, QString& oText)
{
    if (iProc && !Connect(oText))
        return false;
    // Without a loop there has never been a connection, so there is no watch to clear.
    if (!fContext->fLoop)
        return true;
    // Both fields change under the loop lock, so the event thread never pairs a new iProc with an
    // old iUser, and once Watch returns the previous pair is no longer called.
    TLoopLock lock(fContext->fLoop);
    fContext->fChangeProc = iProc;
    fContext->fChangeUser = iUser;
    if (iProc && fContext->fContext)
        fContext->Subscribe();
    return true;
}

// Gives an empty list when there is no connection; the reason is dropped. After connecting, the
// defaults and the list are two separate waits, so with a limit of 2000 ms a silent server can
// hold the caller for about 4 seconds.
std::vector<TDeviceInfo> TPulseAudioBackend::Outputs()
{
    std::vector<TDeviceInfo> result;
    QString text;
    if (!Connect(text))
        return result;
    TLoopLock lock(fContext->fLoop);
    // The default's name has to be known before the list is requested, because CollectDevice
    // compares each entry with it.
    const auto defaults = fContext->Defaults();
    TListCall call { fContext->fLoop, &result, &defaults.Sink };
    fContext->Wait(
        pa_context_get_sink_info_list(fContext->fContext, &CollectDevice<pa_sink_info>, &call));
    return result;
}

// Works like Outputs, with the default source in place of the sink. Monitors of sinks are in this
// list too, marked as loopback.
std::vector<TDeviceInfo> TPulseAudioBackend::Inputs()
{
    std::vector<TDeviceInfo> result;
    QString text;
    if (!Connect(text))
        return result;
    TLoopLock lock(fContext->fLoop);
    const auto defaults = fContext->Defaults();
    TListCall call { fContext->fLoop, &result, &defaults.Source };
    fContext->Wait(
        pa_context_get_source_info_list(fContext->fContext, &CollectDevice<pa_source_info>, &call));
    return result;
}

// An empty iId opens the server's default sink. The device does not follow a later change of that
// default.
std::unique_ptr<TOutputDevice> TPulseAudioBackend::OpenOutput(
    const QString& iId, const TDeviceSettings& iSettings, TErrorCode& oError, QString& oText)
{
    return OpenDevice<TPulseOutput>(fContext, iId, iSettings, oError, oText);
}

std::unique_ptr<TInputDevice> TPulseAudioBackend::OpenInput(
    const QString& iId, const TDeviceSettings& iSettings, TErrorCode& oError, QString& oText)
{
    return OpenDevice<TPulseInput>(fContext, iId, iSettings, oError, oText);
}

} // namespace audiolib
