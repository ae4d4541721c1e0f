/*
 * Edits one monitored folder: its directory, the database folder that files are added to, the
 * import tasks and options, and import settings of its own. Two values live beside the widgets,
 * the target folder's ID and a clone of the import settings; DoLoad sets them, the buttons change
 * them and DoSave writes them back. The edit context supplies the database's folder records for
 * the target chooser and the database access that is passed on to the nested import settings form.
 * The last function registers both forms with the factory.
 */
#include "gui/config/dbimporter/DBImporterFolderConfigForm.h"

#include "gui/config/dbimporter/DBImporterEditData.h"
#include "gui/config/dbimporter/DBImportSettingsConfigForm.h"
#include "gui/framework/ConfigFormAdapter.h"
#include "gui/framework/GUIEnumSet.h"

#include "db/intf/DBImportSettings.h"
#include "db/intf/DBImporterFolderIntf.h"
#include "db/intf/FolderTreeNode.h"

#include "core/EnumRoutines.h"
#include "core/FactoryIntf.h"
#include "core/InstanceTypes.h"
#include "core/PersistentStorageIntf.h"
#include "core/Translate.h"

#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Holds the one chooser that all forms and the PreConfigure step share. It is returned by
// reference so that SetDirectoryChooser can assign to it, and it is empty until then.
TDBImporterFolderConfigForm::TChooser& DirectoryChooser()
{
    static TDBImporterFolderConfigForm::TChooser sChooser;
    return sChooser;
}

// Both the PreConfigure step and the "..." button ask here, so a chooser that has been set
// replaces the platform's dialog in both places. An empty result means that nothing was chosen.
QString ChooseDirectory(QWidget* iOwner, const QString& iStart)
{
    if (DirectoryChooser())
        return DirectoryChooser()(iStart);
    return QFileDialog::getExistingDirectory(iOwner, _("Select directory"), iStart);
}

// The cast is unchecked: the context has to point to this struct or be null. The nested import
// settings form expects a different type, an IDBAccess pointer.
const TEditDBImporterFoldersEditData* EditData(TEditContext iContext)
{
    return static_cast<const TEditDBImporterFoldersEditData*>(iContext);
}

// Builds a new tree on each call, from the records that Folders returns at that moment. The result
// is null without a context, without a Folders function or while there are no records, so callers
// must test it.
std::unique_ptr<TDBFolderTreeNode> FolderTreeOf(TEditContext iContext)
{
    const TEditDBImporterFoldersEditData* data = EditData(iContext);
    const Ref<IPersistentArray> records
        = data && data->Folders ? data->Folders() : Ref<IPersistentArray>();
    return records ? BuildFolderTree(records, false) : nullptr;
}

// The dialog "Select Folder" of the database's folders, iCurrent selected; the chosen ID,
// empty when cancelled.
QString RunDBFolderDialog(QWidget* iOwner, const TDBFolderTreeNode* iRoot, const QString& iCurrent)
{
    // Lives on the stack and owns the tree and the buttons, which go with it on return.
    QDialog dialog(iOwner);
    dialog.setWindowTitle(_("Select Folder"));
    auto* layout = new QVBoxLayout(&dialog);
    auto* tree = new QTreeWidget(&dialog);
    tree->setObjectName(QStringLiteral("tvFolders"));
    tree->setHeaderHidden(true);
    layout->addWidget(tree);
    // A std::function, because the lambda has to call itself by name. It walks depth first and
    // adds a node's subfolders, not the node: the root gets no row, and its children, called with
    // a null parent, become top-level items.
    std::function<void(const TDBFolderTreeNode*, QTreeWidgetItem*)> add
        = [&](const TDBFolderTreeNode* iNode, QTreeWidgetItem* iParent) {
              for (const auto& child : iNode->Subfolders()) {
                  auto* item = iParent ? new QTreeWidgetItem(iParent) : new QTreeWidgetItem(tree);
                  item->setText(0, child->Name());
                  // The item shows only the name, so the ID is stored with it for the result.
                  item->setData(0, Qt::UserRole, child->ID());
                  if (child->ID() == iCurrent)
                      tree->setCurrentItem(item);
                  add(child.get(), item);
              }
          };
    // Without a tree the dialog still opens, with an empty list.
    if (iRoot)
        add(iRoot, nullptr);
    tree->expandAll();
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    dialog.resize(320, 360);
    // OK with no folder selected returns the same empty ID as Cancel.
    if (dialog.exec() != QDialog::Accepted || !tree->currentItem())
        return {};
    return tree->currentItem()->data(0, Qt::UserRole).toString();
}

QListWidget* NewCheckList(QWidget* iOwner, const char* iName)
{
    auto* list = new QListWidget(iOwner);
    list->setObjectName(QLatin1String(iName));
    return list;
}

} // namespace

const TConfigFormClass& TDBImporterFolderConfigForm::Class()
{
    // A lambda builds the description, because PreConfigure has to be set before the object
    // becomes the constant static.
    static const TConfigFormClass sClass = [] {
        TConfigFormClass c
            = ConfigFormClassOf<TDBImporterFolderConfigForm>("TDBImporterFolderConfigForm",
                TBaseConfigForm::Class(), { IDBImporterFolder::IID }, "Monitored Folder");
        // A new folder needs its directory first; cancelling adds nothing.
        c.PreConfigure
            = [](const Ref<IInstanceData>&, const Ref<IInterface>& iObject, TEditContext) {
                  // An object that is not a monitored folder takes the same path as a cancelled
                  // choice: the text is empty and the result false. The form does not exist yet,
                  // so the chooser gets no owner window.
                  const Ref<IDBImporterFolder> folder = Supports<IDBImporterFolder>(iObject);
                  const QString chosen
                      = folder ? ChooseDirectory(nullptr, folder->GetFolder()) : QString();
                  if (chosen.isEmpty())
                      return false;
                  folder->SetFolder(chosen);
                  return true;
              };
        return c;
    }();
    return sClass;
}

// Applies to the whole program, not to one form. Setting an empty function brings the platform's
// dialog back.
void TDBImporterFolderConfigForm::SetDirectoryChooser(TChooser iChooser)
{
    DirectoryChooser() = std::move(iChooser);
}

TDBImporterFolderConfigForm::TDBImporterFolderConfigForm(QWidget* iOwner,
    const Ref<IInstanceData>& iInstance, const Ref<IInterface>& iObject, TEditContext iContext)
    : TBaseConfigForm(iOwner, iInstance, iObject, iContext, &Class())
{
    setWindowTitle(_("Monitored Folder"));
    // The tree is built at the moment of the click, so it shows the folders as last read. The
    // local pointer keeps it alive until the modal dialog returns.
    ChooseDBFolder = [this](const QString& iCurrent) {
        const std::unique_ptr<TDBFolderTreeNode> tree = FolderTreeOf(EditContext());
        return RunDBFolderDialog(this, tree.get(), iCurrent);
    };
    // Passes the database access itself and not this form's edit data, because the import settings
    // form casts its context to IDBAccess. Without edit data it passes null, and that form then
    // offers no storages.
    EditImportSettings = [this](const Ref<IDBImportSettings>& iSettings) {
        const Ref<IConfigFormAdapter> adapter = GetConfigFormAdapter(Instance(), iSettings);
        const TEditDBImporterFoldersEditData* edit = EditData(EditContext());
        return adapter
            && adapter->ConfigureObject(Instance(), iSettings,
                edit ? static_cast<TEditContext>(edit->Database.get()) : nullptr);
    };

    auto* layout = new QVBoxLayout(pnlMain);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* pages = new QTabWidget(pnlMain);
    pages->setObjectName(QStringLiteral("pcPages"));
    layout->addWidget(pages);
    auto* general = new QWidget(pages);
    general->setObjectName(QStringLiteral("tsGeneral"));
    pages->addTab(general, _("General"));
    auto* generalLayout = new QVBoxLayout(general);

    auto* monitored = new QGroupBox(_("Monitored Folder"), general);
    auto* monitoredLayout = new QHBoxLayout(monitored);
    edFolder = new QLineEdit(monitored);
    edFolder->setObjectName(QStringLiteral("edFolder"));
    monitoredLayout->addWidget(edFolder, 1);
    btnFolder = new QToolButton(monitored);
    btnFolder->setObjectName(QStringLiteral("btnFolder"));
    btnFolder->setText(QStringLiteral("..."));
    monitoredLayout->addWidget(btnFolder);
    generalLayout->addWidget(monitored);

    auto* options = new QGroupBox(_("Import Options"), general);
    auto* form = new QFormLayout(options);
    auto* target = new QHBoxLayout();
    edDBFolder = new QLineEdit(options);
    edDBFolder->setObjectName(QStringLiteral("edDBFolder"));
    // The field only displays a name. The value that counts is the ID in fDBFolder, which typed
    // text could not change.
    edDBFolder->setReadOnly(true);
    target->addWidget(edDBFolder, 1);
    btnDBFolder = new QToolButton(options);
    btnDBFolder->setObjectName(QStringLiteral("btnDBFolder"));
    btnDBFolder->setText(QStringLiteral("..."));
    target->addWidget(btnDBFolder);
    form->addRow(_("Add to folder:"), target);
    clbImportTasks = NewCheckList(options, "clbImportTasks");
    form->addRow(_("Import tasks:"), clbImportTasks);
    auto* override = new QHBoxLayout();
    cbImportSettingsOverride = new QCheckBox(_("Override import settings"), options);
    cbImportSettingsOverride->setObjectName(QStringLiteral("cbImportSettingsOverride"));
    override->addWidget(cbImportSettingsOverride, 1);
    btnEditImportSettings = new QPushButton(_("Edit..."), options);
    btnEditImportSettings->setObjectName(QStringLiteral("btnEditImportSettings"));
    override->addWidget(btnEditImportSettings);
    form->addRow(override);
    auto* optionGroup = new QGroupBox(_("Options"), options);
    auto* optionLayout = new QVBoxLayout(optionGroup);
    clbOptions = NewCheckList(optionGroup, "clbOptions");
    clbOptions->setMaximumHeight(clbOptions->sizeHintForRow(0) * 2 + 8);
    optionLayout->addWidget(clbOptions);
    form->addRow(optionGroup);
    generalLayout->addWidget(options, 1);

    connect(btnFolder, &QToolButton::clicked, this, [this] {
        const QString chosen = ChooseDirectory(this, edFolder->text());
        if (!chosen.isEmpty())
            edFolder->setText(chosen);
    });
    // An empty ID, from a cancelled dialog, leaves the present target in place.
    connect(btnDBFolder, &QToolButton::clicked, this, [this] {
        const QString chosen = ChooseDBFolder ? ChooseDBFolder(fDBFolder) : QString();
        if (!chosen.isEmpty())
            SetDBFolder(chosen);
    });
    connect(cbImportSettingsOverride, &QCheckBox::toggled, btnEditImportSettings,
        &QPushButton::setEnabled);
    // The result is not needed: nothing on this form shows the import settings, and the nested
    // form works on the clone.
    connect(btnEditImportSettings, &QPushButton::clicked, this, [this] {
        if (fImportSettings && EditImportSettings)
            EditImportSettings(fImportSettings);
    });
    resize(520, 560);
}

TDBImporterFolderConfigForm::~TDBImporterFolderConfigForm() = default;

// No ID gives an empty name. While no folder records are available an ID shows as "?", and
// otherwise the tree looks up the name.
QString TDBImporterFolderConfigForm::NameOfDBFolder(const QString& iID) const
{
    if (iID.isEmpty())
        return {};
    const std::unique_ptr<TDBFolderTreeNode> tree = FolderTreeOf(EditContext());
    return tree ? tree->NameOfID(iID) : QStringLiteral("?");
}

// DoLoad and the chooser button both go through here, which keeps the ID and its displayed name in
// step. Even when the name shows as "?", the ID is kept and DoSave writes it back unchanged.
void TDBImporterFolderConfigForm::SetDBFolder(const QString& iID)
{
    fDBFolder = iID;
    edDBFolder->setText(NameOfDBFolder(iID));
}

void TDBImporterFolderConfigForm::DoLoad()
{
    TBaseConfigForm::DoLoad();
    const Ref<IDBImporterFolder> folder = Supports<IDBImporterFolder>(EditedObject());
    if (!folder)
        return;
    edFolder->setText(folder->GetFolder());
    SetDBFolder(folder->GetDBFolder());
    TGUIEnumSet<TFileImportTask>::ToCheckListBox(clbImportTasks, folder->GetImportTasks());
    TGUIEnumSet<TDBImporterFolderOption>::ToCheckListBox(clbOptions, folder->GetOptions());
    // Edits go to this clone, so Cancel leaves the folder's settings untouched. It is made even
    // while the override is off, so that "Edit..." has something to open as soon as the box is
    // ticked. The folder must have a settings object here, as the result is used without a test.
    fImportSettings = Supports<IDBImportSettings>(folder->GetImportSettings()->Clone());
    cbImportSettingsOverride->setChecked(folder->GetImportSettingsOverride());
    // Set directly as well, because a checkbox emits toggled only when its state changes: an
    // unticked box loaded as unticked would leave the button enabled.
    btnEditImportSettings->setEnabled(folder->GetImportSettingsOverride());
}

void TDBImporterFolderConfigForm::DoSave()
{
    TBaseConfigForm::DoSave();
    const Ref<IDBImporterFolder> folder = Supports<IDBImporterFolder>(EditedObject());
    if (!folder)
        return;
    folder->SetFolder(edFolder->text());
    folder->SetImportSettingsOverride(cbImportSettingsOverride->isChecked());
    folder->SetDBFolder(fDBFolder);
    // Copies the values into the folder's own settings object. This does not depend on the
    // override box, so edited settings are kept even when the override is switched off.
    if (fImportSettings)
        folder->GetImportSettings()->Assign(fImportSettings);
    folder->SetImportTasks(TGUIEnumSet<TFileImportTask>::FromCheckListBox(clbImportTasks));
    folder->SetOptions(TGUIEnumSet<TDBImporterFolderOption>::FromCheckListBox(clbOptions));
}

// The import settings form is registered too, because the "Edit..." button here reaches it through
// an adapter and not by its class. Each Ref takes over its new adapter.
void RegisterDBImporterConfigClasses(IFactory& iFactory)
{
    iFactory.RegisterClass(IConfigFormAdapter::IID,
        Ref<IFactoryClass>(new TConfigFormAdapter(TDBImporterFolderConfigForm::Class())), 0);
    iFactory.RegisterClass(IConfigFormAdapter::IID,
        Ref<IFactoryClass>(new TConfigFormAdapter(TDBImportSettingsConfigForm::Class())), 0);
}
