#pragma once

// The services the central instance owns and hands out, as far as the instance itself
// needs them. Each is declared here by its identifier; the unit that builds a service
// declares its operations (and moves the declaration into its own ...Intf.h when it does).
// The instance creates them through its ordered service table (app/InstanceServices.h), so
// every one can be supplied by its unit or by a test.

#include "core/FileDataIntf.h"
#include "core/Interface.h"
#include "core/MetadataHandlerIntf.h"
// The item logger and its ticket list.
#include "core/LoggerIntf.h"

#include <QString>
#include <QStringList>

#include <cstdint>

// Declared by the units above the core that build them (the application core's database
// list and remote controller, action lists, event lists); the core only hands them out.
class IActionList;
class IDatabaseList;
class IEventList;
class IEventListItem;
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

class ISerialPortManager : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::FromString("{1330E0B9-AE55-492D-B96F-2C270D6387A9}");
};

// The standard item attributes.
class IStandardAttributeList : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::FromString("{09BB9A90-B96E-4AD5-8F90-6ACE03727C87}");

    // The attribute names in list order.
    virtual QStringList GetNames() = 0;
};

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
class IAutoCueEngine : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::FromString("{611C4E80-6B6C-4793-94BE-A689ABC4FBAE}");
};

class ILoudnessAnalyzer : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::FromString("{764294D0-E23A-4C2F-9698-790D9D5B8FD8}");
};
