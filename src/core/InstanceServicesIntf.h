#pragma once

// The services the central instance owns and hands out, as far as the instance itself
// needs them. Each is declared here by its identifier; the unit that builds a service
// declares its operations (and moves the declaration into its own ...Intf.h when it does).
// The instance creates them through its ordered service table (app/InstanceServices.h), so
// every one can be supplied by its unit or by a test.

#include "core/Interface.h"
#include "core/QuorvaneTypes.h"
// The item logger and its ticket list.
#include "core/LoggerIntf.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>

// Declared by the units above the core that build them (the application core's database
// list and remote controller, action lists, event lists); the core only hands them out.
class IActionList;
class IDatabaseList;
class IEventList;
class IEventListItem;
class IRemoteController;
class IPlaylistItem;
// File data of audio files and the file manager that opens, caches and shares them
// (audio/intf/FileDataIntf.h, audio/intf/FileManagerIntf.h).
class IFileData;
class IFileManager;
// The audio device lists and routings (audio/intf/AudioDeviceIntf.h,
// audio/intf/AudioRoutingIntf.h).
class IAudioDeviceList;
class IPlaybackDeviceList;
class IRecordDeviceList;
class IAudioRouting;
class IPlaybackAudioRouting;
class IRecordAudioRouting;

// The serial ports of the computer (audio/intf/SerialPortIntf.h).
class ISerialPortManager;

// The standard item attributes (core/StandardAttributeIntf.h).
class IStandardAttributeList;

// A connection to an SQL database (platform/sql/SQLIntf.h), held by std::shared_ptr.
class ISQLConnection;

// Resolves item references while a playlist file is read; every configured database
// offers it. Each lookup answers the item of the ID (null when the database knows the ID
// but has no item for it) and raises with a message when there is no such item or the
// database cannot answer.
class IItemLookup : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::FromString("{0121D1B5-4E63-464B-86C3-E9954ADE395B}");

    // By the database's own ID of the item.
    virtual Ref<IPlaylistItem> LookupByID(const QString& iID) = 0;
    virtual Ref<IPlaylistItem> LookupByInternalID(const QString& iID) = 0;
    // By the ID an outside program (a scheduler) knows the item by.
    virtual Ref<IPlaylistItem> LookupByExternalID(const QString& iID) = 0;
};

// Kinds the factory keys classes by that have no unit of their own yet.
// Searches cue positions in an item's audio and sets them in the item.
class IAutoCueEngine : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::FromString("{611C4E80-6B6C-4793-94BE-A689ABC4FBAE}");

    // PerformAutoCueSelective of cue-in, fade-out and cue-out, not forced.
    virtual void PerformAutoCue(const Ref<IPlaylistItem>& iItem) = 0;
    // Searches the types asked for and sets them in the item (0 where nothing was found or
    // the type is switched off); with iForce the configured switches are ignored.
    virtual void PerformAutoCueSelective(
        const Ref<IPlaylistItem>& iItem, TCuePositionTypes iTypes, bool iForce)
        = 0;
};

// The levels of a loudness analysis, indexed by the level type (ltPeak, ltTruePeak,
// ltLoudness of the playlist unit): sample peak in dBFS, true peak in dBTP, integrated
// loudness in LUFS; -1000 when unknown.
using TLevelsByType = std::array<double, 3>;

// The result of a loudness analysis. The position tables are indexed by dBFS + 100
// (-100 .. 0 dBFS): the first and the last time in seconds at which the signal reaches
// that level, -1 when it never does.
struct TLoudnessInfo {
    double Duration = 0;
    TLevelsByType Levels { -1000.0, -1000.0, -1000.0 };
    std::array<double, 101> FirstSampleValuePosition {};
    std::array<double, 101> LastSampleValuePosition {};
};

// The progress display of a long operation (declared with the playlists).
class IProgressIndicator;

class ILoudnessAnalyzer : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::FromString("{764294D0-E23A-4C2F-9698-790D9D5B8FD8}");

    // Reads a decoding channel from its position to its end and measures it into oResult;
    // the caller owns the channel.
    virtual void AnalyzeChannel(
        std::uint32_t iChannel, TLoudnessInfo& oResult, const Ref<IProgressIndicator>& iProgress)
        = 0;
    // Measures the file data's levels into oResult; raises when the audio cannot be read.
    virtual void AnalyzeFile(const Ref<IFileData>& iFileData, TLoudnessInfo& oResult,
        const Ref<IProgressIndicator>& iProgress)
        = 0;
};
