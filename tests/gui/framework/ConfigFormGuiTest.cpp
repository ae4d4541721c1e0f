/*
 * Tests configuration forms from two sides: how an adapter is scored and chosen for an object, and
 * what the buttons of the form it creates do. Stub interfaces and objects are matched against a
 * small tree of form classes whose creators make a form that counts saves and cancels. The table
 * test asks single adapters for their score, while the fixture tests register adapters with the
 * instance's factory or create forms from them. The last two tests take the real action form with
 * a dummy action, first through its controls and then through the module that registers it.
 */
#include "../ConfigGuiFixture.h"

#include "gui/framework/BaseActionConfigForm.h"
#include "gui/framework/ConfigFormAdapter.h"
#include "gui/framework/ConfigPageFormAdapter.h"
#include "gui/framework/ModalState.h"

#include "app/actions/DummyAction.h"

#include "core/InterfacedObject.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>
#include <QTimer>

namespace {

class IFirst : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::FromString("{53CF91EA-EDB2-4741-A0A3-52B1DB83D5FF}");
};
class ISecond : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::FromString("{A461AE12-ECE3-47F4-994E-96407B97F5C7}");
};

// Answers IFirst through its own QueryInterface, so a form that also demands ISecond must turn it
// down.
class TOnlyFirst : public TInterfacedObject, public virtual IFirst {
public:
    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override
    {
        return QueryInterfaceOf<IFirst>(this, iIID, oObject);
    }
};
class TBoth : public TInterfacedObject, public virtual IFirst, public virtual ISecond {
public:
    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override
    {
        return QueryInterfaceOf<IFirst, ISecond>(this, iIID, oObject);
    }
};
// Keeps the inherited QueryInterface and so offers neither test interface; it is the object that
// no form here fits.
class TNeither : public TInterfacedObject { };

// A form that counts what the buttons make it do and may refuse to save.
class TCountingForm : public TBaseConfigForm {
public:
    using TBaseConfigForm::TBaseConfigForm;
    int fSaves = 0;
    int fCancels = 0;
    // Handed out by CanSave. When false, OK stops before DoSave, so fSaves stays where it was.
    bool fAllowSave = true;
    // Makes DoSave throw before it counts, so an aborted save cannot be mistaken for a finished
    // one.
    bool fAbortSave = false;

protected:
    void DoSave() override
    {
        if (fAbortSave)
            throw EConfigFormAbort();
        ++fSaves;
    }
    void DoCancel() override { ++fCancels; }
    void CanSave(bool& oAllowed) override { oAllowed = fAllowSave; }
};

// The creator captures the class pointer, not the record, so the record has to outlive every form
// made from it. The records used here are namespace constants and do.
template <class T> auto MakeForm(const TConfigFormClass* iClass)
{
    return [iClass](QWidget* iOwner, const Ref<IInstanceData>& iInstance,
               const Ref<IInterface>& iObject, TEditContext iContext) -> TBaseConfigForm* {
        return TBaseConfigForm::New<T>(iOwner, iInstance, iObject, iContext, iClass);
    };
}

// iSelf is the address of the constant that receives the result. The creator has to pass on that
// lasting address, because the local c cannot be relied on after the return. A null iParent makes
// a root class, with both parent links null.
TConfigFormClass FormClass(const char* iID, std::vector<TGUID> iGUIDs,
    const TConfigFormClass* iParent, const TConfigFormClass* iSelf)
{
    TConfigFormClass c;
    c.Form.ID = QString::fromLatin1(iID);
    c.Form.Parent = iParent ? &iParent->Form : nullptr;
    c.SupportsObject = std::move(iGUIDs);
    c.Parent = iParent;
    c.Create = MakeForm<TCountingForm>(iSelf);
    return c;
}

extern const TConfigFormClass kFirstForm;
extern const TConfigFormClass kBothForm;
extern const TConfigFormClass kSecondOnlyForm;

// The constant passes its own address while it is being initialized. That works because the
// address is only stored; the record is read later, when a form is created.
const TConfigFormClass kFirstForm
    = FormClass("FirstForm", { IFirst::IID }, &TBaseConfigForm::Class(), &kFirstForm);
// Inherits IFirst and adds ISecond.
const TConfigFormClass kBothForm = FormClass("BothForm", { ISecond::IID }, &kFirstForm, &kBothForm);
// Has no parent and demands ISecond alone. For a TBoth object it is a rival to kBothForm that asks
// for less.
const TConfigFormClass kSecondOnlyForm
    = FormClass("SecondOnlyForm", { ISecond::IID }, nullptr, &kSecondOnlyForm);

struct TScoreCase {
    const char* Name;
    const TConfigFormClass* Class;
    // A function instead of a finished object, so each case builds its own object when the test
    // runs and not during static initialization.
    std::function<Ref<IInterface>()> Object;
    std::int32_t Score;
};

// The score is the number of interfaces demanded if the object has them all, and 0 otherwise.
// kBothForm demands IFirst from its parent and ISecond itself: TBoth gives 2, but TOnlyFirst gives
// 0 and not 1. The base class demands nothing and gives 0 even for TBoth.
const TScoreCase kScores[] = {
    { "BaseClassScoresNothing", &TBaseConfigForm::Class(),
        [] { return Ref<IInterface>(new TBoth); }, 0 },
    { "OneOfOne", &kFirstForm, [] { return Ref<IInterface>(new TOnlyFirst); }, 1 },
    { "OneOfOneWithMore", &kFirstForm, [] { return Ref<IInterface>(new TBoth); }, 1 },
    { "InheritedAndOwn", &kBothForm, [] { return Ref<IInterface>(new TBoth); }, 2 },
    { "AllButOneIsNothing", &kBothForm, [] { return Ref<IInterface>(new TOnlyFirst); }, 0 },
    { "NoneOfThem", &kFirstForm, [] { return Ref<IInterface>(new TNeither); }, 0 },
    { "NoObject", &kFirstForm, [] { return Ref<IInterface>(); }, 0 },
};

class SupportsObjectScore : public ::testing::TestWithParam<TScoreCase> { };

TEST_P(SupportsObjectScore, Table)
{
    const TScoreCase& c = GetParam();
    Ref<IConfigFormAdapter> adapter(new TConfigFormAdapter(*c.Class));
    EXPECT_EQ(adapter->SupportsObject(c.Object()), c.Score);
}

// GoogleTest builds the test names from these strings, so they must be unique and free of spaces
// and punctuation.
INSTANTIATE_TEST_SUITE_P(ConfigForm, SupportsObjectScore, ::testing::ValuesIn(kScores),
    [](const auto& iInfo) { return std::string(iInfo.param.Name); });

class ConfigFormTest : public ConfigGuiTest {
protected:
    // Belongs to the fixture object, which GoogleTest makes anew for each test, so forms
    // registered in one test are not found in the next.
    TConfigGuiInstance fInstance;
};

TEST_F(ConfigFormTest, TheFormThatDemandsMostWinsAndTheFirstOfEqualScores)
{
    EXPECT_EQ(TBaseConfigFormClassConfig::Of(kBothForm).SupportedGUIDs,
        (std::vector<TGUID> { IFirst::IID, ISecond::IID }))
        << "ancestors' interfaces first";
    // The most demanding form is registered last on purpose. For TBoth the first two forms give 1
    // and kBothForm gives 2, so a lookup that took the first match would fail here.
    for (const TConfigFormClass* c : { &kFirstForm, &kSecondOnlyForm, &kBothForm })
        fInstance.fFactory.RegisterClass(
            IConfigFormAdapter::IID, Ref<IFactoryClass>(new TConfigFormAdapter(*c)), 0);
    Ref<IConfigFormAdapter> both
        = GetConfigFormAdapter(fInstance.Self(), Ref<IInterface>(new TBoth));
    ASSERT_TRUE(both);
    EXPECT_EQ(both->GetClassID(), "BothForm");
    // Both forms that need ISecond give 0 for this object, which leaves FirstForm with its score
    // of 1.
    Ref<IConfigFormAdapter> first
        = GetConfigFormAdapter(fInstance.Self(), Ref<IInterface>(new TOnlyFirst));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->GetClassID(), "FirstForm");
    // A score of 0 is no match, even when no other form does better, so the result is an empty
    // reference.
    EXPECT_FALSE(GetConfigFormAdapter(fInstance.Self(), Ref<IInterface>(new TNeither)));
}

TEST_F(ConfigFormTest, ApplyOkAndCancelDoWhatTheButtonsSay)
{
    Ref<IInterface> object(new TBoth);
    Ref<IConfigFormAdapter> adapter(new TConfigFormAdapter(kBothForm));
    // The unique_ptr owns the form. No owner widget is passed, so nothing else would delete it.
    std::unique_ptr<TBaseConfigForm> form(
        adapter->CreateEmbeddedConfigForm(nullptr, fInstance.Self(), nullptr, object));
    // The cast holds because the creator of kBothForm makes a TCountingForm; another creator in
    // FormClass would break it.
    auto* counting = static_cast<TCountingForm*>(form.get());
    EXPECT_TRUE(form->GetEmbedded());
    // Once it is no longer embedded, the form has to offer its buttons. The check uses isHidden
    // because the form itself is not shown, and a child of an unshown window is never visible.
    form->SetEmbedded(false);
    EXPECT_FALSE(form->findChild<QWidget*>("pnlButtons")->isHidden());

    form->ApplyClick();
    EXPECT_EQ(counting->fSaves, 1);
    EXPECT_EQ(form->Modal()->Result(), mrNone) << "Apply leaves the form open";

    // A refusal by CanSave comes before DoSave: the count stays at 1 and the result at mrNone, so
    // a modal form would stay open.
    counting->fAllowSave = false;
    form->OkClick();
    EXPECT_EQ(counting->fSaves, 1) << "CanSave refused";
    EXPECT_EQ(form->Modal()->Result(), mrNone);
    counting->fAllowSave = true;
    // Here CanSave agrees and the save itself gives up. The exception must not leave OkClick, and
    // the form must stay open as after a refusal.
    counting->fAbortSave = true;
    EXPECT_NO_THROW(form->OkClick()) << "an abort is swallowed";
    EXPECT_EQ(form->Modal()->Result(), mrNone);
    counting->fAbortSave = false;

    form->CancelClick();
    EXPECT_EQ(counting->fCancels, 1);
    EXPECT_EQ(form->Modal()->Result(), mrCancel);
    EXPECT_EQ(counting->fSaves, 1) << "Cancel after Apply keeps what was applied";
    // The result is still mrCancel from the step before, so this also shows that OK replaces it.
    // The count goes from 1 to 2.
    form->OkClick();
    EXPECT_EQ(form->Modal()->Result(), mrOk);
    EXPECT_EQ(counting->fSaves, 2);
}

TEST_F(ConfigFormTest, ConfigureObjectAnswersWhetherTheModalFormClosedWithOk)
{
    Ref<IConfigFormAdapter> adapter(new TConfigFormAdapter(kFirstForm));
    // ConfigureObject returns only when the form has closed, so the click has to be queued before
    // the call. OK must give true and Cancel false.
    for (bool ok : { true, false }) {
        SCOPED_TRACE(ok);
        // The click comes while the form runs its own loop.
        QTimer::singleShot(0, [ok] {
            // ConfigureObject does not hand out its form, so the click looks for it among the
            // top-level widgets and passes over any that is not on screen.
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* form = dynamic_cast<TCountingForm*>(w); form && form->isVisible())
                    ok ? form->OkClick() : form->CancelClick();
        });
        EXPECT_EQ(
            adapter->ConfigureObject(fInstance.Self(), Ref<IInterface>(new TBoth), nullptr), ok);
    }
}

// An action's shared settings load into the Options tab and save back: a playlist beyond
// the configured ones shows the last, a backward offset shows as a time of day.
TEST_F(ConfigFormTest, TheActionFormLoadsAndSavesWhatAllActionsShare)
{
    // Two playlists give three entries, since index 0 is the default playlist. Playlist 5 does not
    // exist and is shown as the last entry, index 2.
    fInstance.fPlayoutConfig.PlaybackControlCount = 2;
    Ref<IAction> action(NewObject<TDummyAction>(fInstance.Self()));
    action->SetPlaylist(5);
    // The offset is in seconds: -1800 is half an hour backward. The form splits it into the time
    // 0:30:00 and the direction.
    action->SetTimeOffset(-1800);
    action->SetOptions(TActionOptions { aoIgnoreErrors });
    action->SetTitle("Top of the hour");
    Ref<IConfigFormAdapter> adapter(new TConfigFormAdapter(TBaseActionConfigForm::Class()));
    EXPECT_EQ(adapter->SupportsObject(Ref<IInterface>(action.get())), 1);
    std::unique_ptr<TBaseConfigForm> form(adapter->CreateEmbeddedConfigForm(
        nullptr, fInstance.Self(), nullptr, Ref<IInterface>(action.get())));

    auto* playlist = form->findChild<QComboBox*>("cbPlaylist");
    ASSERT_EQ(playlist->count(), 3);
    EXPECT_EQ(playlist->currentIndex(), 2) << "the last playlist";
    EXPECT_EQ(form->findChild<QTimeEdit*>("dtkTimeOffset")->time(), QTime(0, 30, 0));
    // findChildren goes by the order of the children, so index 1 is the backward button only as
    // long as the form creates it second.
    EXPECT_TRUE(form->findChildren<QRadioButton*>()[1]->isChecked()) << "backward";
    auto* options = form->findChild<QListWidget*>("clbOptions");
    ASSERT_EQ(options->count(), 3);
    EXPECT_EQ(options->item(0)->text(), "Enable substitution of variables");
    EXPECT_EQ(options->item(2)->checkState(), Qt::Checked);
    EXPECT_EQ(form->findChild<QLineEdit*>("edTitle")->text(), "Top of the hour");

    options->item(0)->setCheckState(Qt::Checked);
    playlist->setCurrentIndex(0);
    // Save joins what loading split: 0:30:00 and backward become -1800 again. Index 0 is stored as
    // -1, and the newly checked first option is added to the one already set.
    form->Save();
    EXPECT_EQ(action->GetTimeOffset(), -1800);
    EXPECT_EQ(action->GetPlaylist(), -1) << "the default playlist";
    EXPECT_EQ(action->GetOptions(), (TActionOptions { aoUseVariables, aoIgnoreErrors }));
    EXPECT_EQ(action->GetTitle(), "Top of the hour");
}

// The core GUI module files the action form with the factory: an action without a form of
// its own finds it, an object that is no action finds none.
TEST_F(ConfigFormTest, TheCoreGUIModuleRegistersTheActionForm)
{
    Ref<IAction> action(NewObject<TDummyAction>(fInstance.Self()));
    // Nothing is registered yet. Without this check, the hit further down would not prove that
    // InitializeClasses made the difference.
    EXPECT_FALSE(GetConfigFormAdapter(fInstance.Self(), Ref<IInterface>(action.get())));
    Supports<IModule>(fInstance.fModule)->InitializeClasses();
    const QList<Ref<IFactoryClass>> forms = fInstance.fFactory.GetClasses(IConfigFormAdapter::IID);
    // An assertion and not an expectation, because the next line reads the first element.
    ASSERT_EQ(forms.size(), 1);
    EXPECT_EQ(forms[0]->GetClassID(), "TBaseActionConfigForm");
    Ref<IConfigFormAdapter> adapter
        = GetConfigFormAdapter(fInstance.Self(), Ref<IInterface>(action.get()));
    ASSERT_TRUE(adapter);
    EXPECT_EQ(Supports<IFactoryClass>(adapter)->GetClassID(), "TBaseActionConfigForm");
    EXPECT_FALSE(GetConfigFormAdapter(fInstance.Self(), Ref<IInterface>(new TOnlyFirst)));
}

} // namespace
