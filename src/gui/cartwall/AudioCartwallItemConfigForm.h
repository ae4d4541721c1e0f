#pragma once

// TAudioCartwallItemConfigForm: the cart settings of an audio cart: the options and a
// Triggers tab that edits a copy of the cart's trigger list; OK hands the copy's triggers
// to the cart, Cancel leaves the cart's triggers as they were. Main thread only.

#include "gui/cartwall/BaseCartwallItemConfigForm.h"

class ICartwallTriggerList;
class TEditCartwallTriggersForm;

class TAudioCartwallItemConfigForm : public TBaseCartwallItemConfigForm {
    Q_OBJECT
public:
    // Supports IAudioCartwallItem as well.
    static const TConfigFormClass& Class();

    TAudioCartwallItemConfigForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
        const Ref<IInterface>& iObject, TEditContext iContext);
    ~TAudioCartwallItemConfigForm() override;

    QWidget* tsTriggers;
    TEditCartwallTriggersForm* TriggersForm() const { return fTriggersForm; }
    const Ref<ICartwallTriggerList>& ClonedTriggers() const { return fClonedTriggers; }

protected:
    void FormCreate() override;
    void DoLoad() override;
    void DoSave() override;

private:
    TEditCartwallTriggersForm* fTriggersForm = nullptr;
    Ref<ICartwallTriggerList> fClonedTriggers;
};
