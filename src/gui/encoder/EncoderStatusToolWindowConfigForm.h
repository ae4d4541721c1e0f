#pragma once

// TEncoderStatusToolWindowConfigForm: the dialog of the encoder status screen object: the
// screen object's own settings and, on "Options", whether the MIC and LINE buttons show
// and whether the level shows while the encoder is offline. Main thread only.

#include "gui/framework/BaseToolWindowConfigForm.h"

class QListWidget;

class TEncoderStatusToolWindowConfigForm : public TBaseToolWindowConfigForm {
    Q_OBJECT
public:
    static const TConfigFormClass& Class();
    static const TToolWindowConfigFormClass& ToolWindowClass();

    TEncoderStatusToolWindowConfigForm(
        QWidget* iOwner, TBaseToolWindowForm* iForm, const Ref<IInstanceData>& iInstance);

    QListWidget* OptionsList() const { return clbOptions; }

protected:
    void DoLoad() override;
    void DoSave() override;

private:
    QListWidget* clbOptions = nullptr;
};
