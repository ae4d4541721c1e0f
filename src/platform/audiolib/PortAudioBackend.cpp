#include "platform/audiolib/PortAudioBackend.h"

#include <alsa/asoundlib.h>
#include <jack/jack.h>
#include <pa_jack.h>
#include <pa_linux_alsa.h>
#include <portaudio.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <string>

namespace audiolib {

namespace {

    QString PaText(PaError iError)
    {
        return QString::fromUtf8(Pa_GetErrorText(iError));
    }

    // Takes the PCM definitions of ALSA's JACK plugin out of the loaded ALSA
    // configuration. PortAudio opens and closes every PCM the configuration names to
    // learn its channels, and closing a JACK client while other clients come and go on
    // the server can deadlock inside the JACK library (its notification thread is
    // ended holding a lock that the close then waits for). A JACK server is served by
    // our own JACK driver, which keeps its client for the process.
    void HideAlsaJackDevices()
    {
        if (snd_config_update() < 0 || !snd_config)
            return;
        snd_config_t* pcms = nullptr;
        if (snd_config_search(snd_config, "pcm", &pcms) < 0)
            return;
        snd_config_iterator_t it;
        snd_config_iterator_t next;
        snd_config_for_each(it, next, pcms)
        {
            snd_config_t* pcm = snd_config_iterator_entry(it);
            snd_config_t* type = nullptr;
            const char* name = nullptr;
            if (snd_config_search(pcm, "type", &type) >= 0
                && snd_config_get_string(type, &name) >= 0 && name
                && std::strcmp(name, "jack") == 0)
                snd_config_delete(pcm);
        }
    }

    // Keeps PortAudio's own JACK interface from becoming a client of a JACK server: its
    // client would be closed when PortAudio terminates, and that close can deadlock as
    // above. PortAudio takes a client name as long as the JACK library's name size, which
    // the JACK library refuses (a name must be shorter), so the interface finds no server
    // and is left out, as PortAudio leaves out any interface it cannot use.
    void IgnoreJackMessage(const char*) { }
    void KeepPortAudioOffJack()
    {
        static const std::string sName(static_cast<std::size_t>(jack_client_name_size()), 'q');
        // The refusal is expected: not a message for the terminal (the JACK driver
        // silences the library likewise).
        jack_set_error_function(&IgnoreJackMessage);
        jack_set_info_function(&IgnoreJackMessage);
        PaJack_SetClientName(sName.c_str());
    }

    // What ALSA reports while PortAudio tries every PCM of its configuration: on a
    // machine without a sound card a screenful of lines for devices that are not there.
    // Counted, not printed; the scan says in one line how many there were.
    std::atomic<int> gAlsaScanErrors { 0 };
    void CountAlsaError(const char*, int, const char*, int, const char*, ...)
    {
        gAlsaScanErrors.fetch_add(1, std::memory_order_relaxed);
    }

    // Initializes PortAudio (counted) without JACK: ALSA's configuration is read again
    // when its files change, so the plugin's devices are taken out each time.
    bool Initialize()
    {
        HideAlsaJackDevices();
        KeepPortAudioOffJack();
        gAlsaScanErrors.store(0);
        snd_lib_error_set_handler(&CountAlsaError);
        const bool initialized = Pa_Initialize() == paNoError;
        // ALSA's own handler again for the devices opened later, whose errors matter.
        snd_lib_error_set_handler(nullptr);
        if (const int errors = gAlsaScanErrors.load())
            std::fprintf(stderr,
                "The sound device scan passed over %d ALSA device(s) that could not be "
                "opened.\n",
                errors);
        return initialized;
    }

    std::vector<TDeviceInfo> List(bool iInput)
    {
        std::vector<TDeviceInfo> result;
        const int count = Pa_GetDeviceCount();
        const PaDeviceIndex def = iInput ? Pa_GetDefaultInputDevice() : Pa_GetDefaultOutputDevice();
        for (int i = 0; i < count; ++i) {
            const PaDeviceInfo* device = Pa_GetDeviceInfo(i);
            if (!device)
                continue;
            const int channels = iInput ? device->maxInputChannels : device->maxOutputChannels;
            if (channels <= 0)
                continue;
            const PaHostApiInfo* host = Pa_GetHostApiInfo(device->hostApi);
            TDeviceInfo info;
            info.Name = QString::fromUtf8(device->name);
            info.Driver
                = QStringLiteral("PortAudio/") + (host ? QString::fromUtf8(host->name) : QString());
            info.Id = QString::number(i);
            info.Channels = static_cast<std::uint32_t>(channels);
            info.Rate = static_cast<std::uint32_t>(device->defaultSampleRate);
            info.Flags = devflag::Enabled | (i == def ? devflag::Default : 0)
                | (iInput ? devflag::Input : 0);
            result.push_back(info);
        }
        return result;
    }

    PaDeviceIndex Index(const QString& iId, bool iInput)
    {
        bool ok = false;
        const int index = iId.toInt(&ok);
        if (!ok || index < 0 || index >= Pa_GetDeviceCount())
            return paNoDevice;
        const PaDeviceInfo* device = Pa_GetDeviceInfo(index);
        if (!device || (iInput ? device->maxInputChannels : device->maxOutputChannels) <= 0)
            return paNoDevice;
        return index;
    }

    // Opens a stream of the settings on the device; nullptr with oText.
    PaStream* OpenStream(PaDeviceIndex iDevice, bool iInput, const TDeviceSettings& iSettings,
        PaStreamCallback* iCallback, void* iUser, QString& oText)
    {
        PaStreamParameters params {};
        params.device = iDevice;
        params.channelCount = static_cast<int>(iSettings.Channels);
        params.sampleFormat = paFloat32;
        params.suggestedLatency = iSettings.BufferMs / 1000.0;
        PaStream* stream = nullptr;
        const PaError error
            = Pa_OpenStream(&stream, iInput ? &params : nullptr, iInput ? nullptr : &params,
                iSettings.Rate, iSettings.PeriodFrames(), paNoFlag, iCallback, iUser);
        if (error != paNoError) {
            oText = PaText(error);
            return nullptr;
        }
        // The callback thread in real time where the process may, as the other outputs'
        // audio threads are (RaiseAudioThreadPriority): at normal priority a loaded
        // machine kept it waiting until the device ran dry.
        const PaDeviceInfo* device = Pa_GetDeviceInfo(iDevice);
        const PaHostApiInfo* host = device ? Pa_GetHostApiInfo(device->hostApi) : nullptr;
        if (host && host->type == paALSA)
            PaAlsa_EnableRealtimeScheduling(stream, 1);
        return stream;
    }

    // What a PortAudio output and input share: the stream, its stop and its end. TBase
    // is TOutputDevice or TInputDevice.
    template <class TBase> class TPortAudioStream : public TBase {
    public:
        void Stop() override
        {
            if (this->State() != TDeviceState::Running)
                return;
            fStopping.store(true);
            Pa_AbortStream(fStream);
            this->SetState(TDeviceState::Stopped);
        }

    protected:
        TPortAudioStream(const TDeviceSettings& iSettings, bool iInput)
            : TBase(iSettings)
            , fInput(iInput)
        {
        }

        // Stops and closes the stream: from the destructor of the class the callbacks
        // are members of, so that no callback reaches a half-destroyed device.
        void CloseStream()
        {
            if (fStream) {
                Stop();
                Pa_CloseStream(fStream);
                fStream = nullptr;
            }
        }

        bool OpenOn(PaDeviceIndex iDevice, PaStreamCallback* iCallback, QString& oText)
        {
            fStream = OpenStream(iDevice, fInput, this->fSettings, iCallback, this, oText);
            if (fStream)
                Pa_SetStreamFinishedCallback(fStream, &TPortAudioStream::Finished);
            return fStream != nullptr;
        }

        bool StartStream()
        {
            fStopping.store(false);
            const PaError error = Pa_StartStream(fStream);
            if (error != paNoError) {
                this->SetError(PaText(error));
                return false;
            }
            this->SetState(TDeviceState::Running);
            return true;
        }

    private:
        // The stream ended without being told to: the device went away.
        static void Finished(void* iUser)
        {
            auto* self = static_cast<TPortAudioStream*>(iUser);
            if (!self->fStopping.load())
                self->Fail(self->fInput ? QStringLiteral("The input device stopped")
                                        : QStringLiteral("The output device stopped"));
        }

        const bool fInput;
        PaStream* fStream = nullptr;
        std::atomic<bool> fStopping { false };
    };

    class TPortAudioOutput : public TPortAudioStream<TOutputDevice> {
    public:
        explicit TPortAudioOutput(const TDeviceSettings& iSettings)
            : TPortAudioStream(iSettings, false)
        {
        }
        ~TPortAudioOutput() override { CloseStream(); }

        bool Open(PaDeviceIndex iDevice, QString& oText)
        {
            return OpenOn(iDevice, &TPortAudioOutput::Callback, oText);
        }

        bool Start() override
        {
            if (State() == TDeviceState::Running)
                return true;
            return StartStream();
        }

    private:
        static int Callback(const void*, void* oOutput, unsigned long iFrames,
            const PaStreamCallbackTimeInfo*, PaStreamCallbackFlags iStatus, void* iUser) noexcept
        {
            auto* self = static_cast<TPortAudioOutput*>(static_cast<TPortAudioStream*>(iUser));
            if (iStatus & paOutputUnderflow)
                self->CountUnderrun();
            self->Render(static_cast<float*>(oOutput), static_cast<int>(iFrames));
            return paContinue;
        }
    };

    class TPortAudioInput : public TPortAudioStream<TInputDevice> {
    public:
        explicit TPortAudioInput(const TDeviceSettings& iSettings)
            : TPortAudioStream(iSettings, true)
        {
        }
        ~TPortAudioInput() override { CloseStream(); }

        bool Open(PaDeviceIndex iDevice, QString& oText)
        {
            return OpenOn(iDevice, &TPortAudioInput::Callback, oText);
        }

        bool Start(TRecordProc* iProc, void* iUser) override
        {
            if (State() == TDeviceState::Running)
                return true;
            Arm(iProc, iUser);
            return StartStream();
        }

    private:
        static int Callback(const void* iInput, void*, unsigned long iFrames,
            const PaStreamCallbackTimeInfo*, PaStreamCallbackFlags iStatus, void* iUser) noexcept
        {
            auto* self = static_cast<TPortAudioInput*>(static_cast<TPortAudioStream*>(iUser));
            if (iStatus & paInputOverflow)
                self->CountOverrun();
            self->Deliver(static_cast<const float*>(iInput), static_cast<std::uint32_t>(iFrames));
            return paContinue;
        }
    };

    template <class TDev>
    std::unique_ptr<TDev> Open(const QString& iId, bool iInput, const TDeviceSettings& iSettings,
        TErrorCode& oError, QString& oText)
    {
        if (iSettings.Channels == 0 || iSettings.PeriodFrames() == 0
            || iSettings.BufferMs < iSettings.PeriodMs) {
            oError = TErrorCode::Format;
            return nullptr;
        }
        const PaDeviceIndex index = Index(iId, iInput);
        if (index == paNoDevice) {
            oError = TErrorCode::NotAvailable;
            oText = QStringLiteral("No such device");
            return nullptr;
        }
        auto device = std::make_unique<TDev>(iSettings);
        if (!device->Open(index, oText)) {
            oError = TErrorCode::Unknown;
            return nullptr;
        }
        oError = TErrorCode::OK;
        return device;
    }

} // namespace

TPortAudioBackend::TPortAudioBackend()
    : fInitialized(Initialize())
{
}

TPortAudioBackend::~TPortAudioBackend()
{
    if (fInitialized)
        Pa_Terminate();
}

std::vector<TDeviceInfo> TPortAudioBackend::Outputs()
{
    return fInitialized ? List(false) : std::vector<TDeviceInfo> {};
}

std::vector<TDeviceInfo> TPortAudioBackend::Inputs()
{
    return fInitialized ? List(true) : std::vector<TDeviceInfo> {};
}

std::unique_ptr<TOutputDevice> TPortAudioBackend::OpenOutput(
    const QString& iId, const TDeviceSettings& iSettings, TErrorCode& oError, QString& oText)
{
    if (!fInitialized) {
        oError = TErrorCode::NotAvailable;
        return nullptr;
    }
    return Open<TPortAudioOutput>(iId, false, iSettings, oError, oText);
}

std::unique_ptr<TInputDevice> TPortAudioBackend::OpenInput(
    const QString& iId, const TDeviceSettings& iSettings, TErrorCode& oError, QString& oText)
{
    if (!fInitialized) {
        oError = TErrorCode::NotAvailable;
        return nullptr;
    }
    return Open<TPortAudioInput>(iId, true, iSettings, oError, oText);
}

} // namespace audiolib
