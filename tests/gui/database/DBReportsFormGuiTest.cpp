// The reports page on a SQLite library made by the test, driven as a user drives it: the
// period and type chosen with the keyboard, "Generate Report" and "Save as..." clicked, the
// file dialog answered, the society parameters typed into their dialog. The formats offered
// are those of the generated report's type, the one used last is kept, a cancelled
// parameter dialog or a failed write writes nothing and remembers nothing.

#include "../WaitExpect.h"
#include "DBLibraryGuiTest.h"
#include "../GuiApplication.h"
#include "../WhenShown.h"

#include "gui/database/dialogs/DBReportTreeView.h"
#include "gui/database/dialogs/DBReportsForm.h"
#include "gui/database/dialogs/EditStringsValuesForm.h"

#include "gui/framework/PlaylistFileDialogs.h"

#include "db/PlayLogSupport.h"

#include "db/reports/ReportCells.h"

#include "core/ConfigurationIntf.h"
#include "core/DelimitedText.h"
#include "support/QtPrinters.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Feeds a small play log through the real form and checks what comes out in three places: the tree
// view, the written file and the stored preferences. SetUp logs two plays of one item in March
// 2026 and one play of another in 2020, so a March report and an unlimited one give different
// rows. A test first generates a report, by GenerateMarch or by hand, and then calls SaveAs, which
// writes the report generated last. Texts and Read return the shown and the written side for
// comparison, and Preference tells what the form remembered.
class DBReportsFormGuiTest : public DBLibraryGuiTest {
protected:
    void SetUp() override
    {
        DBLibraryGuiTest::SetUp();
        const QString song = Add(QStringLiteral("Song"), QStringLiteral("Earth, Wind"), 200);
        const QString news = Add(QStringLiteral("News \"Live\""), QStringLiteral("Desk"), 120);
        LogPlay(fAccess, song, QStringLiteral("2026-03-02T10:00:00"), 180, QStringLiteral("A"),
            QStringLiteral("p1"));
        LogPlay(fAccess, song, QStringLiteral("2026-03-05T10:00:00"), 200, QStringLiteral("A"),
            QStringLiteral("p2"));
        LogPlay(fAccess, news, QStringLiteral("2020-01-01T08:00:00"), 120, QStringLiteral("B"),
            QStringLiteral("p3"));
        fForm = std::make_unique<TDBReportsForm>(
            nullptr, fAccess->GetDefaultStation(), fAccess, fGui.Self());
        fForm->show();
    }
    // The dialog runner is set through a free function and not on the form, so it has to be
    // cleared here or it would outlast the test. The form goes before the base class tears down,
    // because it was built on that class's fAccess.
    void TearDown() override
    {
        SetFileDialogRunner({});
        fForm.reset();
        DBLibraryGuiTest::TearDown();
    }
    QString Add(const QString& iTitle, const QString& iArtist, double iDuration)
    {
        // The counter gives each item a file name of its own: 1.wav, 2.wav and so on.
        return AddLibraryItem(fAccess, fInstance->Factory(),
            fDir.File(QStringLiteral("%1.wav").arg(++fFiles)), iTitle, iArtist, iDuration);
    }
    Ref<IConfiguration> Config() { return fGui.Self()->GetConfig(); }
    QString Preference(const char* iKey)
    {
        // The entries are kept per database, under "DBMain " and the database's ID. A key never
        // written reads as an empty string.
        return Config()->ReadString(QStringLiteral("preferences"),
            QStringLiteral("DBMain ") + fAccess->GetDatabaseID(), QString::fromLatin1(iKey), {});
    }
    // March 2026, of iType, generated with the button.
    void GenerateMarch(TReportType iType)
    {
        // Both days count, so a play on 31 March would still be listed. The parameters alone list
        // nothing; the click does.
        fForm->SetParameters(
            iType, EncodeDateTime(2026, 3, 1), EncodeDateTime(2026, 3, 31), {}, {}, pitUnknown);
        QTest::mouseClick(fForm->btnGenerate, Qt::LeftButton);
    }
    // "Save as..." answered with iFile in the filter iIndex; the dialog's request.
    TFileDialogRequest SaveAs(const QString& iFile, int iIndex)
    {
        TFileDialogRequest asked;
        // The runner stands in for the file dialog: it keeps the request and accepts at once.
        // iIndex counts from 1, as the request's own FilterIndex does. If the click asks for no
        // file, the returned request stays as default-constructed.
        SetFileDialogRunner([&](const TFileDialogRequest& iRequest) {
            asked = iRequest;
            return TFileDialogResult { true, { iFile }, iIndex };
        });
        QTest::mouseClick(fForm->btnSaveAs, Qt::LeftButton);
        return asked;
    }
    QStringList Texts(int iRow)
    {
        QStringList texts;
        // Only visible columns are read, so an index into the result is a position among those and
        // not a column number.
        for (const int column : fForm->TreeView()->VisibleColumns())
            texts << fForm->TreeView()->model()->index(iRow, column).data().toString();
        return texts;
    }
    static QByteArray Read(const QString& iFile)
    {
        QFile f(iFile);
        // A file that cannot be opened reads as empty, so a comparison with expected bytes fails
        // instead of stopping the test.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    TGuiModuleInstance fGui;
    std::unique_ptr<TDBReportsForm> fForm;
    int fFiles = 0;
};

} // namespace

TEST_F(DBReportsFormGuiTest, OverallListsEveryPlayAndLeavesTheShareEmpty)
{
    // The keyboard picks "Artist Statistics" and "Overall" (the last period).
    fForm->cbReportType->setFocus();
    QTest::keyClick(fForm->cbReportType, Qt::Key_Down);
    QTest::keyClick(fForm->cbReportType, Qt::Key_Down);
    fForm->cbPeriod->setFocus();
    QTest::keyClick(fForm->cbPeriod, Qt::Key_End);
    EXPECT_EQ(fForm->cbPeriod->currentText(), QStringLiteral("Overall"));
    // "Overall" has no first or last day, which is also why the share column stays empty below:
    // there is no length of time to take a share of.
    EXPECT_FALSE(fForm->chkFirstDay->isChecked());
    EXPECT_FALSE(fForm->chkLastDay->isChecked());
    QTest::mouseClick(fForm->btnGenerate, Qt::LeftButton);

    EXPECT_EQ(fForm->LastReportType(), rtArtistStats);
    // These are artist, count, item count, duration and share, the order the CSV header has in the
    // next test.
    EXPECT_EQ(fForm->TreeView()->VisibleColumns(), (std::vector<int> { 3, 6, 7, 8, 9 }));
    ASSERT_EQ(fForm->TreeView()->RowCount(), 2);
    // By duration, the longest first; every play of every year counts.
    EXPECT_EQ(Texts(0),
        QStringList({ QStringLiteral("Earth, Wind"), QStringLiteral("2"), QStringLiteral("1"),
            QStringLiteral("0:06:20.000"), QString() }));
    EXPECT_EQ(Texts(1),
        QStringList({ QStringLiteral("Desk"), QStringLiteral("1"), QStringLiteral("1"),
            QStringLiteral("0:02:00.000"), QString() }));

    // "Today" checks both days again.
    QTest::keyClick(fForm->cbPeriod, Qt::Key_Home);
    EXPECT_TRUE(fForm->chkFirstDay->isChecked());
    EXPECT_TRUE(fForm->chkLastDay->isChecked());
    EXPECT_EQ(fForm->dtpFirstDay->date(), QDate::currentDate());
}

TEST_F(DBReportsFormGuiTest, StatisticsSaveAsTheirCSVFileOnlyAndTheFormatIsKept)
{
    // The stored format belongs to the log report and is not offered for statistics, so the dialog
    // has to fall back to filter 1, checked below.
    Config()->WriteString(QStringLiteral("preferences"),
        QStringLiteral("DBMain ") + fAccess->GetDatabaseID(), QStringLiteral("ReportFormat"),
        QStringLiteral("GEMAGVL"));
    GenerateMarch(rtArtistStats);
    // The other artist's only play is from 2020 and falls outside March.
    ASSERT_EQ(fForm->TreeView()->RowCount(), 1);
    // Of 31 days: 380 s.
    EXPECT_EQ(Texts(0).last(), QStringLiteral("0.01"));

    const QString file = fDir.File(QStringLiteral("artists.csv"));
    const TFileDialogRequest asked = SaveAs(file, 1);
    EXPECT_TRUE(asked.Save);
    EXPECT_EQ(asked.Filter, QStringLiteral("CSV file|*.csv"));
    EXPECT_EQ(asked.FilterIndex, 1);
    EXPECT_EQ(asked.DefaultSuffix, QStringLiteral("csv"));
    // The file opens with the UTF-8 byte order mark, and the artist is quoted because the name
    // holds a comma.
    EXPECT_EQ(Read(file),
        QByteArray("\xEF\xBB\xBF"
                   "Artist,Count,Item Count,Duration,%\r\n"
                   "\"Earth, Wind\",2,1,0:06:20.000,0.01\r\n"));
    EXPECT_EQ(Preference("ReportFormat"), QStringLiteral("CSV"));
}

TEST_F(DBReportsFormGuiTest, TheLogSavesInItsSocietyFormatsAfterTheParameterDialog)
{
    GenerateMarch(rtLog);
    ASSERT_EQ(fForm->TreeView()->RowCount(), 2);
    EXPECT_EQ(fForm->TreeView()->SortColumn(), int(rcTime));
    // A changed type box does not change what was generated.
    fForm->cbReportType->setFocus();
    QTest::keyClick(fForm->cbReportType, Qt::Key_End);

    QString title;
    // This must be set up before SaveAs, since the parameter dialog opens while the button's click
    // is still being handled.
    WhenShown<TEditStringsValuesForm>([&](TEditStringsValuesForm* iDialog) {
        title = iDialog->windowTitle();
        QTableWidget* grid = iDialog->vleValues;
        EXPECT_EQ(grid->item(0, 0)->text(), QStringLiteral("Reporter"));
        EXPECT_FALSE(grid->item(0, 0)->flags() & Qt::ItemIsEditable);
        // The first row's value has the focus; typing over it opens its editor.
        QTest::keyClick(grid, Qt::Key_A);
        QLineEdit* editor = grid->findChild<QLineEdit*>();
        // Without an editor the dialog is rejected before returning; left open, it would keep the
        // click in SaveAs from finishing.
        if (!editor) {
            ADD_FAILURE() << "no editor";
            iDialog->reject();
            return;
        }
        // The "a" that opened the editor is already in it, so the value becomes "abc"; Return
        // commits it before OK is clicked.
        QTest::keyClicks(editor, QStringLiteral("bc"));
        QTest::keyClick(editor, Qt::Key_Return);
        QTest::mouseClick(iDialog->btnOk, Qt::LeftButton);
    });
    const QString gema = fDir.File(QStringLiteral("gema.txt"));
    const TFileDialogRequest asked = SaveAs(gema, 2);
    EXPECT_EQ(asked.Filter,
        QStringLiteral("CSV file|*.csv|GEMAGVLv4|*.txt|SUISA|*.csv|Gramo|*.txt|UPFR|*.csv"));
    EXPECT_EQ(title, QStringLiteral("GEMAGVLv4 Parameters"));
    const QList<QByteArray> lines = Read(gema).split('\n');
    // Two plays give two records, and the line feed after the second leaves an empty third piece.
    ASSERT_EQ(lines.size(), 3);
    // The record has the reporter in capitals and the day of the first March play, while the
    // preference below keeps "abc" as typed.
    EXPECT_TRUE(lines[0].startsWith("ABC    TEST      02032026")) << lines[0].toStdString();
    EXPECT_EQ(Preference("GEMAReporter"), QStringLiteral("abc"));
    EXPECT_EQ(Preference("ReportFormat"), QStringLiteral("GEMAGVL"));

    // Next time GEMA is preselected; a cancelled SUISA dialog writes nothing.
    WhenShown<TEditStringsValuesForm>([](TEditStringsValuesForm* iDialog) {
        QTest::mouseClick(iDialog->btnCancel, Qt::LeftButton);
    });
    const QString suisa = fDir.File(QStringLiteral("suisa.csv"));
    // The request's 2 is the format remembered from the last save; the 3 is this call's answer.
    // Parameters are asked for only after the file is chosen, so cancelling them must leave both
    // the file and the remembered format alone.
    EXPECT_EQ(SaveAs(suisa, 3).FilterIndex, 2);
    EXPECT_FALSE(QFile::exists(suisa));
    EXPECT_EQ(Preference("ReportFormat"), QStringLiteral("GEMAGVL"));
    EXPECT_TRUE(Preference("SUISASender").isEmpty());

    // UPFR asks nothing.
    const QString upfr = fDir.File(QStringLiteral("upfr.csv"));
    SaveAs(upfr, 5);
    EXPECT_TRUE(Read(upfr).startsWith("Time; Cart; Cut; Title; Artist; A-Len; N-Len; Host\r\n"));
    EXPECT_EQ(Preference("ReportFormat"), QStringLiteral("UPFR"));
}

// The log's CSV file holds the rows the list shows, in the list's order: in the log's own
// order without a play logged since the list was made, sorted by a header click in that
// order.
TEST_F(DBReportsFormGuiTest, TheLogsCSVFileHoldsTheRowsOfTheListInItsOrder)
{
    const QString other = Add(QStringLiteral("Another"), QStringLiteral("Band"), 90);
    // This play lies between the two of SetUp, so in time order it is row 1, as checked after the
    // first save.
    LogPlay(fAccess, other, QStringLiteral("2026-03-03T09:30:00"), 90, QStringLiteral("A"),
        QStringLiteral("p4"));
    GenerateMarch(rtLog);
    ASSERT_EQ(fForm->TreeView()->RowCount(), 3);
    // Logged after the list was made but inside its period: a save that queried the log again
    // would write a fourth row.
    LogPlay(fAccess, other, QStringLiteral("2026-03-30T09:30:00"), 90, QStringLiteral("A"),
        QStringLiteral("p5"));
    // Built from the view at each call, so the same lambda serves before and after the sort. The
    // writer quotes fields where needed, as for "Earth, Wind".
    const auto expected = [&] {
        const TDelimitedTextWriter writer;
        QStringList captions;
        for (const int column : fForm->TreeView()->VisibleColumns())
            captions << TReportCells::Caption(column);
        QString text = QChar(0xFEFF) + captions.join(u',') + QStringLiteral("\r\n");
        for (int row = 0; row < fForm->TreeView()->RowCount(); ++row)
            text += writer.Record(Texts(row)) + QStringLiteral("\r\n");
        return text.toUtf8();
    };
    const QString file = fDir.File(QStringLiteral("log.csv"));
    SaveAs(file, 1);
    EXPECT_EQ(Read(file), expected());
    EXPECT_EQ(Texts(1)[2], QStringLiteral("Another"));

    QHeaderView* header = fForm->TreeView()->header();
    // Mouse events of a header go to its viewport. The 10 pixels keep the click off the section's
    // edge, where a press would start resizing the column.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
        QPoint(header->sectionViewportPosition(rcTitle) + 10, header->height() / 2));
    ASSERT_EQ(fForm->TreeView()->SortColumn(), int(rcTitle));
    EXPECT_EQ(Texts(0)[2], QStringLiteral("Another"));
    SaveAs(file, 1);
    EXPECT_EQ(Read(file), expected());
}

TEST_F(DBReportsFormGuiTest, SpreadsheetSafeIsAskedForOnThePageAndAFailedWriteIsShown)
{
    // A spreadsheet would take a cell that begins with "=" as a formula.
    const QString artist = Add(QStringLiteral("Formula"), QStringLiteral("=1+2"), 10);
    LogPlay(fAccess, artist, QStringLiteral("2026-03-10T10:00:00"), 10, QStringLiteral("A"),
        QStringLiteral("p9"));
    GenerateMarch(rtArtistStats);
    QTest::mouseClick(fForm->chkSpreadsheetSafe, Qt::LeftButton);
    ASSERT_TRUE(fForm->chkSpreadsheetSafe->isChecked());
    // The choice is stored by the click itself, before anything is saved.
    EXPECT_EQ(Preference("ReportSpreadsheetSafe"), QStringLiteral("on"));
    const QString file = fDir.File(QStringLiteral("safe.csv"));
    SaveAs(file, 1);
    // The artist gets a leading apostrophe and quotes; the two ones are its play count and item
    // count.
    EXPECT_TRUE(Read(file).contains("\r\n\"'=1+2\",1,1,")) << Read(file).toStdString();

    // The save above stored "CSV", so a marker value is put in its place; otherwise a failed save
    // that stored "CSV" again would go unnoticed.
    Config()->WriteString(QStringLiteral("preferences"),
        QStringLiteral("DBMain ") + fAccess->GetDatabaseID(), QStringLiteral("ReportFormat"),
        QStringLiteral("none"));
    // The folder "missing" was never made, so the file cannot be created.
    SaveAs(fDir.File(QStringLiteral("missing/x.csv")), 1);
    const auto shownBox = [] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* b = qobject_cast<QMessageBox*>(widget); b && b->isVisible())
                return b;
        return static_cast<QMessageBox*>(nullptr);
    };
    QMessageBox* box = nullptr;
    // The search is repeated until the box is up, for at most 10 seconds, and the assignment
    // inside the condition keeps the box found for the checks that follow.
    ASSERT_SOON_WITHIN((box = shownBox()) != nullptr, 10000);
    EXPECT_TRUE(box->text().contains(QStringLiteral("Cannot create file")))
        << box->text().toStdString();
    box->close();
    EXPECT_EQ(Preference("ReportFormat"), QStringLiteral("none"));
}
