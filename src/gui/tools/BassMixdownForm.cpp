/*
 * Builds the option pages, keeps what they edit in fMixdownOptions and hands a copy of it to the
 * renderer on Start. The constructor loads the stored settings before it fills the lists and
 * connects the signals last; from then on the handlers write the widgets' state straight into the
 * options. The output file name stays outside: it lives in edtFilename and is not stored. The
 * destructor saves the options however the window was closed, so Cancel gives up the mix but not
 * the edits. While a mix runs, the disabled Cancel button is the flag that blocks closing.
 */
#include "core/InstanceDataIntf.h"
#include "gui/tools/BassMixdownForm.h"

#include "gui/framework/CheckListPopupMenu.h"
#include "gui/framework/ConfigFormAdapter.h"
#include "gui/framework/ConfigObjectListConfigPageForm.h"
#include "gui/framework/MessageDialogs.h"
#include "gui/framework/PlaylistFileDialogs.h"
#include "gui/framework/ProgressFormIndicator.h"

#include "core/ConfigIntf.h"
#include "core/ConfigurationIntf.h"
#include "core/EnumRoutines.h"
#include "core/StringsIntf.h"
#include "core/Translate.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Loading and saving share these names; with a changed text the settings stored so far are no
// longer found.
const QString kCategory = QStringLiteral("preferences");
const QString kSection = QStringLiteral("Mixdown");
const QString kDSPPrefix = QStringLiteral("MixdownDSPPlugin");

const TEnumTypeInfo& ItemTypeInfo()
{
    return EnumTypeInfo<TPlaylistItemType>();
}

// Constructing an item with the list as parent appends it and gives the list ownership. The check
// state has to be set even for an unchecked row, as Qt draws a check box only where a state
// exists.
void FillChecks(QListWidget* iBox, const QStringList& iTexts)
{
    for (const QString& text : iTexts) {
        auto* item = new QListWidgetItem(text, iBox);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
}

// iIndex must be an existing row: item() returns null for any other, and the result is used at
// once.
bool IsChecked(QListWidget* iBox, int iIndex)
{
    return iBox->item(iIndex)->checkState() == Qt::Checked;
}

} // namespace

// The base class gets this object's address before the window itself is built, hence a static that
// is made once and outlives the windows.
const TFormClass& TBassMixdownForm::Class()
{
    static const TFormClass sClass = [] {
        TFormClass c;
        c.ID = QStringLiteral("TBassMixdownForm");
        c.Description = QStringLiteral("Mixdown");
        return c;
    }();
    return sClass;
}

// The options start from the instance's defaults, so encoder settings and plugin list exist before
// the pages and LoadSettings use them.
TBassMixdownForm::TBassMixdownForm(
    QWidget* iOwner, const Ref<IInstanceData>& iInstance, const Ref<IPlaylist>& iPlaylist)
    : TBaseInstanceForm(iOwner, iInstance, &Class())
    , fPlaylist(iPlaylist)
    , fMixdownOptions(DefaultMixdownOptions(iInstance))
    , fModal(new TModalState(this))
    , fRenderer(&RenderMixdown)
{
    setWindowFlag(Qt::Dialog);
    setWindowTitle(QStringLiteral("Mixdown"));
    auto* layout = new QVBoxLayout(this);
    pgcPages = new QTabWidget(this);
    layout->addWidget(pgcPages);

    auto* output = new QWidget(pgcPages);
    auto* form = new QFormLayout(output);
    auto* formatRow = new QHBoxLayout;
    lblFormat = new QLabel(output);
    btnChangeFormat = new QPushButton(QStringLiteral("Change..."), output);
    formatRow->addWidget(lblFormat, 1);
    formatRow->addWidget(btnChangeFormat);
    form->addRow(QStringLiteral("Format:"), formatRow);
    auto* fileRow = new QHBoxLayout;
    edtFilename = new QLineEdit(output);
    btnSelectFile = new QPushButton(QStringLiteral("Select..."), output);
    fileRow->addWidget(edtFilename, 1);
    fileRow->addWidget(btnSelectFile);
    form->addRow(QStringLiteral("Filename:"), fileRow);
    edtSampleRate = new QLineEdit(output);
    form->addRow(QStringLiteral("Sample rate:"), edtSampleRate);
    pgcPages->addTab(output, QStringLiteral("Output File"));

    clbRegions = new QListWidget(pgcPages);
    pgcPages->addTab(clbRegions, QStringLiteral("Regions"));

    auto* cueSheet = new QWidget(pgcPages);
    auto* cueLayout = new QVBoxLayout(cueSheet);
    chkCueSheet = new QCheckBox(
        QStringLiteral("Create a cue sheet file including the following item types"), cueSheet);
    clbItemTypes = new QListWidget(cueSheet);
    cueLayout->addWidget(chkCueSheet);
    cueLayout->addWidget(clbItemTypes, 1);
    pgcPages->addTab(cueSheet, QStringLiteral("Cue Sheet"));

    auto* processing = new QWidget(pgcPages);
    auto* processingLayout = new QVBoxLayout(processing);
    // The page gets the very list object the options hold. No handler copies its edits back; Start
    // and SaveSettings simply read that list.
    fDSPPage
        = TBaseConfigPageForm::New<TConfigObjectListConfigPageForm>(processing, true, iInstance,
            &TBaseConfigPageForm::Class(), Ref<IConfigObjectList>(fMixdownOptions.DSPPlugins));
    processingLayout->addWidget(fDSPPage);
    pgcPages->addTab(processing, QStringLiteral("Sound Processing"));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    btnStart = new QPushButton(QStringLiteral("Start"), this);
    btnStart->setDefault(true);
    buttons->addWidget(btnCancel);
    buttons->addWidget(btnStart);
    layout->addLayout(buttons);
    TranslateTexts();

    // Needs fDSPPage, to which it hands the loaded plugins, and must come before the check states
    // and the sample rate below are taken from the options.
    LoadSettings();
    const Ref<IStrings> regionNames = iInstance->GetEffectiveRegionNames(false);
    // "Common" takes row 0, so the name with index i stands in row i + 1, and the row number is
    // the region's bit in IncludedRegions. A null name list leaves "Common" alone.
    QStringList regions { _("Common") };
    for (std::int32_t i = 0; regionNames && i < regionNames->GetCount(); ++i)
        regions << regionNames->GetItem(i);
    FillChecks(clbRegions, regions);
    for (int i = 0; i < clbRegions->count(); ++i)
        clbRegions->item(i)->setCheckState(
            fMixdownOptions.IncludedRegions.test(std::size_t(i)) ? Qt::Checked : Qt::Unchecked);
    TCheckListPopupMenu* regionMenu = TCheckListPopupMenu::Attach(clbRegions);
    QStringList types;
    for (int i = 0; i < ItemTypeInfo().Count(); ++i)
        types << _(EnumValueToCaption(&ItemTypeInfo(), i));
    FillChecks(clbItemTypes, types);
    for (int i = 0; i < clbItemTypes->count(); ++i)
        clbItemTypes->item(i)->setCheckState(
            fMixdownOptions.CueSheetItemTypes.Contains(TPlaylistItemType(i)) ? Qt::Checked
                                                                             : Qt::Unchecked);
    TCheckListPopupMenu* typeMenu = TCheckListPopupMenu::Attach(clbItemTypes);
    chkCueSheet->setChecked(fMixdownOptions.CreateCueSheet);
    edtSampleRate->setText(QString::number(fMixdownOptions.SampleRate));
    RefreshFormat();

    // Connected only now: setting the check states above emits itemChanged, and RegionsChanged
    // would then overwrite the loaded set from a half-filled list.
    connect(btnSelectFile, &QPushButton::clicked, this, &TBassMixdownForm::SelectOutputFile);
    connect(btnChangeFormat, &QPushButton::clicked, this, &TBassMixdownForm::ChangeFormat);
    connect(btnStart, &QPushButton::clicked, this, &TBassMixdownForm::Start);
    connect(btnCancel, &QPushButton::clicked, this, [this] { fModal->SetResult(mrCancel); });
    connect(edtSampleRate, &QLineEdit::textChanged, this, [this](const QString& iText) {
        bool ok = false;
        const int rate = iText.trimmed().toInt(&ok);
        // Text that is no whole number falls back to the system rate: "44100" gives 44100, while
        // "44k" or an empty field gives the system's. The field itself is left as typed.
        fMixdownOptions.SampleRate = ok ? rate : Instance()->GetSystemSampleRate();
    });
    connect(clbRegions, &QListWidget::itemChanged, this, &TBassMixdownForm::RegionsChanged);
    connect(clbItemTypes, &QListWidget::itemChanged, this, &TBassMixdownForm::ItemTypesChanged);
    // The popup menu reports through its own signal. The handler rebuilds the whole set, so being
    // called twice for one change does no harm.
    if (regionMenu)
        connect(regionMenu, &TCheckListPopupMenu::SelectionChanged, this,
            &TBassMixdownForm::RegionsChanged);
    if (typeMenu)
        connect(typeMenu, &TCheckListPopupMenu::SelectionChanged, this,
            &TBassMixdownForm::ItemTypesChanged);
    connect(chkCueSheet, &QCheckBox::toggled, this,
        [this](bool iChecked) { fMixdownOptions.CreateCueSheet = iChecked; });
    // Installed after the modal state's filter, so it sees a close first.
    installEventFilter(this);
}

TBassMixdownForm::~TBassMixdownForm()
{
    try {
        SaveSettings();
    } catch (...) {
        // A window that goes must not throw; the settings stay as they were.
    }
}

void TBassMixdownForm::LoadSettings()
{
    const Ref<IConfiguration> config = Instance()->GetConfig();
    // Without a configuration the defaults from the constructor stay in force.
    if (!config)
        return;
    // The encoder settings receive the whole section, including the keys that are read one by one
    // below.
    fMixdownOptions.EncoderSettings->SetConfig(config->ReadSectionValues(kCategory, kSection));
    TSetOfByte regions;
    regions.set();
    fMixdownOptions.IncludedRegions = StringToSetOfByte(
        config->ReadString(kCategory, kSection, QStringLiteral("Regions"), QStringLiteral("0")),
        regions);
    fMixdownOptions.CreateCueSheet
        = config->ReadOnOff(kCategory, kSection, QStringLiteral("CueSheet"), false);
    const QString types
        = config->ReadString(kCategory, kSection, QStringLiteral("CueSheetItemTypes"), QString());
    // A missing or empty entry selects all item types, not none.
    fMixdownOptions.CueSheetItemTypes = TPlaylistItemTypes::FromBits(
        types.isEmpty() ? ItemTypeInfo().AllBits() : EnumSetFromString(&ItemTypeInfo(), types));
    fMixdownOptions.SampleRate = config->ReadInteger(
        kCategory, kSection, QStringLiteral("Samplerate"), Instance()->GetSystemSampleRate());
    fMixdownOptions.DSPPlugins->SetConfig(config->ReadMultiSectionValues(kCategory, kDSPPrefix));
    // The page was given this list before the plugins were read into it, so it is handed over
    // again to show them.
    fDSPPage->SetList(Ref<IBaseList>(fMixdownOptions.DSPPlugins));
}

void TBassMixdownForm::SaveSettings()
{
    const Ref<IConfiguration> config = Instance()->GetConfig();
    if (!config)
        return;
    // Shares its section with the four single keys below and is written before them, so that their
    // values are the last ones written.
    config->WriteSectionValues(kCategory, kSection, fMixdownOptions.EncoderSettings->GetConfig());
    config->WriteString(kCategory, kSection, QStringLiteral("Regions"),
        SetOfByteToString(fMixdownOptions.IncludedRegions));
    config->WriteOnOff(
        kCategory, kSection, QStringLiteral("CueSheet"), fMixdownOptions.CreateCueSheet);
    config->WriteString(kCategory, kSection, QStringLiteral("CueSheetItemTypes"),
        EnumSetToString(&ItemTypeInfo(), fMixdownOptions.CueSheetItemTypes.Bits()));
    config->WriteMultiSectionValues(kCategory, kDSPPrefix, fMixdownOptions.DSPPlugins->GetConfig());
    config->WriteInteger(
        kCategory, kSection, QStringLiteral("Samplerate"), fMixdownOptions.SampleRate);
}

TModalResult TBassMixdownForm::ShowModal()
{
    return fModal->Run();
}

// Does not call the base class. If the user cancels the file dialog, the name stays empty and
// Start will ask for one.
void TBassMixdownForm::RestorePlacement()
{
    SelectOutputFile();
}

bool TBassMixdownForm::eventFilter(QObject* iObject, QEvent* iEvent)
{
    // Swallowing the event keeps it from the modal state's filter too, so the dialog cannot end
    // under a running mix.
    if (iObject == this && iEvent->type() == QEvent::Close && !btnCancel->isEnabled()) {
        iEvent->ignore();
        return true;
    }
    return TBaseInstanceForm::eventFilter(iObject, iEvent);
}

void TBassMixdownForm::RefreshFormat()
{
    lblFormat->setText(fMixdownOptions.EncoderSettings->GetSummary());
}

void TBassMixdownForm::SelectOutputFile()
{
    const QString extension = fMixdownOptions.EncoderSettings->GetEffectiveExtension();
    TFileDialogRequest request;
    request.Save = true;
    request.Title = _("Select Output File");
    request.DefaultSuffix = extension;
    // The extension comes without a dot: "wav" gives "WAV files (*.wav)|*.wav".
    request.Filter = _("%1 files (*.%2)|*.%3").arg(extension.toUpper(), extension, extension);
    request.FileName = edtFilename->text();
    const TFileDialogResult result = RunFileDialog(request);
    if (result.Accepted && !result.Files.isEmpty())
        edtFilename->setText(result.Files.front());
}

void TBassMixdownForm::ChangeFormat()
{
    const Ref<IInterface> settings(fMixdownOptions.EncoderSettings);
    const Ref<IConfigFormAdapter> adapter = GetConfigFormAdapter(Instance(), settings);
    // No adapter for this encoder, or a declined dialog, leaves format and file name alone.
    if (!adapter || !adapter->ConfigureObject(Instance(), settings, nullptr))
        return;
    RefreshFormat();
    const QString name = edtFilename->text();
    if (name.isEmpty())
        return;
    const QFileInfo info(name);
    const QString suffix = info.suffix();
    // Only the last suffix is exchanged: "mix.final.wav" has 13 characters, 13 - 3 - 1 keeps
    // "mix.final", and the mp3 format makes it "mix.final.mp3". A name without a suffix just gets
    // one appended.
    const QString base = suffix.isEmpty() ? name : name.left(name.size() - suffix.size() - 1);
    edtFilename->setText(
        base + QLatin1Char('.') + fMixdownOptions.EncoderSettings->GetEffectiveExtension());
}

void TBassMixdownForm::RegionsChanged()
{
    TSetOfByte regions;
    // The set holds the numbers 0 to 255, so later rows are not recorded.
    for (int i = 0; i < clbRegions->count() && i < 256; ++i)
        if (IsChecked(clbRegions, i))
            regions.set(std::size_t(i));
    fMixdownOptions.IncludedRegions = regions;
}

// Row numbers are the enum's values, as the constructor fills the list in that order. Rows 0 and 2
// checked give 1 | 4 = 5. The 32-bit mask requires row numbers below 32.
void TBassMixdownForm::ItemTypesChanged()
{
    std::uint32_t bits = 0;
    for (int i = 0; i < clbItemTypes->count(); ++i)
        if (IsChecked(clbItemTypes, i))
            bits |= std::uint32_t(1) << i;
    fMixdownOptions.CueSheetItemTypes = TPlaylistItemTypes::FromBits(bits);
}

void TBassMixdownForm::Start()
{
    QString filename = edtFilename->text().trimmed();
    if (filename.isEmpty()) {
        ShowInformation(_("Please select an output file first."));
        return;
    }
    // Disabling Cancel also makes eventFilter refuse to close the window, so both buttons must
    // come back on success, cancellation and error alike.
    btnCancel->setEnabled(false);
    btnStart->setEnabled(false);
    bool done = false;
    QString error;
    try {
        TProgressFormIndicator progress(Instance(), _("Mixdown"), false, acNever, this);
        const TRenderer render = fRenderer;
        const Ref<IInstanceData> instance = Instance();
        const Ref<IPlaylist> playlist = fPlaylist;
        const TMixdownOptions options = fMixdownOptions;
        // The file name goes in by reference because the renderer may change it. If it throws,
        // done keeps its false.
        done = progress.Run([&](const Ref<IProgressIndicator>& iProgress) {
            render(instance, playlist, filename, iProgress, options);
        });
    } catch (const std::exception& e) {
        error = QString::fromUtf8(e.what());
    }
    // Comes before SetResult below, as a close would still be ignored while Cancel is disabled.
    btnCancel->setEnabled(true);
    btnStart->setEnabled(true);
    if (!error.isEmpty())
        ShowInformation(error);
    // After an error or an aborted run the window stays open with its options, ready for another
    // try.
    if (!done)
        return;
    // Shows the name the renderer really used.
    edtFilename->setText(filename);
    ShowInformation(_("Mixdown created successfully."));
    fModal->SetResult(mrOk);
}
