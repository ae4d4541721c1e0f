#pragma once

// TBaseTCPRemoteConfigForm: the dialog of the remotes that talk TCP: on its "Connection"
// page the peer's host (bound to the remote's field "Host") and port. A port typed as
// anything but a number keeps the remote's port. Main thread only.

#include "gui/config/remotes/BaseRemoteConfigForm.h"
#include "gui/widgets/LinkTo.h"

class QGroupBox;
class QLineEdit;

class TBaseTCPRemoteConfigForm : public TBaseRemoteConfigForm {
    Q_OBJECT
public:
    // Supports ITCPRemote.
    static const TConfigFormClass& Class();

    TBaseTCPRemoteConfigForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
        const Ref<IInterface>& iObject, TEditContext iContext,
        const TConfigFormClass* iClass = &Class());

    QWidget* tsConnection;
    QGroupBox* gbTCPIP;
    QLineEdit* edHost;
    QLineEdit* edPort;

protected:
    void DoLoad() override;
    void DoSave() override;

private:
    QList<TLinkTo> fLinks;
};
