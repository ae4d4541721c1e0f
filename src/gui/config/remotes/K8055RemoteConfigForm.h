#pragma once

// TK8055RemoteConfigForm: the experiment-board remote's dialog ("Configure K8055
// Remote"): the board's card address and the update interval on "Device", and on
// "Commands" the command of each of the five inputs going on and going off, edited in
// place with the instance's command templates. OK ends an open cell editor before the
// settings go to the remote. Main thread only.

#include "gui/config/remotes/BaseRemoteConfigForm.h"

#include "remotes/K8055RemoteIntf.h"

class QGroupBox;
class QSpinBox;
class QTableWidget;

class TK8055RemoteConfigForm : public TBaseRemoteConfigForm {
    Q_OBJECT
public:
    // Supports IK8055Remote.
    static const TConfigFormClass& Class();

    TK8055RemoteConfigForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
        const Ref<IInterface>& iObject, TEditContext iContext);
    ~TK8055RemoteConfigForm() override;

    QWidget* tsDevice;
    QGroupBox* gbGeneral;
    QSpinBox* edDeviceAddress;
    QSpinBox* edUpdateInterval;
    QWidget* tsCommands;
    QGroupBox* gbPortOn;
    QTableWidget* vlePortOn;
    QGroupBox* gbPortOff;
    QTableWidget* vlePortOff;

protected:
    void DoLoad() override;
    void DoSave() override;

private:
    QTableWidget* AddList(QGroupBox*& oGroup, const QString& iCaption, const char* iName);
};
