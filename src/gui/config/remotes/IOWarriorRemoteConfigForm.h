#pragma once

// TIOWarriorRemoteConfigForm: the IO-Warrior remote's dialog ("IO-Warrior Configuration"):
// the device page of the HID remotes, offering IO-Warrior devices only, and "Commands"
// with one row per pin ("P<port>.<bit>") and its commands for going on and off, edited with
// a combo box of the instance's command templates (free text allowed). OK ends an open cell
// editor before it hands the table to the remote. Main thread only.

#include "gui/config/remotes/BaseHIDRemoteConfigForm.h"

#include "remotes/CoreRemoteIntf.h"

class QTableWidget;

class TIOWarriorRemoteConfigForm : public TBaseHIDRemoteConfigForm {
    Q_OBJECT
public:
    // Supports IIOWarriorRemote.
    static const TConfigFormClass& Class();

    TIOWarriorRemoteConfigForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
        const Ref<IInterface>& iObject, TEditContext iContext);
    ~TIOWarriorRemoteConfigForm() override;

    // The table as the cells hold it.
    TIOWarriorRemoteConfigData ConfigData() const;

    QWidget* tsCommands;
    QTableWidget* tvCommands;

protected:
    void DoLoad() override;
    void DoSave() override;
};
