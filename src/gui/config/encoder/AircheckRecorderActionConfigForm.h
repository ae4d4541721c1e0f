#pragma once

// TBaseAircheckRecorderActionConfigForm: the form of the four aircheck recorder actions.
// Tab "General", group "Remote Control": the remote ID the action's command goes to,
// which must be the recorder window's. Main thread only.

#include "gui/framework/BaseActionConfigForm.h"

#include "gui/widgets/LinkTo.h"

class QLineEdit;

class TBaseAircheckRecorderActionConfigForm : public TBaseActionConfigForm {
    Q_OBJECT
public:
    // Supports IAircheckRecorderAction.
    static const TConfigFormClass& Class();

    TBaseAircheckRecorderActionConfigForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
        const Ref<IInterface>& iObject, TEditContext iContext);

    QLineEdit* edRemoteID;

protected:
    void DoLoad() override;
    void DoSave() override;

private:
    QList<TLinkTo> fLinks;
};
