#pragma once

// The actions that put one audio file into a playlist on air as its next item: "Insert
// file" only inserts it, "Play file" inserts it and plays it at once (a fade to it while
// the playlist plays, else the start of automation playback).

#include "playout/actions/PlayoutActionsIntf.h"

#include "app/actions/BaseAction.h"

// An action on a file a user picks ("Filename", variables allowed).
class TBaseFileAction : public TBaseAction, public virtual IBaseFileAction {
public:
    static const TClassInfo& ClassInfo();

    using TBaseAction::TBaseAction;

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    QString GetFilter() override { return DoGetFilter(); }
    QString GetFilename() { return ReadField(fFilename); }
    void SetFilename(const QString& iValue) { UpdateFieldDefault(fFilename, iValue); }

protected:
    ~TBaseFileAction() override = default;

    // "%s (%s)": the description and the file name.
    QString DoGetCaption() override;
    // "All files|*.*".
    virtual QString DoGetFilter();

private:
    QString fFilename;
};

// An action on an audio file: the filter offers the instance's audio files.
class TFileAction : public TBaseFileAction {
public:
    static const TClassInfo& ClassInfo();

    using TBaseFileAction::TBaseFileAction;

protected:
    ~TFileAction() override = default;

    QString DoGetFilter() override;
    // Inserts the file's item at the next place; with iPlay plays it.
    void InsertFile(std::int32_t iDefaultPlaylist, std::int32_t iTimeOffset, bool iPlay);
};

class TPlayFileAction : public TFileAction {
public:
    static const TClassInfo& ClassInfo();

    using TFileAction::TFileAction;

protected:
    ~TPlayFileAction() override = default;

    void DoExecute(std::int32_t iDefaultPlaylist, std::int32_t iTimeOffset) override
    {
        InsertFile(iDefaultPlaylist, iTimeOffset, true);
    }
};

class TInsertFileAction : public TFileAction {
public:
    static const TClassInfo& ClassInfo();

    using TFileAction::TFileAction;

protected:
    ~TInsertFileAction() override = default;

    void DoExecute(std::int32_t iDefaultPlaylist, std::int32_t iTimeOffset) override
    {
        InsertFile(iDefaultPlaylist, iTimeOffset, false);
    }
};
