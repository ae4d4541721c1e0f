// The action forms on real actions: the stream duration (unlimited for 0, with the edit
// disabled; a time with a fraction shown and stored back; text that is no time stored as
// unlimited), the database connection (an ID no longer configured opens and saves as the
// first active connection; the sub-playlist kept in range) and the nested list, copied
// back on OK and left alone on Cancel; the playlist-file form (a format no importer
// has opens and saves as automatic, tasks the form hides keep their state) and the
// database playlist form (options, script and hours bound, hours kept in range).

#include "../ConfigGuiFixture.h"

#include "gui/config/ActionListActionConfigForm.h"
#include "gui/config/DatabaseActionConfigForm.h"
#include "gui/config/DatabasePlaylistActionConfigForm.h"
#include "gui/config/DBGeneratePlaylistsActionConfigForm.h"
#include "gui/config/DownloadFileActionConfigForm.h"
#include "gui/config/MixerActionConfigForm.h"
#include "gui/config/PlaylistActionConfigForm.h"
#include "gui/config/StreamActionConfigForm.h"

#include "gui/framework/EditActionListForm.h"

#include "playout/actions/DatabaseActions.h"
#include "playout/actions/PlaylistActions.h"
#include "playout/actions/URLActions.h"

#include "scheduler/actions/DBGeneratePlaylistsAction.h"

#include "app/actions/ActionList.h"
#include "app/actions/ActionListAction.h"
#include "app/actions/DummyAction.h"
#include "app/DownloadFileAction.h"
#include "app/MixerAction.h"

#include "playlist/storage/PlaylistStorageClasses.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>

#include <memory>

namespace {

// Each test makes an action on the fixture's instance, sets its state through an interface, and
// hands it to the matching form, which loads its widgets from the action. The test then reads the
// widgets, changes some of them and presses Apply, OK or Cancel on the form directly, with no
// event loop running. What counts in the end is what the action itself returns. Where a test puts
// the form in an inner scope, the form is destroyed before the action is read, so the values must
// have been stored and not merely be held by the widgets.
class ActionConfigFormsGuiTest : public ConfigGuiTest {
protected:
    // The form gets no parent widget, so nothing in Qt deletes it; the unique_ptr owns it and ends
    // it with the test's scope.
    template <class T> std::unique_ptr<T> Form(const Ref<IInterface>& iObject)
    {
        return std::unique_ptr<T>(
            TBaseConfigForm::New<T>(nullptr, fInstance.Self(), iObject, nullptr));
    }
    // The new object is held first as IAction and from there as IInterface, and Supports then asks
    // it for I. Both template arguments have to be written out, as neither can be deduced from the
    // empty parameter list.
    template <class T, class I> Ref<I> New()
    {
        return Supports<I>(Ref<IInterface>(Ref<IAction>(NewObject<T>(fInstance.Self()))));
    }

    TConfigGuiInstance fInstance;
};

// Durations are seconds: 3723.5 is 1 × 3600 + 2 × 60 + 3.5 and shows as 01:02:03.500, while a
// typed 2:30 comes back as 150.
TEST_F(ActionConfigFormsGuiTest, StreamDurationOpensAndSavesAsTyped)
{
    struct TCase {
        const char* Name;
        double Stored;
        bool Unlimited;
        const char* Shown;
        // A null pointer leaves the edit untouched, so that case checks that opening and applying
        // alone does not change the stored value.
        const char* Typed;
        double Saved;
    };
    // The last case starts from 60 and expects 0, which tells storing as unlimited apart from
    // keeping the old value when the text cannot be read.
    const TCase cases[] = {
        { "zero is unlimited", 0, true, "", nullptr, 0 },
        { "a time with a fraction", 3723.5, false, "01:02:03.500", nullptr, 3723.5 },
        { "whole minutes typed", 60, false, "00:01:00", "2:30", 150 },
        { "text that is no time", 60, false, "00:01:00", "soon", 0 },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // Action and form are made anew for each case, so no case sees the radio button or the
        // text of the one before.
        const Ref<IStreamAction> action = New<TPlayStreamAction, IStreamAction>();
        action->SetDuration(c.Stored);
        const auto form = Form<TStreamActionConfigForm>(action);
        EXPECT_EQ(form->rbUnlimited->isChecked(), c.Unlimited);
        EXPECT_EQ(form->edDuration->isEnabled(), !c.Unlimited);
        EXPECT_EQ(form->edDuration->text(), QString::fromLatin1(c.Shown));
        if (c.Typed)
            form->edDuration->setText(QString::fromLatin1(c.Typed));
        // Apply stores the values while the form stays alive, so the action can be checked at once
        // without a scope of its own for the form.
        form->ApplyClick();
        EXPECT_DOUBLE_EQ(action->GetDuration(), c.Saved);
    }
    // The other way into unlimited: a limited duration of 90 is opened and the radio button is
    // switched by hand, which has to disable the edit and store 0 although the edit was never
    // cleared.
    const Ref<IStreamAction> action = New<TPlayStreamAction, IStreamAction>();
    action->SetDuration(90);
    const auto form = Form<TStreamActionConfigForm>(action);
    form->rbUnlimited->setChecked(true);
    EXPECT_FALSE(form->edDuration->isEnabled());
    form->ApplyClick();
    EXPECT_EQ(action->GetDuration(), 0) << "unlimited stores 0";
}

TEST_F(ActionConfigFormsGuiTest, AMissingDatabaseOpensAsTheFirstActiveConnection)
{
    // The same action class is asked for IDatabaseAction here and for IDatabasePlaylistAction in a
    // later test, as each form is tried with the interface whose settings it edits.
    const Ref<IDatabaseAction> action = New<TDatabaseLoadPlaylistAction, IDatabaseAction>();
    action->SetDatabaseID(QStringLiteral("{gone}"));
    action->SetSubPlaylist(99);
    const auto form = Form<TDatabaseActionConfigForm>(action);
    EXPECT_EQ(form->cbDatabase->currentText(), QStringLiteral("(First active connection)"));
    // 65 entries have the indexes 0 to 64, so the stored 99 lands on 64, and applying the
    // untouched form writes that 64 back.
    EXPECT_EQ(form->cbSubPlaylist->count(), 65);
    EXPECT_EQ(form->cbSubPlaylist->currentIndex(), 64) << "limited to the last sub-playlist";
    form->ApplyClick();
    // The first active connection is stored as an empty ID, so the ID that was not found is
    // replaced even though nobody touched the combo box.
    EXPECT_EQ(action->GetDatabaseID(), QString());
    EXPECT_EQ(action->GetSubPlaylist(), 64);
}

TEST_F(ActionConfigFormsGuiTest, APlaylistFileFormatNoImporterHasOpensAsAutomatic)
{
    // The format combo box is filled from the registered storage classes. Without this call the
    // check for more than one entry and the later search for M3U would fail.
    RegisterPlaylistStorageClasses(fInstance.fFactory);
    const Ref<IPlaylistAction> action = New<TLoadPlaylistAction, IPlaylistAction>();
    action->SetFileFormat(QStringLiteral("TNoSuchImporter"));
    // Two tasks are set so that the first Apply, made with no edits, can show that both survive
    // it.
    action->SetFileImportTasks({ fitQMD, fitAutoCue });
    action->SetPlaylistOptions({ paoCurrentHourOnly });
    {
        const auto form = Form<TPlaylistActionConfigForm>(action);
        EXPECT_EQ(form->cbFileFormat->currentText(), QStringLiteral("(automatic)"));
        ASSERT_GT(form->cbFileFormat->count(), 1) << "the registered importers are offered";
        EXPECT_EQ(form->clbFileImportTasks->count(), 11);
        // The rows of the task list are addressed by the enum value itself, so the list has to
        // keep a row for each task in enum order, including those not visible to the user.
        EXPECT_EQ(form->clbFileImportTasks->item(fitAutoCue)->checkState(), Qt::Checked);
        EXPECT_EQ(form->clbFileImportTasks->item(fitTags)->checkState(), Qt::Unchecked);
        // Row 0 stands for paoCurrentHourOnly, the one option set above; unticking it further down
        // must therefore leave an empty set.
        EXPECT_EQ(form->clbPlaylistOptions->item(0)->checkState(), Qt::Checked);
        form->ApplyClick();
        EXPECT_EQ(action->GetFileFormat(), QString()) << "saved as automatic";
        EXPECT_EQ(action->GetFileImportTasks(), (TFileImportTasks { fitQMD, fitAutoCue }));

        // The search goes by the entry's data, the short key M3U, and not by its visible text, M3U
        // Playlist. Index 0 is the automatic entry and -1 means not found, so a real format has to
        // be above 0.
        const int m3u = form->cbFileFormat->findData(QStringLiteral("M3U"));
        ASSERT_GT(m3u, 0);
        form->cbFileFormat->setCurrentIndex(m3u);
        // From the stored pair fitQMD and fitAutoCue, one is removed and fitLoudness is added,
        // which leaves fitAutoCue and fitLoudness after OK.
        form->clbFileImportTasks->item(fitQMD)->setCheckState(Qt::Unchecked);
        form->clbFileImportTasks->item(fitLoudness)->setCheckState(Qt::Checked);
        form->clbPlaylistOptions->item(0)->setCheckState(Qt::Unchecked);
        form->OkClick();
    }
    EXPECT_EQ(action->GetFileFormat(), QStringLiteral("M3U"));
    EXPECT_EQ(action->GetFileImportTasks(), (TFileImportTasks { fitAutoCue, fitLoudness }));
    EXPECT_EQ(action->GetPlaylistOptions(), TPlaylistActionOptions());
    // A second form on the same action shows that the stored key is found again and selects its
    // entry, which closes the round trip.
    const auto again = Form<TPlaylistActionConfigForm>(action);
    EXPECT_EQ(again->cbFileFormat->currentText(), QStringLiteral("M3U Playlist"));
}

TEST_F(ActionConfigFormsGuiTest, DatabasePlaylistOptionsScriptAndHoursAreBound)
{
    const Ref<IDatabasePlaylistAction> action
        = New<TDatabaseLoadPlaylistAction, IDatabasePlaylistAction>();
    action->SetPlaylistOptions({ paoFixedTime, paoSystemLogWarnings });
    // The script and the hours are set and read as named fields through ISerializable, on the same
    // object the form edits.
    const Ref<ISerializable> fields = Supports<ISerializable>(action);
    fields->SetField(QStringLiteral("PostprocessingScript"), QStringLiteral("/srv/hour.qvs"));
    fields->SetField(QStringLiteral("Hours"), 3);
    {
        const auto form = Form<TDatabasePlaylistActionConfigForm>(action);
        EXPECT_EQ(form->cbDatabase->currentText(), QStringLiteral("(First active connection)"));
        EXPECT_EQ(form->clbDatabasePlaylistOptions->count(), 11);
        EXPECT_EQ(form->clbDatabasePlaylistOptions->item(paoFixedTime)->checkState(), Qt::Checked);
        EXPECT_EQ(form->clbDatabasePlaylistOptions->item(paoSystemLogWarnings)->checkState(),
            Qt::Checked);
        EXPECT_EQ(form->edPostprocessingScript->text(), QStringLiteral("/srv/hour.qvs"));
        EXPECT_EQ(form->edHours->value(), 3);
        // The value is far above the range on purpose. The spin box holds it to its maximum, so
        // 3600 and not 99999 reaches the action.
        form->edHours->setValue(99999);
        // One option goes, one comes and paoSystemLogWarnings is left alone, so the result shows
        // that a save neither drops nor adds options the user did not touch.
        form->clbDatabasePlaylistOptions->item(paoFixedTime)->setCheckState(Qt::Unchecked);
        form->clbDatabasePlaylistOptions->item(paoNextPlaylist)->setCheckState(Qt::Checked);
        form->edPostprocessingScript->clear();
        form->OkClick();
    }
    EXPECT_EQ(action->GetPlaylistOptions(),
        (TDatabasePlaylistActionOptions { paoNextPlaylist, paoSystemLogWarnings }));
    EXPECT_EQ(fields->GetField(QStringLiteral("Hours")).toInt(), 3600) << "held to the limit";
    EXPECT_EQ(fields->GetField(QStringLiteral("PostprocessingScript")).toString(), QString());
}

TEST_F(ActionConfigFormsGuiTest, GeneratePlaylistsHoursAndOverwriteOptionsAreBound)
{
    // The concrete type is kept because the getters below are called on it; the form receives the
    // same object by way of its IAction base.
    Ref<TDBGeneratePlaylistsAction> action(NewObject<TDBGeneratePlaylistsAction>(fInstance.Self()));
    action->SetHours(5);
    action->SetOverwriteErrors(true);
    {
        const auto form = Form<TDBGeneratePlaylistsActionConfigForm>(
            Ref<IInterface>(static_cast<IAction*>(action.get())));
        // The tab widget is looked up by type, and the test stops if there is none, since the next
        // line dereferences it.
        const auto* tabs = form->findChild<QTabWidget*>();
        ASSERT_TRUE(tabs);
        EXPECT_EQ(tabs->tabText(0), QStringLiteral("General"));
        EXPECT_EQ(form->edHours->value(), 5);
        // Overwrite and OverwriteErrors open with opposite states, so a mix-up of these two
        // similar boxes would show as soon as the form loads.
        EXPECT_FALSE(form->cbIncludeCurrent->isChecked());
        EXPECT_FALSE(form->cbOverwrite->isChecked());
        EXPECT_FALSE(form->cbDebugLog->isChecked());
        EXPECT_TRUE(form->cbOverwriteErrors->isChecked());
        form->edHours->setValue(24);
        form->cbIncludeCurrent->setChecked(true);
        form->cbDebugLog->setChecked(true);
        form->cbOverwriteErrors->setChecked(false);
        form->OkClick();
    }
    EXPECT_EQ(action->GetHours(), 24);
    EXPECT_TRUE(action->GetIncludeCurrent());
    EXPECT_FALSE(action->GetOverwrite());
    EXPECT_TRUE(action->GetDebugLog());
    EXPECT_FALSE(action->GetOverwriteErrors());
}

TEST_F(ActionConfigFormsGuiTest, TheNestedListComesBackOnOkOnly)
{
    const Ref<IActionListAction> action = New<TActionListAction, IActionListAction>();
    Ref<IAction> kept(NewObject<TDummyAction>(fInstance.Self()));
    kept->SetTitle(QStringLiteral("Kept"));
    action->GetActionList()->Add(kept);
    // Cancel has to come first: it must leave the one action alone, so the OK pass again starts
    // from a count of 1. In the reverse order the second pass would find two.
    for (const bool ok : { false, true }) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        const auto form = Form<TActionListActionConfigForm>(action);
        const Ref<IActionList> copy = form->EditedActions();
        ASSERT_EQ(copy->GetCount(), 1);
        // The pointers are compared, not the titles: a copied list that still shared its actions
        // would let edits reach the original before OK.
        EXPECT_NE(copy->GetItem(0).get(), kept.get()) << "the form edits a copy";
        Ref<IAction> added(NewObject<TDummyAction>(fInstance.Self()));
        added->SetTitle(QStringLiteral("Added"));
        copy->Add(added);
        ok ? form->OkClick() : form->CancelClick();
        EXPECT_EQ(action->GetActionList()->GetCount(), ok ? 2 : 1);
        EXPECT_EQ(action->GetActionList()->GetItem(0)->GetTitle(), QStringLiteral("Kept"));
    }
}

TEST_F(ActionConfigFormsGuiTest, BoundFieldsLoadAndSaveWithThePasswordMasked)
{
    const Ref<IDownloadFileAction> action = New<TDownloadFileAction, IDownloadFileAction>();
    action->SetURL(QStringLiteral("https://example.org/feed"));
    action->SetUser(QStringLiteral("news"));
    // The edit's text() gives the real password whatever the echo mode is, so loading and masking
    // are checked separately. The password is not edited here and must still be stored unchanged
    // by OK.
    action->SetPassword(QStringLiteral("s3cret"));
    action->SetLocalFilename(QStringLiteral("/srv/news.mp3"));
    action->SetDownloadType(dtAtom);
    const auto form = Form<TDownloadFileActionConfigForm>(action);
    EXPECT_EQ(form->edURL->text(), QStringLiteral("https://example.org/feed"));
    EXPECT_EQ(form->edUser->text(), QStringLiteral("news"));
    EXPECT_EQ(form->edPassword->text(), QStringLiteral("s3cret"));
    EXPECT_EQ(form->edPassword->echoMode(), QLineEdit::Password);
    EXPECT_EQ(form->edLocalFilename->text(), QStringLiteral("/srv/news.mp3"));
    // The index follows the download type: dtAtom is entry 1 and dtDirect is entry 0, which is
    // chosen below.
    EXPECT_EQ(form->cbDownloadType->currentIndex(), 1);
    form->edLocalFilename->setText(QStringLiteral("/srv/other.mp3"));
    form->cbDownloadType->setCurrentIndex(0);
    form->OkClick();
    EXPECT_EQ(action->GetLocalFilename(), QStringLiteral("/srv/other.mp3"));
    EXPECT_EQ(action->GetDownloadType(), dtDirect);
    EXPECT_EQ(action->GetPassword(), QStringLiteral("s3cret"));
}

TEST_F(ActionConfigFormsGuiTest, AllChannelsIsSourceMinusOneAndAbsentHardwareKeepsItsNumbers)
{
    const Ref<IBaseMixerAction> action = New<TMuteMixerAction, IBaseMixerAction>();
    action->SetDevice(7);
    action->SetDestination(3);
    action->SetSource(-1);
    const auto form = Form<TMixerActionConfigForm>(action);
    EXPECT_EQ(form->cbSource->currentText(), QStringLiteral("(All channels)"));
    form->OkClick();
    EXPECT_EQ(action->GetSource(), -1);
    // The number of cards depends on the machine. Index 7 needs at least eight entries, so with
    // seven or fewer the card is absent and these checks apply; with more they are skipped.
    if (form->cbDevice->count() <= 7) {
        // With no entry chosen the index is -1, and storing that would lose the 7. The action must
        // keep its own device and destination through OK.
        EXPECT_EQ(form->cbDevice->currentIndex(), -1) << "a card past the end is not chosen";
        EXPECT_EQ(action->GetDevice(), 7) << "kept while that card is absent";
        EXPECT_EQ(action->GetDestination(), 3);
    }
}

} // namespace
