#pragma once

// A recording for the voice-track tests: it appends seconds of a 440 Hz tone (16-bit
// stereo, half level) to the file data in blocks of 10 ms from a thread of its own, as a
// record device's recorder does, then waits to be released. RecordToneTake records one
// take of it through a recorder's presenter.

#include "gui/editors/VTRecorderPresenter.h"
#include "gui/editors/VTTakeRecorder.h"

#include "support/TestSupport.h"

#include "audio/BassRecordDeviceIntf.h"
#include "audio/intf/FileDataIntf.h"

#include "core/InterfacedObject.h"

#include <atomic>
#include <cmath>
#include <numbers>
#include <thread>
#include <vector>

namespace vttest {

constexpr std::int32_t kToneRate = 44100;

class TToneRecorder : public TInterfacedObject, public IFileDataRecorder {
public:
    TToneRecorder(const Ref<IWritableFileData>& iData, double iSeconds)
        : fData(iData)
    {
        fThread = std::thread([this, iSeconds] {
            const auto frames = static_cast<std::int64_t>(iSeconds * kToneRate);
            std::vector<std::int16_t> block;
            for (std::int64_t frame = 0; frame < frames && !fStop;) {
                block.clear();
                for (int n = 0; n < kToneRate / 100 && frame < frames; ++n, ++frame) {
                    const auto sample = static_cast<std::int16_t>(
                        16384 * std::sin(2 * std::numbers::pi * 440 * frame / kToneRate));
                    block.push_back(sample);
                    block.push_back(sample);
                }
                const auto bytes = static_cast<std::int32_t>(block.size() * 2);
                fData->Append(block.data(), bytes);
                fWritten += bytes;
            }
        });
    }
    ~TToneRecorder() override
    {
        fStop = true;
        fThread.join();
    }
    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override
    {
        return QueryInterfaceOf<IFileDataRecorder>(this, iIID, oObject);
    }
    std::int32_t GetSamplerate() override { return kToneRate; }
    std::int32_t GetChannelCount() override { return 2; }
    TSampleFormat GetSampleFormat() override { return TSampleFormat::sf16bit; }
    std::int64_t GetBytesWritten() override { return fWritten; }
    double GetDuration() override { return static_cast<double>(fWritten) / (kToneRate * 4); }
    bool IsFailed() override { return false; }

private:
    Ref<IWritableFileData> fData;
    std::atomic<bool> fStop = false;
    std::atomic<std::int64_t> fWritten = 0;
    std::thread fThread;
};

// Records a take of iSeconds of the tone: false when the tone did not all arrive in time.
inline bool RecordToneTake(
    TVTRecorderPresenter& ioRecorder, TVTTakeRecorder& ioTakes, double iSeconds)
{
    TToneRecorder* recorder = nullptr;
    ioTakes.SetRecordDevice(
        { kToneRate, 2, TSampleFormat::sf16bit }, [&](const Ref<IWritableFileData>& iData) {
            recorder = new TToneRecorder(iData, iSeconds);
            return Ref<IFileDataRecorder>(recorder);
        });
    ioRecorder.ExecuteAction(raRecordStart);
    const bool written = recorder
        && testsupport::WaitFor(
            [&] {
                return recorder->GetBytesWritten()
                    == static_cast<std::int64_t>(std::llround(iSeconds * kToneRate)) * 4;
            },
            std::chrono::seconds(30));
    ioRecorder.ExecuteAction(raRecordStop);
    return written;
}

} // namespace vttest
