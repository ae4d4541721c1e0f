/*
 * Adds a "Connection" page with host and port to the remote dialog and moves both between the
 * edits and the remote. The host travels through the link list in fLinks, by field name, while the
 * port goes through ITCPRemote directly because its text has to be converted. Load and save both
 * run the base class's step first.
 */
#include "gui/config/remotes/BaseTCPRemoteConfigForm.h"

#include "remotes/RemotesIntf.h"

#include "core/SerializableIntf.h"
#include "core/Translate.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

const TConfigFormClass& TBaseTCPRemoteConfigForm::Class()
{
    static const TConfigFormClass sClass
        = ConfigFormClassOf<TBaseTCPRemoteConfigForm>("TBaseTCPRemoteConfigForm",
            TBaseRemoteConfigForm::Class(), { ITCPRemote::IID }, "TCP/IP Remote Configuration");
    return sClass;
}

TBaseTCPRemoteConfigForm::TBaseTCPRemoteConfigForm(QWidget* iOwner,
    const Ref<IInstanceData>& iInstance, const Ref<IInterface>& iObject, TEditContext iContext,
    const TConfigFormClass* iClass)
    : TBaseRemoteConfigForm(iOwner, iInstance, iObject, iContext, iClass)
{
    tsConnection = AddPage(QStringLiteral("tsConnection"), _("Connection"));
    gbTCPIP = new QGroupBox(_("TCP/IP Parameters"), tsConnection);
    gbTCPIP->setObjectName(QStringLiteral("gbTCPIP"));
    tsConnection->layout()->addWidget(gbTCPIP);
    // QLayout itself has no addStretch; the cast holds because AddPage gives its pages a
    // QVBoxLayout.
    static_cast<QVBoxLayout*>(tsConnection->layout())->addStretch(1);
    auto* form = new QFormLayout(gbTCPIP);
    edHost = new QLineEdit(gbTCPIP);
    edHost->setObjectName(QStringLiteral("edHost"));
    edHost->setMinimumWidth(240);
    form->addRow(_("Host name or IP:"), edHost);
    edPort = new QLineEdit(gbTCPIP);
    edPort->setObjectName(QStringLiteral("edPort"));
    form->addRow(_("Port:"), edPort);
    fLinks.append({ edHost, { QStringLiteral("Host"), {}, {} } });
    resize(460, 240);
}

void TBaseTCPRemoteConfigForm::DoLoad()
{
    TBaseRemoteConfigForm::DoLoad();
    BindLinkToControlsLoad(fLinks, Supports<ISerializable>(EditedObject()));
    if (const Ref<ITCPRemote> remote = Supports<ITCPRemote>(EditedObject()))
        edPort->setText(QString::number(remote->GetPort()));
}

void TBaseTCPRemoteConfigForm::DoSave()
{
    TBaseRemoteConfigForm::DoSave();
    BindLinkToControlsSave(fLinks, Supports<ISerializable>(EditedObject()));
    // An object that does not support ITCPRemote is skipped, and the port edit is then ignored.
    if (const Ref<ITCPRemote> remote = Supports<ITCPRemote>(EditedObject())) {
        bool ok = false;
        const std::int32_t port = edPort->text().trimmed().toInt(&ok);
        // toInt clears ok for empty text, for non-digits and for numbers too large for an int. "
        // 8080 " is trimmed and stored as 8080, while "80a" writes the present port back.
        remote->SetPort(ok ? port : remote->GetPort());
    }
}
