// The batch save's question when an hour is stored already, answered by mouse in the box
// as a user answers it: the buttons and the "Remember decision" check box decide which
// stored hours stay.

#include "BatchSaveGuiSupport.h"
#include "DBLibraryGuiTest.h"
#include "../WhenShown.h"

#include "gui/database/dialogs/SlotOverwritePrompt.h"

#include "core/FactoryIntf.h"
#include "playlist/intf/PlaylistIntf.h"
#include "playlist/intf/PlaylistVersionInfoIntf.h"
#include "support/QtPrinters.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QMessageBox>
#include <QTest>

namespace {

// Stored hours are set against a batch of new ones, and the box that comes up in between is
// answered by real clicks. Each case stores two old hours, arms a handler for the next message box
// and runs SaveSlotPlaylists, whose callback passes the question on to the prompt. The handler
// must be armed before the question is put, since the save goes on only with the answer.
// Afterwards the titles read back from the database tell which playlist each hour kept.
class SlotOverwritePromptGuiTest : public DBLibraryGuiTest {
protected:
    Ref<IPlaylist> Hour(const QString& iTitle)
    {
        const Ref<IPlaylist> hour = fInstance->Instance()->GetFactory()->CreatePlaylist();
        hour->Add(fAccess->CreatePlaylistItem(AddItem(iTitle, 60), false));
        return hour;
    }
    QStringList Stored(TDateTime iSlot) { return StoredHourTitles(fAccess, iSlot); }
    static QAbstractButton* Button(QMessageBox* iBox, const QString& iText)
    {
        // The label is compared whole, including any "&" of a shortcut; without a match the caller
        // gets null.
        for (QAbstractButton* b : iBox->buttons())
            if (b->text() == iText)
                return b;
        return nullptr;
    }
};

TEST_F(SlotOverwritePromptGuiTest, TheClickedAnswerAndItsRememberDecide)
{
    struct TCase {
        const char* Button;
        bool Remember;
        int Shown;
        QStringList Hour6, Hour7, Hour8;
    };
    const QStringList old6 { "Old 6" }, old7 { "Old 7" }, new6 { "New 6" }, new7 { "New 7" },
        new8 { "New 8" }, none;
    // Hours 6 and 7 are stored beforehand and hour 8 is free. "Skip" still saves hour 8, and
    // without the check box it has to be clicked once for each stored hour, so two boxes are
    // shown. "Cancel" ends the whole batch: even the free hour 8 stays empty.
    const TCase cases[] = {
        { "Skip", true, 1, old6, old7, new8 },
        { "Skip", false, 2, old6, old7, new8 },
        { "Overwrite", true, 1, new6, new7, new8 },
        { "Cancel", false, 1, old6, old7, none },
    };
    // Each case gets its own date, from 4 to 7 March 2024, so no hour saved by an earlier case
    // counts as stored.
    int day = 0;
    for (const TCase& c : cases) {
        const auto slot = [&](int iHour) { return EncodeDateTime(2024, 3, 4 + day, iHour); };
        fAccess->SavePlaylist(QStringLiteral("1"), slot(6), 0, Hour("Old 6"));
        fAccess->SavePlaylist(QStringLiteral("1"), slot(7), 0, Hour("Old 7"));
        const TDBSlotPlaylists list { { QStringLiteral("1"), slot(6), Hour("New 6") },
            { QStringLiteral("1"), slot(7), Hour("New 7") },
            { QStringLiteral("1"), slot(8), Hour("New 8") } };
        int shown = 0;
        QString text;
        std::function<void(QMessageBox*)> answer = [&](QMessageBox* iBox) {
            ++shown;
            // Only the first box's text is kept, which is why the check below expects the time of
            // hour 6.
            if (text.isEmpty())
                text = iBox->text() + u'|' + iBox->informativeText();
            // Without a position the click would land in the centre of the widget; this point is
            // near its left edge, where the check indicator is.
            if (c.Remember)
                QTest::mouseClick(iBox->checkBox(), Qt::LeftButton, {}, QPoint(6, 6));
            QTest::mouseClick(Button(iBox, QString::fromLatin1(c.Button)), Qt::LeftButton);
        };
        QPointer<QTimer> first = WhenShown<QMessageBox>(answer);
        QPointer<QTimer> second;
        const TSlotOverwriteQuestion prompt = SlotOverwritePrompt(nullptr);
        int asked = 0;
        SaveSlotPlaylists(
            fInstance->Instance(), fAccess, 0, list, false,
            [&](const QString& iText) {
                // The first question is already covered by the handler armed above. A repeated one
                // needs a new handler, armed just before the prompt opens its box.
                if (asked++ > 0)
                    second = WhenShown<QMessageBox>(answer);
                return prompt(iText);
            },
            nullptr);
        // A timer that is already gone has left its QPointer null, and deleting null does nothing.
        // One still waiting has to go here, because its handler refers to variables of this pass
        // of the loop.
        delete first;
        delete second;
        EXPECT_EQ(shown, c.Shown) << c.Button;
        EXPECT_EQ(text,
            "Overwrite existing playlists|The playlist for "
                + FormatDateTime(QStringLiteral("dddddd t"), slot(6))
                + " already exists in the database. Overwrite it?")
            << c.Button;
        EXPECT_EQ(Stored(slot(6)), c.Hour6) << c.Button;
        EXPECT_EQ(Stored(slot(7)), c.Hour7) << c.Button;
        EXPECT_EQ(Stored(slot(8)), c.Hour8) << c.Button;
        ++day;
    }
}

} // namespace
