// Backing up, restoring and importing the configuration files: the archive's entries as
// an independent tool lists them, a restore that is done whole or not at all, crafted
// archives that try to write outside the root, and the files another installation's
// configuration consists of.

#include "gui/config/ConfigBackup.h"

#include "platform/zip/ZipArchive.h"

#include "support/TestSupport.h"

#include "core/Exception.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using testsupport::ReadFileBytes;
using testsupport::WriteFileBytes;

class ConfigBackupTest : public ::testing::Test {
protected:
    // The root folder lies one level below the test's folder, so that a write beside it
    // would show up.
    QString Root() const { return fFolder.path() + QStringLiteral("/root/"); }
    void Write(const QString& iRelative, const QByteArray& iData)
    {
        QDir().mkpath(QFileInfo(Root() + iRelative).absolutePath());
        WriteFileBytes(Root() + iRelative, iData);
    }
    QByteArray Read(const QString& iRelative) { return ReadFileBytes(Root() + iRelative); }
    // Every file below the test's folder, relative to it.
    QStringList AllFiles() const
    {
        QStringList files;
        QDir base(fFolder.path());
        std::function<void(const QString&)> walk = [&](const QString& iFolder) {
            for (const QFileInfo& info : QDir(iFolder).entryInfoList(
                     QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                     QDir::Name)) {
                if (info.isDir() && !info.isSymLink())
                    walk(info.filePath());
                else
                    files.append(base.relativeFilePath(info.filePath()));
            }
        };
        walk(fFolder.path());
        return files;
    }
    // Runs python3 with the script (the independent writer of crafted archives).
    static void Python(const QString& iScript)
    {
        QProcess python;
        python.start(QStringLiteral("python3"), { QStringLiteral("-c"), iScript });
        ASSERT_TRUE(python.waitForFinished(60000));
        ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    }

    QTemporaryDir fFolder;
};

// The archive holds the files below config/ and the standard files of the root (the
// numbered playlists among them), by their paths with "/"; other files stay out. A second
// backup to the same name replaces the first.
TEST_F(ConfigBackupTest, BackupHoldsTheConfigurationFiles)
{
    Write("config/Quorvane.ini", "[General]\r\n");
    Write("config/database.ini", "[Database0]\r\n");
    Write("config/sub/deep.ini", "x");
    Write("standard.qvt", "t");
    Write("standard1.qvt", "t1");
    Write("standard2.qve", "e2");
    Write("standard3.qvp", "p3");
    Write("other.qvt", "o");
    EXPECT_EQ(
        ConfigBackupFileName(EncodeDateTime(2026, 12, 19, 9, 5, 7)), "config-20261219090507.zip");
    const QString archive = fFolder.path() + QStringLiteral("/backup.zip");
    WriteConfigBackup(Root(), archive);
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), { QStringLiteral("-Z1"), archive });
    ASSERT_TRUE(unzip.waitForFinished(60000));
    EXPECT_EQ(QString::fromUtf8(unzip.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts),
        QStringList({ "config/Quorvane.ini", "config/database.ini", "config/sub/deep.ini",
            "standard.qvt", "standard1.qvt", "standard2.qve", "standard3.qvp" }));
    QProcess test;
    test.start(QStringLiteral("unzip"), { QStringLiteral("-tq"), archive });
    ASSERT_TRUE(test.waitForFinished(60000));
    EXPECT_EQ(test.exitCode(), 0) << test.readAllStandardOutput().toStdString();

    QFile::remove(Root() + "standard1.qvt");
    WriteConfigBackup(Root(), archive);
    TZipReader again(archive);
    EXPECT_EQ(again.Entries().size(), 6) << "the second backup replaced the first";
    EXPECT_EQ(ConfigImportFiles(Root()), ConfigBackupFiles(Root()))
        << "an import of this folder takes the same files";
}

// A restore puts every file back as it was backed up, over the changed ones.
TEST_F(ConfigBackupTest, RestorePutsTheFilesBack)
{
    Write("config/Quorvane.ini", "[General]\r\nName=Before\r\n");
    Write("standard.qvt", "template");
    const QString archive = fFolder.path() + QStringLiteral("/backup.zip");
    WriteConfigBackup(Root(), archive);
    Write("config/Quorvane.ini", "[General]\r\nName=Changed\r\n");
    QFile::remove(Root() + "standard.qvt");
    const TConfigRestoreResult result = RestoreConfigBackup(archive, Root());
    EXPECT_EQ(result.Restored, QStringList({ "config/Quorvane.ini", "standard.qvt" }));
    EXPECT_TRUE(result.Skipped.isEmpty());
    EXPECT_EQ(Read("config/Quorvane.ini"), "[General]\r\nName=Before\r\n");
    EXPECT_EQ(Read("standard.qvt"), "template");
    EXPECT_EQ(
        AllFiles(), QStringList({ "backup.zip", "root/config/Quorvane.ini", "root/standard.qvt" }))
        << "no folder of the restore is left behind";
}

// Entries that climb out of the root, absolute names (also a drive or a share), and
// symbolic links are passed over; the rest is restored, and nothing lands outside.
TEST_F(ConfigBackupTest, CraftedArchiveWritesNothingOutsideTheRoot)
{
    const QString archive = fFolder.path() + QStringLiteral("/crafted.zip");
    const QString outside = fFolder.path() + QStringLiteral("/outside.ini");
    Python(QStringLiteral(R"(
import zipfile
z = zipfile.ZipFile(%1, 'w')
def add(name, data, mode=None):
    info = zipfile.ZipInfo(name)
    if mode is not None:
        info.create_system = 3
        info.external_attr = mode << 16
    z.writestr(info, data)
add('../outside.ini', 'climbed')
add('config/../../outside.ini', 'climbed inside')
add('config\\..\\..\\outside.ini', 'climbed with backslashes')
add(%2, 'absolute')
add('C:\\outside.ini', 'drive')
add('config/link.ini', %2, 0o120777)
add('config/good.ini', 'good')
z.close()
)")
               .arg(QStringLiteral("'") + archive + QStringLiteral("'"),
                   QStringLiteral("'") + outside + QStringLiteral("'")));
    Write("config/Quorvane.ini", "kept");
    const TConfigRestoreResult result = RestoreConfigBackup(archive, Root());
    EXPECT_EQ(result.Restored, QStringList({ "config/good.ini" }));
    EXPECT_EQ(result.Skipped.size(), 6);
    EXPECT_FALSE(QFileInfo::exists(outside));
    EXPECT_FALSE(QFileInfo(Root() + "config/link.ini").exists());
    EXPECT_FALSE(QFileInfo(Root() + "config/link.ini").isSymLink());
    EXPECT_EQ(AllFiles(),
        QStringList({ "crafted.zip", "root/config/Quorvane.ini", "root/config/good.ini" }));
    for (const char* name : { "config/a.ini", "a/b/c.qvt" })
        EXPECT_EQ(SafeArchivePath(QString::fromLatin1(name)), QString::fromLatin1(name));
    for (const char* name : { "", "/etc/x", "\\\\server\\share\\x", "D:x", "a//b", "./a", "a/.." })
        EXPECT_EQ(SafeArchivePath(QString::fromLatin1(name)), QString()) << name;
}

// A restore that cannot put one file in place leaves all of them as they were; an archive
// that is none changes nothing either.
TEST_F(ConfigBackupTest, FailedRestoreChangesNothing)
{
    Write("config/a.ini", "new a");
    Write("config/b.ini", "new b");
    const QString archive = fFolder.path() + QStringLiteral("/backup.zip");
    WriteConfigBackup(Root(), archive);
    Write("config/a.ini", "old a");
    QFile::remove(Root() + "config/b.ini");
    QDir().mkpath(Root() + "config/b.ini"); // a folder where the file goes
    EXPECT_THROW(RestoreConfigBackup(archive, Root()), Exception);
    EXPECT_EQ(Read("config/a.ini"), "old a");
    EXPECT_TRUE(QFileInfo(Root() + "config/b.ini").isDir());
    EXPECT_EQ(AllFiles(), QStringList({ "backup.zip", "root/config/a.ini" }));

    WriteFileBytes(fFolder.path() + "/broken.zip", "no archive at all");
    EXPECT_THROW(RestoreConfigBackup(fFolder.path() + "/broken.zip", Root()), EZipError);
    EXPECT_EQ(Read("config/a.ini"), "old a");
}

// The import takes the files a backup holds and the local database files named under the
// data folder, reading database sections up to the first gap.
TEST_F(ConfigBackupTest, ImportListsTheSourceFiles)
{
    Write("config/Quorvane.ini", "");
    Write("config/sub/deep.ini", "");
    Write("config/database.ini",
        "[Database0]\r\nType=QuorvaneDBLite\r\nFilename=$DATAFOLDER\\db\\local.db\r\n"
        "[Database1]\r\nType=QuorvaneDBLite\r\nFilename=/elsewhere/x.db\r\n"
        "[Database2]\r\nType=QuorvaneDBLite\r\nFilename=$DATAFOLDER\\..\\escape.db\r\n"
        "[Database3]\r\nType=PostgreSQL\r\n"
        "[Database5]\r\nType=QuorvaneDBLite\r\nFilename=$DATAFOLDER\\after-gap.db\r\n");
    Write("standard.qvt", "");
    Write("standard1.qvt", "");
    Write("standard12.qvp", "");
    Write("standard3.qve", "");
    Write("standard.qvp", "");
    Write("db/local.db", "");
    QStringList files = ConfigImportFiles(Root());
    const QString database = files.takeLast();
    files.sort();
    EXPECT_EQ(files,
        QStringList({ "config/Quorvane.ini", "config/database.ini", "config/sub/deep.ini",
            "standard.qvp", "standard.qvt", "standard1.qvt", "standard12.qvp", "standard3.qve" }));
    EXPECT_EQ(database, "db/local.db") << "the database file comes last";
}

// Version folders: a number, a point, digits or "x"; the installation's own folder is
// left out whatever the case of its path.
TEST_F(ConfigBackupTest, FindsTheOtherVersionsFolders)
{
    const QString base = fFolder.path() + QStringLiteral("/versions");
    for (const char* name : { "7.1", "6.x", "7.10-beta", "beta", "8", "8.0" })
        QDir().mkpath(base + "/" + name);
    QStringList lines = FindConfigVersionFolders(base, base + "/8.0");
    lines.sort();
    EXPECT_EQ(lines.join(','),
        QStringList({ "6.x=" + base + "/6.x/", "7.10-beta=" + base + "/7.10-beta/",
                        "7.1=" + base + "/7.1/" })
            .join(','));
    QDir().mkpath(base + "/9.1a");
    lines = FindConfigVersionFolders(base, base + "/9.1A\\");
    EXPECT_EQ(lines.size(), 4);
    EXPECT_FALSE(lines.join(',').contains("9.1a")) << "compared without letter case";
}

} // namespace
