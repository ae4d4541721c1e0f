#include "gui/database/DBMainForm.h"

#include "db/DBAccessIntf.h"
#include "db/DatabaseIntf.h"

#include "core/EnumRoutines.h"
#include "core/Translate.h"

#include <QLabel>
#include <QVBoxLayout>

TDBMainForm::TDBMainForm(QWidget* iOwner, const Ref<IDBAccess>& iDBAccess,
    const Ref<IInstanceData>& iInstance, const QString& iDatabaseCaption)
    : TBaseDBAccessForm(iOwner, iDBAccess, iInstance)
{
    setObjectName(QStringLiteral("DBMainForm"));
    setWindowTitle(QStringLiteral("QuorvaneDB - %1").arg(iDatabaseCaption));
    auto* layout = new QVBoxLayout(this);
    lblSignedIn = new QLabel(this);
    lblSignedIn->setObjectName(QStringLiteral("lblSignedIn"));
    lblSignedIn->setWordWrap(true);
    QString level;
    if (const Ref<IDBPermissions> permissions = DBAccess()->GetPermissions())
        level = EnumValueToKey(&EnumTypeInfo<TDBUserLevel>(), permissions->GetUserLevel());
    lblSignedIn->setText(_("Signed in to %1 (database ID %2), user level %3.")
                             .arg(iDatabaseCaption, DBAccess()->GetDatabaseID(), level));
    layout->addWidget(lblSignedIn);
    layout->addStretch(1);
    resize(640, 400);
}

TDBMainForm::~TDBMainForm() = default;
