// A music block entry and its soft attribute filters as their dialogs edit them: the plain
// models' texts and rules (tables), and the two dialogs driven by keys and clicks on a
// library whose items carry the attribute values the grids offer.

#include "DBTemplateEditorsGuiTest.h"

#include "../ModalAnswer.h"
#include "../WhenShown.h"

#include "gui/database/common/DBSelectFolderForm.h"
#include "gui/database/dialogs/DBEditSoftAttributeFilterForm.h"
#include "gui/database/dialogs/DBMusicBlockConfigItemConfigForm.h"
#include "gui/database/dialogs/DBMusicBlockEntryModel.h"
#include "gui/database/dialogs/DBSoftAttributeFilterModel.h"
#include "gui/database/dialogs/EditDBMusicBlockConfigData.h"

#include "gui/framework/ConfigFormAdapter.h"

#include "scheduler/model/DBMusicBlockConfigItem.h"

#include "db/intf/FolderTreeNode.h"

#include "core/StringsIntf.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QRadioButton>
#include <QTabWidget>

namespace {

// Values are given as value, modifier, maximum count and weight, after the filter's name, priority
// and penalty. Rock has no limit (0) and weight 100; Pop is limited to 2 with weight 50, so a
// table row can tell the two fields apart.
TSoftAttributeFilter RockOverPop()
{
    return { QStringLiteral("Genre"), 40, 0,
        { { QStringLiteral("Rock"), QString(), 0, 100 },
            { QStringLiteral("Pop"), QString(), 2, 50 } } };
}

TEST(DBSoftAttributeFilterModel, CellTextsAndTypedNumbers)
{
    // The summary joins value and weight only: Pop's limit of 2 does not appear in it.
    EXPECT_EQ(TDBMusicBlockEntryModel::SoftFilterText(
                  RockOverPop(), TDBMusicBlockEntryModel::colSoftFilter),
        "Rock (100), Pop (50)");
    EXPECT_EQ(TDBMusicBlockEntryModel::SoftFilterText(
                  RockOverPop(), TDBMusicBlockEntryModel::colPriority),
        "40");
    // A penalty of 0 means none and is shown as an empty cell, not as "0".
    EXPECT_EQ(
        TDBMusicBlockEntryModel::SoftFilterText(RockOverPop(), TDBMusicBlockEntryModel::colPenalty),
        "");
    EXPECT_EQ(TDBSoftAttributeFilterModel::PenaltyText(0), "");
    EXPECT_EQ(TDBSoftAttributeFilterModel::PenaltyText(7), "7");
    // Empty text reads back as 0, so the text and the number convert both ways without loss.
    EXPECT_EQ(TDBSoftAttributeFilterModel::PenaltyOfText(QString()), 0);
    // Blanks alone count as an empty name. An accepted name is reported by an empty message.
    EXPECT_EQ(TDBSoftAttributeFilterModel::CheckName(QStringLiteral("  ")),
        "Attribute name must not be empty.");
    EXPECT_EQ(TDBSoftAttributeFilterModel::CheckName(QStringLiteral("Genre")), "");

    TDBSoftAttributeFilterModel model;
    model.SetFilter(RockOverPop());
    // AddValue returns the index of the new row: Rock and Pop hold 0 and 1, so the result is 2.
    const int added = model.AddValue();
    EXPECT_EQ(added, 2);
    EXPECT_EQ(model.Filter().Values[2], (TSoftAttributeFilterValue { {}, {}, 0, 100 }));
    // With Typed null the row only reads the cell and Taken is ignored; otherwise the text is
    // entered first and Shown is what the cell holds afterwards.
    struct Case {
        const char* Name;
        int Row;
        int Column;
        const char* Typed;
        bool Taken;
        const char* Shown;
    };
    // The rows run in order on one model, so later ones build on earlier ones: "heavy" is refused
    // and the cell still shows the 80 typed just before. Moving a row can change what the next
    // ones should expect.
    const Case cases[] = {
        { "no limit shows empty", 0, TDBSoftAttributeFilterModel::colMaxCount, nullptr, false, "" },
        { "a limit", 1, TDBSoftAttributeFilterModel::colMaxCount, nullptr, false, "2" },
        { "a negative limit is none", 1, TDBSoftAttributeFilterModel::colMaxCount, "-3", true, "" },
        { "a weight", 0, TDBSoftAttributeFilterModel::colWeight, "80", true, "80" },
        { "a weight that is no number", 0, TDBSoftAttributeFilterModel::colWeight, "heavy", false,
            "80" },
        { "a limit that is no number", 2, TDBSoftAttributeFilterModel::colMaxCount, "x", false,
            "" },
        { "a value", 2, TDBSoftAttributeFilterModel::colValue, "Jazz", true, "Jazz" },
        { "a modifier", 2, TDBSoftAttributeFilterModel::colModifier, "~i", true, "~i" },
        { "a row out of range", 5, TDBSoftAttributeFilterModel::colValue, "Jazz", false, "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        if (c.Typed) {
            EXPECT_EQ(model.SetValueText(c.Row, c.Column, QString::fromLatin1(c.Typed)), c.Taken);
        }
        EXPECT_EQ(model.ValueText(c.Row, c.Column), QString::fromLatin1(c.Shown));
    }
    // The indices mean the rows as they stood before the call, and a duplicate or out-of-range
    // index does no harm. Of Rock, Pop and Jazz, rows 0 and 2 go, the second 2 and the 9 remove
    // nothing, and Pop is left.
    model.RemoveValues({ 2, 0, 2, 9 });
    ASSERT_EQ(model.ValueCount(), 1);
    EXPECT_EQ(model.ValueText(0, TDBSoftAttributeFilterModel::colValue), "Pop");
    // Name, priority and penalty come from the arguments and replace the Genre and 40 loaded
    // earlier; the penalty arrives as text, so "12" becomes 12.
    const TSoftAttributeFilter got
        = model.GetFilter(QStringLiteral("Mood"), 5, QStringLiteral("12"));
    EXPECT_EQ(got.Name, "Mood");
    EXPECT_EQ(got.Priority, 5);
    EXPECT_EQ(got.Penalty, 12);

    int fetched = 0;
    // The answer carries the name it was asked for, so a result cached under the wrong name would
    // show.
    const auto fetch = [&](const QString& iName) {
        ++fetched;
        return QStringList { iName + QStringLiteral("!") };
    };
    EXPECT_EQ(model.ValueSuggestions(QStringLiteral("Genre"), fetch), QStringList { "Genre!" });
    model.ValueSuggestions(QStringLiteral("Genre"), fetch);
    EXPECT_EQ(fetched, 1) << "fetched once per name";
    EXPECT_EQ(model.ValueSuggestions(QStringLiteral("Mood"), fetch), QStringList { "Mood!" });
    EXPECT_EQ(fetched, 2);
    // An empty name gives no suggestions and does not call the fetcher, hence the unchanged count
    // below.
    EXPECT_TRUE(model.ValueSuggestions(QString(), fetch).isEmpty());
    EXPECT_EQ(fetched, 2);
}

TEST(DBMusicBlockEntryModel, ConditionsModesAndFilters)
{
    const Ref<IInstanceData> instance = NewDBTestInstance();
    Ref<IDBMusicBlockConfigItem> entry(
        static_cast<IDBMusicBlockConfigItem*>(NewObject<TDBMusicBlockConfigItem>(instance)));
    Ref<IStrings> attributes = CreateStrings();
    attributes->Add(QStringLiteral("Mood=Calm"));
    attributes->Add(QStringLiteral("Era=80s"));
    entry->SetAttributes(attributes);
    entry->SetMode(imSpecificItem);
    entry->SetItem(QStringLiteral("12"));
    TDBMusicBlockEntryModel model;
    // "mood" and the entry's "Mood" differ only in case and must share one row, which keeps the
    // spelling passed in here. "Era" matches neither name and is appended.
    model.Load(entry, { QStringLiteral("Genre"), QStringLiteral("mood") });
    EXPECT_EQ(model.AttributeNames(), (QStringList { "Genre", "mood", "Era" }))
        << "the entry's own names join the standard ones";
    EXPECT_EQ(model.HardFilterText(1, TDBMusicBlockEntryModel::colFilter), "Calm");
    model.SetHardFilter(0, QStringLiteral("Rock"));
    // An empty condition removes the attribute's line altogether instead of leaving "Mood="
    // behind.
    model.SetHardFilter(1, QString());
    // Splitting at any line break and skipping empty parts keeps the check independent of the line
    // ending and of a trailing break. Era comes first although its row is the last one.
    EXPECT_EQ(model.AttributeValues()->GetText().split(
                  QRegularExpression(QStringLiteral("\\R")), Qt::SkipEmptyParts),
        (QStringList { "Era=80s", "Genre=Rock" }));

    model.ItemRef().clear();
    EXPECT_EQ(model.Mode(), imSpecificItem) << "clearing the item does not switch back";
    // Choosing a folder or an item sets the matching mode, but the other choice is kept: folder
    // "4" is still there after item "9" is chosen, and Save writes both.
    model.ChooseFolder(QStringLiteral("4"));
    EXPECT_EQ(model.Mode(), imFolder);
    model.ChooseItem(QStringLiteral("9"));
    EXPECT_EQ(model.Mode(), imSpecificItem);

    model.AddSoftFilter(RockOverPop());
    model.AddSoftFilter({ QStringLiteral("Tempo"), 1, 3, {} });
    // Indices follow the current list: Tempo is replaced at 1, then removing 0 drops Genre, so the
    // one filter saved is Tempo with priority 2.
    model.ReplaceSoftFilter(1, { QStringLiteral("Tempo"), 2, 0, {} });
    model.RemoveSoftFilters({ 0 });
    model.Save(entry);
    ASSERT_EQ(entry->GetSoftAttributeFilters().size(), 1u);
    EXPECT_EQ(entry->GetSoftAttributeFilters()[0].Priority, 2);
    EXPECT_EQ(entry->GetItem(), "9");
    EXPECT_EQ(entry->GetMode(), imSpecificItem);
    EXPECT_EQ(entry->GetFolder(), "4");
}

class DBMusicBlockEntriesGuiTest : public DBTemplateEditorsGuiTest {
protected:
    Ref<IDBMusicBlockConfigItem> NewEntry()
    {
        return Ref<IDBMusicBlockConfigItem>(
            static_cast<IDBMusicBlockConfigItem*>(NewObject<TDBMusicBlockConfigItem>(fGui.Self())));
    }
    // Opens the cell's editor with F2, as a user does.
    static void EditCell(QTreeView* iGrid, int iRow, int iColumn)
    {
        const QModelIndex index = iGrid->model()->index(iRow, iColumn);
        // The click makes the cell current, which F2 needs, as it edits the current index.
        // visualRect is in viewport coordinates, so the click goes to the viewport while the key
        // goes to the view itself.
        QTest::mouseClick(iGrid->viewport(), Qt::LeftButton, {}, iGrid->visualRect(index).center());
        QTest::keyClick(iGrid, Qt::Key_F2);
    }
    // Gives null when the current cell has no open editor or its editor is not a combo box, so
    // callers test the result before using it.
    static QComboBox* CellEditor(QTreeView* iGrid)
    {
        return qobject_cast<QComboBox*>(iGrid->indexWidget(iGrid->currentIndex()));
    }
};

// The hard filters take the library's values, an emptied condition goes; a folder chosen
// switches the entry to folder mode.
TEST_F(DBMusicBlockEntriesGuiTest, HardFiltersTakeTheLibrarysValues)
{
    AddSong(QStringLiteral("One"), { QStringLiteral("Genre=Rock") });
    AddSong(QStringLiteral("Two"), { QStringLiteral("Genre=Pop") });
    const std::unique_ptr<TDBFolderTreeNode> folders
        = BuildFolderTree(fAccess->GetFolders(QString()), true);
    // The data takes a plain pointer to the tree; the unique_ptr above keeps ownership and has to
    // outlive the dialog.
    TEditDBMusicBlockConfigData data { fAccess, folders.get() };
    const Ref<IDBMusicBlockConfigItem> entry = NewEntry();
    Ref<IStrings> attributes = CreateStrings();
    attributes->Add(QStringLiteral("Genre=Pop"));
    attributes->Add(QStringLiteral("Mood=Calm"));
    entry->SetAttributes(attributes);
    // Starting in item mode makes the switch to folder mode visible.
    entry->SetMode(imSpecificItem);

    QStringList offered;
    bool folderMode = false;
    // The handler is set up before ConfigureObject opens the form, and the nested one before the
    // click that opens the folder dialog. Results are copied to outer variables and checked once
    // the form is done.
    WhenShown<TDBMusicBlockConfigItemConfigForm>([&](TDBMusicBlockConfigItemConfigForm* iForm) {
        EXPECT_TRUE(iForm->rbModeSpecificItem->isChecked());
        WhenShown<TDBSelectFolderForm>([&](TDBSelectFolderForm* iFolders) {
            ClickFolder(iFolders->vstFolders, QStringLiteral("Pop"));
            Click(iFolders->btnOk);
        });
        Click(iForm->btnFolderSelect);
        folderMode = iForm->rbModeFolder->isChecked();
        iForm->pcPages->setCurrentIndex(1);
        QTreeView* grid = iForm->vstAttributes;
        ASSERT_EQ(grid->model()->rowCount(), 2);
        EditCell(grid, 0, 1);
        QComboBox* editor = CellEditor(grid);
        ASSERT_TRUE(editor);
        // The offered values are collected before typing, while the cell still holds the entry's
        // own "Pop".
        for (int i = 0; i < editor->count(); ++i)
            offered << editor->itemText(i);
        // Selecting everything makes the typed text replace "Pop" instead of being added to it.
        editor->lineEdit()->selectAll();
        QTest::keyClicks(editor->lineEdit(), QStringLiteral("Rock"));
        QTest::keyClick(editor->lineEdit(), Qt::Key_Return);
        EditCell(grid, 1, 1);
        // Each cell opens its own editor, so the pointer is fetched again for the second row.
        editor = CellEditor(grid);
        ASSERT_TRUE(editor);
        editor->lineEdit()->selectAll();
        QTest::keyClick(editor->lineEdit(), Qt::Key_Delete);
        QTest::keyClick(editor->lineEdit(), Qt::Key_Return);
        Click(Button(iForm, QStringLiteral("OK")));
    });
    const Ref<IConfigFormAdapter> adapter = GetConfigFormAdapter(fGui.Self(), entry);
    ASSERT_TRUE(adapter);
    ASSERT_TRUE(adapter->ConfigureObject(fGui.Self(), entry, &data));
    // The list is not in the order the songs were added, which was Rock, then Pop.
    EXPECT_EQ(offered, (QStringList { "Pop", "Rock" }));
    EXPECT_TRUE(folderMode);
    EXPECT_EQ(entry->GetMode(), imFolder);
    EXPECT_EQ(entry->GetFolder(), fPop);
    EXPECT_EQ(entry->GetAttributes()->GetText().trimmed(), "Genre=Rock");
}

// A soft filter added through its dialog: values weigh 100 when added, an empty name is
// refused with the message, the penalty typed leaves the priority alone.
TEST_F(DBMusicBlockEntriesGuiTest, SoftFiltersAreAddedThroughTheirDialog)
{
    const std::unique_ptr<TDBFolderTreeNode> folders
        = BuildFolderTree(fAccess->GetFolders(QString()), true);
    TEditDBMusicBlockConfigData data { fAccess, folders.get() };
    const Ref<IDBMusicBlockConfigItem> entry = NewEntry();
    QString message;
    QStringList gridRow;
    QString newWeight;
    int priority = -1;
    bool stayedOpen = false;
    WhenShown<TDBMusicBlockConfigItemConfigForm>([&](TDBMusicBlockConfigItemConfigForm* iForm) {
        iForm->pcPages->setCurrentIndex(1);
        WhenShown<TDBEditSoftAttributeFilterForm>([&](TDBEditSoftAttributeFilterForm* iFilter) {
            // The priority is typed before the penalty and read again after it, so a penalty edit
            // that wrote into the priority would give 25 instead of 30.
            Type(iFilter->udPriority, QStringLiteral("30"));
            Click(iFilter->btnAddValue);
            newWeight = Cell(iFilter->vstValues, 0, TDBSoftAttributeFilterModel::colWeight);
            // No click comes first: adding a value has to leave the new row's value cell current,
            // or F2 would not open the editor there.
            QTest::keyClick(iFilter->vstValues, Qt::Key_F2);
            // Without an editor the remaining steps still run and close both dialogs; the lack
            // then shows in the grid row compared at the end.
            if (QComboBox* editor = CellEditor(iFilter->vstValues)) {
                QTest::keyClicks(editor->lineEdit(), QStringLiteral("Fast"));
                QTest::keyClick(editor->lineEdit(), Qt::Key_Return);
            }
            Type(iFilter->edPenalty, QStringLiteral("25"));
            priority = iFilter->udPriority->value();
            // The name is still empty, so this first OK brings up the message box; its answer must
            // be arranged before the click.
            AnswerMessageBox(QMessageBox::Ok, &message);
            Click(iFilter->btnOk);
            stayedOpen = iFilter->isVisible();
            Type(iFilter->cbName, QStringLiteral("Tempo"));
            Click(iFilter->btnOk);
        });
        Click(iForm->btnSoftAttributesAdd);
        // The columns are name, priority, penalty and the summary of values, read after the filter
        // dialog has closed and before the entry is saved.
        for (int column = 0; column < 4; ++column)
            gridRow << Cell(iForm->vstSoftAttributeFilters, 0, column);
        Click(Button(iForm, QStringLiteral("OK")));
    });
    ASSERT_TRUE(
        GetConfigFormAdapter(fGui.Self(), entry)->ConfigureObject(fGui.Self(), entry, &data));
    EXPECT_EQ(newWeight, "100");
    EXPECT_EQ(message, "Attribute name must not be empty.");
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(priority, 30) << "the penalty's edit has a handler of its own";
    EXPECT_EQ(gridRow, (QStringList { "Tempo", "30", "25", "Fast (100)" }));
    ASSERT_EQ(entry->GetSoftAttributeFilters().size(), 1u);
    // Comparing the whole filter also covers what the grid row does not show: an empty modifier
    // and no limit for "Fast".
    EXPECT_EQ(entry->GetSoftAttributeFilters()[0],
        (TSoftAttributeFilter {
            QStringLiteral("Tempo"), 30, 25, { { QStringLiteral("Fast"), QString(), 0, 100 } } }));
}

} // namespace
