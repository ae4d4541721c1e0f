// The hour template editor on a SQLite music library made by the test, as the template
// management opens it: the grid's texts (a start before the hour, an overflow, a
// sub-playlist beyond the station's list, a specific item described once), the underrun
// rows following the gaps as a position changes, rows as high as their lengths, the
// palette's kinds dropped where the user lets go of them, a double click on the Filter
// column opening a random position's dialog on its filters, the template exported and
// imported back equal (and well-formed for xmllint), "Error loading ..." for a broken
// file, the caption and the name check, and the read-only editor below the manager's
// level.

#include "DBTemplateGuiTest.h"
#include "../ModalAnswer.h"
#include "../WhenShown.h"

#include "gui/database/common/DBSelectFolderForm.h"
#include "gui/database/dialogs/DBAdminTemplateEditForm.h"
#include "gui/database/dialogs/DBTemplateGridCells.h"
#include "gui/database/dialogs/DBTemplateTreeView.h"
#include "gui/database/dialogs/EditDBTemplateForm.h"
#include "gui/database/dialogs/RandomDBTemplateItemConfigForm.h"

#include "gui/framework/PlaylistFileDialogs.h"

#include "scheduler/model/DBTemplate.h"
#include "scheduler/model/DummyDBTemplateItem.h"
#include "scheduler/model/RandomDBTemplateItem.h"
#include "scheduler/model/SpecificDBTemplateItem.h"
#include "scheduler/model/SubPlaylistDBTemplateItem.h"

#include "core/StringsIntf.h"
#include "core/TextRoutines.h"

#include <QAction>
#include <QComboBox>
#include <QToolButton>
#include <QTreeWidget>
#include <QApplication>
#include <QDropEvent>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QCheckBox>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace {

// Drives the hour template editor as a user would and checks the template behind it. A test builds
// a template with NewHourTemplate() and Add(), opens it with OpenEditor(), waits in Settle() until
// the grid has followed the template, and then clicks, drops or triggers actions. The grid trails
// the template, so its rows are waited for, while the template itself can be checked right after
// an action. Fix times are fractions of a day relative to the top of the hour; dividing seconds by
// this constant gives them, so -90 seconds is about -0.00104.
constexpr double kDay = 86400.0;

class DBHourTemplateEditorGuiTest : public DBTemplateGuiTest {
protected:
    // The editor goes first, while the library it works on still exists. The file dialog runner is
    // set through a free function and would outlast the fixture, so it is cleared here, or the
    // next test could get this one's answers.
    void TearDown() override
    {
        fForm.reset();
        SetFileDialogRunner({});
        DBTemplateGuiTest::TearDown();
    }
    Ref<IDBTemplate> NewHourTemplate(const QString& iName)
    {
        Ref<IDBTemplate> t(static_cast<IDBTemplate*>(NewObject<TDBTemplate>(Instance())));
        t->SetName(iName);
        return t;
    }
    // Appends at the end, so the order of the calls is the order in the hour until a test moves
    // something. The length is in seconds. The returned interface belongs to the object in the
    // template, so later setters act on the template being edited.
    template <class T> Ref<IDBTemplateItem> Add(const Ref<IDBTemplate>& iTemplate, double iLength)
    {
        const Ref<IInterface> item = NewTemplateItem<T>(Instance());
        Supports<IDBTemplateItem>(item)->SetDuration(iLength);
        iTemplate->Add(item);
        return Supports<IDBTemplateItem>(item);
    }
    // Mouse positions and row rectangles need a shown window of a known size, hence the fixed 900
    // by 700. Opening a second editor destroys the first, and with it whatever Grid() returned
    // before, so the grid has to be asked for anew.
    TDBAdminTemplateEditForm& OpenEditor(
        const Ref<IDBTemplate>& iTemplate, bool iIsNew = false, const Ref<IDBAccess>& iAccess = {})
    {
        fForm = std::make_unique<TDBAdminTemplateEditForm>(nullptr, iIsNew, iTemplate,
            QStringLiteral("1"), iAccess ? iAccess : fAccess, Instance());
        fForm->resize(900, 700);
        fForm->show();
        return *fForm;
    }
    TDBTemplateTreeView* Grid() { return fForm->EditForm()->Grid(); }
    // The grid's rows as "kind:type" once it has caught up with the template.
    QStringList Rows()
    {
        // The text is taken from the Type column alone, and underrun rows are listed like
        // positions. It is a snapshot, so callers poll it through Settle() after a change.
        QStringList rows;
        TListTreeNode* root = Grid()->Model()->Root();
        for (const auto& node : root->Children)
            rows << Grid()
                        ->Model()
                        ->data(Grid()->Model()->IndexOf(node.get(), TDBTemplateGridCells::colType),
                            Qt::DisplayRole)
                        .toString();
        return rows;
    }
    QString Cell(int iRow, int iColumn)
    {
        return Grid()->model()->index(iRow, iColumn).data().toString();
    }
    // A kind's number is its button's place in the palette, which is also what PaletteMimeData()
    // takes. The match is on the visible caption; -1 means that no button carries it.
    int KindOf(const QString& iDescription)
    {
        const QList<QPushButton*>& buttons = fForm->EditForm()->PaletteButtons;
        for (int i = 0; i < buttons.size(); ++i)
            if (buttons[i]->text() == iDescription)
                return i;
        return -1;
    }
    // Lets go of a palette button's drag over the grid's point.
    void DropKind(int iKind, QPoint iAt)
    {
        // The events follow the order of a real drag but go straight to the viewport, so the
        // palette button takes no part. sendEvent() returns after delivery, which is why events on
        // the stack and mime data owned here live long enough.
        std::unique_ptr<QMimeData> mime(TEditDBTemplateForm::PaletteMimeData(iKind));
        QDragEnterEvent enter(iAt, Qt::CopyAction, mime.get(), Qt::LeftButton, {});
        QApplication::sendEvent(Grid()->viewport(), &enter);
        QDragMoveEvent move(iAt, Qt::CopyAction, mime.get(), Qt::LeftButton, {});
        QApplication::sendEvent(Grid()->viewport(), &move);
        QDropEvent drop(QPointF(iAt), Qt::CopyAction, mime.get(), Qt::LeftButton, {});
        QApplication::sendEvent(Grid()->viewport(), &drop);
    }
    // The wait is bounded at 30 seconds. Its result belongs in ASSERT_TRUE, because the checks
    // that follow address rows by index and mean nothing if those rows never came.
    bool Settle(const std::function<bool()>& iCondition)
    {
        return ServeEventsUntil(iCondition, std::chrono::seconds(30));
    }

    std::unique_ptr<TDBAdminTemplateEditForm> fForm;
};

TEST(DBTemplateGridCellsTest, TheTextsAndHeightsOfTheGrid)
{
    EXPECT_EQ(TDBTemplateGridCells::TimeText(-90, false), QStringLiteral("-00:01:30"));
    EXPECT_EQ(TDBTemplateGridCells::TimeText(3599, false), QStringLiteral("00:59:59"));
    EXPECT_EQ(TDBTemplateGridCells::TimeText(600, true), QStringLiteral("-"));
    // The gap's end and its length go in and its start comes out: 600 - 300 = 300 seconds, shown
    // as five minutes.
    EXPECT_EQ(TDBTemplateGridCells::UnderrunTimeText(600, 300), QStringLiteral("00:05:00"));
    // One pixel stands for ten seconds, fractions are cut off, and 24 is the floor: 3599 gives
    // 359.9 and so 359, 245 gives 24.5 and so 24, and 120 would give 12 but is raised to 24.
    const struct {
        double Seconds;
        int Height;
    } heights[] = { { 1200, 120 }, { 120, 24 }, { 0, 24 }, { 245, 24 }, { 3599, 359 } };
    for (const auto& h : heights)
        EXPECT_EQ(TDBTemplateGridCells::RowHeight(h.Seconds), h.Height) << h.Seconds;
}

TEST_F(DBHourTemplateEditorGuiTest, TheGridShowsWhereEachPositionTakesItsItemFrom)
{
    const Ref<IDBTemplate> t = NewHourTemplate(QStringLiteral("Morning"));
    const auto random = Supports<IBaseRandomDBTemplateItem>(Add<TRandomDBTemplateItem>(t, 200));
    const QString rock = fAccess->CreateFolder(QStringLiteral("Rock"), QString());
    random->SetFolder(rock);
    random->SetItemType(pitJingle);
    random->GetAttributes()->AddValue(QStringLiteral("Genre"), QStringLiteral("Rock"));
    random->GetAttributes()->AddValue(QStringLiteral("Mood"), QStringLiteral("Calm"));
    // The station's list has no sub-playlist 40, so row 2 shows a question mark as its source.
    Supports<ISubPlaylistDBTemplateItem>(Add<TNextFromSubPlaylistDBTemplateItem>(t, 60))
        ->SetSubPlaylist(40);
    const QString song = AddItem(QStringLiteral("Song"), 200);
    // Both positions hold the same ID, so the grid should ask for the description once and reuse
    // it for the second row; Lookups() counts this below.
    for (int i = 0; i < 2; ++i)
        Supports<ISpecificDBTemplateItem>(Add<TSpecificDBTemplateItem>(t, 60))->SetItem(song);
    // Before the top of the hour.
    const Ref<IDBTemplateItem> early = Add<TDummyDBTemplateItem>(t, 30);
    // Add() put it last, so it is moved to the front. No position after it has a hard start, so no
    // gap can open before one, and the grid has exactly five rows.
    t->Move(t->IndexOf(early), 0);
    early->SetTiming(timHard);
    early->SetFixTime(-90 / kDay);
    OpenEditor(t);
    ASSERT_TRUE(Settle([&] { return Grid()->model()->rowCount() == 5; }));
    EXPECT_EQ(Cell(0, TDBTemplateGridCells::colTime), QStringLiteral("-00:01:30"));
    EXPECT_EQ(Cell(1, TDBTemplateGridCells::colNumber), QStringLiteral("2"));
    EXPECT_EQ(Cell(1, TDBTemplateGridCells::colType), QStringLiteral("Random item from folder"));
    EXPECT_EQ(Cell(1, TDBTemplateGridCells::colSource), QStringLiteral("Rock"));
    EXPECT_EQ(Cell(1, TDBTemplateGridCells::colFilter),
        QStringLiteral("Type=Jingle, Genre=Rock, Mood=Calm"));
    EXPECT_EQ(Cell(2, TDBTemplateGridCells::colSource), QStringLiteral("?"));
    EXPECT_EQ(Cell(3, TDBTemplateGridCells::colSource), song + QStringLiteral(": Song"));
    EXPECT_EQ(Cell(4, TDBTemplateGridCells::colSource), song + QStringLiteral(": Song"));
    EXPECT_EQ(Grid()->Cells().Lookups(), 1) << "the same item is described once";
}

TEST_F(DBHourTemplateEditorGuiTest, UnderrunRowsFollowTheGapsAndRowsTheirLengths)
{
    const Ref<IDBTemplate> t = NewHourTemplate(QStringLiteral("Gaps"));
    const Ref<IDBTemplateItem> first = Add<TDummyDBTemplateItem>(t, 300);
    const Ref<IDBTemplateItem> news = Add<TDummyDBTemplateItem>(t, 1200);
    news->SetTiming(timHard);
    // The start is hard at 600 seconds while the first position ends at 300, so an Underrun row
    // fills the time between: it starts at 00:05:00 and lasts 00:05:00.
    news->SetFixTime(600 / kDay);
    OpenEditor(t);
    ASSERT_TRUE(Settle([&] { return Rows().size() == 3; }));
    EXPECT_EQ(Rows(), QStringList({ "Dummy", "Underrun", "Dummy" }));
    EXPECT_EQ(Cell(1, TDBTemplateGridCells::colTime), QStringLiteral("00:05:00"));
    EXPECT_EQ(Cell(1, TDBTemplateGridCells::colDuration), QStringLiteral("00:05:00"));
    // A 20-minute row is 120 pixels high, a 5-minute one keeps the default.
    EXPECT_EQ(Grid()->visualRect(Grid()->model()->index(2, 0)).height(), 120);
    // 300 seconds at ten to a pixel make 30, which is above the floor of 24.
    EXPECT_EQ(Grid()->visualRect(Grid()->model()->index(0, 0)).height(), 30);

    // The change goes to the template, and the grid has to notice it by itself. At 600 the first
    // position reaches the fixed start and the gap row goes; at 200 it returns with 600 - 200 =
    // 400 seconds, 00:06:40.
    first->SetDuration(600);
    ASSERT_TRUE(Settle([&] { return Rows().size() == 2; })) << "the gap closed";
    first->SetDuration(200);
    ASSERT_TRUE(Settle([&] { return Rows().size() == 3; }));
    EXPECT_EQ(Rows().count(QStringLiteral("Underrun")), 1);
    EXPECT_EQ(Cell(1, TDBTemplateGridCells::colDuration), QStringLiteral("00:06:40"));
}

TEST_F(DBHourTemplateEditorGuiTest, APaletteKindInsertsWhereItIsDropped)
{
    const Ref<IDBTemplate> t = NewHourTemplate(QStringLiteral("Drops"));
    Add<TRandomDBTemplateItem>(t, 200);
    Add<TRandomDBTemplateItem>(t, 200);
    OpenEditor(t);
    ASSERT_TRUE(Settle([&] { return Rows().size() == 2; }));
    const int dummy = KindOf(QStringLiteral("Dummy"));
    ASSERT_GE(dummy, 0);
    // On the second row: before it.
    DropKind(dummy, Grid()->visualRect(Grid()->model()->index(1, 3)).center());
    // The new position takes index 1 and the former second one moves to 2. The template changes
    // within the drop event, so no wait is needed.
    ASSERT_EQ(t->GetCount(), 3);
    EXPECT_TRUE(Supports<IDummyDBTemplateItem>(t->GetItem(1)));
    // Below the last row: at the end.
    DropKind(KindOf(QStringLiteral("Specific item")), QPoint(40, Grid()->viewport()->height() - 4));
    // Four pixels above the viewport's lower edge there is no row in a window this high, so the
    // drop counts as one after the last position.
    ASSERT_EQ(t->GetCount(), 4);
    EXPECT_TRUE(Supports<ISpecificDBTemplateItem>(t->GetItem(3)));
}

TEST_F(DBHourTemplateEditorGuiTest, APaletteClickInsertsBeforeTheFocusedRow)
{
    const Ref<IDBTemplate> t = NewHourTemplate(QStringLiteral("Clicks"));
    OpenEditor(t);
    const QList<QPushButton*>& palette = fForm->EditForm()->PaletteButtons;
    // No row: at the end.
    QTest::mouseClick(palette[KindOf(QStringLiteral("Random item from folder"))], Qt::LeftButton);
    QTest::mouseClick(palette[KindOf(QStringLiteral("Random item from folder"))], Qt::LeftButton);
    ASSERT_EQ(t->GetCount(), 2);
    // The second row must be in the grid before its rectangle is asked for, or the click meant to
    // focus it would miss.
    ASSERT_TRUE(Settle([&] { return Rows().size() == 2; }));
    // The second row focused: before it.
    QTest::mouseClick(Grid()->viewport(), Qt::LeftButton, {},
        Grid()->visualRect(Grid()->model()->index(1, 3)).center());
    QTest::mouseClick(palette[KindOf(QStringLiteral("Dummy"))], Qt::LeftButton);
    ASSERT_EQ(t->GetCount(), 3);
    EXPECT_TRUE(Supports<IRandomDBTemplateItem>(t->GetItem(0)));
    EXPECT_TRUE(Supports<IDummyDBTemplateItem>(t->GetItem(1)));
    EXPECT_TRUE(Supports<IRandomDBTemplateItem>(t->GetItem(2)));
}

TEST_F(DBHourTemplateEditorGuiTest, TheFilterColumnOpensARandomDialogOnItsFilters)
{
    const Ref<IDBTemplate> t = NewHourTemplate(QStringLiteral("Filters"));
    Add<TRandomDBTemplateItem>(t, 200);
    OpenEditor(t);
    ASSERT_TRUE(Settle([&] { return Rows().size() == 1; }));
    QWidget* page = nullptr;
    bool onFilters = false;
    // Runs while the dialog is open: it notes the page and then cancels, which lets the call that
    // opened the dialog return. Afterwards the page pointer is just proof that a dialog came up;
    // it must not be followed, since the dialog may be gone.
    const auto answer = [&](TRandomDBTemplateItemConfigForm* iForm) {
        onFilters = iForm->pcMain->currentWidget() == iForm->tsFilters;
        page = iForm->pcMain->currentWidget();
        iForm->CancelClick();
    };
    // The answer has to be armed before the double click, because the dialog is served within that
    // call and the check follows without a wait.
    WhenShown<TRandomDBTemplateItemConfigForm>(answer);
    const QRect filter = Grid()->visualRect(Grid()->model()->index(0, 5));
    QTest::mouseClick(Grid()->viewport(), Qt::LeftButton, {}, filter.center());
    QTest::mouseDClick(Grid()->viewport(), Qt::LeftButton, {}, filter.center());
    ASSERT_TRUE(page) << "a double click opens the position's dialog";
    EXPECT_TRUE(onFilters);
    // Cleared so that the second check cannot pass on the first dialog's page. The Configure
    // action then works on the row the clicks left focused.
    page = nullptr;
    WhenShown<TRandomDBTemplateItemConfigForm>(answer);
    fForm->EditForm()->ConfigureAction()->trigger();
    ASSERT_TRUE(page);
    EXPECT_FALSE(onFilters) << "Configure opens it on General";
}

TEST_F(DBHourTemplateEditorGuiTest, TheSourceCellIsEditedInPlaceByAClick)
{
    const Ref<IDBTemplate> t = NewHourTemplate(QStringLiteral("In place"));
    const QString rock = fAccess->CreateFolder(QStringLiteral("Rock"), QString());
    const QString pop = fAccess->CreateFolder(QStringLiteral("Pop"), QString());
    const auto random = Supports<IBaseRandomDBTemplateItem>(Add<TRandomDBTemplateItem>(t, 200));
    random->SetFolder(rock);
    const auto next
        = Supports<ISubPlaylistDBTemplateItem>(Add<TNextFromSubPlaylistDBTemplateItem>(t, 60));
    Add<TDummyDBTemplateItem>(t, 60);
    // The place in the array is the sub-playlist's number: 0 has no name, 1 is Morning and 2 is
    // Evening. Choosing entry 1 of the list below must therefore store 1.
    fAccess->ProcessRequest(QStringLiteral("PUT"), QStringLiteral("/subplaylists"), {},
        Ref<IPersistentStorage>(JSONToPersistentArray(
            QStringLiteral("[{},{\"Name\":\"Morning\"},{\"Name\":\"Evening\"}]"))
                                    .get()),
        nullptr);
    OpenEditor(t);
    ASSERT_TRUE(Settle([&] { return Rows().size() == 3; }));
    const auto click = [&](int iRow) {
        const QRect cell = Grid()->visualRect(Grid()->model()->index(iRow, 4));
        QTest::mouseClick(Grid()->viewport(), Qt::LeftButton, {}, cell.center());
    };

    // The folder: "..." picks another, the end of editing stores it.
    click(0);
    // The cell's open editor is a child of the viewport, so finding it by object name right after
    // the click proves that one click was enough.
    QWidget* panel = Grid()->viewport()->findChild<QWidget*>(QStringLiteral("pnlFolderEdit"));
    ASSERT_TRUE(panel) << "one click opens the folder editor";
    WhenShown<TDBSelectFolderForm>([](TDBSelectFolderForm* iSelect) {
        const auto found = iSelect->vstFolders->findItems(
            QStringLiteral("Pop"), Qt::MatchExactly | Qt::MatchRecursive);
        // OK is pressed even if the folder is not found, so the dialog closes in either case and
        // the folder comparison below reports the miss.
        if (!found.isEmpty())
            iSelect->vstFolders->setCurrentItem(found.front());
        iSelect->btnOk->click();
    });
    QTest::mouseClick(panel->findChild<QToolButton*>(QStringLiteral("btnFolder")), Qt::LeftButton);
    // The dummy's source cell has no editor of its own, so this click just ends the open one and
    // stores its value.
    click(2);
    EXPECT_EQ(random->GetFolder(), pop);

    // The sub-playlist: a list of the station's.
    click(1);
    auto* box = Grid()->viewport()->findChild<QComboBox*>(QStringLiteral("cbSubPlaylistEdit"));
    ASSERT_TRUE(box) << "one click opens the sub-playlist list";
    ASSERT_GE(box->count(), 2);
    box->setCurrentIndex(1);
    click(2);
    EXPECT_EQ(next->GetSubPlaylist(), 1);
    // Other kinds' cells are not edited here.
    EXPECT_FALSE(Grid()->model()->flags(Grid()->model()->index(2, 4)) & Qt::ItemIsEditable);
}

TEST_F(DBHourTemplateEditorGuiTest, AnExportedTemplateImportsBackEqual)
{
    const Ref<IDBTemplate> t = NewHourTemplate(QStringLiteral("Round trip"));
    const auto random = Supports<IBaseRandomDBTemplateItem>(Add<TRandomDBTemplateItem>(t, 200));
    random->SetFolder(QStringLiteral("7"));
    // The ampersand here and the angle brackets in the description have to be escaped in the file
    // and come back as they were.
    random->GetAttributes()->AddValue(QStringLiteral("Genre"), QStringLiteral("Rock & Roll"));
    const Ref<IDBTemplateItem> news = Add<TDummyDBTemplateItem>(t, 120);
    news->SetTiming(timHard);
    // Five minutes before the hour, as a day has 1440 minutes. The fraction is not exact in
    // binary, so the check after the import allows for rounding.
    news->SetFixTime(-5 / 1440.0);
    news->SetHourRestrictions(QStringLiteral("0101"));
    Supports<ISubPlaylistDBTemplateItem>(Add<TAllFromSubPlaylistDBTemplateItem>(t, 60))
        ->SetSubPlaylist(1);
    t->SetDescription(QStringLiteral("Drive <time>"));
    const QString file = fDir.File(QStringLiteral("hour.xml"));
    // One answer serves both the export and the later import, so the import reads exactly the file
    // the export wrote.
    SetFileDialogRunner([file](const TFileDialogRequest&) {
        TFileDialogResult result;
        result.Accepted = true;
        result.Files = { file };
        return result;
    });
    OpenEditor(t);
    fForm->EditForm()->acExport->trigger();
    ASSERT_TRUE(QFile::exists(file));
    // The file is judged by a reader other than the editor's own import. Without xmllint on the
    // machine waitForFinished() returns false and the test fails.
    QProcess lint;
    lint.start(QStringLiteral("xmllint"), { QStringLiteral("--noout"), file });
    ASSERT_TRUE(lint.waitForFinished(30000));
    EXPECT_EQ(lint.exitCode(), 0) << lint.readAllStandardError().toStdString();

    // Starts without a name, description or positions, so what is compared below can only come
    // from the file.
    const Ref<IDBTemplate> imported = NewHourTemplate(QString());
    OpenEditor(imported);
    fForm->EditForm()->acImport->trigger();
    ASSERT_EQ(imported->GetCount(), t->GetCount());
    EXPECT_EQ(imported->GetName(), t->GetName());
    EXPECT_EQ(imported->GetDescription(), t->GetDescription());
    for (int i = 0; i < t->GetCount(); ++i) {
        const auto a = Supports<IUpdateObject>(t->GetItem(i));
        const auto b = Supports<IUpdateObject>(imported->GetItem(i));
        EXPECT_EQ(a->GetObjectClassDescription(), b->GetObjectClassDescription());
        EXPECT_EQ(imported->GetItem(i)->GetSummary(), t->GetItem(i)->GetSummary());
        EXPECT_EQ(imported->GetItem(i)->GetDuration(), t->GetItem(i)->GetDuration());
        EXPECT_DOUBLE_EQ(imported->GetItem(i)->GetFixTime(), t->GetItem(i)->GetFixTime());
        EXPECT_EQ(
            imported->GetItem(i)->GetHourRestrictions(), t->GetItem(i)->GetHourRestrictions());
    }
    EXPECT_EQ(Supports<IBaseRandomDBTemplateItem>(imported->GetItem(0))
                  ->GetAttributes()
                  ->GetValue(QStringLiteral("Genre")),
        QStringLiteral("Rock & Roll"));
    EXPECT_EQ(Supports<ISubPlaylistDBTemplateItem>(imported->GetItem(2))->GetSubPlaylist(), 1);
    // The same model writes the same file.
    const QString again = fDir.File(QStringLiteral("again.xml"));
    // Written by the template itself, without the editor. Equal bytes show that a load followed by
    // a save does not change the file.
    imported->SaveToFile(again);
    QFile a(file), b(again);
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    EXPECT_EQ(a.readAll(), b.readAll());
}

TEST_F(DBHourTemplateEditorGuiTest, ABrokenFileLeavesTheTemplateAndSaysWhy)
{
    const QString file = fDir.File(QStringLiteral("broken.xml"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The text stops inside a tag, before the attribute has its value, so reading fails partway.
    f.write("<DBTemplate><DBTemplateItem Class=");
    f.close();
    SetFileDialogRunner([file](const TFileDialogRequest&) {
        TFileDialogResult result;
        result.Accepted = true;
        result.Files = { file };
        return result;
    });
    const Ref<IDBTemplate> t = NewHourTemplate(QStringLiteral("Kept"));
    Add<TDummyDBTemplateItem>(t, 60);
    OpenEditor(t);
    fForm->EditForm()->acImport->trigger();
    QMessageBox* box = nullptr;
    // The box does not hold up trigger(), which has already returned, so it is looked for among
    // the visible top-level windows while events are served. Only the start of its text is
    // compared, which leaves the wording of the reason free.
    ASSERT_TRUE(Settle([&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* b = qobject_cast<QMessageBox*>(w); b && b->isVisible())
                box = b;
        return box != nullptr;
    }));
    EXPECT_TRUE(box->text().startsWith(QStringLiteral("Error loading ") + file + u':'))
        << box->text().toStdString();
    box->close();
    // The failed import has neither emptied the template nor added to it.
    EXPECT_EQ(t->GetCount(), 1);
    EXPECT_EQ(t->GetName(), QStringLiteral("Kept"));
}

TEST_F(DBHourTemplateEditorGuiTest, TheCaptionTheNameAndThePages)
{
    const Ref<IDBTemplate> t = NewHourTemplate(QStringLiteral("Morning"));
    OpenEditor(t);
    EXPECT_EQ(fForm->windowTitle(), QStringLiteral("Edit Hour Template - Morning"));
    EXPECT_EQ(fForm->pcMain->currentWidget(), fForm->tsItems);
    const Ref<IDBTemplate> fresh = NewHourTemplate(QString());
    OpenEditor(fresh, true);
    EXPECT_EQ(fForm->windowTitle(), QStringLiteral("Edit Hour Template"));
    EXPECT_EQ(fForm->pcMain->currentWidget(), fForm->tsGeneral);
    QString message;
    // Armed before OkClick(), which shows the message and returns false only once it has been
    // answered.
    AnswerMessageBox(QMessageBox::Ok, &message);
    EXPECT_FALSE(fForm->OkClick());
    EXPECT_EQ(message, QStringLiteral("You must enter a name."));
    fForm->edName->setText(QStringLiteral("Evening"));
    fForm->cbAutoFloat->setChecked(true);
    fForm->edPostprocessingScript->setText(QStringLiteral("post.qvs"));
    // With a name entered the same call succeeds, and the name, the option and the script are then
    // found in the template.
    EXPECT_TRUE(fForm->OkClick());
    EXPECT_EQ(fresh->GetName(), QStringLiteral("Evening"));
    EXPECT_TRUE(fresh->GetOptions().Contains(toAutoFloat));
    EXPECT_EQ(fresh->GetPostprocessingScript(), QStringLiteral("post.qvs"));
}

TEST_F(DBHourTemplateEditorGuiTest, BelowTheManagerTheTemplateCanOnlyBeLookedAtAndExported)
{
    const Ref<IDBTemplate> t = NewHourTemplate(QStringLiteral("Locked"));
    Add<TRandomDBTemplateItem>(t, 200);
    OpenEditor(t, false, SignedIn(ulDJ));
    ASSERT_TRUE(Settle([&] { return Rows().size() == 1; }));
    TEditDBTemplateForm* page = fForm->EditForm();
    EXPECT_FALSE(page->CanEdit());
    EXPECT_FALSE(page->AddAction()->isEnabled());
    EXPECT_FALSE(page->acImport->isEnabled());
    EXPECT_TRUE(page->acExport->isEnabled());
    for (QWidget* control : std::initializer_list<QWidget*> {
             fForm->btnOk, fForm->edName, fForm->memDescription, fForm->edPostprocessingScript })
        EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
    // The event goes straight to the grid, whatever the state of the palette buttons, so the grid
    // itself has to turn the drop down.
    DropKind(KindOf(QStringLiteral("Dummy")), QPoint(40, Grid()->viewport()->height() - 4));
    EXPECT_EQ(t->GetCount(), 1);
    // A double click opens nothing.
    bool opened = false;
    // Should the dialog appear, it is noted and cancelled, so the test fails instead of hanging.
    // The callback refers to the local flag, so the timer is deleted before the flag goes.
    // QPointer turns null if the timer is already gone, and deleting null does nothing.
    const QPointer<QTimer> watch
        = WhenShown<TRandomDBTemplateItemConfigForm>([&](TRandomDBTemplateItemConfigForm* iForm) {
              opened = true;
              iForm->CancelClick();
          });
    QTest::mouseDClick(Grid()->viewport(), Qt::LeftButton, {},
        Grid()->visualRect(Grid()->model()->index(0, 3)).center());
    QApplication::processEvents();
    EXPECT_FALSE(opened);
    delete watch.data();
}

} // namespace
