/*
 * Edits where imported files are copied, whether they are transcoded, and what type and overwrite
 * rule they get. The constructor fills the boxes, taking the storages from the database access
 * passed as edit context; DoLoad then selects the rows for the edited settings, CanSave checks the
 * subfolder and DoSave writes everything back. Row numbers carry the meaning: a storage row is an
 * index into fStorages and the enum rows are ordinals, so the boxes must not be sorted or given
 * extra rows in front. StorageChanged keeps the current storage's folder, from which the browse
 * button starts.
 */
#include "gui/config/dbimporter/DBImportSettingsConfigForm.h"

#include "gui/framework/ConfigFormAdapter.h"
#include "gui/framework/GUIEnumSet.h"
#include "gui/framework/MessageDialogs.h"

#include "db/intf/DBAccessIntf.h"
#include "db/intf/DBImportSettings.h"
#include "db/intf/DBStorageNames.h"

#include "audio/intf/FileEncoderIntf.h"

#include "core/EnumRoutines.h"
#include "core/InstanceTypes.h"
#include "core/Translate.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Ends a folder with a slash so that a subfolder can be appended directly: "/srv/audio" becomes
// "/srv/audio/". A closing slash or backslash is kept, and an empty folder stays empty, which
// StorageChanged reads as no location.
QString WithDelimiter(const QString& iFolder)
{
    return iFolder.isEmpty() || iFolder.endsWith(u'/') || iFolder.endsWith(u'\\') ? iFolder
                                                                                  : iFolder + u'/';
}

// DoLoad uses ordinals as row numbers, so this counts on the captions coming in ordinal order,
// without gaps.
template <class E> void FillCaptions(QComboBox* iBox)
{
    QStringList captions;
    TEnumSet<E>::CaptionsToStrings(captions);
    for (const QString& caption : captions)
        iBox->addItem(_(caption));
}

Ref<IDBImportSettings> SettingsOf(const Ref<IInterface>& iObject)
{
    return Supports<IDBImportSettings>(iObject);
}

} // namespace

const TConfigFormClass& TDBImportSettingsConfigForm::Class()
{
    static const TConfigFormClass sClass
        = ConfigFormClassOf<TDBImportSettingsConfigForm>("TDBImportSettingsConfigForm",
            TBaseConfigForm::Class(), { IDBImportSettings::IID }, "Import Settings");
    return sClass;
}

// The context is cast without a check: it has to be an IDBAccess pointer or null. The form keeps
// it as a plain pointer and holds no reference, so the database access must outlive the form. With
// null there are no storages and browsing stays disabled.
TDBImportSettingsConfigForm::TDBImportSettingsConfigForm(QWidget* iOwner,
    const Ref<IInstanceData>& iInstance, const Ref<IInterface>& iObject, TEditContext iContext)
    : TBaseConfigForm(iOwner, iInstance, iObject, iContext, &Class())
    , fDBAccess(static_cast<IDBAccess*>(iContext))
{
    setWindowTitle(_("Import Settings"));
    // The platform's dialog cannot be confined to a root folder, so the root goes unused here and
    // btnStorageSubfolderClick checks the result.
    ChooseFolder = [this](const QString& iRoot, const QString& iStart) {
        Q_UNUSED(iRoot);
        return QFileDialog::getExistingDirectory(this, _("Select target directory"), iStart);
    };
    // Without an adapter for this format the answer is false, the same as for a cancelled form.
    EditTranscodeSettings = [this](const Ref<IFileEncoderSettings>& iSettings) {
        const Ref<IConfigFormAdapter> adapter = GetConfigFormAdapter(Instance(), iSettings);
        return adapter && adapter->ConfigureObject(Instance(), iSettings, nullptr);
    };

    auto* layout = new QVBoxLayout(pnlMain);
    auto* location = new QGroupBox(_("Physical Location"), pnlMain);
    auto* locationForm = new QFormLayout(location);
    cbStorage = new QComboBox(location);
    cbStorage->setObjectName(QStringLiteral("cbStorage"));
    locationForm->addRow(_("Copy into storage:"), cbStorage);
    auto* subfolder = new QWidget(location);
    auto* subfolderLayout = new QHBoxLayout(subfolder);
    subfolderLayout->setContentsMargins(0, 0, 0, 0);
    edStorageSubfolder = new QLineEdit(subfolder);
    edStorageSubfolder->setObjectName(QStringLiteral("edStorageSubfolder"));
    subfolderLayout->addWidget(edStorageSubfolder, 1);
    btnStorageSubfolder = new QToolButton(subfolder);
    btnStorageSubfolder->setObjectName(QStringLiteral("btnStorageSubfolder"));
    btnStorageSubfolder->setText(QStringLiteral("..."));
    btnStorageSubfolder->setToolTip(_("Select target directory"));
    subfolderLayout->addWidget(btnStorageSubfolder);
    locationForm->addRow(_("Storage subfolder:"), subfolder);
    layout->addWidget(location);

    auto* transcoding = new QGroupBox(_("Transcoding"), pnlMain);
    auto* transcodingForm = new QFormLayout(transcoding);
    cbTranscodeCondition = new QComboBox(transcoding);
    cbTranscodeCondition->setObjectName(QStringLiteral("cbTranscodeCondition"));
    transcodingForm->addRow(_("Transcode files?"), cbTranscodeCondition);
    auto* format = new QWidget(transcoding);
    auto* formatLayout = new QHBoxLayout(format);
    formatLayout->setContentsMargins(0, 0, 0, 0);
    lblTargetFormat = new QLabel(format);
    lblTargetFormat->setObjectName(QStringLiteral("lblTargetFormat"));
    lblTargetFormat->setWordWrap(true);
    formatLayout->addWidget(lblTargetFormat, 1);
    btnEditTranscode = new QPushButton(_("Edit..."), format);
    btnEditTranscode->setObjectName(QStringLiteral("btnEditTranscode"));
    btnEditTranscode->setAutoDefault(false);
    formatLayout->addWidget(btnEditTranscode);
    transcodingForm->addRow(_("Target format:"), format);
    layout->addWidget(transcoding);

    auto* settings = new QGroupBox(_("Settings"), pnlMain);
    auto* settingsForm = new QFormLayout(settings);
    cbItemType = new QComboBox(settings);
    cbItemType->setObjectName(QStringLiteral("cbItemType"));
    cbItemType->setMaxVisibleItems(24);
    settingsForm->addRow(_("Set type to:"), cbItemType);
    cbOverwritePolicy = new QComboBox(settings);
    cbOverwritePolicy->setObjectName(QStringLiteral("cbOverwritePolicy"));
    settingsForm->addRow(_("If target file exists:"), cbOverwritePolicy);
    clbImportTasks = new QListWidget(settings);
    clbImportTasks->setObjectName(QStringLiteral("clbImportTasks"));
    clbImportTasks->hide();
    layout->addWidget(settings);
    layout->addStretch(1);

    FillCaptions<TPlaylistItemType>(cbItemType);
    FillCaptions<TDBOverwritePolicy>(cbOverwritePolicy);
    FillCaptions<TTranscodeCondition>(cbTranscodeCondition);
    // The storages the database reported when it was opened: no request from here.
    if (fDBAccess)
        fStorages = fDBAccess->GetStorages();
    // One row per storage, in the order of fStorages. A storage without a name shows its ID.
    for (const TDBStorageInfo& storage : fStorages)
        cbStorage->addItem(storage.Name.isEmpty() ? storage.ID : storage.Name);

    // Connected only after the rows are in: adding the first row to an empty box changes its
    // current index from -1 to 0, which would already ask the database for a location.
    connect(cbStorage, &QComboBox::currentIndexChanged, this, [this] { StorageChanged(); });
    connect(
        btnStorageSubfolder, &QToolButton::clicked, this, [this] { btnStorageSubfolderClick(); });
    connect(btnEditTranscode, &QPushButton::clicked, this, [this] { btnEditTranscodeClick(); });
    setMinimumSize(420, 360);
    resize(480, 400);
}

TDBImportSettingsConfigForm::~TDBImportSettingsConfigForm() = default;

void TDBImportSettingsConfigForm::DoLoad()
{
    TBaseConfigForm::DoLoad();
    const Ref<IDBImportSettings> settings = SettingsOf(EditedObject());
    if (!settings)
        return;
    edStorageSubfolder->setText(settings->GetStorageSubfolder());
    cbItemType->setCurrentIndex(TEnum<TPlaylistItemType>::ToOrd(settings->GetItemType()));
    cbOverwritePolicy->setCurrentIndex(
        TEnum<TDBOverwritePolicy>::ToOrd(settings->GetOverwritePolicy()));
    cbTranscodeCondition->setCurrentIndex(
        TEnum<TTranscodeCondition>::ToOrd(settings->GetTranscodeCondition()));
    // The first storage, unless one matches the settings' own.
    int selected = fStorages.empty() ? -1 : 0;
    // Row 0 is preselected, so the search begins at 1. With the IDs A, B and C, a stored C selects
    // row 2 and an unknown ID row 0; without storages the row is -1. If an ID occurred twice, the
    // later row would win.
    for (std::size_t i = 1; i < fStorages.size(); ++i)
        if (fStorages[i].ID == settings->GetStorage())
            selected = static_cast<int>(i);
    {
        // Keeps the change of row from calling StorageChanged. The direct call at the end of
        // DoLoad does that work once, and also when the row stays the same and no signal would
        // come.
        const QSignalBlocker quiet(cbStorage);
        cbStorage->setCurrentIndex(selected);
    }
    const Ref<IFileEncoderSettings> own = settings->GetTranscodeSettings();
    // Null when the settings have no format or the clone lacks the interface. The summary is then
    // empty, "Edit..." is disabled and DoSave leaves the format alone.
    fTranscodeSettings = own ? Supports<IFileEncoderSettings>(own->Clone()) : nullptr;
    TGUIEnumSet<TFileImportTask>::ToCheckListBox(clbImportTasks, settings->GetImportTasks());
    lblTargetFormat->setText(fTranscodeSettings ? fTranscodeSettings->GetSummary() : QString());
    btnEditTranscode->setEnabled(fTranscodeSettings != nullptr);
    StorageChanged();
}

void TDBImportSettingsConfigForm::CanSave(bool& oAllowed)
{
    TBaseConfigForm::CanSave(oAllowed);
    // If the base has already refused, this returns at once, so the user does not get a second
    // message.
    if (!oAllowed || TDBStorageNames::SubfolderStaysInside(edStorageSubfolder->text()))
        return;
    oAllowed = false;
    ShowErrorBox(this,
        _("The storage subfolder %1 leads out of its storage").arg(edStorageSubfolder->text()));
    edStorageSubfolder->setFocus();
}

void TDBImportSettingsConfigForm::DoSave()
{
    TBaseConfigForm::DoSave();
    const Ref<IDBImportSettings> settings = SettingsOf(EditedObject());
    if (!settings)
        return;
    const int index = cbStorage->currentIndex();
    // A row outside the list, such as -1 when there are no storages, saves an empty ID.
    settings->SetStorage(index >= 0 && index < static_cast<int>(fStorages.size())
            ? fStorages[static_cast<std::size_t>(index)].ID
            : QString());
    settings->SetStorageSubfolder(edStorageSubfolder->text());
    // For this box and the two below, an empty selection of -1 is saved as ordinal 0.
    settings->SetItemType(
        TEnum<TPlaylistItemType>::FromOrd(std::max(0, cbItemType->currentIndex())));
    settings->SetOverwritePolicy(
        TEnum<TDBOverwritePolicy>::FromOrd(std::max(0, cbOverwritePolicy->currentIndex())));
    settings->SetTranscodeCondition(
        TEnum<TTranscodeCondition>::FromOrd(std::max(0, cbTranscodeCondition->currentIndex())));
    // The copy's values are assigned into the format object the settings already own; the object
    // is not replaced, so references to it stay valid.
    if (fTranscodeSettings && settings->GetTranscodeSettings())
        settings->GetTranscodeSettings()->Assign(Ref<ISerializable>(fTranscodeSettings.get()));
    settings->SetImportTasks(TGUIEnumSet<TFileImportTask>::FromCheckListBox(clbImportTasks));
}

// Runs on each change of the storage box and at the end of DoLoad. It sets the folder and the
// button's state together, since the click handler relies on an enabled button meaning a usable
// folder.
void TDBImportSettingsConfigForm::StorageChanged()
{
    const int index = cbStorage->currentIndex();
    if (index < 0 || index >= static_cast<int>(fStorages.size()) || !fDBAccess) {
        fCurrentStorageLocation.clear();
        btnStorageSubfolder->setEnabled(false);
        return;
    }
    fCurrentStorageLocation = WithDelimiter(
        fDBAccess->GetStorageLocation(fStorages[static_cast<std::size_t>(index)].ID));
    // A storage on the database server ("dbserver:"), or at any other address, has no
    // folder here to browse.
    btnStorageSubfolder->setEnabled(!fCurrentStorageLocation.isEmpty()
        && TDBStorageNames::ReachedAsFile(fCurrentStorageLocation));
}

void TDBImportSettingsConfigForm::btnStorageSubfolderClick()
{
    // The method is public and can be called without a click, so it checks the button's state
    // itself.
    if (!btnStorageSubfolder->isEnabled() || !ChooseFolder)
        return;
    // Cleaning drops the closing slash, so "/srv/audio/" gives the root "/srv/audio". The test
    // below adds the slash back to the prefix; without it the neighbour "/srv/audio2" would pass
    // as a subfolder.
    const QString root = QDir::cleanPath(fCurrentStorageLocation);
    const QString chosen
        = QDir::cleanPath(ChooseFolder(root, fCurrentStorageLocation + edStorageSubfolder->text()));
    // A cancelled chooser returns an empty path, and the subfolder stays as it was.
    if (chosen.isEmpty() || chosen == QStringLiteral("."))
        return;
    // Only a folder below the storage's own can be its sub-folder.
    if (chosen != root && !chosen.startsWith(root + u'/')) {
        ShowErrorBox(
            this, _("The folder %1 does not lie in the storage's folder %2").arg(chosen, root));
        return;
    }
    // Cuts off the root and one slash: with the 10 characters of "/srv/audio",
    // "/srv/audio/jingles/new" leaves "jingles/new". Choosing the root itself leaves an empty
    // text, meaning the storage's own folder.
    edStorageSubfolder->setText(chosen.mid(root.size() + 1));
}

void TDBImportSettingsConfigForm::btnEditTranscodeClick()
{
    // The form edits the copy in place, so after OK only the summary has to be refreshed. The
    // edited settings see the change in DoSave.
    if (fTranscodeSettings && EditTranscodeSettings && EditTranscodeSettings(fTranscodeSettings))
        lblTargetFormat->setText(fTranscodeSettings->GetSummary());
}
