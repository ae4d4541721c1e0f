/*
 * Shows two playlists in one tree view, switched by a tab bar, above the options for adding new
 * items. The choices live in the presenter, not in the widgets: the constructor copies them into
 * the widgets, the signal handlers write changes back, and the getters read the presenter.
 * Destroying the form saves them, so a caller reads the getters while the form still exists.
 */
#include "gui/database/dialogs/DBImportPreviewForm.h"

#include "gui/database/dialogs/DBImportPreviewPresenter.h"
#include "gui/database/dialogs/PreviewTextPlaylistTreeView.h"

#include "gui/database/common/DBSelectFolderForm.h"

#include "db/intf/DBAccessIntf.h"
#include "db/intf/FolderTreeNode.h"

#include "playlist/intf/PlaylistListIntf.h"

#include "core/InstanceDataIntf.h"
#include "core/Translate.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

// The instance, the database access and both playlists are dereferenced here and must not be null.
// The presenter gets the item counts once, so the tab captions do not follow later changes of the
// playlists.
TDBImportPreviewForm::TDBImportPreviewForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
    const Ref<IDBAccess>& iDBAccess, const Ref<IPlaylist>& iPlaylistModified,
    const Ref<IPlaylist>& iPlaylistNew)
    : TBaseDBAccessForm(iOwner, iDBAccess, iInstance)
    , fPlaylistModified(iPlaylistModified)
    , fPlaylistNew(iPlaylistNew)
    , fPresenter(std::make_unique<TDBImportPreviewPresenter>(iInstance->GetConfig(),
          iDBAccess->GetDatabaseID(), iPlaylistModified->GetCount(), iPlaylistNew->GetCount()))
{
    setWindowTitle(_("Import Preview"));
    setObjectName(QStringLiteral("DBImportPreviewForm"));

    tcItems = new QTabBar(this);
    tcItems->setObjectName(QStringLiteral("tcItems"));
    tcItems->setExpanding(false);
    tcItems->addTab(fPresenter->TabCaption(TDBImportPreviewPresenter::tabModified));
    tcItems->addTab(fPresenter->TabCaption(TDBImportPreviewPresenter::tabNew));
    fTreeView = new TPreviewTextPlaylistTreeView(this, Instance());
    fTreeView->setObjectName(QStringLiteral("fTreeView"));

    cbAddNew = new QCheckBox(_("Add unidentified item as new items to Library"), this);
    cbAddNew->setObjectName(QStringLiteral("cbAddNew"));
    lblFolder = new QLabel(_("Add to folder:"), this);
    edFolder = new QLineEdit(this);
    edFolder->setObjectName(QStringLiteral("edFolder"));
    edFolder->setReadOnly(true);
    lblFolder->setBuddy(edFolder);
    btnFolder = new QPushButton(QStringLiteral("..."), this);
    btnFolder->setObjectName(QStringLiteral("btnFolder"));
    btnFolder->setAccessibleName(_("Select folder"));
    lblType = new QLabel(_("Set type:"), this);
    cbType = new QComboBox(this);
    cbType->setObjectName(QStringLiteral("cbType"));
    cbType->addItems(TDBImportPreviewPresenter::TypeCaptions());
    lblType->setBuddy(cbType);
    btnOk = new QPushButton(_("OK"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    btnCancel = new QPushButton(_("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));

    auto* options = new QGridLayout;
    options->addWidget(cbAddNew, 0, 0, 1, 3);
    options->addWidget(lblFolder, 1, 0);
    options->addWidget(edFolder, 1, 1);
    options->addWidget(btnFolder, 1, 2);
    options->addWidget(lblType, 2, 0);
    options->addWidget(cbType, 2, 1);
    options->setColumnStretch(1, 1);
    options->setHorizontalSpacing(8);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->addWidget(tcItems);
    layout->addWidget(fTreeView, 1);
    layout->addSpacing(8);
    layout->addLayout(options);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    resize(980, 500);

    // Read once and kept for the life of the form: the tree turns folder IDs into names here and
    // in SelectFolder, and must be there before edFolder is filled.
    fFolders = BuildFolderTree(DBAccess()->GetFolders(QString()), false);
    cbAddNew->setChecked(fPresenter->AddNew);
    edFolder->setText(fFolders->NameOfID(fPresenter->AddFolder));
    // TypeCaptions lists the types in ordinal order, so the combo box index and AddType are the
    // same number.
    cbType->setCurrentIndex(fPresenter->AddType);
    tcItems->setCurrentIndex(fPresenter->InitialTab());
    // The signals are connected further down, so setting the widgets above triggers no handler.
    // The first list and the enabled state therefore have to be set by direct calls.
    ShowTab(fPresenter->InitialTab());
    UpdateEnabled();

    connect(tcItems, &QTabBar::currentChanged, this, [this](int iTab) { ShowTab(iTab); });
    connect(cbAddNew, &QCheckBox::toggled, this, [this](bool iOn) {
        fPresenter->AddNew = iOn;
        UpdateEnabled();
    });
    // The index is -1 when the combo box has no current entry; that becomes 0, which keeps each
    // item's own type.
    connect(cbType, &QComboBox::currentIndexChanged, this,
        [this](int iIndex) { fPresenter->AddType = std::max(iIndex, 0); });
    connect(btnFolder, &QPushButton::clicked, this, [this] { SelectFolder(); });
    connect(btnOk, &QPushButton::clicked, this, [this] { EndModal(true); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { EndModal(false); });
}

// Runs after Cancel as well as after OK, so the choices are remembered either way. The presenter
// is still alive here, since members are destroyed after this body.
TDBImportPreviewForm::~TDBImportPreviewForm()
{
    fPresenter->Save();
}

bool TDBImportPreviewForm::GetAddNew() const
{
    return fPresenter->AddNew;
}

int TDBImportPreviewForm::GetAddType() const
{
    return fPresenter->AddType;
}

QString TDBImportPreviewForm::GetAddFolder() const
{
    return fPresenter->AddFolder;
}

void TDBImportPreviewForm::SelectFolder()
{
    // The dialog starts from the current folder and works on this form's folder tree, without
    // building another one.
    TDBSelectFolderForm select(this, fPresenter->AddFolder, *fFolders, DBAccess(), Instance());
    if (!select.ShowModal())
        return;
    fPresenter->AddFolder = select.SelectedFolder();
    // The presenter keeps the ID, while the field shows the folder's name.
    edFolder->setText(fFolders->NameOfID(fPresenter->AddFolder));
}

void TDBImportPreviewForm::ShowTab(int iTab)
{
    // An index other than tabNew, including the -1 of a tab bar without a current tab, falls back
    // to the modified items.
    const Ref<IPlaylist>& playlist
        = iTab == TDBImportPreviewPresenter::tabNew ? fPlaylistNew : fPlaylistModified;
    fTreeView->SetList(Ref<IBaseList>(playlist.get()));
}

void TDBImportPreviewForm::UpdateEnabled()
{
    // The folder field is read-only at all times, so its button is what gets switched.
    const bool enabled = fPresenter->AddOptionsEnabled();
    cbType->setEnabled(enabled);
    lblType->setEnabled(enabled);
    btnFolder->setEnabled(enabled);
}
