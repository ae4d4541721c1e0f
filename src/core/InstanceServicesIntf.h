#pragma once

// The services the central instance owns and hands out, as far as the instance itself
// needs them. Each is declared here by its identifier; the unit that builds a service
// declares its operations (and moves the declaration into its own ...Intf.h when it does).
// The instance creates them through its ordered service table (app/InstanceServices.h), so
// every one can be supplied by its unit or by a test.

#include "core/Interface.h"

// Declared by the units above the core that build them (the application core's database
// list and remote controller, action lists); the core only hands them out.
class IActionList;
class IDatabaseList;
class IRemoteController;
class IPlaylistItem;
// The audio device lists and routings (core/AudioDeviceIntf.h, core/AudioRoutingIntf.h).
class IAudioDeviceList;
class IPlaybackDeviceList;
class IRecordDeviceList;
class IAudioRouting;
class IPlaybackAudioRouting;
class IRecordAudioRouting;

// File data of audio files: opening, caching, peak data.
class IFileManager : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::FromString("{BE79A51E-502F-42BD-AEC0-848D055CFB95}");
};

// The data of one audio file, opened for a purpose.
class IFileData : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::FromString("{68AE8FD9-E28E-4B11-825E-1C408FBD446C}");
};

class ISerialPortManager : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::FromString("{1330E0B9-AE55-492D-B96F-2C270D6387A9}");
};

// The standard item attributes.
class IStandardAttributeList : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::FromString("{09BB9A90-B96E-4AD5-8F90-6ACE03727C87}");
};

// The item logger: what was played.
class ILogger : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::FromString("{27602386-D21A-4834-9223-B08FFA8DC263}");
};

// A connection to an SQL database.
class ISQLConnection : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::FromString("{5BAD6A16-E887-4FD6-8519-EDD947E76B9C}");
};

class IEventList : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::FromString("{0B606D87-5894-46BC-842D-5B7AD93DFFAD}");
};

class IEventListItem : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::FromString("{F477FE2D-2C8E-4985-9BF0-D83925B81BE2}");
};

class ILoggingTicketList : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::FromString("{D31E8574-CE11-424E-A4AA-5D6F8AD52689}");
};

// Reads and writes an item's metadata from and to its file.
class IMetadataHandler : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::FromString("{BB1821AA-FE74-4248-81D5-5D91EA60D95E}");

    virtual void SetItem(const Ref<IPlaylistItem>& iItem) = 0;
};

// Resolves item references while a playlist file is read.
class IItemLookup : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::FromString("{0121D1B5-4E63-464B-86C3-E9954ADE395B}");
};

// Kinds the factory keys classes by that have no unit of their own yet.
class IAutoCueEngine : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::FromString("{611C4E80-6B6C-4793-94BE-A689ABC4FBAE}");
};

class ILoudnessAnalyzer : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::FromString("{764294D0-E23A-4C2F-9698-790D9D5B8FD8}");
};
