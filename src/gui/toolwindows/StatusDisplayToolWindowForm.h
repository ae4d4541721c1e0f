#pragma once

// TStatusDisplayToolWindowForm (class ID StatusDisplay, "Status Display"): a lamp switched
// by the remote commands ON and OFF (exactly these words) sent to its remote ID; it
// starts on. Main thread only.

#include "gui/toolwindows/BaseStatusToolWindowForm.h"

class TStatusDisplayToolWindowForm : public TBaseStatusToolWindowForm {
    Q_OBJECT
public:
    static const TToolWindowFormClass& Class();

    TStatusDisplayToolWindowForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
        const TToolWindowFormClass* iClass = nullptr);

    void DoExecuteCommand(const QString& iCommand) override;
    // "Status Display (ON)".
    QString GetCaption() override;
};
