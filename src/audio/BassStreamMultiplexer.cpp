/*
 * Lays the items of a multi-track playlist on one mixer timeline. The constructor opens a decoding
 * channel per item in the chosen regions, SyncInfo reads offsets and cue points, and
 * ResetAllChannels places the channels in the mixer relative to a start position. From then on the
 * mixer's syncs post messages, which HandleMessage turns into started and stopped callbacks and an
 * end notice. The order matters: placement relies on the times SyncInfo has stored, and these rely
 * on the durations measured at opening.
 */
#include "audio/BassStreamMultiplexer.h"

#include "audio/AudioLibRoutines.h"
#include "audio/BassAudioModuleIntf.h"
#include "audio/BassMixerIntf.h"
#include "audio/BassSyncRoutines.h"
#include "audio/FileDataStream.h"

#include "playlist/CuePositionRoutines.h"
#include "playlist/Envelope.h"
#include "playlist/ItemAudioCreators.h"
#include "playlist/intf/ContainerItemIntf.h"

#include "core/BaseMessage.h"
#include "audio/intf/FileDataIntf.h"
#include "audio/intf/FileManagerIntf.h"
#include "core/FileRoutines.h"
#include "core/InstanceDataIntf.h"
#include "core/ModuleListIntf.h"
#include "core/RuntimeExceptions.h"
#include "core/SystemLogIntf.h"
#include "core/TextRoutines.h"
#include "core/Translate.h"
#include "core/UpdateScope.h"

#include "platform/audiolib/MixerLib.h"

#include <algorithm>
#include <cmath>

namespace {

// The sync only posts a message with the item's channel handle; the callbacks to the owner run
// later, from HandleMessage. A handle instead of a pointer to the entry lets a message that no
// longer matches an item be ignored.
void StartSyncProc(
    audiolib::THandle, audiolib::THandle iChannel, std::uint32_t, void* iUser) noexcept
{
    PostCallbackMessage(static_cast<TBassCallbackInfo*>(iUser), "MULTIPLEXER_STARTSYNC", true,
        static_cast<std::int64_t>(iChannel));
}

void StopSyncProc(
    audiolib::THandle, audiolib::THandle iChannel, std::uint32_t, void* iUser) noexcept
{
    // The length given to the mixer ends the item channel at the same frame.
    PostCallbackMessage(static_cast<TBassCallbackInfo*>(iUser), "MULTIPLEXER_STOPSYNC", true,
        static_cast<std::int64_t>(iChannel));
}

// Covers an item channel that runs out of data, which can happen without its stop position being
// reached.
void ItemEndSyncProc(
    audiolib::THandle, audiolib::THandle iChannel, std::uint32_t, void* iUser) noexcept
{
    PostCallbackMessage(static_cast<TBassCallbackInfo*>(iUser), "MULTIPLEXER_EOFSYNC", true,
        static_cast<std::int64_t>(iChannel));
}

void MixerEndSyncProc(audiolib::THandle, audiolib::THandle, std::uint32_t, void* iUser) noexcept
{
    PostCallbackMessage(static_cast<TBassCallbackInfo*>(iUser), "MULTIPLEXER_EOF");
}

// Yields 0, no extra flags, when there is no instance, no module list or no audio module in it.
std::uint32_t CreateFlagsOf(const Ref<IInstanceData>& iInstance, const Ref<IPlaylistItem>& iItem)
{
    Ref<IModuleList> modules = iInstance ? iInstance->GetModules() : nullptr;
    Ref<IBassAudioModule> module = modules
        ? Supports<IBassAudioModule>(modules->Find(IBassAudioModule::IID, false))
        : nullptr;
    return module ? module->GetCreateFlags(iItem) : 0;
}

// Whether the local file is opened directly rather than through the file manager.
bool OpensLocally(const Ref<IInstanceData>& iInstance, const Ref<IFilePlaylistItem>& iFile)
{
    if (GetFileLocationType(iFile->GetFilename()) != fltLocal)
        return false;
    Ref<IFileManager> manager = iInstance ? iInstance->GetFileManager() : nullptr;
    // A local file bypasses the manager when the item asks for it, or when the manager is absent
    // or disabled. Other locations have already been ruled out above and go through
    // CreateFileData.
    return iFile->GetOptions().Contains(pioNoFileManager) || !manager || !manager->GetEnabled();
}

// The mixer pulls its sources, so they must be decoding channels, which do not play by themselves.
constexpr std::uint32_t kDecodeFlags = audiolib::flags::StreamDecode | audiolib::flags::SampleFloat;

} // namespace

const TClassInfo& TBassStreamMultiplexer::ClassInfo()
{
    static const TClassInfo sInfo = TClassInfo::Of<TBassStreamMultiplexer, TUpdateObject>(
        "TBassStreamMultiplexer", Attributes(MessageQueueTypeAttribute(mqtDefault)));
    return sInfo;
}

TBassStreamMultiplexer::TBassStreamMultiplexer(const Ref<IInstanceData>& iInstance,
    const Ref<IBassMixer>& iMixer, const Ref<IMultiPlaylist>& iItems, const TSetOfByte& iRegions,
    TAudioPurpose iPurpose, bool iFailsafe, const Ref<IMutex>& iSharedLock)
    : TUpdateObject(iInstance)
    , fMixer(iMixer)
    , fMixerChannel(iMixer->GetChannel())
    , fRegions(iRegions)
    , fSplitRegions(iMixer->GetRegionCount() > 1)
{
    // The shared lock is installed before the first scope on this object is opened, so that the
    // whole setup already runs under it.
    if (iSharedLock)
        SetSharedLock(iSharedLock);
    // The syncs receive the address of this structure as their user data, so it is filled before
    // the first one is set and has to live as long as they do.
    fCallbackInfo.Instance = fInstance;
    fCallbackInfo.MessageHandle = GetMessageHandle();
    fCallbackInfo.Ready = true;
    try {
        TReadScope read(iItems.get());
        if (iItems->GetCount() == 0)
            throw Exception(QStringLiteral("Playlist must not be empty."));
        fInfo.resize(static_cast<std::size_t>(iItems->GetCount()));
        for (std::int32_t i = 0; i < iItems->GetCount(); ++i) {
            TItemInfo& info = fInfo[static_cast<std::size_t>(i)];
            info.Item = iItems->GetItem(i);
            Ref<IMultiPlaylistItemMetadata> metadata = iItems->GetMultiMetadata(i);
            info.Offset = metadata->GetOffset();
            const std::int32_t region = metadata->GetRegion();
            // Checked before the narrowing to a byte, which would turn 256 into region 0.
            if (region < 0 || region > MAX_REGION)
                throw ERangeError();
            info.Region = static_cast<std::uint8_t>(region);
            // An item outside the chosen regions keeps its entry, so indexes still match the
            // playlist, but its channel stays 0. It makes no sound, yet SyncInfo still counts it
            // in the total duration.
            if (!fRegions.test(info.Region)) {
                info.Duration = info.Item->GetDuration();
                continue;
            }
            try {
                OpenItem(info, iPurpose, iFailsafe);
            } catch (const Exception& e) {
                throw Exception(
                    _("Cannot handle item \"%1\": %2").arg(info.Item->GetSummary(), e.Message()));
            }
        }
        // Needs the item durations set by OpenItem, and must precede the reset, which places the
        // channels by the offsets and cue points stored here.
        SyncInfo(iItems);
        ResetAllChannels(0);
    } catch (...) {
        // The destructor does not run when a constructor throws, so what has been acquired so far
        // is given back here. The channels are freed while the entries still hold the streams they
        // read from; clearing the list releases those afterwards.
        if (fEndSync != 0)
            audiolib::RemoveSync(fMixerChannel, fEndSync);
        for (TItemInfo& info : fInfo) {
            if (info.Channel != 0)
                audiolib::FreeChannel(info.Channel);
            if (info.Data)
                info.Data->RemoveObserver(fCallbackInfo.MessageHandle);
        }
        fInfo.clear();
        throw;
    }
}

TBassStreamMultiplexer::~TBassStreamMultiplexer()
{
    MarkDeleting();
    if (fEndSync != 0)
        audiolib::RemoveSync(fMixerChannel, fEndSync);
    for (TItemInfo& info : fInfo) {
        // Reports a stop for an item still marked as playing, so that a start the owner was told
        // about gets its counterpart.
        ItemStopped(info);
        if (info.Channel != 0)
            audiolib::FreeChannel(info.Channel);
        // The channel read through the stream: it went first.
        info.Stream = nullptr;
        if (info.Data)
            info.Data->RemoveObserver(fCallbackInfo.MessageHandle);
    }
}

audiolib::THandle TBassStreamMultiplexer::OpenSilence(TItemInfo& ioInfo, double iDuration)
{
    ioInfo.Data = CreateSilenceFileData(fInstance, iDuration);
    ioInfo.Stream = Ref<IStream>(new TFileDataStream(ioInfo.Data));
    // The library gets a bare pointer to the stream. The reference in the entry is what keeps it
    // alive while the channel reads.
    return audiolib::CreateUserFileStream(
        audiolib::TFileSystem::NoBuffer, kDecodeFlags, StreamFileProcs(), ioInfo.Stream.get());
}

void TBassStreamMultiplexer::OpenItem(TItemInfo& ioInfo, TAudioPurpose iPurpose, bool iFailsafe)
{
    const Ref<IPlaylistItem>& item = ioInfo.Item;
    audiolib::THandle channel = 0;
    if (Ref<IFilePlaylistItem> file = Supports<IFilePlaylistItem>(item)) {
        QString failure;
        try {
            const std::uint32_t flags = CreateFlagsOf(fInstance, item) | kDecodeFlags;
            if (OpensLocally(fInstance, file)) {
                channel = audiolib::CreateFileStream(file->GetFilename(), flags);
            } else {
                ioInfo.Data = file->CreateFileData(iPurpose);
                // Observing the data is what brings in FILEDATA_FILECHANGE, which HandleMessage
                // passes on to this object's own observers. Files opened directly have no such
                // data object.
                ioInfo.Data->AddObserver(fCallbackInfo.MessageHandle);
                ioInfo.Stream = Ref<IStream>(new TFileDataStream(ioInfo.Data));
                channel = audiolib::CreateUserFileStream(
                    audiolib::TFileSystem::NoBuffer, flags, StreamFileProcs(), ioInfo.Stream.get());
            }
            if (channel == 0)
                failure = BassErrorToString(static_cast<std::int32_t>(audiolib::LastError()));
        } catch (const Exception& e) {
            // Exceptions and a zero handle both end up as a failure text, so the choice between
            // raising and playing silence is made in one place below.
            failure = e.Message();
        }
        if (channel == 0) {
            if (!iFailsafe)
                throw Exception(QStringLiteral("BASS_StreamCreateFile: %1").arg(failure));
            if (Ref<ISystemLog> log = fInstance ? fInstance->GetSystemLog() : nullptr)
                log->Log(lcWarning,
                    _("Error opening item \"%1\": %2. Playing silence instead.")
                        .arg(item->GetSummary(), failure),
                    {}, false);
            // Must happen before OpenSilence replaces the data reference, as the observer could
            // not be removed from the failed data afterwards.
            if (ioInfo.Data)
                ioInfo.Data->RemoveObserver(fCallbackInfo.MessageHandle);
            ioInfo.Stream = nullptr;
            channel = OpenSilence(ioInfo, item->GetDuration());
        }
    } else if (Supports<ISilencePlaylistItem>(item)) {
        channel = OpenSilence(ioInfo, item->GetDuration());
    } else {
        throw Exception(_("Invalid item type"));
    }
    if (channel == 0)
        RaiseBassError(QStringLiteral("BASS_StreamCreateFile"));
    ioInfo.Channel = channel;
    // The length is measured on the opened channel and written back to the item, because SyncInfo
    // and the envelope limit their positions by the item's duration.
    ioInfo.Duration = audiolib::Bytes2Seconds(channel, audiolib::GetLength(channel));
    item->SetDuration(ioInfo.Duration);
    // Amplification is set as the channel's own volume, apart from the fades, which run in the
    // mixer's envelope. The two therefore multiply.
    audiolib::SetAttribute(channel, audiolib::TAttribute::Volume,
        DBToFactor(static_cast<float>(item->GetAmplification())));
    audiolib::TChannelInfo channelInfo;
    audiolib::GetChannelInfo(channel, channelInfo);
    ioInfo.ChannelCount = static_cast<std::int32_t>(channelInfo.Channels);
}

// Refreshes the stored times only. Channels already in the mixer keep their placement until
// ResetAllChannels adds them again.
void TBassStreamMultiplexer::SyncInfo(const Ref<IMultiPlaylist>& iPlaylist)
{
    TUpdateScope update(this);
    fDuration = 0;
    {
        TReadScope read(iPlaylist.get());
        for (TItemInfo& info : fInfo) {
            // An item that has no metadata in the given playlist keeps the offset it had.
            if (Ref<IMultiPlaylistItemMetadata> metadata
                = Supports<IMultiPlaylistItemMetadata>(iPlaylist->GetMetadataOfItem(info.Item)))
                info.Offset = metadata->GetOffset();
            TReadScope readItem(info.Item.get());
            const TCuePositions positions = SanitizeCuePositions(
                info.Item->GetEffectiveCuePositions(), info.Item->GetDuration());
            info.CueIn = positions[ptCueIn];
            info.FadeIn = positions[ptFadeIn];
            info.FadeOut = positions[ptFadeOut];
            info.CueOut = positions[ptCueOut];
            info.PlayUntil = info.Item->GetFadeEnd();
            // The offset is where the item's position 0 lies on the timeline, not its cue-in. With
            // offset 10 and a fade end of 30 the item is over at 40, and the latest such time is
            // the total duration.
            fDuration = std::max(fDuration, info.Offset + info.PlayUntil);
        }
    }
    update.End();
}

std::int64_t TBassStreamMultiplexer::MixerBytes(double iSeconds)
{
    // Converts by the mixer's format, not the item's: half a second of 48000 Hz stereo float is
    // 192000 bytes. Negative results, errors included, become 0.
    return std::max<std::int64_t>(0, audiolib::Seconds2Bytes(fMixerChannel, iSeconds));
}

// Rebuilds the whole mix for a new start position in seconds. Item channels leave first, then the
// mixer is rewound, and only then do they join again, since their start delays count from the
// rewound mixer.
void TBassStreamMultiplexer::ResetAllChannels(double iNewStartPos)
{
    TUpdateScope update(this);
    fStartPosTV = iNewStartPos;
    for (TItemInfo& info : fInfo)
        if (info.Channel != 0 && audiolib::MixerChannelGetMixer(info.Channel) != 0)
            audiolib::MixerChannelRemove(info.Channel);
    if (fEndSync != 0)
        audiolib::RemoveSync(fMixerChannel, fEndSync);
    // Cleared at once because adding an item below may raise; the cleanup would otherwise remove
    // the same sync a second time.
    fEndSync = 0;
    audiolib::SetPosition(fMixerChannel, 0);
    fEnded = false;
    for (TItemInfo& info : fInfo)
        AddItemChannel(info);
    fStartChannelPos = std::max<std::int64_t>(0, audiolib::GetPosition(fMixerChannel));
    fEndSync = audiolib::AddSync(
        fMixerChannel, audiolib::sync::End, 0, &MixerEndSyncProc, &fCallbackInfo);
    // The start syncs just set report the items from here on, so a following PlaybackStarted must
    // not report again those that were playing before the pause.
    fPaused = false;
    update.End();
}

void TBassStreamMultiplexer::RemoveItemSyncs(TItemInfo& ioInfo)
{
    for (audiolib::THandle* sync : { &ioInfo.StartSync, &ioInfo.StopSync, &ioInfo.EOFSync }) {
        // Working through pointers to the three fields zeroes the handles in the entry itself, so
        // a repeated call does nothing.
        if (*sync != 0)
            audiolib::MixerChannelRemoveSync(ioInfo.Channel, *sync);
        *sync = 0;
    }
}

void TBassStreamMultiplexer::AddItemChannel(TItemInfo& ioInfo)
{
    if (ioInfo.Channel == 0)
        return;
    TMixerMatrix matrix;
    std::uint32_t flags = 0;
    // A mixer with a single region takes all items in region 0, whatever region the playlist gives
    // them.
    GetRegionMixMatrix(*fMixer, ioInfo.Channel, fSplitRegions ? ioInfo.Region : 0, matrix, flags);
    RemoveItemSyncs(ioInfo);
    const double t = fStartPosTV;
    const bool usesMatrix = (flags & audiolib::mixer::ChanMatrix) != 0;
    // A channel that needs its matrix joins paused, silent until the matrix is in place.
    const std::uint32_t addFlags = usesMatrix ? flags | audiolib::mixer::ChanPause : flags;
    double envelopePosition = 0;
    // Not begun yet: the channel waits at its cue-in and joins with a delay. With offset 10,
    // cue-in 2, fade end 30 and t = 0, it starts after 12 seconds and lasts 28.
    if (t < ioInfo.Offset + ioInfo.CueIn) {
        audiolib::SetPosition(
            ioInfo.Channel, audiolib::Seconds2Bytes(ioInfo.Channel, ioInfo.CueIn));
        if (!audiolib::MixerAddChannelEx(fMixerChannel, ioInfo.Channel, addFlags,
                MixerBytes(ioInfo.Offset + ioInfo.CueIn - t),
                MixerBytes(ioInfo.PlayUntil - ioInfo.CueIn)))
            RaiseBassError(QStringLiteral("BASS_Mixer_StreamAddChannelEx"));
        envelopePosition = ioInfo.CueIn;
    } else if (t < ioInfo.Offset + ioInfo.PlayUntil) {
        audiolib::SetPosition(
            ioInfo.Channel, audiolib::Seconds2Bytes(ioInfo.Channel, t - ioInfo.Offset));
        if (!audiolib::MixerAddChannelEx(fMixerChannel, ioInfo.Channel, addFlags, 0,
                MixerBytes(ioInfo.PlayUntil - (t - ioInfo.Offset))))
            RaiseBassError(QStringLiteral("BASS_Mixer_StreamAddChannel"));
        envelopePosition = t - ioInfo.Offset;
    } else {
        // Its old syncs are already gone and no new ones are set, so it reports nothing in this
        // run.
        return; // over at t
    }
    BuildItemEnvelope(ioInfo);
    // Envelope nodes count from the item's position 0, while the channel may start later, so the
    // envelope is moved to the same place. This has to follow the building of the envelope it
    // moves in.
    if (ioInfo.HasEnvelope
        && !audiolib::MixerChannelSetEnvelopePos(
            ioInfo.Channel, audiolib::mixer::EnvVolume, MixerBytes(envelopePosition)))
        RaiseBassError(QStringLiteral("BASS_Mixer_SetEnvelopePos"));
    if (usesMatrix) {
        audiolib::MixerChannelSetMatrix(ioInfo.Channel, matrix.data());
        audiolib::MixerChannelFlags(ioInfo.Channel, 0, audiolib::mixer::ChanPause);
    }
    // Placed at the position the channel was just set to, so it fires when the mix begins to take
    // data from the item, after any delay. An unknown position, returned as negative, counts as 0.
    ioInfo.StartSync = audiolib::MixerChannelSetSync(ioInfo.Channel, audiolib::sync::Pos,
        std::max<std::int64_t>(0, audiolib::GetPosition(ioInfo.Channel)), &StartSyncProc,
        &fCallbackInfo);
    // This position is in bytes of the item's channel, whereas the length given to the mixer above
    // is in mixer bytes. Mixing them up would shift the stop whenever the formats differ.
    ioInfo.StopSync = audiolib::MixerChannelSetSync(ioInfo.Channel, audiolib::sync::Pos,
        audiolib::Seconds2Bytes(ioInfo.Channel, ioInfo.PlayUntil), &StopSyncProc, &fCallbackInfo);
    ioInfo.EOFSync = audiolib::MixerChannelSetSync(
        ioInfo.Channel, audiolib::sync::End, 0, &ItemEndSyncProc, &fCallbackInfo);
}

void TBassStreamMultiplexer::BuildItemEnvelope(TItemInfo& ioInfo)
{
    const Ref<IPlaylistItem>& item = ioInfo.Item;
    TTimeValueArray positions;
    TEnvelopeValueArray values;
    {
        TReadScope read(item.get());
        Ref<IEnvelope> envelope = item->GetVolumeEnvelope();
        const double duration = item->GetDuration();
        // Merges extra points into the item's own volume envelope, so fades and user-drawn levels
        // act together. The merged envelope is a local result; the reference held by the item is
        // not replaced.
        auto ramp = [&](std::initializer_list<std::pair<double, double>> iPoints) {
            Ref<IEnvelope> extra(static_cast<IEnvelope*>(NewObject<TEnvelope>(fInstance)));
            for (const auto& [position, value] : iPoints)
                extra->AddPoint(position, value);
            envelope = envelope->Merge(extra, duration);
        };
        // With cue-in 2 and fade-in 5 the level stays at the minimum up to second 2 and reaches 0
        // dB at second 5. Equal points mean no fade, so no ramp is added.
        if (ioInfo.CueIn < ioInfo.FadeIn)
            ramp({ { 0, MIN_DB }, { ioInfo.CueIn, MIN_DB }, { ioInfo.FadeIn, 0 } });
        // A fade-out at 0 or beyond the duration adds no ramp. Otherwise the level falls from the
        // fade-out point to the end of play and stays at the minimum until the item's end.
        if (ioInfo.FadeOut > 0 && ioInfo.FadeOut <= duration)
            ramp({ { ioInfo.FadeOut, 0 }, { ioInfo.PlayUntil, MIN_DB }, { duration, MIN_DB } });
        envelope->GetSortedPoints(positions, values);
    }
    if (positions.isEmpty()) {
        // Removes any envelope left from an earlier placement, and the cleared flag keeps
        // AddItemChannel from positioning one that does not exist.
        audiolib::MixerChannelSetEnvelope(ioInfo.Channel, audiolib::mixer::EnvVolume, nullptr, 0);
        ioInfo.HasEnvelope = false;
        return;
    }
    std::vector<audiolib::TMixerNode> nodes;
    nodes.reserve(static_cast<std::size_t>(positions.size()) + 2);
    // Nodes must begin at 0, so a first point further in is preceded by full volume.
    if (positions.front() != 0)
        nodes.push_back({ 0, 1.0f });
    for (qsizetype i = 0; i < positions.size(); ++i)
        nodes.push_back({ MixerBytes(positions[i]), DBToFactor(static_cast<float>(values[i])) });
    // The item's duration is stored to the millisecond, the channel's is exact: the last
    // point may lie a little beyond the channel's end, and nodes must not go back.
    if (nodes.back().Position < MixerBytes(ioInfo.Duration))
        nodes.push_back({ MixerBytes(ioInfo.Duration), 1.0f });
    if (!audiolib::MixerChannelSetEnvelope(ioInfo.Channel, audiolib::mixer::EnvVolume, nodes.data(),
            static_cast<std::uint32_t>(nodes.size())))
        RaiseBassError(QStringLiteral("BASS_Mixer_ChannelSetEnvelope"));
    ioInfo.HasEnvelope = true;
}

TBassStreamMultiplexer::TItemInfo* TBassStreamMultiplexer::FindChannel(audiolib::THandle iChannel)
{
    // Entries that were never opened have channel 0, so a handle of 0 must not match them.
    for (TItemInfo& info : fInfo)
        if (info.Channel == iChannel && iChannel != 0)
            return &info;
    return nullptr;
}

void TBassStreamMultiplexer::HandleMessage(const Ref<IBaseMessage>& iMessage)
{
    TUpdateObject::HandleMessage(iMessage);
    const QString type = iMessage->GetMessageType();
    // Looked up only in the branches whose messages carry a channel handle; the mixer's end
    // message has none.
    auto entry = [&]() {
        return FindChannel(static_cast<audiolib::THandle>(iMessage->GetData(0).toLongLong()));
    };
    if (type == QLatin1String("MULTIPLEXER_EOF")) {
        fEnded = true;
        NotifyObservers(QStringLiteral("STREAMMULTIPLEXER_EOF"));
    } else if (type == QLatin1String("MULTIPLEXER_STARTSYNC")) {
        if (TItemInfo* info = entry())
            ItemStarted(*info);
    } else if (type == QLatin1String("MULTIPLEXER_STOPSYNC")
        || type == QLatin1String("MULTIPLEXER_EOFSYNC")) {
        if (TItemInfo* info = entry())
            ItemStopped(*info);
    } else if (type == QLatin1String("FILEDATA_FILECHANGE")) {
        NotifyObservers(QStringLiteral("MULTIPLEXER_FILECHANGE"));
    }
}

void TBassStreamMultiplexer::ItemStarted(TItemInfo& ioInfo)
{
    // The flag makes starts and stops alternate for an item, even when a sync and a resume both
    // report it.
    if (ioInfo.Playing)
        return;
    ioInfo.Playing = true;
    if (OnItemStarted)
        OnItemStarted(ioInfo.Item, ioInfo.Region);
}

void TBassStreamMultiplexer::ItemStopped(TItemInfo& ioInfo)
{
    if (!ioInfo.Playing)
        return;
    ioInfo.Playing = false;
    if (OnItemStopped)
        OnItemStopped(ioInfo.Item);
}

void TBassStreamMultiplexer::PlaybackPaused()
{
    TUpdateScope update(this);
    for (TItemInfo& info : fInfo) {
        // Saved before ItemStopped clears the flag, as PlaybackStarted needs it to tell which
        // items to report again. The owner sees a pause as a stop of the items then playing.
        info.PlayingWhenPaused = info.Playing;
        ItemStopped(info);
    }
    fPaused = true;
    update.End();
}

void TBassStreamMultiplexer::PlaybackStarted()
{
    TUpdateScope update(this);
    // Without a preceding pause nothing is reported here, and the start syncs do the work.
    if (fPaused)
        for (TItemInfo& info : fInfo)
            if (info.PlayingWhenPaused)
                ItemStarted(info);
    fPaused = false;
    update.End();
}

std::int32_t TBassStreamMultiplexer::GetItemCount()
{
    TReadScope read(this);
    return static_cast<std::int32_t>(fInfo.size());
}

TBassStreamMultiplexer::TItemInfo TBassStreamMultiplexer::GetItemInfo(std::int32_t iIndex)
{
    TReadScope read(this);
    if (iIndex < 0 || iIndex >= static_cast<std::int32_t>(fInfo.size()))
        throw ERangeError();
    // Returns a copy made under the read scope, so later changes to the entry do not show in it.
    // The copied channel and sync handles still belong to this object.
    return fInfo[static_cast<std::size_t>(iIndex)];
}
