/*
 * Builds the dialog that confirms an import and runs the steps behind its buttons. The constructor
 * makes the widgets, reads the library's folders once into a tree and lists the caller's tasks.
 * Choosing a folder changes the selected ID, the name shown and the caller's settings object
 * together, and the advanced settings edit that same object. The import itself does not run here:
 * the caller takes the modal result, SelectedFolder and the settings it passed in.
 */
#include "gui/database/common/DBImportFilesForm.h"

#include "gui/database/common/DBImportFileTaskList.h"
#include "gui/database/common/DBSelectFolderForm.h"

#include "gui/framework/ConfigFormAdapter.h"
#include "gui/framework/MessageDialogs.h"

#include "db/intf/DBAccessIntf.h"
#include "db/intf/DBImportSettings.h"
#include "db/intf/FolderTreeNode.h"

#include "core/Translate.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// The record is made on the first call and lives until the program ends, so the address given to
// the base constructor stays valid for every form.
const TFormClass& DBImportFilesFormClass()
{
    static const TFormClass sClass = [] {
        TFormClass c;
        c.ID = QStringLiteral("DBImportFiles");
        return c;
    }();
    return sClass;
}

} // namespace

TDBImportFilesForm::TDBImportFilesForm(QWidget* iOwner, const QString& iDefaultFolder,
    bool iReplaceMode, const Ref<IDBImportSettings>& iImportSettings, TDBImportFileTaskList& iList,
    const QString& iStation, const Ref<IDBAccess>& iDBAccess, const Ref<IInstanceData>& iInstance)
    : TBaseDBAccessForm(iOwner, iDBAccess, iInstance, &DBImportFilesFormClass())
    , fStation(iStation)
    , fList(iList)
    , fReplaceMode(iReplaceMode)
    , fSelectedFolder(iDefaultFolder)
    , fImportSettings(iImportSettings)
{
    setObjectName(QStringLiteral("DBImportFilesForm"));
    setWindowTitle(_("Import Files"));
    setWindowFlags(Qt::Dialog);
    auto* layout = new QVBoxLayout(this);

    gbTreeView = new QGroupBox(_("Files to import"), this);
    gbTreeView->setObjectName(QStringLiteral("gbTreeView"));
    auto* files = new QVBoxLayout(gbTreeView);
    lbFiles = new QListWidget(gbTreeView);
    lbFiles->setObjectName(QStringLiteral("lbFiles"));
    lbFiles->setAccessibleName(_("Files to import"));
    files->addWidget(lbFiles);
    layout->addWidget(gbTreeView, 1);

    gbDestination = new QGroupBox(_("Destination"), this);
    gbDestination->setObjectName(QStringLiteral("gbDestination"));
    auto* destination = new QHBoxLayout(gbDestination);
    Label1 = new QLabel(_("Folder:"), gbDestination);
    Label1->setObjectName(QStringLiteral("Label1"));
    edFolder = new QLineEdit(gbDestination);
    edFolder->setObjectName(QStringLiteral("edFolder"));
    edFolder->setReadOnly(true);
    Label1->setBuddy(edFolder);
    btnFolderSelect = new QPushButton(QStringLiteral("..."), gbDestination);
    btnFolderSelect->setObjectName(QStringLiteral("btnFolderSelect"));
    btnFolderSelect->setAccessibleName(_("Select folder"));
    destination->addWidget(Label1);
    destination->addWidget(edFolder, 1);
    destination->addWidget(btnFolderSelect);
    layout->addWidget(gbDestination);

    auto* buttons = new QHBoxLayout;
    btnImportSettings = new QPushButton(_("Advanced Settings..."), this);
    btnImportSettings->setObjectName(QStringLiteral("btnImportSettings"));
    btnImport = new QPushButton(_("Import"), this);
    btnImport->setObjectName(QStringLiteral("btnImport"));
    btnImport->setDefault(true);
    btnCancel = new QPushButton(_("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addWidget(btnImportSettings);
    buttons->addStretch(1);
    buttons->addWidget(btnImport);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);

    connect(btnFolderSelect, &QPushButton::clicked, this, [this] { SelectFolder(); });
    connect(btnImportSettings, &QPushButton::clicked, this, [this] { EditImportSettings(); });
    connect(btnImport, &QPushButton::clicked, this, [this] { Import(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { EndModal(false); });

    // The tree must be there before ShowFolder, which looks up the folder's name in it.
    // SelectFolder later hands the same tree to the picker, so folders added to the library
    // meanwhile are not in it.
    fFolders = BuildFolderTree(DBAccess()->GetFolders(QString()), true);
    ShowFolder();
    btnFolderSelect->setEnabled(!fReplaceMode);
    // A snapshot of the tasks: whatever is added to the caller's list after this does not show up
    // here.
    for (std::int32_t i = 0; i < fList.Count(); ++i)
        lbFiles->addItem(fList.Task(i).LocalFilename);

    resize(560, 400);
    // Runs after resize because rect() has to give the final size. For a 560 by 400 dialog on a
    // free area of 1920 by 1040 at the origin, (959, 519) less (279, 199) puts the corner at (680,
    // 320). Without a screen the position is left alone.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

TDBImportFilesForm::~TDBImportFilesForm() = default;

void TDBImportFilesForm::ShowFolder()
{
    edFolder->setText(fFolders->NameOfID(fSelectedFolder));
}

void TDBImportFilesForm::SelectFolder()
{
    // Tested here as well as by disabling the button, since this method is public and can be
    // called without a click.
    if (fReplaceMode)
        return;
    TDBSelectFolderForm select(this, fSelectedFolder, *fFolders, DBAccess(), Instance());
    // Cancelling, or closing with no folder picked, leaves the folder, its name and the settings
    // untouched.
    if (!select.ShowModal() || select.SelectedFolder().isEmpty())
        return;
    // Set first, because both ShowFolder and the loading of the settings read it.
    fSelectedFolder = select.SelectedFolder();
    ShowFolder();
    // The settings of the folder chosen apply from now on.
    fImportSettings->LoadForFolder(DBAccess(), fStation, fSelectedFolder);
}

void TDBImportFilesForm::EditImportSettings()
{
    const Ref<IInterface> settings(fImportSettings.get());
    // The adapter is looked up for the settings object itself and edits it in place, so the
    // changes are visible to the caller. When there is no adapter for it, nothing opens.
    if (const Ref<IConfigFormAdapter> adapter = GetConfigFormAdapter(Instance(), settings))
        adapter->ConfigureObject(Instance(), settings, static_cast<IDBAccess*>(DBAccess().get()));
}

void TDBImportFilesForm::Import()
{
    // An empty storage keeps the dialog open even if the user picks one in the settings that
    // follow: Import has to be pressed again, which repeats this test.
    if (fImportSettings->GetStorage().isEmpty()) {
        ShowInformation(_("Please select the destination storage from the Advanced Settings. To "
                          "skip this step in the future, set up the default import options (in "
                          "the database settings), or specific import settings for the "
                          "destination folder (in the folder properties)."));
        EditImportSettings();
        return;
    }
    EndModal(true);
}
