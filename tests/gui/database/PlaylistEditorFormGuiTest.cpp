// The playlist editor page as the external-items position's dialog embeds it, on the
// program's class factory with the editors' item properties dialog installed: "Load..."
// and "Save As..." wait for a playlist; a new item (from the Add menu or by URL) is added
// only when its properties dialog is closed with OK; an empty URL adds nothing and opens
// nothing; a saved playlist loaded back replaces the content of the same playlist object;
// the external position's dialog writes its edited copy back on OK only.

#include "DBLibraryGuiTest.h"
#include "../GuiApplication.h"
#include "../WhenShown.h"

#include "gui/database/dialogs/DBTemplateItemConfigClasses.h"
#include "gui/database/dialogs/ExternalDBTemplateItemConfigForm.h"
#include "gui/database/dialogs/PlaylistEditorForm.h"
#include "gui/editors/EditPlaylistItemForm.h"
#include "gui/editors/EditorServices.h"

#include "gui/framework/ConfigFormAdapter.h"
#include "gui/framework/PlaylistFileDialogs.h"

#include "scheduler/model/ExternalDBTemplateItem.h"

#include "playlist/intf/ContainerItemIntf.h"
#include "playlist/DummyPlaylistItem.h"

#include "core/InstanceObject.h"
#include "playlist/intf/PlaylistItemIntf.h"
#include "playlist/intf/PlaylistListIntf.h"

#include <QAction>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include <memory>

namespace {

// Answers to dialogs are armed before the action that opens them, since the tests look at the
// outcome directly after the trigger.
class PlaylistEditorFormGuiTest : public DBLibraryGuiTest {
protected:
    void SetUp() override
    {
        DBLibraryGuiTest::SetUp();
        // The GUI instance is given a plain pointer to the library's factory, which is why
        // TearDown sets it back to null before the base fixture takes the library down.
        fGui.UseFactory(&fInstance->Factory());
        TEditorServices::RegisterClasses(fInstance->Factory());
        // The kinds a user adds by hand, as the core module files them.
        fInstance->Factory().RegisterClass(IAddablePlaylistItem::IID,
            TInstanceObject::CreateAdapter(TDummyPlaylistItem::ClassInfo()), 0);
        RegisterDBTemplateItemConfigClasses(fInstance->Factory());
        fEditors.Install(fGui.Self());
    }
    void TearDown() override
    {
        // The runner is set through a free function and does not belong to a fixture object.
        // Clearing it here also covers a test that ended early on a failed ASSERT.
        SetFileDialogRunner({});
        fEditors.Uninstall();
        fGui.UseFactory(nullptr);
        DBLibraryGuiTest::TearDown();
    }
    // The caller owns the page. A null playlist skips SetList, which gives a shown page without
    // any list.
    std::unique_ptr<TPlaylistEditorForm> NewPage(const Ref<IPlaylist>& iPlaylist)
    {
        std::unique_ptr<TPlaylistEditorForm> page(TBaseConfigPageForm::New<TPlaylistEditorForm>(
            nullptr, QStringLiteral("PlaylistEditorTest"), fGui.Self()));
        if (iPlaylist)
            page->SetList(Ref<IBaseList>(iPlaylist.get()));
        page->resize(600, 400);
        page->show();
        return page;
    }
    // The Add menu's entry of the kind.
    static QAction* AddEntry(TPlaylistEditorForm& iPage, const QString& iCaption)
    {
        // Menu texts may carry an ampersand for the keyboard shortcut, so it is taken out before
        // comparing. text() returns a copy, and the menu itself keeps its caption.
        for (QAction* action : iPage.AddMenu()->actions())
            if (action->text().remove(u'&') == iCaption)
                return action;
        // Null means that no entry has this caption; callers have to check it or be sure that the
        // kind is registered.
        return nullptr;
    }
    // Closes the next item properties dialog with OK or Cancel.
    static void AnswerProperties(bool iOK, QString iTitle = {})
    {
        // The values are captured by copy because the handler runs after this function has
        // returned.
        WhenShown<TEditPlaylistItemForm>([iOK, iTitle](TEditPlaylistItemForm* iForm) {
            (iOK ? iForm->btnOk : iForm->btnCancel)->click();
        });
    }
    static void AnswerURL(const QString& iURL)
    {
        // This only arms the answer for the input box. A properties dialog that follows needs its
        // own AnswerProperties before the trigger.
        WhenShown<QInputDialog>([iURL](QInputDialog* iBox) {
            iBox->setTextValue(iURL);
            iBox->accept();
        });
    }

    TGuiModuleInstance fGui;
    TEditorServices fEditors;
};

TEST_F(PlaylistEditorFormGuiTest, LoadAndSaveWaitForAPlaylist)
{
    const auto page = NewPage({});
    EXPECT_EQ(page->windowTitle(), QStringLiteral("Playlist Editor"));
    EXPECT_FALSE(page->acLoad->isEnabled());
    EXPECT_FALSE(page->acSaveAs->isEnabled());
    // The list arrives after the page is already shown, so the two actions have to react to
    // SetList and not just to the state at creation.
    page->SetList(Ref<IBaseList>(fInstance->Factory().CreatePlaylist().get()));
    EXPECT_TRUE(page->acLoad->isEnabled());
    EXPECT_TRUE(page->acSaveAs->isEnabled());
}

TEST_F(PlaylistEditorFormGuiTest, ANewItemIsAddedOnlyWhenItsDialogSaysOK)
{
    const Ref<IPlaylist> playlist = fInstance->Factory().CreatePlaylist();
    const auto page = NewPage(playlist);
    QAction* dummy = AddEntry(*page, QStringLiteral("Dummy"));
    QStringList entries;
    // The captions are collected only for the message below, to show what the menu did hold if
    // "Dummy" is not found.
    for (QAction* action : page->AddMenu()->actions())
        entries << action->text();
    ASSERT_TRUE(dummy) << qPrintable(entries.join(u','));
    // value() gives null for an index beyond the end, so a menu that is too short fails the
    // comparison instead of stopping the program.
    EXPECT_EQ(page->AddMenu()->actions().value(0), page->acInsertFiles);
    EXPECT_EQ(page->AddMenu()->actions().value(1), page->acInsertURL);

    // Cancel comes first and OK second on the same action: the count stays 0, then becomes 1, so
    // the closing button alone makes the difference.
    AnswerProperties(false);
    dummy->trigger();
    EXPECT_EQ(playlist->GetCount(), 0);
    AnswerProperties(true);
    dummy->trigger();
    EXPECT_EQ(playlist->GetCount(), 1);

    // By URL: the properties dialog first, Cancel adds nothing.
    AnswerURL(QStringLiteral("http://example.org/news.mp3"));
    // Two answers now wait at once, each for its own window class: the input box takes the URL,
    // then the properties dialog is cancelled.
    AnswerProperties(false);
    page->acInsertURL->trigger();
    EXPECT_EQ(playlist->GetCount(), 1);
    AnswerURL(QStringLiteral("http://example.org/news.mp3"));
    AnswerProperties(true);
    page->acInsertURL->trigger();
    ASSERT_EQ(playlist->GetCount(), 2);
    // Index 0 is the dummy from before, so index 1 is the item made from the URL, and it has to be
    // a file item.
    EXPECT_TRUE(playlist->GetItem(1)->AsFile());

    // An empty URL opens no properties dialog and adds nothing.
    bool opened = false;
    // This handler is expected never to run, so its timer is still waiting at the end. It refers
    // to the local variable opened and must not outlive the test. QPointer becomes null if the
    // timer is already gone, and deleting null does nothing.
    const QPointer<QTimer> watch
        = WhenShown<TEditPlaylistItemForm>([&](TEditPlaylistItemForm* iForm) {
              opened = true;
              // If the dialog does open, it is closed here, so the test fails on its expectations
              // instead of waiting for a user.
              iForm->btnOk->click();
          });
    // Two blanks count as an empty URL as well, so the text is not merely compared with an empty
    // string.
    AnswerURL(QStringLiteral("  "));
    page->acInsertURL->trigger();
    EXPECT_EQ(playlist->GetCount(), 2);
    EXPECT_FALSE(opened);
    delete watch.data();
}

TEST_F(PlaylistEditorFormGuiTest, ASavedPlaylistLoadsBackIntoTheSameObject)
{
    const Ref<IPlaylist> saved = fInstance->Factory().CreatePlaylist();
    for (const char* title : { "One", "Two" }) {
        const Ref<IPlaylistItem> item = fInstance->Factory().CreateDummyPlaylistItem();
        item->SetTitle(QString::fromUtf8(title));
        saved->Add(Ref<IInterface>(item.get()));
    }
    const QString file = fDir.File(QStringLiteral("fixed.qvp"));
    // The runner stands in for the file dialog and gives the same path for saving and for loading.
    // The filter index goes back as requested, which keeps the file type that the page proposed.
    SetFileDialogRunner([file](const TFileDialogRequest& iRequest) {
        TFileDialogResult result;
        result.Accepted = true;
        result.Files = { file };
        result.FilterIndex = iRequest.FilterIndex;
        return result;
    });
    // The temporary page lives until the end of this statement, long enough for the save, and is
    // gone before the second page loads the file.
    NewPage(saved)->acSaveAs->trigger();
    ASSERT_TRUE(QFile::exists(file));

    const Ref<IPlaylist> edited = fInstance->Factory().CreatePlaylist();
    // One item is there beforehand so that replacing and appending can be told apart: the two
    // saved items give a count of 2 when they replace it, but 3 if they were appended.
    edited->Add(Ref<IInterface>(fInstance->Factory().CreateDummyPlaylistItem().get()));
    const auto page = NewPage(edited);
    page->acLoad->trigger();
    // The pointers are compared because whoever handed in the playlist keeps using that object;
    // loading must fill it and not put another in its place.
    EXPECT_EQ(page->Playlist().get(), edited.get());
    ASSERT_EQ(edited->GetCount(), 2);
    EXPECT_EQ(edited->GetItem(0)->GetTitle(), QStringLiteral("One"));
    EXPECT_EQ(edited->GetItem(1)->GetTitle(), QStringLiteral("Two"));
    // The playlist is checked at once, but the tree gets its rows while events are served, so this
    // waits up to 30 seconds for both.
    EXPECT_TRUE(ServeEventsUntil(
        [&] { return page->TreeView()->model()->rowCount() == 2; }, std::chrono::seconds(30)))
        << "the page shows the loaded content";
}

TEST_F(PlaylistEditorFormGuiTest, TheExternalPositionKeepsItsItemsUntilOK)
{
    const Ref<TExternalDBTemplateItem> external(NewObject<TExternalDBTemplateItem>(fGui.Self()));
    const Ref<IInterface> object(static_cast<IDBTemplateItem*>(external.get()));
    const Ref<IPlaylistItem> first = fInstance->Factory().CreateDummyPlaylistItem();
    first->SetTitle(QStringLiteral("Jingle"));
    // The item is put in before the dialog is created, so that the dialog has something to take
    // over.
    external->GetItems()->Add(Ref<IInterface>(first.get()));
    TEditDBTemplateData data;
    const Ref<IConfigFormAdapter> adapter = GetConfigFormAdapter(fGui.Self(), object);
    ASSERT_TRUE(adapter);
    std::unique_ptr<TBaseConfigForm> form(
        adapter->CreateEmbeddedConfigForm(nullptr, fGui.Self(), &data, object));
    // The cast is not checked at run time. It relies on the class that
    // RegisterDBTemplateItemConfigClasses filed for this kind of position.
    auto* dialog = static_cast<TExternalDBTemplateItemConfigForm*>(form.get());
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("External items"));
    ASSERT_EQ(dialog->Items()->GetCount(), 1);
    EXPECT_EQ(dialog->Items()->GetItem(0)->GetTitle(), QStringLiteral("Jingle"));
    EXPECT_TRUE(ServeEventsUntil(
        [&] { return dialog->PlaylistEditor()->TreeView()->model()->rowCount() == 1; },
        std::chrono::seconds(30)))
        << "the editor shows the position's items";
    // The added item makes the two lists differ: the dialog's has 2 entries while the position's
    // still has 1.
    AnswerProperties(true);
    AddEntry(*dialog->PlaylistEditor(), QStringLiteral("Dummy"))->trigger();
    EXPECT_EQ(dialog->Items()->GetCount(), 2);
    EXPECT_EQ(external->GetItems()->GetCount(), 1) << "the position changes only on OK";
    // Save is called directly in place of a click on OK. The position's list is fetched again
    // afterwards and has to have grown from 1 to 2.
    form->Save();
    EXPECT_EQ(external->GetItems()->GetCount(), 2);
}

} // namespace
