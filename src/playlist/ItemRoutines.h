#pragma once

// Routines on playlist items that several subsystems share: the texts of title and
// artist, the hook item made from an item, the countdowns to the ramp markers and running
// a script through the scripting module (the container item and the playlist importers
// made through the factory are in playlist/intf/ItemFactoryRoutines.h). Any thread: the
// items and lists lock themselves.

#include "core/Interface.h"

#include <QString>

class IAudioSource;
class IConfiguration;
class IInstanceData;
class IPlaylist;
class IPlaylistItem;

// Whether iItem is in iBlacklist (no list: no).
bool IsBlacklisted(const Ref<IPlaylist>& iBlacklist, const Ref<IPlaylistItem>& iItem);

// "title - artist", or the title when the artist is empty.
QString GetItemTitleArtist(const Ref<IPlaylistItem>& iItem);
// "artist - title", or the title when the artist is empty.
QString GetItemArtistTitle(const Ref<IPlaylistItem>& iItem);

// The hook (short excerpt) of a cueable item as an item of its own: a clone without
// database, cue data, item type or envelope, titled "[HOOK] <title>", whose cue-in, fade
// and cue-out come from the item's hook markers or, where they are missing, from the
// settings "DefaultHookStart" (s, 60), "DefaultHookDuration" (s, 10), "DefaultFadeIn"
// (ms, 500) and "DefaultFadeOut" (ms, 1000) of section "Options". Raises EMessage "The
// item %s is not cueable for this operation." for any other item.
Ref<IPlaylistItem> CreateHookItem(
    const Ref<IInstanceData>& iInstance, const Ref<IPlaylistItem>& iItem);
// One of those four settings as CreateHookItem reads it (iDefault without a store); a
// fade absent under its name is read from the name earlier versions wrote
// ("DefaultHookFadeIn", "DefaultHookFadeOut").
std::int32_t ReadHookSetting(
    const Ref<IConfiguration>& iConfig, const QString& iKey, std::int32_t iDefault);

// Countdowns from iPosition to the ramp markers ahead of it (Ramp 1 to 3 in order, each
// to the earlier of its position and the item's display end, never before the cue-in),
// written with FormatDuration of iFormat. With iNextOnly the nearest ramp alone, else
// every ramp ahead joined by iSeparator; oSeconds is the nearest's time, or with all
// ramps the largest (0 without any ramp ahead).
QString FormatRampTimesValue(const Ref<IPlaylistItem>& iItem, bool iNextOnly,
    const QString& iFormat, const QString& iSeparator, double iPosition, double& oSeconds);
QString FormatRampTimesAt(const Ref<IPlaylistItem>& iItem, bool iNextOnly, const QString& iFormat,
    const QString& iSeparator, double iPosition);
// The same from the audio source's position when it is a cueable source, else from the
// item's cue-in.
QString FormatRampTimesForSource(const Ref<IPlaylistItem>& iItem, const Ref<IAudioSource>& iSource,
    bool iNextOnly, const QString& iFormat, const QString& iSeparator, double& oSeconds);
// The display form, written with FormatTimeValue of iFormat and iTrim: empty for an item
// that is not cueable. With iShowPassed a ramp that is not ahead (or not set) shows 0;
// with iNextOnly only the nearest ramp (or 0 with iShowPassed when none is ahead).
QString FormatRampTimesEx(const Ref<IPlaylistItem>& iItem, const Ref<IAudioSource>& iSource,
    const QString& iFormat, const QString& iSeparator, bool iShowPassed, bool iTrim,
    bool iNextOnly);

// Runs the script file through the scripting module ("Module not found" without one),
// with no current playlist.
void RunScript(
    const Ref<IInstanceData>& iInstance, const QString& iFilename, const QString& iParameters);
