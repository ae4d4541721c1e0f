#include "gui/config/encoder/ShoutcastEncoderConnectionConfigForm.h"

#include "encoder/ShoutcastEncoderConnection.h"

#include "core/Translate.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>

const TConfigFormClass& TShoutcastEncoderConnectionConfigForm::Class()
{
    static const TConfigFormClass sClass = ConfigFormClassOf<TShoutcastEncoderConnectionConfigForm>(
        "TShoutcastEncoderConnectionConfigForm", TBaseShoutcastEncoderConnectionConfigForm::Class(),
        { IShoutcastEncoderConnection::IID });
    return sClass;
}

TShoutcastEncoderConnectionConfigForm::TShoutcastEncoderConnectionConfigForm(QWidget* iOwner,
    const Ref<IInstanceData>& iInstance, const Ref<IInterface>& iObject, TEditContext iContext)
    : TBaseShoutcastEncoderConnectionConfigForm(iOwner, iInstance, iObject, iContext, &Class())
{
    edStreamID = new QLineEdit(gbServer);
    edStreamID->setObjectName(QStringLiteral("edStreamID"));
    Bind(edStreamID, QStringLiteral("StreamID"));
    loServer->addRow(_("Stream ID (SC v2):"), edStreamID);
}
