/*
 * Writes the log of a run through a single point: Notice and CreateErrorItem both call Log, which
 * counts the line, stamps it with the time since construction and writes it. The file is opened in
 * the constructor or not at all, so an open file is the sign that logging is on.
 */
#include "scheduler/SchedulerLog.h"

#include "playlist/ErrorPlaylistItem.h"
#include "playlist/intf/PlaylistItemIntf.h"

#include "core/DateTimeRoutines.h"
#include "core/Exception.h"
#include "core/InstanceDataIntf.h"
#include "core/InstanceAccess.h"
#include "core/SystemLogIntf.h"

TSchedulerLog::TSchedulerLog(Ref<IInstanceData> iInstance, const QString& iFilename)
    : fInstance(std::move(iInstance))
    , fStart(TickCount64())
{
    if (iFilename.isEmpty())
        return;
    fFile.setFileName(iFilename);
    if (!fFile.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw Exception(QStringLiteral("Cannot create the log file \"%1\": %2")
                            .arg(iFilename, fFile.errorString()));
}

TSchedulerLog::~TSchedulerLog() = default;

void TSchedulerLog::Log(const QString& iText)
{
    // Counted before the file check, so the count also grows when nothing is written.
    ++fLineCount;
    if (!fFile.isOpen())
        return;
    // 1234 ms after the start gives "001234", two blanks and the text.
    const QString line = QStringLiteral("%1  %2\r\n")
                             .arg(TickCount64() - fStart, 6, 10, QLatin1Char('0'))
                             .arg(iText);
    fFile.write(line.toUtf8());
    // Flushing after each line keeps the lines so far in the file if the run breaks off.
    fFile.flush();
}

void TSchedulerLog::Notice(const QString& iText)
{
    Log(iText);
    if (Ref<ISystemLog> log = InstanceSystemLog(fInstance))
        log->Log(lcWarning, QStringLiteral("Scheduler: ") + iText, {}, false);
}

Ref<IPlaylistItem> TSchedulerLog::CreateErrorItem(const QString& iMessage, const QString& iDetails)
{
    Log(iDetails.isEmpty() ? QStringLiteral("Error: %1").arg(iMessage)
                           : QStringLiteral("Error: %1 - %2").arg(iMessage, iDetails));
    Ref<IPlaylistItem> item(TErrorPlaylistItem::CreateWithMessage(fInstance, iMessage));
    if (!iDetails.isEmpty())
        item->SetComment(iDetails);
    return item;
}
