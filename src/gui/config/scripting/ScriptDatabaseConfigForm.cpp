#include "gui/config/scripting/ScriptDatabaseConfigForm.h"

#include "gui/framework/PlaylistFileDialogs.h"

#include "scripting/ScriptDatabaseIntf.h"

#include "core/Translate.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

const TConfigFormClass& TScriptDatabaseConfigForm::Class()
{
    static const TConfigFormClass sClass = ConfigFormClassOf<TScriptDatabaseConfigForm>(
        "TScriptDatabaseConfigForm", TBaseDatabaseConfigForm::Class(), { IScriptDatabase::IID });
    return sClass;
}

TScriptDatabaseConfigForm::TScriptDatabaseConfigForm(QWidget* iOwner,
    const Ref<IInstanceData>& iInstance, const Ref<IInterface>& iObject, TEditContext iContext,
    const TConfigFormClass* iClass)
    : TBaseDatabaseConfigForm(iOwner, iInstance, iObject, iContext, iClass ? iClass : &Class())
{
    QFormLayout* page = AddPage(QStringLiteral("tsSettings"), _("Settings"));
    QFormLayout* file = AddGroup(page, QStringLiteral("gbFilename"), _("Script Filename"));
    auto* fileRow = new QWidget;
    auto* fileLayout = new QHBoxLayout(fileRow);
    fileLayout->setContentsMargins(0, 0, 0, 0);
    edFilename = new QLineEdit(fileRow);
    edFilename->setObjectName(QStringLiteral("edFilename"));
    edFilename->setMinimumWidth(300);
    fileLayout->addWidget(edFilename, 1);
    auto* browse = new QPushButton(QStringLiteral("..."), fileRow);
    browse->setObjectName(QStringLiteral("btnSelectFile"));
    browse->setMaximumWidth(32);
    fileLayout->addWidget(browse);
    file->addRow(fileRow);
    connect(browse, &QPushButton::clicked, this, [this] {
        ChooseFileInto(
            edFilename, _("Select File"), _("Quorvane Scripts (*.qvs)|*.qvs|All Files|*.*"));
    });
    fLinks.append({ edFilename, { QStringLiteral("Filename"), {}, {} } });
}
