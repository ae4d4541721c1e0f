#include "app/SystemLog.h"

#include "app/SystemLogInterfaceList.h"
#include "core/ConfigurationIntf.h"
#include "core/DateTimeRoutines.h"
#include "core/EnumRoutines.h"
#include "core/InstanceAccess.h"
#include "core/LogText.h"
#include "core/PersistentStorageIntf.h"

#include <QDir>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// The entries to keep; a negative limit keeps none.
std::size_t LimitOf(const TSystemLogSettings& iSettings)
{
    return static_cast<std::size_t>(std::max<std::int32_t>(0, iSettings.EntryLimit));
}

const QString kPersistentQueueName = QStringLiteral("SystemLog PersistentQueue");

// The text of iFormat with its %-conversions filled from iArgs in turn, as the C
// library's printf does for %s, %d, %i, %u, %x, %X, %f, %g, %G, %e, %E (with flags, width
// and precision). A conversion without an argument left, or an unknown one, stays as
// it is written.
QString FormatArgs(const QString& iFormat, const QVariantList& iArgs)
{
    QString r;
    qsizetype next = 0;
    const qsizetype n = iFormat.size();
    for (qsizetype i = 0; i < n; ++i) {
        QChar c = iFormat[i];
        if (c != '%') {
            r += c;
            continue;
        }
        if (i + 1 < n && iFormat[i + 1] == '%') {
            r += '%';
            ++i;
            continue;
        }
        qsizetype j = i + 1;
        while (j < n && QStringLiteral("-+ #0").contains(iFormat[j]))
            ++j;
        while (j < n && (iFormat[j].isDigit() || iFormat[j] == '.'))
            ++j;
        if (j >= n || next >= iArgs.size()) {
            r += iFormat.mid(i, j - i + (j < n ? 1 : 0));
            i = j;
            continue;
        }
        QByteArray conversionText = iFormat.mid(i, j - i).toLatin1();
        const QVariant& arg = iArgs[next];
        char conv = iFormat[j].toLatin1();
        switch (conv) {
        case 's':
            r += QString::asprintf(
                (conversionText + "s").constData(), arg.toString().toUtf8().constData());
            break;
        case 'd':
        case 'i':
            r += QString::asprintf(
                (conversionText + "lld").constData(), static_cast<long long>(arg.toLongLong()));
            break;
        case 'u':
        case 'x':
        case 'X':
            r += QString::asprintf((conversionText + "ll" + conv).constData(),
                static_cast<unsigned long long>(arg.toULongLong()));
            break;
        case 'f':
        case 'g':
        case 'G':
        case 'e':
        case 'E':
            r += QString::asprintf((conversionText + conv).constData(), arg.toDouble());
            break;
        default:
            r += iFormat.mid(i, j - i + 1);
            i = j;
            continue;
        }
        ++next;
        i = j;
    }
    return r;
}

} // namespace

TSystemLogSettings TSystemLog::ReadSettings(const Ref<IConfiguration>& iConfig)
{
    TSystemLogSettings r;
    if (!iConfig)
        return r;
    const QString category = QStringLiteral("systemlog");
    const QString section = QStringLiteral("SystemLog");
    r.EntryLimit = iConfig->ReadInteger(category, section, QStringLiteral("Limit"), r.EntryLimit);
    r.FileLogEnabled
        = iConfig->ReadOnOff(category, section, QStringLiteral("FileLogEnabled"), r.FileLogEnabled);
    r.FileLogFolder
        = iConfig->ReadString(category, section, QStringLiteral("FileLogFolder"), QString());
    // A missing key means every category; an empty value all but Debug and Unknown.
    r.FileLogCategories = TEnumSet<TLogCategory>::FromString(
        iConfig->ReadString(
            category, section, QStringLiteral("FileLogCategories"), QStringLiteral("All")),
        TLogCategories { lcInfo, lcError, lcWarning, lcStatus, lcPlaylist });
    return r;
}

const TClassInfo& TSystemLog::ClassInfo()
{
    static const TClassInfo sInfo = TClassInfo::Of<TSystemLog, TUpdateObject>("TSystemLog");
    return sInfo;
}

TSystemLog::TSystemLog(
    const Ref<IInstanceData>& iInstance, bool iPersistencyEnabled, const QString& iRootFolder)
    : TUpdateObject(iInstance)
    , fClock(&Now)
    , fPersistencyEnabled(iPersistencyEnabled)
{
    // The list owns its outputs, which share its lock, and it shares the system log's.
    fLogInterfaces
        = Ref<ISystemLogInterfaceList>(NewObject<TSystemLogInterfaceList>(iInstance, true));
    Supports<IUpdateObject>(fLogInterfaces)->SetSharedLock(fMutex);

    QString root = QString(iRootFolder).replace('\\', '/');
    if (!root.isEmpty() && !root.endsWith('/'))
        root += '/';
    fDefaultLogFolder = root + QStringLiteral("Log");

    fSettings = ReadSettings(InstanceConfig(iInstance));
    fEffectiveSettings = fSettings;
    fEntries.SetCapacity(LimitOf(fSettings));

    if (fPersistencyEnabled) {
        fLogInterfaces->SetActive(true);
        fPersistentQueue = std::make_unique<TPersistentQueue>(true, kPersistentQueueName);
        fPersistentQueue->SetOnProcessItem(
            [this](TPersistentQueue* iQueue, const TSystemLogEntry& iEntry, bool& ioProcessed) {
                ioProcessed = true;
                PersistEntry(iQueue, iEntry);
            });
        fPersistentQueue->Thread().Start();
    }
}

TSystemLog::~TSystemLog()
{
    // Entries still waiting are discarded.
    fPersistentQueue.reset();
    CloseDailyFile();
    // The outputs stop with the system log; the list and its outputs go with it.
    try {
        fLogInterfaces->SetActive(false);
    } catch (...) {
    }
}

HRESULT TSystemLog::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<ISystemLogService, ISystemLog>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TUpdateObject::QueryInterface(iIID, oObject);
}

void TSystemLog::Log(
    TLogCategory iCategory, const QString& iMessage, const Ref<IInterface>& iData, bool iLocalOnly)
{
    TSystemLogEntry entry;
    entry.LogLevel = iCategory;
    // A message may carry outside text: one entry is one line of the daily file and of
    // every output, and no text makes it longer than that.
    entry.LogMessage = TextForLog(iMessage, kMaxMessageChars);
    entry.Data = Supports<IPersistentObject>(iData);
    // Read the clock outside the lock (local time is not free). The stamp is the clock's
    // local time as it is, also when it goes back (the repeated hour at the end of summer
    // time, a clock step): the sequence number keeps the order, and the stamp names the
    // daily file.
    entry.Timestamp = fClock();
    // The entry that drops out of the list is freed after the lock is released.
    std::optional<TSystemLogEntry> dropped;
    {
        std::lock_guard guard(fEntriesLock);
        entry.SeqNo = ++fLastSeqNo;
        if (fEntries.Empty())
            fFirstSeqNo = entry.SeqNo;
        if (fEntries.Push(entry, dropped))
            ++fFirstSeqNo;
        // Enqueued under the list's lock, so the file and the outputs get the entries in
        // the order of their numbers; the queue's own lock is held only for the append.
        if (fPersistentQueue && !iLocalOnly)
            fPersistentQueue->Enqueue(entry);
    }
    NotifyObservers(
        kSystemLogMessage, Ref<IInterface>(new TDataWrapper<TSystemLogEntry>(std::move(entry))));
}

void TSystemLog::LogFmt(TLogCategory iCategory, const QString& iMessage, const QVariantList& iArgs,
    const Ref<IInterface>& iData, bool iLocalOnly)
{
    Log(iCategory, FormatArgs(iMessage, iArgs), iData, iLocalOnly);
}

TSystemLogSettings TSystemLog::GetSettings()
{
    return ReadField(fSettings);
}

void TSystemLog::SetSettings(const TSystemLogSettings& iSettings)
{
    UpdateFieldDefault(fSettings, iSettings);
    {
        // A lower limit drops the oldest entries at once.
        std::lock_guard guard(fEntriesLock);
        fFirstSeqNo += static_cast<std::int64_t>(fEntries.SetCapacity(LimitOf(iSettings)));
    }
    std::lock_guard guard(fEffectiveSettingsLock);
    fEffectiveSettings = iSettings;
}

Ref<ISystemLogInterfaceList> TSystemLog::GetLogInterfaces()
{
    return fLogInterfaces;
}

QString TSystemLog::GetDefaultFileLogFolder()
{
    return fDefaultLogFolder;
}

QString TSystemLog::GetEffectiveFileLogFolder()
{
    BeginRead();
    QString folder = fSettings.FileLogFolder;
    EndRead();
    return folder.isEmpty() ? fDefaultLogFolder : folder;
}

QList<TSystemLogEntry> TSystemLog::GetEntries(std::int64_t iStartSeq)
{
    std::lock_guard guard(fEntriesLock);
    QList<TSystemLogEntry> r;
    if (fEntries.Empty())
        return r;
    const auto count = static_cast<std::int64_t>(fEntries.Size());
    std::int64_t start = iStartSeq == 0
        ? 0
        : std::clamp<std::int64_t>(iStartSeq - fEntries.Front().SeqNo, 0, count);
    r.reserve(count - start);
    for (std::int64_t i = start; i < count; ++i)
        r.append(fEntries.At(static_cast<std::size_t>(i)));
    return r;
}

std::int64_t TSystemLog::GetFirstSeqNo()
{
    std::lock_guard guard(fEntriesLock);
    return fFirstSeqNo;
}

std::int64_t TSystemLog::GetLastSeqNo()
{
    std::lock_guard guard(fEntriesLock);
    return fLastSeqNo;
}

void TSystemLog::SetClock(TClock iClock)
{
    fClock = iClock ? std::move(iClock) : TClock(&Now);
}

QString TSystemLog::DailyFileName(TDateTime iTimestamp)
{
    return FormatDateTime(QStringLiteral("yyyy-mm-dd"), iTimestamp) + QStringLiteral(".log");
}

void TSystemLog::PersistEntry(TPersistentQueue* iQueue, const TSystemLogEntry& iEntry)
{
    TSystemLogSettings settings;
    {
        std::lock_guard guard(fEffectiveSettingsLock);
        settings = fEffectiveSettings;
    }
    try {
        if (settings.FileLogEnabled && settings.FileLogCategories.Contains(iEntry.LogLevel))
            WriteToDailyFile(settings, iEntry);
        // Lines of a burst are written in blocks, at least every kFlushLines lines; when
        // nothing else waits the file is closed, so no handle is held while idle and every
        // line is on disk.
        if (iQueue->Count() <= 1)
            CloseDailyFile();
        else if (fDailyFile && fUnflushedLines >= kFlushLines && !FlushDailyFile())
            CloseDailyFile();
    } catch (...) {
        CloseDailyFile();
    }
    try {
        BeginRead();
        try {
            const std::int32_t count = fLogInterfaces->GetCount();
            for (std::int32_t i = 0; i < count; ++i) {
                Ref<ISystemLogInterface> output = fLogInterfaces->GetItem(i);
                try {
                    if (output->GetEnabled())
                        output->Log(iEntry);
                } catch (...) {
                    // An output handles its own failures; the others still get the entry.
                }
            }
        } catch (...) {
            EndRead();
            throw;
        }
        EndRead();
    } catch (...) {
    }
}

void TSystemLog::WriteToDailyFile(
    const TSystemLogSettings& iSettings, const TSystemLogEntry& iEntry)
{
    QString folder = iSettings.FileLogFolder.isEmpty()
        ? fDefaultLogFolder
        : QString(iSettings.FileLogFolder).replace('\\', '/');
    while (folder.endsWith('/') && folder.size() > 1)
        folder.chop(1);
    // The name depends on the day only; it is made once per day.
    const double day = std::floor(iEntry.Timestamp);
    if (fDailyNameDay != day || fDailyName.isEmpty()) {
        fDailyNameDay = day;
        fDailyName = DailyFileName(iEntry.Timestamp);
    }
    const QString path = folder + '/' + fDailyName;
    if (fDailyFile && fDailyFile->fileName() != path)
        CloseDailyFile();
    if (!fDailyFile) {
        if (!QDir().mkpath(folder))
            return;
        auto file = std::make_unique<QFile>(path);
        if (!file->open(QIODevice::WriteOnly | QIODevice::Append))
            return;
        fDailyFile = std::move(file);
    }
    QByteArray line = PersistentStorageToJSONUtf8(SystemLogEntryToPersistent(iEntry), false);
    line += "\r\n";
    if (fDailyFile->write(line) != line.size())
        CloseDailyFile();
    else
        ++fUnflushedLines;
}

bool TSystemLog::FlushDailyFile()
{
    fUnflushedLines = 0;
    return fDailyFile->flush();
}

void TSystemLog::CloseDailyFile()
{
    if (fDailyFile) {
        fDailyFile->close();
        fDailyFile.reset();
    }
    fUnflushedLines = 0;
}
