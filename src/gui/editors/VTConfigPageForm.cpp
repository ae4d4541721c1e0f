/*
 * Moves the voice-tracking settings between the controls, the running module and the configuration
 * in separate steps. FormCreate loads the controls from the module, ApplySettings writes them back
 * to it, and SaveSettings stores what the module then holds. The encoder format goes through a
 * private working copy, while the effects page edits the module's own list directly. Without the
 * module the page stays unfilled and neither applies nor saves settings of its own.
 */
#include "gui/editors/VTConfigPageForm.h"

#include "gui/editors/VTIntf.h"

#include "gui/framework/ConfigFormAdapter.h"
#include "gui/framework/ConfigObjectListConfigPageForm.h"
#include "gui/framework/GUIEnumSet.h"

#include "audio/BassDSPPluginIntf.h"
#include "audio/intf/FileEncoderIntf.h"

#include "core/ConfigurationIntf.h"
#include "core/FactoryIntf.h"
#include "core/FileRoutines.h"
#include "core/InstanceDataIntf.h"
#include "core/Translate.h"

#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// TVTModule::ReadSettings reads the same category, so the category, section and key names written
// here must match the ones used there.
const QString kVTCategory = QStringLiteral("VoiceTracking");

// The progress-bar options the page offers (automatic hiding is not among them).
const TProgressBarOptions kOfferedProgressBarOptions { pboEnabled, pboRamp, pboSplit,
    pboNearestRamp };

} // namespace

const TConfigPageClass& TVTConfigPageForm::Class()
{
    static const TConfigPageClass sClass = [] {
        TConfigPageClass c;
        c.Form.ID = QStringLiteral("TVTConfigPageForm");
        c.Form.Description = QStringLiteral("Voice Tracking");
        c.Form.Priority = 80;
        c.Form.Parent = &TBaseConfigPageForm::Class().Form;
        c.Parent = &TBaseConfigPageForm::Class();
        c.ConfigPath = QStringLiteral("Voice Tracking");
        c.RuntimePage = true;
        c.Create = [](QWidget* iOwner, const Ref<IInstanceData>& iInstance,
                       bool iRuntime) -> TBaseConfigPageForm* {
            return TBaseConfigPageForm::New<TVTConfigPageForm>(iOwner, iRuntime, iInstance);
        };
        return c;
    }();
    return sClass;
}

TVTConfigPageForm::TVTConfigPageForm(
    QWidget* iOwner, bool iRuntime, const Ref<IInstanceData>& iInstance)
    : TBaseConfigPageForm(iOwner, iRuntime, iInstance, &Class())
{
    ChooseFolder = [this](const QString& iStart) {
        return QFileDialog::getExistingDirectory(this, _("Output folder"), iStart);
    };
    EditFormat = [this](const Ref<IFileEncoderSettings>& ioSettings) {
        // Without a form adapter for the settings object the result is false, the same as a
        // cancelled dialog, and the shown format does not change.
        const Ref<IInterface> object(ioSettings);
        const Ref<IConfigFormAdapter> adapter = GetConfigFormAdapter(Instance(), object);
        return adapter && adapter->ConfigureObject(Instance(), object, nullptr);
    };
    auto* layout = new QVBoxLayout(pnlMain);
    auto* pages = new QTabWidget(pnlMain);
    pages->setObjectName(QStringLiteral("pcMain"));
    layout->addWidget(pages);

    auto* general = new QWidget(pages);
    auto* generalLayout = new QVBoxLayout(general);
    auto* tracks = new QGroupBox(_("Recorded Tracks"), general);
    auto* form = new QFormLayout(tracks);
    auto* folderRow = new QHBoxLayout();
    edOutputFolder = new QLineEdit(tracks);
    edOutputFolder->setObjectName(QStringLiteral("edOutputFolder"));
    auto* selectFolder = new QPushButton(QStringLiteral("..."), tracks);
    selectFolder->setObjectName(QStringLiteral("btnSelectOutputFolder"));
    folderRow->addWidget(edOutputFolder, 1);
    folderRow->addWidget(selectFolder);
    form->addRow(_("Save to folder:"), folderRow);
    auto* formatRow = new QHBoxLayout();
    lblFileFormat = new QLabel(tracks);
    lblFileFormat->setObjectName(QStringLiteral("lblFileFormat"));
    auto* selectFormat = new QPushButton(QStringLiteral("..."), tracks);
    selectFormat->setObjectName(QStringLiteral("btnSelectFileFormat"));
    formatRow->addWidget(lblFileFormat, 1);
    formatRow->addWidget(selectFormat);
    form->addRow(_("Format:"), formatRow);
    generalLayout->addWidget(tracks);
    generalLayout->addStretch();
    pages->addTab(general, _("General"));

    clbOptions = new QListWidget(pages);
    clbOptions->setObjectName(QStringLiteral("clbOptions"));
    pages->addTab(clbOptions, _("Options"));
    clbProgressBarOptions = new QListWidget(pages);
    clbProgressBarOptions->setObjectName(QStringLiteral("clbProgressBarOptions"));
    pages->addTab(clbProgressBarOptions, _("Progress Bar"));

    auto* effects = new QWidget(pages);
    auto* effectsLayout = new QVBoxLayout(effects);
    auto* note = new QLabel(_("The following effects will be applied to any recorded voice track. "
                              "Additional effects can be applied manually in the Mix Editor."),
        effects);
    note->setWordWrap(true);
    effectsLayout->addWidget(note);
    pnlEffects = new QWidget(effects);
    pnlEffects->setObjectName(QStringLiteral("pnlEffects"));
    // Passing the panel to the constructor installs the layout on it. It stays empty until
    // FormCreate adds the effects page, which needs the module's list.
    new QVBoxLayout(pnlEffects);
    pnlEffects->layout()->setContentsMargins(0, 0, 0, 0);
    effectsLayout->addWidget(pnlEffects, 1);
    pages->addTab(effects, _("Effects"));

    connect(selectFolder, &QPushButton::clicked, this, [this] { btnSelectOutputFolderClick(); });
    connect(selectFormat, &QPushButton::clicked, this, [this] { btnSelectFileFormatClick(); });
}

TVTConfigPageForm::~TVTConfigPageForm() = default;

void TVTConfigPageForm::FormCreate()
{
    TBaseConfigPageForm::FormCreate();
    // The module may be absent; the methods that use fModule test it for null before they do so.
    if (const Ref<IModuleList> modules = Instance()->GetModules())
        fModule = Supports<IVTModule>(modules->Find(IVTModule::IID, false));
    // The working copy is a fresh settings object. When the factory cannot supply one,
    // fEncoderSettings stays null and the format can be neither shown nor changed, but the other
    // settings still work.
    if (const Ref<IFactory> factory = Instance()->GetFactory())
        fEncoderSettings = Supports<IFileEncoderSettings>(
            factory->TryCreateObject(IFileEncoderSettings::IID, 0));
    if (!fModule)
        return;
    // The page receives the list object itself and not a copy, so ApplySettings has nothing to
    // transfer for the effects.
    fEffectsPage = TBaseConfigPageForm::New<TConfigObjectListConfigPageForm>(pnlEffects, Runtime(),
        Instance(), &TBaseConfigPageForm::Class(),
        Ref<IConfigObjectList>(fModule->GetDefaultEffects()));
    pnlEffects->layout()->addWidget(fEffectsPage);
    fEffectsPage->show();
    edOutputFolder->setText(fModule->GetOutputFolder());
    // Shows the start of a long path; setText leaves the cursor at the end, which would scroll the
    // start out of view.
    edOutputFolder->setCursorPosition(0);
    // Copies the module's format into the working copy, so that the format dialog changes nothing
    // in the module until ApplySettings copies it back.
    if (fEncoderSettings)
        if (const Ref<IFileEncoderSettings> own = fModule->GetFileEncoderSettings())
            fEncoderSettings->Assign(Ref<ISerializable>(own));
    TGUIEnumSet<TVTOption>::ToCheckListBox(clbOptions, fModule->GetOptions());
    // The filter limits the list to the offered options; ApplySettings must read the box with the
    // same filter, so that the rows are matched to the same options.
    TGUIEnumSet<TProgressBarOption>::ToCheckListBoxFiltered(
        clbProgressBarOptions, fModule->GetProgressBarOptions(), kOfferedProgressBarOptions);
    if (fEncoderSettings)
        lblFileFormat->setText(fEncoderSettings->GetSummary());
}

void TVTConfigPageForm::btnSelectOutputFolderClick()
{
    // The current text is the dialog's starting folder. An empty result means Cancel and keeps the
    // old path.
    const QString folder = ChooseFolder(edOutputFolder->text());
    if (!folder.isEmpty()) {
        edOutputFolder->setText(folder);
        edOutputFolder->setCursorPosition(0);
    }
}

void TVTConfigPageForm::btnSelectFileFormatClick()
{
    // The dialog works on fEncoderSettings, so after it is accepted the summary already describes
    // the new format.
    if (fEncoderSettings && EditFormat && EditFormat(fEncoderSettings))
        lblFileFormat->setText(fEncoderSettings->GetSummary());
}

void TVTConfigPageForm::ApplySettings()
{
    TBaseConfigPageForm::ApplySettings();
    if (!fModule)
        return;
    fModule->SetOutputFolder(edOutputFolder->text());
    // Assigned into the module's existing object instead of replacing it, so that whoever holds a
    // reference to that object sees the new format too.
    if (fEncoderSettings)
        if (const Ref<IFileEncoderSettings> own = fModule->GetFileEncoderSettings())
            own->Assign(Ref<ISerializable>(fEncoderSettings));
    fModule->SetProgressBarOptions(TGUIEnumSet<TProgressBarOption>::FromCheckListBoxFiltered(
        clbProgressBarOptions, kOfferedProgressBarOptions));
    fModule->SetOptions(TGUIEnumSet<TVTOption>::FromCheckListBox(clbOptions));
}

// Writes the module's values and not those of the controls, so edits reach the configuration only
// if ApplySettings has run before.
void TVTConfigPageForm::SaveSettings()
{
    TBaseConfigPageForm::SaveSettings();
    const Ref<IConfiguration> config = Instance()->GetConfig();
    if (!fModule || !config)
        return;
    const QString output = QStringLiteral("Output");
    // The format values and the folder share the section "Output". The folder is written second,
    // so its value stands whatever the format values contain.
    if (const Ref<IFileEncoderSettings> own = fModule->GetFileEncoderSettings())
        config->WriteSectionValues(kVTCategory, output, own->GetConfig());
    // Stored with the data folder as a placeholder, which ReadSettings resolves again; the stored
    // path therefore still fits after the root folder has moved.
    config->WriteString(kVTCategory, output, QStringLiteral("Folder"),
        EncodeDataFolderPath(Instance()->GetRootFolder(), fModule->GetOutputFolder()));
    TEnumSet<TVTOption>::ToConfig(
        config, kVTCategory, QStringLiteral("Options"), fModule->GetOptions());
    TEnumSet<TProgressBarOption>::ToConfigFiltered(config, kVTCategory,
        QStringLiteral("ProgressBar"), fModule->GetProgressBarOptions(),
        kOfferedProgressBarOptions);
    // The list yields several sections, which ReadSettings reads back under the same name
    // "DefaultEffect".
    if (const Ref<IBassFileDSPPluginList> effects = fModule->GetDefaultEffects())
        config->WriteMultiSectionValues(
            kVTCategory, QStringLiteral("DefaultEffect"), effects->GetConfig());
}
