// The batch import dialog driven by mouse and keyboard: the split rule's own controls,
// the check of the title text, generating the hours, and a save over a stored hour that
// asks first and keeps the hour on Skip.

#include "BatchSaveGuiSupport.h"
#include "DBLibraryGuiTest.h"
#include "../GuiApplication.h"
#include "../WhenShown.h"

#include "gui/database/dialogs/DBBatchPlaylistImportForm.h"

#include "core/FactoryIntf.h"
#include "playlist/intf/PlaylistIntf.h"
#include "playlist/intf/PlaylistVersionInfoIntf.h"
#include "support/QtPrinters.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimeEdit>

namespace {

// Splits loaded playlists into hours through the import dialog and saves them into a library where
// one of those hours is taken. Hour builds the input from titles, Choose sets the split rule, and
// Stored reads the saved hours back from the library rather than from the dialog. The occupied
// hour must be saved before the dialog's OK is pressed, or there is nothing to ask about.
class DBBatchPlaylistImportGuiTest : public DBLibraryGuiTest {
protected:
    Ref<IPlaylist> Hour(const QStringList& iTitles)
    {
        const Ref<IPlaylist> hour = fInstance->Instance()->GetFactory()->CreatePlaylist();
        for (const QString& title : iTitles)
            hour->Add(fAccess->CreatePlaylistItem(AddItem(title, 600), false));
        return hour;
    }
    QStringList Stored(TDateTime iSlot) { return StoredHourTitles(fAccess, iSlot); }
    // Picks the entry of the combo box by keyboard, from the first entry down.
    static void Choose(QComboBox* iBox, const QString& iText)
    {
        iBox->setFocus();
        QTest::keyClick(iBox, Qt::Key_Home);
        // Stopping at the last entry keeps a missing text from looping forever; the checks after
        // the call then fail instead.
        while (iBox->currentText() != iText && iBox->currentIndex() < iBox->count() - 1)
            QTest::keyClick(iBox, Qt::Key_Down);
    }

    TGuiModuleInstance fGui;
};

TEST_F(DBBatchPlaylistImportGuiTest, NoPlaylistsIsRefusedBeforeTheWindow)
{
    // The constructor itself throws on an empty list, so no window exists that would have to be
    // closed.
    try {
        TDBBatchPlaylistImportForm form(
            nullptr, 0, 0, {}, QStringLiteral("1"), fAccess, fGui.Self());
        ADD_FAILURE() << "made";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("No playlists."));
    }
}

TEST_F(DBBatchPlaylistImportGuiTest, GeneratesByTheRuleAndAsksBeforeReplacingAStoredHour)
{
    const TDateTime first = EncodeDateTime(2024, 3, 5, 12);
    // A TDateTime counts days, so 1.0 / 24 is one hour: this fills 13:00, the second of the hours
    // generated below.
    fAccess->SavePlaylist(QStringLiteral("1"), first + 1.0 / 24, 0, Hour({ "Kept" }));
    // Two inputs whose seam falls between "b" and "c", which is no split point for the title rule.
    TDBBatchPlaylistImportForm form(nullptr, 0, first,
        { Hour({ "a", "News at one", "b" }), Hour({ "c", "Newsflash" }) }, QStringLiteral("1"),
        fAccess, fGui.Self());
    form.show();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Playlist Import"));
    EXPECT_EQ(form.lblInputPlaylistCount->text(), QStringLiteral("2 playlists have been loaded"));
    EXPECT_EQ(form.cbSplitType->currentText(), QStringLiteral("Don't split"));
    EXPECT_EQ(form.cbOutputHour->currentIndex(), 12);
    // OK stays disabled until something has been generated, as there is nothing to save before
    // that.
    EXPECT_FALSE(form.btnOk->isEnabled());

    // Each rule shows its own control.
    Choose(form.cbSplitType, QStringLiteral("Duration"));
    EXPECT_TRUE(form.dtpSplitDuration->isVisible());
    EXPECT_FALSE(form.edSplitText->isVisible());
    Choose(form.cbSplitType, QStringLiteral("Title"));
    EXPECT_FALSE(form.dtpSplitDuration->isVisible());
    EXPECT_TRUE(form.edSplitText->isVisible());

    // A title rule needs its text.
    QTest::mouseClick(form.btnOutputGenerate, Qt::LeftButton);
    QString error;
    EXPECT_TRUE(QTest::qWaitFor([&] { return !(error = TakeShownMessage()).isEmpty(); }, 5000));
    EXPECT_EQ(error, QStringLiteral("Please enter some text to be used for splitting."));
    EXPECT_FALSE(form.btnOk->isEnabled());

    QTest::keyClicks(form.edSplitText, QStringLiteral("news"));
    QTest::mouseClick(form.btnOutputGenerate, Qt::LeftButton);
    // "news" matches without regard to case and begins a new playlist: "a", then "News at one"
    // with "b" and "c", then "Newsflash". The seam between the inputs does not split, or there
    // would be four.
    EXPECT_EQ(form.lblOutputStatus->text(), QStringLiteral("3 playlists have been generated"));
    ASSERT_EQ(form.cbOutputPlaylist->count(), 3);
    EXPECT_EQ(form.cbOutputPlaylist->itemText(1),
        FormatDateTime(QStringLiteral("dddddd t"), first + 1.0 / 24));
    EXPECT_TRUE(form.btnOk->isEnabled());

    // 13:00 is stored already: asked, and Skip keeps it.
    int asked = 0;
    // Set up before the click on OK, because the question is answered while that click is still
    // being handled.
    QPointer<QTimer> answer = WhenShown<QMessageBox>([&](QMessageBox* iBox) {
        ++asked;
        EXPECT_EQ(iBox->text(), QStringLiteral("Overwrite existing playlists"));
        for (QAbstractButton* b : iBox->buttons())
            if (b->text() == QStringLiteral("Skip"))
                QTest::mouseClick(b, Qt::LeftButton);
    });
    QTest::mouseClick(form.btnOk, Qt::LeftButton);
    // The QPointer turns null if the timer has already deleted itself, and deleting null does
    // nothing.
    delete answer;
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(Stored(first), (QStringList { "a" }));
    EXPECT_EQ(Stored(first + 1.0 / 24), (QStringList { "Kept" }));
    // Skip leaves out the one hour and not the rest: the hour after it is still saved.
    EXPECT_EQ(Stored(first + 2.0 / 24), (QStringList { "Newsflash" }));
}

} // namespace
