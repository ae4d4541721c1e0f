/*
 * Lays out a root folder, writes the station's files into it and runs the program on it as a child
 * process. The Write methods and MakeTones come before Start, so that the program finds their
 * files; Start may be called again on the same folder once the program has ended. From then on the
 * log files, the captured output and the process state tell what happened. Waiting for a log text
 * also watches the process, so a program that ends early does not use up the whole bound.
 */
#include "journeys/JourneyStation.h"

#include "ProgramPath.h"
#include "playout/ToneAnalysis.h"

#include <QDir>
#include <QSettings>

#include <gtest/gtest.h>

#include <signal.h>

TJourneyStation::TJourneyStation()
    : fRoot(fDir.File(QStringLiteral("station")))
{
    QDir().mkpath(fRoot + QStringLiteral("/config"));
    QDir().mkpath(fRoot + QStringLiteral("/Audio"));
    // Into a file: a pipe nobody reads would stop the program once it is full.
    fProcess.setProcessChannelMode(QProcess::MergedChannels);
    // Append, so that a second Start keeps what the first run printed.
    fProcess.setStandardOutputFile(fDir.File(QStringLiteral("printed.txt")), QIODevice::Append);
}

TJourneyStation::~TJourneyStation()
{
    if (fProcess.state() != QProcess::NotRunning) {
        fProcess.kill();
        fProcess.waitForFinished(10000);
    }
}

void TJourneyStation::WriteIni(const QString& iCategory, const QStringList& iLines) const
{
    QByteArray data("\xEF\xBB\xBF");
    data += iLines.join(QStringLiteral("\r\n")).toUtf8() + "\r\n";
    testsupport::WriteFileBytes(File(QStringLiteral("config/") + iCategory + ".ini"), data);
}

QString TJourneyStation::ReadIni(const QString& iCategory, const QString& iKey) const
{
    // iKey is in Qt's form, "Section/Key"; a key of [General] goes without its section.
    const QSettings ini(File(QStringLiteral("config/") + iCategory + ".ini"), QSettings::IniFormat);
    return ini.value(iKey).toString();
}

QStringList TJourneyStation::MakeTones(int iCount, double iSeconds, int iFirst) const
{
    QStringList paths;
    for (int n = 0; n < iCount; ++n) {
        // File names count from 1 and tones from 0: with iFirst 4 the first file is tone5.wav, at
        // ToneFrequency(4).
        const QString path = File(QStringLiteral("Audio/tone%1.wav").arg(iFirst + n + 1));
        const QString failure
            = tonetest::MakeToneFile(path, tonetest::ToneFrequency(iFirst + n), iSeconds);
        EXPECT_EQ(failure, QString());
        paths << path;
    }
    return paths;
}

void TJourneyStation::WriteStudio() const
{
    WriteIni(QStringLiteral("Quorvane"),
        { QStringLiteral("[General]"), QStringLiteral("PlaylistCount=1"),
            QStringLiteral("[Cartwall]"), QStringLiteral("Enabled=0") });
    WriteIni(QStringLiteral("gui"),
        { QStringLiteral("[Playlist0]"), QStringLiteral("SaveConfirmation=off") });
}

void TJourneyStation::WriteStartupCommands(const QString& iCommands, const QString& iActions) const
{
    // A command may hold &, < or quotes, which would break the XML. iActions is XML already and
    // goes in as it is. Both are filled in by one arg call, so a "%2" inside iActions is not taken
    // for a place marker.
    const QString escaped = iCommands.toHtmlEscaped();
    testsupport::WriteFileBytes(File(QStringLiteral("config/StartupActions.qva")),
        QStringLiteral("<?xml version=\"1.0\"?>\r\n<ActionList>%1<Action Class=\"ExecuteCommand\">"
                       "<Command>%2</Command></Action></ActionList>\r\n")
            .arg(iActions, escaped)
            .toUtf8());
}

void TJourneyStation::Start(const QStringList& iArguments)
{
    fProcess.start(
        ProgramPath(), QStringList { QStringLiteral("-rootfolder"), fRoot } + iArguments);
    // A fatal failure leaves only this method; the caller needs ASSERT_NO_FATAL_FAILURE to stop as
    // well.
    ASSERT_TRUE(fProcess.waitForStarted(10000)) << fProcess.errorString().toStdString();
}

bool TJourneyStation::Running()
{
    // Without an event loop state() does not notice an exit by itself; the wait of 0 ms lets
    // QProcess pick it up.
    return fProcess.state() == QProcess::Running && !fProcess.waitForFinished(0);
}

void TJourneyStation::Signal(int iSignal)
{
    // After the end processId() is 0, and kill with 0 would signal the test's own process group.
    if (fProcess.state() == QProcess::Running)
        ::kill(pid_t(fProcess.processId()), iSignal);
}

int TJourneyStation::Ended(int iSeconds)
{
    // The state is asked first, as waitForFinished also returns false for a process that has
    // already ended.
    if (fProcess.state() != QProcess::NotRunning && !fProcess.waitForFinished(iSeconds * 1000))
        return -1;
    return fProcess.exitStatus() == QProcess::NormalExit ? fProcess.exitCode() : -2;
}

bool TJourneyStation::WaitForLog(const QString& iText, int iSeconds)
{
    // The log is read once more after the wait, because the wait also stops when the program ends;
    // a text written just before that still counts.
    return testsupport::WaitFor(
               [&] { return Log().contains(iText) || !Running(); }, std::chrono::seconds(iSeconds))
        && Log().contains(iText);
}

QString TJourneyStation::Log(const QString& iFolder) const
{
    const QDir logs(File(iFolder));
    QString text;
    // Joined in the order of the file names; a folder that does not exist gives an empty text.
    for (const QString& log : logs.entryList({ QStringLiteral("*.log") }, QDir::Files, QDir::Name))
        text += QString::fromUtf8(testsupport::ReadFileBytes(logs.filePath(log)));
    return text;
}

QString TJourneyStation::LogTail(int iLines) const
{
    const QStringList lines = Log().split(QLatin1Char('\n'));
    // Of 100 lines the last 25 start at index 75; a shorter log starts at 0 and is returned whole.
    return lines.mid(std::max<qsizetype>(0, lines.size() - iLines)).join(QLatin1Char('\n'));
}

QString TJourneyStation::Printed() const
{
    return QString::fromLocal8Bit(
        testsupport::ReadFileBytes(fDir.File(QStringLiteral("printed.txt"))));
}
