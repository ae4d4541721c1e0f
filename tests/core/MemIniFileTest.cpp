#include "core/MemIniFile.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

inline void PrintTo(const QString& iText, std::ostream* oStream)
{
    *oStream << '"' << iText.toStdString() << '"';
}

using testsupport::ReadFileBytes;
using testsupport::TempDir;
using testsupport::WriteFileBytes;

namespace {

TEST(MemIniFileTest, ParsesTrimsAndMatchesWithoutCase)
{
    TMemIniFile ini;
    ini.SetText("before=dropped\r\n  [ One ]  \r\n; comment\r\n\r\n key = value with = sign \t\r\n"
                "Second=2\n[two]\rplain line\r\nk=\r\n[ONE]\r\nthird=3\r\n");
    EXPECT_EQ(ini.ReadSections(), QStringList({ "One", "two" }));
    EXPECT_EQ(ini.ReadString("one", "KEY", "d"), "value with = sign");
    EXPECT_EQ(ini.ReadString("ONE", "third", "d"), "3");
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
    ini.SetBytes(QByteArray("[s]\r\nk=\xE4\x80\r\n"));
    EXPECT_EQ(ini.ReadString("s", "k", ""), QString::fromUtf8("\xC3\xA4\xE2\x82\xAC"));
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
    ini.WriteString("a", "K", "2");
    EXPECT_EQ(
        ini.GetBytes(), QByteArray("\xEF\xBB\xBF[A]\r\nk=2\r\n\r\n[B]\r\nx=\xC3\xA4\r\n\r\n"));
    EXPECT_TRUE(ini.DeleteKey("b", "X"));
    EXPECT_FALSE(ini.DeleteKey("b", "X"));
    EXPECT_TRUE(ini.EraseSection("a"));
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
    // A folder in the place of the temporary file makes its creation fail.
    ASSERT_TRUE(QDir().mkpath(name + ".tmp"));
    TMemIniFile ini(name);
    ini.WriteString("old", "k", "2");
    EXPECT_THROW(ini.UpdateFile(), EIniFileError);
    EXPECT_EQ(ReadFileBytes(name), QByteArray("[old]\r\nk=1\r\n"));
}

TEST(MemIniFileTest, UnreadableFileRaises)
{
    TempDir dir;
    ASSERT_TRUE(QDir().mkpath(dir.File("dir.ini")));
    EXPECT_THROW(TMemIniFile ini(dir.File("dir.ini")), EIniFileError);
}

} // namespace
