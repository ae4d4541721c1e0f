/*
 * Indexes the SVG files of an icon theme by name once, at construction, so that later lookups are
 * plain hash reads. Where a name occurs in several size folders, the best-ranked file is kept.
 */
#include "gui/framework/IconTheme.h"

#include <QDir>
#include <QDirIterator>
#include <QStandardPaths>

#include <climits>

namespace {

// Lower is preferred: the size folder of a theme ("actions/22", "places/32@2x").
int SizeRank(const QString& iFolder)
{
    // The position is the rank: "actions/22" gives 0 and "places/48" gives 4.
    static const int kPreferred[] = { 22, 32, 16, 24, 48, 64 };
    const QString size = iFolder.section(QLatin1Char('/'), -1);
    bool ok = false;
    const int pixels = size.toInt(&ok);
    if (!ok)
        return 1000; // "symbolic", "@2x" variants
    for (int i = 0; i < static_cast<int>(std::size(kPreferred)); ++i)
        if (kPreferred[i] == pixels)
            return i;
    // Unlisted sizes follow the listed ones, smaller first: 128 gives 228.
    return 100 + pixels;
}

} // namespace

TIconTheme::TIconTheme(const QString& iName)
    : fName(iName)
{
    QHash<QString, int> ranks;
    const QStringList roots = QStandardPaths::locateAll(QStandardPaths::GenericDataLocation,
        QStringLiteral("icons/") + iName, QStandardPaths::LocateDirectory);
    for (const QString& root : roots) {
        QDirIterator it(root, { QStringLiteral("*.svg") }, QDir::Files,
            QDirIterator::Subdirectories | QDirIterator::FollowSymlinks);
        while (it.hasNext()) {
            const QString file = it.next();
            const QFileInfo info = it.fileInfo();
            const QString name = info.completeBaseName();
            const int rank = SizeRank(info.path());
            auto found = ranks.constFind(name);
            // On equal rank the earlier file stays, so roots that locateAll lists first take
            // precedence.
            if (found != ranks.constEnd() && *found <= rank)
                continue;
            ranks.insert(name, rank);
            fFiles.insert(name, file);
        }
    }
}

QString TIconTheme::FindFile(const QString& iIconName) const
{
    // An unknown name gives an empty string.
    return fFiles.value(iIconName);
}
