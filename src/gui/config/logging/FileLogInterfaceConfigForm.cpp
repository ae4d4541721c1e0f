/*
 * Extends the file output form with one more group, for the line template, which the base class
 * loads and saves by key.
 */
#include "gui/config/logging/FileLogInterfaceConfigForm.h"

#include "encoder/LogOutputIntf.h"

#include "core/Translate.h"

#include <QFormLayout>
#include <QLineEdit>

const TConfigFormClass& TFileLogInterfaceConfigForm::Class()
{
    static const TConfigFormClass sClass
        = ConfigFormClassOf<TFileLogInterfaceConfigForm>("TFileLogInterfaceConfigForm",
            TBaseFileLogInterfaceConfigForm::Class(), { IFileLogInterface::IID });
    return sClass;
}

TFileLogInterfaceConfigForm::TFileLogInterfaceConfigForm(QWidget* iOwner,
    const Ref<IInstanceData>& iInstance, const Ref<IInterface>& iObject, TEditContext iContext)
    : TBaseFileLogInterfaceConfigForm(iOwner, iInstance, iObject, iContext, &Class())
{
    // tsGeneral comes from the base constructor, so it exists by now; AddGroup needs it to have a
    // vertical layout. The field has no caption of its own, as the group title names it.
    QFormLayout* rows = AddGroup(tsGeneral, _("Line Format"), "gbLineFormat");
    edFormat = new QLineEdit(tsGeneral);
    edFormat->setObjectName(QStringLiteral("edFormat"));
    Bind(edFormat, QStringLiteral("Format"));
    rows->addRow(edFormat);
}
