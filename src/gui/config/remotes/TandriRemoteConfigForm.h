#pragma once

// TTandriRemoteConfigForm: the dialog of the three-byte console remote ("K&V Tandri
// Configuration"): the serial port on "Communication", the commands of the 16 channel
// switches on "Channels" and of the two on-air signals on "On Air". The "On" and "Off"
// cells are edited with a combo box offering the instance's command templates (free text
// allowed); an edit goes into the form's copy of the settings at once, and OK ends an open
// cell editor before it hands the copy to the remote. Main thread only.

#include "gui/config/remotes/BaseRemoteConfigForm.h"

#include "remotes/RemotesIntf.h"

class QComboBox;
class QGroupBox;
class QTableWidget;

class TTandriRemoteConfigForm : public TBaseRemoteConfigForm {
    Q_OBJECT
public:
    // Supports ITandriRemote.
    static const TConfigFormClass& Class();

    TTandriRemoteConfigForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
        const Ref<IInterface>& iObject, TEditContext iContext);
    ~TTandriRemoteConfigForm() override;

    QWidget* tsCommunication;
    QGroupBox* gbSerialPort;
    QComboBox* cbPort;
    QWidget* tsChannels;
    QTableWidget* lvChannels;
    QWidget* tsOnAir;
    QTableWidget* lvOnAir;

    const TTandriRemoteConfigData& ConfigData() const { return fConfigData; }

protected:
    void DoLoad() override;
    void DoSave() override;

private:
    QTableWidget* AddList(
        QWidget* iPage, const char* iName, const QString& iFirstColumn, int iRows);
    void ShowCommands();
    void CellChanged(QTableWidget* iList, int iRow, int iColumn);

    TTandriRemoteConfigData fConfigData;
    bool fShowing = false;
};
