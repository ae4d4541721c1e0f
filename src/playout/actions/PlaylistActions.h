#pragma once

// The actions that load a playlist file through a playlist importer into a playlist on
// air: replace its content ("Load playlist", "Load and play playlist"), insert it as the
// next items ("Insert playlist", "Insert and play playlist"), append it ("Append
// playlist"); and "Shuffle playlist", which shuffles the items still to come.

#include "playout/actions/FileActions.h"
#include "playout/actions/PlaylistTargetRoutines.h"

// "FileFormat" (the importer's class identifier, empty: by extension), "FileImportTasks"
// and "PlaylistOptions" after the inherited "Filename".
class TBasePlaylistAction : public TBaseFileAction, public virtual IPlaylistAction {
public:
    static const TClassInfo& ClassInfo();

    using TBaseFileAction::TBaseFileAction;

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    QString GetFileFormat() override { return ReadField(fFileFormat); }
    void SetFileFormat(const QString& iValue) override { UpdateFieldDefault(fFileFormat, iValue); }
    TFileImportTasks GetFileImportTasks() override { return ReadField(fFileImportTasks); }
    void SetFileImportTasks(TFileImportTasks iValue) override
    {
        UpdateFieldDefault(fFileImportTasks, iValue);
    }
    TPlaylistActionOptions GetPlaylistOptions() override { return ReadField(fPlaylistOptions); }
    void SetPlaylistOptions(TPlaylistActionOptions iValue) override
    {
        UpdateFieldDefault(fPlaylistOptions, iValue);
    }

    // The file through its importer; with paoCurrentHourOnly only the hour of the instance
    // time plus the offsets.
    Ref<IPlaylist> LoadPlaylistFile(std::int32_t iTimeOffset);

protected:
    ~TBasePlaylistAction() override = default;

    // The filter of every registered playlist importer.
    QString DoGetFilter() override;
    void Put(TPlaylistTarget iTarget, std::int32_t iDefaultPlaylist, std::int32_t iTimeOffset);

private:
    QString fFileFormat;
    TFileImportTasks fFileImportTasks;
    TPlaylistActionOptions fPlaylistOptions;
};

// One class of the five that differ only in what they do with the loaded file.
template <TPlaylistTarget Target> class TPlaylistFileAction : public TBasePlaylistAction {
public:
    static const TClassInfo& ClassInfo();

    using TBasePlaylistAction::TBasePlaylistAction;

protected:
    ~TPlaylistFileAction() override = default;

    void DoExecute(std::int32_t iDefaultPlaylist, std::int32_t iTimeOffset) override
    {
        Put(Target, iDefaultPlaylist, iTimeOffset);
    }
};

using TLoadPlaylistAction = TPlaylistFileAction<ptLoad>;
using TLoadAndPlayPlaylistAction = TPlaylistFileAction<ptLoadAndPlay>;
using TInsertPlaylistAction = TPlaylistFileAction<ptInsert>;
using TInsertAndPlayPlaylistAction = TPlaylistFileAction<ptInsertAndPlay>;
using TAppendPlaylistAction = TPlaylistFileAction<ptAppend>;
template <> const TClassInfo& TLoadPlaylistAction::ClassInfo();
template <> const TClassInfo& TLoadAndPlayPlaylistAction::ClassInfo();
template <> const TClassInfo& TInsertPlaylistAction::ClassInfo();
template <> const TClassInfo& TInsertAndPlayPlaylistAction::ClassInfo();
template <> const TClassInfo& TAppendPlaylistAction::ClassInfo();

// Shuffles the items from the next one on. Without a next item in the list (next index
// -1) the played items and the items loaded in players keep their places.
class TShufflePlaylistAction : public TBasePlaylistAction {
public:
    static const TClassInfo& ClassInfo();

    using TBasePlaylistAction::TBasePlaylistAction;

protected:
    ~TShufflePlaylistAction() override = default;

    void DoExecute(std::int32_t iDefaultPlaylist, std::int32_t iTimeOffset) override;
};
