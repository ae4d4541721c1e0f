/*
 * Turns the presenter's start, stop and cart events into finished takes. StartRecording sets up a
 * memory stream that calls HandleStreamData, which turns the samples into peaks; CartEvent
 * collects carts meanwhile; StopRecording ends the recorder and lets MakeTake build the items from
 * the stream, the slots and the carts. The takes stay in fTakes, where FindTake, EditView and Save
 * work on them. The recorder must be released before the stream or the peak data is touched for a
 * new recording.
 */
#include "gui/editors/VTTakeRecorder.h"

#include "gui/editors/VTIntf.h"
#include "gui/editors/VTMemoryStreamAdapter.h"

#include "audio/BassDSPPluginIntf.h"
#include "audio/BassRecordDeviceIntf.h"
#include "audio/intf/FileDataIntf.h"
#include "audio/VirtualWAVFile.h"
#include "playlist/FilePlaylistItem.h"
#include "playlist/MultiTrackContainerPlaylistItem.h"
#include "playout/CartwallIntf.h"

#include "core/FactoryIntf.h"
#include "core/InstanceDataIntf.h"
#include "core/TextRoutines.h"
#include "core/Translate.h"
#include "core/UpdateScope.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// Deletes every point whose value equals those of its neighbours (0 beyond either end):
// such a point changes nothing.
void ThinEnvelope(const Ref<IEnvelope>& iEnvelope)
{
    // For the values 0, -6, -6, -6, 0 just the middle -6 goes: the outer two differ from one
    // neighbour and keep the shape. After a deletion n stays, because the next point has moved
    // into its place.
    std::int32_t n = 0;
    while (n < iEnvelope->GetCount()) {
        const double before = n > 0 ? iEnvelope->GetItem(n - 1)->GetValue() : 0;
        const double value = iEnvelope->GetItem(n)->GetValue();
        const double after
            = n + 1 < iEnvelope->GetCount() ? iEnvelope->GetItem(n + 1)->GetValue() : 0;
        if (value == before && value == after)
            iEnvelope->Delete(n);
        else
            ++n;
    }
}

// A clone of the copy with the collected points merged into its envelope.
Ref<IPlaylistItem> MergedClone(const TVTSlotData& iSlot)
{
    // Works on a clone, so the slot's copy stays as it was and can serve the next take too.
    const Ref<IPlaylistItem> item
        = Supports<IPlaylistItem>(Supports<ISerializable>(iSlot.ClonedItem)->Clone());
    if (const Ref<IEnvelope> envelope = item->GetVolumeEnvelope()) {
        const Ref<IEnvelope> merged = envelope->Merge(iSlot.VolumeEnvelope, item->GetDuration());
        envelope->Assign(Ref<ISerializable>(merged.get()));
    }
    return item;
}

std::int32_t BytesPerSample(TSampleFormat iFormat)
{
    return iFormat == TSampleFormat::sfFloat ? 4 : 2;
}

std::uint32_t LittleEndian32(const unsigned char* iBytes)
{
    // The top byte is widened to unsigned before the shift, since a value of 128 or more would not
    // fit a signed int there.
    return iBytes[0] | (iBytes[1] << 8) | (iBytes[2] << 16) | (std::uint32_t(iBytes[3]) << 24);
}

// The playing time of a WAV file in memory from its format and data chunks; -1 when the
// header cannot be read.
double WAVDuration(const Ref<IFileData>& iWAV)
{
    // Just the first 4096 bytes are searched, so a data chunk that begins later also gives -1.
    unsigned char header[4096] = {};
    const std::int32_t read = iWAV->Read(0, header, sizeof header);
    if (read < 12 || (std::memcmp(header, "RIFF", 4) != 0 && std::memcmp(header, "RF64", 4) != 0))
        return -1;
    std::uint32_t bytesPerSecond = 0;
    for (std::int32_t at = 12; at + 8 <= read;) {
        const std::uint32_t size = LittleEndian32(header + at + 4);
        // The byte rate lies 8 bytes into the chunk's content, after the 8 bytes of chunk id and
        // size, hence 16. The data chunk's length needs it, so the format chunk has to come first.
        if (std::memcmp(header + at, "fmt ", 4) == 0 && at + 20 <= read)
            bytesPerSecond = LittleEndian32(header + at + 16);
        if (std::memcmp(header + at, "data", 4) == 0) {
            if (bytesPerSecond == 0)
                return -1;
            // A streamed or 64-bit header leaves the size open: the data runs to the end.
            const std::int64_t rest = iWAV->GetSize() - (at + 8);
            const std::int64_t bytes
                = size == 0 || size == 0xFFFFFFFFU ? rest : std::min<std::int64_t>(size, rest);
            // With 352800 bytes at 176400 bytes per second (44100 Hz, stereo, 16 bit) this gives 2
            // s.
            return static_cast<double>(bytes) / bytesPerSecond;
        }
        // Chunks are padded to an even length: one of 5 bytes moves the position by 8 + 6 = 14.
        at += 8 + static_cast<std::int32_t>(size + (size & 1));
    }
    return -1;
}

} // namespace

TVTTakeRecorder::TVTTakeRecorder(
    const Ref<IInstanceData>& iInstance, TVTRecorderPresenter& iPresenter)
    : fInstance(iInstance)
    , fPresenter(iPresenter)
{
    // The callbacks capture this, so the destructor has to take them out of the presenter, which
    // is held by reference.
    fPresenter.OnStartRecording = [this] { StartRecording(); };
    fPresenter.OnStopRecording = [this](bool iMakeTake) { StopRecording(iMakeTake); };
    fPresenter.OnCart = [this](TVTCartEvent iEvent, const Ref<IAudioCartwallItem>& iCart,
                            std::int64_t iTick) { CartEvent(iEvent, iCart, iTick); };
}

// The recorder is released here rather than left to member destruction: the peak mutex and peak
// data are declared after fRecorder and would be destroyed before it, while the recording thread
// could still use them.
TVTTakeRecorder::~TVTTakeRecorder()
{
    fPresenter.OnStartRecording = nullptr;
    fPresenter.OnStopRecording = nullptr;
    fPresenter.OnCart = nullptr;
    // The recording ends before the data it writes into goes.
    fRecorder = nullptr;
}

void TVTTakeRecorder::SetRecordDevice(const TVTRecordFormat& iFormat, TRecordStarter iStarter)
{
    fFormat = iFormat;
    fStarter = std::move(iStarter);
    // Comes after the format and the starter are set, because the samples per column are worked
    // out from both.
    ResizeMicWaveform(fColumns);
}

// Also starts the columns afresh for a new recording or device. It takes the mutex itself, so a
// caller must not hold it.
void TVTTakeRecorder::ResizeMicWaveform(std::int32_t iColumns)
{
    std::lock_guard guard(fPeakMutex);
    fColumns = std::max(iColumns, 0);
    fPeakData.assign(static_cast<std::size_t>(fColumns), 0.0F);
    fPeakCount = 0;
    fPeakValue = 0;
    fSampleCount = 0;
    // The panel shows the last 10 seconds.
    fSamplesPerPixel
        = fStarter && fColumns > 0 ? fFormat.SampleRate * fFormat.ChannelCount * 10 / fColumns : 0;
}

std::vector<float> TVTTakeRecorder::MicPeaks()
{
    // Returns a copy made under the lock, so the caller can paint from it while recording goes on.
    std::lock_guard guard(fPeakMutex);
    return { fPeakData.begin(),
        fPeakData.begin() + static_cast<std::ptrdiff_t>(std::min(fPeakCount, fPeakData.size())) };
}

// Closes the current column and starts the next. It writes to the caller's local list, not to
// fPeakData, and so needs no lock.
void TVTTakeRecorder::AppendPeak(std::vector<float>& ioPeaks)
{
    ioPeaks.push_back(fPeakValue);
    fPeakValue = 0;
    fSampleCount = 0;
}

// Copies the panel's size under the lock, reduces the block without it, then locks again to
// append. The lock is thus held briefly and the main thread is not kept waiting during the sample
// loop. A column left unfinished at the end of a block goes on in the next one through fPeakValue
// and fSampleCount.
void TVTTakeRecorder::HandleStreamData(const void* iBuffer, std::int32_t iCount)
{
    std::size_t room;
    std::int32_t perPixel;
    {
        std::lock_guard guard(fPeakMutex);
        room = fPeakData.size();
        perPixel = fSamplesPerPixel;
    }
    if (perPixel <= 0 || room == 0)
        return;
    std::vector<float> peaks;
    peaks.reserve(room);
    const auto count = [&](float iSample) {
        fPeakValue = std::max(fPeakValue, std::fabs(iSample));
        if (++fSampleCount >= perPixel)
            AppendPeak(peaks);
    };
    const auto* bytes = static_cast<const char*>(iBuffer);
    if (fFormat.SampleFormat == TSampleFormat::sfFloat) {
        for (std::int32_t n = 0; n + 4 <= iCount; n += 4) {
            // Copied bytewise because the buffer need not be aligned for the sample type; a
            // partial sample at the end is skipped.
            float sample;
            std::memcpy(&sample, bytes + n, 4);
            count(sample);
        }
    } else {
        for (std::int32_t n = 0; n + 2 <= iCount; n += 2) {
            std::int16_t sample;
            std::memcpy(&sample, bytes + n, 2);
            // Scales to the range of float samples: -32768 becomes -1, a peak of 1.
            count(static_cast<float>(sample) / 32768.0F);
        }
    }
    if (peaks.empty())
        return;
    std::lock_guard guard(fPeakMutex);
    // Read again because the panel may have been resized since the first lock.
    const std::size_t length = fPeakData.size();
    if (length == 0)
        return;
    if (peaks.size() >= length) {
        // More than the panel holds: the newest only.
        std::copy(
            peaks.end() - static_cast<std::ptrdiff_t>(length), peaks.end(), fPeakData.begin());
        fPeakCount = length;
        return;
    }
    // Makes room by dropping the oldest columns. With 398 of 400 filled and 5 new ones, 2 are
    // free, so 3 are shifted out, 395 remain and the count ends at 400. As fewer than length peaks
    // arrive here, the shift is smaller than fPeakCount.
    const std::size_t free = length - fPeakCount;
    if (free < peaks.size()) {
        const std::size_t shift = peaks.size() - free;
        std::move(fPeakData.begin() + static_cast<std::ptrdiff_t>(shift),
            fPeakData.begin() + static_cast<std::ptrdiff_t>(fPeakCount), fPeakData.begin());
        fPeakCount -= shift;
    }
    std::copy(
        peaks.begin(), peaks.end(), fPeakData.begin() + static_cast<std::ptrdiff_t>(fPeakCount));
    fPeakCount += peaks.size();
}

void TVTTakeRecorder::CartEvent(
    TVTCartEvent iEvent, const Ref<IAudioCartwallItem>& iCart, std::int64_t iTick)
{
    if (iEvent == vceStart) {
        const Ref<IPlaylistItem> item = iCart->GetPlaylistItem();
        // Items that cannot be cued are left out; their later stop finds no entry and changes
        // nothing.
        if (item && item->IsCueable())
            fCartItems.push_back({ iCart, item, iTick, 0, false });
        return;
    }
    // Just entries without a stop are closed, so the first stop or fade counts: a stop that
    // follows a fade-out changes nothing, and an earlier run of the same cart keeps its own time.
    for (TVTCartInfo& info : fCartItems)
        if (info.CartwallItem.get() == iCart.get() && info.StopTS == 0) {
            info.StopTS = iTick;
            info.FadeOut = iEvent == vceFadeOut;
        }
}

void TVTTakeRecorder::StartRecording()
{
    ResizeMicWaveform(fColumns);
    fCartItems.clear();
    // Any earlier recorder goes before its stream is replaced.
    fRecorder = nullptr;
    fSampleData = Ref<IWritableFileData>(NewObject<TVTMemoryStreamAdapter>(fInstance,
        [this](const void* iBuffer, std::int32_t iCount) { HandleStreamData(iBuffer, iCount); }));
    // Without a starter the stream stays empty, and stopping still makes a take, with a voice item
    // of length 0.
    if (fStarter)
        fRecorder = fStarter(fSampleData);
}

void TVTTakeRecorder::StopRecording(bool iMakeTake)
{
    // Releasing the recorder ends the recording: nothing is appended after this.
    fRecorder = nullptr;
    // MakeTake reads fSampleData, so the stream is let go after it. With false the recording is
    // dropped and the take number is not used up.
    if (iMakeTake)
        MakeTake();
    fSampleData = nullptr;
}

Ref<IFilePlaylistItem> TVTTakeRecorder::NewVoiceItem(const Ref<IFileData>& iWAV, double iDuration)
{
    Ref<TFilePlaylistItem> item(NewObject<TFilePlaylistItem>(fInstance));
    TUpdateScope update(item.get());
    item->SetTitle(_("Voice Track"));
    item->SetItemType(pitVoice);
    // The GUID gives each voice item a name of its own, as the takes exist side by side in memory.
    item->SetFilename(
        QStringLiteral("ram:VoiceTrack-") + CreateGUIDString() + QStringLiteral(".wav"));
    item->SetRAMFileData(iWAV);
    item->SetDuration(iDuration);
    update.End();
    return Ref<IFilePlaylistItem>(static_cast<IFilePlaylistItem*>(item.get()));
}

// Builds one take in this order: the sound with its effects, A, the voice item, B, and last the
// item to insert, which needs the finished voice item. Ticks are in ms and cue points in seconds.
void TVTTakeRecorder::MakeTake()
{
    const TVTSlotData& a = fPresenter.Slot(slotA);
    const TVTSlotData& b = fPresenter.Slot(slotB);
    // Thins the collected envelopes in the slots themselves, before MergedClone reads them.
    ThinEnvelope(a.VolumeEnvelope);
    ThinEnvelope(b.VolumeEnvelope);

    const Ref<IFileData> samples = fSampleData
        ? Ref<IFileData>(fSampleData.get())
        : Ref<IFileData>(NewObject<TVTMemoryStreamAdapter>(fInstance, nullptr));
    const Ref<IFileData> wav(NewObject<TVirtualWAVFile>(
        fInstance, fFormat.SampleRate, fFormat.ChannelCount, fFormat.SampleFormat, samples));
    const std::int64_t frameBytes
        = static_cast<std::int64_t>(fFormat.ChannelCount) * BytesPerSample(fFormat.SampleFormat);
    // Whole frames count: 352800 bytes at 4 bytes per frame are 88200 frames, 2 s at 44100 Hz.
    double duration = frameBytes > 0 && fFormat.SampleRate > 0
        ? static_cast<double>(samples->GetSize() / frameBytes) / fFormat.SampleRate
        : 0;
    const Ref<IFileData> processed = ApplyDefaultEffects(wav);
    // A different object means the effects ran, and they may have changed the length. If the new
    // header cannot be read, the length of the raw samples stands.
    if (processed.get() != wav.get())
        if (const double length = WAVDuration(processed); length >= 0)
            duration = length;

    auto take = std::make_unique<TVTTake>();
    take->TakeNo = ++fTakeCounter;
    const double startPos = fPresenter.RecordStartPos();
    const auto sinceStart = [&](std::int64_t iTick) {
        return static_cast<double>(iTick - fPresenter.RecordStartTime()) / 1000.0;
    };
    // With a negative start position A is a plain copy: no envelope is merged and its cue points
    // stay as they are.
    if (a.ClonedItem) {
        take->ItemA = startPos >= 0
            ? MergedClone(a)
            : Supports<IPlaylistItem>(Supports<ISerializable>(a.ClonedItem)->Clone());
        if (startPos >= 0) {
            const Ref<IPlaylistItem>& item = take->ItemA;
            TUpdateScope update(Supports<IUpdateObject>(item).get());
            // Never 0 (that is "unset"). The item ignores a change of 1 ms or less, so the
            // smallest position is reached from above.
            const double startNext = std::max(startPos, 0.001);
            // If the cue is at 0.0005 and should be 0.001, it first goes to 0.003; the step back
            // of 2 ms is large enough to be taken.
            if (std::abs(item->GetCuePosition(ptStartNext) - startNext) <= 0.001)
                item->SetCuePosition(ptStartNext, startNext + 0.002);
            item->SetCuePosition(ptStartNext, startNext);
            // A fade 2.5 s into a recording that began at 180 s of A lands at 182.5. If A was not
            // faded, its Fade Out is cleared, unless the module has vtoAutoFadeOutPlayerA set:
            // then the copy's own point stays.
            if (fPresenter.FadeOutTime() > 0)
                item->SetCuePosition(ptFadeOut, startPos + sinceStart(fPresenter.FadeOutTime()));
            else if (!(fPresenter.Module()
                         && fPresenter.Module()->GetOptions().Contains(vtoAutoFadeOutPlayerA)))
                item->SetCuePosition(ptFadeOut, 0);
            item->SetCuePosition(ptFadeEnd, 0);
            if (fPresenter.StopTime() > 0)
                item->SetCuePosition(ptCueOut, startPos + sinceStart(fPresenter.StopTime()));
            update.End();
        }
    }
    take->ItemMic = NewVoiceItem(processed, duration);
    if (b.ClonedItem)
        take->ItemB = MergedClone(b);
    take->ItemVT = fCartItems.empty() ? Ref<IPlaylistItem>(take->ItemMic.get())
                                      : CartContainer(take->ItemMic);
    // The voice starts at 0 of its item or container, so the seconds since the record start are
    // already a position in it. Without carts this sets the cue on ItemMic itself, as both are one
    // object.
    if (fPresenter.PlayerBStartTime() > 0)
        take->ItemVT->SetCuePosition(ptStartNext, sinceStart(fPresenter.PlayerBStartTime()));
    // Stored before the notifications, so that a listener finds the new take in Takes().
    fTakes.push_back(std::move(take));
    fPresenter.SetHasTakes(true);
    if (OnTakesChanged)
        OnTakesChanged();
}

// Gives back iWAV itself when there are no effects, when they fail or when they return nothing;
// MakeTake compares the pointers to tell whether the sound was processed.
Ref<IFileData> TVTTakeRecorder::ApplyDefaultEffects(const Ref<IFileData>& iWAV)
{
    const Ref<IBassFileDSPPluginList> effects
        = fPresenter.Module() ? fPresenter.Module()->GetDefaultEffects() : nullptr;
    if (!effects || effects->GetCount() == 0)
        return iWAV;
    Ref<IFileData> result = iWAV;
    // The work refers to local variables and its result is read right after OnProcess, so
    // OnProcess must not return before the work is done.
    const TWork work = [&](const Ref<IProgressIndicator>& iProgress) {
        result = effects->ProcessFile(iWAV, iProgress);
    };
    try {
        if (OnProcess)
            OnProcess(work);
        else
            work(nullptr);
    } catch (const std::exception& e) {
        if (OnError)
            OnError(QString::fromUtf8(e.what()));
        return iWAV;
    }
    return result ? result : iWAV;
}

// The container's time is the recording's time: the voice lies at 0 and each cart at the moment it
// was started.
Ref<IPlaylistItem> TVTTakeRecorder::CartContainer(const Ref<IFilePlaylistItem>& iMic) const
{
    Ref<TMultiTrackContainerPlaylistItem> container(
        NewObject<TMultiTrackContainerPlaylistItem>(fInstance));
    container->SetTitle(iMic->GetTitle());
    const Ref<IMultiPlaylist> tracks = container->GetPlaylist();
    tracks->AddItem(Ref<IPlaylistItem>(iMic.get()), 0, false, 0, 0, nullptr);
    for (const TVTCartInfo& info : fCartItems) {
        const Ref<IPlaylistItem> clone
            = Supports<IPlaylistItem>(Supports<ISerializable>(info.Item)->Clone());
        if (info.StopTS != 0) {
            TUpdateScope update(Supports<IUpdateObject>(clone).get());
            // The clone is cut short, so its own Start Next no longer applies.
            clone->SetCuePosition(ptStartNext, 0);
            const double played = static_cast<double>(info.StopTS - info.StartTS) / 1000.0;
            // Stopped at (or just before) its own end: its own cue points stand. The cart
            // played from its cue-in, so that is where the time it played counts from.
            if (clone->GetAudibleDuration() > played + 0.1) {
                // With a cue-in at 2 s and 5 s played, the end is 7 s. It becomes Fade Out or Cue
                // Out, depending on how the cart ended, and the other one is cleared.
                const double end = clone->GetCuePosition(ptCueIn) + played;
                clone->SetCuePosition(ptFadeOut, info.FadeOut ? end : 0);
                clone->SetCuePosition(ptCueOut, info.FadeOut ? 0 : end);
            }
            update.End();
        }
        // The offset places the item's start, not its cue-in. A cart started 3 s into the
        // recording with a cue-in at 2 s gets offset 1, so that it is heard at 3 s.
        const double offset
            = static_cast<double>(info.StartTS - fPresenter.RecordStartTime()) / 1000.0
            - clone->GetCuePosition(ptCueIn);
        tracks->AddItem(clone, offset, false, 0, 0, nullptr);
    }
    return Ref<IPlaylistItem>(static_cast<IPlaylistItem*>(container.get()));
}

// The pointer stays valid when more takes are added, since the list holds each take through its
// own pointer.
TVTTake* TVTTakeRecorder::FindTake(std::int32_t iTakeNo) const
{
    for (const auto& take : fTakes)
        if (take->TakeNo == iTakeNo)
            return take.get();
    return nullptr;
}

TVTEditView TVTTakeRecorder::EditView(const TVTTake& iTake) const
{
    TVTEditView view;
    view.Playlist = fInstance->GetFactory()->CreatePlaylist();
    for (const Ref<IPlaylistItem>& item : { iTake.ItemA, iTake.ItemVT, iTake.ItemB })
        if (item)
            view.Playlist->Add(Ref<IInterface>(item.get()));
    const double duration = iTake.ItemVT ? iTake.ItemVT->GetDuration() : 0;
    if (iTake.ItemA) {
        // If A ends at 180 s and the voice lasts 10 s, the view runs 12 s from 179 and plays from
        // 180. An empty voice leaves Zoom off.
        const double end = iTake.ItemA->GetEffectivePlaybackEnd();
        view.Zoom = duration > 0;
        view.Range = duration + 2;
        view.Left = end - 1;
        view.PlayFrom = end;
    } else {
        view.Zoom = duration > 0 && iTake.ItemB;
        view.Range = duration + 1;
    }
    return view;
}

// Shares the take's items rather than copying them; a later call replaces the results. Both
// ItemMic and ItemVT must be set, as they are in every take from MakeTake.
void TVTTakeRecorder::Save(const TVTTake& iTake, const QString& iTitle)
{
    fFinalItemA = iTake.ItemA;
    fFinalItemB = iTake.ItemB;
    fFinalItemMic = iTake.ItemMic;
    fFinalItemMic->SetTitle(iTitle);
    fFinalItemVT = iTake.ItemVT;
    // A container took over the voice item's title when it was made, so it needs the new one as
    // well. Without carts this is the same item again.
    fFinalItemVT->SetTitle(iTitle);
}
