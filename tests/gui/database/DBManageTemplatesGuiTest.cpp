// "Manage Templates" and "Select Templates" on a SQLite library made by the test, signed in
// as its administrator, with the hour editor registered as the run mode registers one: the
// grid's cells through the mouse and the grid's menu, stored with OK for the changed
// sub-playlists only and read back by the scheduler's rule; New, Copy, Edit and Delete as
// the database sees them; the levels; the weekday columns; the assignment file.

#include "../WaitExpect.h"
#include "DBLibraryGuiTest.h"

#include "../GuiApplication.h"
#include "../WhenShown.h"

#include "gui/database/dialogs/DBAdminManageTemplatesForm.h"
#include "gui/database/dialogs/DBAdminMusicTemplateEditForm.h"
#include "gui/database/dialogs/DBAdminTemplateEditForm.h"
#include "gui/database/dialogs/DBAdminTransitionTemplateEditForm.h"
#include "gui/database/dialogs/DBTemplateDialogClasses.h"
#include "gui/database/dialogs/DBManageTemplatesModel.h"
#include "gui/database/dialogs/DBSelectTemplatesForm.h"
#include "gui/database/dialogs/DBTemplateEditors.h"

#include "gui/framework/ConfirmationBox.h"
#include "gui/framework/PlaylistFileDialogs.h"
#include "gui/framework/SelectSingleItemForm.h"

#include "db/intf/TemplateAssignment.h"
#include "scheduler/model/DBTemplate.h"
#include "scheduler/model/TemplateItemClasses.h"

#include "core/SerializableIntf.h"
#include "platform/sql/SQLIntf.h"

#include <QContextMenuEvent>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

namespace {

// The tests drive the real form with mouse and keys and check the result through requests of their
// own. The hour editor is replaced by a recorder: it notes each call in fEdited, renames the
// template to fNewName and answers with fEditorAnswer.
class DBManageTemplatesGuiTest : public DBLibraryGuiTest {
protected:
    void SetUp() override
    {
        DBLibraryGuiTest::SetUp();
        // A skip in the base's SetUp ends that function alone, so this one has to return by itself
        // before it uses fInstance.
        if (IsSkipped())
            return;
        RegisterTemplateItemClasses(Ref<IFactory>(&fInstance->Factory()));
        fGui.UseFactory(&fInstance->Factory());
        // The registration outlives the fixture object, while the lambda holds a pointer to it.
        // TearDown must therefore take it back.
        RegisterDBTemplateEditor(tkHour, [this](const TDBTemplateEditContext& iContext) {
            // The name is noted before the renaming below, so fEdited holds what the form handed
            // to the editor.
            fEdited.push_back(
                { iContext.IsNew, TDBManageTemplatesModel::NameOf(iContext.Template) });
            if (const Ref<IDBTemplate> hour = Supports<IDBTemplate>(iContext.Template);
                hour && !fNewName.isEmpty())
                hour->SetName(fNewName);
            return fEditorAnswer;
        });
        fStation = fAccess->GetDefaultStation();
    }
    void TearDown() override
    {
        // An empty function takes each handler out again. They capture this fixture or locals of a
        // test, which the next test must not call.
        RegisterDBTemplateEditor(tkHour, {});
        SetConfirmationAnswerer({});
        SetFileDialogRunner({});
        fGui.UseFactory(nullptr);
        DBLibraryGuiTest::TearDown();
    }

    // Creates a template by the same kind of request a client sends and returns the ID from the
    // answer. The name goes into the JSON unescaped, so it must hold no quote or backslash. iExtra
    // starts with a comma: "Rock" with a description becomes {"Name":"Rock","Description":"Loud"}.
    QString Post(const char* iKind, const QString& iName, const char* iExtra = "")
    {
        return fAccess
            ->ProcessRequestForStation(QStringLiteral("POST"),
                QStringLiteral("/templates/%1/items").arg(QLatin1String(iKind)), fStation, {},
                JSONToPersistentStorage(
                    QStringLiteral(R"({"Name":"%1"%2})").arg(iName, QLatin1String(iExtra))),
                nullptr)
            ->AsObject()
            ->FindString(QStringLiteral("ID"), {});
    }
    // Gives the library two sub-playlists, Master with index 0 and News with index 1. A test that
    // needs the second tab calls this before it opens the form.
    void AddSubPlaylist()
    {
        fAccess->ProcessRequest(QStringLiteral("PUT"), QStringLiteral("/subplaylists"), {},
            JSONToPersistentStorage(
                QStringLiteral(R"([{"Name":"Master"},{"Name":"News","TargetDuration":300}])")),
            nullptr);
    }
    // The access is a parameter so that a test can write as another user while the form is open.
    // The path is fixed to hour templates.
    void PutAssignment(const Ref<IDBAccess>& iAccess, int iSub, const QString& iJSON)
    {
        iAccess->ProcessRequestForStation(QStringLiteral("PUT"),
            QStringLiteral("/templates/hour/assignment/%1").arg(iSub), fStation, {},
            JSONToPersistentStorage(iJSON), nullptr);
    }
    // Reads the assignment with a new request instead of asking the form's model, so edits that
    // are not stored yet do not show up here.
    std::unique_ptr<TAssignmentArray> Stored(int iSub, const char* iKind = "hour")
    {
        auto table = std::make_unique<TAssignmentArray>();
        LoadTemplateAssignment(fAccess
                                   ->ProcessRequestForStation(QStringLiteral("GET"),
                                       QStringLiteral("/templates/%1/assignment/%2")
                                           .arg(QLatin1String(iKind))
                                           .arg(iSub),
                                       fStation, {}, {}, nullptr)
                                   ->AsArray(),
            *table);
        return table;
    }
    // The names come in the order of the answer, which the tests expect to be by name and not by
    // creation.
    QStringList StoredNames(const char* iKind = "hour")
    {
        QStringList names;
        const Ref<IPersistentArray> list
            = fAccess
                  ->ProcessRequestForStation(QStringLiteral("GET"),
                      QStringLiteral("/templates/%1/items").arg(QLatin1String(iKind)), fStation, {},
                      {}, nullptr)
                  ->AsArray();
        for (int i = 0; i < list->GetCount(); ++i)
            names << list->GetItem(i)->AsObject()->FindString(QStringLiteral("Name"), {});
        return names;
    }
    // Counts in the table itself, over every sub-playlist and condition at once. The result is -1
    // when the query gives no row, which cannot be mistaken for a count of 0.
    int AssignmentRowsNaming(const QString& iID)
    {
        const SQLConnectionPtr c = fDB->Connect();
        const SQLStatementPtr s = c->PrepareStatement(
            QStringLiteral("SELECT COUNT(*) FROM template_assignment WHERE template=%1").arg(iID));
        const SQLResultSetPtr r = s->ExecuteQueryPrepared();
        return r->First() ? r->GetInt(1) : -1;
    }

    // The form is shown without blocking, so the test goes on and drives it. Without an argument
    // it works on the fixture's own access; a test of levels or settings passes another.
    std::unique_ptr<TDBAdminManageTemplatesForm> Open(const Ref<IDBAccess>& iAccess = {})
    {
        auto form = std::make_unique<TDBAdminManageTemplatesForm>(
            nullptr, fStation, iAccess ? iAccess : fAccess, fGui.Self());
        form->show();
        return form;
    }
    // Row numbers are the hours 0 to 23. Column 0 shows the hour, so the days are columns 1 to 7.
    static void ClickCell(
        QTableWidget* iGrid, int iRow, int iColumn, Qt::KeyboardModifiers iKeys = {})
    {
        QTest::mouseClick(iGrid->viewport(), Qt::LeftButton, iKeys,
            iGrid->visualItemRect(iGrid->item(iRow, iColumn)).center());
    }
    // The cells from (row, column) to (row2, column2) selected by a click and a shift-click.
    static void SelectCells(QTableWidget* iGrid, int iRow, int iColumn, int iRow2, int iColumn2)
    {
        ClickCell(iGrid, iRow, iColumn);
        ClickCell(iGrid, iRow2, iColumn2, Qt::ShiftModifier);
    }
    // The grid's menu over the cell, and a click on its entry of that caption.
    static void ChooseFromGridMenu(
        TDBAdminManageTemplatesForm& iForm, int iRow, int iColumn, const QString& iCaption)
    {
        QTableWidget* grid = iForm.sgGrid;
        const QPoint at = grid->visualItemRect(grid->item(iRow, iColumn)).center();
        QContextMenuEvent menu(QContextMenuEvent::Mouse, at, grid->viewport()->mapToGlobal(at));
        QApplication::sendEvent(grid->viewport(), &menu);
        // The menu does not block: it is still open when sendEvent returns, and the entry is
        // clicked from here. The ASSERT macros leave this function alone, not the calling test.
        ASSERT_TRUE(iForm.mnuAssignment->isVisible());
        QAction* entry = nullptr;
        for (QAction* action : iForm.mnuAssignment->actions())
            if (action->text() == iCaption)
                entry = action;
        ASSERT_NE(entry, nullptr) << iCaption.toStdString();
        // A click on a disabled entry would do nothing, and the test would fail later at a place
        // that does not tell why.
        ASSERT_TRUE(entry->isEnabled()) << iCaption.toStdString();
        QTest::mouseClick(iForm.mnuAssignment, Qt::LeftButton, {},
            iForm.mnuAssignment->actionGeometry(entry).center());
    }
    // One key press moves one tab to the right, counted from the current tab. Keys also reach a
    // tab that a long bar has scrolled out of view, where a click by position would miss.
    static void StepTabs(QTabBar* iTabs, int iSteps)
    {
        iTabs->setFocus();
        for (int i = 0; i < iSteps; ++i)
            QTest::keyClick(iTabs, Qt::Key_Right);
    }
    static void ClickTab(QTabBar* iTabs, int iIndex)
    {
        QTest::mouseClick(iTabs, Qt::LeftButton, {}, iTabs->tabRect(iIndex).center());
    }
    static void ClickRow(QListWidget* iList, int iRow)
    {
        QTest::mouseClick(iList->viewport(), Qt::LeftButton, {},
            iList->visualItemRect(iList->item(iRow)).center());
    }
    static QStringList Rows(QListWidget* iList)
    {
        QStringList rows;
        for (int i = 0; i < iList->count(); ++i)
            rows << iList->item(i)->text();
        return rows;
    }

    struct TEdit {
        bool IsNew;
        QString Name;
    };
    TGuiModuleInstance fGui;
    QString fStation;
    std::vector<TEdit> fEdited;
    QString fNewName;
    // The recorder's answer to the form: true stands for OK in the editor, false for Cancel.
    bool fEditorAnswer = true;
};

TEST_F(DBManageTemplatesGuiTest, GridEditsReachTheSchedulersRuleForTheChangedSubPlaylistOnly)
{
    AddSubPlaylist();
    const QString morning = Post("hour", QStringLiteral("Morning"));
    const QString news = Post("hour", QStringLiteral("News hour"));
    auto form = Open();
    ASSERT_EQ(form->tcSubPlaylist->count(), 2);
    EXPECT_EQ(form->tcSubPlaylist->tabText(1), "News");
    // The tab bars take their room although they were filled after the requests.
    ASSERT_SOON_WITHIN(form->tcSubPlaylist->height() >= form->tcSubPlaylist->sizeHint().height()
            && form->tsCondition->height() >= form->tsCondition->sizeHint().height(),
        10000);
    EXPECT_EQ(form->tsCondition->count(), 29);
    EXPECT_EQ(form->tsCondition->tabText(28), "Special");
    EXPECT_EQ(Rows(form->lbTemplates), QStringList({ "Morning", "News hour" }));
    EXPECT_EQ(form->sgGrid->horizontalHeaderItem(0)->text(), "Hour");
    EXPECT_EQ(form->sgGrid->horizontalHeaderItem(1)->text(), "Monday");

    // Another user changes the News sub-playlist meanwhile.
    PutAssignment(SignedIn(ulManager), 1,
        QStringLiteral(R"([{"Condition":"Default","Day":3,"Hour":8,"Template":"%1"}])").arg(news));

    // Monday and Tuesday, 06:00 to 09:00, Morning by default; Tuesday 07:00 News hour in the
    // second week of three.
    SelectCells(form->sgGrid, 6, 1, 9, 2);
    // The menu is opened over one cell of the selection but fills the whole block: rows 6 to 9 in
    // columns 1 and 2, eight cells. Row 10 below it must stay empty.
    ChooseFromGridMenu(*form, 7, 1, QStringLiteral("Morning"));
    EXPECT_EQ(form->sgGrid->item(6, 1)->text(), "Morning");
    EXPECT_EQ(form->sgGrid->item(9, 2)->text(), "Morning");
    EXPECT_EQ(form->sgGrid->item(10, 2)->text(), "");
    // The first template's colour pair, its light colour in the light mode.
    EXPECT_EQ(form->sgGrid->item(6, 1)->foreground().color(), QColor(0xC0, 0x39, 0x2B));
    StepTabs(form->tsCondition, tacWeek2of3);
    // The condition's enum value doubles as the index of its tab, which is why it also serves as
    // the number of steps.
    ASSERT_EQ(form->tsCondition->currentIndex(), tacWeek2of3);
    EXPECT_EQ(form->sgGrid->item(6, 1)->text(), "") << "another condition";
    ClickCell(form->sgGrid, 7, 2);
    ChooseFromGridMenu(*form, 7, 2, QStringLiteral("News hour"));
    // The second template in the list has the second colour pair.
    EXPECT_EQ(form->sgGrid->item(7, 2)->foreground().color(), QColor(0x27, 0xAE, 0x60));
    // A click on a cell selects its template in the list.
    ClickCell(form->sgGrid, 7, 2);
    EXPECT_EQ(form->lbTemplates->currentRow(), 1);
    // Cleared again under Default: Monday 09:00.
    for (int i = 0; i < tacWeek2of3; ++i)
        QTest::keyClick(form->tsCondition, Qt::Key_Left);
    // The click that follows must land in the Default grid. It also replaces the former block
    // selection, so Clear empties Monday 09:00 and nothing else.
    ASSERT_EQ(form->tsCondition->currentIndex(), tacDefault);
    ClickCell(form->sgGrid, 9, 1);
    ChooseFromGridMenu(*form, 9, 1, QStringLiteral("Clear"));
    EXPECT_TRUE(form->Model().AssignmentChanged(tkHour, 0));
    // The form still holds News as it was when opened, while the database has the other user's
    // cell by now. Storing it with OK would wipe that cell out, so this flag has to stay false.
    EXPECT_FALSE(form->Model().AssignmentChanged(tkHour, 1));
    EXPECT_TRUE(Stored(0)->At(tacDefault, 1, 6).isEmpty()) << "nothing before OK";
    QTest::mouseClick(form->btnOk, Qt::LeftButton);
    EXPECT_FALSE(form->isVisible());

    const auto master = Stored(0);
    const double reference = TemplateWeekReference(QString()); // Monday 2017-01-02, week 1 of 3
    // Date values count in days, so a week is 7 and an hour is 1 / 24.
    const double week2 = reference + 7;
    // Tuesday 07:00 is Morning in week 1, News hour in week 2, and News hour again 21 days later,
    // when the cycle of three returns. An hour the week's own grid leaves empty, such as Tuesday
    // 08:00 in week 2, falls back to Default. 08:30 belongs to row 8. Monday 09:00 was cleared and
    // gives no template.
    struct TCase {
        double When;
        // A reference member works with the QString() entries because brace initialization of an
        // aggregate extends the life of the temporaries. With a constructor in this struct they
        // would dangle.
        const QString& Expected;
    } cases[] = {
        { reference + 6 / 24.0, morning },
        { reference + 8.5 / 24.0, morning },
        { reference + 1 + 9 / 24.0, morning },
        { reference + 9 / 24.0, QString() },
        { reference + 5 / 24.0, QString() },
        { reference + 1 + 7 / 24.0, morning },
        { week2 + 1 + 7 / 24.0, news },
        { week2 + 1 + 8 / 24.0, morning },
        { week2 + 7 / 24.0, morning },
        { week2 + 21 + 1 + 7 / 24.0, news },
        { reference + 2 + 7 / 24.0, QString() },
    };
    for (const TCase& c : cases)
        EXPECT_EQ(GetAssignedTemplate(*master, false, reference, c.When), c.Expected)
            << FormatDateTime(QStringLiteral("yyyy-mm-dd hh:nn"), c.When).toStdString();
    // The other user's News assignment was not written over.
    EXPECT_EQ(Stored(1)->At(tacDefault, 3, 8), news);
}

TEST_F(DBManageTemplatesGuiTest, SelectTemplatePreselectsTheCommonTemplateOfTheSelection)
{
    const QString a = Post("hour", QStringLiteral("Alpha"));
    const QString b = Post("hour", QStringLiteral("Beta"));
    // On Monday, hour 1 gets Beta and hour 2 gets Alpha; the arguments are passed as b, a.
    PutAssignment(fAccess, 0,
        QStringLiteral(R"([{"Condition":"Default","Day":1,"Hour":1,"Template":"%1"},
            {"Condition":"Default","Day":1,"Hour":2,"Template":"%2"}])")
            .arg(b, a));
    auto form = Open();
    // The list is Alpha 0, Beta 1. Empty cells do not count: hours 0 to 1 hold just Beta and give
    // 1, hours 2 to 4 just Alpha and give 0. Hours 1 to 2 hold both and hours 3 to 5 none, so
    // nothing is preselected and the index is -1.
    struct TCase {
        int Top;
        int Bottom;
        int Preselected;
    } cases[] = { { 0, 1, 1 }, { 1, 1, 1 }, { 1, 2, -1 }, { 3, 5, -1 }, { 2, 4, 0 } };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Top);
        SelectCells(form->sgGrid, c.Top, 1, c.Bottom, 1);
        // -2 says that the picker has not been seen yet, as -1 is a valid answer.
        int preselected = -2;
        WhenShown<TSelectSingleItemForm>([&](TSelectSingleItemForm* iPick) {
            preselected = iPick->GetItemIndex();
            // Cancel leaves the cells alone, so each case starts from the same assignment.
            iPick->btnCancel->click();
        });
        ChooseFromGridMenu(*form, c.Top, 1, QStringLiteral("Select Template..."));
        // The picker may appear after the menu click has returned. The wait also keeps the locals
        // alive that its handler refers to.
        ASSERT_SOON_WITHIN(preselected != -2, 10000);
        EXPECT_EQ(preselected, c.Preselected);
    }
    // Picking a template assigns it.
    SelectCells(form->sgGrid, 10, 3, 11, 3);
    bool picked = false;
    WhenShown<TSelectSingleItemForm>([&](TSelectSingleItemForm* iPick) {
        ClickRow(iPick->lbItems, 1);
        QTest::mouseClick(iPick->btnOk, Qt::LeftButton);
        picked = true;
    });
    ChooseFromGridMenu(*form, 10, 3, QStringLiteral("Select Template..."));
    ASSERT_SOON_WITHIN(picked, 10000);
    // The flag is set inside the handler, perhaps before the form has taken over the pick, so the
    // cell is polled rather than read once.
    EXPECT_SOON_EQ_WITHIN(form->sgGrid->item(11, 3)->text(), QStringLiteral("Beta"), 10000);
    // Nothing was stored with OK, so the new cell is looked up in the form's model.
    EXPECT_EQ(form->Model().Table(tkHour, 0).At(tacDefault, 3, 10), b);
}

TEST_F(DBManageTemplatesGuiTest, NewCopyEditAndDeleteAreStoredAtOnce)
{
    const QString rock = Post("hour", QStringLiteral("Rock"), R"(,"Description":"Loud")");
    auto form = Open();
    ClickRow(form->lbTemplates, 0);

    // New: the editor gets "New template" with its start and end of hour.
    fNewName = QStringLiteral("Jazz");
    QTest::mouseClick(form->tbTemplateNew, Qt::LeftButton);
    // The recorder is called within the click, so the result can be checked without waiting.
    ASSERT_EQ(fEdited.size(), 1u);
    EXPECT_TRUE(fEdited[0].IsNew);
    EXPECT_EQ(fEdited[0].Name, "New template");
    // The form's own OK has not been clicked: a template is stored as soon as its editor says OK,
    // unlike the grid's cells.
    EXPECT_EQ(StoredNames(), QStringList({ "Jazz", "Rock" }));
    EXPECT_EQ(Rows(form->lbTemplates), QStringList({ "Jazz", "Rock" }));
    // The list is ordered by name, so Jazz is now at index 0 and Rock has moved to 1.
    const QString jazz = form->Model().TemplateID(tkHour, 0);
    const Ref<IPersistentObject> created
        = fAccess
              ->ProcessRequestForStation(QStringLiteral("GET"),
                  QStringLiteral("/templates/hour/items/") + jazz, fStation, {}, {}, nullptr)
              ->AsObject();
    EXPECT_TRUE(created->AsJSon().contains(QStringLiteral("StartOfHour")))
        << created->AsJSon().toStdString();
    EXPECT_TRUE(created->AsJSon().contains(QStringLiteral("EndOfHour")));

    // Copy: the stored template under "(Copy)", as a new one; the original stays.
    fNewName.clear();
    // With fNewName empty the recorder leaves the name alone, and the copy is stored under the
    // name the form gave it.
    ClickRow(form->lbTemplates, 1);
    QTest::mouseClick(form->tbTemplateCopy, Qt::LeftButton);
    ASSERT_EQ(fEdited.size(), 2u);
    EXPECT_TRUE(fEdited[1].IsNew);
    EXPECT_EQ(fEdited[1].Name, "Rock (Copy)");
    EXPECT_EQ(StoredNames(), QStringList({ "Jazz", "Rock", "Rock (Copy)" }));

    // Cancel in the editor sends nothing.
    fEditorAnswer = false;
    fNewName = QStringLiteral("Never");
    // The recorder renames the template object to "Never" even when it answers Cancel. The stored
    // names must not change all the same, neither by a new template nor by Rock.
    QTest::mouseClick(form->tbTemplateNew, Qt::LeftButton);
    ClickRow(form->lbTemplates, 1);
    QTest::mouseClick(form->tbTemplateEdit, Qt::LeftButton);
    EXPECT_EQ(StoredNames(), QStringList({ "Jazz", "Rock", "Rock (Copy)" }));

    // Edit: PUT under the template's ID, the list shows the new name at its place.
    fEditorAnswer = true;
    fNewName = QStringLiteral("Rock classics");
    ClickRow(form->lbTemplates, 1);
    QTest::mouseClick(form->tbTemplateEdit, Qt::LeftButton);
    EXPECT_FALSE(fEdited.back().IsNew);
    // The editor got "Rock" and not "Never", so the cancelled edit before left no trace in what
    // the form hands out.
    EXPECT_EQ(fEdited.back().Name, "Rock");
    EXPECT_EQ(form->lbTemplates->item(1)->text(), "Rock classics");
    const Ref<IPersistentObject> edited
        = fAccess
              ->ProcessRequestForStation(QStringLiteral("GET"),
                  QStringLiteral("/templates/hour/items/") + rock, fStation, {}, {}, nullptr)
              ->AsObject();
    EXPECT_EQ(edited->FindString(QStringLiteral("Name"), {}), "Rock classics");
    // The editor touched just the name. The description survives because it travels with the
    // template that is read and put back.
    EXPECT_EQ(edited->FindString(QStringLiteral("Description"), {}), "Loud");

    // A double click on a list entry edits it too.
    const std::size_t edits = fEdited.size();
    ClickRow(form->lbTemplates, 0);
    // The single click before only selects. The count was taken ahead of both, so the two together
    // must lead to exactly one edit.
    QTest::mouseDClick(form->lbTemplates->viewport(), Qt::LeftButton, {},
        form->lbTemplates->visualItemRect(form->lbTemplates->item(0)).center());
    EXPECT_EQ(fEdited.size(), edits + 1);
    EXPECT_EQ(fEdited.back().Name, "Jazz");
}

TEST_F(DBManageTemplatesGuiTest, DeleteTakesItsAssignmentsAlongEvenWhenCancelled)
{
    AddSubPlaylist();
    const QString gone = Post("hour", QStringLiteral("Gone"));
    const QString kept = Post("hour", QStringLiteral("Kept"));
    // Two cells name Gone and one names Kept. The same text goes to both sub-playlists, which
    // makes four rows for Gone and two for Kept.
    const QString cells
        = QStringLiteral(R"([{"Condition":"Default","Day":1,"Hour":1,"Template":"%1"},
        {"Condition":"Week3of5","Day":4,"Hour":20,"Template":"%1"},
        {"Condition":"Default","Day":2,"Hour":2,"Template":"%2"}])")
              .arg(gone, kept);
    PutAssignment(fAccess, 0, cells);
    PutAssignment(fAccess, 1, cells);
    ASSERT_EQ(AssignmentRowsNaming(gone), 4);
    auto form = Open();
    ClickRow(form->lbTemplates, 0);
    QString asked;
    // The answerer takes the place of the confirmation box, and its return value is the user's Yes
    // or No.
    SetConfirmationAnswerer([&](const QString& iText) {
        asked = iText;
        return false;
    });
    QTest::mouseClick(form->tbTemplateDelete, Qt::LeftButton);
    EXPECT_EQ(asked, "Delete template? This cannot be undone.");
    EXPECT_EQ(StoredNames(), QStringList({ "Gone", "Kept" })) << "answered No";

    SetConfirmationAnswerer([](const QString&) { return true; });
    // The declined attempt left the row selected, so a second click on the button is enough.
    QTest::mouseClick(form->tbTemplateDelete, Qt::LeftButton);
    EXPECT_EQ(StoredNames(), QStringList({ "Kept" }));
    EXPECT_EQ(Rows(form->lbTemplates), QStringList({ "Kept" }));
    EXPECT_EQ(form->sgGrid->item(1, 1)->text(), "");
    EXPECT_EQ(form->sgGrid->item(2, 2)->text(), "Kept");
    // Deleting has to clear the template from every grid the form holds, also under a condition
    // and a sub-playlist that are not on show. Both assignments count as changed from then on.
    for (int sub : { 0, 1 }) {
        EXPECT_TRUE(form->Model().AssignmentChanged(tkHour, sub));
        EXPECT_TRUE(form->Model().Table(tkHour, sub).At(tacWeek3of5, 4, 20).isEmpty());
    }
    // Cancel: the database holds no cell naming the deleted template, the others stay.
    QTest::mouseClick(form->btnCancel, Qt::LeftButton);
    // The template is deleted at once, and its four rows go with it without the form's OK. A row
    // left behind would name a template that no longer exists.
    EXPECT_EQ(AssignmentRowsNaming(gone), 0);
    EXPECT_EQ(AssignmentRowsNaming(kept), 2);
    EXPECT_EQ(Stored(1)->At(tacDefault, 2, 2), kept);
}

TEST_F(DBManageTemplatesGuiTest, CopyAndDeleteFromTheManagersLevel)
{
    Post("hour", QStringLiteral("Only"));
    struct TCase {
        TDBUserLevel Level;
        bool Manage;
    } cases[]
        = { { ulDJ, false }, { ulFolderManager, false }, { ulManager, true }, { ulAdmin, true } };
    // Each level opens a form of its own on an access signed in at that level. New is open to
    // these four levels and Edit too once a row is selected, while Copy and Delete also need the
    // manager's level.
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Level);
        auto form = Open(SignedIn(c.Level));
        EXPECT_TRUE(form->tbTemplateNew->isEnabled());
        EXPECT_FALSE(form->tbTemplateEdit->isEnabled()) << "nothing selected";
        EXPECT_FALSE(form->tbTemplateDelete->isEnabled());
        ClickRow(form->lbTemplates, 0);
        EXPECT_TRUE(form->tbTemplateEdit->isEnabled());
        EXPECT_EQ(form->tbTemplateDelete->isEnabled(), c.Manage);
        EXPECT_EQ(form->tbTemplateCopy->isEnabled(), c.Manage);
    }
}

TEST_F(DBManageTemplatesGuiTest, WithSundayFirstColumnOneIsStoredAndExportedAsDaySeven)
{
    // The form below gets an access made after this setting was written, so the new first day
    // applies when its columns are laid out.
    fAccess->SetConfigValue(QStringLiteral("FirstDayOfWeek"), QStringLiteral("7"));
    const Ref<IDBAccess> access
        = fConnection->CreateAccessWithAuthentication(fConnection->GetDefaultAuthData(), true);
    const QString id = Post("hour", QStringLiteral("Sunday show"));
    auto form = Open(access);
    EXPECT_EQ(form->sgGrid->horizontalHeaderItem(1)->text(), "Sunday");
    EXPECT_EQ(form->sgGrid->horizontalHeaderItem(2)->text(), "Monday");
    EXPECT_EQ(form->sgGrid->horizontalHeaderItem(7)->text(), "Saturday");
    ClickCell(form->sgGrid, 10, 1);
    ChooseFromGridMenu(*form, 10, 1, QStringLiteral("Sunday show"));
    // Column 7 shows Saturday, which is day 6, while column 1 clicked before is Sunday, day 7.
    ClickCell(form->sgGrid, 11, 7);
    ChooseFromGridMenu(*form, 11, 7, QStringLiteral("Sunday show"));

    const QString file = fDir.File(QStringLiteral("week.xml"));
    // The runner replaces the file dialog and reports that the user accepted this path.
    SetFileDialogRunner([&](const TFileDialogRequest&) {
        return TFileDialogResult { true, { file }, 1 };
    });
    // The export takes the cells from the open form, as nothing has been stored with OK yet. It
    // does not matter over which cell the menu is opened.
    ChooseFromGridMenu(*form, 0, 1, QStringLiteral("Export to file..."));
    QFile exported(file);
    ASSERT_TRUE(exported.open(QIODevice::ReadOnly));
    const QByteArray xml = exported.readAll();
    // The comparison includes the order of the attributes and the blank before the slash, so a
    // change in how the file is written fails here.
    EXPECT_TRUE(
        xml.contains(QStringLiteral(R"(<TemplateAssignment Day="6" Hour="11" Template="%1" />)")
                         .arg(id)
                         .toUtf8()))
        << xml.data();
    EXPECT_TRUE(
        xml.contains(QStringLiteral(R"(<TemplateAssignment Day="7" Hour="10" Template="%1" />)")
                         .arg(id)
                         .toUtf8()))
        << xml.data();
    // Entries are sorted by day number and not by column: Saturday is written before Sunday
    // although Sunday comes first in the grid.
    EXPECT_LT(xml.indexOf("Day=\"6\""), xml.indexOf("Day=\"7\""));
    QTest::mouseClick(form->btnOk, Qt::LeftButton);
    // The stored day numbers do not depend on the first day of the week, so another setting moves
    // the columns and not the assignment.
    EXPECT_EQ(Stored(0)->At(tacDefault, 7, 10), id);
    EXPECT_EQ(Stored(0)->At(tacDefault, 6, 11), id);
}

TEST_F(DBManageTemplatesGuiTest, ImportReplacesTheConditionsGridOrRefusesAnotherFile)
{
    const QString id = Post("hour", QStringLiteral("Imported"));
    // The same cell is filled under Default and under Special, so the import can be seen to clear
    // one grid and spare the other.
    PutAssignment(fAccess, 0,
        QStringLiteral(R"([{"Condition":"Default","Day":5,"Hour":5,"Template":"%1"},
            {"Condition":"Special","Day":5,"Hour":5,"Template":"%1"}])")
            .arg(id));
    const QString wrong = fDir.File(QStringLiteral("wrong.xml"));
    const QString right = fDir.File(QStringLiteral("right.xml"));
    // The first file has a sound entry under a wrong root element and must be refused as a whole.
    // The second has the right root, but day 0, hour 24 and hour "x" are not valid cells and are
    // dropped one by one. Template 999 has a valid cell but no template.
    for (const auto& [name, text] :
        { std::pair { wrong,
              QStringLiteral("<AdBlocks><TemplateAssignment Day=\"1\" Hour=\"1\" "
                             "Template=\"1\"/></AdBlocks>") },
            std::pair { right,
                QStringLiteral("<?xml version=\"1.0\"?><TemplateAssignments>"
                               "<TemplateAssignment Day=\"1\" Hour=\"3\" Template=\"%1\"/>"
                               "<TemplateAssignment Day=\"0\" Hour=\"3\" Template=\"%1\"/>"
                               "<TemplateAssignment Day=\"2\" Hour=\"24\" Template=\"%1\"/>"
                               "<TemplateAssignment Day=\"3\" Hour=\"x\" Template=\"%1\"/>"
                               "<TemplateAssignment Day=\"4\" Hour=\"4\" Template=\"999\"/>"
                               "</TemplateAssignments>")
                    .arg(id) } }) {
        QFile f(name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text.toUtf8());
    }
    auto form = Open();
    QString chosen = wrong;
    // The variable is captured by reference, so setting chosen later sends the same runner to the
    // other file.
    SetFileDialogRunner([&](const TFileDialogRequest&) {
        return TFileDialogResult { true, { chosen }, 1 };
    });
    ChooseFromGridMenu(*form, 0, 1, QStringLiteral("Import from file..."));
    QMessageBox* box = nullptr;
    // The message does not block the menu click, so it is searched for among the form's children
    // until it appears.
    ASSERT_SOON_WITHIN((box = form->findChild<QMessageBox*>()) != nullptr, 10000);
    EXPECT_EQ(box->text(), "Invalid input file.");
    box->close();
    EXPECT_EQ(form->sgGrid->item(5, 5)->text(), "Imported");
    // A refused file leaves the grid as it was and does not mark it as changed, so OK would have
    // nothing to store for it.
    EXPECT_FALSE(form->Model().AssignmentChanged(tkHour, 0));

    chosen = right;
    ChooseFromGridMenu(*form, 0, 1, QStringLiteral("Import from file..."));
    EXPECT_EQ(form->sgGrid->item(5, 5)->text(), "") << "the condition's grid is cleared";
    EXPECT_EQ(form->sgGrid->item(3, 1)->text(), "Imported");
    EXPECT_EQ(form->sgGrid->item(4, 4)->text(), "?") << "an ID no template has";
    int filled = 0;
    for (int row = 0; row < 24; ++row)
        for (int column = 1; column <= 7; ++column)
            filled += form->sgGrid->item(row, column)->text().isEmpty() ? 0 : 1;
    // The two are the good entry at Monday 03:00 and the "?" cell. The three entries with a bad
    // day or hour left nothing behind.
    EXPECT_EQ(filled, 2);
    // The database takes no cell naming a template it does not have.
    ClickCell(form->sgGrid, 4, 4);
    ChooseFromGridMenu(*form, 4, 4, QStringLiteral("Clear"));
    QTest::mouseClick(form->btnOk, Qt::LeftButton);
    EXPECT_FALSE(form->isVisible());
    const auto stored = Stored(0);
    EXPECT_EQ(stored->At(tacDefault, 1, 3), id);
    EXPECT_EQ(stored->At(tacDefault, 5, 5), "");
    // The import worked on the condition shown, Default, and the Special cell came through the OK
    // unchanged.
    EXPECT_EQ(stored->At(tacSpecial, 5, 5), id) << "another condition";
}

TEST_F(DBManageTemplatesGuiTest, TheKindShownIsKeptAndTheColoursCycle)
{
    // Five templates are one more than there are colour pairs, so the fifth must get pair 0 again:
    // 4 % 4 = 0.
    for (const char* name : { "One", "Two", "Three", "Four", "Five" })
        Post("music", QString::fromLatin1(name));
    {
        // The block destroys this form before the next one opens, so the kind must be remembered
        // outside the form.
        auto form = Open();
        // The value of the kind is also its tab index.
        ClickTab(form->tcTemplateKind, tkMusic);
        EXPECT_EQ(Rows(form->lbTemplates).size(), 5);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(
                form->Model().ColorPairOf(tkMusic, form->Model().TemplateID(tkMusic, i)), i % 4);
        // -1 marks an ID that is not in the list, so it is not taken for a pair.
        EXPECT_EQ(form->Model().ColorPairOf(tkMusic, QStringLiteral("999")), -1);
    }
    auto again = Open();
    EXPECT_EQ(again->tcTemplateKind->currentIndex(), tkMusic);
    EXPECT_EQ(Rows(again->lbTemplates).size(), 5);
}

// The model is tested without a window, so the fixture without the GUI parts is enough.
class DBManageTemplatesModelTest : public DBLibraryTest { };

TEST_F(DBManageTemplatesModelTest, ColumnsRunFromTheFirstDayOfTheWeek)
{
    struct TCase {
        int FirstDay;
        std::array<int, 7> Days; // of columns 1 to 7
    } cases[] = { { 1, { 1, 2, 3, 4, 5, 6, 7 } }, { 7, { 7, 1, 2, 3, 4, 5, 6 } },
        { 3, { 3, 4, 5, 6, 7, 1, 2 } } };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.FirstDay);
        fAccess->SetConfigValue(QStringLiteral("FirstDayOfWeek"), QString::number(c.FirstDay));
        // A new model on a new access is made for each first day, so no case sees the setting or
        // the cells of the one before.
        TDBManageTemplatesModel model(fInstance->Instance(),
            fConnection->CreateAccessWithAuthentication(fConnection->GetDefaultAuthData(), true),
            fAccess->GetDefaultStation());
        model.Load();
        // The two conversions must undo each other. With first day 3, column 5 shows day 7, column
        // 6 goes on with day 1, and day 1 leads back to column 6.
        for (int column = 1; column <= 7; ++column) {
            EXPECT_EQ(model.ColumnToDay(column), c.Days[std::size_t(column - 1)]) << column;
            EXPECT_EQ(model.DayToColumn(c.Days[std::size_t(column - 1)]), column);
        }
        // A range of columns is stored under the days they show.
        model.Assign({ 1, 3, 2, 4 }, QStringLiteral("5"));
        // The range is given as column, hour, column, hour, so { 1, 3, 2, 4 } covers columns 1 to
        // 2 at hours 3 to 4. With first day 7 these cells belong to days 7 and 1.
        EXPECT_EQ(model.Table(tkHour, 0).At(tacDefault, c.Days[0], 3), "5");
        EXPECT_EQ(model.Table(tkHour, 0).At(tacDefault, c.Days[1], 4), "5");
        EXPECT_EQ(model.CellText(2, 4), "?") << "no template of that ID";
        // Over the whole week the empty cells are passed over, so the four cells with "5" agree.
        EXPECT_EQ(model.CommonTemplate({ 1, 0, 7, 23 }), "5");
        // One cell with another ID, at column 7 and hour 0, is enough to leave the week without a
        // common template.
        model.Assign({ 7, 0, 7, 0 }, QStringLiteral("6"));
        EXPECT_EQ(model.CommonTemplate({ 1, 0, 7, 23 }), "");
        // The empty result has two meanings: the cells disagree, as above, or none of them is
        // filled, as in columns 3 to 6.
        EXPECT_EQ(model.CommonTemplate({ 3, 0, 6, 23 }), "") << "no cell holds one";
        // Once the cells with "5" are emptied, the single "6" is what the week has in common.
        model.ForgetTemplate(tkHour, QStringLiteral("5"));
        EXPECT_EQ(model.CommonTemplate({ 1, 0, 7, 23 }), "6");
        EXPECT_TRUE(model.AssignmentChanged(tkHour, 0));
        // Changes are tracked per kind, so the hour edits do not mark the music assignment.
        EXPECT_FALSE(model.AssignmentChanged(tkMusic, 0));
    }
}

// Deriving from the fixture above brings its helpers along for posting templates, writing
// assignments and clicking rows.
class DBSelectTemplatesGuiTest : public DBManageTemplatesGuiTest {
protected:
    std::unique_ptr<TDBSelectTemplatesForm> OpenSelect(TDateTime iSlot)
    {
        auto form = std::make_unique<TDBSelectTemplatesForm>(
            nullptr, 0, iSlot, fStation, fAccess, fGui.Self());
        form->show();
        return form;
    }
};

TEST_F(DBSelectTemplatesGuiTest, TheAssignedTemplatesArePreselectedAndOKNeedsAnHourTemplate)
{
    Post("hour", QStringLiteral("Early"));
    const QString late = Post("hour", QStringLiteral("Late"));
    const QString blocks = Post("music", QStringLiteral("Blocks"));
    // Tuesday 10:00 by default, and in the second week of two from the week reference.
    fAccess->SetConfigValue(QStringLiteral("WeekReference"), QStringLiteral("2024-01-01"));
    PutAssignment(fAccess, 0,
        QStringLiteral(R"([{"Condition":"Week2of2","Day":2,"Hour":10,"Template":"%1"}])")
            .arg(late));
    // PutAssignment() writes hour templates, so the music assignment needs a request of its own.
    fAccess->ProcessRequestForStation(QStringLiteral("PUT"),
        QStringLiteral("/templates/music/assignment/0"), fStation, {},
        JSONToPersistentStorage(
            QStringLiteral(R"([{"Condition":"Default","Day":2,"Hour":10,"Template":"%1"}])")
                .arg(blocks)),
        nullptr);
    // The reference, 2024-01-01, is a Monday. Tuesday the 2nd thus falls in week 1 of 2 and
    // Tuesday the 9th in week 2, both at 10:00.
    const TDateTime week1 = EncodeDateTime(2024, 1, 2, 10);
    const TDateTime week2 = EncodeDateTime(2024, 1, 9, 10);
    {
        auto form = OpenSelect(week2);
        EXPECT_EQ(form->GroupBoxes[tkMusic]->title(), "Music Templates");
        EXPECT_EQ(Rows(form->ListBoxes[tkHour]), QStringList({ "Early", "Late" }));
        // The music and transition lists start with "(none)" because those templates may be left
        // out. The hour list has no such row, since OK needs a choice there.
        EXPECT_EQ(Rows(form->ListBoxes[tkMusic]), QStringList({ "(none)", "Blocks" }));
        EXPECT_EQ(Rows(form->ListBoxes[tkTransitions]), QStringList({ "(none)" }));
        // Late comes from the Week2of2 cell and Blocks from the Default one: each kind is looked
        // up by itself for the same slot.
        EXPECT_EQ(form->GetTemplateID(tkHour), late);
        EXPECT_EQ(form->GetTemplateID(tkMusic), blocks);
        EXPECT_EQ(form->GetTemplateID(tkTransitions), "");
        EXPECT_TRUE(form->btnOk->isEnabled());
        // Row 0 is "(none)", which must come back as an empty ID and not as its caption.
        ClickRow(form->ListBoxes[tkMusic], 0);
        EXPECT_EQ(form->GetTemplateID(tkMusic), "") << "(none)";
    }
    // Week 1 of 2, and an hour without assignment: nothing preselected, OK waits for a pick.
    for (const TDateTime slot : { week1, week2 + 1 / 24.0 }) {
        auto form = OpenSelect(slot);
        EXPECT_EQ(form->ListBoxes[tkHour]->currentRow(), -1);
        // An empty ID here means that no row is current. Any pick from the hour list, such as row
        // 0, is enough to enable OK.
        EXPECT_EQ(form->GetTemplateID(tkHour), "");
        EXPECT_FALSE(form->btnOk->isEnabled());
        ClickRow(form->ListBoxes[tkHour], 0);
        EXPECT_TRUE(form->btnOk->isEnabled());
        EXPECT_NE(form->GetTemplateID(tkHour), "");
    }
}

} // namespace

namespace {

// As the program registers its dialogs: Edit of a music or transition template opens its
// editor, whose OK stores it.
template <class TEditor> void RenameInEditorWhenShown(bool& oShown, const char* iName)
{
    // The flag is captured by reference and the name as a pointer, so both must live until the
    // editor has been shown. The editor type needs members named edName and btnOk.
    WhenShown<TEditor>([&oShown, iName](TEditor* iEditor) {
        oShown = true;
        // Without this the typed text would be added to the old name instead of replacing it.
        iEditor->edName->selectAll();
        QTest::keyClicks(iEditor->edName, QLatin1String(iName));
        QTest::mouseClick(iEditor->btnOk, Qt::LeftButton);
    });
}

TEST_F(DBManageTemplatesGuiTest, TheProgramsEditorsOpenForMusicAndTransitionTemplates)
{
    // This puts the program's own editors in place, also for the hour kind, where SetUp had
    // registered the recorder.
    RegisterDBTemplateDialogClasses(fInstance->Factory());
    Post("music", QStringLiteral("Pop"));
    Post("transitions", QStringLiteral("Smooth"));
    Post("hour", QStringLiteral("Rock"));
    auto form = Open();
    bool shown = false;
    ClickTab(form->tcTemplateKind, tkMusic);
    ClickRow(form->lbTemplates, 0);
    // The handler is set up before the click on Edit, because the editor opens and closes within
    // that click.
    RenameInEditorWhenShown<TDBAdminMusicTemplateEditForm>(shown, "Pop hits");
    QTest::mouseClick(form->tbTemplateEdit, Qt::LeftButton);
    EXPECT_TRUE(shown);
    EXPECT_EQ(StoredNames("music"), QStringList({ "Pop hits" }));

    // The flag is set back so that it tells of the transition editor and not of the music editor
    // before.
    shown = false;
    ClickTab(form->tcTemplateKind, tkTransitions);
    ClickRow(form->lbTemplates, 0);
    RenameInEditorWhenShown<TDBAdminTransitionTemplateEditForm>(shown, "Soft");
    QTest::mouseClick(form->tbTemplateEdit, Qt::LeftButton);
    EXPECT_TRUE(shown);
    EXPECT_EQ(StoredNames("transitions"), QStringList({ "Soft" }));

    // The hour template editor likewise.
    shown = false;
    ClickTab(form->tcTemplateKind, tkHour);
    ClickRow(form->lbTemplates, 0);
    RenameInEditorWhenShown<TDBAdminTemplateEditForm>(shown, "Morning hour");
    QTest::mouseClick(form->tbTemplateEdit, Qt::LeftButton);
    EXPECT_TRUE(shown);
    // The new name reached the database through the editor's OK; the form's own OK was not used.
    EXPECT_EQ(StoredNames("hour"), QStringList({ "Morning hour" }));
    // TearDown takes back the hour editor alone, so the other two kinds are unregistered here and
    // do not carry over into later tests.
    RegisterDBTemplateEditor(tkMusic, {});
    RegisterDBTemplateEditor(tkTransitions, {});
}

} // namespace
