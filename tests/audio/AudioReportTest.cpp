// The crash report's "audio" section: the routing's assignments and the devices the audio
// module and its managers installed, with their summaries, in a bug report saved by
// the real crash reporter.

#include "DeviceTestInstance.h"

#include "audio/BassAudioModule.h"

#include "app/startup/AudioReport.h"
#include "app/startup/Startup.h"
#include "platform/crash/CrashReporter.h"
#include "support/FactoryStub.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

using namespace devicetest;

// Runs the real reporter against a live module, then compares the saved file with text built
// directly from the same instance. The exact layout is checked on the built text; the file only
// has to contain its lines.
TEST(AudioReportTest, BugReportShowsTheDevicesAndAssignments)
{
    UseTestCards({ { "Desk", 2 } }, { { "Mic", 2 } });
    TFactoryStub factory;
    TDeviceTestInstance instance;
    instance.UseFactory(&factory);
    instance.CreateServices();
    Ref<TBassAudioModule> module(NewObject<TBassAudioModule>(&instance));
    module->Initialize();
    // No node named Player1 is added here, so this also shows that the section prints assignment
    // lines whether or not a node stands behind them.
    instance.fPlaybackRouting->SetSingleAssignment(
        QStringLiteral("Player1"), QStringLiteral("BASS:1"));

    // The reporter's configuration is shared by the whole process. It is kept here and put back
    // below, so that later tests do not write into this instance's temporary folder.
    const TCrashReportConfig saved = TCrashReporter::Config();
    TCrashReportConfig config;
    config.BugReportFile = instance.fDir.File(QStringLiteral("bugreport.txt"));
    TCrashReporter::Configure(config);
    RefreshAudioReportSection(&instance);
    RegisterReportSections({});
    QString file;
    ASSERT_TRUE(TCrashReporter::SaveBugReport(QStringLiteral("test"), &file));
    TCrashReporter::UnregisterSection(QStringLiteral("audio"));
    TCrashReporter::UnregisterSection(QStringLiteral("filemanager"));
    TCrashReporter::Configure(saved);

    QFile report(file);
    ASSERT_TRUE(report.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(report.readAll());
    const QString expected = BuildAudioReportText(&instance);
    // The default is the device that sorts first: the endpoint manager's default output.
    EXPECT_TRUE(expected.startsWith(QStringLiteral(
        "Playback Assignment:\r\n\r\ndefault=WASAPI:default\r\nPlayer1=BASS:1\r\nPlayback "
        "Devices:\r\n\r\n")))
        << expected.toStdString();
    EXPECT_TRUE(expected.contains(QStringLiteral("WASAPI:default: Windows Default Device\r\n")));
    EXPECT_TRUE(expected.contains(QStringLiteral(
        "BASS:1: Desk, SampleRate=48000, MixerBufferSize=100, Options=SampleFloat\r\n")))
        << expected.toStdString();
    EXPECT_TRUE(expected.contains(QStringLiteral("NOAUDIO: \r\n")));
    EXPECT_TRUE(expected.contains(QStringLiteral(
        "\r\n\r\n\r\nRecord Assignment:\r\n\r\ndefault=WASAPI:default\r\nRecord Devices:\r\n\r\n")))
        << expected.toStdString();
    EXPECT_TRUE(expected.endsWith(QStringLiteral("BASS:0: Mic, Options=All\r\n")))
        << expected.toStdString();
    // Comparing line by line, with empty lines skipped, leaves the reporter free to use other line
    // ends or blank lines around the section.
    for (const QString& line : expected.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
        EXPECT_TRUE(text.contains(line)) << "the report holds " << line.toStdString();

    // The module gives back its devices while the lists still exist, and only then do the services
    // go. The test cards are process-wide and are cleared last.
    module->Finalize();
    module = nullptr;
    instance.ReleaseServices();
    audiolib::SetDeviceBackends({});
}

} // namespace
