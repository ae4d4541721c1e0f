/*
 * Supplies the name tables of the playout enums: the type name, the prefix of its members, the
 * member names and, for two of the option types, readable captions. Each function builds its table
 * on the first call and returns a reference to that same object from then on, so callers may keep
 * the reference.
 */
#include "playout/PlayoutTypes.h"

// Initialising a function's static local is thread-safe in C++, so first calls from several
// threads still build a single table.
template <> const TEnumTypeInfo& EnumTypeInfo<TSourceControlState>()
{
    static const TEnumTypeInfo kInfo { "TSourceControlState", "scs",
        { "scsStopped", "scsPlaying", "scsPaused", "scsFading", "scsEOF" }, {}, {} };
    return kInfo;
}

template <> const TEnumTypeInfo& EnumTypeInfo<TSourceControlOption>()
{
    static const TEnumTypeInfo kInfo { "TSourceControlOption", "sco",
        { "scoAutoFadeOut", "scoAutoCueOut", "scoAutoRewind", "scoLoop", "scoLogging",
            "scoWorkActionLists" },
        {}, {} };
    return kInfo;
}

template <> const TEnumTypeInfo& EnumTypeInfo<TPlayerState>()
{
    static const TEnumTypeInfo kInfo { "TPlayerState", "ps",
        { "psEmpty", "psLoading", "psLoaded", "psPlaying", "psFading", "psEOF", "psError",
            "psPaused", "psStopped", "psPFL", "psFlashEOF", "psNext", "psPlayed", "psSkipped",
            "psOverflow", "psRegion", "psOffAir" },
        {}, {} };
    return kInfo;
}

// Of these types the engine's FindPlayer accepts only ptOrdinaryPlayer; a start or stop message
// with another one raises an exception there.
template <> const TEnumTypeInfo& EnumTypeInfo<TPlayerType>()
{
    static const TEnumTypeInfo kInfo { "TPlayerType", "pt",
        { "ptOrdinaryPlayer", "ptPFLPlayer", "ptErrorCheck" }, {}, {} };
    return kInfo;
}

// Names and captions pair up by position, twenty of each: the fourth name, poAutoUnloadSTOP,
// belongs to "Auto close on STOP in assist mode". An entry added to one list alone would shift the
// captions after it. The captions also narrow the names: unloading means closing the player,
// poAutoStopOnEOF rewinds, and several options work in assist mode only.
template <> const TEnumTypeInfo& EnumTypeInfo<TPlayerControlOption>()
{
    static const TEnumTypeInfo kInfo {
        "TPlayerControlOption",
        "po",
        { "poAutoLoad", "poAutoLoadOnDemand", "poAutoLoadSingle", "poAutoUnloadSTOP",
            "poAutoUnloadError", "poAutoUnloadEOF", "poAutoStopOnEOF", "poAutoReleasePause",
            "poAutoPFLOff", "poAutoStopPFL", "poAutoFadeOut", "poUseInAutomation",
            "poHistoryOnClose", "poHistoryOnCloseLoaded", "poLogging", "poIndependentPFL",
            "poPFLOutputPlayback", "poIndependentPFLEndMon", "poLoopAudio", "poResetLoop" },
        { "Auto load in assist mode", "Auto load on demand",
            "Only auto-load if all other players are empty", "Auto close on STOP in assist mode",
            "Auto close on ERROR in assist mode", "Auto close at EOF in assist mode",
            "Auto rewind at EOF in assist mode",
            "Auto release PAUSE when other player is playing or started", "Auto PFL OFF on START",
            "Auto close PFL at EOF", "Auto fadeout at Fade Out marker in assist mode",
            "Use in automation mode", "Move item to history when closing paused/EOF player",
            "Move item to history when closing loaded player", "Include in logging",
            "Allow simultaneous playback and PFL",
            "Only use PFL audio device while player is playing",
            "PFL during playback starts End Mon", "Loop audio",
            "Switch off loop mode when player is closed" },
        {},
    };
    return kInfo;
}

// The names follow the declaration of the enum, and each has its caption at the same position. The
// position is also the bit in a stored set: the default 0x0C8F has bits 0 to 3, 7, 10 and 11, so
// it runs from plcoAllowAutomation to plcoCleanUpHistoryTop and adds plcoUseRecycleBin,
// plcoHandleFixedTime and plcoFixedTimeWaitHard. Since configuration keys come from the names,
// renaming a member also changes its key.
template <> const TEnumTypeInfo& EnumTypeInfo<TPlaybackControlOption>()
{
    static const TEnumTypeInfo kInfo {
        "TPlaybackControlOption",
        "plco",
        { "plcoAllowAutomation", "plcoAutomationSinglePlayer", "plcoCleanUpHistory",
            "plcoCleanUpHistoryTop", "plcoCleanUpNonPlayables", "plcoAutomationKeepNonPlayables",
            "plcoLogNonPlayables", "plcoUseRecycleBin", "plcoAutoUnpackEmbeddedPlaylists",
            "plcoUnpackEmbeddedPlaylistsDummy", "plcoHandleFixedTime", "plcoFixedTimeWaitHard",
            "plcoFixedTimeWaitSoft", "plcoLiveBacktiming", "plcoAutoFloat", "plcoRepeatMode" },
        { "Allow automation mode", "Use only a single player in automation mode",
            "Move played/skipped items to Recycle Bin",
            "Only move items at the top of the playlist to Recycle Bin",
            "Automatically mark non-playable items as played in assist mode",
            "Keep non-playable items in automation mode if playlist would run empty otherwise",
            "Include non-playable items in logging", "Move deleted items into Recycle Bin",
            "Automatically unpack embedded playlists",
            "Keep Embedded Playlist as Dummy after unpacking",
            "Automatically jump to fixed time items in automation mode",
            "Wait for hard fixed time items", "Wait for soft fixed time items",
            "Update backtiming with current time when idle", "Auto float", "Repeat mode" },
        {},
    };
    return kInfo;
}

// The seven names stand in the order in which the enum declares them, so a new state has to go to
// the same position in both. There are no captions here.
template <> const TEnumTypeInfo& EnumTypeInfo<TPlaybackState>()
{
    static const TEnumTypeInfo kInfo { "TPlaybackState", "pbs",
        { "pbsNone", "pbsBuffered", "pbsPlaying", "pbsPaused", "pbsFading", "pbsEOF", "pbsError" },
        {}, {} };
    return kInfo;
}
