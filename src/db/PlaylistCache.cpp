/*
 * Writes a station's upcoming playlists to hourly files and clears out those of past hours.
 * RunPass walks the hours and sub-playlists, fetches each playlist through the access object,
 * saves it under a temporary name, renames it, and calls DeleteOlder at the end. CacheFile's names
 * and DeleteOlder's pattern must agree, since a file's age is read from its name alone.
 */
#include "db/PlaylistCache.h"

#include "core/Exception.h"
#include "core/SystemLogEntry.h"
#include "core/Translate.h"
#include "db/intf/DBAccessIntf.h"
#include "playlist/intf/PlaylistListIntf.h"
#include "playlist/intf/PlaylistVersionInfoIntf.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <cstdio>

namespace {

// The hour iIndex hours after iStartHour, free of rounding drift.
TDateTime HourAfter(TDateTime iStartHour, int iIndex)
{
    // Aims at the middle of the wanted hour, then cuts back to its start: from 10:00 with index 1
    // this is 11:30, truncated to 11:00. Adding exactly 1/24 could land just under 11:00 and
    // truncate to 10:00.
    return TruncateToHour(iStartHour + (iIndex + 0.5) / 24.0);
}

} // namespace

QString TPlaylistCache::CacheFolder(
    const QString& iRootFolder, const QString& iDatabaseID, const QString& iStation)
{
    return QDir(iRootFolder)
        .filePath(QStringLiteral("PlaylistCache/%1/%2").arg(iDatabaseID, iStation));
}

QString TPlaylistCache::CacheFile(const QString& iFolder, TDateTime iHour, int iSubPlaylist)
{
    const TDateTimeParts p = DecodeDateTime(iHour);
    QString name = QString::asprintf("%04d-%02d-%02d-%02d", p.Year, p.Month, p.Day, p.Hour);
    if (iSubPlaylist > 0)
        name += QStringLiteral("-%1").arg(iSubPlaylist);
    return QDir(iFolder).filePath(name + QStringLiteral(".qvp"));
}

void TPlaylistCache::RunPass(const Ref<IDBAccess>& iAccess, const TPass& iPass, TDateTime iNow,
    const TStop& iStop, const TLog& iLog)
{
    const TDateTime start = TruncateToHour(iNow);
    for (int h = 0; h < iPass.Hours; ++h) {
        const TDateTime hour = HourAfter(start, h);
        for (int sub = 0; sub < iPass.SubPlaylists; ++sub) {
            // Asked before each sub-playlist too, not just each hour; stopping here also skips the
            // deletion at the end.
            if (iStop && iStop())
                return;
            const QString file = CacheFile(iPass.Folder, hour, sub);
            const QString temporary = file + QStringLiteral(".tmp");
            try {
                // Inside the try, so a folder that cannot be made is logged for this file and the
                // pass goes on.
                if (!QDir().mkpath(iPass.Folder))
                    throw Exception(_("Cannot create folder %1").arg(iPass.Folder));
                Ref<IPlaylistVersionInfo> version;
                Ref<IPlaylist> playlist = iAccess->GetPlaylist(hour, iPass.Station, sub, version);
                QFile::remove(temporary);
                // The temporary name has no playlist extension: the filter names the format.
                playlist->SaveToFileWithFilter(temporary, QStringLiteral("QVP"));
                // On POSIX systems std::rename replaces an existing target in one step, whereas
                // QFile::rename refuses to overwrite.
                if (std::rename(QFile::encodeName(temporary).constData(),
                        QFile::encodeName(file).constData())
                    != 0)
                    throw Exception(_("Cannot rename %1").arg(temporary));
            } catch (const std::exception& e) {
                // The earlier cache file, if there is one, stays as it was, and the loop goes on
                // to the next playlist.
                QFile::remove(temporary);
                if (iLog)
                    iLog(lcError,
                        _("Error creating playlist cache file %1: %2")
                            .arg(file, QString::fromUtf8(e.what())));
            }
        }
    }
    if (iStop && iStop())
        return;
    // Runs even when some writes failed: it removes past hours only, so older copies of the
    // current and coming hours remain.
    DeleteOlder(iPass.Folder, start, iLog);
}

void TPlaylistCache::DeleteOlder(const QString& iFolder, TDateTime iStartHour, const TLog& iLog)
{
    static const QRegularExpression sPattern(
        QStringLiteral(R"(^(\d\d\d\d)-(\d\d)-(\d\d)-(\d\d)(-\d+)?\.qvp$)"),
        QRegularExpression::CaseInsensitiveOption);
    const QDir folder(iFolder);
    const QStringList files
        = folder.entryList({ QStringLiteral("*.qvp") }, QDir::Files, QDir::Name);
    for (const QString& name : files) {
        const QRegularExpressionMatch m = sPattern.match(name);
        if (!m.hasMatch())
            continue;
        // The margin of 1e-7 day in the check below is about 9 ms: an hour that encodes a hair
        // under iStartHour still counts as the current one and is kept.
        const TDateTime hour = EncodeDateTime(m.captured(1).toInt(), m.captured(2).toInt(),
            m.captured(3).toInt(), m.captured(4).toInt());
        // An impossible date (hour 25, month 13) is no file of ours.
        if (hour == 0 || hour >= iStartHour - 1e-7)
            continue;
        const QString path = folder.filePath(name);
        if (iLog)
            iLog(lcDebug, _("Deleting playlist cache file %1").arg(path));
        if (!QFile::remove(path) && iLog)
            iLog(lcError,
                _("Error deleting playlist cache file %1: %2").arg(path, _("cannot delete")));
    }
}
