// The transition rules as the template editors show and edit them: the rule list's cells,
// and a rule added through "Edit Transision Template" that the music scheduler then
// follows in the hour it generates from the saved template.

#include "DBTemplateEditorsGuiTest.h"

#include "../WhenShown.h"

#include "gui/database/common/DBSelectFolderForm.h"
#include "gui/database/dialogs/DBAdminTransitionTemplateEditForm.h"
#include "gui/database/dialogs/DBTransitionRuleCells.h"
#include "gui/database/dialogs/DBTransitionRuleConfigForm.h"
#include "gui/database/dialogs/DBTransitionRuleListTreeView.h"
#include "gui/database/dialogs/EditDBTransitionRuleListForm.h"

#include "gui/widgets/DropDownComboBox.h"

#include "scheduler/model/DBTemplate.h"
#include "scheduler/model/DBTemplateIntf.h"
#include "scheduler/model/DBTransitionRule.h"
#include "scheduler/model/DBTransitionTemplate.h"

#include "playlist/intf/PlaylistIntf.h"

#include "core/StringsIntf.h"

#include <QAbstractItemView>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QToolButton>

namespace {

// Each row of the table is written into a new rule and read back through the column texts. The
// count and the unset first item are the same in every row, so only the condition and the folder
// text vary.
TEST(DBTransitionRuleCells, ShowWhatTheRuleAsks)
{
    // Entries have the form "ID=name". A rule holds just the folder's ID and the cell looks the
    // name up here: "7" gives "Jingles", while "99" has no entry and gives "?".
    Ref<IStrings> folders = CreateStrings();
    folders->Add(QStringLiteral("7=Jingles"));
    folders->Add(QStringLiteral("8=Sweepers"));
    struct Case {
        const char* Name;
        const char* AttributeName;
        const char* AttributeValue;
        const char* Folder;
        bool Recursive;
        const char* Condition;
        const char* FolderText;
    };
    // A name without a value stands alone, with no "=" after it, and a value without a name shows
    // nothing. The subfolder suffix depends on the recursive flag alone, so it follows even the
    // "?" of an unresolved folder.
    const Case cases[] = {
        { "name and value", "Tempo", "Fast", "7", false, "Tempo=Fast", "Jingles" },
        { "any value", "Tempo", "", "8", true, "Tempo", "Sweepers (+ subfolders)" },
        { "no name, whatever the value", "", "Fast", "7", false, "", "Jingles" },
        { "a folder no longer there", "", "", "99", false, "", "?" },
        { "no folder", "", "", "", true, "", "? (+ subfolders)" },
    };
    const Ref<IInstanceData> instance = NewDBTestInstance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Ref<IDBTransitionRule> rule(
            static_cast<IDBTransitionRule*>(NewObject<TDBTransitionRule>(instance)));
        // Only the attributes of item 2 are set below, so the empty text expected for item 1 also
        // proves that the two conditions are not mixed up.
        rule->SetMusicItemCount(3);
        rule->SetItem2AttributeName(QString::fromLatin1(c.AttributeName));
        rule->SetItem2AttributeValue(QString::fromLatin1(c.AttributeValue));
        rule->SetFolder(QString::fromLatin1(c.Folder));
        rule->SetRecursive(c.Recursive);
        EXPECT_EQ(
            TDBTransitionRuleCells::Text(rule, TDBTransitionRuleCells::colCount, folders), "3");
        EXPECT_EQ(
            TDBTransitionRuleCells::Text(rule, TDBTransitionRuleCells::colItem1, folders), "");
        EXPECT_EQ(TDBTransitionRuleCells::Text(rule, TDBTransitionRuleCells::colItem2, folders),
            QString::fromLatin1(c.Condition));
        EXPECT_EQ(TDBTransitionRuleCells::Text(rule, TDBTransitionRuleCells::colFolder, folders),
            QString::fromLatin1(c.FolderText));
    }
}

class DBTransitionRulesGuiTest : public DBTemplateEditorsGuiTest { };

// The user adds a rule "after a fast song, a jingle" in the editor, the template is saved,
// and the generated hour has the jingle after the fast song only.
TEST_F(DBTransitionRulesGuiTest, AnEditedTemplateIsWhatTheSchedulerFollows)
{
    // Only the middle song is fast. The slow ones on both sides show that the jingle follows the
    // attribute and is not put after every song.
    const QString slow = AddSong(QStringLiteral("Slow One"), { QStringLiteral("Tempo=Slow") });
    const QString fast = AddSong(QStringLiteral("Fast One"), { QStringLiteral("Tempo=Fast") });
    const QString last = AddSong(QStringLiteral("Last One"), { QStringLiteral("Tempo=Slow") });
    const Ref<IPlaylistItem> jingle = NewItem(QStringLiteral("Jingle"), QString(), 5);
    jingle->SetItemType(pitJingle);
    fAccess->AddPlaylistItem(jingle, fJingles);

    Ref<IDBTemplate> hour(static_cast<IDBTemplate*>(NewObject<TDBTemplate>(fGui.Self())));
    hour->SetName(QStringLiteral("Three songs"));
    // Each song becomes a fixed entry of the hour, in the order of this list. The entry's class is
    // found by searching the factory's template item classes for the ID "Specific".
    for (const QString& id : { slow, fast, last })
        for (const Ref<IFactoryClass>& c : fInstance->Factory().GetClasses(IDBTemplateItem::IID))
            if (c->SupportsClassID(QStringLiteral("Specific"))) {
                const Ref<ISpecificDBTemplateItem> item
                    = Supports<ISpecificDBTemplateItem>(c->CreateInstance(fGui.Self()));
                item->SetItem(id);
                hour->Add(item);
            }
    const QString hourID = Store("hour", hour);
    // Stored while still empty, to get an ID. The dialog then edits this object in memory, and the
    // stored copy stays without a rule until the Update call below.
    Ref<IDBTransitionTemplate> transitions(
        static_cast<IDBTransitionTemplate*>(NewObject<TDBTransitionTemplate>(fGui.Self())));
    const QString transitionsID = Store("transitions", transitions);

    QStringList ruleRow;
    int tab = -1;
    // The handler has to be registered before the editor is opened further down, because that call
    // does not return until the dialog is closed. The handlers for the inner dialogs are nested
    // the same way, each set up before the click that opens its window.
    WhenShown<TDBAdminTransitionTemplateEditForm>([&](TDBAdminTransitionTemplateEditForm* iForm) {
        // Read before the handler changes the page, so this is the page the form chose by itself.
        tab = iForm->pcPages->currentIndex();
        WhenShown<TDBTransitionRuleConfigForm>([&](TDBTransitionRuleConfigForm* iRule) {
            EXPECT_EQ(iRule->windowTitle(), "Configure Transition");
            Type(iRule->udMusicItemCount, QStringLiteral("1"));
            Type(iRule->cbItem1AttributeName, QStringLiteral("Tempo"));
            Type(iRule->cbItem1AttributeValue, QStringLiteral("Fast"));
            WhenShown<TDBSelectFolderForm>([&](TDBSelectFolderForm* iFolders) {
                ClickFolder(iFolders->vstFolders, QStringLiteral("Jingles"));
                Click(iFolders->btnOk);
            });
            Click(iRule->btnFolderSelect);
            // The click above comes back once the folder dialog has closed, so the chosen name is
            // already in the edit field.
            EXPECT_EQ(iRule->edFolder->text(), "Jingles");
            Click(Button(iRule, QStringLiteral("OK")));
        });
        auto* add = iForm->RulePage()->findChild<QToolButton*>(QStringLiteral("tbAdd"));
        iForm->pcPages->setCurrentIndex(1);
        Click(add);
        TDBTransitionRuleListTreeView* view = iForm->RulePage()->RuleView();
        // The cells are read only after the new row has reached the view's model; events are
        // served until then.
        EXPECT_TRUE(ServeEventsUntil([&] { return view->model()->rowCount() == 1; }));
        // The columns are count, item 1, item 2 and folder. The texts are kept and compared after
        // the dialog has closed.
        for (int column = 0; column < 4; ++column)
            ruleRow << Cell(view, 0, column);
        iForm->pcPages->setCurrentIndex(0);
        Type(iForm->edName, QStringLiteral("After fast songs"));
        Click(iForm->btnOk);
    });
    // False as the second argument marks a template that already exists, and the result is true
    // when the dialog was left with OK. Without that the rest has no rule to follow, hence the
    // assertion.
    ASSERT_TRUE(EditDBTransitionTemplate(nullptr, false, transitions, fAccess, fGui.Self()));
    EXPECT_EQ(tab, 1) << "an existing template opens on its rules";
    EXPECT_EQ(ruleRow, (QStringList { "1", "Tempo=Fast", "", "Jingles" }));
    EXPECT_EQ(transitions->GetName(), "After fast songs");
    // The generator is given IDs, not objects, so the edited rules must be in the database before
    // the playlist is generated.
    Update("transitions", transitionsID, transitions);

    const Ref<IPlaylist> generated
        = fAccess->GeneratePlaylist(QStringLiteral("1"), hourID, {}, transitionsID, 3600);
    QStringList titles;
    for (int i = 0; i < generated->GetCount(); ++i)
        titles << generated->GetItem(i)->GetTitle();
    // "Slow One" does not match Tempo=Fast, "Fast One" does and with a count of 1 brings the
    // jingle at once, and "Last One" does not match again: four items from three songs.
    EXPECT_EQ(titles, (QStringList { "Slow One", "Fast One", "Jingle", "Last One" }));
}

// Cancel leaves name and description as they were; the value list offers nothing for a
// name that is no standard attribute.
TEST_F(DBTransitionRulesGuiTest, CancelKeepsTheNameAndUnknownAttributesOfferNoValues)
{
    Ref<IDBTransitionTemplate> transitions(
        static_cast<IDBTransitionTemplate*>(NewObject<TDBTransitionTemplate>(fGui.Self())));
    transitions->SetName(QStringLiteral("Kept"));
    Ref<IDBTransitionRule> rule(
        static_cast<IDBTransitionRule*>(NewObject<TDBTransitionRule>(fGui.Self())));
    // The name is put into the rule directly, so the rule dialog opens with it already set and has
    // to work out the value list from it.
    rule->SetItem1AttributeName(QStringLiteral("Nothing like it"));
    transitions->GetRules()->Add(rule);
    // Starts at -1 so that a handler that never ran cannot pass for an empty list, which counts 0.
    int valueCount = -1;
    WhenShown<TDBAdminTransitionTemplateEditForm>([&](TDBAdminTransitionTemplateEditForm* iForm) {
        TDBTransitionRuleListTreeView* view = iForm->RulePage()->RuleView();
        EXPECT_TRUE(ServeEventsUntil([&] { return view->model()->rowCount() == 1; }));
        WhenShown<TDBTransitionRuleConfigForm>([&](TDBTransitionRuleConfigForm* iRule) {
            // The count is taken while the list is dropped down, so values filled in on opening
            // would be counted too.
            iRule->cbItem1AttributeValue->showPopup();
            valueCount = iRule->cbItem1AttributeValue->count();
            iRule->cbItem1AttributeValue->hidePopup();
            Click(Button(iRule, QStringLiteral("Cancel")));
        });
        EXPECT_EQ(iForm->pcPages->currentIndex(), 0) << "a new template opens on General";
        iForm->pcPages->setCurrentIndex(1);
        const QModelIndex row = view->model()->index(0, 1);
        // The rules page must be in front before the mouse is used on the row. The double click
        // opens the rule dialog, and visualRect gives the viewport coordinates that both clicks
        // need.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(row).center());
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(row).center());
        iForm->pcPages->setCurrentIndex(0);
        // The name is changed before Cancel, so the test would notice if typed text went straight
        // into the template.
        Type(iForm->edName, QStringLiteral("Changed"));
        Click(iForm->btnCancel);
    });
    EXPECT_FALSE(EditDBTransitionTemplate(nullptr, true, transitions, fAccess, fGui.Self()));
    EXPECT_EQ(valueCount, 0);
    EXPECT_EQ(transitions->GetName(), "Kept");
}

} // namespace
