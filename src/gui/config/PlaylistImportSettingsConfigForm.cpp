/*
 * Builds the import settings dialog and moves its values to and from an IPlaylistImportSettings.
 * The constructor creates the controls, FormCreate fills the lists from the enums and the factory,
 * and DoLoad and DoSave then rely on the row order made there. Plain fields travel through fLinks
 * by property name, while source, format and tasks are translated by hand. The external source's
 * configuration waits in fExtConfig: DoLoad fetches it, btnExtConfigClick replaces it after a
 * confirmed dialog, and DoSave hands it over.
 */
#include "gui/config/PlaylistImportSettingsConfigForm.h"

#include "gui/framework/ConfigFormAdapter.h"
#include "gui/framework/GUITools.h"

#include "playlist/storage/PlaylistImportSettings.h"

#include "core/ConfigIntf.h"
#include "core/EnumRoutines.h"
#include "core/FactoryIntf.h"
#include "core/InstanceAccess.h"
#include "core/InstanceObjectIntf.h"
#include "core/InstanceTypes.h"
#include "core/SerializableIntf.h"
#include "core/Translate.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QComboBox* NewList(QWidget* iParent, const char* iName)
{
    auto* box = new QComboBox(iParent);
    box->setObjectName(QLatin1String(iName));
    return box;
}

QLineEdit* NewEdit(QWidget* iParent, const char* iName)
{
    auto* edit = new QLineEdit(iParent);
    edit->setObjectName(QLatin1String(iName));
    return edit;
}

} // namespace

// The description is built on the first call and lives until the program ends, so the returned
// reference can be kept.
const TConfigFormClass& TPlaylistImportSettingsConfigForm::Class()
{
    static const TConfigFormClass sClass = ConfigFormClassOf<TPlaylistImportSettingsConfigForm>(
        "TPlaylistImportSettingsConfigForm", TBaseConfigForm::Class(),
        { IPlaylistImportSettings::IID }, "Configure Playlist Import");
    return sClass;
}

TPlaylistImportSettingsConfigForm::TPlaylistImportSettingsConfigForm(QWidget* iOwner,
    const Ref<IInstanceData>& iInstance, const Ref<IInterface>& iObject, TEditContext iContext)
    : TBaseConfigForm(iOwner, iInstance, iObject, iContext, &Class())
{
    setWindowTitle(_("Configure Playlist Import"));
    // Without an adapter for the source this returns false, which btnExtConfigClick treats like a
    // cancelled dialog.
    ConfigureSource = [this](const Ref<IInterface>& iSource) {
        const Ref<IConfigFormAdapter> adapter = GetConfigFormAdapter(Instance(), iSource);
        return adapter && adapter->ConfigureObject(Instance(), iSource, nullptr);
    };
    // getExistingDirectory returns a null string on Cancel; the click handler then leaves the
    // folder edit as it was.
    ChooseFolder = [this](const QString& iStart) {
        return QFileDialog::getExistingDirectory(this, _("Source folder"), iStart);
    };
    auto* layout = new QVBoxLayout(pnlMain);

    gbSource = new QGroupBox(_("Source"), pnlMain);
    auto* sourceRow = new QHBoxLayout(gbSource);
    auto* sourceForm = new QFormLayout();
    cbExtSource = NewList(gbSource, "cbExtSource");
    sourceForm->addRow(_("Import source:"), cbExtSource);
    sourceRow->addLayout(sourceForm, 1);
    btnExtConfig = new QPushButton(_("Configure..."), gbSource);
    btnExtConfig->setObjectName(QStringLiteral("btnExtConfig"));
    sourceRow->addWidget(btnExtConfig);
    layout->addWidget(gbSource);

    gbFileFormat = new QGroupBox(_("File Style and Format"), pnlMain);
    auto* formatForm = new QFormLayout(gbFileFormat);
    cbFileFormat = NewList(gbFileFormat, "cbFileFormat");
    formatForm->addRow(_("File format:"), cbFileFormat);
    cbImportStyle = NewList(gbFileFormat, "cbImportStyle");
    formatForm->addRow(_("File style:"), cbImportStyle);
    // oMode and oParameter are references to the form's member pointers, so the helper sets the
    // members themselves. They have to be set before fLinks copies the pointers further down.
    auto splitRow = [this, formatForm](const char* iMode, const char* iParameter,
                        const QString& iCaption, QComboBox*& oMode, QLineEdit*& oParameter) {
        auto* row = new QHBoxLayout();
        oMode = NewList(gbFileFormat, iMode);
        oParameter = NewEdit(gbFileFormat, iParameter);
        row->addWidget(oMode, 1);
        row->addWidget(oParameter, 1);
        formatForm->addRow(iCaption, row);
    };
    splitRow("cbHourSplitMode", "edHourSplitParameter", _("Split hour by:"), cbHourSplitMode,
        edHourSplitParameter);
    splitRow("cbBlockSplitMode", "edBlockSplitParameter", _("Split block by:"), cbBlockSplitMode,
        edBlockSplitParameter);
    layout->addWidget(gbFileFormat);

    gbFileLocation = new QGroupBox(_("File Location"), pnlMain);
    auto* locationForm = new QFormLayout(gbFileLocation);
    auto* folderRow = new QHBoxLayout();
    edSourceFolder = NewEdit(gbFileLocation, "edSourceFolder");
    auto* selectFolder = new QPushButton(QStringLiteral("..."), gbFileLocation);
    selectFolder->setObjectName(QStringLiteral("btnSelectSourceFolder"));
    // The button shows only dots, so a screen reader needs this name to say what it is for.
    selectFolder->setAccessibleName(_("Source folder"));
    folderRow->addWidget(edSourceFolder, 1);
    folderRow->addWidget(selectFolder);
    locationForm->addRow(_("Source folder:"), folderRow);
    edFilenameFormat = NewEdit(gbFileLocation, "edFilenameFormat");
    locationForm->addRow(_("Filename format:"), edFilenameFormat);
    layout->addWidget(gbFileLocation);

    gbFileImportTasks = new QGroupBox(_("Import Tasks for Unknown Files"), pnlMain);
    auto* tasksLayout = new QVBoxLayout(gbFileImportTasks);
    clbFileImportTasks = new QListWidget(gbFileImportTasks);
    clbFileImportTasks->setObjectName(QStringLiteral("clbFileImportTasks"));
    tasksLayout->addWidget(clbFileImportTasks);
    layout->addWidget(gbFileImportTasks, 1);

    // Built after the controls exist, because the entries copy their pointers. The names are the
    // properties that BindLinkToControlsLoad and BindLinkToControlsSave look up on the edited
    // object, so they must match its property names.
    fLinks = { { cbImportStyle, { QStringLiteral("ImportStyle"), {}, {} } },
        { cbHourSplitMode, { QStringLiteral("HourSplitMode"), {}, {} } },
        { edHourSplitParameter, { QStringLiteral("HourSplitParameter"), {}, {} } },
        { cbBlockSplitMode, { QStringLiteral("BlockSplitMode"), {}, {} } },
        { edBlockSplitParameter, { QStringLiteral("BlockSplitParameter"), {}, {} } },
        { edSourceFolder, { QStringLiteral("SourceFolder"), {}, {} } },
        { edFilenameFormat, { QStringLiteral("FilenameFormat"), {}, {} } } };

    connect(btnExtConfig, &QPushButton::clicked, this, [this] { btnExtConfigClick(); });
    connect(selectFolder, &QPushButton::clicked, this, [this] { btnSelectSourceFolderClick(); });
    resize(560, 600);
}

// Defined here because the header only forward declares IConfigValues and IFactoryClass, and the
// Ref members are destroyed where the interface headers are included.
TPlaylistImportSettingsConfigForm::~TPlaylistImportSettingsConfigForm() = default;

void TPlaylistImportSettingsConfigForm::FormCreate()
{
    // Rows are added in ordinal order, so a row number is the ordinal of its enum value. Sorting
    // these lists would break that.
    for (int i = 0; i < TEnum<TPlaylistImportStyle>::Count(); ++i)
        cbImportStyle->addItem(
            TEnum<TPlaylistImportStyle>::ToCaption(TEnum<TPlaylistImportStyle>::FromOrd(i)));
    for (int i = 0; i < TEnum<TPlaylistSplitMode>::Count(); ++i) {
        const QString caption
            = TEnum<TPlaylistSplitMode>::ToCaption(TEnum<TPlaylistSplitMode>::FromOrd(i));
        cbHourSplitMode->addItem(caption);
        cbBlockSplitMode->addItem(caption);
    }
    const TEnumTypeInfo* tasks = &EnumTypeInfo<TFileImportTask>();
    for (int task = 0; task < tasks->Count(); ++task) {
        // Giving the list as parent appends the item. Row n stands for task ordinal n, which
        // DoLoad and DoSave use when they cast the row to TFileImportTask.
        auto* line = new QListWidgetItem(EnumValueToCaption(tasks, task), clbFileImportTasks);
        line->setFlags(line->flags() | Qt::ItemIsUserCheckable);
        // A list item shows a check box only once a check state has been set, so the unchecked
        // state is set explicitly.
        line->setCheckState(Qt::Unchecked);
    }
    // Without a factory both class lists stay empty: the source list then offers only "File" and
    // the format list has no rows.
    if (const Ref<IFactory> factory = InstanceFactory(Instance())) {
        fExtSourceClasses = factory->GetClasses(IExtPlaylistImporter::IID);
        fFileFormats = factory->GetClasses(IPlaylistImporter::IID);
    }
    // "File" takes row 0 and shifts the external sources by one: fExtSourceClasses[0] is row 1.
    // DoLoad adds this one, DoSave and btnExtConfigClick subtract it.
    cbExtSource->addItem(_("File"));
    for (const Ref<IFactoryClass>& source : fExtSourceClasses)
        cbExtSource->addItem(source->GetClassDescription());
    for (const Ref<IFactoryClass>& format : fFileFormats)
        cbFileFormat->addItem(format->GetClassDescription());
    cbExtSource->setCurrentIndex(0);
    cbFileFormat->setCurrentIndex(cbFileFormat->count() > 0 ? 0 : -1);
    // The change signal is connected only afterwards, so filling the list does not run the handler
    // and the first state has to be set here.
    UpdateEnabling();
    connect(cbExtSource, &QComboBox::currentIndexChanged, this, [this] { cbExtSourceChange(); });
    TBaseConfigForm::FormCreate();
}

void TPlaylistImportSettingsConfigForm::DoLoad()
{
    TBaseConfigForm::DoLoad();
    BindLinkToControlsLoad(fLinks, Supports<ISerializable>(EditedObject()));
    const Ref<IPlaylistImportSettings> settings = Supports<IPlaylistImportSettings>(EditedObject());
    if (!settings)
        return;
    // A source ID that is empty or not among the factory's classes leaves row 0, "File". A match
    // at index 1 selects row 2.
    int source = 0;
    const QString extSource = settings->GetExtSource();
    for (int i = 0; i < fExtSourceClasses.size() && !extSource.isEmpty(); ++i)
        if (fExtSourceClasses[i]->GetClassID() == extSource) {
            source = i + 1;
            break;
        }
    cbExtSource->setCurrentIndex(source);
    fExtConfig = settings->GetExtConfig();
    // An unknown format ID falls back to the first format, or to no selection when there are none.
    // Here rows and fFileFormats indexes are equal, without the shift of the source list.
    int format = cbFileFormat->count() > 0 ? 0 : -1;
    const QString fileFormat = settings->GetFileFormat();
    for (int i = 0; i < fFileFormats.size(); ++i)
        if (fFileFormats[i]->GetClassID() == fileFormat)
            format = i;
    cbFileFormat->setCurrentIndex(format);
    const TFileImportTasks tasks = settings->GetFileImportTasks();
    for (int i = 0; i < clbFileImportTasks->count(); ++i)
        clbFileImportTasks->item(i)->setCheckState(
            tasks.Contains(static_cast<TFileImportTask>(i)) ? Qt::Checked : Qt::Unchecked);
    // Needed although the change signal is connected: setCurrentIndex emits nothing when the row
    // stays the same.
    UpdateEnabling();
}

void TPlaylistImportSettingsConfigForm::DoSave()
{
    TBaseConfigForm::DoSave();
    BindLinkToControlsSave(fLinks, Supports<ISerializable>(EditedObject()));
    const Ref<IPlaylistImportSettings> settings = Supports<IPlaylistImportSettings>(EditedObject());
    if (!settings)
        return;
    const int source = cbExtSource->currentIndex();
    // Row 0 and "no selection" (-1) both store an empty ID; row 2 stores the ID of
    // fExtSourceClasses[1].
    settings->SetExtSource(source <= 0 ? QString() : fExtSourceClasses[source - 1]->GetClassID());
    // Written whichever source is selected, so a configuration survives a switch to "File". With
    // none held, the settings keep the one they have.
    if (fExtConfig)
        settings->SetExtConfig(fExtConfig);
    const int format = cbFileFormat->currentIndex();
    // With an empty format list the index is -1 and the stored format is left alone.
    if (format >= 0 && format < fFileFormats.size())
        settings->SetFileFormat(fFileFormats[format]->GetClassID());
    // The set is rebuilt from the ticks alone. Nothing is lost by that, since FormCreate lists
    // every ordinal of the enum.
    TFileImportTasks tasks;
    for (int i = 0; i < clbFileImportTasks->count(); ++i)
        if (clbFileImportTasks->item(i)->checkState() == Qt::Checked)
            tasks.Include(static_cast<TFileImportTask>(i));
    settings->SetFileImportTasks(tasks);
}

void TPlaylistImportSettingsConfigForm::UpdateEnabling()
{
    // No selection counts as "File", the same reading as in DoSave and btnExtConfigClick.
    const bool file = cbExtSource->currentIndex() <= 0;
    btnExtConfig->setEnabled(!file);
    for (QWidget* group : { static_cast<QWidget*>(gbFileFormat),
             static_cast<QWidget*>(gbFileLocation), static_cast<QWidget*>(gbFileImportTasks) })
        SetControlEnabledLook(group, file);
}

void TPlaylistImportSettingsConfigForm::cbExtSourceChange()
{
    UpdateEnabling();
}

void TPlaylistImportSettingsConfigForm::btnExtConfigClick()
{
    const int source = cbExtSource->currentIndex();
    // Row 0 has nothing to configure, and the upper bound keeps source - 1 inside the list: with
    // two sources, rows 1 and 2 pass.
    if (source <= 0 || source > fExtSourceClasses.size())
        return;
    // A new importer is created for each click and serves only to carry the configuration into the
    // dialog and out again. The form keeps the configuration, not the importer.
    const Ref<IInterface> object = fExtSourceClasses[source - 1]->CreateInstance(Instance());
    const Ref<IExtPlaylistImporter> importer = Supports<IExtPlaylistImporter>(object);
    if (!importer)
        return;
    if (fExtConfig)
        importer->SetConfig(fExtConfig);
    // The hook is tested first because calling an empty std::function throws. After Cancel
    // fExtConfig is not reassigned; after OK the new configuration stays on the form until DoSave.
    if (ConfigureSource && ConfigureSource(object))
        fExtConfig = importer->GetConfig();
}

void TPlaylistImportSettingsConfigForm::btnSelectSourceFolderClick()
{
    // The current text is the starting folder. An empty answer means Cancel, so this button cannot
    // clear the edit.
    const QString folder = ChooseFolder ? ChooseFolder(edSourceFolder->text()) : QString();
    if (!folder.isEmpty())
        edSourceFolder->setText(folder);
}
