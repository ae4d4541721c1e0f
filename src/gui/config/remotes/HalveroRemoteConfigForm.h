#pragma once

// THalveroRemoteConfigForm: the dialog of the USB desk remote ("K&V Halvero
// Configuration"): the shared console pages with the desk's four USB channels, its two
// player options, four LED colours and the commands of its 39 control signals, and on
// "Advanced" the library's read time-out and debug log file. Main thread only.

#include "gui/config/remotes/BaseConsoleRemoteConfigForm.h"

#include "remotes/HalveroIntf.h"

class QLineEdit;

class THalveroRemoteConfigForm : public TBaseConsoleRemoteConfigForm {
    Q_OBJECT
public:
    // Supports IHalveroRemote.
    static const TConfigFormClass& Class();

    THalveroRemoteConfigForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
        const Ref<IInterface>& iObject, TEditContext iContext);
    ~THalveroRemoteConfigForm() override;

    QWidget* tsAdvanced;
    QLineEdit* edTimeout;
    QCheckBox* cbEnableLogging;

protected:
    void DoLoad() override;
    void DoSave() override;

private:
    THalveroRemoteConfigData fConfigData;
};
