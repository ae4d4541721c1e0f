#include "gui/config/logging/BaseFileLogInterfaceConfigForm.h"

#include "gui/framework/GUITools.h"

#include "encoder/LogOutputIntf.h"

#include "core/Translate.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

const TConfigFormClass& TBaseFileLogInterfaceConfigForm::Class()
{
    static const TConfigFormClass sClass
        = ConfigFormClassOf<TBaseFileLogInterfaceConfigForm>("TBaseFileLogInterfaceConfigForm",
            TBaseLogInterfaceConfigForm::Class(), { IBaseFileLogInterface::IID });
    return sClass;
}

TBaseFileLogInterfaceConfigForm::TBaseFileLogInterfaceConfigForm(QWidget* iOwner,
    const Ref<IInstanceData>& iInstance, const Ref<IInterface>& iObject, TEditContext iContext,
    const TConfigFormClass* iClass)
    : TBaseLogInterfaceConfigForm(iOwner, iInstance, iObject, iContext, iClass ? iClass : &Class())
{
    tsGeneral = AddSettingsTab(_("General"), "tsGeneral");
    QFormLayout* rows = AddGroup(tsGeneral, _("Filename"), "gbFilename");
    edFilename = new QLineEdit(tsGeneral);
    edFilename->setObjectName(QStringLiteral("edFilename"));
    Bind(edFilename, QStringLiteral("Filename"));
    auto* browse = new QPushButton(QStringLiteral("..."), tsGeneral);
    browse->setObjectName(QStringLiteral("btnSelectFilename"));
    connect(browse, &QPushButton::clicked, this, [this] { SelectFilename(); });
    rows->addRow(FieldWithButton(edFilename, browse));
    cbOverwrite
        = new QCheckBox(_("Overwrite this file each time a log entry is written"), tsGeneral);
    cbOverwrite->setObjectName(QStringLiteral("cbOverwrite"));
    Bind(cbOverwrite, QStringLiteral("Overwrite"));
    rows->addRow(cbOverwrite);
    cbUTF8Encoding = new QCheckBox(_("Use UTF-8 encoding"), tsGeneral);
    cbUTF8Encoding->setObjectName(QStringLiteral("cbUTF8Encoding"));
    Bind(cbUTF8Encoding, QStringLiteral("UTF8Encoding"));
    rows->addRow(cbUTF8Encoding);
}

void TBaseFileLogInterfaceConfigForm::SelectFilename()
{
    const QString chosen = QFileDialog::getOpenFileName(
        this, _("Select File"), edFilename->text(), _("All Files (*)"));
    if (!chosen.isEmpty())
        edFilename->setText(chosen);
}
