#pragma once

// TJourneyStation: a station's root folder made by a journey (configuration files,
// generated tones, the Startup action list) and the program started on it as a process,
// as an engineer starts it. What the journey learns of the program is what a station
// sees: the files it writes, its log, what it prints and its exit status.

#include "support/TestSupport.h"

#include <QProcess>
#include <QString>
#include <QStringList>

class TJourneyStation {
public:
    TJourneyStation();
    ~TJourneyStation();
    TJourneyStation(const TJourneyStation&) = delete;
    TJourneyStation& operator=(const TJourneyStation&) = delete;

    const QString& Root() const { return fRoot; }
    QString File(const QString& iRelative) const { return fRoot + QLatin1Char('/') + iRelative; }

    // config/<iCategory>.ini as the program writes its own: a byte-order mark and CR LF.
    void WriteIni(const QString& iCategory, const QStringList& iLines) const;
    // A value of config/<iCategory>.ini as it stands now; empty when it is not there.
    QString ReadIni(const QString& iCategory, const QString& iKey) const;
    // iCount stereo tone files of iSeconds in the root's Audio folder, the tone of file n
    // at tonetest::ToneFrequency(iFirst + n); their paths.
    QStringList MakeTones(int iCount, double iSeconds, int iFirst = 0) const;
    // A studio's configuration: one playlist, no cartwall, and a close that asks nothing
    // about the playlist.
    void WriteStudio() const;
    // The Startup action list: one command action with iCommands, after the actions
    // iActions (their XML elements) when there are any.
    void WriteStartupCommands(const QString& iCommands, const QString& iActions = {}) const;

    // Starts the program on the root folder with iArguments after it (a run mode).
    void Start(const QStringList& iArguments = {});
    bool Running();
    // Sends iSignal to the program.
    void Signal(int iSignal);
    // The program's exit status once it has ended within the bound; -1 when it runs on,
    // -2 when it crashed.
    int Ended(int iSeconds = 60);
    // Waits (bounded) until the log holds iText; false also when the program ends first.
    bool WaitForLog(const QString& iText, int iSeconds = 60);
    // The log of the root folder so far (of its folder iFolder when the station keeps it
    // elsewhere), and its last iLines lines.
    QString Log(const QString& iFolder = QStringLiteral("Log")) const;
    QString LogTail(int iLines = 25) const;
    // What the program printed so far.
    QString Printed() const;

    // A start takes about a second alone, up to 15 s on a loaded machine: the waits for
    // what a start shows allow four times that.
    static constexpr int kStartSeconds = 60;

private:
    testsupport::TempDir fDir;
    QString fRoot;
    QProcess fProcess;
};
