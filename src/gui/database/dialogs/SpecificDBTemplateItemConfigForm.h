#pragma once

// TSpecificDBTemplateItemConfigForm: the dialog of the hour template's "Specific item"
// position: the base pages and, on "General", the group "Item" with the one library item
// it places (a click picks another and takes its length as the planned duration; the
// clear button empties it). Main thread only.

#include "gui/database/dialogs/BaseDBTemplateItemConfigForm.h"

class TSpecificDBTemplateItemConfigForm : public TBaseDBTemplateItemConfigForm {
    Q_OBJECT
public:
    // Supports ISpecificDBTemplateItem.
    static const TConfigFormClass& Class();

    TSpecificDBTemplateItemConfigForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
        const Ref<IInterface>& iObject, TEditContext iContext,
        const TConfigFormClass* iClass = nullptr);
    ~TSpecificDBTemplateItemConfigForm() override;

    TItemPickEdit* edItem;

protected:
    void DoLoad() override;
    void DoSave() override;

private:
    QString fItemID;
};
