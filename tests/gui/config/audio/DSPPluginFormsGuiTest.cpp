// The dialogs of the sound-processing plugins as windows on real plugins: every change
// reaches the plugin at once and Cancel puts back Enabled and every parameter (also after
// "Load Defaults"); the legacy plugin's own configuration stays out of reach while it is
// not loaded, and adding one asks for its file; the outside processor's form names the
// library it could not load and writes its advanced settings on OK; the chain page puts a
// new plugin into the live chain while its dialog is open and takes it out on Cancel; a
// downmix cell toggled reaches the plugin at once and Cancel restores the matrix; an LV2
// or LADSPA plug-in is run for its form when its chain does not run, its parameters
// reach it at once and are stored when the form closes, and adding one asks which.

#include "AudioConfigInstance.h"

#include "../../ModalAnswer.h"

#include "gui/config/audio/AudioConfigClasses.h"
#include "gui/config/audio/BassDSPPluginsConfigPageForm.h"
#include "gui/config/audio/BassVSTPluginConfigForm.h"
#include "gui/config/audio/BassWADSPPluginConfigForm.h"
#include "gui/config/audio/BaseParameterizedDSPPluginConfigForm.h"
#include "gui/config/audio/CustomDownmixDSPPluginConfigForm.h"
#include "gui/config/audio/ReturnKeyEdit.h"
#include "gui/config/audio/SelectPluginEffectForm.h"
#include "gui/config/audio/StereoToolDSPPluginConfigForm.h"

#include "gui/framework/PlaylistFileDialogs.h"
#include "gui/widgets/Peakmeter.h"

#include "audio/BassStreamDSPPluginList.h"
#include "audio/BassVSTPlugin.h"
#include "audio/BassWADSPPlugin.h"
#include "audio/CompressorDSPPlugin.h"
#include "audio/CustomDownmixDSPPlugin.h"
#include "audio/EchoDelayDSPPlugin.h"
#include "audio/StereoToolDSPPlugin.h"
#include "audio/StereoToolLibrary.h"

#include "core/ConfigIntf.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTableWidget>
#include <QTreeWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Each test builds a plugin with Make, opens its dialog with Open, works the widgets or calls the
// form's click handlers, and then reads the plugin back, so what is compared is the state of the
// plugin and not only what the form shows. The instance is started anew for every test. Forms and
// plugins are locals of the test bodies and are therefore gone before fInstance is destroyed.
class DSPPluginFormsGuiTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureWidgetApplication(); }
    DSPPluginFormsGuiTest() { fInstance.Start(true); }
    // The runner is set through a free function and outlives the test that set it. The runners
    // here capture locals by reference, so one left in place would reach into a finished test the
    // next time a file dialog is asked for.
    ~DSPPluginFormsGuiTest() override { SetFileDialogRunner({}); }

    // Builds the form on the plugin as the program does, through the class's New, and hands the
    // form to the caller. Resetting the pointer is therefore how a test closes a form for good.
    template <class TForm, class TPlugin> std::unique_ptr<TForm> Open(const Ref<TPlugin>& iPlugin)
    {
        return std::unique_ptr<TForm>(TBaseConfigForm::New<TForm>(
            nullptr, fInstance.Self(), Ref<IInterface>(iPlugin.get()), nullptr));
    }
    template <class T> Ref<T> Make() { return Ref<T>(NewObject<T>(fInstance.Self())); }
    // Replaces the whole text, because the old one is selected before the keys arrive, and
    // finishes with Return, so the edit takes the text over as it would from a user.
    static void Type(QLineEdit* iEdit, const QString& iText)
    {
        iEdit->setFocus();
        iEdit->selectAll();
        QTest::keyClicks(iEdit, iText);
        QTest::keyClick(iEdit, Qt::Key_Return);
    }

    TAudioConfigInstance fInstance;
};

} // namespace

TEST_F(DSPPluginFormsGuiTest, ParameterChangesReachThePluginAndCancelPutsAllBack)
{
    Ref<TEchoDelayDSPPlugin> plugin = Make<TEchoDelayDSPPlugin>();
    // These values and the untouched defaults (1.0 for parameter 1, 2.0 for parameter 3) are in
    // place before the form opens, which makes them the state that Cancel has to bring back at the
    // end.
    plugin->SetParameter(0, 0.5); // Dry Mix
    plugin->SetParameter(4, true); // Stereo link
    auto form = Open<TBaseParameterizedDSPPluginConfigForm>(plugin);
    EXPECT_EQ(form->windowTitle(),
        "Sound Processing Configuration - " + plugin->GetObjectClassDescription());
    const auto& rows = form->ParameterControls();
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0].EditBox->text(), "0.500");
    // The position is the share of the range times 1000: with a range of -2 to 2, the value 0.5
    // gives (0.5 + 2) / 4 * 1000 = 625.
    EXPECT_EQ(rows[0].TrackBar->value(), 625);
    // A yes/no parameter gets a check box and no slider, so code that walks the rows must test
    // TrackBar and CheckBox before using them.
    EXPECT_TRUE(rows[4].CheckBox && rows[4].CheckBox->isChecked());
    EXPECT_FALSE(rows[4].TrackBar);

    rows[1].TrackBar->setValue(1000); // Wet Mix to its maximum
    EXPECT_DOUBLE_EQ(plugin->GetParameter(1).toDouble(), 2.0);
    EXPECT_EQ(rows[1].EditBox->text(), "2.000");
    Type(rows[3].EditBox, "1,5"); // Delay
    EXPECT_DOUBLE_EQ(plugin->GetParameter(3).toDouble(), 1.5);
    // The delay runs from 0 to 60, so 1.5 lies at 1.5 / 60 * 1000 = 25. The slider follows typed
    // text just as the edit follows the slider above.
    EXPECT_EQ(rows[3].TrackBar->value(), 25);
    Type(rows[3].EditBox, "abc");
    EXPECT_DOUBLE_EQ(plugin->GetParameter(3).toDouble(), 1.5) << "no number keeps the value";
    // The edit does not keep the rejected text: it shows the plugin's value again, with three
    // decimals.
    EXPECT_EQ(rows[3].EditBox->text(), "1.500");
    Type(rows[3].EditBox, "99");
    EXPECT_DOUBLE_EQ(plugin->GetParameter(3).toDouble(), 60.0) << "clamped";
    QTest::mouseClick(rows[4].CheckBox, Qt::LeftButton);
    EXPECT_FALSE(plugin->GetParameter(4).toBool());
    QTest::mouseClick(form->cbEnabled, Qt::LeftButton);
    EXPECT_FALSE(plugin->GetEnabled()) << "Enabled follows the box at once";

    // The answer has to be arranged before the click, because the question is asked inside
    // btnDefaultValuesClick and that call does not return until it is answered.
    AnswerMessageBox(QMessageBox::No, nullptr);
    form->btnDefaultValuesClick();
    EXPECT_DOUBLE_EQ(plugin->GetParameter(3).toDouble(), 60.0) << "No changes nothing";
    QString question;
    AnswerMessageBox(QMessageBox::Yes, &question);
    form->btnDefaultValuesClick();
    EXPECT_EQ(question, "Load default values?");
    // Both values differ from what the plugin held just before (0.5 and 60.0), so they can only
    // come from the defaults being loaded.
    EXPECT_DOUBLE_EQ(plugin->GetParameter(0).toDouble(), 0.0);
    EXPECT_DOUBLE_EQ(plugin->GetParameter(3).toDouble(), 2.0);
    EXPECT_EQ(rows[3].EditBox->text(), "2.000");

    // Cancel goes back to the state at opening and not to the defaults just loaded: parameter 0
    // goes from 0.0 to 0.5. The delay was at its default when the form opened, so 2.0 is right for
    // it either way.
    form->CancelClick();
    EXPECT_TRUE(plugin->GetEnabled());
    const TDSPParameterValues back = plugin->GetAllParameters();
    EXPECT_DOUBLE_EQ(back[0].toDouble(), 0.5);
    EXPECT_DOUBLE_EQ(back[1].toDouble(), 1.0);
    EXPECT_DOUBLE_EQ(back[3].toDouble(), 2.0);
    EXPECT_TRUE(back[4].toBool());
}

TEST_F(DSPPluginFormsGuiTest, LevelSlidersStopAtTheBoundAndReturnStaysInTheEdit)
{
    Ref<TCompressorDSPPlugin> plugin = Make<TCompressorDSPPlugin>();
    auto form = Open<TBaseParameterizedDSPPluginConfigForm>(plugin);
    const auto& rows = form->ParameterControls();
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows[0].UnitLabel->text(), "dB");
    // The right end of a level slider may lie above what the parameter allows. The value is then
    // cut to the maximum, as in the scale test, where position 1000 on a range of -200 to 0 gives
    // 0.0.
    rows[0].TrackBar->setValue(1000);
    EXPECT_DOUBLE_EQ(plugin->GetParameter(0).toDouble(), 0.0) << "the threshold's maximum is 0";
    // The form must be on screen here, since isVisible is false for a window that was not shown
    // and the check after Return would then say nothing.
    form->show();
    Type(rows[0].EditBox, "-6.5");
    EXPECT_DOUBLE_EQ(plugin->GetParameter(0).toDouble(), -6.5);
    EXPECT_TRUE(form->isVisible()) << "Return does not press OK";
    // OK keeps what the plugin already has, in contrast to Cancel, which would put the opening
    // value back.
    form->OkClick();
    EXPECT_DOUBLE_EQ(plugin->GetParameter(0).toDouble(), -6.5);
}

TEST_F(DSPPluginFormsGuiTest, LegacyPluginFormOffersItsWindowOnlyWhenLoadedAndAsksForTheFile)
{
    Ref<TBassWADSPPlugin> plugin = Make<TBassWADSPPlugin>();
    plugin->SetFilename(QStringLiteral("/plugins/dsp_x.dll"));
    // Starting disabled makes the click below turn the plugin on, so Cancel has a change to take
    // back.
    plugin->SetEnabled(false);
    auto form = Open<TBassWADSPPluginConfigForm>(plugin);
    EXPECT_FALSE(form->btnConfig->isEnabled());
    EXPECT_TRUE(form->lblFilename->text().contains("/plugins/dsp_x.dll"));
    QTest::mouseClick(form->cbEnabled, Qt::LeftButton);
    EXPECT_TRUE(plugin->GetEnabled());
    EXPECT_FALSE(form->btnConfig->isEnabled()) << "not attached, not loaded";
    EXPECT_TRUE(form->btnConfig->toolTip().contains("not supported on this platform"));
    form->CancelClick();
    EXPECT_FALSE(plugin->GetEnabled());

    // The class record carries PreConfigure, the step that runs before a newly added plugin gets
    // its dialog. Its result says whether adding goes on.
    const TConfigFormClass& c = TBassWADSPPluginConfigForm::Class();
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("dsp_new.dll"));
    // Leaves an empty file on disk. The temporary QFile closes it at the end of the statement,
    // before PreConfigure looks for it.
    QFile(file).open(QIODevice::WriteOnly);
    QString filter;
    // An empty result stands for a cancelled file dialog. The runner also notes the filter, which
    // shows that the dialog was really asked for.
    SetFileDialogRunner([&](const TFileDialogRequest& iRequest) {
        filter = iRequest.Filter;
        return TFileDialogResult {};
    });
    // The same plugin goes through all three attempts, so a refused one must leave it fit for the
    // next.
    Ref<TBassWADSPPlugin> added = Make<TBassWADSPPlugin>();
    EXPECT_FALSE(c.PreConfigure(fInstance.Self(), Ref<IInterface>(added.get()), nullptr));
    EXPECT_EQ(filter, "Winamp DSP plugins (*.dll)|*.dll");
    SetFileDialogRunner([&](const TFileDialogRequest&) {
        return TFileDialogResult { true, { dir.filePath(QStringLiteral("missing.dll")) }, 1 };
    });
    EXPECT_FALSE(c.PreConfigure(fInstance.Self(), Ref<IInterface>(added.get()), nullptr))
        << "the file must exist";
    SetFileDialogRunner([&](const TFileDialogRequest&) {
        return TFileDialogResult { true, { file }, 1 };
    });
    EXPECT_TRUE(c.PreConfigure(fInstance.Self(), Ref<IInterface>(added.get()), nullptr));
    EXPECT_EQ(added->GetFilename(), file);
}

TEST_F(DSPPluginFormsGuiTest, ProcessorFormNamesTheMissingLibraryAndWritesItsSettingsOnOK)
{
    // The path leads nowhere, so the test does not depend on whether the library is installed. It
    // is written before the plugin is made, so that no other path can be tried first.
    fInstance.fConfig->WriteString(QStringLiteral("Quorvane"), QStringLiteral("StereoTool"),
        QStringLiteral("Library"), QStringLiteral("/nonexistent/libgeneric_stereo_tool.so"));
    Ref<TStereoToolDSPPlugin> plugin = Make<TStereoToolDSPPlugin>();
    ASSERT_FALSE(plugin->GetHandle());
    Ref<IConfigValues> config = plugin->GetConfig();
    config->WriteOnOff(QStringLiteral("LoadPreset"), true);
    // Without the library there is no list of built-in presets to choose from. The number must
    // still survive OK, or opening the form on a machine without the library would lose the user's
    // choice.
    config->WriteInteger(QStringLiteral("BuiltInPreset"), 3);
    config->WriteString(QStringLiteral("PresetFileSettings"), QStringLiteral("TotalIni"));
    plugin->SetConfig(config);

    auto form = Open<TStereoToolDSPPluginConfigForm>(plugin);
    EXPECT_EQ(form->pnlST->text(), "Error loading " + TStereoToolLibrary::Path());
    EXPECT_FALSE(TStereoToolLibrary::Path().isEmpty());
    EXPECT_TRUE(form->cbLoadPreset->isChecked());
    EXPECT_EQ(form->cbPresetFileSettings->count(), 4);
    // The stored word and the shown text differ: TotalIni appears as "Entire file", and index 1,
    // chosen below, is stored as AudioFM.
    EXPECT_EQ(form->cbPresetFileSettings->currentText(), "Entire file");
    EXPECT_EQ(form->edProcessFMBufferSize->text(), "0");

    form->cbPresetFileSettings->setCurrentIndex(1);
    form->edPresetFilename->setText(QStringLiteral("/srv/presets/morning.sts"));
    form->cbProcessFM->setChecked(true);
    form->edProcessFMBufferSize->setText(QStringLiteral("4096"));
    form->OkClick();
    config = plugin->GetConfig();
    EXPECT_EQ(config->ReadInteger(QStringLiteral("BuiltInPreset"), -1), 3)
        << "kept without the library's list";
    EXPECT_EQ(config->ReadString(QStringLiteral("PresetFileSettings"), {}), "AudioFM");
    EXPECT_EQ(config->ReadString(QStringLiteral("PresetFilename"), {}), "/srv/presets/morning.sts");
    EXPECT_TRUE(config->ReadOnOff(QStringLiteral("ProcessFM"), false));
    EXPECT_EQ(config->ReadInteger(QStringLiteral("ProcessFMBufferSize"), 0), 4096);
}

TEST_F(DSPPluginFormsGuiTest, ChainPageAddsFirstAndTakesTheNewPluginOutOnCancel)
{
    RegisterAudioConfigClasses(fInstance.fFactory);
    Ref<IBassStreamDSPPluginList> list(NewObject<TBassStreamDSPPluginList>(fInstance.Self(), true));
    // One plugin is already in the chain, so the count should go from 1 to 2 while the dialog is
    // open and back to 1 after Cancel.
    list->Add(Ref<IInterface>(Make<TCompressorDSPPlugin>().get()));
    std::unique_ptr<TBassDSPPluginsConfigPageForm> page(
        TBaseConfigPageForm::New<TBassDSPPluginsConfigPageForm>(nullptr, true, fInstance.Self()));
    page->SetList(list);
    ASSERT_TRUE(page->fPeakmeterIn);
    EXPECT_FALSE(page->fPeakmeterIn->LevelInfo()) << "a chain on no channel has no levels";

    // The dialog of the new plugin is up while the plugin is in the chain; Cancel it.
    int countWhileOpen = -1;
    // AddItem runs a modal dialog and does not return until that is closed, so the dialog has to
    // be answered from a timer started beforehand. It fires inside the dialog's own event loop.
    auto* timer = new QTimer(qApp);
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, qApp, [&, timer, tries] {
        auto* form = qobject_cast<TBaseConfigForm*>(QApplication::activeModalWidget());
        // Waits for the dialog, but gives up after 3000 ticks of 10 ms, about 30 seconds.
        if (!form && ++*tries < 3000)
            return;
        timer->stop();
        timer->deleteLater();
        // The count is read before Cancel, since Cancel takes the plugin out again.
        countWhileOpen = list->GetCount();
        if (form)
            form->CancelClick();
    });
    timer->start(10);
    page->AddItem(Ref<IInterface>(Make<TEchoDelayDSPPlugin>().get()));
    EXPECT_EQ(countWhileOpen, 2) << "added before its dialog opened";
    EXPECT_EQ(list->GetCount(), 1) << "and taken out on Cancel";
}

TEST_F(DSPPluginFormsGuiTest, DownmixCellsReachThePluginAtOnceAndCancelRestoresTheMatrix)
{
    Ref<TCustomDownmixDSPPlugin> plugin = Make<TCustomDownmixDSPPlugin>();
    // A copy and not a reference, so the toggles below cannot change what the final comparison
    // uses.
    const TDownmixMatrix original = plugin->GetMatrix();
    auto form = Open<TCustomDownmixDSPPluginConfigForm>(plugin);
    ASSERT_EQ(form->vstMatrix->rowCount(), 30);
    ASSERT_EQ(form->vstMatrix->columnCount(), 30);
    // A cell shows text where the input goes into the output and is empty where it does not. Rows
    // are outputs and columns are inputs.
    EXPECT_EQ(form->vstMatrix->item(0, 0)->text().isEmpty(), !original[0][0]);
    form->Toggle(0, 1); // input 2 into output 1
    EXPECT_EQ(plugin->GetMatrix()[0][1], !original[0][1]);
    // If the cell was off, it is on now and has text, so isEmpty is false, just like the original
    // value. The check holds for either starting state.
    EXPECT_EQ(form->vstMatrix->item(0, 1)->text().isEmpty(), original[0][1]);
    form->vstMatrix->setCurrentCell(29, 29);
    QTest::keyClick(form->vstMatrix, Qt::Key_Space);
    EXPECT_EQ(plugin->GetMatrix()[29][29], !original[29][29]) << "Space toggles the current cell";
    form->CancelClick();
    EXPECT_EQ(plugin->GetMatrix(), original);
}

TEST_F(DSPPluginFormsGuiTest, PlugInFormRunsThePlugInAndItsValuesAreStoredWhenItCloses)
{
    Ref<TBassVSTPlugin> plugin = Make<TBassVSTPlugin>();
    plugin->SetFilename(QStringLiteral("/usr/lib/ladspa/amp.so"));
    plugin->SetPlugin(QStringLiteral("amp_stereo"));
    {
        Ref<IConfigValues> config = plugin->GetConfig();
        // Stored before the plug-in runs, so the form showing 0.5 proves that the stored value was
        // applied when it was started.
        config->WriteString(QStringLiteral("Param0"), QStringLiteral("0.5"));
        plugin->SetConfig(config);
    }
    auto form = Open<TBassVSTPluginConfigForm>(plugin);
    // The plugin is in no chain, so a handle here means that the form itself started the plug-in.
    ASSERT_NE(plugin->GetHandle(), 0u) << form->lblMessage->text().toStdString();
    ASSERT_EQ(form->fValues.size(), 1u);
    EXPECT_DOUBLE_EQ(form->fValues[0]->value(), 0.5);
    EXPECT_TRUE(form->lblPlugin->text().contains("amp_stereo"));
    // Home takes the slider to its lowest position through the keyboard, as a user would, and not
    // by setting the value in code.
    QTest::keyClick(form->fSliders[0], Qt::Key_Home);
    EXPECT_FLOAT_EQ(plugin->GetParam(0), float(form->fValues[0]->minimum())) << "heard at once";
    EXPECT_DOUBLE_EQ(form->fValues[0]->value(), form->fValues[0]->minimum()) << "the box follows";
    form->fValues[0]->setValue(2.0);
    EXPECT_FLOAT_EQ(plugin->GetParam(0), 2.0f);
    EXPECT_GT(form->fSliders[0]->value(), 0) << "the slider follows";
    // Closing alone stores the values: neither OK nor Cancel is pressed here. The configuration is
    // read only afterwards, when the plug-in no longer runs.
    form.reset();
    EXPECT_EQ(plugin->GetHandle(), 0u) << "what the form ran stops with it";
    EXPECT_EQ(plugin->GetConfig()->ReadString(QStringLiteral("Param0"), {}), "2");

    // A file that cannot be loaded still gets a form, with the message in place of the parameter
    // rows.
    Ref<TBassVSTPlugin> broken = Make<TBassVSTPlugin>();
    broken->SetFilename(QStringLiteral("/nowhere/gone.so"));
    auto error = Open<TBassVSTPluginConfigForm>(broken);
    EXPECT_TRUE(error->lblMessage->text().startsWith("Error loading plug-in. /nowhere/gone.so"))
        << error->lblMessage->text().toStdString();
    EXPECT_TRUE(error->fValues.empty());
}

TEST_F(DSPPluginFormsGuiTest, AddingAPlugInAsksWhichAndCancelAddsNothing)
{
    TSelectPluginEffectForm select(nullptr, TSelectPluginEffectForm::Installed());
    QTest::keyClicks(select.edFilter, QStringLiteral("amp.so"));
    ASSERT_FALSE(select.Selected().Filename.isEmpty());
    EXPECT_EQ(select.Selected().Filename, "/usr/lib/ladspa/amp.so");
    // The keys are added to the text already there, so the filter becomes
    // "amp.so-nothing-like-this" and matches no entry.
    QTest::keyClicks(select.edFilter, QStringLiteral("-nothing-like-this"));
    EXPECT_TRUE(select.Selected().Filename.isEmpty());
    EXPECT_FALSE(select.btnsDialog->button(QDialogButtonBox::Ok)->isEnabled());

    // The chooser comes up from the class's step before a new plugin is configured.
    auto answer = [](bool iAccept, const QString& iFilter) {
        auto* timer = new QTimer(qApp);
        auto tries = std::make_shared<int>(0);
        // Everything is captured by value, because answer returns before the chooser comes up and
        // its arguments are gone by the time the timer fires.
        QObject::connect(timer, &QTimer::timeout, qApp, [=] {
            // The chooser scans the system's plug-ins on a worker thread: answer once it has.
            auto* form = qobject_cast<TSelectPluginEffectForm*>(QApplication::activeModalWidget());
            if ((!form || form->IsScanning()) && ++*tries < 3000)
                return;
            timer->stop();
            timer->deleteLater();
            if (!form)
                return;
            form->edFilter->setText(iFilter);
            if (iAccept)
                form->accept();
            else
                form->reject();
        });
        timer->start(10);
    };
    const TConfigFormClass& c = TBassVSTPluginConfigForm::Class();
    Ref<TBassVSTPlugin> added = Make<TBassVSTPlugin>();
    // The answer is set up first, since PreConfigure blocks in the modal chooser until the timer
    // closes it.
    answer(false, {});
    EXPECT_FALSE(c.PreConfigure(fInstance.Self(), Ref<IInterface>(added.get()), nullptr));
    EXPECT_TRUE(added->GetFilename().isEmpty());
    answer(true, QStringLiteral("Simple amplifier"));
    EXPECT_TRUE(c.PreConfigure(fInstance.Self(), Ref<IInterface>(added.get()), nullptr));
    // An LV2 plug-in is named by its URI alone, which goes into the file name and leaves the
    // plugin name empty. The LADSPA one in the test above needs both a file and a name within it.
    EXPECT_EQ(added->GetFilename(), "http://plugin.org.uk/swh-plugins/amp");
    EXPECT_TRUE(added->GetPlugin().isEmpty());
}
