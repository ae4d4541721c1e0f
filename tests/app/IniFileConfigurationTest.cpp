/*
 * Runs TIniFileConfiguration against real ini files in a temporary folder and checks both what its
 * readers return and what ends up on disk. Most tests put bytes in a file or write values through
 * a store, then drop or flush that store and look again through raw bytes, Python's configparser
 * or a second store. Changes stay in memory until a flush, a release or the end of the store, so
 * block scopes decide when a file is written. Local settings can rename the files and are reset
 * around each test. The last test reads and writes one store from several threads.
 */
#include "app/IniFileConfiguration.h"
#include "support/QtPrinters.h"

#include "core/ConfigStringListList.h"
#include "core/LocalSettings.h"
#include "core/MemIniFile.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <atomic>
#include <thread>
#include <vector>

using testsupport::ReadFileBytes;
using testsupport::TempDir;
using testsupport::WriteFileBytes;

namespace {

Ref<IStrings> Lines(const QStringList& iLines)
{
    Ref<IStrings> result = CreateStrings();
    result->AddStringArray(iLines);
    return result;
}

// Each inner list holds the "Key=value" lines of one section, so two inner lists give two sections
// in that order.
Ref<IConfigValuesList> Sections(const QList<QStringList>& iSections)
{
    Ref<IConfigValuesList> result = TConfigStringListList::Create();
    for (const QStringList& lines : iSections) {
        Ref<IConfigValues> section = CreateConfigValues();
        section->AddStringArray(lines);
        result->Add(section);
    }
    return result;
}

QStringList Of(const Ref<IStrings>& iLines)
{
    return iLines->ToStringArray();
}

class IniFileConfigurationTest : public ::testing::Test {
protected:
    // The loaded settings outlive the fixture object. Loading from a folder that the tests never
    // create leaves no alias or redirect in force, and doing it again in TearDown drops those a
    // test has loaded.
    void SetUp() override { LoadLocalSettingsFrom(fDir.File("nowhere")); }
    void TearDown() override { LoadLocalSettingsFrom(fDir.File("nowhere")); }

    QString ConfigFolder() const { return fDir.File("config"); }
    // The name includes the extension here, "gui.ini", while the store's own methods take the bare
    // category, "gui".
    QString IniFile(const QString& iName) const { return ConfigFolder() + "/" + iName; }

    TempDir fDir;
};

// Sections, keys and raw values of an ini file as Python's configparser reads them.
QJsonObject ReadWithConfigParser(const QString& iFileName)
{
    // configparser would lower-case the keys, so optionxform is replaced to keep their spelling.
    // The utf-8-sig codec swallows the byte order mark, which would otherwise stand before the
    // first section header and make it unreadable. Items are printed as pairs in a list because a
    // JSON object would lose their order in QJsonObject.
    const char* script = R"(
import configparser, json, sys
p = configparser.ConfigParser(interpolation=None, strict=False)
p.optionxform = str
p.read(sys.argv[1], encoding='utf-8-sig')
print(json.dumps({s: [[k, v] for k, v in p.items(s)] for s in p.sections()}))
)";
    QProcess python;
    python.start("python3", { "-c", script, iFileName });
    // ASSERT_TRUE needs a void function, so these checks only record a failure. Output that is no
    // JSON object gives an empty result, which then fails the caller's comparisons.
    EXPECT_TRUE(python.waitForFinished(30000));
    EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    return QJsonDocument::fromJson(python.readAllStandardOutput()).object();
}

TEST_F(IniFileConfigurationTest, FilesAreUtf8WithBomAndCrLfAndReadableByConfigParser)
{
    // Later checks pick rows by position (2 is Lines, 4 is Blank, 6 is Umlaut), so new rows belong
    // at the end. The umlaut literal is split because the "e" would otherwise be read as a further
    // digit of the hex escape before it.
    const QList<std::pair<QString, QString>> values = {
        { "Plain", "value" },
        { "Empty", "" },
        { "Lines", "first line\r\nsecond, with comma\r\n" },
        { "BareLf", "a\nb" },
        { "Blank", " padded " },
        { "Quoted", "\"x\"" },
        { "Umlaut",
            QString::fromUtf8("Gr\xC3\xBC\xC3\x9F"
                              "e") },
        { "Switch", "on" },
    };
    {
        TIniFileConfiguration config(ConfigFolder());
        QDir().mkpath(ConfigFolder());
        for (const auto& [key, value] : values)
            config.WriteString("Quorvane", "General", key, value);
        config.WriteSectionItems("Quorvane", "List", Lines({ "one", "two" }));
        config.Flush();
    }
    const QByteArray bytes = ReadFileBytes(IniFile("Quorvane.ini"));
    ASSERT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    // Together these two counts rule out a lone line feed and a lone carriage return: each must
    // occur exactly as often as the pair.
    EXPECT_EQ(bytes.count('\n'), bytes.count("\r\n"));
    EXPECT_EQ(bytes.count('\r'), bytes.count("\r\n"));

    const QJsonObject parsed = ReadWithConfigParser(IniFile("Quorvane.ini"));
    // QJsonObject returns its keys sorted, so this proves which sections exist but not their order
    // in the file.
    EXPECT_EQ(parsed.keys(), QStringList({ "General", "List" }));
    const QJsonArray general = parsed.value("General").toArray();
    ASSERT_EQ(general.size(), values.size());
    // Keys must stand in the file in the order in which they were written.
    for (qsizetype i = 0; i < values.size(); ++i)
        EXPECT_EQ(general.at(i).toArray().at(0).toString(), values.at(i).first);
    EXPECT_EQ(general.at(2).toArray().at(1).toString(),
        "**multiline**\"first line\",\"second, with comma\"");
    EXPECT_EQ(general.at(4).toArray().at(1).toString(), "\" padded \"");
    EXPECT_EQ(parsed.value("List").toArray().at(1).toArray().at(1).toString(), "two");

    // A second store has nothing in memory yet, so these reads test the file and not what the
    // first store remembered. The lower-case names in the first read show that case does not
    // matter in a lookup.
    TIniFileConfiguration config(ConfigFolder());
    EXPECT_EQ(config.ReadString("Quorvane", "general", "plain", "d"), "value");
    // A key that is present but empty counts as a value, so the default "d" is not used.
    EXPECT_EQ(config.ReadString("Quorvane", "General", "Empty", "d"), "");
    EXPECT_EQ(config.ReadString("Quorvane", "General", "Lines", ""),
        "first line\r\nsecond, with comma\r\n");
    EXPECT_EQ(config.ReadString("Quorvane", "General", "BareLf", ""), "a\r\nb\r\n");
    EXPECT_EQ(config.ReadString("Quorvane", "General", "Blank", ""), " padded ");
    EXPECT_EQ(config.ReadString("Quorvane", "General", "Quoted", ""), "\"x\"");
    EXPECT_EQ(config.ReadString("Quorvane", "General", "Umlaut", ""), values.at(6).second);
    // ReadStringSafe hands back the default untouched. ReadString gives the default the same line
    // ends as a stored multi-line value, so "a\nb" becomes "a\r\nb\r\n".
    EXPECT_EQ(config.ReadStringSafe("Quorvane", "General", "Missing", "a\nb"), "a\nb");
    EXPECT_EQ(config.ReadString("Quorvane", "General", "Missing", "a\nb"), "a\r\nb\r\n");
}

TEST_F(IniFileConfigurationTest, TypedValuesAndLayeredReads)
{
    WriteFileBytes(IniFile("Quorvane.ini"),
        "[Default]\r\nBoth=default\r\nOnly=default\r\nN=7\r\n"
        "[Station]\r\nboth=station\r\nN=0x10\r\n"
        "[Switches]\r\na=on\r\nb=true\r\nc=On\r\nd=TRUE\r\ne=1\r\nf=yes\r\n"
        "[Numbers]\r\nhex=$1F\r\nbad=12abc\r\ncomma=1,5\r\ndot=1.5\r\ngrouped=1,234.5\r\n");
    TIniFileConfiguration config(ConfigFolder());
    const QStringList layers = { "Default", "Station" };
    // The last section in the list that has the key wins, and the caller's default applies only if
    // none has it. N is 7 in Default and 0x10 in Station, so the result is 16.
    EXPECT_EQ(config.ReadStringEx("Quorvane", layers, "Both", "caller"), "station");
    EXPECT_EQ(config.ReadStringEx("Quorvane", layers, "Only", "caller"), "default");
    EXPECT_EQ(config.ReadStringEx("Quorvane", layers, "None", "caller"), "caller");
    EXPECT_EQ(config.ReadIntegerEx("Quorvane", layers, "N", -1), 16);

    // Just the exact lower-case words "on" and "true" switch on; other text reads as false and
    // does not fall back to the default. The opposite of the expected result is passed as default
    // so that such a fallback would show.
    const std::vector<std::pair<const char*, bool>> switches = { { "a", true }, { "b", true },
        { "c", false }, { "d", false }, { "e", false }, { "f", false } };
    for (const auto& [key, expected] : switches)
        EXPECT_EQ(config.ReadOnOff("Quorvane", "Switches", key, !expected), expected) << key;
    EXPECT_TRUE(config.ReadOnOff("Quorvane", "Switches", "absent", true));
    EXPECT_FALSE(config.ReadOnOff("Quorvane", "Switches", "absent", false));

    // A dollar sign marks hex as 0x does: $1F is 1 * 16 + 15 = 31. Text that is a number only in
    // part, such as 12abc, gives the default and not 12.
    EXPECT_EQ(config.ReadInteger("Quorvane", "Numbers", "hex", 0), 31);
    EXPECT_EQ(config.ReadInteger("Quorvane", "Numbers", "bad", 5), 5);
    // Comma and dot both serve as decimal sign, but a value that holds both is no number, so the
    // default 2 comes back.
    EXPECT_DOUBLE_EQ(config.ReadFloat("Quorvane", "Numbers", "comma", 0), 1.5);
    EXPECT_DOUBLE_EQ(config.ReadFloat("Quorvane", "Numbers", "dot", 0), 1.5);
    EXPECT_DOUBLE_EQ(config.ReadFloat("Quorvane", "Numbers", "grouped", 2), 2);

    config.WriteOnOff("Quorvane", "Out", "s", true);
    config.WriteInteger("Quorvane", "Out", "i", -42);
    config.WriteFloat("Quorvane", "Out", "f", 0.1);
    EXPECT_EQ(config.ReadString("Quorvane", "Out", "s", ""), "on");
    EXPECT_EQ(config.ReadInteger("Quorvane", "Out", "i", 0), -42);
    EXPECT_EQ(config.ReadString("Quorvane", "Out", "f", ""), "0.1");

    // The equals signs, one inside the password and two as base64 padding, must come through the
    // "key=value" form unharmed.
    config.WritePassword("Quorvane", "Out", "p", "se=cret");
    EXPECT_EQ(config.ReadString("Quorvane", "Out", "p", ""), "base64:c2U9Y3JldA==");
    EXPECT_EQ(config.ReadPassword("Quorvane", "Out", "p", ""), "se=cret");
    config.WriteColor("Quorvane", "Out", "c", RGBColor(0x12, 0xAB, 0xFF));
    EXPECT_EQ(config.ReadString("Quorvane", "Out", "c", ""), "#12ABFF");
    EXPECT_EQ(
        config.ReadColorEx("Quorvane", { "Missing", "Out" }, "c", 0), RGBColor(0x12, 0xAB, 0xFF));
    EXPECT_EQ(config.ReadColor("Quorvane", "Numbers", "bad", 7), 7u);
    TFontData font;
    font.Name = "Mono";
    font.Size = 14;
    font.Style = fsBold | fsUnderline;
    font.Color = RGBColor(1, 2, 3);
    // With false as last argument the colour is left out: no ListFontColor key appears, and
    // reading the font leaves the default colour in place. The keys start with the given name, and
    // the style is stored as letters, here B and U for bold and underline.
    config.WriteFont("Quorvane", "Out", "List", font, false);
    EXPECT_EQ(config.ReadString("Quorvane", "Out", "ListFontStyle", ""), "BU");
    EXPECT_EQ(config.ReadStringSafe("Quorvane", "Out", "ListFontColor", "absent"), "absent");
    TFontData read;
    config.ReadFont("Quorvane", "Out", "List", read);
    EXPECT_EQ(read.Name, "Mono");
    EXPECT_EQ(read.Size, 14);
    EXPECT_EQ(read.Style, fsBold | fsUnderline);
    EXPECT_EQ(read.Color, TFontData().Color);

    // Merging keeps the position of the first layer's key but takes the whole line from the later
    // one, including its spelling: "Both=default" turns into "both=station" in first place.
    EXPECT_EQ(Of(config.ReadSectionValuesEx("Quorvane", layers)),
        QStringList({ "both=station", "Only=default", "N=0x10" }));
}

TEST_F(IniFileConfigurationTest, NumberedItemsAndSections)
{
    WriteFileBytes(IniFile("remote.ini"),
        "[Items]\r\nItem0=a\r\nItem1=b\r\nItem3=d\r\n"
        "[Remote0]\r\nType=A\r\n[Other]\r\nk=v\r\n[Remote1]\r\nType=B\r\n[Remote2]\r\nType=C\r\n"
        "[remote3]\r\nType=D\r\n[Remote4]\r\nType=E\r\n[Remote4x]\r\nType=F\r\n");
    {
        TIniFileConfiguration config(ConfigFolder());
        // Reading counts up from Item0 and stops at the first gap, so Item3 is not reached because
        // Item2 is missing.
        EXPECT_EQ(Of(config.ReadSectionItems("remote", "Items")), QStringList({ "a", "b" }));
        config.WriteSectionItems("remote", "Items", Lines({ "x" }));
        EXPECT_EQ(Of(config.ReadSectionItems("remote", "Items")), QStringList({ "x" }));

        // The five are Remote0 to Remote4, with remote3 matching despite its case. Remote4x does
        // not count, since what follows the prefix must be a number.
        EXPECT_EQ(config.ReadMultiSectionValues("remote", "Remote")->GetCount(), 5);
        config.WriteMultiSectionValues(
            "remote", "Remote", Sections({ { "Type=X" }, { "Type=Y", "Port=2" } }));
    }
    TIniFileConfiguration config(ConfigFolder());
    // Writing two sections must also remove the old numbered ones beyond them, or Remote2 to
    // Remote4 would come back on the next load. Rewritten sections move to the end, which is why
    // Items now follows Other and Remote4x.
    EXPECT_EQ(Of(config.GetSections("remote")),
        QStringList({ "Other", "Remote4x", "Items", "Remote0", "Remote1" }));
    const Ref<IConfigValuesList> sections = config.ReadMultiSectionValues("remote", "Remote");
    ASSERT_EQ(sections->GetCount(), 2);
    EXPECT_EQ(Of(sections->GetItem(1)), QStringList({ "Type=Y", "Port=2" }));
}

TEST_F(IniFileConfigurationTest, PrefixIsNoPattern)
{
    WriteFileBytes(IniFile("database.ini"), "[Db.0]\r\nk=1\r\n[DbX0]\r\nk=2\r\n[Db.1]\r\nk=3\r\n");
    TIniFileConfiguration config(ConfigFolder());
    // Were the dot taken as a wildcard, DbX0 would match and be removed too. Db.1 does match and
    // goes, although only one new section is written.
    config.WriteMultiSectionValues("database", "Db.", Sections({ { "k=new" } }));
    EXPECT_EQ(Of(config.GetSections("database")), QStringList({ "DbX0", "Db.0" }));
}

TEST_F(IniFileConfigurationTest, DeletedKeyAndErasedSectionReachTheDisk)
{
    WriteFileBytes(IniFile("gui.ini"), "[A]\r\nkeep=1\r\ngone=2\r\n[B]\r\nk=v\r\n");
    {
        TIniFileConfiguration config(ConfigFolder());
        config.DeleteKey("gui", "a", "GONE");
        config.ReleaseFile("gui");
        // Read again from disk: the deletion was written.
        EXPECT_EQ(config.ReadStringSafe("gui", "A", "gone", "absent"), "absent");
        // Nothing flushes this change; the end of the block destroys the store, and that writes
        // it.
        config.EraseSection("gui", "B");
    }
    // The source file had no byte order mark and no blank line after a section; saving adds both.
    EXPECT_EQ(ReadFileBytes(IniFile("gui.ini")), QByteArray("\xEF\xBB\xBF[A]\r\nkeep=1\r\n\r\n"));
}

TEST_F(IniFileConfigurationTest, AliasAndRedirectNameTheFile)
{
    // An alias replaces the file's base name within the configuration folder, while a redirect
    // gives a complete path in which $HOSTNAME is filled in.
    WriteFileBytes(fDir.File("LocalSettings.ini"),
        ("[Default]\r\nConfigAlias_gui=gui2\r\nConfigRedirect_logging="
            + fDir.File("elsewhere/$HOSTNAME.ini") + "\r\n")
            .toUtf8());
    LoadLocalSettingsFrom(fDir.Path());
    TIniFileConfiguration config(ConfigFolder());
    EXPECT_EQ(config.FileNameOf("gui"), IniFile("gui2.ini"));
    EXPECT_EQ(config.FileNameOf("logging"), fDir.File("elsewhere/" + LocalHostName() + ".ini"));
    EXPECT_EQ(config.FileNameOf("Quorvane"), IniFile("Quorvane.ini"));

    QDir().mkpath(ConfigFolder());
    EXPECT_FALSE(config.ConfigExists("gui"));
    config.WriteString("gui", "General", "Locale", "de");
    config.Flush();
    EXPECT_TRUE(config.ConfigExists("gui"));
    EXPECT_TRUE(QFile::exists(IniFile("gui2.ini")));
    // Erasing removes the aliased file as well as the values held in memory, so the next read
    // finds only the default.
    config.EraseCategory("gui");
    EXPECT_FALSE(QFile::exists(IniFile("gui2.ini")));
    EXPECT_EQ(config.ReadString("gui", "General", "Locale", "none"), "none");
}

TEST_F(IniFileConfigurationTest, FailedWriteKeepsOldFileAndChanges)
{
    WriteFileBytes(IniFile("Quorvane.ini"), "[General]\r\nk=old\r\n");
    TIniFileConfiguration config(ConfigFolder());
    config.WriteString("Quorvane", "General", "k", "new");
    {
        // The new content takes 23 bytes: 3 for the mark, 11 for the header line, 7 for the key
        // line and 2 for the blank line. Eight bytes therefore cannot hold it.
        testsupport::FileSizeLimit limit(8); // the write fails before the rename
        EXPECT_THROW(config.Flush(), EIniFileError);
        EXPECT_THROW(config.ReleaseFile("Quorvane"), EIniFileError);
    }
    EXPECT_EQ(ReadFileBytes(IniFile("Quorvane.ini")), QByteArray("[General]\r\nk=old\r\n"));
    // A failed ReleaseFile must not drop the category from memory, or this read would return "old"
    // from disk and the change would be lost.
    EXPECT_EQ(config.ReadString("Quorvane", "General", "k", ""), "new");

    // With the limit gone the kept change is written on this second try.
    config.ReleaseAllFiles();
    EXPECT_EQ(ReadFileBytes(IniFile("Quorvane.ini")),
        QByteArray("\xEF\xBB\xBF[General]\r\nk=new\r\n\r\n"));
    // Neither the failed attempts nor the good one may leave a temporary file behind.
    EXPECT_EQ(QDir(ConfigFolder()).entryList(QDir::Files), QStringList({ "Quorvane.ini" }));
}

TEST_F(IniFileConfigurationTest, OneStorePerFolderKeepsEveryWrite)
{
    WriteFileBytes(IniFile("Quorvane.ini"), "[General]\r\nk=old\r\n");
    // Start-up's store reads the category first; the instance's writes a value later.
    Ref<TIniFileConfiguration> startup = TIniFileConfiguration::Create(ConfigFolder());
    EXPECT_EQ(startup->ReadString("Quorvane", "General", "k", ""), "old");
    {
        Ref<TIniFileConfiguration> instance = TIniFileConfiguration::Create(ConfigFolder() + "/");
        // The trailing slash does not make it another folder. Two stores on one folder would each
        // hold their own copy of the file, and the later save would undo the other's write.
        EXPECT_EQ(instance.get(), startup.get());
        instance->WriteString("Quorvane", "General", "k", "written in the run");
    }
    // This drops the last reference, which writes the change made through the other one.
    startup = nullptr; // at exit
    EXPECT_EQ(ReadFileBytes(IniFile("Quorvane.ini")),
        QByteArray("\xEF\xBB\xBF[General]\r\nk=written in the run\r\n\r\n"));

    // Once the last is gone, the next store reads the folder afresh, and another folder
    // has a store of its own.
    Ref<TIniFileConfiguration> again = TIniFileConfiguration::Create(ConfigFolder());
    EXPECT_EQ(again->ReadString("Quorvane", "General", "k", ""), "written in the run");
    EXPECT_NE(TIniFileConfiguration::Create(fDir.File("other")).get(), again.get());
}

TEST_F(IniFileConfigurationTest, FirstStoreOfAFolderRemovesStaleTemporaryFiles)
{
    const QString stray
        = IniFile(QString("Quorvane.ini") + TMemIniFile::TemporaryFileMark + "q1W2e3");
    // Left a moment ago by a run that was killed while saving.
    WriteFileBytes(stray, "half");
    // Creating the store is enough to clear the folder, with no read or write of the category, and
    // the file's young age does not spare it.
    Ref<TIniFileConfiguration> config = TIniFileConfiguration::Create(ConfigFolder());
    EXPECT_FALSE(QFile::exists(stray));
}

TEST_F(IniFileConfigurationTest, ReadersNeverSeeATornValue)
{
    QDir().mkpath(ConfigFolder());
    TIniFileConfiguration config(ConfigFolder());
    const QString a = QString(2000, u'a') + "\r\nline";
    const QString b = QString(3000, u'b');
    // Both entries are written before a reader starts, so no reader meets a default or a missing
    // section. The first value has two lines and no final break, hence the "\r\n" that readers
    // expect after it.
    config.WriteString("Quorvane", "S", "V", a);
    config.WriteSectionValues("Quorvane", "Pair", Lines({ "X=0", "Y=0" }));

    constexpr int kWrites = 2000;
    std::atomic<bool> done { false };
    std::atomic<int> torn { 0 };
    std::atomic<int> reads { 0 };
    std::vector<std::thread> readers;
    for (int t = 0; t < 4; ++t)
        readers.emplace_back([&] {
            while (!done.load()) {
                const QString v = config.ReadString("Quorvane", "S", "V", "");
                if (v != a + "\r\n" && v != b)
                    ++torn;
                // X and Y are set in one call to the same number, so a section caught halfway
                // through a write shows as two different values or a wrong count.
                const Ref<IConfigValues> pair = config.ReadSectionValues("Quorvane", "Pair");
                if (pair->GetCount() != 2
                    || pair->GetValueFromIndex(0) != pair->GetValueFromIndex(1))
                    ++torn;
                ++reads;
            }
        });
    std::thread writer([&] {
        for (int i = 0; i < kWrites; ++i) {
            config.WriteString("Quorvane", "S", "V", i % 2 ? a : b);
            const QString n = QString::number(i);
            config.WriteSectionValues("Quorvane", "Pair", Lines({ "X=" + n, "Y=" + n }));
            // Saves at 0, 100 and so on up to 1900, so that file writes also overlap with the
            // reads.
            if (i % 100 == 0)
                config.Flush();
        }
    });
    writer.join();
    // The writer may finish before the readers have really begun, so they go on until enough reads
    // have been made. A failed wait must not leave the function here: destroying threads that are
    // not joined ends the process.
    EXPECT_TRUE(testsupport::WaitFor([&] { return reads.load() > 100; }, std::chrono::seconds(30)));
    // Has to come before the joins, since the readers loop until they see it.
    done = true;
    for (auto& r : readers)
        r.join();
    EXPECT_EQ(torn.load(), 0);
}

} // namespace
