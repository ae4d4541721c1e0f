#pragma once

// TMainFormPresenter: what the playout main window shows of the instance and the engine,
// without widgets: the caption (a fixed FullCaption, else the title, the version, playlist
// 1's content and whether it is modified, behind the instance name), the ON AIR panel, the
// clock, and the close query (players on air, changed playlists, the shutdown password),
// which asks its questions through a host. The window hands it the messages of its queue
// and redraws what HandleMessage says changed. Main thread.

#include "gui/playout/mainform/MainFormSettings.h"

#include "core/Interface.h"

#include <QString>

#include <optional>

class IBaseMessage;
class IInstanceData;
class IPlaybackControl;
class IPlayoutEngine;

// The questions of the close query, asked by the window.
class IMainFormCloseHost {
public:
    enum TSaveAnswer { saYes, saNo, saCancel };

    virtual ~IMainFormCloseHost() = default;
    // Yes/No (default No); true for Yes.
    virtual bool ConfirmYesNo(const QString& iText) = 0;
    virtual TSaveAnswer ConfirmSave(const QString& iText) = 0;
    // Whether the playlist window asks before changed content goes.
    virtual bool SaveConfirmation(int iPlaylist) = 0;
    // Saves the content (to its file, else through the save dialog).
    virtual void SaveContent(int iPlaylist) = 0;
    // The cartwall's own question; true when closing may go on.
    virtual bool ConfirmSaveCartwall() = 0;
    // The password entered; none when cancelled. iAgain: the one before was wrong.
    virtual std::optional<QString> AskPassword(bool iAgain) = 0;
};

class TMainFormPresenter {
public:
    enum TChange { mcNone = 0, mcCaption = 1, mcOnAir = 2, mcStatus = 4 };

    TMainFormPresenter(const Ref<IInstanceData>& iInstance, const Ref<IPlayoutEngine>& iEngine,
        const TMainFormSettings& iSettings);
    ~TMainFormPresenter();
    TMainFormPresenter(const TMainFormPresenter&) = delete;
    TMainFormPresenter& operator=(const TMainFormPresenter&) = delete;

    const TMainFormSettings& Settings() const { return fSettings; }
    const Ref<IPlayoutEngine>& Engine() const { return fEngine; }
    int PlaylistCount() const;
    Ref<IPlaybackControl> Playlist(int iIndex) const;
    int PlayerCount() const;

    QString Caption() const;
    // "ON AIR" or "OFF AIR".
    QString OnAirText() const;
    // The instance's time (with its correction) in the clock's format.
    QString ClockText() const;
    // The last log entry of a shown category: its time in the clock's format, ": " and
    // its text.
    const QString& StatusText() const { return fStatusText; }
    // What a message of the window's queue changed (TChange bits).
    int HandleMessage(const Ref<IBaseMessage>& iMessage);

    // True while any player of a playlist is on air or the cartwall has an active item.
    bool AnyPlayerActive() const;
    // The close query: whether the window may close now.
    bool CloseQuery(IMainFormCloseHost& iHost) const;
    // One playlist's save question; false on Cancel.
    bool ConfirmSaveChanges(IMainFormCloseHost& iHost, int iPlaylist) const;
    // The shutdown password: true when it is empty or entered right.
    bool CheckShutdownPassword(IMainFormCloseHost& iHost) const;
    // What a stop by signal (SIGTERM, SIGINT, SIGHUP) saves, asking nothing: each playlist
    // whose close would ask whether to save its changes is written as it stands to a
    // recovery copy, "Recovery/Playlist<n> <yyyy-MM-dd hh-mm-ss>.qvp" in the root folder
    // (n counted from 1), and its own file stays as it was: neither the file nor the
    // changes are lost, and nothing is decided for the operator. Each copy is logged; one
    // that fails is logged as an error and the others are still written. The files written.
    QStringList SaveRecoveryCopies(IMainFormCloseHost& iHost) const;

private:
    Ref<IInstanceData> fInstance;
    Ref<IPlayoutEngine> fEngine;
    TMainFormSettings fSettings;
    QString fStatusText;
};
