/*
 * Collects an installation's configuration files, zips them, and unpacks such an archive over an
 * installation. ConfigBackupFiles decides what belongs to a configuration: WriteConfigBackup
 * archives that list and ConfigImportFiles extends it with database files. Files travel as
 * root-relative names, and Root brings a folder into the form to which such a name can simply be
 * appended. RestoreConfigBackup does not consult the list; it takes what the archive holds,
 * filtered by SafeArchivePath, and works in two phases, unpacking everything before it moves
 * anything.
 */
#include "gui/config/ConfigBackup.h"

#include "platform/zip/ZipArchive.h"

#include "core/Exception.h"
#include "core/FileRoutines.h"
#include "core/MemIniFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <vector>

namespace {

QString Root(const QString& iFolder)
{
    QString root = iFolder;
    root.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return IncludeTrailingPathDelimiterOrEmpty(root);
}

QStringList FilesIn(const QString& iFolder, const QString& iMask)
{
    return QDir(iFolder).entryList({ iMask }, QDir::Files | QDir::Hidden, QDir::Name);
}

void MakeParent(const QString& iFile)
{
    const QString folder = QFileInfo(iFile).absolutePath();
    if (!QDir().mkpath(folder))
        throw Exception(QStringLiteral("Cannot create folder %1").arg(folder));
}

void Move(const QString& iFrom, const QString& iTo)
{
    // QFile::rename refuses to overwrite an existing file, so the caller has to clear the target
    // first.
    if (!QFile::rename(iFrom, iTo))
        throw Exception(QStringLiteral("Cannot move %1 to %2").arg(iFrom, iTo));
}

} // namespace

QString ConfigBackupFileName(TDateTime iNow)
{
    // nn is the minute, since mm is already the month. The parts run from year to second, so
    // sorting the names sorts the backups by time.
    return QStringLiteral("config-%1.zip")
        .arg(FormatDateTime(QStringLiteral("yyyymmddhhnnss"), iNow));
}

QStringList ConfigBackupFiles(const QString& iRootFolder)
{
    const QString root = Root(iRootFolder);
    QStringList config;
    for (const QString& file : FindFiles(root + QStringLiteral("config/*"), true)) {
        // Counts on FindFiles returning paths that begin with root: for "D:/app/" the first 7
        // characters go and "config/a.ini" stays.
        QString relative = file.mid(root.size());
        relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
        config.append(relative);
    }
    config.sort();
    static const QRegularExpression kStandard(QStringLiteral("^standard\\d*\\.(qvt|qvp|qve)$"),
        QRegularExpression::CaseInsensitiveOption);
    QStringList files = config;
    // The mask is a coarse filter; the expression then takes "standard.qvt" and "Standard12.qve"
    // but not "standard-old.qvt".
    for (const QString& name : FilesIn(root, QStringLiteral("standard*")))
        if (kStandard.match(name).hasMatch())
            files.append(name);
    return files;
}

void WriteConfigBackup(const QString& iRootFolder, const QString& iArchive)
{
    const QString root = Root(iRootFolder);
    TZipWriter archive(iArchive);
    for (const QString& file : ConfigBackupFiles(root))
        archive.AddFile(file, root + file);
    archive.Close();
}

QString SafeArchivePath(const QString& iName)
{
    QString name = iName;
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (name.isEmpty() || name.startsWith(QLatin1Char('/'))
        || (name.size() >= 2 && name.at(1) == QLatin1Char(':')))
        return {};
    // Splitting keeps empty parts, so "a//b" and a trailing "/" are refused along with "a/../b",
    // while "a\b.ini" has become "a/b.ini" and passes.
    const QStringList parts = name.split(QLatin1Char('/'));
    for (const QString& part : parts)
        if (part.isEmpty() || part == QLatin1String("..") || part == QLatin1String("."))
            return {};
    return name;
}

TConfigRestoreResult RestoreConfigBackup(const QString& iArchive, const QString& iRootFolder)
{
    const QString root = Root(iRootFolder);
    TZipReader archive(iArchive);
    TConfigRestoreResult result;
    // Unpacked beside the files they replace, so that moving them is a rename.
    QTemporaryDir staging(root + QStringLiteral(".restore-XXXXXX"));
    QTemporaryDir kept(root + QStringLiteral(".replaced-XXXXXX"));
    if (!staging.isValid() || !kept.isValid())
        throw Exception(QStringLiteral("Cannot create a temporary folder in %1").arg(root));
    const QString stage = Root(staging.path());
    const QString aside = Root(kept.path());
    for (int i = 0; i < archive.Entries().size(); ++i) {
        const TZipEntry& entry = archive.Entries()[i];
        const QString path = SafeArchivePath(entry.Name);
        if (entry.IsFolder || entry.IsSymlink || path.isEmpty()) {
            // A folder with a usable path goes unreported, as MakeParent creates the folders that
            // files need; links and refused names are listed.
            if (!entry.IsFolder || path.isEmpty())
                result.Skipped.append(entry.Name);
            continue;
        }
        // The first of several entries with the same path wins.
        if (result.Restored.contains(path))
            continue;
        const QString target = stage + path;
        MakeParent(target);
        QFile file(target);
        // A failed read or write leaves by exception while the files to be replaced are still
        // untouched; the temporary folders delete themselves.
        if (!file.open(QIODevice::WriteOnly) || file.write(archive.Read(i)) < 0 || !file.flush())
            throw Exception(QStringLiteral("Cannot write %1: %2").arg(target, file.errorString()));
        result.Restored.append(path);
    }

    // Every file is unpacked: now they take their places, or none does.
    struct TMoved {
        QString Path;
        bool Replaced;
    };
    std::vector<TMoved> moved;
    try {
        for (const QString& path : result.Restored) {
            const QString target = root + path;
            const QFileInfo existing(target);
            if (existing.isDir() || existing.isSymLink())
                throw Exception(QStringLiteral("%1 is no plain file").arg(target));
            MakeParent(target);
            const bool replaced = existing.exists();
            if (replaced) {
                MakeParent(aside + path);
                Move(target, aside + path);
            }
            // Recorded between the two moves: if the second one fails, the old file is already
            // aside and the handler has to know that it must come back.
            moved.push_back({ path, replaced });
            Move(stage + path, target);
        }
    } catch (...) {
        // The new file is removed first because the rename back would not overwrite it. For the
        // entry whose own move failed there is nothing to remove, and that result is ignored.
        for (auto it = moved.rbegin(); it != moved.rend(); ++it) {
            QFile::remove(root + it->Path);
            if (it->Replaced)
                QFile::rename(aside + it->Path, root + it->Path);
        }
        throw;
    }
    return result;
}

QStringList ConfigImportFiles(const QString& iSourceFolder)
{
    const QString source = Root(iSourceFolder);
    QStringList files = ConfigBackupFiles(source);
    const QString databases = source + QStringLiteral("config/database.ini");
    if (QFileInfo::exists(databases)) {
        const TMemIniFile ini(databases);
        for (int i = 0;; ++i) {
            const QString section = QStringLiteral("Database%1").arg(i);
            const QString type = ini.ReadString(section, QStringLiteral("Type"), QString());
            if (type.isEmpty())
                break;
            if (type != QLatin1String("QuorvaneDBLite"))
                continue;
            const QString name = ini.ReadString(section, QStringLiteral("Filename"), QString());
            if (!name.startsWith(QLatin1String("$DATAFOLDER\\")))
                continue;
            // "$DATAFOLDER\" has 12 characters, so "$DATAFOLDER\db\music.db" gives "db/music.db".
            // Sections that name the same file add it once.
            const QString path = SafeArchivePath(name.mid(12));
            if (!path.isEmpty() && !files.contains(path))
                files.append(path);
        }
    }
    return files;
}

QStringList FindConfigVersionFolders(const QString& iBaseFolder, const QString& iRootFolder)
{
    // There is no end anchor, so "5.x", "10.2" and "10.2.1 test" all match.
    static const QRegularExpression kVersion(QStringLiteral("^\\d+\\.(\\d+|x)"));
    const QString root = Root(iRootFolder).toLower();
    QStringList lines;
    const QDir base(iBaseFolder);
    for (const QString& name : base.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::NoSort)) {
        if (!kVersion.match(name).hasMatch())
            continue;
        // Root gives both sides the same separators and ending before they are compared. A
        // resulting line reads "5.x=D:/apps/5.x/".
        const QString path = Root(base.filePath(name));
        if (path.toLower() == root)
            continue;
        lines.append(name + QLatin1Char('=') + path);
    }
    return lines;
}
