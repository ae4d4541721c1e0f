#pragma once

// The enumerations of the streaming encoder and its connections: the inputs, the four
// mixer stages, the options, the DSP hooks, the encoder's and a connection's state, and
// the change flags of both. Keys are the names less their prefix.

#include "core/EnumSet.h"

#include <QString>

#include <cstdint>

struct TEnumTypeInfo;
template <class T> const TEnumTypeInfo& EnumTypeInfo();

enum TEncoderInput : std::uint8_t {
    eiPlayer,
    eiSecondary,
    eiPlayer3,
    eiPlayer4,
    eiHighPriority,
    eiMic,
    eiLine,
    eiAux
};
inline constexpr int kEncoderInputCount = 8;
template <> const TEnumTypeInfo& EnumTypeInfo<TEncoderInput>();
// The input's key ("Mic", "Line", ...): the stem of its routing node and settings names.
QString EncoderInputKey(TEncoderInput iInput);

enum TBassStreamingMixer : std::uint8_t { smPlayerLine, smPlayerLineMic, smMasterPreDSP, smMaster };
inline constexpr int kStreamingMixerCount = 4;
template <> const TEnumTypeInfo& EnumTypeInfo<TBassStreamingMixer>();

enum TEncoderOption : std::uint8_t {
    eoLinkOnAir,
    eoLinkOnAirReverse,
    eoDuckPlayerVolumeMic,
    eoLineHighPriority,
    eoNoMicPlayback,
    eoPreDSPPlayback,
    eoPFLMute
};
using TEncoderOptions = TSet<TEncoderOption>;
template <> const TEnumTypeInfo& EnumTypeInfo<TEncoderOption>();

enum TEncoderDSPHook : std::uint8_t { dspMaster };
inline constexpr int kEncoderDSPHookCount = 1;
template <> const TEnumTypeInfo& EnumTypeInfo<TEncoderDSPHook>();

enum TEncoderState : std::uint8_t { esConnected, esDisconnected };
template <> const TEnumTypeInfo& EnumTypeInfo<TEncoderState>();

enum TEncoderConnectionState : std::uint8_t {
    ecsConnected,
    ecsConnecting,
    ecsDisconnected,
    ecsError
};
template <> const TEnumTypeInfo& EnumTypeInfo<TEncoderConnectionState>();

// The stream formats of the encoder-library connections (keys MP3, OggVorbis, Opus,
// FLAC, Custom).
enum TBassStreamingFormat : std::uint8_t { sfMP3, sfOggVorbis, sfOpus, sfFLAC, sfCustom };
using TBassStreamingFormats = TSet<TBassStreamingFormat>;
template <> const TEnumTypeInfo& EnumTypeInfo<TBassStreamingFormat>();

// The channel mode of an encoded stream (keys Mono, Stereo, JointStereo).
enum TAudioMode : std::uint8_t { amMono, amStereo, amJointStereo };
template <> const TEnumTypeInfo& EnumTypeInfo<TAudioMode>();

// Change flags of the encoder.
inline constexpr std::uint32_t cdEncoderSettings = 1; // a setting, an input or the local output
inline constexpr std::uint32_t cdEncoderPlaybackOutput = 2; // rebuild the local output
inline constexpr std::uint32_t cdEncoderRecordInputs = 4; // rebuild the record inputs
inline constexpr std::uint32_t cdEncoderConnections = 16; // the connection list changed
inline constexpr std::uint32_t cdEncoderState = 32; // connected or disconnected

// Change flags of a connection. The connection details and the metadata contain the
// restart flag (4) of configuration objects, so a change restarts a running connection.
inline constexpr std::uint32_t cdECGeneral = 4096; // caption, regions
inline constexpr std::uint32_t cdECState = 8192;
inline constexpr std::uint32_t cdECConnectionDetails = 16388;
inline constexpr std::uint32_t cdECMetadata = 32772;
inline constexpr std::uint32_t cdECListeners = 65536; // listener count and offset
