#pragma once

// TQuillbusRemoteConfigForm: the dialog of the networked console remote. On "General" the
// group "Communication": the mode (TCP, UDP, Ethernet), the engine's IP and port, the
// network adapter (the MAC addresses the console network library lists, or typed), the
// node's address and unique ID. On "Commands" the "On" and "Off" commands of the 64
// actuators, edited with a combo box offering the instance's command templates; choosing a
// cell starts its editor at once. When the library is absent or lists no adapters, an
// error box says why and the adapter is typed. Main thread only.

#include "gui/config/remotes/BaseRemoteConfigForm.h"
#include "gui/widgets/LinkTo.h"

#include "remotes/QuillbusIntf.h"

class QComboBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class QTableWidget;

class TQuillbusRemoteConfigForm : public TBaseRemoteConfigForm {
    Q_OBJECT
public:
    // Supports IQuillbusRemote.
    static const TConfigFormClass& Class();

    TQuillbusRemoteConfigForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
        const Ref<IInterface>& iObject, TEditContext iContext);
    ~TQuillbusRemoteConfigForm() override;

    QWidget* tsGeneral;
    QGroupBox* gbCommunication;
    QRadioButton* rbTCP;
    QRadioButton* rbUDP;
    QRadioButton* rbEthernet;
    QLineEdit* edIP;
    QSpinBox* edPort;
    QComboBox* cbEthernetDevice;
    QSpinBox* edAddress;
    QSpinBox* edUniqueID;
    QWidget* tsCommands;
    QTableWidget* lvCommands;

    const TQuillbusRemoteConfigData& ConfigData() const { return fConfigData; }

protected:
    void DoLoad() override;
    void DoSave() override;

private:
    void ListAdapters();
    void ShowCommands();
    void CellChanged(int iRow, int iColumn);
    void StartEdit();

    QList<TLinkTo> fLinks;
    TQuillbusRemoteConfigData fConfigData;
    bool fShowing = false;
};
