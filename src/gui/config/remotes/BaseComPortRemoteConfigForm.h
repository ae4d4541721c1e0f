#pragma once

// TBaseComPortRemoteConfigForm: the dialog of the remotes on a serial port ("Serial Port
// Configuration"): the port among those the instance's serial-port manager offers (a port
// that is no longer offered shows the first one), and for the serial-line remote the
// command words its lines may use. Main thread only.

#include "gui/config/remotes/BaseRemoteConfigForm.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;

class TBaseComPortRemoteConfigForm : public TBaseRemoteConfigForm {
    Q_OBJECT
public:
    // Supports IBaseComPortRemote.
    static const TConfigFormClass& Class();

    TBaseComPortRemoteConfigForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
        const Ref<IInterface>& iObject, TEditContext iContext);
    ~TBaseComPortRemoteConfigForm() override;

    // The ports the instance offers as the items of iBox, then the entry of iPort chosen
    // (the first when iPort is not offered).
    static void ShowPorts(
        QComboBox* iBox, const Ref<IInstanceData>& iInstance, const QString& iPort);

    QWidget* tsSetup;
    QGroupBox* gbSettings;
    QComboBox* cbPort;
    QLabel* lbAllowedCommands;
    QLineEdit* edAllowedCommands;

protected:
    void DoLoad() override;
    void DoSave() override;
};
