/*
 * Ties the folder list, the engine and the monitor thread of one database together. The
 * constructor loads the configuration and builds the engine, but no cycle runs until Start has set
 * the sinks and the journal and created the monitor. From then on the engine's lines pass through
 * AddLogLine to the kept list, the log file and the line sink. fLogMutex guards the log, both file
 * names and the database folder records.
 */
#include "db/DBImporterSession.h"

#include "core/ConfigurationIntf.h"
#include "core/PersistentStorageIntf.h"
#include "core/InstanceDataIntf.h"
#include "core/TextEncoding.h"
#include "core/Translate.h"
#include "db/intf/DBAccessIntf.h"
#include "db/DBImporterFolderList.h"
#include "playlist/intf/ItemTextTemplate.h"
#include "playlist/intf/PlaylistItemIntf.h"
#include "db/intf/DBImportSettings.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

namespace {

const QString& Category()
{
    return TDBImporterFolderList::kConfigCategory;
}

// The local date in the locale's short form and the time with seconds.
QString Stamp()
{
    const QLocale locale;
    // Date and time come from one reading, so a line written at midnight cannot pair the old date
    // with the new time.
    const QDateTime now = QDateTime::currentDateTime();
    return locale.toString(now.date(), QLocale::ShortFormat) + u' '
        + now.time().toString(QStringLiteral("HH:mm:ss"));
}

} // namespace

TDBImporterSession::TDBImporterSession(const Ref<IInstanceData>& iInstance,
    const Ref<IDBAccess>& iAccess, TDBImporterEngine::TTickSource iTicks)
    : fInstance(iInstance)
    , fAccess(iAccess)
    , fDatabaseID(iAccess ? iAccess->GetDatabaseID() : QString())
{
    if (!iTicks) {
        // The lambda shares ownership of the timer, which therefore lives as long as any copy of
        // the tick source.
        auto clock = std::make_shared<QElapsedTimer>();
        clock->start();
        iTicks = [clock] { return clock->elapsed(); };
    }
    Ref<TDBImporterFolderList> folders(NewObject<TDBImporterFolderList>(fInstance));
    fFolders = Ref<IDBImporterFolderList>(folders.get());
    fFolders->SetActive(true);
    fEngine = std::make_unique<TDBImporterEngine>(
        fInstance, fAccess, std::move(iTicks), [this](const QString& iLine) { AddLogLine(iLine); });
    // Looks fStatusSink up at each call, because the sink is only set later, in Start.
    fEngine->SetStatusSink([this] {
        if (fStatusSink)
            fStatusSink();
    });
    const Ref<IConfiguration> config = fInstance->GetConfig();
    folders->ReadFrom(config, fDatabaseID);
    fConfiguredLogFilename = config->ReadString(Category(), kOptionsSection, kLogfileKey, {});
    fEffectiveLogFilename = fConfiguredLogFilename;
}

TDBImporterSession::~TDBImporterSession()
{
    // The thread must end before the members go: the mutex, the sinks and the log are declared
    // after fMonitor and would otherwise be destroyed while a cycle still uses them.
    fMonitor.reset();
}

Ref<IDBImporterFolderList> TDBImporterSession::Folders() const
{
    return fFolders;
}

Ref<IConfigObjectList> TDBImporterSession::FolderList() const
{
    return Ref<IConfigObjectList>(fFolders.get());
}

void TDBImporterSession::Start(TLineSink iLines, TStatusSink iStatus, std::uint32_t iPauseMs)
{
    // Sinks and journal are set before the monitor exists, since its first cycle begins at once
    // and may already log. For database ID "42" the journal is "DBImporter/42.pending" under the
    // root folder.
    fLineSink = std::move(iLines);
    fStatusSink = std::move(iStatus);
    fEngine->SetJournal(QDir(fInstance->GetRootFolder())
                            .filePath(QStringLiteral("DBImporter/%1.pending").arg(fDatabaseID)));
    Ref<IDBImporterFolderList> folders = fFolders;
    fMonitor = std::make_unique<TDBImporterMonitor>(
        *fEngine,
        [folders] {
            // A copy, so that edits made meanwhile do not reach the cycle.
            auto* list = dynamic_cast<TDBImporterFolderList*>(folders.get());
            return list ? list->Watches() : std::vector<TDBImporterWatch>();
        },
        [this] {
            // The records are read before the status sink is called, so a form that refreshes on
            // that call already finds the new ones.
            if (fReadDBFolders)
                ReadDBFolders();
            if (fStatusSink)
                fStatusSink();
        },
        iPauseMs);
}

Ref<IDBAccess> TDBImporterSession::Access() const
{
    return fAccess;
}

Ref<IPersistentArray> TDBImporterSession::DBFolders() const
{
    std::lock_guard lock(fLogMutex);
    return fDBFolders;
}

void TDBImporterSession::ReadDBFolders()
{
    Ref<IPersistentArray> folders;
    try {
        // The request runs without the lock, so a slow database does not hold up logging or
        // DBFolders; only the swap below is locked.
        folders = fAccess->GetFolders(QString());
    } catch (const std::exception&) {
        // the forms show the folders read before
        return;
    }
    std::lock_guard lock(fLogMutex);
    fDBFolders = folders;
}

void TDBImporterSession::Stop()
{
    // The last cycle has ended before the configuration is written, so the two do not overlap.
    fMonitor.reset();
    FlushConfig();
}

void TDBImporterSession::Wake()
{
    if (fMonitor)
        fMonitor->Wake();
}

QString TDBImporterSession::ConfiguredLogFilename() const
{
    std::lock_guard lock(fLogMutex);
    return fConfiguredLogFilename;
}

void TDBImporterSession::SetConfiguredLogFilename(const QString& iValue)
{
    {
        // The lock must be released before FlushConfig, which takes the same non-recursive mutex
        // again through ConfiguredLogFilename and would deadlock.
        std::lock_guard lock(fLogMutex);
        fConfiguredLogFilename = iValue;
    }
    FlushConfig();
}

QString TDBImporterSession::EffectiveLogFilename() const
{
    std::lock_guard lock(fLogMutex);
    return fEffectiveLogFilename;
}

void TDBImporterSession::SetEffectiveLogFilename(const QString& iValue)
{
    std::lock_guard lock(fLogMutex);
    fEffectiveLogFilename = iValue;
}

void TDBImporterSession::FlushConfig()
{
    const Ref<IConfiguration> config = fInstance->GetConfig();
    if (auto* list = dynamic_cast<TDBImporterFolderList*>(fFolders.get()))
        list->WriteTo(config, fDatabaseID);
    config->WriteString(Category(), kOptionsSection, kLogfileKey, ConfiguredLogFilename());
}

std::vector<TImportInfo> TDBImporterSession::Entries() const
{
    return fEngine->Entries();
}

QStringList TDBImporterSession::LogLines() const
{
    std::lock_guard lock(fLogMutex);
    return fLogLines;
}

// The file is opened, appended to and flushed for each line while the lock is held, so lines from
// different threads do not mix. A failed write loses the line only in the file; it stays in the
// kept list and still goes to the sink.
void TDBImporterSession::AddLogLine(const QString& iLine, bool iKeepOutOfFile)
{
    const QString line = Stamp() + QStringLiteral(": ") + iLine;
    QString failure;
    {
        std::lock_guard lock(fLogMutex);
        fLogLines.append(line);
        // With 50 lines kept, the 51st pushes out the oldest.
        while (fLogLines.size() > kKeptLogLines)
            fLogLines.removeFirst();
        if (!iKeepOutOfFile && !fEffectiveLogFilename.isEmpty()) {
            const QString name = ExpandTextTemplate(
                fEffectiveLogFilename, fInstance, {}, 0, QString(), fInstance->FakeNow(), 0);
            QFile file(name);
            if (!file.open(QIODevice::WriteOnly | QIODevice::Append)
                || file.write(StringToAnsi(line + QStringLiteral("\r\n"))) < 0 || !file.flush())
                failure = _("Error writing to log file %1: %2").arg(name, file.errorString());
        }
    }
    // Called outside the lock, so the sink may itself call LogLines or AddLogLine.
    if (fLineSink)
        fLineSink(line);
    // Passing true skips the file, so reporting a failed write cannot fail in turn and the
    // recursion ends after one step.
    if (!failure.isEmpty())
        AddLogLine(failure, true);
}
