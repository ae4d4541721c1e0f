#pragma once

// TMidiRemoteConfigForm: the MIDI remote's dialog ("MIDI Configuration"). "General" picks
// the input port and shows a monitor of what the port receives (switched on with "Enable
// Monitor", which holds the port while it runs; a running remote's port is shown without
// holding it, the monitor on and greyed); a double-click on a monitored message makes a
// command of it ("=" its data 2) through the command dialog. "Commands" edits the command
// list. The edits work on a copy that OK hands to the remote. Main thread only.

#include "gui/config/remotes/BaseRemoteConfigForm.h"

#include "remotes/MidiIntf.h"

#include <QByteArray>

#include <functional>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QPushButton;
class QTreeWidget;

class TMidiRemoteConfigForm : public TBaseRemoteConfigForm {
    Q_OBJECT
public:
    // Shows the command's dialog; true when the user saved it.
    using TConfigureCommand = std::function<bool(const Ref<IMidiCommand>& iCommand)>;

    // Supports IMidiRemote.
    static const TConfigFormClass& Class();

    TMidiRemoteConfigForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
        const Ref<IInterface>& iObject, TEditContext iContext);
    ~TMidiRemoteConfigForm() override;

    QWidget* tsGeneral;
    QGroupBox* gbDevice;
    QComboBox* cbDevice;
    QGroupBox* gbMonitor;
    QCheckBox* cbMonitorEnable;
    QTreeWidget* vstMonitor;
    QWidget* tsCommands;
    QTreeWidget* lvCommands;
    QPushButton* btnAdd;
    QPushButton* btnEdit;
    QPushButton* btnRemove;

    const Ref<IMidiCommandList>& ClonedCommands() const { return fClonedCommands; }
    // What opens a command's dialog (the command dialog, modally, unless a caller says).
    void SetConfigureCommand(TConfigureCommand iValue) { fConfigureCommand = std::move(iValue); }
    // The double-click on the monitor's row.
    void LearnFromRow(int iRow);

protected:
    void FormCreate() override;
    void DoLoad() override;
    void DoSave() override;
    void HandleMessage(const Ref<IBaseMessage>& iMessage) override;

private:
    struct TMidiMessage {
        std::uint8_t Status = 0;
        std::uint8_t Data1 = 0;
        std::uint8_t Data2 = 0;
        bool SysEx = false;
        QByteArray SysExData;
        bool WasAdded = false;
    };

    void DeviceChanged();
    void MonitorSwitched(bool iOn);
    void ShowCommands();
    void AddCommand();
    void EditCommand();
    void RemoveCommand();
    void ShowMonitorRow(int iRow);

    Ref<IMidiModule> fModule;
    Ref<IMidiCommandList> fClonedCommands;
    std::vector<TMidiMessage> fMonitorMessages;
    TConfigureCommand fConfigureCommand;
    bool fActiveAndEnabled = false;
    // The port the monitor holds, -1 while none.
    std::int32_t fDeviceAcquired = -1;
};
