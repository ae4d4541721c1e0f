#pragma once

// The actions that work on a playlist on air: put a file, a stream or a network file in as
// the next item, load, insert, append or shuffle a playlist file, switch and drive the
// automation, and bring in the scheduled hours of a music database.
//
// Threads: any thread, as every action (see app/actions/ActionsIntf.h).

#include "app/DatabasePlaylistIntf.h"
#include "app/actions/ActionsIntf.h"
#include "playlist/intf/AdvertisingModuleIntf.h"
#include "core/InstanceTypes.h"
#include "core/DateTimeRoutines.h"
#include "core/EnumRoutines.h"
#include "core/EnumSet.h"

#include <QStringList>

class IPlaylist;

// An action that works on a file a user picks.
class IBaseFileAction : public virtual IAction {
public:
    static constexpr TGUID IID = TGUID::FromString("{2F6B0C93-8E14-4D7A-B5C2-94A1E7D30F68}");

    // The filter of the file dialog: "caption|masks|..." pairs.
    virtual QString GetFilter() = 0;
};

// An action that builds its item from a URL (a stream, or a file named by a URL).
class IURLAction : public virtual IAction {
public:
    static constexpr TGUID IID = TGUID::FromString("{A43D7E28-5C01-4B9F-8D6E-2B7F10C94A35}");

    virtual QString GetURL() = 0;
    virtual void SetURL(const QString& iValue) = 0;
    virtual QString GetItemTitle() = 0;
    virtual void SetItemTitle(const QString& iValue) = 0;
};

class IStreamAction : public virtual IURLAction {
public:
    static constexpr TGUID IID = TGUID::FromString("{6E1C9A05-D37B-4F28-9A64-C0B58E2D7F13}");

    // Seconds; 0 makes an endless stream.
    virtual double GetDuration() = 0;
    virtual void SetDuration(double iValue) = 0;
};

enum TPlaylistActionOption { paoCurrentHourOnly };
template <> const TEnumTypeInfo& EnumTypeInfo<TPlaylistActionOption>();
using TPlaylistActionOptions = TSet<TPlaylistActionOption>;

// The actions that load a playlist file through a playlist importer.
class IPlaylistAction : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::FromString("{D8F2461B-93A7-4E05-B1C3-7A5E08F6B294}");

    // The importer's class identifier; empty: chosen by the file's extension.
    virtual QString GetFileFormat() = 0;
    virtual void SetFileFormat(const QString& iValue) = 0;
    virtual TFileImportTasks GetFileImportTasks() = 0;
    virtual void SetFileImportTasks(TFileImportTasks iValue) = 0;
    virtual TPlaylistActionOptions GetPlaylistOptions() = 0;
    virtual void SetPlaylistOptions(TPlaylistActionOptions iValue) = 0;
};

// What a database playlist action does to the hours it fetched.
enum TDatabasePlaylistActionOption {
    paoNextPlaylist,
    paoFixedTime,
    paoSoftFixedTime,
    paoFixedTimeDummy,
    paoSkipToCurrentTime,
    paoUpdateAdvertising,
    paoUpdateAdvertisingSave,
    paoRemoveEmptyAdvertising,
    paoErrorIfEmpty,
    paoErrorIfPostprocessingFails,
    paoSystemLogWarnings,
};
template <> const TEnumTypeInfo& EnumTypeInfo<TDatabasePlaylistActionOption>();
using TDatabasePlaylistActionOptions = TSet<TDatabasePlaylistActionOption>;

// An action that names a database of the instance's database list.
class IDatabaseAction : public virtual IAction {
public:
    static constexpr TGUID IID = TGUID::FromString("{5B90E7C4-1A2D-4F63-8E07-D94C3B6A12F8}");

    // The database's unique ID; empty: the first enabled database.
    virtual QString GetDatabaseID() = 0;
    virtual void SetDatabaseID(const QString& iValue) = 0;
    virtual std::int32_t GetSubPlaylist() = 0;
    virtual void SetSubPlaylist(std::int32_t iValue) = 0;
};

class IDatabasePlaylistAction : public virtual IDatabaseAction {
public:
    static constexpr TGUID IID = TGUID::FromString("{C71F3A2E-6B48-4D95-A0E3-5F2D8C17B946}");

    virtual TDatabasePlaylistActionOptions GetPlaylistOptions() = 0;
    virtual void SetPlaylistOptions(TDatabasePlaylistActionOptions iValue) = 0;
};
