#pragma once

// TEncoderSwitchInputActionConfigForm: the form of the action that switches an encoder
// input on or off. Tab "Settings", group "Switch": the input and the new state. Main
// thread only.

#include "gui/framework/BaseActionConfigForm.h"

#include "gui/widgets/LinkTo.h"

class QComboBox;
class QRadioButton;

class TEncoderSwitchInputActionConfigForm : public TBaseActionConfigForm {
    Q_OBJECT
public:
    // Supports IEncoderSwitchInputAction.
    static const TConfigFormClass& Class();

    TEncoderSwitchInputActionConfigForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
        const Ref<IInterface>& iObject, TEditContext iContext);

    QComboBox* cbInput;
    QRadioButton* rbOn;
    QRadioButton* rbOff;

protected:
    void DoLoad() override;
    void DoSave() override;

private:
    QList<TLinkTo> fLinks;
};
