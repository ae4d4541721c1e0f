#pragma once

// TPlayerSheet: the sheet of one player in the configuration window, with the tabs
// "General" (caption, colour, time display, EOF warning, click command, fade duration and
// time formats), "Options", "GUI Options", "Buttons", "Progress Bar", "Waveform",
// "Peakmeter" and "Item Types". It edits the record ShowRecord hands it; every change goes
// into that record at once. The two number edits take what is typed through their
// up-downs: a text that is no number keeps the value, one past the range is limited to it.
// The click-command list leaves out PAUSE/PAUSE/STOP; a stored one shows no entry and is
// kept until another entry is chosen. Main thread only.

#include <QWidget>

class QComboBox;
class QLineEdit;
class QListWidget;
class QSpinBox;
class QTabWidget;
class TColorBox;
struct TPlayerConfig;

class TPlayerSheet : public QWidget {
    Q_OBJECT
public:
    explicit TPlayerSheet(QWidget* iParent);

    // The record the sheet edits from now on (tsPlayerShow).
    void ShowRecord(TPlayerConfig* iRecord);
    TPlayerConfig* Record() const { return fRecord; }

    QTabWidget* pcPlayer;
    QLineEdit* edPlayerName;
    TColorBox* cbPlayerColor;
    QComboBox* cbPlayerDisplayMode;
    QLineEdit* edPlayerEOFWarning;
    QSpinBox* udPlayerEOFWarning;
    QComboBox* cbPlayerClickCommand;
    QLineEdit* edPlayerFadeDuration;
    QSpinBox* udPlayerFadeDuration;
    QComboBox* cbPlayerTimeFormatRemain;
    QComboBox* cbPlayerTimeFormatElapsed;
    QComboBox* cbPlayerTimeFormatRamp;
    QListWidget* clbPlayerControlOptions;
    QListWidget* clbPlayerOptions;
    QListWidget* clbPlayerButtons;
    QListWidget* clbPlayerProgressBarOptions;
    QListWidget* clbPlayerWaveformOptions;
    QListWidget* clbPlayerPeakmeterOptions;
    QListWidget* clbPlayerItemTypes;

private:
    QWidget* NewGeneralTab();
    void PrepareLists();
    void Connect();
    void ShowLists();

    TPlayerConfig* fRecord = nullptr;
    bool fShowing = false;
};
