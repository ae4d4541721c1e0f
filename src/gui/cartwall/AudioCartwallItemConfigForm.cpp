/*
 * Adds a Triggers tab to the cart settings dialog and edits the triggers in a copy. The
 * constructor makes the empty tab, FormCreate embeds the trigger editor in it, DoLoad clones the
 * cart's list into fClonedTriggers and gives it to the editor, and DoSave copies it back. DoLoad
 * uses the editor without a null test, so FormCreate must have made it by then.
 */
#include "gui/cartwall/AudioCartwallItemConfigForm.h"

#include "gui/cartwall/EditCartwallTriggersForm.h"

#include "playout/CartwallIntf.h"

#include <QTabWidget>
#include <QVBoxLayout>

const TConfigFormClass& TAudioCartwallItemConfigForm::Class()
{
    static const TConfigFormClass sClass = [] {
        TConfigFormClass c;
        c.Form.ID = QStringLiteral("TAudioCartwallItemConfigForm");
        c.Form.Description = QStringLiteral("Cart Settings");
        c.Form.Parent = &TBaseCartwallItemConfigForm::Class().Form;
        c.Parent = &TBaseCartwallItemConfigForm::Class();
        c.SupportsObject = { IAudioCartwallItem::IID };
        c.Create = [](QWidget* iOwner, const Ref<IInstanceData>& iInstance,
                       const Ref<IInterface>& iObject, TEditContext iContext) -> TBaseConfigForm* {
            return TBaseConfigForm::New<TAudioCartwallItemConfigForm>(
                iOwner, iInstance, iObject, iContext);
        };
        return c;
    }();
    return sClass;
}

TAudioCartwallItemConfigForm::TAudioCartwallItemConfigForm(QWidget* iOwner,
    const Ref<IInstanceData>& iInstance, const Ref<IInterface>& iObject, TEditContext iContext)
    : TBaseCartwallItemConfigForm(iOwner, iInstance, iObject, iContext, &Class())
{
    tsTriggers = new QWidget(PageControl1);
    tsTriggers->setObjectName(QStringLiteral("tsTriggers"));
    PageControl1->addTab(tsTriggers, QStringLiteral("Triggers"));
    new QVBoxLayout(tsTriggers);
    resize(620, 440);
}

TAudioCartwallItemConfigForm::~TAudioCartwallItemConfigForm()
{
    // Deleted here while fClonedTriggers still holds the list the editor works on; members are
    // released only after this body.
    delete fTriggersForm;
}

void TAudioCartwallItemConfigForm::FormCreate()
{
    fTriggersForm = TBaseConfigPageForm::New<TEditCartwallTriggersForm>(tsTriggers, Instance());
    // Makes the form a part of the tab instead of a window. Changing the flags hides a widget, so
    // show() has to follow.
    fTriggersForm->setWindowFlags(Qt::Widget);
    tsTriggers->layout()->addWidget(fTriggersForm);
    fTriggersForm->SetEditContext(EditContext());
    fTriggersForm->show();
    TBaseCartwallItemConfigForm::FormCreate();
}

void TAudioCartwallItemConfigForm::DoLoad()
{
    TBaseCartwallItemConfigForm::DoLoad();
    const Ref<ICartwallItem> cart = Supports<ICartwallItem>(EditedObject());
    if (!cart)
        return;
    fClonedTriggers = Supports<ICartwallTriggerList>(cart->GetTriggers()->CloneList());
    fTriggersForm->SetList(Ref<IBaseList>(fClonedTriggers));
}

void TAudioCartwallItemConfigForm::DoSave()
{
    TBaseCartwallItemConfigForm::DoSave();
    const Ref<ICartwallItem> cart = Supports<ICartwallItem>(EditedObject());
    // With no clone loaded, the cart's triggers are left alone instead of being emptied.
    if (cart && fClonedTriggers)
        cart->GetTriggers()->Copy(Ref<ISerializableList>(fClonedTriggers));
}
