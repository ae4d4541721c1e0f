#pragma once

// TBaseCartwallItemConfigForm: the "Cart Settings" dialog of a cart: a General tab with
// the cart's options (loop, exit the loop on a click, fade out when stopped, no icon).
// Descendants add tabs to pcMain. Main thread only.

#include "gui/framework/BaseConfigForm.h"

class QListWidget;
class QTabWidget;

class TBaseCartwallItemConfigForm : public TBaseConfigForm {
    Q_OBJECT
public:
    // Supports ICartwallItem.
    static const TConfigFormClass& Class();

    TBaseCartwallItemConfigForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
        const Ref<IInterface>& iObject, TEditContext iContext,
        const TConfigFormClass* iClass = nullptr);

    QTabWidget* PageControl1;
    QWidget* tsGeneral;
    QListWidget* clbOptions;

protected:
    void DoLoad() override;
    void DoSave() override;
};
