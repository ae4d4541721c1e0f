#pragma once

// The item model's plain types: the item, state, timing and marker enumerations, the
// change and detail flags of items, the envelope value types and the legacy class-name
// mapping.
//
// Part of the item interfaces (playlist/intf/PlaylistIntf.h includes them all).

#include "core/EnumSet.h"
#include "core/Interface.h"
#include "core/InstanceTypes.h"
#include "core/QuorvaneTypes.h"

#include <QString>
#include <QVector>

#include <cstdint>

class ISXMLNode;

using TPlaylistItemTypes = TSet<TPlaylistItemType>;

enum TTiming { timNormal, timHard, timSoft, timBacktimed, timFixed, timExcluded };
template <> const TEnumTypeInfo& EnumTypeInfo<TTiming>();

enum TPlaylistSplitMode {
    smAutomatic,
    smNone,
    smFixedTime,
    smDuration,
    smTitle,
    smExactTitle,
    smTitleRemove,
    smExactTitleRemove,
};
template <> const TEnumTypeInfo& EnumTypeInfo<TPlaylistSplitMode>();

enum TPlaylistItemState { pisNormal, pisPlayed, pisSkipped, pisPlaying };
template <> const TEnumTypeInfo& EnumTypeInfo<TPlaylistItemState>();
// Played or skipped: the part of a list that lies behind it.
inline bool IsHistoryState(TPlaylistItemState iState)
{
    return iState == pisPlayed || iState == pisSkipped;
}

enum TPlaylistItemStatusFlag {
    pisfInLinkChain,
    pisfLinkSlave,
    pisfLinkSlavePadded,
    pisfError,
    pisfPrebufferError,
    pisfFixedStart,
    pisfFixedStartWait,
    pisfOverflow,
    pisfWasStarted,
    pisfPrebuffering,
    pisfRealtime,
};
template <> const TEnumTypeInfo& EnumTypeInfo<TPlaylistItemStatusFlag>();
using TPlaylistItemStatusFlags = TSet<TPlaylistItemStatusFlag>;

enum TStartTimeType { sttStarted, sttCalculated, sttReal, sttSinceLastBreak, sttExpected };
template <> const TEnumTypeInfo& EnumTypeInfo<TStartTimeType>();
inline constexpr int kStartTimeTypeCount = 5;

enum TCalculatedDurationType { cdtTotal, cdtRemaining, cdtUnderrun, cdtOffset };
template <> const TEnumTypeInfo& EnumTypeInfo<TCalculatedDurationType>();
inline constexpr int kCalculatedDurationTypeCount = 4;

enum TPlaylistItemFlag { pifDummy };
template <> const TEnumTypeInfo& EnumTypeInfo<TPlaylistItemFlag>();
using TPlaylistItemFlags = TSet<TPlaylistItemFlag>;

enum TLevelType { ltPeak, ltTruePeak, ltLoudness };
template <> const TEnumTypeInfo& EnumTypeInfo<TLevelType>();
// A stored level of this value has not been measured.
inline constexpr double LevelNotMeasured = -1000.0;

// Which level a normalization brings to its target.
enum TNormalizationMethod { nmPeak, nmTruePeak, nmR128 };
template <> const TEnumTypeInfo& EnumTypeInfo<TNormalizationMethod>();

// What an item can do.
enum TPlaylistItemCapability { picPlayable, picCueable, picEditDuration, picAutoCue };
using TPlaylistItemCapabilities = TSet<TPlaylistItemCapability>;

// "MP3File", "MP2File", "OggFile", "WAVFile", "FLACFile" and "NetworkFile" (exact case)
// become "File"; any other name is returned unchanged.
QString TranslateLegacyItemClassName(const QString& iName);
// The class name of an item node: the node's name, or its "Class" attribute when the node
// is named "PlaylistItem".
QString GetItemClassNameFromXML(const Ref<ISXMLNode>& iNode);
// The playlist's translation of a stored class name: the legacy names mapped to current ones.
QString TranslateItemClassName(const QString& iClassName);

// Options of an item; the set is stored as one empty element per member.
enum TPlaylistItemOption {
    pioNoLogging,
    pioSkipInAutomation,
    pioFadeOutAll,
    pioNoFadeOut,
    pioNoFadeOutAfterStartNext,
    pioNoOverlap,
    pioAdjustTime,
    pioFadeOnStop,
    pioLinked,
    pioDontMoveToHistory,
    pioHourlyFixTime,
    pioNoPrebuffering,
    pioNoFileManager,
    pioVBR,
    pioExpandVariables,
    pioDontUpdateDuration,
    pioErrorCheckIgnore,
    pioErrorCheckError,
    pioFailsafeContainerPlayback,
    pioPreventFloat,
    pioAutoAutoCue,
    pioAutoNormalize,
    pioAutoReload,
};
template <> const TEnumTypeInfo& EnumTypeInfo<TPlaylistItemOption>();
using TPlaylistItemOptions = TSet<TPlaylistItemOption>;

// The change details of an item, ORed into the data of "PLAYLISTITEM_CHANGE".
inline constexpr std::uint32_t cdPIDuration = 0x1;
inline constexpr std::uint32_t cdPIPositionValue = 0x2;
inline constexpr std::uint32_t cdPIPositionAlternatives = 0x4;
inline constexpr std::uint32_t cdPIItemData = 0x8;
inline constexpr std::uint32_t cdPIStartTimes = 0x10;
inline constexpr std::uint32_t cdPIUnknown = 0x20;
inline constexpr std::uint32_t cdPIBacktimingStatus = 0x40;
inline constexpr std::uint32_t cdPITempo = 0x80;
inline constexpr std::uint32_t cdPIPitch = 0x100;
inline constexpr std::uint32_t cdPILinked = 0x200;
inline constexpr std::uint32_t cdPIComment = 0x400;
inline constexpr std::uint32_t cdPIHistoryFlag = 0x800;
inline constexpr std::uint32_t cdPIColor = 0x1000;
inline constexpr std::uint32_t cdPIContent = 0x2000;
inline constexpr std::uint32_t cdPICueData = 0x4000;
inline constexpr std::uint32_t cdPIMetadata = 0x8000;
inline constexpr std::uint32_t cdPIIcon = 0x10000;
inline constexpr std::uint32_t cdPIVolumeEnvelope = 0x20000;
inline constexpr std::uint32_t cdPIItemType = 0x40000;
inline constexpr std::uint32_t cdPIOther = 0x80000;
inline constexpr std::uint32_t AllPlaylistItemChangedDetails = 0xFFFFFFFFu;

// Save-filter categories: a save with filter F leaves out every field whose category
// shares a bit with F.
inline constexpr std::uint32_t pidArtist = 0x1;
inline constexpr std::uint32_t pidTitle = 0x2;
inline constexpr std::uint32_t pidDuration = 0x4;
inline constexpr std::uint32_t pidItemType = 0x8;
inline constexpr std::uint32_t pidFilename = 0x10;
inline constexpr std::uint32_t pidAttributes = 0x20;
inline constexpr std::uint32_t pidInlineData = 0x40;
inline constexpr std::uint32_t pidDatabaseLink = 0x80;
inline constexpr std::uint32_t pidComment = 0x100;
inline constexpr std::uint32_t pidCueData = 0x200;
inline constexpr std::uint32_t pidCueMarkers = 0x400;
inline constexpr std::uint32_t pidFadeDuration = 0x800;
inline constexpr std::uint32_t pidAmplification = 0x1000;
inline constexpr std::uint32_t pidEndType = 0x2000;
inline constexpr std::uint32_t pidColor = 0x4000;
inline constexpr std::uint32_t pidIcon = 0x8000;
inline constexpr std::uint32_t pidPitch = 0x10000;
inline constexpr std::uint32_t pidTempo = 0x20000;
inline constexpr std::uint32_t pidExternalID = 0x40000;
inline constexpr std::uint32_t pidTiming = 0x80000;
inline constexpr std::uint32_t pidCustomizationFlag = 0x100000;
inline constexpr std::uint32_t pidContainerContent = 0x200000;
inline constexpr std::uint32_t pidMetadata = 0x400000;
inline constexpr std::uint32_t pidLevels = 0x800000;
inline constexpr std::uint32_t pidURL = 0x1000000;
inline constexpr std::uint32_t pidOptions = 0x2000000;
inline constexpr std::uint32_t pidOther = 0x80000000u;
// The item XML that a file's side-car and tag carry, and the one the database stores.
inline constexpr std::uint32_t pidSideCarFilter = pidFilename | pidDatabaseLink;
inline constexpr std::uint32_t pidDatabaseFilter = pidDatabaseLink;

// A gain in dB; MIN_DB and below is silence.
using TEnvelopeValue = double;
inline constexpr TEnvelopeValue MIN_DB = -999.0;
using TTimeValueArray = QVector<double>;
using TEnvelopeValueArray = QVector<TEnvelopeValue>;
