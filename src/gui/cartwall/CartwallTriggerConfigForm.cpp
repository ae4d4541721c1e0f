/*
 * Edits one trigger through combo boxes whose row numbers stand directly for enum values or for
 * positions in a list of carts. FormCreate fills the boxes, DoLoad selects rows from the trigger
 * and clones its additional actions, and DoSave turns the rows back into values and copies the
 * clone into the trigger. Between load and save the trigger is not written here. A change of
 * action runs UpdateOtherItem, which keeps the box of the other cart in step.
 */
#include "gui/cartwall/CartwallTriggerConfigForm.h"

#include "gui/cartwall/CartwallConfigData.h"

#include "gui/framework/EditActionListForm.h"

#include "playout/CartwallIntf.h"

#include "app/actions/ActionsIntf.h"

#include "core/EnumRoutines.h"
#include "core/Translate.h"

#include <QComboBox>
#include <QGroupBox>
#include <QVBoxLayout>

namespace {

// The new QVBoxLayout installs itself as the layout of the box, and Combo and the constructor add
// their widgets through box->layout(). Without it that pointer would be null.
QGroupBox* Group(QWidget* iParent, QVBoxLayout* iLayout, const char* iName, const char* iCaption)
{
    auto* box = new QGroupBox(QString::fromLatin1(iCaption), iParent);
    box->setObjectName(QString::fromLatin1(iName));
    iLayout->addWidget(box);
    new QVBoxLayout(box);
    return box;
}

QComboBox* Combo(QGroupBox* iBox, const char* iName)
{
    auto* combo = new QComboBox(iBox);
    combo->setObjectName(QString::fromLatin1(iName));
    iBox->layout()->addWidget(combo);
    return combo;
}

} // namespace

// The class record is built once, on the first call, and links to the record of the base form.
// Create is the factory through which a form is made for an object that supports ICartwallTrigger.
const TConfigFormClass& TCartwallTriggerConfigForm::Class()
{
    static const TConfigFormClass sClass = [] {
        TConfigFormClass c;
        c.Form.ID = QStringLiteral("TCartwallTriggerConfigForm");
        c.Form.Description = QStringLiteral("Edit Trigger");
        c.Form.Parent = &TBaseConfigForm::Class().Form;
        c.Parent = &TBaseConfigForm::Class();
        c.SupportsObject = { ICartwallTrigger::IID };
        c.Create = [](QWidget* iOwner, const Ref<IInstanceData>& iInstance,
                       const Ref<IInterface>& iObject, TEditContext iContext) -> TBaseConfigForm* {
            return TBaseConfigForm::New<TCartwallTriggerConfigForm>(
                iOwner, iInstance, iObject, iContext);
        };
        return c;
    }();
    return sClass;
}

TCartwallTriggerConfigForm::TCartwallTriggerConfigForm(QWidget* iOwner,
    const Ref<IInstanceData>& iInstance, const Ref<IInterface>& iObject, TEditContext iContext)
    : TBaseConfigForm(iOwner, iInstance, iObject, iContext, &Class())
{
    setWindowTitle(QStringLiteral("Edit Trigger"));
    auto* layout = new QVBoxLayout(pnlMain);
    layout->setContentsMargins(0, 0, 0, 0);
    gbCondition = Group(pnlMain, layout, "gbCondition", "Condition");
    cbCondition = Combo(gbCondition, "cbCondition");
    gbAction = Group(pnlMain, layout, "gbAction", "Primary Action");
    cbAction = Combo(gbAction, "cbAction");
    gbOtherItem = Group(pnlMain, layout, "gbOtherItem", "Other Item");
    cbOtherItem = Combo(gbOtherItem, "cbOtherItem");
    gbAdditionalActions = Group(pnlMain, layout, "gbAdditionalActions", "Additional Actions");
    edAdditionalActions
        = TBaseConfigPageForm::New<TEditActionListForm>(gbAdditionalActions, iInstance);
    edAdditionalActions->setObjectName(QStringLiteral("edAdditionalActions"));
    gbAdditionalActions->layout()->addWidget(edAdditionalActions);
    layout->setStretchFactor(gbAdditionalActions, 1);
    // currentIndexChanged also fires when code changes the index, not just on a user's choice, so
    // filling and loading this box can run the handler too.
    connect(cbAction, &QComboBox::currentIndexChanged, this, [this] { UpdateOtherItem(true); });
    resize(460, 440);
}

// The action editor goes first: it observes the copy through the instance's queues, which
// the owner of the instance may free once this form reports its destruction.
TCartwallTriggerConfigForm::~TCartwallTriggerConfigForm()
{
    delete edAdditionalActions;
}

void TCartwallTriggerConfigForm::FormCreate()
{
    // Captions are added in enum order starting at 0, so a row equals the enum value. DoLoad and
    // DoSave cast between the two and rely on this.
    for (int i = 0; i < EnumTypeInfo<TCartwallTriggerCondition>().Count(); ++i)
        cbCondition->addItem(_(EnumValueToCaption(&EnumTypeInfo<TCartwallTriggerCondition>(), i)));
    // The first entry added moves the box from row -1 to 0 and so fires UpdateOtherItem(true). The
    // box of other carts is still empty then, so nothing is chosen in it.
    for (int i = 0; i < EnumTypeInfo<TCartwallTriggerAction>().Count(); ++i)
        cbAction->addItem(_(EnumValueToCaption(&EnumTypeInfo<TCartwallTriggerAction>(), i)));
    // The context is an untyped pointer and the cast is unchecked: it must be a
    // TCartwallConfigData or null. Without a context or page fOtherItems stays null and the box
    // stays empty, which DoLoad and DoSave allow for.
    if (const auto* context = static_cast<const TCartwallConfigData*>(EditContext());
        context && context->PageControl) {
        // The list is kept because row i of the box is item i of this list; DoLoad finds the row
        // by ID and DoSave takes the ID back from the row.
        fOtherItems = context->PageControl->GetItems()->GetOtherItems(context->Item);
        for (std::int32_t i = 0; i < fOtherItems->GetCount(); ++i)
            cbOtherItem->addItem(fOtherItems->GetItem(i)->GetCaption());
    }
    TBaseConfigForm::FormCreate();
}

void TCartwallTriggerConfigForm::DoLoad()
{
    TBaseConfigForm::DoLoad();
    const Ref<ICartwallTrigger> trigger = Supports<ICartwallTrigger>(EditedObject());
    if (!trigger)
        return;
    // Selecting by index needs the rows FormCreate added.
    cbCondition->setCurrentIndex(static_cast<int>(trigger->GetCondition()));
    {
        // The other-item rule runs once, after the other cart is chosen.
        const QSignalBlocker block(cbAction);
        cbAction->setCurrentIndex(static_cast<int>(trigger->GetAction()));
    }
    // Row -1 clears the selection, which also removes the first row that a combo box selects by
    // itself when it is filled.
    cbOtherItem->setCurrentIndex(
        fOtherItems ? fOtherItems->IndexOfUniqueID(trigger->GetOtherItem()) : -1);
    // Edits go to a clone, so closing without saving leaves the trigger's own list untouched. If
    // the trigger has no list, fActions is not assigned here.
    if (const Ref<IActionList> actions = trigger->GetAdditionalActions())
        fActions = Supports<IActionList>(actions->CloneList());
    edAdditionalActions->SetActionList(fActions);
    // A trigger whose other cart left the page shows none: choosing one for it would
    // change what it does without the user's asking.
    UpdateOtherItem(false);
}

void TCartwallTriggerConfigForm::UpdateOtherItem(bool iChooseFirst)
{
    // Relies on the enum order: the actions that need another cart come before
    // taStopAllOnThisPage. A new action must be placed on the proper side of it, and TriggerText
    // in the trigger list view uses the same boundary.
    const bool needsOther = cbAction->currentIndex() < static_cast<int>(taStopAllOnThisPage);
    cbOtherItem->setEnabled(needsOther);
    // Disabling the box does not change its row, so an earlier choice returns when the action
    // needs a cart again. Row 0 is chosen just when there is no selection: with three carts and
    // row -1 the first is taken, with row 2 the choice stays.
    if (iChooseFirst && needsOther && cbOtherItem->currentIndex() < 0 && cbOtherItem->count() > 0)
        cbOtherItem->setCurrentIndex(0);
}

void TCartwallTriggerConfigForm::DoSave()
{
    TBaseConfigForm::DoSave();
    const Ref<ICartwallTrigger> trigger = Supports<ICartwallTrigger>(EditedObject());
    if (!trigger)
        return;
    trigger->SetCondition(static_cast<TCartwallTriggerCondition>(cbCondition->currentIndex()));
    trigger->SetAction(static_cast<TCartwallTriggerAction>(cbAction->currentIndex()));
    const int other = cbOtherItem->currentIndex();
    // The cart is stored by its ID, not its row; no selection stores an empty ID. The row is read
    // even when the box is disabled, so a kept choice is saved as well.
    trigger->SetOtherItem(
        fOtherItems && other >= 0 ? fOtherItems->GetItem(other)->GetID() : QString());
    // The trigger keeps its own list object and takes over the contents of the clone, so both
    // lists must exist.
    if (fActions && trigger->GetAdditionalActions())
        trigger->GetAdditionalActions()->Copy(Ref<ISerializableList>(fActions));
}
