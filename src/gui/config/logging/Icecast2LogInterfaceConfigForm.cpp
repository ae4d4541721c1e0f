/*
 * Extends the streaming server form with two bound fields, mount point and user name, and declares
 * IIcecast2LogInterface as the interface it edits.
 */
#include "gui/config/logging/Icecast2LogInterfaceConfigForm.h"

#include "encoder/LogOutputIntf.h"

#include "core/Translate.h"

#include <QFormLayout>
#include <QLineEdit>

const TConfigFormClass& TIcecast2LogInterfaceConfigForm::Class()
{
    static const TConfigFormClass sClass
        = ConfigFormClassOf<TIcecast2LogInterfaceConfigForm>("TIcecast2LogInterfaceConfigForm",
            TBaseStreamingLogInterfaceConfigForm::Class(), { IIcecast2LogInterface::IID });
    return sClass;
}

TIcecast2LogInterfaceConfigForm::TIcecast2LogInterfaceConfigForm(QWidget* iOwner,
    const Ref<IInstanceData>& iInstance, const Ref<IInterface>& iObject, TEditContext iContext)
    : TBaseStreamingLogInterfaceConfigForm(iOwner, iInstance, iObject, iContext, &Class())
{
    // loStream and tsGeneral are built by the base constructor, which has finished by now; the new
    // rows join its existing group instead of opening a tab of their own.
    edMount = Bound(
        loStream, _("Mount point:"), "edMount", QStringLiteral("Mount"), new QLineEdit(tsGeneral));
    edUser = Bound(
        loStream, _("User name:"), "edUser", QStringLiteral("User"), new QLineEdit(tsGeneral));
}
