// The General, Attributes and Cartwall Page pages of the item properties dialog: what
// they load from the edited clone and what a commit writes back into it.

#include "../ConfigGuiFixture.h"

#include "gui/editors/AttributesEditPlaylistItemPageForm.h"
#include "gui/editors/CartwallPageEditPlaylistItemPageForm.h"
#include "gui/editors/GeneralEditPlaylistItemPageForm.h"
#include "gui/framework/EditAttributesForm.h"

#include "gui/framework/PlaylistFileDialogs.h"

#include "playlist/BreakPlaylistItem.h"
#include "playlist/CartwallPagePlaylistItem.h"
#include "playlist/FilePlaylistItem.h"

#include "core/StringsIntf.h"

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace {

// Puts the icon folder under the fixture's own root, so the tests can create icon files there and
// tell a path inside the folder from one beside it.
class TIconFolderInstance : public TConfigGuiInstance {
public:
    QString GetIconFolder() override { return fRoot.Path() + QStringLiteral("/Icons"); }
};

// One file item serves the whole fixture. General() passes it as both item arguments of LoadItem,
// so whatever a page writes, at once or in SaveItem, can be read straight back from fItem.
class ItemPagesGuiTest : public ConfigGuiTest {
protected:
    void SetUp() override
    {
        ConfigGuiTest::SetUp();
        QDir(fInstance.fRoot.Path()).mkpath(QStringLiteral("Icons/news"));
        fItem = Ref<TFilePlaylistItem>(NewObject<TFilePlaylistItem>(fInstance.Self()));
        fItem->SetFilename(QStringLiteral("/music/song.wav"));
        fItem->SetTitle(QStringLiteral("Golden Hour"));
        // The quarter second does not show in the hh:mm:ss text, so a save that wrote the text
        // back unasked would turn 185.25 into 185 and be noticed.
        fItem->SetDuration(185.25);
        fItem->SetColor(0x0000FF);
        fItem->GetAttributes()->Add(QStringLiteral("Mood=Calm"));
    }
    void TearDown() override
    {
        // The runner is set through a free function and outlives a test body. The cartwall test
        // installs one that refers to its own locals, so it has to go before the next test can
        // open a dialog.
        SetFileDialogRunner({});
        ConfigGuiTest::TearDown();
    }
    Ref<IPlaylistItem> Item() { return Ref<IPlaylistItem>(fItem.get()); }
    std::unique_ptr<TGeneralEditPlaylistItemPageForm> General(const Ref<IPlaylistItem>& iItem)
    {
        // The page has no parent widget, so the returned unique_ptr is its only owner.
        auto page = std::make_unique<TGeneralEditPlaylistItemPageForm>(nullptr, fInstance.Self());
        page->LoadItem(iItem, {}, iItem, {});
        return page;
    }
    // setText alone does not emit editingFinished, which Qt sends on Return or loss of focus. The
    // signal is sent by hand so that the page normalises the text as it would after real typing.
    static void Type(QLineEdit* iEdit, const QString& iText)
    {
        iEdit->setText(iText);
        emit iEdit->editingFinished();
    }
    // The folder must exist already, since QImage::save creates none; the file format follows from
    // the suffix. Returns the full path, ready to be given to ChooseFile.
    QString WriteIcon(const QString& iRelative)
    {
        const QString path = fInstance.fRoot.Path() + QLatin1Char('/') + iRelative;
        QImage image(16, 16, QImage::Format_RGB32);
        image.fill(Qt::red);
        image.save(path);
        return path;
    }
    void ChooseFile(const QString& iPath)
    {
        // The path is captured by value because the runner is called later, when a button is
        // clicked, and iPath may be gone by then.
        SetFileDialogRunner([iPath](const TFileDialogRequest&) {
            TFileDialogResult result;
            result.Accepted = true;
            result.Files = { iPath };
            return result;
        });
    }

    TIconFolderInstance fInstance;
    Ref<TFilePlaylistItem> fItem;
};

TEST_F(ItemPagesGuiTest, TheDurationTextRoundTripsAndIsWrittenOnlyWhenChanged)
{
    auto page = General(Item());
    EXPECT_EQ(page->edDuration->text(), QStringLiteral("00:03:05"));
    page->SaveItem();
    EXPECT_DOUBLE_EQ(fItem->GetDuration(), 185.25) << "an unchanged text keeps the fractions";

    struct TCase {
        const char* Typed;
        const char* Shown;
        double Seconds;
    };
    // Typed text is rounded to whole seconds and shown as hh:mm:ss: "3:07.4" becomes 187, and
    // "1:02:03.6" is 3723.6 and becomes 3724. A bare number counts as seconds, and text that is no
    // time becomes 0 instead of keeping the old value.
    const TCase cases[] = {
        { "3:07.4", "00:03:07", 187 },
        { "95", "00:01:35", 95 },
        { "1:02:03.6", "01:02:04", 3724 },
        { "later", "00:00:00", 0 },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Typed);
        Type(page->edDuration, QString::fromLatin1(c.Typed));
        EXPECT_EQ(page->edDuration->text(), QString::fromLatin1(c.Shown));
        page->SaveItem();
        EXPECT_DOUBLE_EQ(fItem->GetDuration(), c.Seconds);
    }

    // A new duration of the item is shown, and counts as loaded; not with the option that
    // keeps the duration.
    fItem->SetDuration(200.7);
    // 200.7 rounds to 201 seconds, hence 00:03:21. The save after it must leave 200.7 alone, which
    // shows that the refreshed text also became the one later edits are compared with.
    page->ItemChange(cdPIDuration);
    EXPECT_EQ(page->edDuration->text(), QStringLiteral("00:03:21"));
    page->SaveItem();
    EXPECT_DOUBLE_EQ(fItem->GetDuration(), 200.7);
    // With this option set, the change to 10 seconds must not reach the edit, so the text of the
    // previous step stays.
    fItem->SetOptions(TPlaylistItemOptions { pioDontUpdateDuration });
    fItem->SetDuration(10);
    page->ItemChange(cdPIDuration);
    EXPECT_EQ(page->edDuration->text(), QStringLiteral("00:03:21"));

    // An item whose duration cannot be edited shows it disabled and never writes it.
    Ref<TBreakPlaylistItem> pause(NewObject<TBreakPlaylistItem>(fInstance.Self()));
    pause->SetDuration(12);
    auto other = General(Ref<IPlaylistItem>(static_cast<IPlaylistItem*>(pause.get())));
    EXPECT_FALSE(other->edDuration->isEnabled());
    // setText works on a disabled edit too. The text therefore does differ from the loaded one,
    // and only the page's own check in SaveItem keeps the 12 seconds.
    other->edDuration->setText(QStringLiteral("00:00:30"));
    other->SaveItem();
    EXPECT_DOUBLE_EQ(pause->GetDuration(), 12);
}

TEST_F(ItemPagesGuiTest, TitleEditsReachTheCloneAtOnceAndAClearedColourStoresNone)
{
    auto page = General(Item());
    EXPECT_TRUE(page->btnColorClear->isEnabled());
    EXPECT_TRUE(page->pnlColor->text().isEmpty());
    // The key goes to the end of the loaded title. No SaveItem follows, so the new title can only
    // have come from the edit's own change handling.
    QTest::keyClicks(page->edTitle, QStringLiteral("!"));
    EXPECT_EQ(fItem->GetTitle(), QStringLiteral("Golden Hour!"));
    EXPECT_EQ(fItem->GetColor(), 0x0000FF) << "the colour waits for the commit";

    QTest::mouseClick(page->btnColorClear, Qt::LeftButton);
    EXPECT_FALSE(page->btnColorClear->isEnabled());
    EXPECT_EQ(page->pnlColor->text(), QStringLiteral("(not set)"));
    EXPECT_EQ(fItem->GetColor(), 0x0000FF);
    page->SaveItem();
    // No colour has a value of its own; 0 would not do, as that is black.
    EXPECT_EQ(fItem->GetColor(), 0x1FFFFFFF);

    // Stands in for the colour dialog: the colour is handed over by reference and true means it
    // was accepted.
    page->SetColorChooser([](QColor& ioColor) {
        ioColor = QColor(0x10, 0x20, 0x30);
        return true;
    });
    QTest::mouseClick(page->btnColorSelect, Qt::LeftButton);
    EXPECT_TRUE(page->btnColorClear->isEnabled());
    page->SaveItem();
    // The stored colour has red in its lowest byte, so red 0x10, green 0x20 and blue 0x30 give
    // 0x302010.
    EXPECT_EQ(fItem->GetColor(), 0x302010);
}

TEST_F(ItemPagesGuiTest, AnIconInTheIconFolderIsStoredRelativeAndShiftEmbedsIt)
{
    auto page = General(Item());
    const QString inside = WriteIcon(QStringLiteral("Icons/news/flash.png"));
    ChooseFile(inside);
    // Without Shift only a reference is stored. For a file below the icon folder it is relative to
    // that folder, subfolder included, and the icon data stays empty.
    QTest::mouseClick(page->btnIconSelect, Qt::LeftButton);
    EXPECT_EQ(fItem->GetIconFilename(), QStringLiteral("news/flash.png"));
    EXPECT_TRUE(fItem->GetIconData().isEmpty());
    EXPECT_FALSE(page->pbIcon->pixmap().isNull()) << "the icon is shown from the folder";

    // A folder whose name merely begins like the icon folder's is not inside it.
    QDir(fInstance.fRoot.Path()).mkpath(QStringLiteral("Icons2"));
    // The path starts with the same characters as the icon folder's, so a plain prefix comparison
    // would accept it. It must count as outside and keep its full path.
    const QString outside = WriteIcon(QStringLiteral("Icons2/flash.png"));
    ChooseFile(outside);
    QTest::mouseClick(page->btnIconSelect, Qt::LeftButton);
    EXPECT_EQ(fItem->GetIconFilename(), outside);

    ChooseFile(inside);
    // With Shift the item carries the icon itself: the bytes of the file unchanged, and just the
    // bare file name without "news/".
    QTest::mouseClick(page->btnIconSelect, Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(fItem->GetIconFilename(), QStringLiteral("flash.png"));
    QFile file(inside);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(fItem->GetIconData(), file.readAll());

    // At this point both name and data are filled, so the click has to empty each of them as well
    // as the picture.
    QTest::mouseClick(page->btnIconClear, Qt::LeftButton);
    EXPECT_TRUE(fItem->GetIconFilename().isEmpty());
    EXPECT_TRUE(fItem->GetIconData().isEmpty());
    EXPECT_TRUE(page->pbIcon->pixmap().isNull());

    // Called directly with Windows paths, so backslashes and the differing letter case of drive
    // and folder are covered on whatever platform the test runs.
    EXPECT_EQ(IconFilenameFor(QStringLiteral("C:\\Icons"), QStringLiteral("c:\\icons\\a.png")),
        QStringLiteral("a.png"));
}

TEST_F(ItemPagesGuiTest, TheAttributesPageKeepsExactlyTheAttributesShown)
{
    auto general = General(Item());
    TAttributesEditPlaylistItemPageForm attributes(nullptr, fInstance.Self());
    EXPECT_TRUE(attributes.SupportsItem(Item(), {}));
    attributes.LoadItem(Item(), {}, Item(), {});
    QTableWidget* table = attributes.Editor()->vleOtherAttributes;
    ASSERT_EQ(table->rowCount(), 2) << "the item's attribute and an empty row";
    // Column 0 holds the names and column 1 the values. Filling the empty last row makes the table
    // append another one, so there is room for a further attribute.
    table->item(0, 1)->setText(QStringLiteral("Bright"));
    table->item(1, 0)->setText(QStringLiteral("Tempo"));
    table->item(1, 1)->setText(QStringLiteral("Fast"));
    EXPECT_EQ(table->rowCount(), 3) << "a new empty row";

    // Saved in page order: the General page empties the list, the Attributes page fills it.
    general->SaveItem();
    attributes.SaveItem();
    // The empty third row leaves no trace in the list, and each entry ends with CR LF, the last
    // one too.
    EXPECT_EQ(fItem->GetAttributes()->GetText(), QStringLiteral("Mood=Bright\r\nTempo=Fast\r\n"));
}

// The page is offered for an item naming a cartwall page only; its file name is chosen
// in the open dialog (a cancelled one leaves the text) and saved on commit.
TEST_F(ItemPagesGuiTest, TheCartwallPagePageEditsThePageFile)
{
    Ref<TCartwallPagePlaylistItem> item(NewObject<TCartwallPagePlaylistItem>(fInstance.Self()));
    item->SetFilename(QStringLiteral("/pages/old.qcp"));
    const Ref<IPlaylistItem> pageItem(static_cast<IPlaylistItem*>(item.get()));
    TCartwallPageEditPlaylistItemPageForm page(nullptr, fInstance.Self());
    EXPECT_TRUE(page.SupportsItem(pageItem, {}));
    EXPECT_FALSE(page.SupportsItem(Item(), {}));
    page.LoadItem(pageItem, {}, pageItem, {});
    EXPECT_EQ(page.edFilename->text(), "/pages/old.qcp");

    QStringList asked;
    QString answer;
    // Captures by reference, so the test can change the answer between two calls and read what was
    // asked. An empty answer plays the part of a cancelled dialog.
    SetFileDialogRunner([&](const TFileDialogRequest& iRequest) {
        asked << iRequest.Title + '|' + iRequest.FileName;
        TFileDialogResult result;
        result.Accepted = !answer.isEmpty();
        if (result.Accepted)
            result.Files << answer;
        return result;
    });
    page.SelectFilename();
    EXPECT_EQ(page.edFilename->text(), "/pages/old.qcp");
    answer = QStringLiteral("/pages/new.qcp");
    page.SelectFilename();
    // Both requests start from the old name: the cancelled dialog changed nothing, and the second
    // one was asked before its answer reached the edit.
    EXPECT_EQ(asked, QStringList({ "Open Page|/pages/old.qcp", "Open Page|/pages/old.qcp" }));
    EXPECT_EQ(item->GetFilename(), "/pages/old.qcp");
    page.SaveItem();
    EXPECT_EQ(item->GetFilename(), "/pages/new.qcp");
}

} // namespace
