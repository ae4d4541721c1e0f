#pragma once

// Playlists collected per station and hour slot before they are stored, as the mini
// scheduler and the imports of playlists gather them, and the batch save that stores
// them: a playlist already stored for a slot is replaced only when the caller forces it
// or the user says so.

#include "core/DateTimeRoutines.h"
#include "core/Interface.h"

#include <QString>

#include <functional>
#include <vector>

class IDBAccess;
class IInstanceData;
class IPlaylist;
class IProgressIndicator;

struct TDBSlotPlaylistsEntry {
    QString Station;
    TDateTime Slot = 0;
    Ref<IPlaylist> Playlist;
};
using TDBSlotPlaylists = std::vector<TDBSlotPlaylistsEntry>;

// What the user chose for a slot whose playlist is stored already; with Remember the
// choice holds for every later conflict of the run.
enum class TSlotOverwriteAnswer { Overwrite, Skip, Cancel };
struct TSlotOverwriteChoice {
    TSlotOverwriteAnswer Answer = TSlotOverwriteAnswer::Cancel;
    bool Remember = false;
};
// Asked with the slot's text (as SlotPlaylistText gives it).
using TSlotOverwriteQuestion = std::function<TSlotOverwriteChoice(const QString& iSlotText)>;

struct TSlotPlaylistsSaveResult {
    int Stored = 0;
    int Skipped = 0;
    bool Cancelled = false;
};

// The slot as "dddddd t", followed by " (<station name>)" when iWithStation.
QString SlotPlaylistText(
    const Ref<IDBAccess>& iAccess, const TDBSlotPlaylistsEntry& iEntry, bool iWithStation);

// Stores the entries in order into sub-playlist iSubPlaylist, each as a new version of
// the user and computer. A stored playlist is replaced without a question when
// iOverwriteAll; otherwise iQuestion decides (none: skipped). Cancel stops after the
// entries stored so far. Any other request error raises. iProgress (may be null) gets a
// counted phase of one step per entry, captioned with the entry's slot text.
TSlotPlaylistsSaveResult SaveSlotPlaylists(const Ref<IInstanceData>& iInstance,
    const Ref<IDBAccess>& iAccess, int iSubPlaylist, const TDBSlotPlaylists& iList,
    bool iOverwriteAll, const TSlotOverwriteQuestion& iQuestion, IProgressIndicator* iProgress);
