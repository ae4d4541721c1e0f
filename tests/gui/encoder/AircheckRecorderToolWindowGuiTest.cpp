// The aircheck recorder screen object on a routed record input: its buttons follow the
// recorder's state as the toolbar and remote commands drive it, the status line shows the
// file, a refused command is logged and changes nothing, and the settings go through the
// window's configuration.

#include "../../encoder/EncoderTestSupport.h"
#include "../GuiFixture.h"

#include "gui/encoder/AircheckRecorderToolWindowForm.h"

#include "gui/framework/CoreGUIModule.h"

#include "encoder/AircheckRecorder.h"
#include "encoder/AircheckRecorderModule.h"

#include "audio/intf/AudioRoutingIntf.h"
#include "audio/BassFileEncoderSettingsIntf.h"
#include "core/ConfigIntf.h"

#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

using namespace encodertest;

// Sets up what the recorder window works with: a widget application, a clock the test controls,
// the GUI and recorder modules, and a record input routed to a device. All of it is done in the
// constructor, so a test can create its form right away.
class AircheckRecorderWindowTest : public EncoderTest {
protected:
    AircheckRecorderWindowTest()
    {
        EnsureWidgetApplication();
        // The clock is handed over as a pointer to a member, so it has to be taken back before
        // this object goes away.
        TEngineClock::Set(&fTime);
        fGUI = Ref<TCoreGUIModule>(NewObject<TCoreGUIModule>(Instance()));
        // The module is entered in the instance's list before it is initialized.
        fInstance.fModules->Add(Ref<IModule>(fGUI.get()));
        fGUI->Initialize();
        fRecorderModule
            = Ref<TAircheckRecorderModule>(NewObject<TAircheckRecorderModule>(Instance()));
        fRecorderModule->Initialize();
        fInstance.GetRecordRouting()->SetSingleAssignment(
            QStringLiteral("Aircheck_Input1"), QStringLiteral("BASS:0"));
    }
    // The body runs while the members still exist, so the clock pointer is cleared before fTime is
    // destroyed.
    ~AircheckRecorderWindowTest() override
    {
        fGUI->Finalize();
        TEngineClock::Set(nullptr);
    }
    // The window's buttons that can be pressed, in toolbar order.
    static QString Enabled(TAircheckRecorderToolWindowForm& iForm)
    {
        // One digit for each button, in the order Record, Pause, Open, Close: "1001" means that
        // Record and Close can be pressed.
        QString result;
        for (auto button : { artbRecord, artbPause, artbOpen, artbClose })
            result += iForm.Button(button)->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
        return result;
    }

    TFixedEngineClock fTime;
    QTemporaryDir fFolder;
    Ref<TCoreGUIModule> fGUI;
    Ref<TAircheckRecorderModule> fRecorderModule;
};

TEST_F(AircheckRecorderWindowTest, ButtonsFollowTheStateAsCommandsAndClicksDriveIt)
{
    TAircheckRecorderToolWindowForm form(nullptr, Instance());
    EXPECT_EQ(form.RemoteID(), QStringLiteral("AIRCHECK"));
    // The values are changed in this object and take effect through SetConfig; the assertion on
    // the audio format shows that they arrived.
    Ref<IConfigValues> config = form.GetConfig();
    config->WriteString(QStringLiteral("DefaultFolder"), fFolder.path());
    config->WriteString(QStringLiteral("AudioFormat"), QStringLiteral("WAV16"));
    // This second is counted in the time shown after the pause: 2 s of recording plus 1 s gives
    // (0:03).
    config->WriteInteger(QStringLiteral("Separation"), 1);
    form.SetConfig(config);
    ASSERT_EQ(form.Recorder().GetEncoderSettings()->GetAudioFormat(), effWAV16);
    EXPECT_EQ(Enabled(form), QStringLiteral("0010")) << "only Open";
    EXPECT_EQ(form.StatusLabel()->text(), QString());

    form.DoExecuteCommand(QStringLiteral("OPEN"));
    EXPECT_EQ(Enabled(form), QStringLiteral("1001")) << "Record and Close";
    EXPECT_EQ(form.StatusLabel()->text(), QStringLiteral("(0:00) 20230802-100000.wav"));
    // From here real clicks take turns with commands, and both have to leave the buttons in step
    // with the recorder's state.
    QTest::mouseClick(form.Button(artbRecord), Qt::LeftButton);
    EXPECT_EQ(form.Recorder().GetState(), asActive);
    EXPECT_EQ(Enabled(form), QStringLiteral("0100")) << "only Pause";
    EXPECT_TRUE(form.Button(artbRecord)->isChecked());
    Run(2000);
    QTest::mouseClick(form.Button(artbPause), Qt::LeftButton);
    EXPECT_EQ(form.Recorder().GetState(), asPaused);
    EXPECT_EQ(form.StatusLabel()->text(), QStringLiteral("(0:03) 20230802-100000.wav"))
        << "two seconds recorded and the separation's one";

    // Emptied here, so that the refusal looked for below can only come from the two commands that
    // follow.
    fInstance.fLog.Clear();
    form.DoExecuteCommand(QStringLiteral("CLOSE"));
    // The path lies outside the DefaultFolder set above. The recorder stays as CLOSE left it, and
    // the buttons are those from before the first OPEN.
    form.DoExecuteCommand(QStringLiteral("OPEN /etc/passwd"));
    EXPECT_EQ(form.Recorder().GetState(), asNotInitialized);
    EXPECT_TRUE(fInstance.fLog.Lines().join('\n').contains(
        QStringLiteral("outside the recordings folder")));
    EXPECT_EQ(Enabled(form), QStringLiteral("0010"));
}

} // namespace
