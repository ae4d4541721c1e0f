#pragma once

// Finishing a voice track after the recorder closed with SAVE.
//
// EncodeVoiceTrackTake encodes the voice item, whose audio is still in memory under a
// "ram:" name, into the voice-tracking output folder ("$ROOTFOLDER" and a delimiter at its
// start stand for the root folder; missing folders are made) with the module's file
// format, and points the item at the file: "VoiceTrack-{GUID}" plus the format's
// extension. The file appears under its name only when it is complete: it is encoded in
// a hidden folder beside it and renamed into place, and nothing is left behind when the
// encoder fails. "Unexpected filename: %1" for an item that is not a "ram:" one; encoding
// errors pass on. Any thread; the encoder reports to iProgress when given.
// EncodeVoiceTrackTakeWithProgress does the same behind a progress window "Encode audio"
// (main thread; the encoding runs off it).

class IAudioSource;
class IFilePlaylistItem;
class IInstanceData;
class IPlaybackDevice;
class IPlaylist;
class IPlaylistItem;
class IProgressIndicator;
class IRecordDevice;

template <class T> class Ref;

void EncodeVoiceTrackTake(const Ref<IInstanceData>& iInstance, const Ref<IFilePlaylistItem>& iItem,
    const Ref<IProgressIndicator>& iProgress);
void EncodeVoiceTrackTakeWithProgress(
    const Ref<IInstanceData>& iInstance, const Ref<IFilePlaylistItem>& iItem);

// Runs the recorder between iItemA and iItemB (either may be null) until it closes. On
// SAVE the items take the edited copies, the voice item is encoded and inserted after A
// (at the top without A or when A is not in the playlist): true, and oItem is the inserted
// item. Cancel: false, oItem null. Encoding errors pass on (A and B are assigned by then
// and nothing is inserted). No check for another open recorder is made.
bool RunVTRecorder(const Ref<IInstanceData>& iInstance, const Ref<IPlaylist>& iPlaylist,
    const Ref<IPlaylistItem>& iItemA, const Ref<IPlaylistItem>& iItemB,
    Ref<IFilePlaylistItem>& oItem);

// The microphone monitor: the record device heard on the monitor output from now on, with
// no delay, fade or time-out, until the source returned is stopped. Errors of the devices
// pass on.
Ref<IAudioSource> StartVTMicMonitor(const Ref<IInstanceData>& iInstance,
    const Ref<IPlaybackDevice>& iMonitor, const Ref<IRecordDevice>& iInput);
