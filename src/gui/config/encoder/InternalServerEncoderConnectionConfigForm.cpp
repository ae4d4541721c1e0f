#include "gui/config/encoder/InternalServerEncoderConnectionConfigForm.h"

#include "encoder/InternalServerEncoderConnection.h"

#include "core/Translate.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QFormLayout>

const TConfigFormClass& TInternalServerEncoderConnectionConfigForm::Class()
{
    static const TConfigFormClass sClass
        = ConfigFormClassOf<TInternalServerEncoderConnectionConfigForm>(
            "TInternalServerEncoderConnectionConfigForm",
            TBaseBassEncEncoderConnectionConfigForm::Class(),
            { IInternalServerEncoderConnection::IID });
    return sClass;
}

TInternalServerEncoderConnectionConfigForm::TInternalServerEncoderConnectionConfigForm(
    QWidget* iOwner, const Ref<IInstanceData>& iInstance, const Ref<IInterface>& iObject,
    TEditContext iContext, const TConfigFormClass* iClass)
    : TBaseBassEncEncoderConnectionConfigForm(
        iOwner, iInstance, iObject, iContext, iClass ? iClass : &Class())
{
    gbServer->setTitle(_("Server Parameters"));
    lblHostname->setText(_("Local IP:"));
    lblHostnameNote->setText(_("(empty = this computer only, 0.0.0.0 = all interfaces)"));
    lblHostnameNote->setVisible(true);
    edMaxListeners = new QLineEdit(gbServer);
    edMaxListeners->setObjectName(QStringLiteral("edMaxListeners"));
    Bind(edMaxListeners, QStringLiteral("MaxListeners"));
    loServer->addRow(_("Max. listeners (0 = no limit):"), edMaxListeners);
    // The server has no listener count to retrieve.
    gbSettings->setVisible(false);
}
