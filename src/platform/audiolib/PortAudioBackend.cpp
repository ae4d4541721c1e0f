#include "platform/audiolib/PortAudioBackend.h"

#include <portaudio.h>

#include <atomic>

namespace audiolib {

namespace {

    QString PaText(PaError iError)
    {
        return QString::fromUtf8(Pa_GetErrorText(iError));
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
        return stream;
    }

    class TPortAudioOutput : public TOutputDevice {
    public:
        explicit TPortAudioOutput(const TDeviceSettings& iSettings)
            : TOutputDevice(iSettings)
        {
        }
        ~TPortAudioOutput() override
        {
            if (fStream) {
                Stop();
                Pa_CloseStream(fStream);
            }
        }

        bool Open(PaDeviceIndex iDevice, QString& oText)
        {
            fStream
                = OpenStream(iDevice, false, fSettings, &TPortAudioOutput::Callback, this, oText);
            if (fStream)
                Pa_SetStreamFinishedCallback(fStream, &TPortAudioOutput::Finished);
            return fStream != nullptr;
        }

        bool Start() override
        {
            if (State() == TDeviceState::Running)
                return true;
            fStopping.store(false);
            const PaError error = Pa_StartStream(fStream);
            if (error != paNoError) {
                SetError(PaText(error));
                return false;
            }
            SetState(TDeviceState::Running);
            return true;
        }

        void Stop() override
        {
            if (State() != TDeviceState::Running)
                return;
            fStopping.store(true);
            Pa_AbortStream(fStream);
            SetState(TDeviceState::Stopped);
        }

    private:
        static int Callback(const void*, void* oOutput, unsigned long iFrames,
            const PaStreamCallbackTimeInfo*, PaStreamCallbackFlags iStatus, void* iUser)
        {
            auto* self = static_cast<TPortAudioOutput*>(iUser);
            if (iStatus & paOutputUnderflow)
                self->CountUnderrun();
            self->Render(static_cast<float*>(oOutput), static_cast<int>(iFrames));
            return paContinue;
        }

        // The stream ended without being told to: the device went away.
        static void Finished(void* iUser)
        {
            auto* self = static_cast<TPortAudioOutput*>(iUser);
            if (!self->fStopping.load())
                self->Fail(QStringLiteral("The output device stopped"));
        }

        PaStream* fStream = nullptr;
        std::atomic<bool> fStopping { false };
    };

    class TPortAudioInput : public TInputDevice {
    public:
        explicit TPortAudioInput(const TDeviceSettings& iSettings)
            : TInputDevice(iSettings)
        {
        }
        ~TPortAudioInput() override
        {
            if (fStream) {
                Stop();
                Pa_CloseStream(fStream);
            }
        }

        bool Open(PaDeviceIndex iDevice, QString& oText)
        {
            fStream = OpenStream(iDevice, true, fSettings, &TPortAudioInput::Callback, this, oText);
            if (fStream)
                Pa_SetStreamFinishedCallback(fStream, &TPortAudioInput::Finished);
            return fStream != nullptr;
        }

        bool Start(TRecordProc* iProc, void* iUser) override
        {
            if (State() == TDeviceState::Running)
                return true;
            Arm(iProc, iUser);
            fStopping.store(false);
            const PaError error = Pa_StartStream(fStream);
            if (error != paNoError) {
                SetError(PaText(error));
                return false;
            }
            SetState(TDeviceState::Running);
            return true;
        }

        void Stop() override
        {
            if (State() != TDeviceState::Running)
                return;
            fStopping.store(true);
            Pa_AbortStream(fStream);
            SetState(TDeviceState::Stopped);
        }

    private:
        static int Callback(const void* iInput, void*, unsigned long iFrames,
            const PaStreamCallbackTimeInfo*, PaStreamCallbackFlags iStatus, void* iUser)
        {
            auto* self = static_cast<TPortAudioInput*>(iUser);
            if (iStatus & paInputOverflow)
                self->CountOverrun();
            self->Deliver(static_cast<const float*>(iInput), static_cast<std::uint32_t>(iFrames));
            return paContinue;
        }

        static void Finished(void* iUser)
        {
            auto* self = static_cast<TPortAudioInput*>(iUser);
            if (!self->fStopping.load())
                self->Fail(QStringLiteral("The input device stopped"));
        }

        PaStream* fStream = nullptr;
        std::atomic<bool> fStopping { false };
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
    : fInitialized(Pa_Initialize() == paNoError)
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
