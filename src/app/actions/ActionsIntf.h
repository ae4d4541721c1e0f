#pragma once

// Actions and action lists. An action is a small command object that stores its settings
// (play a file, load a playlist, run a nested list ...); action lists run their actions in
// order and switch to their emergency actions after a failing one. Scheduled events, item
// start and stop lists, cue markers, the standard lists of the program events and the
// RUNACTIONLIST command all run action lists.
//
// Threads: any thread. An action holds its own lock while it runs; a list holds its read
// lock for a whole synchronous run. ExecuteAsync runs a copy on a thread of its own.

#include "core/EnumRoutines.h"
#include "core/EnumSet.h"
#include "core/ListIntf.h"
#include "core/SerializableIntf.h"

#include <QString>
#include <QStringList>

#include <cstdint>

enum TActionOption {
    aoUseVariables,
    aoConfirmationDialog,
    aoIgnoreErrors,
};
template <> const TEnumTypeInfo& EnumTypeInfo<TActionOption>();
using TActionOptions = TSet<TActionOption>;

class IAction : public virtual ISerializable {
public:
    static constexpr TGUID IID = TGUID::FromString("{EF8A17D5-E0DE-4AF9-B989-A5EDFAE68D31}");

    // The text lists show for the action.
    virtual QString GetCaption() = 0;
    // Runs the action now on the calling thread; its failure passes to the caller.
    // iDefaultPlaylist: the playback control that an action with playlist -1 works on;
    // iTimeOffset: seconds added to the instance time when the action expands variables.
    virtual void Execute(std::int32_t iDefaultPlaylist, std::int32_t iTimeOffset) = 0;
    // Runs a copy of the action in a list of its own on a thread of its own; returns at once.
    virtual void ExecuteAsync(std::int32_t iDefaultPlaylist, std::int32_t iTimeOffset) = 0;
    virtual QString GetTitle() = 0;
    virtual void SetTitle(const QString& iValue) = 0;
    // Seconds.
    virtual std::int32_t GetTimeOffset() = 0;
    virtual void SetTimeOffset(std::int32_t iValue) = 0;
    // The playback control the action works on; -1: the default one given to Execute.
    virtual std::int32_t GetPlaylist() = 0;
    virtual void SetPlaylist(std::int32_t iValue) = 0;
    virtual TActionOptions GetOptions() = 0;
    virtual void SetOptions(TActionOptions iValue) = 0;
    virtual Ref<IAction> CloneAsAction() = 0;
};

// Marks an action that a list runs only after one of its ordinary actions failed.
class IEmergencyAction : public virtual IAction {
public:
    static constexpr TGUID IID = TGUID::FromString("{4BE489C3-4124-49D5-8366-E9B5280E835D}");
};

class IActionList : public virtual ISerializableList {
public:
    static constexpr TGUID IID = TGUID::FromString("{AD266EA8-8EC8-4120-BCC8-B4553E5CCE5B}");

    // The action at iIndex; an index outside the list raises the list's index error.
    virtual Ref<IAction> GetItem(std::int32_t iIndex) = 0;
    // The captions of the actions joined with ", ".
    virtual QString GetCaptions() = 0;
    // Runs the list now on the calling thread. A failing action is logged and switches the
    // list to its emergency actions (unless it ignores errors); nothing is raised.
    virtual void Execute(std::int32_t iDefaultPlaylist, std::int32_t iTimeOffset) = 0;
    // Execute, and the messages of the list's own actions that failed, in order (logged as
    // well; a failure inside a nested list stays there), for a run the user asked for.
    virtual QStringList ExecuteReportingFailures(
        std::int32_t iDefaultPlaylist, std::int32_t iTimeOffset)
        = 0;
    // Runs a copy of the list on a thread of its own ("ActionList ExecuteAsync") and
    // returns at once.
    virtual void ExecuteAsync(std::int32_t iDefaultPlaylist, std::int32_t iTimeOffset) = 0;
};

// An action that runs a nested action list.
class IActionListAction : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::FromString("{7A900230-724F-4C88-AE0A-C09AB63A0F97}");

    // The nested list itself, not a copy.
    virtual Ref<IActionList> GetActionList() = 0;
};

// The action that does nothing.
class IDummyAction : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::FromString("{38C3F3E3-3B08-4CE2-8C6E-3698C3167F38}");
};

// The actions that reach outside the playlists: a program command, bytes to a serial port,
// an e-mail, a sound card's mixer line and a file download.
class IExecuteCommandAction : public virtual IAction {
public:
    static constexpr TGUID IID = TGUID::FromString("{9A1E6C40-2F7B-4D3A-8E51-6C0B3D9F2A17}");
};

class IComPortAction : public virtual IAction {
public:
    static constexpr TGUID IID = TGUID::FromString("{4D7B2E19-6A03-4F8C-B2D5-1E9C7A0F3B64}");
};

class ISendEmailAction : public virtual IAction {
public:
    static constexpr TGUID IID = TGUID::FromString("{E2C05A7F-8B14-4E96-A3D1-7F6B2C9E0D58}");
};

class IBaseMixerAction : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::FromString("{71F3B8D2-0C5E-4A69-9D27-4B8E1A6C5F30}");

    virtual std::int32_t GetDevice() = 0;
    virtual void SetDevice(std::int32_t iValue) = 0;
    virtual std::int32_t GetDestination() = 0;
    virtual void SetDestination(std::int32_t iValue) = 0;
    // -1 addresses the destination line itself.
    virtual std::int32_t GetSource() = 0;
    virtual void SetSource(std::int32_t iValue) = 0;
};

enum TDownloadType { dtDirect, dtAtom };
template <> const TEnumTypeInfo& EnumTypeInfo<TDownloadType>();

class IDownloadFileAction : public virtual IAction {
public:
    static constexpr TGUID IID = TGUID::FromString("{C8A4F0E6-3D29-4B71-8F5A-2E7D9B1C6A03}");

    virtual TDownloadType GetDownloadType() = 0;
    virtual void SetDownloadType(TDownloadType iValue) = 0;
    virtual QString GetURL() = 0;
    virtual void SetURL(const QString& iValue) = 0;
    virtual QString GetLocalFilename() = 0;
    virtual void SetLocalFilename(const QString& iValue) = 0;
    virtual QString GetUser() = 0;
    virtual void SetUser(const QString& iValue) = 0;
    virtual QString GetPassword() = 0;
    virtual void SetPassword(const QString& iValue) = 0;
};
