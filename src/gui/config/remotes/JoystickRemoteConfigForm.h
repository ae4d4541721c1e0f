#pragma once

// TJoystickRemoteConfigForm: the joystick remote's dialog ("Joystick/Gamepad
// Configuration"). "General" holds the device ("(First available device)" or one of the
// devices attached, a device named twice shown with its ID) and the command table, a row
// per button of the device chosen (256 for the first available one) with the commands on
// press and on release. A configured device that is not attached stays chosen, marked so,
// and is kept when the dialog is saved. Choosing a command cell opens its editor; OK ends
// an open one before the settings go to the remote. Main thread only.

#include "gui/config/remotes/BaseRemoteConfigForm.h"

#include "remotes/JoystickRemoteIntf.h"

#include <vector>

class QComboBox;
class QGroupBox;
class QTableWidget;

class TJoystickRemoteConfigForm : public TBaseRemoteConfigForm {
    Q_OBJECT
public:
    // Supports IJoystickRemote.
    static const TConfigFormClass& Class();

    TJoystickRemoteConfigForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
        const Ref<IInterface>& iObject, TEditContext iContext);
    ~TJoystickRemoteConfigForm() override;

    struct TJoystickInfo {
        QString GUID;
        QString Name;
        int ButtonCount = MaxJoystickButton;
        bool Missing = false; // configured, not attached
    };

    QWidget* tsGeneral;
    QGroupBox* gbDevice;
    QComboBox* cbJoystick;
    QTableWidget* tvCommands;

    const std::vector<TJoystickInfo>& Info() const { return fInfo; }
    const TJoystickRemoteConfigData& ConfigData() const { return fConfigData; }
    // The rows shown.
    int VisibleRows() const;

protected:
    void DoLoad() override;
    void DoSave() override;

private:
    void ShowDevices(const QString& iSelected);
    void DeviceChanged();
    void CellChanged(int iRow, int iColumn);
    void CurrentCellChanged(int iRow, int iColumn);

    std::vector<TJoystickInfo> fInfo;
    TJoystickRemoteConfigData fConfigData;
    bool fShowing = false;
};
