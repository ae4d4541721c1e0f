/*
 * Gives the enumeration routines a table for each enumeration: its type name, the prefix of its
 * keys, the keys and the captions shown to users. A table is found at compile time, as a
 * specialization of one function template, and is built on the first call and then shared, so the
 * returned reference stays valid until the program ends. Keys and captions are matched to values
 * by position alone: entry n of both lists belongs to the enumerator with value n. A new
 * enumerator therefore needs its key and its caption at the same place as in the header.
 */
#include "core/InstanceTypes.h"

// Sixteen options, values 0 to 15. The captions describe the effect and don't follow the key's
// wording: value 1, goFadeOutEffectiveEnd, reads "Regard Fade Out marker as EOF".
template <> const TEnumTypeInfo& EnumTypeInfo<TGlobalOption>()
{
    // A local static is initialized once, even when several threads call at the same time, and is
    // ready for callers that run during the start-up of other units.
    static const TEnumTypeInfo kInfo {
        "TGlobalOption",
        "go",
        { "goStartNextEffectiveEnd", "goFadeOutEffectiveEnd", "goFadeOutToCueOut",
            "goOutroEOFWarning", "goStartOnAir", "goOnAirConfirmation", "goRemotesForTagging",
            "goDebugMode", "goSimulationMode", "goFailsafeContainers", "goReverseHookContainers",
            "goControlPanelAutoSave", "goSinglePropertiesDialog", "goNoEventsDuringTimeSwitch",
            "goHandleGrowingFiles", "goRTLText" },
        { "Regard Start Next marker as EOF", "Regard Fade Out marker as EOF",
            "Use Cue Out marker for end of fade", "Use Outro marker for EOF warning",
            "Start in ON AIR mode", "Show confirmation dialog when entering or leaving ON AIR mode",
            "Enable remote controls in file tagger and database applications", "Debug mode",
            "Simulation mode", "Container playback ignores erroneous items",
            "Use reverse order in Hook Containers", "Auto-save changes made in Control Panel",
            "Only a single Item Properties dialog may be open at a time",
            "Do not execute any events during switch to standard time",
            "Enable detection of growing files",
            "Enable optimizations for right-to-left languages" },
        {},
    };
    return kInfo;
}

// Eleven features, values 0 to 10, which is why the default set in the header starts from the mask
// 0x7FF (eleven one bits). A twelfth feature would stay out of the defaults until that mask is
// widened.
template <> const TEnumTypeInfo& EnumTypeInfo<TQuorvaneFeature>()
{
    static const TEnumTypeInfo kInfo {
        "TQuorvaneFeature",
        "mf",
        { "mfExtraPFL", "mfProperties", "mfSaveToTag", "mfSaveToQMD", "mfSaveToDatabase",
            "mfMixdown", "mfAttributeEditing", "mfDirectoryContextMenu", "mfRuntimePlaylistOptions",
            "mfRuntimePlayerOptions", "mfPadding" },
        { "Extra PFL Player", "Item Properties dialog",
            "Save to Tag in Item Properties and PFL dialogs",
            "Save to QMD in Item Properties and PFL dialogs",
            "Save to Database in Item Properties and PFL dialogs", "Mixdown",
            "Attributes tab in Item Properties dialog", "Popup menus in folder browsers",
            "Option menus in playlist context menu", "Option menus in player context menu",
            "Padding editing in Mix Editor" },
        {},
    };
    return kInfo;
}

// Seventeen options. The header's default mask 7043 depends on this order: values 0, 1, 7, 8, 9,
// 11 and 12 give 1 + 2 + 128 + 256 + 512 + 2048 + 4096. Inserting an option in the middle would
// change the meaning of masks already stored as numbers.
template <> const TEnumTypeInfo& EnumTypeInfo<TFileImportOption>()
{
    static const TEnumTypeInfo kInfo {
        "TFileImportOption",
        "fio",
        { "fioImportComment", "fioImportTags", "fioImportArtwork", "fioVorbisDateAsYear",
            "fioMP2OutroAsFadeOut", "fioTildeAsStartNext", "fioTildeAsOutro", "fioTildeAsFadeOut",
            "fioStripWhitespace", "fioImportReplayGain", "fioReplayGainAlbum",
            "fioReplayGainPreventClipping", "fioArtistTitleFromFilename", "fioFilenameAsExternalID",
            "fioExtractExternalID", "fioUkimediaText", "fioZenonText" },
        { "Import description from file tags", "Import file tags as attributes",
            "Import album artwork from file tags", "Import Date field in Vorbis Comments as Year",
            "Import MusiFile Outro markers as Fade Out", "Import ~ in filename as Start Next",
            "Import ~ in filename as Outro", "Import ~ in filename as Fade Out",
            "Strip leading and trailing whitespace from tag data",
            "Import ReplayGain as Amplification", "Use Album ReplayGain values if available",
            "Prevent clipping when using ReplayGain amplification",
            "Import artist/title from filename if no tags exist",
            "Import filename (without path or extension) as External ID",
            "Import ## in filename as External ID", "Import ukimedia text metadata",
            "Import Zenon text metadata" },
        {},
    };
    return kInfo;
}

// Eleven tasks. The default mask 831 is values 0 to 5 (63) plus 8 (256) and 9 (512), so loudness
// analysis, normalization and saving QMD are off unless asked for.
template <> const TEnumTypeInfo& EnumTypeInfo<TFileImportTask>()
{
    static const TEnumTypeInfo kInfo {
        "TFileImportTask",
        "fit",
        { "fitQMD", "fitTags", "fitNativeTags", "fitDuration", "fitTilde", "fitAutoCue",
            "fitLoudness", "fitNormalize", "fitDatabaseLookup", "fitUnpackPlaylists",
            "fitAutoSaveQMD" },
        { "Read QMD file", "Read XML file tag", "Read native file tag",
            "Determine playback duration", "Process tilde information", "Perform Auto Cue",
            "Perform R128 loudness analysis", "Perform normalization", "Look up file in databases",
            "Unpack embedded playlists", "Save metadata in QMD" },
        {},
    };
    return kInfo;
}

// Thirty-two types, values 0 to 31, so a set with one bit for each fills 32 bits exactly. Value 0
// is the unset type and has the caption "(not set)", not a form of its key.
template <> const TEnumTypeInfo& EnumTypeInfo<TPlaylistItemType>()
{
    static const TEnumTypeInfo kInfo {
        "TPlaylistItemType",
        "pit",
        { "pitUnknown", "pitMusic", "pitVoice", "pitNews", "pitWeather", "pitTraffic",
            "pitAdvertising", "pitPackage", "pitJingle", "pitSound", "pitTrailer", "pitPromo",
            "pitSponsorship", "pitSweeper", "pitDrop", "pitStationID", "pitBed", "pitInstrumental",
            "pitShow", "pitStream", "pitContainer", "pitPlaylist", "pitCommand", "pitCartwallPage",
            "pitBreak", "pitDummy", "pitSilence", "pitError", "pitOther", "pitCustom1",
            "pitCustom2", "pitCustom3" },
        { "(not set)", "Music", "Voice Track", "News", "Weather", "Traffic", "Advertising",
            "Package", "Jingle", "Sound", "Trailer", "Promo", "Sponsorship", "Sweeper", "Drop",
            "Station ID", "Bed", "Instrumental", "Show", "Stream", "Container", "Playlist",
            "Command", "Cartwall Page", "Break", "Dummy", "Silence", "Error", "Other", "Custom 1",
            "Custom 2", "Custom 3" },
        {},
    };
    return kInfo;
}

// Three hook elements in the order opener, sweeper, closer, values 0 to 2.
template <> const TEnumTypeInfo& EnumTypeInfo<TRepositoryItem>()
{
    static const TEnumTypeInfo kInfo {
        "TRepositoryItem",
        "ri",
        { "riHookOpener", "riHookSweeper", "riHookCloser" },
        { "Hook Opener", "Hook Sweeper", "Hook Closer" },
        {},
    };
    return kInfo;
}

// Playback is 0 and recording is 1; the caption of each is its key without the prefix.
template <> const TEnumTypeInfo& EnumTypeInfo<TAudioDeviceType>()
{
    static const TEnumTypeInfo kInfo {
        "TAudioDeviceType",
        "adt",
        { "adtPlayback", "adtRecording" },
        { "Playback", "Recording" },
        {},
    };
    return kInfo;
}
