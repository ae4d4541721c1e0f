#pragma once

// TVTTakeRecorder: the recording side of the voice-track recorder. While the presenter
// records a take it records the microphone into memory, reduces the audio to one peak
// per column of the mic waveform as it arrives (the last 10 seconds across the panel),
// and when the take ends it makes the take: copies of A and B with the collected
// envelopes merged in and A's cue points set to the take (Start Next where the recording
// began, Fade Out and Cue Out where A was faded or stopped during the take), and the voice
// item, a "ram:VoiceTrack-{GUID}.wav" file item whose audio stays in memory. A cancelled
// recording makes no take. SAVE hands the chosen take's items over as the results.
//
// Threads: HandleStreamData runs on the recording thread; everything else on the main
// thread. The peak columns are guarded by a mutex; the running peak and sample count are
// the recording thread's, reset under the mutex by the main thread.

#include "gui/editors/VTRecorderPresenter.h"

#include "audio/SampleFormat.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class IFileDataRecorder;
class IFilePlaylistItem;
class IWritableFileData;

struct TVTTake {
    std::int32_t TakeNo = 0;
    Ref<IPlaylistItem> ItemA;
    Ref<IPlaylistItem> ItemB;
    Ref<IFilePlaylistItem> ItemMic;
    // The item to insert after A: the voice item itself.
    Ref<IPlaylistItem> ItemVT;
};

// The format of the record device.
struct TVTRecordFormat {
    std::int32_t SampleRate = 44100;
    std::int32_t ChannelCount = 2;
    TSampleFormat SampleFormat = TSampleFormat::sf16bit;
};

class TVTTakeRecorder {
public:
    // Starts recording into the file data; releasing the recorder ends the recording.
    using TRecordStarter
        = std::function<Ref<IFileDataRecorder>(const Ref<IWritableFileData>& iFileData)>;

    // Hooks itself into the presenter's record start and stop.
    TVTTakeRecorder(const Ref<IInstanceData>& iInstance, TVTRecorderPresenter& iPresenter);
    ~TVTTakeRecorder();
    TVTTakeRecorder(const TVTTakeRecorder&) = delete;
    TVTTakeRecorder& operator=(const TVTTakeRecorder&) = delete;

    // Without a starter nothing is recorded and takes are empty.
    void SetRecordDevice(const TVTRecordFormat& iFormat, TRecordStarter iStarter);
    const TVTRecordFormat& Format() const { return fFormat; }

    // The takes changed (a new one is the newest and focused).
    std::function<void()> OnTakesChanged;

    // Recording thread: a block of recorded samples.
    void HandleStreamData(const void* iBuffer, std::int32_t iCount);
    // The mic panel is iColumns wide: the columns start silent.
    void ResizeMicWaveform(std::int32_t iColumns);
    // The columns filled so far, oldest first.
    std::vector<float> MicPeaks();

    const std::vector<std::unique_ptr<TVTTake>>& Takes() const { return fTakes; }
    // The take of that number, or null.
    TVTTake* FindTake(std::int32_t iTakeNo) const;

    // The results of SAVE: the take's items, the voice item and the item to insert titled
    // iTitle. All null before.
    void Save(const TVTTake& iTake, const QString& iTitle);
    const Ref<IPlaylistItem>& FinalItemA() const { return fFinalItemA; }
    const Ref<IPlaylistItem>& FinalItemB() const { return fFinalItemB; }
    const Ref<IFilePlaylistItem>& FinalItemMic() const { return fFinalItemMic; }
    const Ref<IPlaylistItem>& FinalItemVT() const { return fFinalItemVT; }

private:
    void StartRecording();
    void StopRecording(bool iMakeTake);
    void MakeTake();
    Ref<IFilePlaylistItem> NewVoiceItem(const Ref<IFileData>& iWAV, double iDuration);
    void AppendPeak(std::vector<float>& ioPeaks);

    Ref<IInstanceData> fInstance;
    TVTRecorderPresenter& fPresenter;
    TVTRecordFormat fFormat;
    TRecordStarter fStarter;
    Ref<IWritableFileData> fSampleData;
    Ref<IFileDataRecorder> fRecorder;
    std::int32_t fTakeCounter = 0;
    std::vector<std::unique_ptr<TVTTake>> fTakes;

    std::mutex fPeakMutex;
    std::vector<float> fPeakData;
    std::size_t fPeakCount = 0;
    // The recording thread's running peak of the current column.
    float fPeakValue = 0;
    std::int32_t fSamplesPerPixel = 0;
    std::int32_t fSampleCount = 0;
    std::int32_t fColumns = 0;

    Ref<IPlaylistItem> fFinalItemA;
    Ref<IPlaylistItem> fFinalItemB;
    Ref<IFilePlaylistItem> fFinalItemMic;
    Ref<IPlaylistItem> fFinalItemVT;
};
