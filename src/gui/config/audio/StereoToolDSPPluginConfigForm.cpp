/*
 * Edits the preset and the FM output of the sound processor plugin in a second tab beside the base
 * form's settings. The constructor only builds widgets; FormCreate then fills the fixed list of
 * file settings, and DoLoad lists the processor's built-in presets and shows the values in the
 * plugin's config. DoSave writes the same keys back from the widgets and hands the config to the
 * plugin. DoLoad selects a file setting by row, so FormCreate has to fill that list first.
 */
#include "gui/config/audio/StereoToolDSPPluginConfigForm.h"

#include "gui/framework/PlaylistFileDialogs.h"

#include "audio/StereoToolDSPPlugin.h"
#include "audio/StereoToolLibrary.h"

#include "core/ConfigIntf.h"
#include "core/EnumRoutines.h"
#include "core/Translate.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
const TEnumTypeInfo* SettingsType()
{
    return &EnumTypeInfo<TStereoToolSettingsType>();
}
} // namespace

const TConfigFormClass& TStereoToolDSPPluginConfigForm::Class()
{
    // Built on the first call and kept until the program ends, so the address that the constructor
    // passes to the base stays valid.
    static const TConfigFormClass sClass = ConfigFormClassOf<TStereoToolDSPPluginConfigForm>(
        "TStereoToolDSPPluginConfigForm", TBaseBassDSPPluginConfigForm::Class(),
        { IStereoToolDSPPlugin::IID }, "Sound Processing Configuration");
    return sClass;
}

TStereoToolDSPPluginConfigForm::TStereoToolDSPPluginConfigForm(QWidget* iOwner,
    const Ref<IInstanceData>& iInstance, const Ref<IInterface>& iObject, TEditContext iContext)
    : TBaseBassDSPPluginConfigForm(iOwner, iInstance, iObject, iContext, &Class())
{
    pnlST = new QLabel(tsSettings);
    pnlST->setObjectName(QStringLiteral("pnlST"));
    pnlST->setAlignment(Qt::AlignCenter);
    pnlST->setWordWrap(true);
    pnlST->setFrameShape(QFrame::StyledPanel);
    pnlST->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // The stretch of 1 gives the label the height left over in the tab, so a long message can
    // wrap.
    SettingsLayout()->addWidget(pnlST, 1);

    tsAdvanced = new QWidget(pcMain);
    tsAdvanced->setObjectName(QStringLiteral("tsAdvanced"));
    pcMain->addTab(tsAdvanced, _("Advanced"));
    auto* advanced = new QVBoxLayout(tsAdvanced);

    auto* presets = new QGroupBox(_("Presets"), tsAdvanced);
    auto* presetsForm = new QFormLayout(presets);
    cbLoadPreset = new QCheckBox(_("Load a specific preset at startup"), presets);
    cbLoadPreset->setObjectName(QStringLiteral("cbLoadPreset"));
    presetsForm->addRow(cbLoadPreset);
    cbeBuiltInPreset = new QComboBox(presets);
    cbeBuiltInPreset->setObjectName(QStringLiteral("cbeBuiltInPreset"));
    cbeBuiltInPreset->setMaxVisibleItems(24);
    presetsForm->addRow(_("Built-in preset:"), cbeBuiltInPreset);
    presetsForm->addRow(new QLabel(_("or"), presets));
    auto* file = new QWidget(presets);
    auto* fileLayout = new QHBoxLayout(file);
    fileLayout->setContentsMargins(0, 0, 0, 0);
    edPresetFilename = new QLineEdit(file);
    edPresetFilename->setObjectName(QStringLiteral("edPresetFilename"));
    fileLayout->addWidget(edPresetFilename, 1);
    btnPresetFilenameSelect = new QPushButton(QStringLiteral("..."), file);
    btnPresetFilenameSelect->setObjectName(QStringLiteral("btnPresetFilenameSelect"));
    // In a dialog a push button is auto-default, and Enter in one of the fields could open the
    // file chooser.
    btnPresetFilenameSelect->setAutoDefault(false);
    btnPresetFilenameSelect->setToolTip(_("Settings file"));
    fileLayout->addWidget(btnPresetFilenameSelect);
    presetsForm->addRow(_("Settings file:"), file);
    cbPresetFileSettings = new QComboBox(presets);
    cbPresetFileSettings->setObjectName(QStringLiteral("cbPresetFileSettings"));
    presetsForm->addRow(_("Settings to load:"), cbPresetFileSettings);
    advanced->addWidget(presets);

    auto* options = new QGroupBox(_("Options"), tsAdvanced);
    auto* optionsForm = new QFormLayout(options);
    cbProcessFM = new QCheckBox(_("Use FM output (MPX)"), options);
    cbProcessFM->setObjectName(QStringLiteral("cbProcessFM"));
    optionsForm->addRow(cbProcessFM);
    edProcessFMBufferSize = new QLineEdit(QStringLiteral("0"), options);
    edProcessFMBufferSize->setObjectName(QStringLiteral("edProcessFMBufferSize"));
    // The validator limits typing to 0 through 1073741824, which fits a 32-bit integer. It does
    // not check text set by the program and lets the field be left empty, so DoSave converts and
    // clamps once more.
    edProcessFMBufferSize->setValidator(new QIntValidator(0, 1 << 30, edProcessFMBufferSize));
    optionsForm->addRow(_("Buffer size:"), edProcessFMBufferSize);
    advanced->addWidget(options);
    advanced->addStretch(1);

    connect(btnPresetFilenameSelect, &QPushButton::clicked, this,
        [this] { btnPresetFilenameSelectClick(); });
    resize(640, 480);
}

void TStereoToolDSPPluginConfigForm::FormCreate()
{
    // Rows are added in ordinal order, so a row number is the enum value itself. DoLoad and DoSave
    // convert between the two without a lookup.
    for (int i = 0; i < SettingsType()->Count(); ++i)
        cbPresetFileSettings->addItem(_(EnumValueToCaption(SettingsType(), i)));
    TBaseBassDSPPluginConfigForm::FormCreate();
}

void TStereoToolDSPPluginConfigForm::DoLoad()
{
    TBaseBassDSPPluginConfigForm::DoLoad();
    const Ref<IStereoToolDSPPlugin> plugin = Supports<IStereoToolDSPPlugin>(EditedObject());
    if (!plugin)
        return;
    const TStereoToolLibrary* library = TStereoToolLibrary::Load({});
    void* handle = plugin->GetHandle();
    // Loading again would otherwise append the presets a second time.
    cbeBuiltInPreset->clear();
    if (library && handle) {
        pnlST->setText(_("The processor's own editor cannot be shown in this window on this "
                         "platform. Its settings stay in the processor; the preset below is "
                         "loaded when the plugin first starts."));
        char name[1024];
        // The list ends at the first index the library refuses. The limit of 10000 ends the loop
        // even if it never refuses one.
        for (std::int32_t i = 0; i < 10000; ++i) {
            std::int32_t indent = 0;
            // Emptied on each round, so a call that succeeds without writing a name cannot show
            // the previous preset's name again.
            name[0] = '\0';
            if (!library->GetBuiltInPresetName(handle, i, &indent, name))
                break;
            // Forces an end within the buffer, because fromUtf8 reads up to the first zero byte.
            name[sizeof(name) - 1] = '\0';
            // The nesting level becomes four spaces per step, held between 0 and 16: level 2 gives
            // 8 spaces, level 40 gives 64 and a negative one gives none. The preset's index goes
            // along as item data, which is what gets saved, not the row.
            cbeBuiltInPreset->addItem(
                QString(std::max(0, std::min(indent, 16)) * 4, u' ') + QString::fromUtf8(name), i);
        }
    } else {
        pnlST->setText(_("Error loading %1").arg(TStereoToolLibrary::Path()));
    }
    const Ref<IConfigValues> config = plugin->GetConfig();
    cbLoadPreset->setChecked(config->ReadOnOff(QStringLiteral("LoadPreset"), false));
    // A stored 37 that is not in the list gets a row "Preset 37" carrying 37 as its data, so an OK
    // without changes writes 37 again. A negative index is shown the same way but saved as 0.
    const std::int32_t builtIn = config->ReadInteger(QStringLiteral("BuiltInPreset"), 0);
    if (cbeBuiltInPreset->findData(builtIn) < 0)
        // Without the library's list the stored index stays as it is.
        cbeBuiltInPreset->addItem(_("Preset %1").arg(builtIn), builtIn);
    cbeBuiltInPreset->setCurrentIndex(cbeBuiltInPreset->findData(builtIn));
    edPresetFilename->setText(config->ReadString(QStringLiteral("PresetFilename"), {}));
    // A missing or unknown key selects the first entry.
    int settings = 0;
    if (!EnumKeyToValue(
            SettingsType(), config->ReadString(QStringLiteral("PresetFileSettings"), {}), settings))
        settings = 0;
    cbPresetFileSettings->setCurrentIndex(settings);
    cbProcessFM->setChecked(config->ReadOnOff(QStringLiteral("ProcessFM"), false));
    edProcessFMBufferSize->setText(
        QString::number(config->ReadInteger(QStringLiteral("ProcessFMBufferSize"), 0)));
}

void TStereoToolDSPPluginConfigForm::DoSave()
{
    TBaseBassDSPPluginConfigForm::DoSave();
    const Ref<IStereoToolDSPPlugin> plugin = Supports<IStereoToolDSPPlugin>(EditedObject());
    if (!plugin)
        return;
    const Ref<IConfigValues> config = plugin->GetConfig();
    config->WriteOnOff(QStringLiteral("LoadPreset"), cbLoadPreset->isChecked());
    // With nothing selected the data is an invalid variant, which converts to 0.
    config->WriteInteger(
        QStringLiteral("BuiltInPreset"), std::max(0, cbeBuiltInPreset->currentData().toInt()));
    config->WriteString(QStringLiteral("PresetFilename"), edPresetFilename->text());
    // The row is -1 when nothing is selected; it is raised to 0 before it becomes an enum key.
    config->WriteString(QStringLiteral("PresetFileSettings"),
        EnumValueToKey(SettingsType(), std::max(0, cbPresetFileSettings->currentIndex())));
    config->WriteOnOff(QStringLiteral("ProcessFM"), cbProcessFM->isChecked());
    // Empty text, or text that is no number, converts to 0.
    config->WriteInteger(
        QStringLiteral("ProcessFMBufferSize"), std::max(0, edProcessFMBufferSize->text().toInt()));
    // Comes last, so that the plugin is handed the config with all six values written.
    plugin->SetConfig(config);
}

void TStereoToolDSPPluginConfigForm::btnPresetFilenameSelectClick()
{
    // The filter is made of pairs of caption and mask, all joined by bars. The chosen path goes
    // into the edit field and reaches the plugin only through DoSave.
    ChooseFileInto(edPresetFilename, _("Settings file:"),
        _("Stereo Tool Settings") + QStringLiteral("|*.sts|") + _("All files")
            + QStringLiteral("|*.*"));
}
