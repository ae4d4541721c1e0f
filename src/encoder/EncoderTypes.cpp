/*
 * Supplies the name tables through which the encoder's enumerations are turned into keys and
 * captions. Each table gives the type name, the prefix to strip, the enumerator names and, where
 * there are any, captions for display. Names and captions stand in the order of the enumerators,
 * whose values count from 0, so a new enumerator needs its entries at the same place. The tables
 * are function-local statics, built on first use, and the references to them stay valid
 * afterwards.
 */
#include "encoder/EncoderTypes.h"

#include "core/EnumRoutines.h"

// Key and caption can differ: eiSecondary has the key "Secondary" but the caption "Player Input
// 2". The keys go into routing node and settings names, so changing an enumerator's name here
// changes those too, while a caption is free to change.
template <> const TEnumTypeInfo& EnumTypeInfo<TEncoderInput>()
{
    static const TEnumTypeInfo kInfo {
        "TEncoderInput",
        "ei",
        { "eiPlayer", "eiSecondary", "eiPlayer3", "eiPlayer4", "eiHighPriority", "eiMic", "eiLine",
            "eiAux" },
        { "Player Input", "Player Input 2", "Player Input 3", "Player Input 4",
            "High Priority Input", "Mic Input", "Line Input", "Aux Input" },
        {},
    };
    return kInfo;
}

template <> const TEnumTypeInfo& EnumTypeInfo<TBassStreamingMixer>()
{
    static const TEnumTypeInfo kInfo {
        "TBassStreamingMixer",
        "sm",
        { "smPlayerLine", "smPlayerLineMic", "smMasterPreDSP", "smMaster" },
        { "Player + Line submix", "Player + Line + Mic submix", "Master (Pre-DSP)", "Master" },
        {},
    };
    return kInfo;
}

template <> const TEnumTypeInfo& EnumTypeInfo<TEncoderOption>()
{
    static const TEnumTypeInfo kInfo {
        "TEncoderOption",
        "eo",
        { "eoLinkOnAir", "eoLinkOnAirReverse", "eoDuckPlayerVolumeMic", "eoLineHighPriority",
            "eoNoMicPlayback", "eoPreDSPPlayback", "eoPFLMute" },
        { "Connect/disconnect encoder when switching ON AIR mode",
            "Switch ON AIR mode when connecting/disconnecting encoder",
            "Duck player volume while microphone is active", "Line input is high priority",
            "Filter microphone signal from local playback", "Local playback is pre-DSP",
            "Mute local output during PFL" },
        {},
    };
    return kInfo;
}

template <> const TEnumTypeInfo& EnumTypeInfo<TEncoderDSPHook>()
{
    static const TEnumTypeInfo kInfo { "TEncoderDSPHook", "dsp", { "dspMaster" }, { "Master" },
        {} };
    return kInfo;
}

// The states have no captions, only names.
template <> const TEnumTypeInfo& EnumTypeInfo<TEncoderState>()
{
    static const TEnumTypeInfo kInfo { "TEncoderState", "es", { "esConnected", "esDisconnected" },
        {}, {} };
    return kInfo;
}

template <> const TEnumTypeInfo& EnumTypeInfo<TEncoderConnectionState>()
{
    static const TEnumTypeInfo kInfo {
        "TEncoderConnectionState",
        "ecs",
        { "ecsConnected", "ecsConnecting", "ecsDisconnected", "ecsError" },
        {},
        {},
    };
    return kInfo;
}

// The prefix is cut from the name, not from the caption: sfOggVorbis has the key "OggVorbis" and
// the caption "Ogg Vorbis".
template <> const TEnumTypeInfo& EnumTypeInfo<TBassStreamingFormat>()
{
    static const TEnumTypeInfo kInfo {
        "TBassStreamingFormat",
        "sf",
        { "sfMP3", "sfOggVorbis", "sfOpus", "sfFLAC", "sfCustom" },
        { "MP3", "Ogg Vorbis", "Opus", "FLAC", "Custom" },
        {},
    };
    return kInfo;
}

template <> const TEnumTypeInfo& EnumTypeInfo<TAudioMode>()
{
    static const TEnumTypeInfo kInfo {
        "TAudioMode",
        "am",
        { "amMono", "amStereo", "amJointStereo" },
        { "Mono", "Stereo", "Joint Stereo" },
        {},
    };
    return kInfo;
}

// Takes the key from the table above, for example "Mic" for eiMic, so the names built from it
// follow the table.
QString EncoderInputKey(TEncoderInput iInput)
{
    return EnumValueToKey(&EnumTypeInfo<TEncoderInput>(), iInput);
}
