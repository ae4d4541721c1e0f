#pragma once

// The system log of an instance as its viewers, its configuration and its outputs see it.
// Every part of the program logs through ISystemLog (core/SystemLogIntf.h); the instance's
// system log also offers ISystemLogService, and IUpdateObject for its lock and observers.
//
// Each entry gets a sequence number (0 for the first entry after start, one more per
// entry) and the local time. The newest entries (EntryLimit) stay in memory; each entry is
// announced by "SYSTEMLOG_LOG" (sender: the system log; payload: an IDataWrapper of the
// entry) to the observers and to the broadcast subscribers. In the playout run mode each
// entry that is not local-only also goes to the daily file (one compact JSON object per
// line, UTF-8, lines ended by CR LF, "yyyy-mm-dd.log" in the file-log folder) and to the
// enabled outputs, on the worker "SystemLog PersistentQueue".

#include "app/DataWrapper.h"
#include "app/LogInterfaceIntf.h"
#include "core/SystemLogEntry.h"
#include "core/SystemLogIntf.h"

#include <QList>
#include <QString>
#include <QVariantList>

#include <cstdint>

template <> struct TDataWrapperIID<TSystemLogEntry> {
    static constexpr TGUID Value = TGUID::FromString("{39AEB408-43BB-430E-BBE5-5339B72429C0}");
};

inline const QString kSystemLogMessage = QStringLiteral("SYSTEMLOG_LOG");

struct TSystemLogSettings {
    // Most entries kept in memory; a negative value keeps none.
    std::int32_t EntryLimit = 10000;
    bool FileLogEnabled = true;
    // Folder of the daily files; empty means the default folder.
    QString FileLogFolder;
    TLogCategories FileLogCategories = TLogCategories::FromBits(0x7F);

    friend bool operator==(const TSystemLogSettings&, const TSystemLogSettings&) = default;
};

class ISystemLogService : public virtual ISystemLog {
public:
    static constexpr TGUID IID = TGUID::FromString("{E4A796E8-0641-4D6B-B2E3-0EDA23DF53DC}");

    // Formats iMessage with iArgs (%s, %d, %u, %x, %f, %g, %e with flags, width and
    // precision; %% for a percent sign) and logs the result.
    virtual void LogFmt(TLogCategory iCategory, const QString& iMessage, const QVariantList& iArgs,
        const Ref<IInterface>& iData, bool iLocalOnly)
        = 0;
    virtual TSystemLogSettings GetSettings() = 0;
    // Changes the running system log only; nothing is written to the configuration.
    virtual void SetSettings(const TSystemLogSettings& iSettings) = 0;
    virtual Ref<ISystemLogInterfaceList> GetLogInterfaces() = 0;
    // The root folder followed by "Log".
    virtual QString GetDefaultFileLogFolder() = 0;
    // FileLogFolder, or the default folder when it is empty.
    virtual QString GetEffectiveFileLogFolder() = 0;
    // Copies of the kept entries from iStartSeq on, oldest first; 0 gives every kept entry.
    // A caller that asks from its last GetLastSeqNo + 1 receives what came since.
    virtual QList<TSystemLogEntry> GetEntries(std::int64_t iStartSeq) = 0;
    // The oldest and the newest kept number; -1 before the first entry.
    virtual std::int64_t GetFirstSeqNo() = 0;
    virtual std::int64_t GetLastSeqNo() = 0;
};
