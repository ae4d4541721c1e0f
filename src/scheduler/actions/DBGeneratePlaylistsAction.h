#pragma once

// "DatabaseGeneratePlaylists": generates the playlists of the coming hours of a database's
// default station and one sub-playlist, each hour from the hour, music and transition
// templates the weekly assignment gives it, and saves them. Hours that have a playlist are
// kept unless the action is told to overwrite them (all of them, or those with errors);
// the leading run of scheduled hours is stepped over at once. Progress and problems go to
// the system log; the scheduler may write a debug log file named after the database, the
// station and the time.
//
// Threads: the caller's, inside the action's lock.

#include "scheduler/actions/BaseDBAction.h"

class TDBGeneratePlaylistsAction : public TBaseDBAction, public virtual IDBGeneratePlaylistsAction {
public:
    static const TClassInfo& ClassInfo();

    explicit TDBGeneratePlaylistsAction(const Ref<IInstanceData>& iInstance);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    std::int32_t GetHours() { return ReadField(fHours); }
    void SetHours(std::int32_t iValue) { UpdateFieldDefault(fHours, iValue); }
    bool GetIncludeCurrent() { return ReadField(fIncludeCurrent); }
    void SetIncludeCurrent(bool iValue) { UpdateFieldDefault(fIncludeCurrent, iValue); }
    bool GetOverwrite() { return ReadField(fOverwrite); }
    void SetOverwrite(bool iValue) { UpdateFieldDefault(fOverwrite, iValue); }
    bool GetOverwriteErrors() { return ReadField(fOverwriteErrors); }
    void SetOverwriteErrors(bool iValue) { UpdateFieldDefault(fOverwriteErrors, iValue); }
    bool GetDebugLog() { return ReadField(fDebugLog); }
    void SetDebugLog(bool iValue) { UpdateFieldDefault(fDebugLog, iValue); }

    // The debug log file of a run: iFolder, then "MiniSchedulerLog-<database ID>-<station>-
    // <yyyymmdd-hhnnss>.txt", the names reduced to characters that stay in one path
    // component.
    static QString LogFileName(const QString& iFolder, const QString& iDatabaseID,
        const QString& iStation, TDateTime iTime);

protected:
    ~TDBGeneratePlaylistsAction() override = default;

    void DoExecute(std::int32_t iDefaultPlaylist, std::int32_t iTimeOffset) override;

private:
    std::int32_t fHours = 1;
    bool fIncludeCurrent = false;
    bool fOverwrite = false;
    bool fOverwriteErrors = false;
    bool fDebugLog = false;
};
