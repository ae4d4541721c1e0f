#pragma once

// TPlaylistSheet: the sheet of one playlist in the configuration window, with the tabs
// "General" (player count, history and prebuffer counts), "Options", "GUI Options",
// "Control Bar", "Progress Bar" and "Display" (time formats and the auto comment). It edits
// the record ShowRecord hands it: every change goes into that record at once, and a change
// of the player count is also told to the window (which rebuilds the player nodes and the
// player devices). Before any record is shown, changes go nowhere. Main thread only.

#include <QWidget>

#include <functional>

class QComboBox;
class QListWidget;
class QPlainTextEdit;
class QSpinBox;
class QTabWidget;
struct TPlaylistConfig;

class TPlaylistSheet : public QWidget {
    Q_OBJECT
public:
    using TPlayerCountChanged = std::function<void()>;

    TPlaylistSheet(QWidget* iParent, TPlayerCountChanged iOnPlayerCount);

    // The record the sheet edits from now on (tsPlaylistShow).
    void ShowRecord(TPlaylistConfig* iRecord);
    TPlaylistConfig* Record() const { return fRecord; }

    QTabWidget* pcPlaylist;
    QSpinBox* udPlayerCount;
    QSpinBox* udPlaylistMaxHistoryCount;
    QSpinBox* udPlaylistPrebufferCount;
    QListWidget* clbPlaybackControlOptions;
    QListWidget* clbPlaylistGUIOptions;
    QListWidget* clbControlBarOptions;
    QListWidget* clbPlaylistProgressBarOptions;
    QComboBox* cbPlaylistTimeFormatDuration;
    QComboBox* cbPlaylistTimeFormatRamp;
    QComboBox* cbPlaylistTimeFormatRampOverlay;
    QComboBox* cbPlaylistTimeFormatEOFWarningOverlay;
    QPlainTextEdit* memPlaylistAutoCommentFormat;

private:
    void PrepareLists();
    void Connect();

    TPlaylistConfig* fRecord = nullptr;
    TPlayerCountChanged fOnPlayerCount;
    // While the sheet fills its controls from a record, their change handlers do nothing.
    bool fShowing = false;
};
