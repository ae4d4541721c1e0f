#pragma once

// The actions that fetch the scheduled playlist of one or more hours from a music database
// and load ("DatabaseLoadPlaylist", "DatabaseLoadAndPlayPlaylist"), insert
// ("DatabaseInsertPlaylist", "DatabaseInsertAndPlayPlaylist") or append
// ("DatabaseAppendPlaylist") it into a playlist on air, as the playlist-file actions do
// with a file. On the way each hour may get a fixed start time, refreshed advertising,
// cleaned-up empty advertising containers, a post-processing script and warnings in the
// system log; the result may be positioned at the current time.
//
// The fetch, the advertising update and the script run on the action's thread and may take
// long; the playback control is touched only when the whole result is ready.

#include "playout/actions/PlaylistTargetRoutines.h"
#include "playout/actions/PlayoutActionsIntf.h"

#include "app/actions/BaseAction.h"

class IDatabase;

// "DatabaseID" (empty: the first enabled database) and "SubPlaylist".
class TBaseDatabaseAction : public TBaseAction, public virtual IDatabaseAction {
public:
    static const TClassInfo& ClassInfo();

    using TBaseAction::TBaseAction;

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    QString GetDatabaseID() override { return ReadField(fDatabaseID); }
    void SetDatabaseID(const QString& iValue) override { UpdateFieldDefault(fDatabaseID, iValue); }
    std::int32_t GetSubPlaylist() override { return ReadField(fSubPlaylist); }
    void SetSubPlaylist(std::int32_t iValue) override { UpdateFieldDefault(fSubPlaylist, iValue); }

    // Under the database list's lock: the database of DatabaseID ("Unknown database: %s"),
    // or the first enabled one ("No active database connection found.").
    Ref<IDatabase> GetDatabase();

protected:
    ~TBaseDatabaseAction() override = default;

private:
    QString fDatabaseID;
    std::int32_t fSubPlaylist = 0;
};

// "Hours", "PlaylistOptions" and "PostprocessingScript".
class TBaseDatabasePlaylistAction : public TBaseDatabaseAction,
                                    public virtual IDatabasePlaylistAction {
public:
    static const TClassInfo& ClassInfo();

    explicit TBaseDatabasePlaylistAction(const Ref<IInstanceData>& iInstance);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    std::int32_t GetHours() { return ReadField(fHours); }
    void SetHours(std::int32_t iValue) { UpdateFieldDefault(fHours, iValue); }
    TDatabasePlaylistActionOptions GetPlaylistOptions() override
    {
        return ReadField(fPlaylistOptions);
    }
    void SetPlaylistOptions(TDatabasePlaylistActionOptions iValue) override;
    QString GetPostprocessingScript() { return ReadField(fPostprocessingScript); }
    void SetPostprocessingScript(const QString& iValue)
    {
        UpdateFieldDefault(fPostprocessingScript, iValue);
    }

    // A new playlist of the hours from the one that holds the instance time plus the
    // offsets (the next one with paoNextPlaylist), each prepared as the options say.
    Ref<IPlaylist> GetDatabasePlaylist(std::int32_t iTimeOffset);

protected:
    ~TBaseDatabasePlaylistAction() override = default;

    void Put(TPlaylistTarget iTarget, std::int32_t iDefaultPlaylist, std::int32_t iTimeOffset);
    // For a constructor: the options a new action starts with.
    void InitPlaylistOptions(TDatabasePlaylistActionOptions iValue) { fPlaylistOptions = iValue; }

private:
    // The steps that prepare one fetched hour.
    void UpdateAdvertising(
        const Ref<IDatabase>& iDatabase, const Ref<IPlaylist>& iHour, TDateTime iSlot);
    void RemoveEmptyAdvertising(const Ref<IPlaylist>& iHour);
    void SetFixedTime(const Ref<IPlaylist>& iHour, TDateTime iSlot);
    void RunPostprocessingScript(const Ref<IPlaylist>& iHour);
    void LogWarnings(const Ref<IPlaylist>& iHour);
    void SkipToCurrentTime(const Ref<IPlaylist>& iResult, TDateTime iFirstSlot);

    std::int32_t fHours = 1;
    TDatabasePlaylistActionOptions fPlaylistOptions;
    QString fPostprocessingScript;
};

// One class of the five that differ only in what they do with the fetched hours. A new
// append action fetches the next hour.
template <TPlaylistTarget Target>
class TDatabasePlaylistFileAction : public TBaseDatabasePlaylistAction {
public:
    static const TClassInfo& ClassInfo();

    using TBaseDatabasePlaylistAction::TBaseDatabasePlaylistAction;

protected:
    ~TDatabasePlaylistFileAction() override = default;

    // After the fields got their defaults.
    void AfterConstruction() override
    {
        TBaseDatabasePlaylistAction::AfterConstruction();
        if constexpr (Target == ptAppend)
            InitPlaylistOptions({ paoNextPlaylist });
    }

    void DoExecute(std::int32_t iDefaultPlaylist, std::int32_t iTimeOffset) override
    {
        Put(Target, iDefaultPlaylist, iTimeOffset);
    }
};

using TDatabaseLoadPlaylistAction = TDatabasePlaylistFileAction<ptLoad>;
using TDatabaseLoadAndPlayPlaylistAction = TDatabasePlaylistFileAction<ptLoadAndPlay>;
using TDatabaseInsertPlaylistAction = TDatabasePlaylistFileAction<ptInsert>;
using TDatabaseInsertAndPlayPlaylistAction = TDatabasePlaylistFileAction<ptInsertAndPlay>;
using TDatabaseAppendPlaylistAction = TDatabasePlaylistFileAction<ptAppend>;
template <> const TClassInfo& TDatabaseLoadPlaylistAction::ClassInfo();
template <> const TClassInfo& TDatabaseLoadAndPlayPlaylistAction::ClassInfo();
template <> const TClassInfo& TDatabaseInsertPlaylistAction::ClassInfo();
template <> const TClassInfo& TDatabaseInsertAndPlayPlaylistAction::ClassInfo();
template <> const TClassInfo& TDatabaseAppendPlaylistAction::ClassInfo();
