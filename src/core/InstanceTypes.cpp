#include "core/InstanceTypes.h"

template <> const TEnumTypeInfo& EnumTypeInfo<TGlobalOption>()
{
    static const TEnumTypeInfo kInfo {
        "TGlobalOption",
        "go",
        { "goStartNextEffectiveEnd", "goFadeOutEffectiveEnd", "goFadeOutToCueOut",
            "goOutroEOFWarning", "goStartOnAir", "goOnAirConfirmation", "goRemotesForTagging",
            "goDebugMode", "goSimulationMode", "goFailsafeContainers", "goReverseHookContainers",
            "goControlPanelAutoSave", "goSinglePropertiesDialog", "goNoEventsDuringTimeSwitch",
            "goHandleGrowingFiles", "goRTLText" },
        {},
        {},
    };
    return kInfo;
}

template <> const TEnumTypeInfo& EnumTypeInfo<TQuorvaneFeature>()
{
    static const TEnumTypeInfo kInfo {
        "TQuorvaneFeature",
        "mf",
        { "mfExtraPFL", "mfProperties", "mfSaveToTag", "mfSaveToQMD", "mfSaveToDatabase",
            "mfMixdown", "mfAttributeEditing", "mfDirectoryContextMenu", "mfRuntimePlaylistOptions",
            "mfRuntimePlayerOptions", "mfPadding" },
        {},
        {},
    };
    return kInfo;
}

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
