/*
 * Specialises the generic list page for cart triggers: FormCreate supplies the item classes and
 * the view, and SetEditContext passes the cart's context on to that view. The rest of the list
 * handling is left to the base class.
 */
#include "gui/cartwall/EditCartwallTriggersForm.h"

#include "gui/cartwall/CartwallConfigData.h"
#include "gui/cartwall/CartwallTriggerListTreeView.h"

#include "playout/CartwallIntf.h"

#include "core/FactoryIntf.h"
#include "core/InstanceAccess.h"

const TConfigPageClass& TEditCartwallTriggersForm::Class()
{
    static const TConfigPageClass sClass = [] {
        TConfigPageClass c;
        c.Form.ID = QStringLiteral("TEditCartwallTriggersForm");
        c.Form.Description = QStringLiteral("Edit Triggers");
        c.Form.Parent = &TBaseConfigPageForm::Class().Form;
        c.Parent = &TBaseConfigPageForm::Class();
        return c;
    }();
    return sClass;
}

TEditCartwallTriggersForm::TEditCartwallTriggersForm(
    QWidget* iOwner, const Ref<IInstanceData>& iInstance)
    : TBaseListConfigPageForm(iOwner, false, iInstance, &Class())
{
    setWindowTitle(QStringLiteral("Edit Triggers"));
}

void TEditCartwallTriggersForm::FormCreate()
{
    // Without a factory no item classes are set, but the view is still created.
    if (const Ref<IFactory> factory = InstanceFactory(Instance()))
        SetItemClasses(factory->GetClasses(ICartwallTrigger::IID));
    fTriggerView = new TCartwallTriggerListTreeView(pnlTreeView, Instance());
    // Both pointers name the same view. The inherited one is set before the base FormCreate runs;
    // keep this order.
    fTreeView = fTriggerView;
    TBaseListConfigPageForm::FormCreate();
}

void TEditCartwallTriggersForm::SetEditContext(TEditContext iContext)
{
    TBaseListConfigPageForm::SetEditContext(iContext);
    // The view stores the pointer without copying, so the data must outlive its use there. Before
    // FormCreate there is no view to receive it.
    if (fTriggerView)
        fTriggerView->SetConfigData(static_cast<const TCartwallConfigData*>(iContext));
}
