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
// errors pass on. Main thread (the encoding runs there; callers show progress).

class IFilePlaylistItem;
class IInstanceData;

template <class T> class Ref;

void EncodeVoiceTrackTake(const Ref<IInstanceData>& iInstance, const Ref<IFilePlaylistItem>& iItem);
