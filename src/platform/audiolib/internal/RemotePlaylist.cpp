/*
 * Decides whether a server's answer is a playlist and extracts the stream addresses from its body.
 * IsRemotePlaylist judges by content type and address alone, before any body is needed.
 * PlayableEntries recognizes the format by the first line, and passes each candidate of either
 * format through the same filter, Playable.
 */
#include "platform/audiolib/internal/RemotePlaylist.h"

#include <QRegularExpression>
#include <QUrl>

#include <algorithm>
#include <map>

namespace audiolib {

namespace {

    QString MediaType(const QString& iContentType)
    {
        // Parameters are dropped: "Audio/X-MpegURL; charset=utf-8" becomes "audio/x-mpegurl".
        return iContentType.section(u';', 0, 0).trimmed().toLower();
    }

    bool IsPlaylistType(const QString& iType)
    {
        static const QStringList sTypes { QStringLiteral("audio/x-scpls"),
            QStringLiteral("audio/scpls"), QStringLiteral("application/pls+xml"),
            QStringLiteral("audio/x-mpegurl"), QStringLiteral("audio/mpegurl") };
        return sTypes.contains(iType);
    }

    // Only web addresses are followed; anything else (file:, ftp:, data: ...) is no
    // playable entry.
    QString Playable(const QString& iEntry, const QUrl& iBase)
    {
        const QString entry = iEntry.trimmed();
        if (entry.isEmpty())
            return {};
        // Resolved before the scheme is tested, so a relative entry takes over the scheme and host
        // of the playlist: live.mp3 in a list at /radio/list.m3u becomes /radio/live.mp3.
        const QUrl url = iBase.resolved(QUrl(entry, QUrl::TolerantMode));
        const QString scheme = url.scheme().toLower();
        if (!url.isValid() || (scheme != u"http" && scheme != u"https") || url.host().isEmpty())
            return {};
        return url.toString(QUrl::FullyEncoded);
    }

} // namespace

bool IsRemotePlaylist(const QString& iURL, const QString& iContentType)
{
    const QString type = MediaType(iContentType);
    if (IsPlaylistType(type))
        return true;
    // A specific type such as audio/mpeg outweighs the name, so a stream whose path ends in .m3u
    // is still treated as a stream.
    if (!type.isEmpty() && !type.startsWith(u"text/") && type != u"application/octet-stream")
        return false;
    // Only the path is compared, so a query after the extension, as in /listen.pls?id=1, doesn't
    // hide it.
    const QString path = QUrl(iURL).path().toLower();
    return path.endsWith(u".pls") || path.endsWith(u".m3u");
}

bool IsLiveStreamingIndex(const QByteArray& iBody)
{
    return iBody.contains("#EXT-X-");
}

QStringList PlayableEntries(const QByteArray& iBody, const QString& iBase)
{
    QByteArray body = iBody;
    if (body.startsWith("\xEF\xBB\xBF"))
        body.remove(0, 3);
    // Runs of line breaks count as one separator, which covers both CR LF and blank lines.
    const QStringList lines
        = QString::fromUtf8(body).split(QRegularExpression(QStringLiteral("[\r\n]+")));
    const QUrl base(iBase);
    QStringList entries;
    const bool pls = !lines.isEmpty()
        && lines.first().trimmed().compare(u"[playlist]", Qt::CaseInsensitive) == 0;
    if (pls) {
        static const QRegularExpression sFile(
            QStringLiteral("^\\s*File(\\d+)\\s*=(.*)$"), QRegularExpression::CaseInsensitiveOption);
        // Sorted as numbers, so File10 follows File2. Entries with the same number are all kept,
        // in the order they appear; a number too large for qint64 reads as 0 and comes first.
        std::multimap<qint64, QString> byNumber;
        for (const QString& line : lines) {
            const QRegularExpressionMatch match = sFile.match(line);
            if (match.hasMatch())
                byNumber.emplace(match.captured(1).toLongLong(), match.captured(2));
        }
        for (const auto& [number, entry] : byNumber) {
            const QString url = Playable(entry, base);
            if (!url.isEmpty())
                entries << url;
        }
        return entries;
    }
    for (const QString& line : lines) {
        // Trimmed first, so an indented comment is skipped too and isn't resolved against the base
        // as a bare fragment.
        if (line.trimmed().startsWith(u'#'))
            continue;
        const QString url = Playable(line, base);
        if (!url.isEmpty())
            entries << url;
    }
    return entries;
}

} // namespace audiolib
