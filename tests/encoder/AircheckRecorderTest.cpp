// The aircheck recorder on a routed record input and the manual clock: remote commands
// open, record, pause and close a file whose cue sheet names the item types and points
// where each item is heard (pauses left out, the separation's silence in the file, as
// sox measures it), names from commands stay inside the recordings folder, and the
// actions send their commands.

#include "EncoderTestSupport.h"
#include "support/ToolRunner.h"

#include "encoder/AircheckRecorder.h"
#include "encoder/AircheckRecorderActions.h"
#include "encoder/AircheckRecorderModule.h"

#include "audio/intf/AudioRoutingIntf.h"
#include "audio/BassFileEncoderSettingsIntf.h"
#include "core/ConfigIntf.h"
#include "core/DateTimeRoutines.h"
#include "core/EngineClock.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

using namespace encodertest;

// The recorder is driven as a remote control would do it, by command words given to
// ExecuteCommand, and partly by direct calls such as Pause. Opening a file leaves it paused, ON
// and OFF switch between recording and pause, and CLOSE finishes file and sheet. Run pushes audio
// in milliseconds whatever the state, but only what arrives while recording counts towards the
// length of the file and the index of an item. The fixed clock makes the default file names
// predictable, and the recordings folder lies inside a temporary one.
class AircheckRecorderTest : public EncoderTest {
protected:
    // The order matters to the setup: the clock comes first, then the module, then the routing of
    // the recorder's input, and the recorder last, so that it finds all three in place. Its folder
    // "rec" is not made here; opening a file has to do that.
    AircheckRecorderTest()
    {
        TEngineClock::Set(&fTime);
        fRecorderModule
            = Ref<TAircheckRecorderModule>(NewObject<TAircheckRecorderModule>(Instance()));
        fRecorderModule->Initialize();
        fInstance.GetRecordRouting()->SetSingleAssignment(
            QStringLiteral("Aircheck_Input1"), QStringLiteral("BASS:0"));
        fRecorder = std::make_unique<TAircheckRecorder>(Instance());
        fRecorder->fDefaultFolder = fFolder.filePath(QStringLiteral("rec"));
        fRecorder->GetEncoderSettings()->SetAudioFormat(effWAV16);
    }
    ~AircheckRecorderTest() override
    {
        // The recorder goes while clock and module still exist. The clock is withdrawn next,
        // because fTime dies with this object.
        fRecorder.reset();
        TEngineClock::Set(nullptr);
    }
    Ref<IPlaylistItem> Item(const QString& iTitle, TPlaylistItemType iType)
    {
        Ref<IPlaylistItem> item = fInstance.fFactory.CreateDummyPlaylistItem();
        item->SetArtist(QStringLiteral("Artist"));
        item->SetTitle(iTitle);
        item->SetItemType(iType);
        return item;
    }
    // An unreadable file gives an empty array, so a missing sheet fails the comparison.
    static QByteArray Bytes(const QString& iFile)
    {
        QFile file(iFile);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    TFixedEngineClock fTime;
    QTemporaryDir fFolder;
    Ref<TAircheckRecorderModule> fRecorderModule;
    std::unique_ptr<TAircheckRecorder> fRecorder;
};

// One session with two pauses, one with the separation's silence and one without. Length and
// indexes must follow the time in the file, not the time that passed.
TEST_F(AircheckRecorderTest, CommandsRecordAFileWithACueSheetOfWhatIsInIt)
{
    fRecorder->fCueSheetEnabled = true;
    fRecorder->fSeparation = 2;
    fRecorder->ExecuteCommand(QStringLiteral("ON"));
    EXPECT_EQ(fRecorder->GetState(), asNotInitialized) << "no file open";
    fRecorder->ExecuteCommand(QStringLiteral("OPEN"));
    ASSERT_EQ(fRecorder->GetState(), asPaused) << fInstance.fLog.Lines().join('\n').toStdString();
    const QString file = fFolder.filePath(QStringLiteral("rec/20230802-100000.wav"));
    EXPECT_EQ(fRecorder->GetCurrentFilename(), file);
    fRecorder->ExecuteCommand(QStringLiteral("OPEN"));
    EXPECT_EQ(fRecorder->GetCurrentFilename(), file) << "an open file stays";

    fRecorder->ExecuteCommand(QStringLiteral("on"));
    EXPECT_EQ(fRecorder->GetState(), asPaused) << "the word is compared exactly";
    // Pushed while paused, so these 500 ms must not appear in the length below.
    Run(500);
    fRecorder->ExecuteCommand(QStringLiteral("ON"));
    EXPECT_EQ(fRecorder->GetState(), asActive);
    Run(1000);
    // One second has been recorded, hence index 00:01:00.
    fRecorder->ItemStarted(Item(QStringLiteral("One"), pitMusic));
    Run(1000);
    EXPECT_EQ(fRecorder->StatusText(), QStringLiteral("(0:02) 20230802-100000.wav"));
    // With 2 s recorded, the separation of 2 s brings the file to 4 s.
    fRecorder->Pause(true); // the toolbar's pause: two seconds of silence
    Run(1000);
    // Reported during the pause, so it gets no entry in the sheet, although recording goes on
    // right after it.
    fRecorder->ItemStarted(Item(QStringLiteral("Unheard"), pitMusic));
    fRecorder->ExecuteCommand(QStringLiteral("ON"));
    Run(500);
    // The file stands at 1 + 1 + 2 + 0.5 = 4.5 s. Half a second is 37.5 of the 75 frames in a
    // second, cut to 37: index 00:04:37.
    fRecorder->ItemStarted(Item(QStringLiteral("Two"), pitJingle));
    fRecorder->ExecuteCommand(QStringLiteral("OFF")); // no silence
    Run(1000);
    fRecorder->ExecuteCommand(QStringLiteral("CLOSE"));
    EXPECT_EQ(fRecorder->GetState(), asNotInitialized);
    EXPECT_EQ(fRecorder->StatusText(), QString());

    // The option -D makes soxi print the length in seconds as a plain number.
    const TToolResult length = RunTool(QStringLiteral("soxi"), { QStringLiteral("-D"), file });
    ASSERT_EQ(length.ExitCode, 0) << length.Errors.constData();
    EXPECT_NEAR(length.Output.trimmed().toDouble(), 1.0 + 1.0 + 2.0 + 0.5, 0.01)
        << "recorded time plus the separation";
    // The item type goes into a REM line, which cue sheet readers treat as a comment. The mark at
    // the start is a separate literal so that the F of FILE does not become part of the hex
    // escape.
    EXPECT_EQ(Bytes(file + QStringLiteral(".cue")),
        QByteArray("\xEF\xBB\xBF"
                   "FILE \"20230802-100000.wav\" WAVE\r\n"
                   "  TRACK 01 AUDIO\r\n"
                   "    TITLE \"One\"\r\n"
                   "    PERFORMER \"Artist\"\r\n"
                   "    REM QUORVANE_ITEMTYPE \"Music\"\r\n"
                   "    INDEX 01 00:01:00\r\n"
                   "  TRACK 02 AUDIO\r\n"
                   "    TITLE \"Two\"\r\n"
                   "    PERFORMER \"Artist\"\r\n"
                   "    REM QUORVANE_ITEMTYPE \"Jingle\"\r\n"
                   "    INDEX 01 00:04:37\r\n"));
}

// Names are judged by the path they lead to, after placeholders and ".." are resolved. An absolute
// path is accepted as long as it lies below the folder.
TEST_F(AircheckRecorderTest, CommandNamesStayInsideTheRecordingsFolder)
{
    const QString root = QDir::cleanPath(fFolder.filePath(QStringLiteral("rec")));
    struct TCase {
        QString Name;
        QString Expected; // empty: refused
    };
    // The last case is a neighbour, "rec2", whose path begins with the same characters as the
    // folder, so comparing bare prefixes would let it pass. "sub/../../escape.wav" starts out
    // inside and leaves only at its second "..".
    for (const TCase& c :
        { TCase { QStringLiteral("show.mp3"), root + QStringLiteral("/show.mp3") },
            TCase { QStringLiteral("%Y\\show"), root + QStringLiteral("/2023/show") },
            TCase { root + QStringLiteral("/sub/a.wav"), root + QStringLiteral("/sub/a.wav") },
            TCase { QStringLiteral("../escape.wav"), {} },
            TCase { QStringLiteral("sub/../../escape.wav"), {} },
            TCase { QStringLiteral("/etc/escape.wav"), {} },
            TCase { root + QStringLiteral("2/escape.wav"), {} } }) {
        SCOPED_TRACE(c.Name.toStdString());
        // For a refused name CommandFilename throws, so the comparison inside is not reached and
        // the message ends up in error.
        const QString error
            = ErrorOf([&] { EXPECT_EQ(fRecorder->CommandFilename(c.Name), c.Expected); });
        // An error must come exactly where no path is expected: neither a silent refusal nor a
        // message for a good name passes.
        EXPECT_EQ(error.isEmpty(), !c.Expected.isEmpty()) << error.toStdString();
    }
    const QString error
        = ErrorOf([&] { fRecorder->ExecuteCommand(QStringLiteral("OPEN ../../escape")); });
    EXPECT_TRUE(error.contains(QStringLiteral("outside the recordings folder")))
        << error.toStdString();
    EXPECT_EQ(fRecorder->GetState(), asNotInitialized);
    EXPECT_FALSE(QFile::exists(fFolder.filePath(QStringLiteral("escape.wav"))));

    // Extra blanks before the name are skipped, and the extension of the audio format is added
    // when the file is opened; CommandFilename above returned "show" without one. The earlier
    // refusal must not keep the recorder from opening.
    fRecorder->ExecuteCommand(QStringLiteral("OPEN   %Y/show"));
    EXPECT_EQ(fRecorder->GetCurrentFilename(), root + QStringLiteral("/2023/show.wav"));
}

// Settings go through a config into a second recorder. The same config is then changed by hand to
// try input numbers that the recorder would have to limit.
TEST_F(AircheckRecorderTest, SettingsReadBackAndTheInputIsLimited)
{
    Ref<IConfigValues> config = CreateConfigValues();
    fRecorder->fSeparation = 2;
    fRecorder->fCueSheetEnabled = true;
    TPlaylistItemTypes types;
    types.Include(pitJingle);
    fRecorder->fCueSheetItemTypes = types;
    fRecorder->WriteConfig(config);
    TAircheckRecorder loaded(Instance());
    loaded.ReadConfig(config);
    EXPECT_EQ(loaded.fSeparation, 2);
    EXPECT_TRUE(loaded.fCueSheetEnabled);
    EXPECT_EQ(loaded.fCueSheetItemTypes, types);
    EXPECT_EQ(loaded.fDefaultFolder, fRecorder->fDefaultFolder);
    EXPECT_EQ(loaded.GetEncoderSettings()->GetAudioFormat(), effWAV16);
    // Inputs run from 1 to 8: 9 is brought down to 8, 0 up to 1, and 3 stays. The same object
    // reads each time, so every read must replace the number before it.
    for (auto [stored, read] : { std::pair { 9, 8 }, std::pair { 0, 1 }, std::pair { 3, 3 } }) {
        config->WriteInteger(QStringLiteral("InputNumber"), stored);
        loaded.ReadConfig(config);
        EXPECT_EQ(loaded.GetInputNumber(), read);
    }
}

// Checks only the text, which is the remote ID, a blank and the command word; nothing is sent. The
// words are the ones ExecuteCommand takes in the tests above.
TEST_F(AircheckRecorderTest, ActionsSendTheirRemoteIDAndWord)
{
    Ref<TAircheckRecorderCloseAction> close(NewObject<TAircheckRecorderCloseAction>(Instance()));
    EXPECT_EQ(close->CommandText(), QStringLiteral("AIRCHECK CLOSE"));
    close->SetRemoteID(QStringLiteral("STUDIO2"));
    EXPECT_EQ(close->CommandText(), QStringLiteral("STUDIO2 CLOSE"));
    Ref<TAircheckRecorderOpenAction> open(NewObject<TAircheckRecorderOpenAction>(Instance()));
    EXPECT_EQ(open->CommandText(), QStringLiteral("AIRCHECK OPEN"));
    // The ID is spelled out so that a renamed class does not change it unnoticed.
    EXPECT_EQ(open->GetObjectClassID(), QStringLiteral("AircheckRecorderOpen"));
}

} // namespace
