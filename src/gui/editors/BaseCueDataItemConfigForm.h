#pragma once

// TBaseCueDataItemConfigForm: "Edit Cue Data", the form of one entry of an item's cue data:
// its position on a General tab as hours:minutes:seconds and milliseconds (always shown
// with three digits). The track and actions entries' forms add their own settings. Main
// thread only.

#include "gui/framework/BaseConfigForm.h"

class QFormLayout;
class QSpinBox;
class QTabWidget;
class QTimeEdit;

class TBaseCueDataItemConfigForm : public TBaseConfigForm {
    Q_OBJECT
public:
    // Supports ICueDataItem.
    static const TConfigFormClass& Class();

    TBaseCueDataItemConfigForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
        const Ref<IInterface>& iObject, TEditContext iContext,
        const TConfigFormClass* iClass = nullptr);

    QTimeEdit* dtpPosition;
    QSpinBox* udMilliseconds;

protected:
    void DoLoad() override;
    void DoSave() override;

    QTabWidget* pcMain;
    QWidget* tsGeneral;
    QFormLayout* loGeneral;
};
