// The forms of cue data entries on real entries: the position split into a time and three-
// digit milliseconds and joined again, the track entry's fields, and the actions entry's
// list copied back on OK and left alone on Cancel.

#include "../ConfigGuiFixture.h"

#include "gui/editors/ActionsCueDataItemConfigForm.h"
#include "gui/editors/TrackCueDataItemConfigForm.h"

#include "gui/framework/EditActionListForm.h"

#include "playlist/ActionsCueDataItem.h"
#include "playlist/TrackCueDataItem.h"

#include "app/actions/ActionsIntf.h"
#include "app/actions/DummyAction.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTimeEdit>

#include <memory>

namespace {

// Each case builds a real entry in the fixture's instance, opens its form over it and compares the
// widgets with the entry before and after the form writes back. Form makes the dialogs and Dummy
// makes titled actions to fill a list with. The entry is the only link between two forms, so a
// case that opens several carries its state from one pass to the next.
class CueDataItemFormsGuiTest : public ConfigGuiTest {
protected:
    template <class T> std::unique_ptr<T> Form(const Ref<IInterface>& iObject)
    {
        // The returned pointer is the form's owner, so a form made inside a loop is gone before
        // the next pass opens another on the same entry.
        return std::unique_ptr<T>(
            TBaseConfigForm::New<T>(nullptr, fInstance.Self(), iObject, nullptr));
    }
    Ref<IAction> Dummy(const QString& iTitle)
    {
        Ref<IAction> action(NewObject<TDummyAction>(fInstance.Self()));
        action->SetTitle(iTitle);
        return action;
    }

    TConfigGuiInstance fInstance;
};

TEST_F(CueDataItemFormsGuiTest, ThePositionSplitsIntoTimeAndMillisecondsAndJoinsAgain)
{
    struct TCase {
        double Position;
        const char* Time;
        int Milliseconds;
    };
    // 3723.5 is 1 h (3600) + 2 min (120) + 3 s with 500 ms left over. 59.999 must stay at 59 s and
    // 999 ms: rounding the seconds up would show 00:01:00 instead.
    for (const TCase& c : { TCase { 3723.5, "01:02:03", 500 }, TCase { 0.007, "00:00:00", 7 },
             TCase { 59.999, "00:00:59", 999 } }) {
        SCOPED_TRACE(c.Position);
        Ref<ITrackCueDataItem> entry(NewObject<TTrackCueDataItem>(fInstance.Self()));
        entry->SetPosition(c.Position);
        const auto form = Form<TTrackCueDataItemConfigForm>(entry);
        EXPECT_EQ(form->dtpPosition->time().toString(QStringLiteral("HH:mm:ss")),
            QString::fromLatin1(c.Time));
        EXPECT_EQ(form->udMilliseconds->value(), c.Milliseconds);
        // The entry is moved to 1 after the form has loaded, so the check below can only pass if
        // ApplyClick writes the widgets' value back.
        entry->SetPosition(1);
        form->ApplyClick();
        // The position is put together from whole seconds and milliseconds, hence a tolerance
        // instead of exact equality of doubles.
        EXPECT_NEAR(entry->GetPosition(), c.Position, 1e-9);
    }
}

TEST_F(CueDataItemFormsGuiTest, TypedMillisecondsShowThreeDigits)
{
    Ref<ITrackCueDataItem> entry(NewObject<TTrackCueDataItem>(fInstance.Self()));
    const auto form = Form<TTrackCueDataItemConfigForm>(entry);
    // The text goes into the spin box's inner line edit as if typed, without the suffix;
    // interpretText then makes the box parse it at once.
    form->udMilliseconds->findChild<QLineEdit*>()->setText(QStringLiteral("5"));
    form->udMilliseconds->interpretText();
    EXPECT_EQ(form->udMilliseconds->value(), 5);
    EXPECT_EQ(form->udMilliseconds->text(), QStringLiteral("005 ms"));
}

TEST_F(CueDataItemFormsGuiTest, TheTrackEntrysFieldsLoadAndSave)
{
    Ref<ITrackCueDataItem> entry(NewObject<TTrackCueDataItem>(fInstance.Self()));
    entry->SetTitle(QStringLiteral("Song"));
    entry->SetArtist(QStringLiteral("Band"));
    entry->SetDatabaseID(QStringLiteral("4711"));
    // The combo box index equals the numeric value of the item type, both when loading (3) and
    // when saving (5).
    entry->SetItemType(static_cast<TPlaylistItemType>(3));
    const auto form = Form<TTrackCueDataItemConfigForm>(entry);
    EXPECT_EQ(form->edTitle->text(), QStringLiteral("Song"));
    EXPECT_EQ(form->edArtist->text(), QStringLiteral("Band"));
    EXPECT_EQ(form->edDatabaseID->text(), QStringLiteral("4711"));
    EXPECT_EQ(form->cbItemType->currentIndex(), 3);
    form->edTitle->setText(QStringLiteral("Other Song"));
    form->cbItemType->setCurrentIndex(5);
    form->OkClick();
    EXPECT_EQ(entry->GetTitle(), QStringLiteral("Other Song"));
    EXPECT_EQ(static_cast<int>(entry->GetItemType()), 5);
    // The artist was not edited, so saving must hand back the loaded text unchanged.
    EXPECT_EQ(entry->GetArtist(), QStringLiteral("Band"));
}

TEST_F(CueDataItemFormsGuiTest, TheActionsComeBackOnOkOnly)
{
    Ref<IActionsCueDataItem> entry(NewObject<TActionsCueDataItem>(fInstance.Self()));
    entry->GetActions()->Add(Dummy(QStringLiteral("Kept")));
    // Cancel has to come first, because both passes share the entry: it leaves one action, and the
    // OK pass then adds the second.
    for (const bool ok : { false, true }) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        const auto form = Form<TActionsCueDataItemConfigForm>(entry);
        ASSERT_TRUE(form->EditedActions());
        // The embedded editor shows the very list the form will copy back, so adding to
        // EditedActions stands for an edit made in the widget.
        EXPECT_EQ(form->ActionEditor()->ActionList(), form->EditedActions());
        form->EditedActions()->Add(Dummy(QStringLiteral("Added")));
        ok ? form->OkClick() : form->CancelClick();
        EXPECT_EQ(entry->GetActions()->GetCount(), ok ? 2 : 1);
        EXPECT_EQ(entry->GetActions()->GetItem(0)->GetTitle(), QStringLiteral("Kept"));
    }
}

} // namespace
