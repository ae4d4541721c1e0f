#pragma once

// TVTTakeRecorder: the recording side of the voice-track recorder. While the presenter
// records a take it records the microphone into memory, reduces the audio to one peak
// per column of the mic waveform as it arrives (the last 10 seconds across the panel),
// and when the take ends it makes the take: copies of A and B with the collected
// envelopes merged in and A's cue points set to the take (Start Next where the recording
// began, Fade Out and Cue Out where A was faded or stopped during the take), and the voice
// item, a "ram:VoiceTrack-{GUID}.wav" file item whose audio stays in memory. The module's
// default effects are applied to the recording first (a failure keeps it unprocessed).
// Carts played during the take put the voice item into a multi-track container with a
// copy of each cart at the offset where it sounded, cut where it was stopped. A cancelled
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

class IAudioCartwallItem;
class IFileDataRecorder;
class IFilePlaylistItem;
class IProgressIndicator;
class IWritableFileData;

struct TVTTake {
    std::int32_t TakeNo = 0;
    Ref<IPlaylistItem> ItemA;
    Ref<IPlaylistItem> ItemB;
    Ref<IFilePlaylistItem> ItemMic;
    // The item to insert after A: the voice item itself, or the container with the carts.
    Ref<IPlaylistItem> ItemVT;
};

// A cart fired during a take (tick times in ms; StopTS 0 = not stopped in the take).
struct TVTCartInfo {
    Ref<IAudioCartwallItem> CartwallItem;
    Ref<IPlaylistItem> Item;
    std::int64_t StartTS = 0;
    std::int64_t StopTS = 0;
    bool FadeOut = false;
};

// What EDIT opens the mix editor on: the take's own items in playing order (A, the voice
// or its container, B) and the stretch to show (Range seconds from Left) and play from.
struct TVTEditView {
    Ref<IPlaylist> Playlist;
    bool Zoom = false;
    double Range = 0;
    double Left = 0;
    double PlayFrom = 0;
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
    // Runs the default effects' work, behind a progress window; without one the work runs
    // at once with no indicator.
    using TWork = std::function<void(const Ref<IProgressIndicator>& iProgress)>;
    std::function<void(const TWork& iWork)> OnProcess;
    // The effects failed with this message (the take keeps the unprocessed recording).
    std::function<void(const QString& iMessage)> OnError;

    // Recording thread: a block of recorded samples.
    void HandleStreamData(const void* iBuffer, std::int32_t iCount);
    // The mic panel is iColumns wide: the columns start silent.
    void ResizeMicWaveform(std::int32_t iColumns);
    // The columns filled so far, oldest first.
    std::vector<float> MicPeaks();

    const std::vector<std::unique_ptr<TVTTake>>& Takes() const { return fTakes; }
    // The take of that number, or null.
    TVTTake* FindTake(std::int32_t iTakeNo) const;

    // The mix editor's view of the take: with A, the voice track's length plus 2 s from
    // 1 s before A's end, played from A's end; without A, from 0 (with B, the voice
    // track's length plus 1 s).
    TVTEditView EditView(const TVTTake& iTake) const;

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
    void CartEvent(TVTCartEvent iEvent, const Ref<IAudioCartwallItem>& iCart, std::int64_t iTick);
    Ref<IFileData> ApplyDefaultEffects(const Ref<IFileData>& iWAV);
    Ref<IPlaylistItem> CartContainer(const Ref<IFilePlaylistItem>& iMic) const;

    Ref<IInstanceData> fInstance;
    TVTRecorderPresenter& fPresenter;
    TVTRecordFormat fFormat;
    TRecordStarter fStarter;
    Ref<IWritableFileData> fSampleData;
    Ref<IFileDataRecorder> fRecorder;
    std::int32_t fTakeCounter = 0;
    std::vector<std::unique_ptr<TVTTake>> fTakes;
    std::vector<TVTCartInfo> fCartItems;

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
