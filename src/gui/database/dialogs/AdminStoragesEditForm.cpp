/*
 * Copies three strings of a storage object into edit boxes and writes them back on OK. The
 * constructor builds the widgets, decides which are enabled, loads the values and only then
 * connects the signals. From there the text of edDefaultLocation drives UpdateOk, and the folder
 * button changes that same box through PickDefaultLocation. Accept is where the object is written,
 * so Cancel leaves it as it was.
 */
#include "gui/database/dialogs/AdminStoragesEditForm.h"

#include "gui/framework/DialogButtons.h"

#include "db/intf/DBAccessIntf.h"
#include "db/intf/DatabaseIntf.h"

#include "core/PersistentStorageIntf.h"
#include "core/Translate.h"

#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const TFormClass& AdminStoragesEditFormClass()
{
    // Built once on first use and kept until the program ends, because the form's constructor
    // hands its address to the base class.
    static const TFormClass sClass = [] {
        TFormClass c;
        c.ID = QStringLiteral("AdminStoragesEdit");
        return c;
    }();
    return sClass;
}

QLineEdit* StorageEditBox(const QString& iName, QWidget* iParent)
{
    auto* edit = new QLineEdit(iParent);
    edit->setObjectName(iName);
    return edit;
}

} // namespace

TAdminStoragesEditForm::TAdminStoragesEditForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
    const Ref<IDBAccess>& iDBAccess, const Ref<IPersistentObject>& iData)
    : TBaseDBAccessForm(iOwner, iDBAccess, iInstance, &AdminStoragesEditFormClass())
    , fData(iData)
{
    setObjectName(QStringLiteral("AdminStoragesEditForm"));
    setWindowFlags(Qt::Dialog);
    setWindowTitle(_("Edit Storage"));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    edName = StorageEditBox(QStringLiteral("edName"), this);
    edDescription = StorageEditBox(QStringLiteral("edDescription"), this);
    edDefaultLocation = StorageEditBox(QStringLiteral("edDefaultLocation"), this);
    btnDefaultLocation = new QPushButton(QStringLiteral("..."), this);
    btnDefaultLocation->setObjectName(QStringLiteral("btnDefaultLocation"));
    btnDefaultLocation->setMaximumWidth(40);
    auto* locationRow = new QHBoxLayout;
    locationRow->addWidget(edDefaultLocation, 1);
    locationRow->addWidget(btnDefaultLocation);
    edRedirect = StorageEditBox(QStringLiteral("edRedirect"), this);
    edBackupLocation = StorageEditBox(QStringLiteral("edBackupLocation"), this);
    edCacheLocation = StorageEditBox(QStringLiteral("edCacheLocation"), this);
    form->addRow(_("Name:"), edName);
    form->addRow(_("Description:"), edDescription);
    form->addRow(_("Default location:"), locationRow);
    form->addRow(_("Redirect to:"), edRedirect);
    form->addRow(_("Backup location:"), edBackupLocation);
    form->addRow(_("Cache location:"), edCacheLocation);
    layout->addLayout(form);
    layout->addStretch(1);
    const TOkCancelButtons buttons = AddOkCancelRow(this, layout);
    btnOk = buttons.Ok;
    btnCancel = buttons.Cancel;

    ChooseFolder = [this](const QString& iStart) {
        return QFileDialog::getExistingDirectory(this, _("Default location"), iStart);
    };
    // Without a database access or a permissions object the user does not count as an
    // administrator. The comparison is strict, so a user exactly at ulManager cannot edit either.
    const Ref<IDBPermissions> permissions = iDBAccess ? iDBAccess->GetPermissions() : nullptr;
    const bool admin = permissions && permissions->GetUserLevel() > ulManager;
    // The element type is spelled out because the widgets have different classes, from which a
    // plain braced list could not deduce one.
    for (QWidget* w : std::initializer_list<QWidget*> {
             edName, edDescription, edDefaultLocation, btnDefaultLocation })
        w->setEnabled(admin);
    for (QLineEdit* e : { edRedirect, edBackupLocation, edCacheLocation })
        e->setEnabled(false);
    if (fData) {
        edName->setText(fData->FindString(QStringLiteral("Name"), {}));
        edDescription->setText(fData->FindString(QStringLiteral("Description"), {}));
        edDefaultLocation->setText(fData->FindString(QStringLiteral("DefaultLocation"), {}));
    }
    for (QLineEdit* e : { edDefaultLocation, edRedirect, edBackupLocation, edCacheLocation })
        connect(e, &QLineEdit::textChanged, this, [this] { UpdateOk(); });
    connect(btnDefaultLocation, &QPushButton::clicked, this, [this] { PickDefaultLocation(); });
    connect(btnOk, &QPushButton::clicked, this, [this] { Accept(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { EndModal(false); });
    // The boxes were filled before the signals were connected, so the state of OK has to be
    // computed once here.
    UpdateOk();
    resize(520, sizeHint().height());
}

TAdminStoragesEditForm::~TAdminStoragesEditForm() = default;

// "C:\Music\Jingles\" becomes "C:/Music/Jingles" and gives "Jingles". Without a separator
// lastIndexOf returns -1, so mid starts at 0 and the whole text comes back. A lone "/" is not
// chopped and gives an empty name.
QString TAdminStoragesEditForm::FolderName(const QString& iPath)
{
    QString path = iPath;
    path.replace(u'\\', u'/');
    while (path.size() > 1 && path.endsWith(u'/'))
        path.chop(1);
    return path.mid(path.lastIndexOf(u'/') + 1);
}

void TAdminStoragesEditForm::UpdateOk()
{
    btnOk->setEnabled(!edDefaultLocation->text().isEmpty());
}

void TAdminStoragesEditForm::PickDefaultLocation()
{
    const QString current = edDefaultLocation->text();
    // A folder that does not exist is not used as the start; the picker gets an empty string
    // instead.
    const QString start = !current.isEmpty() && QDir(current).exists() ? current : QString();
    const QString picked = ChooseFolder ? ChooseFolder(start) : QString();
    if (picked.isEmpty())
        return;
    // Setting the text emits textChanged, which runs UpdateOk and so enables OK.
    edDefaultLocation->setText(picked);
    if (edName->text().isEmpty())
        edName->setText(FolderName(picked));
}

void TAdminStoragesEditForm::Accept()
{
    // Checks the same condition as UpdateOk, so an empty location is not written however this
    // method is reached.
    if (edDefaultLocation->text().isEmpty())
        return;
    if (fData) {
        fData->SetString(QStringLiteral("Name"), edName->text());
        fData->SetString(QStringLiteral("Description"), edDescription->text());
        fData->SetString(QStringLiteral("DefaultLocation"), edDefaultLocation->text());
    }
    EndModal(true);
}
