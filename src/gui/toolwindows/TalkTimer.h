#pragma once

// The stopwatch of the talk timer: stopped until started, counting from its start in the
// milliseconds of the window's monotonic clock. A click or START/STOP toggles it, START
// (re)starts it from zero, STOP holds the shown time, RESET moves the start to now and
// shows zero without changing whether it runs. Every command, known or not, refreshes the
// caption once. Main thread (the window's).

#include <QString>

#include <cstdint>

class TTalkTimer {
public:
    QString TimeFormat = QStringLiteral("hh:n!n:ss");
    QString TextFormat = QStringLiteral("%s");

    bool Running() const { return fRunning; }
    const QString& Caption() const { return fCaption; }

    void Click(std::int64_t iNow);
    // The command words compared exactly.
    void Execute(const QString& iCommand, std::int64_t iNow);
    // While running: the time since the start into the caption. A text format that does
    // not fit raises EFormatError and leaves the caption.
    void Refresh(std::int64_t iNow);

private:
    QString Formatted(double iSeconds) const;

    bool fRunning = false;
    std::int64_t fStart = 0;
    QString fCaption;
};
