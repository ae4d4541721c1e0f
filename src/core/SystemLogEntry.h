#pragma once

// One entry of the system log, its category, and its text-line and value-tree forms.
// An entry is a value; its data object is shared between copies and not changed after
// the entry is made.

#include "core/DateTimeRoutines.h"
#include "core/EnumRoutines.h"
#include "core/PersistentStorageIntf.h"

#include <QString>

#include <cstdint>

// The category of an entry, which is also its level.
enum TLogCategory {
    lcInfo,
    lcError,
    lcWarning,
    lcStatus,
    lcPlaylist,
    lcDebug,
    lcUnknown,
};
template <> const TEnumTypeInfo& EnumTypeInfo<TLogCategory>();
using TLogCategories = TSet<TLogCategory>;

struct TSystemLogEntry {
    std::int64_t SeqNo = 0;
    TDateTime Timestamp = 0;
    TLogCategory LogLevel = lcInfo;
    QString LogMessage;
    Ref<IPersistentObject> Data;
};

// The line the log viewers copy: the time in the locale's short date and long time, a
// tab, the category's caption, a tab, the message and, with data, a tab and the data's
// compact JSON text.
QString SystemLogEntryToText(const TSystemLogEntry& iEntry);
// "Timestamp" (ISO 8601 local time with milliseconds), "Level" (the category's key),
// "Message" and, with data, "Data" (a copy). The sequence number is not written.
Ref<IPersistentObject> SystemLogEntryToPersistent(const TSystemLogEntry& iEntry);
// The reverse; missing or malformed members fall back (time 0, lcUnknown, empty
// message, the data left as it was); the sequence number is left unchanged.
void SystemLogEntryFromPersistent(const Ref<IPersistentObject>& iObject, TSystemLogEntry& ioEntry);
