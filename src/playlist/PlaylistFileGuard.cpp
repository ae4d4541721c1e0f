#include "playlist/PlaylistFileGuard.h"

#include "core/Exception.h"
#include "core/Translate.h"

#include <QFileInfo>
#include <QStringList>

namespace {

thread_local QStringList gOpenFiles;

// One name per file: the canonical path when the file exists (links and "." resolved),
// else the absolute path with "/" separators.
QString KeyOf(const QString& iFilename)
{
    QString path = iFilename;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? info.absoluteFilePath() : canonical;
}

} // namespace

TPlaylistFileGuard::TPlaylistFileGuard(const QString& iFilename)
    : fKey(KeyOf(iFilename))
{
    if (gOpenFiles.contains(fKey))
        throw Exception(_("The playlist file %1 contains itself").arg(iFilename));
    if (gOpenFiles.size() >= kMaxPlaylistFileDepth)
        throw Exception(_("Playlist files are nested too deeply: %1").arg(iFilename));
    gOpenFiles.append(fKey);
}

TPlaylistFileGuard::~TPlaylistFileGuard()
{
    gOpenFiles.removeLast();
}
