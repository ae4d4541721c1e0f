// The text and XML file outputs, on files the test reads back (and xmllint checks).

#include "LogOutputTestSupport.h"

#include "encoder/FileLogInterface.h"
#include "encoder/XMLLogInterface.h"

#include "core/FileRoutines.h"
#include "core/TextEncoding.h"

#include "support/ToolRunner.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>

#include <csignal>
#include <sys/stat.h>

using namespace logtest;

namespace {

const char* const kWriterEnv = "QUORVANE_LOG_WRITER_FILE";

class FileLogInterfaceTest : public ::testing::Test {
protected:
    FileLogInterfaceTest() { fInstance.fConfigFolder = fDir.Path(); }
    const Ref<IInstanceData>& Instance() { return fInstance.Instance(); }
    QString Path(const QString& iName) const { return fDir.File(iName); }
    QByteArray Read(const QString& iName) const { return LoadFileBytes(Path(iName)); }
    void LogStarts(const Ref<ILogInterface>& iOutput, int iCount)
    {
        for (int i = 1; i <= iCount; ++i)
            iOutput->Log(MakeEvent(
                MakeItem(Instance(), QStringLiteral("Artist"), QStringLiteral("Song %1").arg(i)),
                fInstance.fNow));
    }

    testsupport::TempDir fDir;
    TLogTestInstance fInstance;
};

TEST_F(FileLogInterfaceTest, AppendAddsALinePerEventAndOverwriteKeepsTheLast)
{
    const Ref<ILogInterface> append = MakeOutput<TFileLogInterface>(
        Instance(), { "Filename=" + Path("append.log"), "Format=%h:%m:%s %a - %b" });
    const Ref<ILogInterface> overwrite = MakeOutput<TFileLogInterface>(
        Instance(), { "Filename=" + Path("overwrite.log"), "Format=%b", "Overwrite=on" });
    LogStarts(append, 10);
    LogStarts(overwrite, 10);
    const QList<QByteArray> lines = Read("append.log").split('\n');
    ASSERT_EQ(lines.size(), 11);
    EXPECT_EQ(lines[0], QByteArray("23:59:58 Artist - Song 1\r"));
    EXPECT_EQ(lines[9], QByteArray("23:59:58 Artist - Song 10\r"));
    EXPECT_EQ(Read("overwrite.log"), QByteArray("Song 10\r\n"));
    EXPECT_EQ(append->GetCaption(), "Log file (" + Path("append.log") + ")");
}

TEST_F(FileLogInterfaceTest, TextIsTheLegacyCodePageOrUTF8WithoutByteOrderMark)
{
    const Ref<ILogInterface> ansi = MakeOutput<TFileLogInterface>(
        Instance(), { "Filename=" + Path("ansi.log"), "Format=%b" });
    const Ref<ILogInterface> utf8 = MakeOutput<TFileLogInterface>(
        Instance(), { "Filename=" + Path("utf8.log"), "Format=%b", "UTF8Encoding=on" });
    const Ref<IPlaylistItem> item = MakeItem(Instance(), "A", QStringLiteral("Café Ω"));
    ansi->Log(MakeEvent(item, fInstance.fNow));
    utf8->Log(MakeEvent(item, fInstance.fNow));
    EXPECT_EQ(Read("ansi.log"), StringToAnsi(QStringLiteral("Café Ω\r\n")));
    EXPECT_EQ(Read("utf8.log"), QStringLiteral("Café Ω\r\n").toUtf8());
}

TEST_F(FileLogInterfaceTest, ADateInTheNameStartsANewFileAtMidnight)
{
    const Ref<ILogInterface> output = MakeOutput<TFileLogInterface>(
        Instance(), { "Filename=" + Path("%Y-%M-%D.log"), "Format=%h:%m:%s %b", "Scope=All" });
    const Ref<IPlaylistItem> item = MakeItem(Instance(), "A", "Over midnight");
    const TDateTime start = fInstance.fNow;
    output->Log(MakeEvent(item, start));
    output->Log(MakeEvent(item, start + SecondsToDateTime(4), lsoOnStop, 4));
    EXPECT_EQ(Read("2024-03-09.log"), QByteArray("23:59:58 Over midnight\r\n"));
    EXPECT_EQ(Read("2024-03-10.log"), QByteArray("00:00:02 Over midnight\r\n"));
}

TEST_F(FileLogInterfaceTest, ItemDataInTheFileNameCannotLeaveTheFolder)
{
    QDir().mkpath(Path("logs"));
    const Ref<ILogInterface> output = MakeOutput<TFileLogInterface>(
        Instance(), { "Filename=" + Path("logs/%a.log"), "Format=%b" });
    output->Log(MakeEvent(MakeItem(Instance(), "../../x", "T"), fInstance.fNow));
    EXPECT_EQ(Read("logs/x.log"), QByteArray("T\r\n"));
    EXPECT_FALSE(QFile::exists(Path("x.log")));
}

TEST_F(FileLogInterfaceTest, AMissingFolderRaisesAndTheNextEventTriesAgain)
{
    const Ref<ILogInterface> output = MakeOutput<TFileLogInterface>(
        Instance(), { "Filename=" + Path("later/x.log"), "Format=%b" });
    EXPECT_THROW(LogStarts(output, 1), Exception);
    QDir().mkpath(Path("later"));
    LogStarts(output, 1);
    EXPECT_EQ(Read("later/x.log"), QByteArray("Song 1\r\n"));
}

TEST_F(FileLogInterfaceTest, OlderStartAndStopFormatsBecomeFormatAndScope)
{
    const Ref<ILogInterface> stop = MakeOutput<TFileLogInterface>(
        Instance(), { "Filename=" + Path("stop.log"), "StopFormat=%b stopped" });
    EXPECT_EQ(stop->GetScope(), TLoggingScopeOptions { lsoOnStop });
    const Ref<IConfigValues> config = stop->GetConfig();
    EXPECT_EQ(config->ReadString("Format", QString()), QStringLiteral("%b stopped"));
    EXPECT_EQ(config->ReadString("Scope", QString()), QStringLiteral("OnStop"));
    const Ref<IPlaylistItem> item = MakeItem(Instance(), "A", "T");
    stop->Log(MakeEvent(item, fInstance.fNow));
    stop->Log(MakeEvent(item, fInstance.fNow, lsoOnStop, 3));
    EXPECT_EQ(Read("stop.log"), QByteArray("T stopped\r\n"));

    const Ref<ILogInterface> start = MakeOutput<TFileLogInterface>(Instance(),
        { "Filename=" + Path("start.log"), "StartFormat=%b", "StopFormat=x", "Scope=All" });
    EXPECT_EQ(start->GetScope(), (TLoggingScopeOptions { lsoOnStart, lsoOnStop }));
    EXPECT_EQ(start->GetConfig()->ReadString("Format", QString()), QStringLiteral("%b"));
}

// Run by the kill test in a process of its own: appends lines until it is killed.
TEST_F(FileLogInterfaceTest, DISABLED_WriterLoop)
{
    const QString file = qEnvironmentVariable(kWriterEnv);
    ASSERT_FALSE(file.isEmpty());
    const Ref<ILogInterface> output = MakeOutput<TFileLogInterface>(Instance(),
        { "Filename=" + file, "Format=begin %b end",
            qEnvironmentVariable("QUORVANE_LOG_WRITER_MODE") });
    const QString title = QString(2000, u'x');
    for (;;)
        output->Log(MakeEvent(MakeItem(Instance(), "A", title), fInstance.fNow));
}

TEST_F(FileLogInterfaceTest, AKilledWriterLeavesWholeLines)
{
    for (const QString& mode :
        { QStringLiteral("Overwrite=off"), QStringLiteral("Overwrite=on") }) {
        const QString file = Path(mode + ".log");
        QProcess writer;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kWriterEnv), file);
        env.insert(QStringLiteral("QUORVANE_LOG_WRITER_MODE"), mode);
        writer.setProcessEnvironment(env);
        writer.start(QStringLiteral("/proc/self/exe"),
            { "--gtest_also_run_disabled_tests",
                "--gtest_filter=FileLogInterfaceTest.DISABLED_WriterLoop" });
        ASSERT_TRUE(writer.waitForStarted());
        // Appending: until the file holds a hundred lines; replacing: a while of it.
        const bool replacing = mode.endsWith(QLatin1String("on"));
        ASSERT_TRUE(
            testsupport::WaitFor([&] { return QFileInfo(file).size() > (replacing ? 0 : 200'000); },
                std::chrono::seconds(30)))
            << mode.toStdString();
        if (replacing) {
            // A few replacements while it runs: each is a new file renamed into place.
            const QByteArray path = QFile::encodeName(file);
            ino_t last = 0;
            int replaced = 0;
            EXPECT_TRUE(testsupport::WaitFor(
                [&] {
                    struct stat status { };
                    if (::stat(path.constData(), &status) == 0 && status.st_ino != last) {
                        replaced += last != 0;
                        last = status.st_ino;
                    }
                    return replaced >= 5;
                },
                std::chrono::seconds(30)))
                << replaced << " replacements seen";
        }
        // A number of 0 would be this process's own group.
        const auto pid = pid_t(writer.processId());
        ASSERT_GT(pid, 0) << "the writer ended by itself";
        ::kill(pid, SIGKILL);
        writer.waitForFinished();
        const QByteArray data = LoadFileBytes(file);
        const QByteArray line = "begin " + QByteArray(2000, 'x') + " end\r\n";
        if (replacing) {
            EXPECT_EQ(data, line);
            continue;
        }
        // The system may end an append between two pages of its one write when the
        // writer is killed: then the last line alone is cut, and only at a page's end.
        const qsizetype whole = data.size() / line.size() * line.size();
        const QByteArray cut = data.mid(whole);
        if (!cut.isEmpty()) {
            EXPECT_EQ(data.size() % 4096, 0) << mode.toStdString();
            EXPECT_TRUE(line.startsWith(cut)) << mode.toStdString();
        }
        EXPECT_EQ(data.left(whole).count(line) * line.size(), whole) << mode.toStdString();
    }
}

const char* const kXMLTemplate = R"(<?xml version="1.0" encoding="UTF-8"?>
<nowplaying station="%X" at="%h:%m">
  <artist>%a</artist>
  <title>%b</title>
  <next title="%+b"/>
  <static kind="plain">unchanged</static>
  <mixed>text %b stays<inner>%a</inner></mixed>
</nowplaying>
)";

TEST_F(FileLogInterfaceTest, XMLTemplatesAreFilledAndSavedWhole)
{
    Ref<IConfigValues> config(CreateConfigValues());
    config->WriteString("Filename", Path("np-%b.xml"));
    config->WriteString("XMLTemplate", QString::fromUtf8(kXMLTemplate));
    Ref<ILogInterface> output(NewObject<TXMLLogInterface>(Instance()));
    output->SetConfig(config);
    output->SetActive(true);
    output->Log(
        MakeEvent(MakeItem(Instance(), QStringLiteral("Ünal & Sons"), "<Song>"), fInstance.fNow));

    const QString file = Path("np-<Song>.xml");
    const TToolResult lint = RunTool("xmllint", { "--noout", file });
    EXPECT_EQ(lint.ExitCode, 0) << lint.Errors.toStdString();
    const Ref<ISXMLDocument> doc = CreateXMLDocFromFile(file);
    const Ref<ISXMLNode> root = doc->GetDocumentElement();
    EXPECT_EQ(root->GetAttribute("at"), QStringLiteral("23:59"));
    EXPECT_EQ(root->GetChildNodeText("artist"), QStringLiteral("Ünal & Sons"));
    EXPECT_EQ(root->GetChildNodeText("title"), QStringLiteral("<Song>"));
    EXPECT_EQ(root->SelectNode("next")->GetAttribute("title"), QString());
    EXPECT_EQ(root->SelectNode("static")->GetAttribute("kind"), QStringLiteral("plain"));
    EXPECT_EQ(root->GetChildNodeText("static"), QStringLiteral("unchanged"));
    const QString mixed = root->SelectNode("mixed")->GetXML(false);
    EXPECT_TRUE(mixed.contains(QLatin1String("text %b stays"))) << mixed.toStdString();
    EXPECT_TRUE(mixed.contains(QStringLiteral("<inner>Ünal &amp; Sons</inner>")))
        << mixed.toStdString();
    EXPECT_EQ(output->GetCaption(), "XML file (" + Path("np-%b.xml") + ")");
}

TEST_F(FileLogInterfaceTest, ATemplateThatDoesNotParseWritesNothing)
{
    const Ref<ILogInterface> output = MakeOutput<TXMLLogInterface>(
        Instance(), { "Filename=" + Path("bad.xml"), "XMLTemplate=<a><b></a>" });
    try {
        LogStarts(output, 1);
        ADD_FAILURE() << "no exception";
    } catch (const Exception& e) {
        EXPECT_TRUE(e.Message().startsWith(QLatin1String("Error parsing XML template: ")))
            << e.Message().toStdString();
    }
    EXPECT_FALSE(QFile::exists(Path("bad.xml")));
}

} // namespace
