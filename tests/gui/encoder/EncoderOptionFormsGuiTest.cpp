// The option dialogs of the encoder's screen objects and the forms of its actions, on the
// real windows and actions: each saves, untouched, exactly what it loaded, and what is
// typed or ticked reaches the window or the action; the recorder dialog hands its format
// copy over only on save and keeps a separation that is not a number as it was.

#include "EncoderWindowFixture.h"

#include "gui/config/encoder/AircheckRecorderActionConfigForm.h"
#include "gui/config/encoder/EncoderSwitchInputActionConfigForm.h"
#include "gui/encoder/AircheckRecorderToolWindowConfigForm.h"
#include "gui/encoder/AircheckRecorderToolWindowForm.h"
#include "gui/encoder/EncoderStatusToolWindowConfigForm.h"
#include "gui/encoder/EncoderStatusToolWindowForm.h"

#include "encoder/AircheckRecorder.h"
#include "encoder/AircheckRecorderActions.h"
#include "encoder/AircheckRecorderModule.h"
#include "encoder/EncoderActions.h"

#include "audio/BassFileEncoderSettingsIntf.h"
#include "core/ConfigIntf.h"
#include "core/SerializableIntf.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTest>

#include <memory>

namespace {

using namespace encodertest;

// Works on two kinds of target: windows, which Dialog opens for editing, and actions, which Form
// opens. The tests read a target's stored settings, press OK in an untouched dialog and compare
// the settings again, then change controls in a fresh dialog and look at the target itself. For
// windows the settings come from Lines, for the switch action from GetXML. A window is declared
// before its dialog, so it outlives the dialog that was given its address.
class EncoderOptionFormsTest : public EncoderWindowTest {
protected:
    // The window's settings as sorted "key=value" lines.
    static QStringList Lines(TBaseToolWindowForm& iWindow)
    {
        // Sorting keeps the comparison of two snapshots independent of the order in which the
        // configuration lists its items.
        const Ref<IConfigValues> config = iWindow.GetConfig();
        QStringList lines;
        for (int i = 0; i < config->GetCount(); ++i)
            lines << config->GetItem(i);
        lines.sort();
        return lines;
    }
    template <class F> std::unique_ptr<F> Dialog(TBaseToolWindowForm& iWindow)
    {
        // The caller owns the dialog. When a second one is assigned to the same variable, it is
        // built first and the earlier one is deleted afterwards, so it loads what the earlier
        // OkClick left in the window.
        return std::unique_ptr<F>(TBaseConfigForm::New<F>(nullptr, &iWindow, Instance()));
    }
    template <class F> std::unique_ptr<F> Form(const Ref<IInterface>& iAction)
    {
        // The action forms take the instance second and the action third, while the window dialogs
        // take the window second and the instance third.
        return std::unique_ptr<F>(TBaseConfigForm::New<F>(nullptr, Instance(), iAction, nullptr));
    }
};

TEST_F(EncoderOptionFormsTest, TheStatusDialogEditsTheWindowsOptions)
{
    AddEncoderModule();
    TEncoderStatusToolWindowForm window(nullptr, Instance());
    // With this option off, the loaded state mixes a checked and an unchecked row, so a dialog
    // that showed all rows alike would fail below.
    window.SetOption(stwoShowLineButton, false);
    const QStringList loaded = Lines(window);

    auto dialog = Dialog<TEncoderStatusToolWindowConfigForm>(window);
    QListWidget* options = dialog->OptionsList();
    // Must stop the test on a mismatch, because item() returns null for a row that does not exist
    // and the next lines dereference it.
    ASSERT_EQ(options->count(), 3);
    EXPECT_EQ(options->item(0)->checkState(), Qt::Checked);
    EXPECT_EQ(options->item(1)->checkState(), Qt::Unchecked);
    dialog->OkClick();
    EXPECT_EQ(Lines(window), loaded);

    dialog = Dialog<TEncoderStatusToolWindowConfigForm>(window);
    dialog->OptionsList()->item(0)->setCheckState(Qt::Unchecked);
    dialog->OptionsList()->item(2)->setCheckState(Qt::Checked);
    dialog->OkClick();
    EXPECT_FALSE(window.Option(stwoShowMicButton));
    EXPECT_TRUE(window.Option(stwoAlwaysShowLevel));
    // The window is never shown, so isVisible would be false in any case; isVisibleTo tells
    // whether the panel itself was hidden. The line button was off from the start and the
    // microphone button has just been unticked.
    EXPECT_FALSE(window.ButtonPanel()->isVisibleTo(&window)) << "neither button";
}

TEST_F(EncoderOptionFormsTest, TheRecorderDialogEditsTheRecordersSettings)
{
    // Initialize is matched by Finalize in the last statement. The checks in between are all
    // EXPECT, so a failing one does not return early and skip it; an ASSERT would.
    Ref<TAircheckRecorderModule> module(NewObject<TAircheckRecorderModule>(Instance()));
    module->Initialize();
    TAircheckRecorderToolWindowForm window(nullptr, Instance());
    Ref<IConfigValues> config = window.GetConfig();
    // Each line is split at its first equals sign: "InputNumber=3" gives the key "InputNumber" and
    // the value "3", and any further equals sign would stay in the value.
    for (const char* line : { "InputNumber=3", "Separation=2", "DefaultFolder=/srv/aircheck",
             "FilenameFormat=%Y/%M%D-%h", "CueSheetEnabled=on", "CueSheetItemTypes=Music",
             "AudioFormat=WAV16", "RemoteID=AIRCHECK2" })
        config->WriteString(QString::fromLatin1(line).section(u'=', 0, 0),
            QString::fromLatin1(line).section(u'=', 1));
    window.SetConfig(config);
    // Read back from the window instead of taken from the literals above, so the comparison covers
    // every setting the window writes, in its own notation.
    const QStringList loaded = Lines(window);

    auto dialog = Dialog<TAircheckRecorderToolWindowConfigForm>(window);
    EXPECT_EQ(dialog->cbInput->count(), 8);
    EXPECT_EQ(dialog->cbInput->currentText(), QStringLiteral("Aircheck Input 3"));
    EXPECT_EQ(dialog->edSeparation->text(), QStringLiteral("2"));
    EXPECT_EQ(dialog->edDefaultFolder->text(), QStringLiteral("/srv/aircheck"));
    EXPECT_TRUE(dialog->cbCueSheetEnabled->isChecked());
    EXPECT_FALSE(dialog->lblFileFormat->text().isEmpty());
    dialog->OkClick();
    EXPECT_EQ(Lines(window), loaded);

    dialog = Dialog<TAircheckRecorderToolWindowConfigForm>(window);
    // The list index counts from zero and the input number from one: index 7, the last of the
    // eight entries, is saved as input 8.
    dialog->cbInput->setCurrentIndex(7);
    dialog->edSeparation->clear();
    // Sent as key presses, since setText would bypass the filtering of typed input. Of "x5" only
    // the 5 remains, which is saved as the number 5.
    QTest::keyClicks(dialog->edSeparation, QStringLiteral("x5"));
    dialog->edFilenameFormat->setText(QStringLiteral("%Y%M%D"));
    dialog->EncoderSettings()->SetAudioFormat(effFLAC);
    EXPECT_EQ(window.Recorder().GetEncoderSettings()->GetAudioFormat(), effWAV16)
        << "a copy until saved";
    dialog->OkClick();
    EXPECT_EQ(window.Recorder().GetInputNumber(), 8);
    EXPECT_EQ(window.Recorder().fSeparation, 5) << "the letter was refused";
    EXPECT_EQ(window.Recorder().fFilenameFormat, QStringLiteral("%Y%M%D"));
    EXPECT_EQ(window.Recorder().GetEncoderSettings()->GetAudioFormat(), effFLAC);
    // The second dialog did not touch this field, so saving the other edits must leave it alone.
    EXPECT_EQ(window.RemoteID(), QStringLiteral("AIRCHECK2"));
    module->Finalize();
}

TEST_F(EncoderOptionFormsTest, TheActionFormsKeepAndSaveTheirFields)
{
    Ref<TEncoderSwitchInputAction> action(NewObject<TEncoderSwitchInputAction>(Instance()));
    action->SetInput(eiLine);
    action->SetNewState(false);
    // This interface belongs to the same action, so calling GetXML again after OkClick reads the
    // fields as the form left them.
    const Ref<ISerializable> switchFields = Supports<ISerializable>(
        Ref<IInterface>(static_cast<IEncoderSwitchInputAction*>(action.get())));
    const QString loaded = switchFields->GetXML();
    const Ref<IInterface> object(static_cast<IEncoderSwitchInputAction*>(action.get()));
    auto form = Form<TEncoderSwitchInputActionConfigForm>(object);
    EXPECT_EQ(form->cbInput->count(), kEncoderInputCount);
    EXPECT_TRUE(form->rbOff->isChecked());
    form->OkClick();
    EXPECT_EQ(switchFields->GetXML(), loaded);
    form = Form<TEncoderSwitchInputActionConfigForm>(object);
    // The enumerator serves as the list index, so the form has to list the inputs in the order of
    // the enumeration.
    form->cbInput->setCurrentIndex(eiAux);
    form->rbOn->setChecked(true);
    form->OkClick();
    EXPECT_EQ(action->GetInput(), eiAux);
    EXPECT_TRUE(action->GetNewState());

    Ref<TAircheckRecorderCloseAction> close(NewObject<TAircheckRecorderCloseAction>(Instance()));
    const Ref<IInterface> closeObject(static_cast<IAircheckRecorderAction*>(close.get()));
    auto closeForm = Form<TBaseAircheckRecorderActionConfigForm>(closeObject);
    // The test sets no ID on the new action, so this is the value it starts with.
    EXPECT_EQ(closeForm->edRemoteID->text(), QStringLiteral("AIRCHECK"));
    closeForm->edRemoteID->setText(QStringLiteral("STUDIOB"));
    closeForm->OkClick();
    // The command text is built from the ID and the verb with a space between them, so the edited
    // ID shows up at its front.
    EXPECT_EQ(close->CommandText(), QStringLiteral("STUDIOB CLOSE"));
}

} // namespace
