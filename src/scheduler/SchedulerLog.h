#pragma once

// TSchedulerLog: the detailed log of one scheduling run. Each line is the milliseconds
// since the run began (at least six digits), two blanks and the text, in UTF-8. Without a
// file name nothing is written and nothing costs more than the call. Notices that the
// station must see even without a log file (a refused script, a pattern that hit its
// limit) also go to the system log.
//
// Threads: one at a time, the run's.

#include "core/Interface.h"

#include <QFile>
#include <QString>

#include <cstdint>

class IInstanceData;
class IPlaylistItem;

class TSchedulerLog {
public:
    // An existing file is replaced; a file that cannot be made raises.
    TSchedulerLog(Ref<IInstanceData> iInstance, const QString& iFilename);
    ~TSchedulerLog();
    TSchedulerLog(const TSchedulerLog&) = delete;
    TSchedulerLog& operator=(const TSchedulerLog&) = delete;

    bool Active() const { return fFile.isOpen(); }
    void Log(const QString& iText);
    // The line and, as a warning, the system log's entry.
    void Notice(const QString& iText);
    // Logs "Error: %s" (or "Error: %s - %s" with details) and answers a new error item for
    // the message, with the details as its comment.
    Ref<IPlaylistItem> CreateErrorItem(const QString& iMessage, const QString& iDetails = {});

    int LineCount() const { return fLineCount; }

private:
    Ref<IInstanceData> fInstance;
    std::int64_t fStart;
    int fLineCount = 0;
    QFile fFile;
};
