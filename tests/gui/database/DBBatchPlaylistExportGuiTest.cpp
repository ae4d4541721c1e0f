// The batch export dialog driven by mouse and keyboard: the day buttons, the hour list
// from the stored preference, and the checks that keep the dialog open.

#include "BatchSaveGuiSupport.h"
#include "DBLibraryGuiTest.h"
#include "../GuiApplication.h"

#include "gui/database/dialogs/DBBatchPlaylistExportForm.h"

#include "core/ConfigurationIntf.h"
#include "support/QtPrinters.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

namespace {

// Opens the export dialog on a test library and works it as a user would, up to the point where an
// export would begin. ExportError presses Export and returns the refusal that appears, so the test
// can mend one input at a time and reach the next check. The stored hours have to be in the
// configuration before the dialog is constructed.
class DBBatchPlaylistExportGuiTest : public DBLibraryGuiTest {
protected:
    QString ExportError(TDBBatchPlaylistExportForm& iForm)
    {
        QTest::mouseClick(iForm.btnExport, Qt::LeftButton);
        QString error;
        // The lambda stores the text as well as testing it. After five seconds without a message
        // the result stays empty, and the caller's comparison fails too.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !(error = TakeShownMessage()).isEmpty(); }, 5000));
        return error;
    }

    TGuiModuleInstance fGui;
};

TEST_F(DBBatchPlaylistExportGuiTest, DayButtonsHoursAndTheChecksBeforeAnExport)
{
    // The module may have no configuration; then nothing is stored, and the checks of single hours
    // below are skipped. "0-3, 30" ticks hours 0 to 3, while 30 has no box among the 24.
    if (const Ref<IConfiguration> config = fGui.Self()->GetConfig())
        config->WriteString(QStringLiteral("preferences"),
            QStringLiteral("DBPlaylistExport %1").arg(fAccess->GetDatabaseID()),
            QStringLiteral("Hours"), QStringLiteral("0-3, 30"));
    TDBBatchPlaylistExportForm form(
        nullptr, 0, EncodeDateTime(2024, 3, 5, 14), QStringLiteral("1"), fAccess, fGui.Self());
    form.show();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Export Playlists"));
    EXPECT_EQ(form.dtpFirstDay->date(), QDate(2024, 3, 5));
    EXPECT_EQ(form.dtpLastDay->date(), QDate(2024, 3, 5));
    EXPECT_EQ(form.edFilenameFormat->text(), QStringLiteral("%Y-%M-%D-%h"));
    // Fatal on purpose, since the lines below index into the list.
    ASSERT_EQ(form.clbHours.size(), 24u);
    if (fGui.Self()->GetConfig()) {
        EXPECT_TRUE(form.clbHours[3]->isChecked());
        EXPECT_FALSE(form.clbHours[4]->isChecked());
    }

    // A week counts its first day: 5 March plus six days is 11 March.
    QTest::mouseClick(form.btnOneWeek, Qt::LeftButton);
    EXPECT_EQ(form.dtpLastDay->date(), QDate(2024, 3, 11));
    QTest::mouseClick(form.btnOneDay, Qt::LeftButton);
    EXPECT_EQ(form.dtpLastDay->date(), QDate(2024, 3, 5));
    QTest::mouseClick(form.btnNextMonday, Qt::LeftButton);
    const QDate today = QDate::currentDate();
    // dayOfWeek runs from 1 for Monday to 7 for Sunday, so a Sunday adds 1 day and a Monday adds
    // 7: on a Monday the button means the next one, not today.
    EXPECT_EQ(form.dtpFirstDay->date(), today.addDays(8 - today.dayOfWeek()));
    EXPECT_EQ(form.dtpFirstDay->date().dayOfWeek(), 1);
    EXPECT_GT(form.dtpFirstDay->date(), today);
    // The last day followed the first.
    EXPECT_EQ(form.dtpLastDay->date(), form.dtpFirstDay->date());

    // The checks, in order; the dialog stays.
    form.edOutputFolder->clear();
    EXPECT_EQ(ExportError(form), QStringLiteral("Please choose an output folder."));
    // Filling in the folder lets the next press get past the first check to the one for the
    // filename format.
    QTest::keyClicks(form.edOutputFolder, fDir.Path());
    form.edFilenameFormat->setFocus();
    form.edFilenameFormat->selectAll();
    QTest::keyClick(form.edFilenameFormat, Qt::Key_Delete);
    EXPECT_EQ(ExportError(form), QStringLiteral("Please enter a filename format."));
    QTest::keyClicks(form.edFilenameFormat, QStringLiteral("%Y-%M-%D-%h"));
    QTest::mouseClick(form.btnHoursNone, Qt::LeftButton);
    EXPECT_EQ(ExportError(form), QStringLiteral("Please select at least one hour."));
    EXPECT_TRUE(form.isVisible());
    QTest::mouseClick(form.btnHoursAll, Qt::LeftButton);
    for (QCheckBox* box : form.clbHours)
        EXPECT_TRUE(box->isChecked());
}

} // namespace
