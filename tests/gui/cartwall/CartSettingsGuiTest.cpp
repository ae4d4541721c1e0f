// The cart settings dialog and the trigger dialog on a real page: the trigger list's
// texts, the options and triggers an OK hands to the cart and a Cancel leaves alone, and
// the trigger dialog's other cart (never the cart itself, disabled for the actions that
// need none, none shown for a cart that left the page).

#include "CartwallGuiTestSupport.h"

#include "gui/cartwall/AudioCartwallItemConfigForm.h"
#include "gui/cartwall/CartwallConfigData.h"
#include "gui/cartwall/CartwallTriggerConfigForm.h"
#include "gui/cartwall/CartwallTriggerListTreeView.h"
#include "gui/cartwall/EditCartwallTriggersForm.h"

#include "playout/CartwallTrigger.h"

#include "app/actions/ActionsIntf.h"
#include "app/actions/DummyAction.h"

#include <QComboBox>
#include <QListWidget>

namespace {

using namespace cartwallguitest;

class CartSettingsGuiTest : public CartwallGuiFixture {
protected:
    CartSettingsGuiTest()
    {
        fFactory.Register<TCartwallTrigger>(ICartwallTrigger::IID);
        AddNodes(1, 8);
        MakeCartwall({ QStringLiteral("PlayerCountX=4"), QStringLiteral("PlayerCountY=2") });
        fCart = AddCart(fPage, 0, 0, 1, 1, QStringLiteral("Edited"));
        fOther = AddCart(fPage, 1, 0, 1, 1, QStringLiteral("Other"));
        fThird = AddCart(fPage, 2, 0, 1, 1, QStringLiteral("Third"));
        fContext = { Ref<ICartwallControl>(fCartwall), fPage, Ref<ICartwallItem>(fCart) };
    }
    Ref<ICartwallTrigger> NewTrigger(TCartwallTriggerAction iAction, const QString& iOther)
    {
        Ref<ICartwallTrigger> trigger(
            static_cast<ICartwallTrigger*>(NewObject<TCartwallTrigger>(Instance())));
        trigger->SetCondition(tcOnStop);
        trigger->SetAction(iAction);
        trigger->SetOtherItem(iOther);
        return trigger;
    }
    template <class T> std::unique_ptr<T> Form(const Ref<IInterface>& iObject, bool iContext = true)
    {
        return std::unique_ptr<T>(
            TBaseConfigForm::New<T>(nullptr, Instance(), iObject, iContext ? &fContext : nullptr));
    }

    Ref<IAudioCartwallItem> fCart;
    Ref<IAudioCartwallItem> fOther;
    Ref<IAudioCartwallItem> fThird;
    TCartwallConfigData fContext;
};

TEST_F(CartSettingsGuiTest, TheTriggerListShowsConditionActionAndOtherCart)
{
    const Ref<ICartwallTrigger> start = NewTrigger(taStartItem, fOther->GetID());
    start->GetAdditionalActions()->Add(
        Ref<IInterface>(Ref<IAction>(NewObject<TDummyAction>(Instance()))));
    struct TCase {
        const char* Name;
        Ref<ICartwallTrigger> Trigger;
        bool Context;
        QStringList Texts;
    };
    const TCase cases[] = {
        { "with additional actions", start, true,
            { "When item is stopped", "* Start another item", "Other" } },
        { "without the edit context", start, false,
            { "When item is stopped", "* Start another item", "?" } },
        { "an action without another cart", NewTrigger(taStopAllOnThisPage, fOther->GetID()), true,
            { "When item is stopped", "Stop all other items on this page", "" } },
        { "another cart no longer on the page", NewTrigger(taFadeOutItem, "gone"), true,
            { "When item is stopped", "Fade out another item", "" } },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        QStringList texts;
        for (int column = 0; column < 3; ++column)
            texts << TCartwallTriggerListTreeView::TriggerText(
                c.Trigger, column, c.Context ? &fContext : nullptr);
        EXPECT_EQ(texts, c.Texts);
    }
}

// Triggers added in the dialog reach the cart on OK only; Cancel leaves the cart's
// triggers and options as they were.
TEST_F(CartSettingsGuiTest, CancelKeepsTheTriggersAndOKTakesThem)
{
    fCart->GetTriggers()->Add(Ref<IInterface>(NewTrigger(taStartItem, fOther->GetID())));
    for (const bool ok : { false, true }) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        auto form = Form<TAudioCartwallItemConfigForm>(Ref<IInterface>(fCart));
        ASSERT_EQ(form->ClonedTriggers()->GetCount(), 1);
        EXPECT_EQ(form->TriggersForm()->TreeView()->Model()->rowCount(), 1);
        form->TriggersForm()->AddItemOfClass(form->TriggersForm()->ItemClasses().first());
        form->TriggersForm()->AddItemOfClass(form->TriggersForm()->ItemClasses().first());
        form->clbOptions->item(cioLoop)->setCheckState(Qt::Checked);
        EXPECT_EQ(form->ClonedTriggers()->GetCount(), 3);
        EXPECT_EQ(fCart->GetTriggers()->GetCount(), 1);
        ok ? form->OkClick() : form->CancelClick();
        EXPECT_EQ(fCart->GetTriggers()->GetCount(), ok ? 3 : 1);
        EXPECT_EQ(fCart->GetOptions().Contains(cioLoop), ok);
    }
    // The first trigger is still the cart's own, with its other cart.
    EXPECT_EQ(fCart->GetTriggers()->GetItem(0)->GetOtherItem(), fOther->GetID());
}

TEST_F(CartSettingsGuiTest, TheTriggerDialogOffersTheOtherCartsOfThePage)
{
    const Ref<ICartwallTrigger> trigger = NewTrigger(taStopItem, fThird->GetID());
    {
        auto form = Form<TCartwallTriggerConfigForm>(Ref<IInterface>(trigger));
        QStringList offered;
        for (int i = 0; i < form->cbOtherItem->count(); ++i)
            offered << form->cbOtherItem->itemText(i);
        EXPECT_EQ(offered, QStringList({ "Other", "Third" })); // never the cart itself
        EXPECT_EQ(form->cbOtherItem->currentText(), "Third");
        // An action without another cart greys the box and keeps its choice.
        form->cbAction->setCurrentIndex(taStopAllOnThisPage);
        EXPECT_FALSE(form->cbOtherItem->isEnabled());
        form->OkClick();
    }
    EXPECT_EQ(trigger->GetAction(), taStopAllOnThisPage);
    EXPECT_EQ(trigger->GetOtherItem(), fThird->GetID());

    // The other cart left the page: none is shown, and saving stores none.
    trigger->SetAction(taStartItem);
    fPage->GetItems()->Remove(Ref<IInterface>(fThird));
    {
        auto form = Form<TCartwallTriggerConfigForm>(Ref<IInterface>(trigger));
        EXPECT_TRUE(form->cbOtherItem->isEnabled());
        EXPECT_EQ(form->cbOtherItem->currentIndex(), -1);
        form->OkClick();
    }
    EXPECT_EQ(trigger->GetOtherItem(), QString());
    // Changing the action then picks the first other cart.
    {
        auto form = Form<TCartwallTriggerConfigForm>(Ref<IInterface>(trigger));
        form->cbAction->setCurrentIndex(taFadeOutItem);
        EXPECT_EQ(form->cbOtherItem->currentText(), "Other");
        form->CancelClick();
    }
    EXPECT_EQ(trigger->GetOtherItem(), QString());
}

} // namespace
