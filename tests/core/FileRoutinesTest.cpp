/*
 * Checks the file helpers: cleaning names, searching folders, classifying and rewriting paths,
 * reading and copying files, and building dialog filters. Tests that touch the disk work in a
 * TempDir of their own; the path tests work on text alone and need no such files. Paths may come
 * with either slash, so several cases mix them. Failures are expected as Exception, except in the
 * lookups, which hand back a fallback or their input unchanged.
 */
#include "core/Exception.h"
#include "core/FileRoutines.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <ostream>

using testsupport::TempDir;
using testsupport::WriteFileBytes;

namespace {

struct TValidNameCase {
    const char* Input;
    const char* Expected;
};

// GoogleTest finds this through the argument's namespace, so it has to stay beside the struct. It
// makes a failing case show its input text.
void PrintTo(const TValidNameCase& iCase, std::ostream* oStream)
{
    *oStream << '"' << iCase.Input << '"';
}

class MakeValidFileNameTest : public ::testing::TestWithParam<TValidNameCase> { };

TEST_P(MakeValidFileNameTest, CleansRunsOfBadCharacters)
{
    EXPECT_EQ(MakeValidFileName(QString::fromUtf8(GetParam().Input)),
        QString::fromUtf8(GetParam().Expected));
}

// A run of bad characters and blanks becomes one blank, and blanks at the ends go: "a:/b" gives "a
// b". A name of nothing but dots gets underscores, while "...mp3" is kept. The literal with
// control characters is split because a hex escape would otherwise swallow the "b" as a further
// digit.
INSTANTIATE_TEST_SUITE_P(Table, MakeValidFileNameTest,
    ::testing::Values(TValidNameCase { "a:/b", "a b" }, TValidNameCase { "  x  y ", "x y" },
        TValidNameCase { "Hits? 2024", "Hits 2024" }, TValidNameCase { ":abc", "abc" },
        TValidNameCase { "a**b", "a b" }, TValidNameCase { "a\t\r\nb", "a b" },
        TValidNameCase { "<Jingle> \"Top\" | 1\\2", "Jingle Top 1 2" },
        TValidNameCase { "Müller – Öl.mp3", "Müller – Öl.mp3" }, TValidNameCase { "a*", "a" },
        TValidNameCase { "a\x01\x1f\x7f"
                         "b",
            "a b" },
        TValidNameCase { "..", "__" }, TValidNameCase { " . ", "_" },
        TValidNameCase { "...mp3", "...mp3" }));

TEST(MakeValidFileName, NothingLeftRaisesWithTheInput)
{
    try {
        MakeValidFileName(QStringLiteral("???"));
        FAIL() << "no exception";
    } catch (const Exception& e) {
        // The message quotes the input as it was given, since the cleaned name is empty and would
        // tell nothing.
        EXPECT_EQ(
            e.Message(), QStringLiteral("Resulting FileName was empty Input string was: ???"));
    }
    EXPECT_THROW(MakeValidFileName(QString()), Exception);
    // A null character inside the string counts as a bad character and does not end the name.
    EXPECT_EQ(MakeValidFileName(QStringLiteral("a") + QChar(0) + QStringLiteral("b")),
        QStringLiteral("a b"));
}

class FindFilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Ten files, of which five should be found by "*.mp3": the text file does not match, and
        // the recycle bin and AppleDouble folders are skipped at any depth and in any case. The
        // hidden file does count.
        for (const char* name : { "a.MP3", "b.txt", ".hidden.mp3", "sub1/c.mp3", "sub1/deep/d.mp3",
                 "sub2/e.Mp3", "$RECYCLE.BIN/x.mp3", "sub2/$Recycle.Bin/y.mp3",
                 ".AppleDouble/z.mp3", "sub1/.appledouble/w.mp3" })
            WriteFileBytes(fDir.File(QString::fromUtf8(name)), "x");
    }
    QString Root() const { return fDir.Path() + u'/'; }
    TempDir fDir;
};

TEST_F(FindFilesTest, BreadthFirstCaseInsensitiveAndSkipsRecycleBin)
{
    // The start folder comes first, then sub1 and sub2, and sub1/deep last, because each level is
    // finished before the next one.
    const QStringList expected = { Root() + ".hidden.mp3", Root() + "a.MP3", Root() + "sub1/c.mp3",
        Root() + "sub2/e.Mp3", Root() + "sub1/deep/d.mp3" };
    EXPECT_EQ(FindFiles(Root() + "*.mp3", true), expected);
}

TEST_F(FindFilesTest, WithoutSubfoldersOnlyTheStartFolder)
{
    EXPECT_EQ(FindFiles(Root() + "*.MP3", false),
        (QStringList { Root() + ".hidden.mp3", Root() + "a.MP3" }));
    // "*.*" matches the three files directly in the start folder, the hidden one among them.
    EXPECT_EQ(FindFiles(Root() + "*.*", false).size(), 3);
}

TEST_F(FindFilesTest, ReadsBackslashPathsAndWritesSlashes)
{
    QString windowsForm = Root() + "*.mp3";
    windowsForm.replace(u'/', u'\\');
    const QStringList found = FindFiles(windowsForm, true);
    ASSERT_EQ(found.size(), 5);
    EXPECT_EQ(found.front(), Root() + ".hidden.mp3");
}

TEST_F(FindFilesTest, LinkLoopIsSearchedOnce)
{
    // The link inside sub1/deep leads back up to sub1. A search that followed it without noting
    // where it had been would find c.mp3 and d.mp3 again and again.
    ASSERT_TRUE(QFile::link(fDir.Path() + "/sub1", fDir.Path() + "/sub1/deep/back"));
    EXPECT_EQ(FindFiles(Root() + "*.mp3", true).size(), 5);
}

TEST(FileRoutines, FileLocationType)
{
    // The prefix is compared without regard to case. A drive letter also ends in a colon but is
    // not taken for such a prefix, and a path to a server share counts as local.
    EXPECT_EQ(GetFileLocationType(QStringLiteral("HTTP://host/a.mp3")), fltNetwork);
    EXPECT_EQ(GetFileLocationType(QStringLiteral("https://host/a.mp3")), fltNetwork);
    EXPECT_EQ(GetFileLocationType(QStringLiteral("ftp:x")), fltNetwork);
    EXPECT_EQ(GetFileLocationType(QStringLiteral("Ram:12")), fltRAM);
    EXPECT_EQ(GetFileLocationType(QStringLiteral("DBServer:42")), fltDatabase);
    EXPECT_EQ(GetFileLocationType(QStringLiteral("C:\\a.mp3")), fltLocal);
    EXPECT_EQ(GetFileLocationType(QStringLiteral("\\\\server\\share\\a.mp3")), fltLocal);
    EXPECT_EQ(GetFileLocationType(QString()), fltEmpty);
}

TEST(FileRoutines, DataFolderPlaceholder)
{
    const QString root = QStringLiteral("/srv/quorvane");
    const QString path = QStringLiteral("/srv/quorvane/music/a.mp3");
    const QString encoded = EncodeDataFolderPath(root, path);
    // The root and the separator after it are replaced, while the rest of the path keeps its own
    // slashes.
    EXPECT_EQ(encoded, QStringLiteral("$DATAFOLDER\\music/a.mp3"));
    EXPECT_EQ(DecodeDataFolderPath(root, encoded), path);
    // Stored on another station with backslashes.
    EXPECT_EQ(DecodeDataFolderPath(root + u'/', QStringLiteral("$DATAFOLDER\\music\\a.mp3")), path);
    // Both the root and the placeholder are compared with exact case; a path that differs comes
    // back unchanged.
    EXPECT_EQ(EncodeDataFolderPath(root, QStringLiteral("/srv/Quorvane/music/a.mp3")),
        QStringLiteral("/srv/Quorvane/music/a.mp3"));
    EXPECT_EQ(DecodeDataFolderPath(root, QStringLiteral("$datafolder\\a.mp3")),
        QStringLiteral("$datafolder\\a.mp3"));
    // The root must end at a separator, or "2/a.mp3" would be cut from a neighbouring folder.
    EXPECT_EQ(EncodeDataFolderPath(root, QStringLiteral("/srv/quorvane2/a.mp3")),
        QStringLiteral("/srv/quorvane2/a.mp3"));
}

TEST(FileRoutines, ParentSegmentsAtEitherSeparator)
{
    // A segment counts when it is exactly two dots between separators or the ends of the text.
    // "a/..b" and "a/.. /b" hold two dots but name ordinary folders.
    const struct {
        const char* Path;
        bool Parent;
    } cases[] = {
        { "..", true },
        { "a/../b", true },
        { "a\\..\\b", true },
        { "..\\x.mp3", true },
        { "x/..", true },
        { "/..", true },
        { "a/..\\", true },
        { "", false },
        { ".", false },
        { "...", false },
        { "a/..b", false },
        { "b../a", false },
        { "a/.. /b", false },
        { "./a", false },
        { "a//b", false },
    };
    for (const auto& c : cases)
        EXPECT_EQ(HasParentSegment(QString::fromUtf8(c.Path)), c.Parent) << c.Path;
}

TEST(FileRoutines, ReplacePathPrefixAndNames)
{
    EXPECT_EQ(ReplacePathPrefix(QStringLiteral("$ROOTFOLDER"), QStringLiteral("/srv/q"),
                  QStringLiteral("$ROOTFOLDER\\Rec")),
        QStringLiteral("/srv/q/Rec"));
    // As with the data folder, a prefix that ends in the middle of a name is not replaced.
    EXPECT_EQ(ReplacePathPrefix(QStringLiteral("$ROOTFOLDER"), QStringLiteral("/srv/q"),
                  QStringLiteral("$ROOTFOLDERX")),
        QStringLiteral("$ROOTFOLDERX"));
    // Just the last extension goes, so "a.b.mp3" keeps "a.b".
    EXPECT_EQ(
        ExtractFileNameWithoutExt(QStringLiteral("C:\\Music\\a.b.mp3")), QStringLiteral("a.b"));
    EXPECT_EQ(ExtractFileNameWithoutExt(QStringLiteral("/music/noext")), QStringLiteral("noext"));
    // An empty path stays empty; a slash added to it would turn it into the root folder.
    EXPECT_EQ(IncludeTrailingPathDelimiterOrEmpty(QString()), QString());
    EXPECT_EQ(IncludeTrailingPathDelimiterOrEmpty(QStringLiteral("/a")), QStringLiteral("/a/"));
    EXPECT_EQ(StandardActionListFileName(QStringLiteral("/srv/q"), salOnAir),
        QStringLiteral("/srv/q/config/OnAirActions.qva"));
    EXPECT_TRUE(IsUNCPath(QStringLiteral("\\\\server\\share")));
    EXPECT_FALSE(IsUNCPath(QStringLiteral("/music")));
}

TEST(FileRoutines, TextFileLinesByEncoding)
{
    TempDir dir;
    // Uses all three kinds of line end in one file. The literal is split so that the "e" is not
    // read as part of the hex escape before it.
    WriteFileBytes(dir.File("utf8.txt"),
        QByteArray("Gr\xc3\xbc\xc3\x9f"
                   "e\r\nzwei\ndrei\rvier"));
    EXPECT_EQ(LoadTextFileLines(dir.File("utf8.txt"), QStringConverter::Utf8),
        (QStringList { QString::fromUtf8("Grüße"), "zwei", "drei", "vier" }));

    // The two bytes are the little-endian UTF-16 mark, and below each ASCII character is followed
    // by a zero byte. No encoding is passed when loading, so the mark alone decides. The line
    // break at the end adds no empty line.
    QByteArray utf16("\xff\xfe", 2);
    for (char c : QByteArray("a\r\nb\r\n"))
        utf16 += QByteArray(1, c) + QByteArray(1, '\0');
    WriteFileBytes(dir.File("utf16.txt"), utf16);
    EXPECT_EQ(LoadTextFileLines(dir.File("utf16.txt")), (QStringList { "a", "b" }));
    // Without a mark: the legacy code page of the stations that wrote such files.
    WriteFileBytes(dir.File("ansi.txt"), "\x80 5\r\n\xe9t\xe9");
    EXPECT_EQ(LoadTextFileLines(dir.File("ansi.txt")),
        (QStringList { QString::fromUtf8("€ 5"), QString::fromUtf8("été") }));
    EXPECT_THROW(LoadTextFileLines(dir.File("missing.txt")), Exception);
}

TEST(FileRoutines, CopyFileOrRaiseKeepsAnExistingDestination)
{
    TempDir dir;
    WriteFileBytes(dir.File("src"), "new");
    WriteFileBytes(dir.File("dst"), "old");
    // Without permission to overwrite, the copy must fail and leave the old contents whole.
    EXPECT_THROW(CopyFileOrRaise(dir.File("src"), dir.File("dst"), false), Exception);
    EXPECT_EQ(testsupport::ReadFileBytes(dir.File("dst")), QByteArray("old"));
    CopyFileOrRaise(dir.File("src"), dir.File("dst"), true);
    EXPECT_EQ(testsupport::ReadFileBytes(dir.File("dst")), QByteArray("new"));
    EXPECT_THROW(CopyFileOrRaise(dir.File("missing"), dir.File("x"), true), Exception);
    // A failed copy must not leave an empty destination behind.
    EXPECT_FALSE(QFile::exists(dir.File("x")));
}

TEST(FileRoutines, SymbolicLinksStandForShortcuts)
{
    TempDir dir;
    WriteFileBytes(dir.File("target.mp3"), "x");
    ASSERT_TRUE(QFile::link(dir.File("target.mp3"), dir.File("link.mp3")));
    EXPECT_EQ(ResolveShellLink(dir.File("link.mp3")), dir.File("target.mp3"));
    // A path that is no link, or does not exist, comes back unchanged, so callers can pass any
    // path.
    EXPECT_EQ(ResolveShellLink(dir.File("target.mp3")), dir.File("target.mp3"));
    EXPECT_EQ(ResolveShellLink(dir.File("missing")), dir.File("missing"));
}

TEST(FileRoutines, RememberedDialogFolders)
{
    TempDir dir;
    // The current folder belongs to the whole process, so it is put back at the end, before the
    // TempDir goes away and for the sake of later tests.
    const QString oldCwd = QDir::currentPath();
    QString asked;
    // Plays the configuration: it notes which value was asked for and has an answer for two keys.
    // The others get an empty text, which makes GetDefaultDirectory use its fallback.
    const TConfigStringReader read = [&](const QString& iCategory, const QString& iSection,
                                         const QString& iKey, const QString&) {
        asked = iCategory + '/' + iSection + '/' + iKey;
        return iKey == u"ExportAudio" ? dir.Path()
            : iKey == u"RunScript"    ? dir.File("missing")
                                      : QString();
    };
    EXPECT_EQ(
        GetDefaultDirectory(read, ddMiniSchedulerLog, "/fallback"), QStringLiteral("/fallback"));
    EXPECT_EQ(asked, QStringLiteral("defaultdirectories/DefaultDirectories/MiniSchedulerLog"));
    ChangeToDefaultDirectory(read, ddExportAudio);
    // Compares canonical paths because the temporary folder may itself be reached through a link.
    EXPECT_EQ(QDir::currentPath(), QDir(dir.Path()).canonicalPath());
    ChangeToDefaultDirectory(read, ddRunScript); // missing: ignored
    EXPECT_EQ(QDir::currentPath(), QDir(dir.Path()).canonicalPath());
    QDir::setCurrent(oldCwd);
}

TEST(FileRoutines, Filters)
{
    // The filter is pairs of caption and patterns joined by "|"; several patterns in one pair are
    // separated by semicolons.
    EXPECT_EQ(GetActionListFileFilter(),
        QStringLiteral("STROVEL Action List (*.qva)|*.qva|All files|*.*"));
    EXPECT_EQ(GetAudioFileFilter({ "mp3", "wav" }),
        QStringLiteral("Audio files (*.mp3;*.wav)|*.mp3;*.wav|All files|*.*"));
}

} // namespace
