#pragma once

// The system log of an instance (see app/SystemLogIntf.h for what it keeps and where it
// writes). The central instance creates it and owns it; the instance's configuration gives
// its settings once, at creation.
//
// Threads: Log and LogFmt may be called from any thread. They take only the entry list's
// own lock (never the object's lock), post "SYSTEMLOG_LOG" after releasing it and enqueue
// the entry for the persistence worker; no file, database or network work runs on the
// caller's thread. The worker "SystemLog PersistentQueue" (playout run mode only) writes
// the daily files, so lines never interleave, and hands each entry to the enabled outputs
// under the object's read lock, in sequence order. Settings are guarded by the object's
// lock; the worker reads its own copy under a small lock of its own.
//
// Containers: the kept entries are a ring of at most EntryLimit slots (the oldest slot is
// overwritten; nothing is shifted, nothing allocated once it is full), guarded by a
// spinning lock because every thread of the program enters it for a few hundred
// nanoseconds and must not sleep in the kernel there. The entry is enqueued under that
// lock too, so the worker sees entries in the order of their numbers.

#include "core/ConfigurationIntf.h"
#include "core/AsyncQueue.h"
#include "core/RingBuffer.h"
#include "core/SpinLock.h"
#include "app/SystemLogIntf.h"
#include "core/UpdateObject.h"

#include <QFile>

#include <functional>
#include <memory>
#include <mutex>

class TSystemLog : public TUpdateObject, public ISystemLogService {
public:
    // The clock that stamps entries: local time now, unless a test sets another.
    using TClock = std::function<TDateTime()>;

    static const TClassInfo& ClassInfo();
    // The longest message an entry keeps; the rest is cut, and control characters are
    // written as escapes (core/LogText.h).
    static constexpr qsizetype kMaxMessageChars = 4000;

    // iPersistencyEnabled is true in the playout run mode: only then do entries reach the
    // daily file and the outputs. iRootFolder is the instance's root folder; the default
    // log folder is "Log" in it.
    TSystemLog(
        const Ref<IInstanceData>& iInstance, bool iPersistencyEnabled, const QString& iRootFolder);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    // ISystemLog
    void Log(TLogCategory iCategory, const QString& iMessage, const Ref<IInterface>& iData,
        bool iLocalOnly) override;

    // ISystemLogService
    void LogFmt(TLogCategory iCategory, const QString& iMessage, const QVariantList& iArgs,
        const Ref<IInterface>& iData, bool iLocalOnly) override;
    TSystemLogSettings GetSettings() override;
    void SetSettings(const TSystemLogSettings& iSettings) override;
    Ref<ISystemLogInterfaceList> GetLogInterfaces() override;
    QString GetDefaultFileLogFolder() override;
    QString GetEffectiveFileLogFolder() override;
    QList<TSystemLogEntry> GetEntries(std::int64_t iStartSeq) override;
    std::int64_t GetFirstSeqNo() override;
    std::int64_t GetLastSeqNo() override;

    // Replaces the clock; call before anything is logged.
    void SetClock(TClock iClock);

    // The settings in category "systemlog", section "SystemLog" ("Limit", "FileLogEnabled",
    // "FileLogFolder", "FileLogCategories"); the defaults without a configuration.
    static TSystemLogSettings ReadSettings(const Ref<IConfiguration>& iConfig);

    // The name of the daily file of an entry stamped iTimestamp: "yyyy-mm-dd.log".
    static QString DailyFileName(TDateTime iTimestamp);

protected:
    ~TSystemLog() override;

private:
    using TPersistentQueue = TAsyncQueue<TSystemLogEntry>;

    void PersistEntry(TPersistentQueue* iQueue, const TSystemLogEntry& iEntry);
    void WriteToDailyFile(const TSystemLogSettings& iSettings, const TSystemLogEntry& iEntry);
    bool FlushDailyFile();
    void CloseDailyFile();

    static constexpr int kFlushLines = 64;

    TClock fClock;
    TSpinLock fEntriesLock;
    TRingBuffer<TSystemLogEntry> fEntries;
    std::int64_t fFirstSeqNo = -1;
    std::int64_t fLastSeqNo = -1;
    TSystemLogSettings fSettings;
    TSystemLogSettings fEffectiveSettings;
    std::mutex fEffectiveSettingsLock;
    QString fDefaultLogFolder;
    bool fPersistencyEnabled;
    Ref<ISystemLogInterfaceList> fLogInterfaces;
    std::unique_ptr<TPersistentQueue> fPersistentQueue;
    // The daily file, on the worker only: kept open while entries keep coming, closed when
    // the queue runs empty or the day changes.
    std::unique_ptr<QFile> fDailyFile;
    int fUnflushedLines = 0;
    double fDailyNameDay = 0;
    QString fDailyName;
};
