/*
 * Checks the ini file class from parsing and encoding up to saving on disk. A save writes a
 * temporary file beside the target and renames it over the target, so readers find either the old
 * content or the new. The temporary file is locked while its save runs; that lock, not the file's
 * age, tells a running save from a killed one. The tests therefore play the part of a running save
 * by holding the lock themselves.
 */
#include "core/MemIniFile.h"
#include "support/QtPrinters.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

#include <atomic>
#include <fcntl.h>
#include <cstring>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

using testsupport::ReadFileBytes;
using testsupport::TempDir;
using testsupport::WriteFileBytes;

namespace {

TEST(MemIniFileTest, ParsesTrimsAndMatchesWithoutCase)
{
    TMemIniFile ini;
    // The text mixes line ends on purpose: a lone \r after [two] ends that line too. The line
    // ahead of the first section belongs to none and is dropped, and a line is split at its first
    // equals sign, so the later one stays in the value. [ONE] adds to the section first spelled
    // One.
    ini.SetText("before=dropped\r\n  [ One ]  \r\n; comment\r\n\r\n key = value with = sign \t\r\n"
                "Second=2\n[two]\rplain line\r\nk=\r\n[ONE]\r\nthird=3\r\n");
    EXPECT_EQ(ini.ReadSections(), QStringList({ "One", "two" }));
    EXPECT_EQ(ini.ReadString("one", "KEY", "d"), "value with = sign");
    EXPECT_EQ(ini.ReadString("ONE", "third", "d"), "3");
    // "k=" is a key with an empty value and answers that; the line without an equals sign below is
    // no key and answers the default.
    EXPECT_EQ(ini.ReadString("two", "k", "d"), "");
    EXPECT_EQ(ini.ReadString("two", "plain line", "d"), "d");
    EXPECT_EQ(ini.ReadString("none", "k", "d"), "d");
    EXPECT_EQ(ini.ReadSection("one"), QStringList({ "key", "Second", "third" }));
    EXPECT_FALSE(ini.SectionExists("before"));
}

TEST(MemIniFileTest, EncodingFromByteOrderMark)
{
    TMemIniFile ini;
    ini.SetBytes(QByteArray("\xEF\xBB\xBF[s]\r\nk=\xC3\xA4\r\n"));
    EXPECT_EQ(ini.ReadString("s", "k", ""), QString::fromUtf8("\xC3\xA4"));
    // E4 would start a three-byte UTF-8 sequence, but a line end follows 80, so the bytes are not
    // valid UTF-8 and are read as Windows-1252: E4 is ä and 80 is the euro sign.
    ini.SetBytes(QByteArray("[s]\r\nk=\xE4\x80\r\n"));
    EXPECT_EQ(ini.ReadString("s", "k", ""), QString::fromUtf8("\xC3\xA4\xE2\x82\xAC"));
    ini.SetBytes(QByteArray("[s]\r\nk=Caf\xC3\xA9 \xC3\x9C\r\n")); // UTF-8 without a mark
    EXPECT_EQ(ini.ReadString("s", "k", ""), QString::fromUtf8("Café Ü"));
    // Little-endian UTF-16 puts the low byte first, so ä (U+00E4) becomes E4 00 behind the mark FF
    // FE.
    const QString utf16 = "[s]\r\nk=\u00e4";
    QByteArray le("\xFF\xFE");
    for (QChar c : utf16)
        le.append(char(c.unicode() & 0xFF)).append(char(c.unicode() >> 8));
    ini.SetBytes(le);
    EXPECT_EQ(ini.ReadString("s", "k", ""), QString::fromUtf8("\xC3\xA4"));
}

TEST(MemIniFileTest, WritesUtf8WithBomAndCrLf)
{
    TMemIniFile ini;
    ini.WriteString("A", "k", "1");
    ini.WriteString("B", "x", QString::fromUtf8("\xC3\xA4"));
    // Names match without case, so this changes k in section A and keeps both first spellings: the
    // file shows [A] and k=2.
    ini.WriteString("a", "K", "2");
    EXPECT_EQ(
        ini.GetBytes(), QByteArray("\xEF\xBB\xBF[A]\r\nk=2\r\n\r\n[B]\r\nx=\xC3\xA4\r\n\r\n"));
    EXPECT_TRUE(ini.DeleteKey("b", "X"));
    EXPECT_FALSE(ini.DeleteKey("b", "X"));
    EXPECT_TRUE(ini.EraseSection("a"));
    // Deleting its last key leaves section B in place with its header, whereas EraseSection took
    // the header of A away too.
    EXPECT_EQ(ini.GetBytes(), QByteArray("\xEF\xBB\xBF[B]\r\n\r\n"));
}

TEST(MemIniFileTest, SaveReplacesTheFileThroughATemporaryFile)
{
    TempDir dir;
    const QString name = dir.File("cat.ini");
    WriteFileBytes(name, "[old]\r\nk=1\r\n");
    {
        TMemIniFile ini(name);
        ini.WriteString("old", "k", "2");
        ini.UpdateFile();
    }
    EXPECT_EQ(ReadFileBytes(name), QByteArray("\xEF\xBB\xBF[old]\r\nk=2\r\n\r\n"));
    EXPECT_EQ(QDir(dir.Path()).entryList(QDir::Files), QStringList({ "cat.ini" }));
}

TEST(MemIniFileTest, FailedSaveLeavesTheOldFileWhole)
{
    TempDir dir;
    const QString name = dir.File("cat.ini");
    WriteFileBytes(name, "[old]\r\nk=1\r\n");
    TMemIniFile ini(name);
    // The value alone exceeds the 16 bytes allowed below, so the save cannot finish its temporary
    // file and must give up before the rename.
    ini.WriteString("old", "k", QString(100, u'2'));
    {
        testsupport::FileSizeLimit limit(16); // the write of the temporary file fails
        EXPECT_THROW(ini.UpdateFile(), EIniFileError);
    }
    EXPECT_EQ(ReadFileBytes(name), QByteArray("[old]\r\nk=1\r\n"));
    EXPECT_EQ(QDir(dir.Path()).entryList(QDir::Files), QStringList({ "cat.ini" }));
}

TEST(MemIniFileTest, WritersOfOneFileNeverShareATemporaryFile)
{
    TempDir dir;
    const QString name = dir.File("cat.ini");
    std::atomic<int> failures { 0 };
    std::vector<std::thread> writers;
    for (int t = 0; t < 4; ++t)
        writers.emplace_back([&, t] {
            // Each thread writes 4096 copies of its own letter, a to d, so a file mixed from two
            // writers would show two letters and a partly written one would be shorter.
            const QByteArray data = QByteArray(4096, char('a' + t));
            for (int i = 0; i < 50; ++i)
                try {
                    TMemIniFile::SaveBytesToFile(name, data);
                } catch (const EIniFileError&) {
                    // An exception that left the thread's function would end the whole process, so
                    // failures are counted here and checked after the join.
                    ++failures;
                }
        });
    for (std::thread& w : writers)
        w.join();
    EXPECT_EQ(failures.load(), 0);
    const QByteArray content = ReadFileBytes(name);
    ASSERT_EQ(content.size(), 4096);
    EXPECT_EQ(content.count(content[0]), 4096); // one writer's content, whole
    EXPECT_EQ(QDir(dir.Path()).entryList(QDir::Files), QStringList({ "cat.ini" }));
}

TEST(MemIniFileTest, TemporaryFilesOfKilledSavesAreRemovedWhateverTheirAge)
{
    TempDir dir;
    const QString old = dir.File(QString("cat.ini") + TMemIniFile::TemporaryFileMark + "Ab12Cd");
    const QString fresh = dir.File(QString("x.ini") + TMemIniFile::TemporaryFileMark + "Zz99Yy");
    const QString live = dir.File(QString("y.ini") + TMemIniFile::TemporaryFileMark + "Live01");
    for (const QString& f : { old, fresh, live, dir.File("cat.ini"), dir.File("notes.tmp-old") })
        WriteFileBytes(f, "x");
    // Two days of age go to one abandoned file and to two files that must stay. The other
    // abandoned file is new, so age can neither cause a removal nor prevent one.
    for (const QString& f : { old, dir.File("cat.ini"), dir.File("notes.tmp-old") }) {
        QFile file(f);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        file.setFileTime(
            QDateTime::currentDateTime().addDays(-2), QFileDevice::FileModificationTime);
    }
    // A save that is still running holds a lock on its file.
    const int liveFD = ::open(QFile::encodeName(live).constData(), O_RDONLY);
    ASSERT_GE(liveFD, 0);
    // A flock lock belongs to this opening of the file, so another opening is refused the lock
    // even within the same process.
    ASSERT_EQ(::flock(liveFD, LOCK_EX), 0);
    EXPECT_EQ(TMemIniFile::RemoveStaleTemporaryFiles(dir.Path()), 2);
    ::close(liveFD);
    EXPECT_EQ(QDir(dir.Path()).entryList(QDir::Files),
        QStringList({ "cat.ini", "notes.tmp-old", QFileInfo(live).fileName() }));
}

// A killed save leaves its temporary file unlocked; a live one holds a lock on it.
TEST(MemIniFileTest, ASaveRemovesTheTemporaryFilesOfKilledSavesOfTheFile)
{
    TempDir dir;
    const QString name = dir.File("cat.ini");
    const QString mark = TMemIniFile::TemporaryFileMark;
    const QString abandoned = name + mark + "Ab12Cd";
    const QString live = name + mark + "Live01";
    // Just the first of these may go: the second is locked, the third belongs to x.ini, and the
    // last has nine characters after the mark where a save's own name has six.
    for (const QString& f : { abandoned, live, dir.File("x.ini" + mark + "Zz99Yy"),
             dir.File("cat.ini" + mark + "long-name") })
        WriteFileBytes(f, "[db]\r\npassword=s3cret\r\n");
    const int liveFD = ::open(QFile::encodeName(live).constData(), O_RDONLY);
    ASSERT_GE(liveFD, 0);
    ASSERT_EQ(::flock(liveFD, LOCK_EX), 0);

    TMemIniFile::SaveBytesToFile(name, "[db]\r\n");
    ::close(liveFD);
    EXPECT_EQ(ReadFileBytes(name), QByteArray("[db]\r\n"));
    QStringList left = QDir(dir.Path()).entryList(QDir::Files);
    left.sort();
    EXPECT_EQ(left,
        QStringList({ "cat.ini", "cat.ini" + mark + "Live01", "cat.ini" + mark + "long-name",
            "x.ini" + mark + "Zz99Yy" }));
}

// What a save writes before its rename, and what a killed save leaves: the owner's only,
// whatever the file-creation mask lets others have; locked while the save lives.
TEST(MemIniFileTest, ASavesTemporaryFileIsTheOwnersOnly)
{
    TempDir dir;
    const QString name = dir.File("Quorvane.ini");
    // With an empty mask the file gets exactly the rights its creator asks for. The mask holds for
    // the whole process, so it is put back right after the call.
    const mode_t mask = ::umask(0);
    QString temp;
    const int fd = TMemIniFile::CreateTemporaryFile(name, temp);
    ::umask(mask);
    ASSERT_GE(fd, 0);
    struct stat info;
    ASSERT_EQ(::stat(QFile::encodeName(temp).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0600u);
    EXPECT_TRUE(temp.startsWith(name + TMemIniFile::TemporaryFileMark)) << temp.toStdString();
    EXPECT_EQ(temp.size(), name.size() + qsizetype(strlen(TMemIniFile::TemporaryFileMark)) + 6);
    // The returned descriptor still holds the lock, so the cleanup must pass this file by. Closing
    // the descriptor below releases the lock, and the same call then removes the file.
    EXPECT_EQ(TMemIniFile::RemoveStaleTemporaryFiles(dir.Path()), 0);

    // The save is killed: its file stays as it was, and the next start takes it away.
    const QByteArray half("[Database0]\r\nAuthPassword=czNjcmV0\r\n");
    ASSERT_EQ(::write(fd, half.constData(), size_t(half.size())), ssize_t(half.size()));
    ::close(fd);
    ASSERT_EQ(::stat(QFile::encodeName(temp).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0600u);
    EXPECT_EQ(TMemIniFile::RemoveStaleTemporaryFiles(dir.Path()), 1);
    EXPECT_FALSE(QFile::exists(temp));

    // A save's file ends with the rights of the file it replaces.
    WriteFileBytes(name, "[a]\r\n");
    // These rights are 0644. The temporary file starts as 0600, so the save has to carry the
    // target's rights over for the check below to hold.
    ASSERT_TRUE(QFile::setPermissions(name,
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
            | QFileDevice::ReadOther));
    TMemIniFile::SaveBytesToFile(name, "[b]\r\n");
    ASSERT_EQ(::stat(QFile::encodeName(name).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0644u);
}

TEST(MemIniFileTest, UnreadableFileRaises)
{
    TempDir dir;
    // A folder under the ini name exists but cannot be read as a file; that must raise and not
    // pass for an empty ini file.
    ASSERT_TRUE(QDir().mkpath(dir.File("dir.ini")));
    EXPECT_THROW(TMemIniFile ini(dir.File("dir.ini")), EIniFileError);
}

} // namespace
