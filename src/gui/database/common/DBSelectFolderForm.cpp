/*
 * Builds a modal folder picker from a tree widget and an OK/Cancel row. The constructor fills the
 * tree from the caller's nodes and wires the ways to accept or cancel; SelectedFolder later maps
 * the current tree item back to its node. That lookup is why the nodes must outlive the dialog.
 */
#include "gui/database/common/DBSelectFolderForm.h"

#include "gui/database/common/DBDialogHelpers.h"

#include "gui/framework/DialogButtons.h"

#include "db/intf/FolderTreeNode.h"

#include "core/Translate.h"

#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

const TFormClass& DBSelectFolderFormClass()
{
    // The base form gets the address of this object, so it is a static that is built on first use
    // and lives on.
    static const TFormClass sClass = [] {
        TFormClass c;
        c.ID = QStringLiteral("DBSelectFolder");
        c.PreferencesSection = QStringLiteral("DBSelectFolder");
        return c;
    }();
    return sClass;
}

} // namespace

TDBSelectFolderForm::TDBSelectFolderForm(QWidget* iOwner, const QString& iSelectedFolder,
    const TDBFolderTreeNode& iFolders, const Ref<IDBAccess>& iDBAccess,
    const Ref<IInstanceData>& iInstance)
    : TBaseDBAccessForm(iOwner, iDBAccess, iInstance, &DBSelectFolderFormClass())
{
    setObjectName(QStringLiteral("DBSelectFolderForm"));
    setWindowTitle(_("Select Folder"));
    setWindowFlags(Qt::Dialog);
    auto* layout = new QVBoxLayout(this);
    vstFolders = new QTreeWidget(this);
    vstFolders->setObjectName(QStringLiteral("vstFolders"));
    vstFolders->setHeaderHidden(true);
    vstFolders->setAccessibleName(_("Folders"));
    layout->addWidget(vstFolders, 1);
    const TOkCancelButtons buttons = AddOkCancelRow(this, layout);
    btnOk = buttons.Ok;
    btnCancel = buttons.Cancel;
    btnOk->setDefault(true);
    connect(btnOk, &QPushButton::clicked, this, [this] { EndModal(true); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { EndModal(false); });
    // The item under a double-click is already the current one, so SelectedFolder answers for it
    // without the item being passed along.
    connect(vstFolders, &QTreeWidget::itemDoubleClicked, this, [this] { EndModal(true); });
    resize(360, 420);
    FillFolderTree(vstFolders, iFolders, iSelectedFolder);
}

TDBSelectFolderForm::~TDBSelectFolderForm() = default;

QString TDBSelectFolderForm::SelectedFolder() const
{
    // Without a current item there is no node, and the answer is an empty string.
    const TDBFolderTreeNode* node = FolderOfItem(vstFolders->currentItem());
    return node ? node->ID() : QString();
}
