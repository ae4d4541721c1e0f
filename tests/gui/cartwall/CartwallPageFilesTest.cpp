// The cartwall window's file side on a real cartwall, with the user's answers scripted:
// when the save and close prompts come and what each answer does, presets that ask
// first, pages opened once by their exact path, pages that survive a save and a load
// (written by rename), pages that the carts' loads leave unmodified, a broken page file that leaves
// the wall as it was, and the favourites (folders expanded in order, the selection dialog beyond
// the drop-down limit, reloaded only when the cartwall asks for it).

#include "CartwallGuiTestSupport.h"

#include "core/InstanceDataIntf.h"
#include "gui/cartwall/CartwallPageFiles.h"
#include "gui/cartwall/CartwallPrompts.h"

#include "gui/framework/PlaylistFileDialogs.h"

#include "core/ConfigurationIntf.h"
#include "core/StringsIntf.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <deque>
#include <functional>

#include <unistd.h>

namespace {

using namespace cartwallguitest;

// The user, scripted: each question and dialog is written down ("?" question, "file:"
// title of a file dialog, "choose:" caption of the selection dialog) and answered from
// the queues (Cancel, No, a cancelled dialog when they run dry).
class TScriptedPrompts : public ICartwallPrompts {
public:
    TPromptAnswer AskYesNoCancel(const QString& iText) override
    {
        Asked << QStringLiteral("?") + iText;
        return Pop(YesNoCancel, paCancel);
    }
    bool AskYesNo(const QString& iText, bool iDefaultYes) override
    {
        Asked << QStringLiteral("?") + iText + (iDefaultYes ? "[yes]" : "[no]");
        return Pop(YesNo, false);
    }
    TFileDialogResult RunFileDialog(const TFileDialogRequest& iRequest) override
    {
        Asked << QStringLiteral("file:") + iRequest.Title;
        Requests.push_back(iRequest);
        const QString file = Pop(Files, QString());
        TFileDialogResult result;
        result.Accepted = !file.isEmpty();
        if (result.Accepted)
            result.Files << file;
        return result;
    }
    int SelectSingleItem(const QString& iCaption, const QStringList& iItems) override
    {
        Asked << QStringLiteral("choose:") + iCaption;
        Choices = iItems;
        return Choice;
    }
    void ShowError(const QString& iText) override { Errors << iText; }

    template <class T> static T Pop(std::deque<T>& ioQueue, T iDefault)
    {
        if (ioQueue.empty())
            return iDefault;
        T value = ioQueue.front();
        ioQueue.pop_front();
        return value;
    }

    QStringList Asked;
    QStringList Errors;
    std::deque<TPromptAnswer> YesNoCancel;
    std::deque<bool> YesNo;
    std::deque<QString> Files;
    std::vector<TFileDialogRequest> Requests;
    QStringList Choices;
    int Choice = -1;
};

class CartwallPageFilesTest : public CartwallGuiFixture {
protected:
    CartwallPageFilesTest()
    {
        AddNodes(1, 8);
        MakeCartwall({ QStringLiteral("PlayerCountX=4"), QStringLiteral("PlayerCountY=2") });
        fFiles = std::make_unique<TCartwallPageFiles>(
            Instance(), Ref<ICartwallControl>(fCartwall), fPrompts);
    }
    int PageCount() { return fCartwall->GetPages()->GetCount(); }
    Ref<ICartwallPageControl> Page(int iIndex) { return fCartwall->GetPages()->GetItem(iIndex); }
    QString File(const char* iName) { return fDir.File(QString::fromLatin1(iName)); }
    // A saved page of one cart, its file name and caption given.
    QString SavedPage(const char* iName, const QString& iCaption = {})
    {
        const Ref<ICartwallPageControl> page = fCartwall->AddPage(false);
        AddCart(page, 1, 1, 2, 1, QStringLiteral("Saved Cart"));
        page->SetCaption(iCaption);
        page->SaveToFile(File(iName));
        fCartwall->DeletePage(fCartwall->GetPages()->GetCount() - 1);
        return File(iName);
    }
    void WriteFavorites(const QStringList& iEntries)
    {
        const Ref<IStrings> items = CreateStrings();
        for (const QString& entry : iEntries)
            items->Add(entry);
        fInstance.GetConfig()->WriteSectionItems(
            QStringLiteral("gui"), QStringLiteral("Cartwall Favorites"), items);
    }

    TScriptedPrompts fPrompts;
    std::unique_ptr<TCartwallPageFiles> fFiles;
};

// Closing and the save prompt of one page: what is asked and whether the page goes.
TEST_F(CartwallPageFilesTest, TheSavePromptsFollowTheOptionsAndTheAnswers)
{
    struct TCase {
        const char* Name;
        bool SaveConfirmation;
        bool CloseConfirmation;
        bool Modified;
        bool Named;
        bool WithCart;
        std::deque<TPromptAnswer> Answers;
        std::deque<bool> YesNo;
        QStringList Asked;
        bool Closed;
    };
    const QString named = File("named.qcp");
    const QString saveAs = File("saved-as.qcp");
    const std::vector<TCase> cases = {
        { "no save confirmation: closes without a question", false, true, true, true, true, {}, {},
            {}, true },
        { "modified, untitled: Cancel keeps it", true, false, true, false, true, { paCancel }, {},
            { "?Cartwall page has been modified. Save it?" }, false },
        { "modified, named: No closes it", true, false, true, true, true, { paNo }, {},
            { "?Save changes to " + named + "?" }, true },
        { "modified: Yes asks for the file; a cancelled dialog keeps it", true, false, true, false,
            true, { paYes }, {},
            { "?Cartwall page has been modified. Save it?", "file:Save Cartwall Page" }, false },
        { "unmodified with carts and close confirmation: No keeps it", true, true, false, true,
            true, {}, { false }, { "?Close page?[no]" }, false },
        { "unmodified with carts and close confirmation: Yes closes it", true, true, false, true,
            true, {}, { true }, { "?Close page?[no]" }, true },
        { "unmodified without close confirmation: no question", true, false, false, true, true, {},
            {}, {}, true },
        { "an empty page closes without a question", true, true, false, false, false, {}, {}, {},
            true },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        SetOption(coSaveConfirmation, c.SaveConfirmation);
        SetOption(coPageCloseConfirmation, c.CloseConfirmation);
        const Ref<ICartwallPageControl> page = fCartwall->AddPage(true);
        if (c.WithCart)
            AddCart(page, 0, 0);
        if (c.Named)
            page->SetFilename(named);
        page->SetModified(c.Modified);
        fPrompts.Asked.clear();
        fPrompts.YesNoCancel = c.Answers;
        fPrompts.YesNo = c.YesNo;
        const int before = PageCount();
        const int index = before - 1;
        EXPECT_EQ(fFiles->ClosePage(index), c.Closed);
        EXPECT_EQ(fPrompts.Asked, c.Asked);
        EXPECT_EQ(PageCount(), c.Closed ? before - 1 : before);
        if (!c.Closed)
            fCartwall->DeletePage(index);
    }

    // Yes and a file chosen: the page is written there, no longer modified, and goes.
    SetOption(coSaveConfirmation, true);
    const Ref<ICartwallPageControl> page = fCartwall->AddPage(true);
    AddCart(page, 0, 0);
    page->SetModified(true);
    fPrompts.YesNoCancel = { paYes };
    fPrompts.Files = { saveAs };
    const int before = PageCount();
    EXPECT_TRUE(fFiles->ClosePage(before - 1));
    EXPECT_TRUE(QFile::exists(saveAs));
    EXPECT_EQ(PageCount(), before - 1);
}

TEST_F(CartwallPageFilesTest, APageWithPlayingCartsStaysWithoutAQuestion)
{
    const Ref<IAudioCartwallItem> cart = LoadedCart(0, 0);
    PlayerOf(cart)->Play();
    ASSERT_TRUE(SettleUntil([&] { return fPage->GetActiveItemCount() > 0; }));
    fPage->SetModified(true);
    EXPECT_FALSE(fFiles->ClosePage(0));
    EXPECT_TRUE(fPrompts.Asked.isEmpty());
    EXPECT_EQ(PageCount(), 1);
    PlayerOf(cart)->Stop();
}

// "Load Preset..." asks for every page first: Cancel at the second of three pages stops
// there, before any file dialog, and the pages stay.
TEST_F(CartwallPageFilesTest, LoadingAPresetStopsAtTheFirstCancelledPrompt)
{
    SetOption(coSaveConfirmation, true);
    fCartwall->AddPage(false);
    fCartwall->AddPage(false);
    Page(1)->SetCaption(QStringLiteral("Second"));
    Page(1)->SetModified(true);
    Page(2)->SetModified(true);
    fPrompts.YesNoCancel = { paCancel };
    fFiles->LoadPresetDialog();
    EXPECT_EQ(fPrompts.Asked, QStringList({ "?Cartwall page has been modified. Save it?" }));
    EXPECT_EQ(PageCount(), 3);
    EXPECT_EQ(Page(1)->GetCaption(), "Second");
}

// A preset names the page files; loading it replaces the pages with those files.
TEST_F(CartwallPageFilesTest, APresetBringsBackItsPages)
{
    const QString a = SavedPage("a.qcp", QStringLiteral("A"));
    const QString b = SavedPage("b.qcp", QStringLiteral("B"));
    fFiles->OpenPage(a);
    fFiles->OpenPage(b);
    ASSERT_EQ(PageCount(), 3);
    // The untitled page is asked about first; No leaves it out of the preset.
    fPage->SetModified(true);
    fPrompts.YesNoCancel = { paNo };
    fPrompts.Files = { File("set.qcpx") };
    fFiles->SavePresetDialog();
    fCartwall->DeletePage(2);
    fCartwall->DeletePage(1);

    fPrompts.YesNoCancel = { paNo };
    fPrompts.Files = { File("set.qcpx") };
    fFiles->LoadPresetDialog();
    ASSERT_EQ(PageCount(), 2); // the untitled page had no file to name
    EXPECT_EQ(Page(0)->GetFilename(), a);
    EXPECT_EQ(Page(1)->GetFilename(), b);
    EXPECT_EQ(Page(1)->GetCaption(), "B");
    EXPECT_TRUE(fPrompts.Errors.isEmpty()) << fPrompts.Errors.join('\n').toStdString();
}

TEST_F(CartwallPageFilesTest, AnOpenPageIsOnlyShownAgainByItsExactPath)
{
    const QString file = SavedPage("Jingles.qcp");
    fFiles->OpenPage(file);
    ASSERT_EQ(PageCount(), 2);
    fCartwall->SetActivePageIndex(0);
    fFiles->OpenPage(file);
    EXPECT_EQ(PageCount(), 2);
    EXPECT_EQ(fCartwall->GetActivePageIndex(), 1);

    // Another letter case is another path, so another page.
    const QString upper = File("JINGLES.qcp");
    QFile::copy(file, upper);
    fFiles->OpenPage(upper);
    EXPECT_EQ(PageCount(), 3);
    EXPECT_EQ(fCartwall->GetActivePageIndex(), 2);
}

// A page saved and loaded again has the same carts, cells and caption; the file is
// replaced by a rename (a hard link to the old file keeps the old text).
TEST_F(CartwallPageFilesTest, APageSurvivesASaveAndALoad)
{
    AddCart(fPage, 0, 0, 1, 1, QStringLiteral("First"));
    AddCart(fPage, 2, 1, 2, 1, QStringLiteral("Second"));
    fPage->SetCaption(QStringLiteral("Morning"));
    const QString file = File("morning.qcp");
    QFile::remove(file);
    {
        QFile old(file);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old text");
    }
    const QString link = File("link.qcp");
    ASSERT_EQ(::link(QFile::encodeName(file).constData(), QFile::encodeName(link).constData()), 0);

    fPrompts.Files = { file };
    EXPECT_TRUE(fFiles->SavePageAs(fPage));
    EXPECT_FALSE(fPage->GetModified());
    EXPECT_EQ(fPage->GetFilename(), file);
    QFile linked(link);
    ASSERT_TRUE(linked.open(QIODevice::ReadOnly));
    EXPECT_EQ(linked.readAll(), QByteArray("old text"));
    EXPECT_EQ(fPrompts.Requests.back().DefaultSuffix, "qcp");
    EXPECT_EQ(fPrompts.Requests.back().FileName, "Morning"); // the caption, without a file

    // What a save that was killed left beside the page goes when the page is opened.
    const QString leftover = file + QStringLiteral(".tmp-Ab12Cd");
    {
        QFile half(leftover);
        ASSERT_TRUE(half.open(QIODevice::WriteOnly));
        half.write("<CartwallPage");
    }
    fCartwall->DeletePage(0);
    fFiles->OpenPage(file);
    EXPECT_FALSE(QFile::exists(leftover));
    ASSERT_EQ(PageCount(), 1);
    const Ref<ICartwallPageControl> loaded = Page(0);
    EXPECT_EQ(loaded->GetCaption(), "Morning");
    const Ref<ICartwallItemList> items = loaded->GetItems();
    ASSERT_EQ(items->GetCount(), 2);
    EXPECT_EQ(items->GetItem(0)->GetCaption(), "First");
    EXPECT_EQ(items->GetItem(1)->GetCaption(), "Second");
    const TCellRect rect = items->GetItem(1)->GetRect();
    EXPECT_EQ(rect.Left, 2);
    EXPECT_EQ(rect.Top, 1);
    EXPECT_EQ(rect.Right, 4);
}

// Opening a page file whose carts carry no durations: the carts' loads fill them in and
// the page stays unmodified (no "*", no save prompt), while each kind of real edit on the
// opened page still marks it.
TEST_F(CartwallPageFilesTest, WhatTheLoadsFillInIsNoEdit)
{
    const Ref<ICartwallPageControl> made = fCartwall->AddPage(false);
    AddCart(made, 0, 0, 1, 1, QStringLiteral("First"));
    AddCart(made, 1, 0, 1, 1, QStringLiteral("Second"));
    const QString file = File("durations.qcp");
    made->SaveToFile(file);
    fCartwall->DeletePage(fCartwall->GetPages()->GetCount() - 1);
    {
        QFile page(file);
        ASSERT_TRUE(page.open(QIODevice::ReadWrite));
        QString text = QString::fromUtf8(page.readAll());
        text.remove(QRegularExpression(QStringLiteral("<Duration>[^<]*</Duration>")));
        ASSERT_FALSE(text.contains(QStringLiteral("Duration")));
        page.resize(0);
        page.write(text.toUtf8());
    }
    const auto open = [&] {
        fFiles->OpenPage(file);
        const Ref<ICartwallPageControl> page = fCartwall->GetActivePage();
        EXPECT_EQ(page->GetFilename(), file);
        EXPECT_TRUE(WaitForLoads(page));
        SettlePage(page);
        return page;
    };
    const auto cart = [](const Ref<ICartwallPageControl>& iPage, int iIndex) {
        return Supports<IAudioCartwallItem>(iPage->GetItems()->GetItem(iIndex));
    };

    SetOption(coSaveConfirmation, true);
    SetOption(coPageCloseConfirmation, false);
    const Ref<ICartwallPageControl> opened = open();
    for (int i = 0; i < 2; ++i)
        EXPECT_GT(cart(opened, i)->GetPlaylistItem()->GetDuration(), 0.0) << i;
    EXPECT_FALSE(opened->GetModified());
    EXPECT_TRUE(fFiles->ClosePage(fCartwall->GetActivePageIndex()));
    EXPECT_TRUE(fPrompts.Asked.isEmpty()) << qPrintable(fPrompts.Asked.join(u'|'));

    const std::vector<std::pair<const char*, std::function<void(const Ref<ICartwallPageControl>&)>>>
        edits {
            { "moved",
                [&](const auto& iPage) {
                    EXPECT_TRUE(iPage->PositionItem(cart(iPage, 0), { 3, 1, 3, 1 }));
                } },
            { "options", [&](const auto& iPage) { cart(iPage, 1)->SetOptions({ cioLoop }); } },
            { "item",
                [&](const auto& iPage) {
                    cart(iPage, 0)->GetPlaylistItem()->SetTitle(QStringLiteral("Renamed"));
                } },
            { "added", [&](const auto& iPage) { AddCart(iPage, 2, 1); } },
            { "caption", [&](const auto& iPage) { iPage->SetCaption(QStringLiteral("Evening")); } },
        };
    for (const auto& [name, edit] : edits) {
        const Ref<ICartwallPageControl> page = open();
        EXPECT_FALSE(page->GetModified()) << name;
        edit(page);
        SettlePage(page);
        EXPECT_TRUE(page->GetModified()) << name;
        fCartwall->DeletePage(fCartwall->GetActivePageIndex());
    }
}

// A page file that is not a page: a clear error naming the file, and the wall keeps the
// pages it had with the one it showed.
TEST_F(CartwallPageFilesTest, ABrokenPageFileLeavesTheWallAsItWas)
{
    fCartwall->AddPage(false);
    fCartwall->SetActivePageIndex(0);
    const QString broken = File("broken.qcp");
    {
        QFile f(broken);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<CartwallPage><Items><Broken");
    }
    EXPECT_FALSE(fFiles->OpenPageShowingErrors(broken));
    ASSERT_EQ(fPrompts.Errors.size(), 1);
    EXPECT_TRUE(fPrompts.Errors[0].contains(broken)) << fPrompts.Errors[0].toStdString();
    EXPECT_EQ(PageCount(), 2);
    EXPECT_EQ(fCartwall->GetActivePageIndex(), 0);
    EXPECT_EQ(Page(0).get(), fPage.get());

    // Through the menu the same; a missing preset as well.
    fPrompts.Files = { broken };
    fFiles->OpenPageDialog();
    EXPECT_EQ(fPrompts.Errors.size(), 2);
    EXPECT_EQ(PageCount(), 2);
    fFiles->LoadPresetShowingErrors(File("missing.qcpx"));
    EXPECT_EQ(fPrompts.Errors.size(), 3);
    EXPECT_EQ(PageCount(), 2);
}

TEST_F(CartwallPageFilesTest, AFavoriteFolderGivesItsPagesInOrder)
{
    const QString folder = File("favorites");
    QDir().mkpath(folder);
    for (const char* name : { "b.qcp", "a.qcp", "c.qvc", "notes.txt" }) {
        QFile f(folder + QLatin1Char('/') + QLatin1String(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    WriteFavorites({ File("single.qcp"), folder });
    fFiles->LoadFavorites();
    EXPECT_EQ(fFiles->Favorites().Names(), QStringList({ "single", "a", "b", "c" }));
    EXPECT_EQ(fFiles->Favorites().Files().at(1), folder + "/a.qcp");
}

// Beyond the drop-down limit (15 by default) the button asks in the selection dialog,
// and the chosen page opens; up to it the menu drops down.
TEST_F(CartwallPageFilesTest, SixteenFavoritesOpenTheSelectionDialog)
{
    QStringList entries;
    for (int i = 1; i <= 15; ++i)
        entries << File("page") + QString::number(i) + ".qcp";
    WriteFavorites(entries);
    EXPECT_FALSE(fFiles->FavoritesClick());
    EXPECT_TRUE(fPrompts.Asked.isEmpty());

    // Without coAutoReloadFavorites a new entry is not seen by this window.
    SetOption(coAutoReloadFavorites, false);
    const QString sixteenth = SavedPage("page16.qcp", QStringLiteral("Sixteenth"));
    entries << sixteenth;
    WriteFavorites(entries);
    EXPECT_FALSE(fFiles->FavoritesClick());

    SetOption(coAutoReloadFavorites, true);
    fPrompts.Choice = 15;
    EXPECT_TRUE(fFiles->FavoritesClick());
    EXPECT_EQ(fPrompts.Asked, QStringList({ "choose:Open..." }));
    EXPECT_EQ(fPrompts.Choices.size(), 16);
    EXPECT_EQ(fPrompts.Choices.last(), "page16");
    ASSERT_EQ(PageCount(), 2);
    EXPECT_EQ(Page(1)->GetCaption(), "Sixteenth");
}

} // namespace
