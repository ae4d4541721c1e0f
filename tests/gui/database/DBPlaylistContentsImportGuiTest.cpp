// The import of playlist contents on a SQLite library, through "Import Playlist Contents"
// driven by mouse and keyboard with the open dialog answered: a day file of M3U lines
// naming library items split by title into 24 hours, previewed and saved; the choices
// kept in the preferences; the refusals of block files, of a name that gives no date and
// of a format index outside the formats; Cancel in the open dialog keeping the earlier
// files.

#include "BatchSaveGuiSupport.h"
#include "MiniSchedulerGuiSupport.h"
#include "../WhenShown.h"

#include "gui/database/dialogs/DBMiniSchedulerRun.h"
#include "gui/database/dialogs/DBPlaylistContentsImport.h"
#include "gui/database/dialogs/DBPlaylistImportSelectFilesForm.h"
#include "gui/database/dialogs/DBSchedulerPreviewForm.h"

#include "gui/framework/PlaylistFileDialogs.h"

#include "core/Exception.h"
#include "support/QtPrinters.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace {

// Each test writes its M3U files first, then puts a canned answer behind the open dialog, and only
// then starts the import, because the import runs its own windows and returns when they are done.
// The windows are worked from callbacks that WhenShown calls once a form of the given type
// appears, so these must be registered before the import starts. What was stored is read back by
// station and hour, and the choices from the configuration.
class DBPlaylistContentsImportGuiTest : public MiniSchedulerGuiTest {
protected:
    void TearDown() override
    {
        // The runner is set through a free function and can hold a pointer to a test's local
        // variable, so it must not outlast the test.
        SetFileDialogRunner({});
        MiniSchedulerGuiTest::TearDown();
    }
    // A playlist file of the library items of these titles, one "#Quorvane ID" line each.
    QString WriteM3U(const QString& iName, const QStringList& iTitles)
    {
        QString text;
        // The title goes only into the library item; the file carries nothing but the ID, so
        // titles read back later came from the library.
        for (const QString& title : iTitles)
            text += QStringLiteral("#Quorvane ID %1\r\n").arg(AddItem(title, 300));
        const QString file = fDir.File(iName);
        QFile f(file);
        // A method that returns a value cannot use ASSERT_TRUE, so a failed open is reported and
        // the path is still returned.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text.toUtf8());
        // The QFile is closed and flushed as it leaves scope, so the caller gets the path of a
        // complete file.
        return file;
    }
    // The open dialog's filter index (from 1) of the plain M3U format.
    static int M3UIndex(const QString& iFilter)
    {
        const QStringList parts = iFilter.split(u'|');
        // The filter alternates description and pattern: "A|*.m3u8|B|*.m3u" skips the first pair,
        // since "*.m3u" is also the start of "*.m3u8", and matches at i = 2, which gives 2 / 2 + 1
        // = 2.
        for (int i = 0; i + 1 < parts.size(); i += 2)
            if (parts[i + 1].contains(QStringLiteral("*.m3u"), Qt::CaseInsensitive)
                && !parts[i + 1].contains(QStringLiteral("m3u8"), Qt::CaseInsensitive))
                return i / 2 + 1;
        // Indexes start at 1, so 0 stands for no such format.
        return 0;
    }
    // The open dialog answers with the files in the M3U format (none: cancelled).
    void AnswerFiles(const QStringList& iFiles, TFileDialogRequest* oRequest = nullptr)
    {
        // The list is captured by value because the runner is called after this method has
        // returned; the variable behind oRequest must live until then.
        SetFileDialogRunner([iFiles, oRequest](const TFileDialogRequest& iRequest) {
            if (oRequest)
                *oRequest = iRequest;
            TFileDialogResult result;
            result.Accepted = !iFiles.isEmpty();
            result.Files = iFiles;
            // The index is looked up in the filter the dialog was asked with, so the tests do not
            // depend on the order of the formats.
            result.FilterIndex = M3UIndex(iRequest.Filter);
            return result;
        });
    }
    static void Choose(QComboBox* iBox, const QString& iText)
    {
        // Home selects the first entry, and Down then moves until the text matches. If the text is
        // not in the list, the walk ends on the last entry.
        iBox->setFocus();
        QTest::keyClick(iBox, Qt::Key_Home);
        while (iBox->currentText() != iText && iBox->currentIndex() < iBox->count() - 1)
            QTest::keyClick(iBox, Qt::Key_Down);
    }
    QString Preferred(const char* iKey)
    {
        // The fallback tells a key that was never written from one stored as an empty text.
        return fConfig->ReadString(QStringLiteral("preferences"),
            QStringLiteral("DBPlaylistImport"), QLatin1String(iKey), QStringLiteral("<none>"));
    }
    TDateTime At(int iHour) { return EncodeDateTime(2026, 3, 4, iHour); }
};

TEST_F(DBPlaylistContentsImportGuiTest, ADayFileGivesTwentyFourHoursOfTheCurrentStation)
{
    // Split at titles with "News", the file gives hour 0 "a", hour 1 "News one" and "b", and hour
    // 2 "News two" and "c"; the other 21 hours are empty but still count towards the 24.
    const QString day
        = WriteM3U(QStringLiteral("2026-03-04.m3u"), { "a", "News one", "b", "News two", "c" });
    AnswerFiles({ day });
    // The QPointer turns null if the timer is deleted elsewhere, so the delete after the import is
    // harmless either way.
    QPointer<QTimer> select
        = WhenShown<TDBPlaylistImportSelectFilesForm>([&](TDBPlaylistImportSelectFilesForm* iForm) {
              EXPECT_EQ(iForm->windowTitle(), QStringLiteral("Import Playlist Contents"));
              EXPECT_EQ(iForm->cbImportStyle->currentText(), QStringLiteral("One file per day"));
              EXPECT_EQ(iForm->cbHourSplitMode->currentText(), QStringLiteral("Automatic"));
              EXPECT_EQ(iForm->cbHourSplitMode->count(), 8);
              EXPECT_FALSE(iForm->btnOk->isEnabled());
              QTest::mouseClick(iForm->btnSelectFiles, Qt::LeftButton);
              EXPECT_TRUE(iForm->btnOk->isEnabled());
              EXPECT_EQ(iForm->lbFiles->count(), 1);
              EXPECT_FALSE(iForm->lblFileFormat->text().isEmpty());
              Choose(iForm->cbHourSplitMode, QStringLiteral("Title"));
              QTest::keyClicks(iForm->edHourSplitParameter, QStringLiteral("News"));
              QTest::mouseClick(iForm->btnOk, Qt::LeftButton);
          });
    // Expectations inside a callback that is never called cannot fail, so the count proves that
    // the preview appeared.
    int previewed = 0;
    QPointer<QTimer> preview
        = WhenShown<TDBSchedulerPreviewForm>([&](TDBSchedulerPreviewForm* iForm) {
              ++previewed;
              EXPECT_EQ(iForm->vstSlots->topLevelItemCount(), 1);
              // An empty tree would give a null item here, so the children are counted only when
              // the day is there.
              if (iForm->vstSlots->topLevelItemCount() == 1) {
                  EXPECT_EQ(iForm->vstSlots->topLevelItem(0)->childCount(), 24);
              }
              QTest::mouseClick(iForm->btnOk, Qt::LeftButton);
          });
    EXPECT_TRUE(ImportDBPlaylistContents(nullptr, fAccess, Instance(), 0, QStringLiteral("1")));
    delete select;
    delete preview;
    EXPECT_EQ(TakeShownMessage(), QString());
    EXPECT_EQ(previewed, 1);
    EXPECT_EQ(StoredTitles(QStringLiteral("1"), At(0)), QStringList { "a" });
    EXPECT_EQ(StoredTitles(QStringLiteral("1"), At(1)), (QStringList { "News one", "b" }));
    EXPECT_EQ(StoredTitles(QStringLiteral("1"), At(2)), (QStringList { "News two", "c" }));
    // The same hour read for another station stays empty, so the import wrote only to the station
    // it was given.
    EXPECT_TRUE(StoredTitles(fSecond, At(1)).isEmpty());
    // The preferences hold short names, not the texts shown in the boxes: "Day" for "One file per
    // day".
    EXPECT_EQ(Preferred("ImportStyle"), QStringLiteral("Day"));
    EXPECT_EQ(Preferred("HourSplitMode"), QStringLiteral("Title"));
    EXPECT_EQ(Preferred("HourSplitParameter"), QStringLiteral("News"));
    EXPECT_EQ(Preferred("FilterIndex"),
        QString::number(M3UIndex(TDBPlaylistImportSelection(Instance()).Filter())));
}

TEST_F(DBPlaylistContentsImportGuiTest, RefusedImportsStoreNothing)
{
    struct TCase {
        const char* Name;
        const char* Style;
        const char* File;
        // A text ending in a space is a beginning, after which the full path of the file is
        // expected; any other text must match whole.
        QString Error;
    };
    const TCase cases[] = {
        // A stored block style is offered again; the import refuses it.
        { "block", "Block", "2026-03-04-06-1.m3u",
            QStringLiteral("Block-level import is not supported.") },
        { "no date", "Hour", "morning.m3u",
            QStringLiteral("Cannot determine date/time from filename: ") },
    };
    for (const TCase& c : cases) {
        fConfig->WriteString(QStringLiteral("preferences"), QStringLiteral("DBPlaylistImport"),
            QStringLiteral("ImportStyle"), QLatin1String(c.Style));
        const QString file = WriteM3U(QLatin1String(c.File), { "x" });
        AnswerFiles({ file });
        QPointer<QTimer> select = WhenShown<TDBPlaylistImportSelectFilesForm>(
            [&](TDBPlaylistImportSelectFilesForm* iForm) {
                QTest::mouseClick(iForm->btnSelectFiles, Qt::LeftButton);
                QTest::mouseClick(iForm->btnOk, Qt::LeftButton);
            });
        // The call answers true even though the import is refused. The error is reported
        // separately and may come later, hence the wait of up to five seconds below.
        EXPECT_TRUE(ImportDBPlaylistContents(nullptr, fAccess, Instance(), 0, QStringLiteral("1")));
        delete select;
        QString error;
        // The message is assigned inside the condition because it is taken when read; the text
        // that ends the wait is the one compared next.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !(error = TakeShownMessage()).isEmpty(); }, 5000))
            << c.Name;
        EXPECT_EQ(error, c.Error + (c.Error.endsWith(u' ') ? file : QString())) << c.Name;
        // This is 06:00 on the day in the block file's name, the hour that name spells out.
        EXPECT_TRUE(StoredTitles(QStringLiteral("1"), At(6)).isEmpty()) << c.Name;
    }

    TDBPlaylistImportSelection selection(Instance());
    // Valid indexes run from 1 to FormatCount(), so these two are the nearest values outside on
    // either side.
    for (const int index : { 0, selection.FormatCount() + 1 }) {
        selection.FilterIndex = index;
        try {
            selection.CreateImporter();
            ADD_FAILURE() << index;
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Invalid file format.")) << index;
        }
    }
}

TEST_F(DBPlaylistContentsImportGuiTest, CancelInTheOpenDialogKeepsTheEarlierFiles)
{
    // A stored index beyond the formats reaches the open dialog as it is.
    fConfig->WriteInteger(QStringLiteral("preferences"), QStringLiteral("DBPlaylistImport"),
        QStringLiteral("FilterIndex"), 99);
    // The form is shown without the import around it, so the test can press its button twice and
    // look at it in between.
    TDBPlaylistImportSelectFilesForm form(nullptr, fAccess, Instance());
    form.show();
    TFileDialogRequest asked;
    AnswerFiles({ WriteM3U(QStringLiteral("2026-03-04.m3u"), { "a" }) }, &asked);
    QTest::mouseClick(form.btnSelectFiles, Qt::LeftButton);
    EXPECT_EQ(asked.FilterIndex, 99);
    EXPECT_TRUE(asked.Multiple);
    const QString format = form.lblFileFormat->text();
    EXPECT_FALSE(format.isEmpty());
    // An empty list makes the runner answer that the dialog was not accepted.
    AnswerFiles({});
    QTest::mouseClick(form.btnSelectFiles, Qt::LeftButton);
    EXPECT_EQ(form.lbFiles->count(), 1);
    EXPECT_EQ(form.lblFileFormat->text(), format);
    EXPECT_TRUE(form.btnOk->isEnabled());
}

} // namespace
