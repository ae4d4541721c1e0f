// The voice-tracking run mode through start-up as the program runs it, in this process
// on the offscreen platform: "-mode vt show.qvp" opens the recorder on the playlist's first
// item and, when a take is saved, writes show.qvp-vt.qvp with the encoded voice track after
// that item and ends with status 1 (the input file stays as it was); a cancelled recorder,
// a wrong argument count or an unreadable playlist end with status 0 and say why.

#include "WindowedProgramTests.h"
#include "InProcessStartup.h"

#include "gui/WhenShown.h"

#include "runmodes/GuardedApplication.h"
#include "runmodes/ProgramModules.h"
#include "runmodes/RunModeOffers.h"

#include "gui/editors/ToneRecorder.h"
#include "gui/editors/VTRecorderForm.h"
#include "gui/editors/VTTakeRecorder.h"

#include "gui/framework/ConfirmationBox.h"
#include "gui/framework/MessageDialogs.h"

#include "app/startup/Startup.h"

#include "core/LocalSettings.h"

#include "audio/DeviceTestInstance.h"
#include "support/TestSupport.h"
#include "support/ToolRunner.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

class VTProgramITest : public ::testing::Test {
protected:
    void SetUp() override
    {
        QDir().mkpath(fRoot + QStringLiteral("/config"));
        const TToolResult tone = RunTool(QStringLiteral("sox"),
            { QStringLiteral("-n"), QStringLiteral("-r"), QStringLiteral("44100"),
                QStringLiteral("-c"), QStringLiteral("2"), fDir.File(QStringLiteral("song.wav")),
                QStringLiteral("synth"), QStringLiteral("6"), QStringLiteral("sine"),
                QStringLiteral("440") });
        ASSERT_EQ(tone.ExitCode, 0) << tone.Errors.toStdString();
        fShow = fDir.File(QStringLiteral("show.qvp"));
        fShowText = "<?xml version=\"1.0\"?>\r\n<Playlist Title=\"Show\"><PlaylistItem "
                    "Class=\"File\"><Title>Song</Title><Filename>"
            + fDir.File(QStringLiteral("song.wav")).toUtf8()
            + "</Filename><Duration>6</Duration></PlaylistItem></Playlist>";
        testsupport::WriteFileBytes(fShow, fShowText);
        fScope = std::make_unique<TInProcessRunScope>(fDir.File(QStringLiteral("nowhere")),
            [this](const QString& iText) { fMessages.append(iText); });
    }
    void TearDown() override { fScope.reset(); }
    int Run(const QStringList& iParameters)
    {
        const TRunModeOffers offers(nullptr);
        const TStartupEnvironment environment = InProcessStartup(offers, fMessages);
        return RunApplication(
            QStringList { QStringLiteral("quorvane"), QStringLiteral("-rootfolder"), fRoot,
                QStringLiteral("-mode"), QStringLiteral("vt") }
                + iParameters,
            environment);
    }

    testsupport::TempDir fDir;
    std::unique_ptr<TInProcessRunScope> fScope;
    QString fRoot = fDir.File(QStringLiteral("root"));
    QString fShow;
    QByteArray fShowText;
    QStringList fMessages;
};

TEST_F(VTProgramITest, AWrongCallEndsWithStatus0AndSaysWhy)
{
    struct TCase {
        const char* Name;
        QStringList Parameters;
        const char* Message;
    };
    const TCase cases[] = {
        { "no playlist", {}, "Usage: -mode vt <playlist filename>" },
        { "two playlists", { fShow, fShow }, "Usage: -mode vt <playlist filename>" },
        { "an unreadable playlist", { fDir.File(QStringLiteral("missing.qvp")) },
            "Error loading " },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        fMessages.clear();
        bool opened = false;
        const QPointer<QTimer> poll = WhenShown<TVTRecorderForm>([&](TVTRecorderForm* iForm) {
            opened = true;
            iForm->close();
        });
        EXPECT_EQ(Run(c.Parameters), 0);
        delete poll.data();
        EXPECT_FALSE(opened);
        EXPECT_TRUE(fMessages.join(u'\n').contains(QLatin1String(c.Message)))
            << fMessages.join(u'\n').toStdString();
    }
}

TEST_F(VTProgramITest, ASavedTakeWritesTheNewPlaylistAndEndsWithStatus1)
{
    struct TCase {
        const char* Name;
        bool Save;
        int Status;
    };
    const TCase cases[] = { { "cancel", false, 0 }, { "save", true, 1 } };
    const QString output = fShow + QStringLiteral("-vt.qvp");
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        QFile::remove(output);
        QString titleA;
        WhenShown<TVTRecorderForm>([&](TVTRecorderForm* iForm) {
            titleA = iForm->Presenter().Title(slotA);
            if (!c.Save) {
                iForm->btnCancel->click();
                return;
            }
            // Half a second of a tone from the recording thread.
            EXPECT_TRUE(vttest::RecordToneTake(iForm->Presenter(), iForm->Takes(), 0.5));
            iForm->btnSave->click();
        });
        EXPECT_EQ(Run({ fShow }), c.Status) << fMessages.join(u'\n').toStdString();
        EXPECT_EQ(titleA, QStringLiteral("Song")) << "A is the playlist's first item";
        EXPECT_EQ(testsupport::ReadFileBytes(fShow), fShowText) << "the input stays";
        EXPECT_EQ(QFileInfo::exists(output), c.Save);
        if (!c.Save)
            continue;
        const QString saved = QString::fromUtf8(testsupport::ReadFileBytes(output));
        // The song, then the voice track encoded into the data folder.
        const qsizetype song = saved.indexOf(QStringLiteral("<Title>Song</Title>"));
        const qsizetype voice = saved.indexOf(QStringLiteral("/VoiceTrack-{"));
        EXPECT_GE(song, 0) << saved.toStdString();
        EXPECT_GT(voice, song) << saved.toStdString();
        EXPECT_EQ(saved.count(QStringLiteral("<PlaylistItem ")), 2) << saved.toStdString();
    }
}

} // namespace

int main(int argc, char** argv)
{
    return RunWindowedProgramTests(argc, argv);
}
