#include "gui/config/encoder/IcecastEncoderConnectionConfigForm.h"

#include "encoder/IcecastEncoderConnection.h"

#include "core/Translate.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>

const TConfigFormClass& TIcecastEncoderConnectionConfigForm::Class()
{
    static const TConfigFormClass sClass = ConfigFormClassOf<TIcecastEncoderConnectionConfigForm>(
        "TIcecastEncoderConnectionConfigForm", TBaseShoutcastEncoderConnectionConfigForm::Class(),
        { IIcecastEncoderConnection::IID });
    return sClass;
}

TIcecastEncoderConnectionConfigForm::TIcecastEncoderConnectionConfigForm(QWidget* iOwner,
    const Ref<IInstanceData>& iInstance, const Ref<IInterface>& iObject, TEditContext iContext)
    : TBaseShoutcastEncoderConnectionConfigForm(iOwner, iInstance, iObject, iContext, &Class())
{
    edMount = new QLineEdit(gbServer);
    edMount->setObjectName(QStringLiteral("edMount"));
    Bind(edMount, QStringLiteral("Mount"));
    loServer->addRow(_("Mount point:"), edMount);
}
