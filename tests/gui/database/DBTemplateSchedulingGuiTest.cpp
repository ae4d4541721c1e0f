// Hour template positions configured in their dialogs, as a user does it, then run through
// the music scheduler on the SQLite library made by the test: each kind's hour is what its
// dialog said (the folder picked in "Select Folder" gives a song of that folder; the
// specific item comes with the hard fixed time set on "Settings"; a position whose
// Monday-14:00 cell was clicked off on "Restrictions" is left out of that hour, and kept
// in the next one).

#include "DBTemplateGuiTest.h"
#include "../WhenShown.h"

#include "gui/database/common/DBHourRestrictionGrid.h"
#include "gui/database/common/DBSelectFolderForm.h"
#include "gui/database/dialogs/DummyDBTemplateItemConfigForm.h"
#include "gui/database/dialogs/RandomDBTemplateItemConfigForm.h"

#include "scheduler/DBPlaylistGenerator.h"
#include "scheduler/model/DBTemplate.h"
#include "scheduler/model/DummyDBTemplateItem.h"
#include "scheduler/model/RandomDBTemplateItem.h"
#include "scheduler/model/SpecificDBTemplateItem.h"

#include "playlist/intf/PlaylistListIntf.h"

#include "core/DateTimeRoutines.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimeEdit>
#include <QTreeWidget>

namespace {

// Edits three template positions through their own dialogs, stores the template that holds them,
// and compares two generated hours with what was entered. Configure opens a position's form, lets
// the case change it and presses OK. The edited item then joins the template, and StoreTemplate
// returns the ID that the generator works from. The folder tree must be in fData before a dialog
// opens, and the template is saved only after the last position was configured, because saving
// takes the positions as they are then.
class DBTemplateSchedulingGuiTest : public DBTemplateGuiTest {
protected:
    // Monday, 2 March 2026, 14:00.
    static TDateTime Slot(int iHour) { return EncodeDateTime(2026, 3, 2, iHour); }

    // Returns an empty string when the answer carries no ID, so the caller has to check the result
    // before generating from it.
    QString StoreTemplate(const Ref<IDBTemplate>& iTemplate)
    {
        const Ref<IPersistentStorage> answer = fAccess->ProcessRequest(QStringLiteral("POST"),
            QStringLiteral("/templates/hour/items"), {}, iTemplate->Save(0), nullptr);
        return answer->AsObject()->FindString(QStringLiteral("ID"), QString());
    }
    // The position's dialog, changed by iEdit, closed with OK.
    void Configure(const Ref<IInterface>& iItem, const std::function<void(TBaseConfigForm*)>& iEdit)
    {
        auto form = Open(iItem);
        // A fatal assertion leaves only this helper, not the test that called it.
        ASSERT_TRUE(form);
        iEdit(form.get());
        form->OkClick();
    }
};

TEST_F(DBTemplateSchedulingGuiTest, EachKindGeneratesWhatItsDialogSays)
{
    const QString rock = fAccess->CreateFolder(QStringLiteral("Rock"), QString());
    const QString news = fAccess->CreateFolder(QStringLiteral("News"), QString());
    // Several songs leave the random position a real choice, so the test can check only the common
    // title prefix. The bulletin lies in another folder, and picking it there would fail that
    // check.
    for (int i = 0; i < 5; ++i)
        AddItem(QStringLiteral("Rock Song %1").arg(i), 200, rock);
    const QString bulletin = AddItem(QStringLiteral("Bulletin"), 120, news);
    const std::unique_ptr<TDBFolderTreeNode> folders
        = BuildFolderTree(fAccess->GetFolders(QString()), true);
    // fData gets a plain pointer while the local unique_ptr keeps ownership, so the tree has to
    // live as long as dialogs are opened.
    fData.Folders = folders.get();
    Ref<IDBTemplate> t(static_cast<IDBTemplate*>(NewObject<TDBTemplate>(Instance())));
    t->SetName(QStringLiteral("Afternoon"));

    struct TCase {
        const char* Kind;
        Ref<IInterface> Item;
        std::function<void(TBaseConfigForm*)> Edit;
    };
    const TCase cases[] = {
        { "random", NewTemplateItem<TRandomDBTemplateItem>(Instance()),
            [](TBaseConfigForm* f) {
                auto* r = static_cast<TRandomDBTemplateItemConfigForm*>(f);
                // Armed before the click that opens the folder dialog. The edit is read as soon as
                // the click returns, so the pick has to be finished by then.
                WhenShown<TDBSelectFolderForm>([](TDBSelectFolderForm* iSelect) {
                    // The search goes through all levels of the tree. If nothing matches, OK is
                    // still clicked so that the dialog closes, and the folder text check reports
                    // the failure.
                    const auto found = iSelect->vstFolders->findItems(
                        QStringLiteral("Rock"), Qt::MatchExactly | Qt::MatchRecursive);
                    if (!found.isEmpty())
                        iSelect->vstFolders->setCurrentItem(found.front());
                    iSelect->btnOk->click();
                });
                QTest::mouseClick(r->btnFolderSelect, Qt::LeftButton);
                EXPECT_EQ(r->edFolder->text(), QStringLiteral("Rock"));
            } },
        { "specific at half past", NewTemplateItem<TSpecificDBTemplateItem>(Instance()),
            [](TBaseConfigForm* f) {
                auto* b = static_cast<TBaseDBTemplateItemConfigForm*>(f);
                // The enum value serves as the combo index, so the order of the entries has to
                // match the timing enum.
                b->cbTiming->setCurrentIndex(timHard);
                // The time is an offset into the hour, not a time of day: 0:30 in the 14:00 slot
                // comes out as 14:30 below.
                b->dtpFixTime->setTime(QTime(0, 30, 0));
            } },
        { "dummy not on Mondays at 14", NewTemplateItem<TDummyDBTemplateItem>(Instance()),
            [](TBaseConfigForm* f) {
                auto* d = static_cast<TDummyDBTemplateItemConfigForm*>(f);
                d->edItemTitle->setText(QStringLiteral("Station ID"));
                d->pcMain->setCurrentWidget(d->tsRestrictions);
                TDBHourRestrictionGrid* grid = d->vstRestrictions;
                // Row 14, column 1 is the Monday 14:00 cell. It is scrolled into view first
                // because the click goes to viewport coordinates, which must lie in the visible
                // part.
                grid->scrollToItem(grid->item(14, 1));
                QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                    grid->visualItemRect(grid->item(14, 1)).center());
            } },
    };
    // The item to play is set directly, since the dialog edit for this case changes only the
    // timing. The Ref shares the object, so the later Configure and Add see it.
    Supports<ISpecificDBTemplateItem>(cases[1].Item)->SetItem(bulletin);
    // The order of the cases is the order of the positions, and so of the playlist indexes checked
    // below: song 0, bulletin 1, dummy 2.
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Kind);
        Configure(c.Item, c.Edit);
        t->Add(c.Item);
    }
    const QString id = StoreTemplate(t);
    ASSERT_FALSE(id.isEmpty());

    TDBPlaylistGenerator generator(
        Instance(), fAccess, QStringLiteral("1"), Slot(14), QString(), std::uint64_t(7));
    const Ref<IPlaylist> monday14
        = generator.GenerateSinglePlaylist(id, {}, {}, Slot(14), 3600, nullptr);
    ASSERT_EQ(monday14->GetCount(), 2) << "the restricted dummy is left out";
    EXPECT_TRUE(monday14->GetItem(0)->GetTitle().startsWith(QStringLiteral("Rock Song")))
        << monday14->GetItem(0)->GetTitle().toStdString();
    EXPECT_EQ(monday14->GetItem(1)->GetTitle(), QStringLiteral("Bulletin"));
    EXPECT_EQ(monday14->GetItem(1)->GetTiming(), timHard);
    // Subtracting the whole days leaves 14/24, and half an hour adds 0.5/24, which gives about
    // 0.6042 of a day. The fixed time thus carries no date. The tolerance of 1e-9 day is below a
    // tenth of a millisecond.
    EXPECT_NEAR(monday14->GetItem(1)->GetFixTime(), Slot(14) - int(Slot(14)) + 0.5 / 24, 1e-9);

    const Ref<IPlaylist> monday15
        = generator.GenerateSinglePlaylist(id, {}, {}, Slot(15), 3600, nullptr);
    // The same stored template one hour later: the clicked cell covers only 14:00, so all three
    // positions appear.
    ASSERT_EQ(monday15->GetCount(), 3);
    EXPECT_EQ(monday15->GetItem(2)->GetTitle(), QStringLiteral("Station ID"));
}

} // namespace
