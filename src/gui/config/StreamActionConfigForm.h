#pragma once

// TStreamActionConfigForm: the URL form of the stream actions plus how long the stream
// plays: "unlimited" (stored as 0) or a duration typed as s, m:s or h:m:s, each with an
// optional fraction; text that is no duration is stored as unlimited. Main thread only.

#include "gui/config/URLActionConfigForm.h"

class QRadioButton;

class TStreamActionConfigForm : public TURLActionConfigForm {
    Q_OBJECT
public:
    // Supports IStreamAction.
    static const TConfigFormClass& Class();

    TStreamActionConfigForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
        const Ref<IInterface>& iObject, TEditContext iContext);

    QRadioButton* rbUnlimited;
    QRadioButton* rbDuration;
    QLineEdit* edDuration;

protected:
    void DoLoad() override;
    void DoSave() override;
};
