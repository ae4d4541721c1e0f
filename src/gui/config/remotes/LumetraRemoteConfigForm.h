#pragma once

// TLumetraRemoteConfigForm: the dialog of the UDP console remotes (Lumetra and
// Mirapostel). Beside the shared console pages it offers the console's USB modules as the
// players' and the cartwall's channels ("Module 4 (USB 1)" ...), hides the switches the
// model lacks, lists the commands of every module's cue, on, fader, start and voice-track
// switches ("Modules") and edits host and UDP ports ("Advanced"). OK hands the record to
// the remote, which takes it only when it differs. Main thread only.

#include "gui/config/remotes/BaseConsoleRemoteConfigForm.h"

class QLineEdit;

class TLumetraRemoteConfigForm : public TBaseConsoleRemoteConfigForm {
    Q_OBJECT
public:
    // Supports ILumetraRemote.
    static const TConfigFormClass& Class();

    TLumetraRemoteConfigForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
        const Ref<IInterface>& iObject, TEditContext iContext);
    ~TLumetraRemoteConfigForm() override;

    QWidget* tsModuleCommands;
    QTableWidget* vstModuleCommands;
    QWidget* tsAdvanced;
    QLineEdit* edHost;
    QLineEdit* edSendPort;
    QLineEdit* edReceivePort;

protected:
    void DoLoad() override;
    void DoSave() override;

private:
    void ModuleCellChanged(int iRow, int iColumn);

    TLumetraRemoteConfigData fConfigData;
    bool fShowingModules = false;
};
