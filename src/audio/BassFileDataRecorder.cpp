/*
 * Pulls samples from a record device's client stream on its own thread and appends them to
 * writable file data. The constructor opens the stream, works out the sample format and starts the
 * thread last; from then on the pull loop runs until the recorder is destroyed or an append fails.
 * The byte counter and the failure flag are shared with callers through the object's lock, while
 * the format fields stay fixed after construction.
 */
#include "audio/BassFileDataRecorder.h"

#include "audio/AudioLibRoutines.h"
#include "audio/AudioSystemLog.h"

#include "audio/intf/FileDataIntf.h"
#include "core/Translate.h"
#include "core/UpdateScope.h"

#include <vector>

namespace {

// The rest after every block written, and between looks while no data are pending.
constexpr std::uint32_t kRestAfterBlockMs = 10;
constexpr std::uint32_t kIdleRetryMs = 2;

} // namespace

const TClassInfo& TBassFileDataRecorder::ClassInfo()
{
    static const TClassInfo sInfo = TClassInfo::Of<TBassFileDataRecorder, TUpdateObject>(
        "TBassFileDataRecorder", Attributes());
    return sInfo;
}

TBassFileDataRecorder::TBassFileDataRecorder(const Ref<IInstanceData>& iInstance,
    const Ref<IBassRecordDevice>& iDevice, const Ref<IWritableFileData>& iFileData)
    : TUpdateObject(iInstance)
    , fDevice(iDevice)
    , fFileData(iFileData)
{
    // Checked before the stream is opened, so this throw leaves nothing to give back.
    if (!fDevice || !fFileData)
        throw EAssertionFailed(QStringLiteral("Assertion failure"));
    fStream = fDevice->CreateClientStream();
    try {
        // The recording begins with the last 20 ms before this moment.
        ResetSplitStreamDelayed(fStream, 20);
        BassCheck(
            QStringLiteral("BASS_ChannelGetInfo"), audiolib::GetChannelInfo(fStream, fChannelInfo));
        // Bytes of one sample of one channel: 4 for float, otherwise 2. At 48000 Hz stereo float
        // the rate below is 48000 * 2 * 4 = 384000 bytes per second.
        fSampleSize = (fChannelInfo.Flags & audiolib::flags::SampleFloat) != 0 ? 4 : 2;
        fBytesPerSecond
            = static_cast<std::int32_t>(fChannelInfo.Rate * fChannelInfo.Channels) * fSampleSize;
        fPullThread = std::make_unique<TSimpleThread>(
            true, [this] { PullLoop(); }, QStringLiteral("BassFileDataRecorder PullThread"));
        fPullThread->Start();
    } catch (...) {
        // The thread must be gone before the stream it reads is freed.
        fPullThread.reset();
        fDevice->FreeClientStream(fStream);
        throw;
    }
}

TBassFileDataRecorder::~TBassFileDataRecorder()
{
    // The pull loop ends before the stream goes back; after a write error it gave the
    // stream back itself.
    fPullThread.reset();
    if (fStream != 0)
        fDevice->FreeClientStream(fStream);
    fStream = 0;
}

HRESULT TBassFileDataRecorder::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IFileDataRecorder>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TUpdateObject::QueryInterface(iIID, oObject);
}

// One round reads a block, counts it, appends it and rests. At 384000 bytes per second a block of
// 0.02 s is 7680 bytes; 4096 is used when the conversion gives no positive size.
void TBassFileDataRecorder::PullLoop()
{
    TSimpleThread* thread = TSimpleThread::Current();
    const std::int64_t blockBytes = audiolib::Seconds2Bytes(fStream, 0.02);
    std::vector<char> block(static_cast<std::size_t>(blockBytes > 0 ? blockBytes : 4096));
    while (!thread->Terminated()) {
        const std::int32_t got
            = audiolib::ReadData(fStream, block.data(), static_cast<std::uint32_t>(block.size()));
        if (got <= 0) {
            // Nothing pending: look again shortly, without spinning.
            thread->WaitForEvent(kIdleRetryMs);
            continue;
        }
        {
            // Counted before the append, so the counter can briefly run ahead of the file data by
            // one block. The scope closes first because the append must not run under the lock.
            TUpdateScope update(this);
            fBytesWritten += got;
        }
        std::int32_t written = 0;
        QString error;
        try {
            written = fFileData->Append(block.data(), got);
        } catch (const std::exception& e) {
            error = AudioExceptionText(e);
        } catch (...) {
            error = QStringLiteral("unknown error");
        }
        // A short append counts as a failure just like an exception.
        if (error.isEmpty() && written != got)
            error = QStringLiteral("%1 of %2 bytes written").arg(written).arg(got);
        if (!error.isEmpty()) {
            {
                TUpdateScope update(this);
                // Takes back what did not reach the file data: with 7680 read and 4096 written,
                // 3584 is subtracted. After an exception written is still 0 and the whole block
                // goes.
                fBytesWritten -= got - (written > 0 ? written : 0);
            }
            Fail(error);
            return;
        }
        thread->WaitForEvent(kRestAfterBlockMs);
    }
}

void TBassFileDataRecorder::Fail(const QString& iMessage)
{
    // Reported failed once it is done with: logged, and the client stream (with the
    // input, where this was its last client) given back.
    LogAudioMessage(fInstance.get(), lcError,
        _("Recording from %1 stopped: %2").arg(fDevice->GetDisplayName(), iMessage));
    // Clearing the field tells the destructor that the stream has already been given back.
    const audiolib::THandle stream = fStream;
    fStream = 0;
    fDevice->FreeClientStream(stream);
    TUpdateScope update(this);
    fFailed = true;
}

std::int32_t TBassFileDataRecorder::GetSamplerate()
{
    return static_cast<std::int32_t>(fChannelInfo.Rate);
}

std::int32_t TBassFileDataRecorder::GetChannelCount()
{
    return static_cast<std::int32_t>(fChannelInfo.Channels);
}

TSampleFormat TBassFileDataRecorder::GetSampleFormat()
{
    return fSampleSize == 4 ? TSampleFormat::sfFloat : TSampleFormat::sf16bit;
}

std::int64_t TBassFileDataRecorder::GetBytesWritten()
{
    TReadScope read(this);
    return fBytesWritten;
}

// The rate is fixed at construction, so only the counter needs the lock, which GetBytesWritten
// takes. At 384000 bytes per second, 768000 bytes give 2.0 seconds; a rate of 0 gives 0.0 instead
// of a division by zero.
double TBassFileDataRecorder::GetDuration()
{
    return fBytesPerSecond > 0 ? double(GetBytesWritten()) / fBytesPerSecond : 0.0;
}

bool TBassFileDataRecorder::IsFailed()
{
    TReadScope read(this);
    return fFailed;
}
