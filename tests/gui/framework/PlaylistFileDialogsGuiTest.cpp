// The playlist file dialogs with the real importers and exporters on files the test
// writes; the file dialog answers as the test tells it.

#include "support/PlaylistStorageFactory.h"
#include "../GuiApplication.h"
#include "../ModalAnswer.h"

#include "gui/framework/CoreGUIModule.h"
#include "gui/framework/PlaylistFileDialogs.h"
#include "gui/framework/ProgressForm.h"

#include "playlist/intf/PlaylistStorageIntf.h"

#include "app/ModuleList.h"

#include "core/ConfigurationIntf.h"
#include "core/StringsIntf.h"

#include <QApplication>
#include <QFile>
#include <QMimeData>
#include <QPushButton>
#include <QTreeWidget>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

// Runs the playlist file dialog functions on files under the instance's root directory, with a
// scripted answer in place of the real file dialog. The constructor installs a runner that records
// each request in fRequests and returns fAnswer. A test writes its files, sets the answer, calls
// the function, and then checks the result, the recorded request, the stored filter index and the
// progress window that was left open. Such windows are top-level widgets and not members, so the
// destructor has to find and close them before the next test.
class PlaylistFileDialogsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureWidgetApplication(); }

    PlaylistFileDialogsTest()
        : fFactory(&fInstance)
    {
        fInstance.UseFactory(&fFactory);
        // The progress windows are base forms, which take the core GUI module's skin.
        fModule = Ref<ICoreGUIModule>(NewObject<TCoreGUIModule>(fInstance.Self()));
        fModules = Ref<TModuleList>(new TModuleList);
        fModules->Add(Ref<IModule>(fModule.get()));
        fInstance.SetModules(Ref<IModuleList>(fModules.get()));
        fModule->Initialize();
        // The lambda captures the fixture and reads fAnswer at each call, so a test can change the
        // answer between two dialogs without installing a new runner.
        SetFileDialogRunner([this](const TFileDialogRequest& iRequest) {
            fRequests.append(iRequest);
            return fAnswer;
        });
    }
    ~PlaylistFileDialogsTest() override
    {
        // The runner holds a pointer to this fixture, so it has to go before the fixture does.
        SetFileDialogRunner({});
        for (QWidget* window : QApplication::topLevelWidgets())
            if (qobject_cast<TProgressForm*>(window))
                window->close();
        // No event loop runs here to carry out deferred deletes, so they are sent by hand. Closed
        // windows waiting for one are gone before the module whose skin they take is finalized.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        fModule->Finalize();
        fInstance.SetModules({});
    }

    // The QFile closes on return, so the content is on disk before the caller uses the path.
    // EXPECT is used because ASSERT works only in functions that return void.
    QString Write(const QString& iName, const QByteArray& iContent)
    {
        const QString path = fInstance.fRoot.Path() + u'/' + iName;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(iContent);
        return path;
    }
    // iFilterIndex counts from 1. The answer stays accepted for later dialogs until a test clears
    // Accepted.
    void Answer(const QStringList& iFiles, int iFilterIndex)
    {
        fAnswer.Accepted = true;
        fAnswer.Files = iFiles;
        fAnswer.FilterIndex = iFilterIndex;
    }
    // The progress window left open after the work.
    static TProgressForm* OpenProgressForm()
    {
        // A closed window can stay in this list until its deferred delete runs, hence the
        // visibility test.
        for (QWidget* window : QApplication::topLevelWidgets())
            if (auto* form = qobject_cast<TProgressForm*>(window); form && form->isVisible())
                return form;
        return nullptr;
    }
    static QStringList Titles(const Ref<IPlaylist>& iPlaylist)
    {
        QStringList titles;
        for (int i = 0; i < iPlaylist->GetCount(); ++i)
            titles.append(iPlaylist->GetItem(i)->GetTitle());
        return titles;
    }
    // Builds the item from its name; the tests pass paths such as /music/one.mp3 without writing
    // those files.
    Ref<IPlaylistItem> FileItem(const QString& iFilename)
    {
        return fFactory.CreatePlaylistItemFromFile(iFilename, {}, {});
    }
    // Since filter positions count from 1, the default 0 means that nothing was stored.
    int FilterIndex(const QString& iSection)
    {
        return fInstance.GetConfig()->ReadInteger("preferences", iSection, "FilterIndex", 0);
    }

    // fFactory is constructed with the address of fInstance, so fInstance must be declared first;
    // it is then also destroyed after the factory.
    TGuiInstance fInstance;
    TStorageFactory fFactory;
    Ref<ICoreGUIModule> fModule;
    Ref<TModuleList> fModules;
    QList<TFileDialogRequest> fRequests;
    TFileDialogResult fAnswer;
};

TEST_F(PlaylistFileDialogsTest, TwoM3UFilesOpenAsOnePlaylistInOrder)
{
    const QString a = Write("a.m3u", "/music/one.mp3\r\n/music/two.mp3\r\n");
    const QString b = Write("b.m3u", "/music/three.mp3\r\n");
    Answer({ a, b }, 1);
    Ref<IPlaylist> target = fFactory.CreatePlaylist();
    ASSERT_TRUE(LoadPlaylistFromFileDialog(fInstance.Self(), target, "Open", {}, {}, true));
    EXPECT_EQ(Titles(target), QStringList({ "one", "two", "three" }));
    ASSERT_EQ(fRequests.size(), 1);
    EXPECT_TRUE(fRequests[0].Multiple);
    EXPECT_FALSE(fRequests[0].Save);
    EXPECT_TRUE(fRequests[0].Filter.startsWith("All supported files|"));
    EXPECT_EQ(FilterIndex("OpenPlaylist"), 1);
}

TEST_F(PlaylistFileDialogsTest, AnUnreadableFileIsReportedByNameAndTheRestImports)
{
    const QString a = Write("a.m3u", "/music/one.mp3\r\n");
    const QString b = Write("b.m3u", "/music/two.mp3\r\n");
    // The missing file stands between two good ones, so b is imported only if the work goes on
    // after a failure. The result then has two entries with no gap for the failed one.
    Answer({ a, fInstance.fRoot.Path() + "/gone.m3u", b }, 1);
    QList<TImportedPlaylistInfo> infos;
    ASSERT_TRUE(ImportPlaylistFilesDialog(fInstance.Self(), "Open", true, {}, {}, infos));
    ASSERT_EQ(infos.size(), 2);
    EXPECT_EQ(infos[0].Filename, a);
    EXPECT_EQ(infos[1].Filename, b);
    EXPECT_EQ(Titles(infos[1].Playlist), QStringList({ "two" }));
    // The window stays open with the failed file's line.
    TProgressForm* form = OpenProgressForm();
    ASSERT_TRUE(form);
    EXPECT_EQ(form->btnCancel->text(), "Close");
    QStringList lines;
    for (int i = 0; i < form->tvTasks->topLevelItemCount(); ++i)
        lines.append(form->tvTasks->topLevelItem(i)->text(0) + " / "
            + form->tvTasks->topLevelItem(i)->text(1));
    // Each of the three files has a line, which puts the failed one at index 1, its place in the
    // selection.
    ASSERT_EQ(lines.size(), 3) << lines.join('\n').toStdString();
    EXPECT_TRUE(lines[1].startsWith("gone.m3u / Cannot import gone.m3u")) << lines[1].toStdString();
}

TEST_F(PlaylistFileDialogsTest, ACancelledDialogImportsNothing)
{
    fAnswer.Accepted = false;
    Ref<IPlaylist> target = fFactory.CreatePlaylist();
    EXPECT_FALSE(LoadPlaylistFromFileDialog(fInstance.Self(), target, "Open", {}, {}, false));
    // A cancelled dialog must not store its filter index, so the read falls back to 0.
    EXPECT_EQ(FilterIndex("OpenPlaylist"), 0);
}

TEST_F(PlaylistFileDialogsTest, SaveWritesWithTheChosenFormatAndRemembersIt)
{
    // Find the M3U entry of the export filter from a first, cancelled dialog.
    fAnswer.Accepted = false;
    QString unused;
    Ref<IPlaylistExporter> exporter;
    EXPECT_FALSE(ExportPlaylistDialog(fInstance.Self(), "Save", {}, unused, exporter, {}));
    const QStringList entries = FileFilterToNameFilters(fRequests.last().Filter);
    // 0 means not found, because positions count from 1: a match at entries[2] gives 3. The loop
    // stops at the first match.
    int m3u = 0;
    for (int i = 0; i < entries.size() && m3u == 0; ++i)
        if (entries[i].endsWith("(*.m3u)"))
            m3u = i + 1;
    // Greater than 1 also rules out the first entry, so that a remembered format can be told from
    // a dialog that merely starts at the first one.
    ASSERT_GT(m3u, 1);

    Ref<IPlaylist> playlist = fFactory.CreatePlaylist();
    playlist->Add(Ref<IInterface>(FileItem("/music/one.mp3").get()));
    const QString path = fInstance.fRoot.Path() + "/out.m3u";
    Answer({ path }, m3u);
    ASSERT_TRUE(SavePlaylistToFileDialog(fInstance.Self(), playlist, "Save", {}, "out"));
    EXPECT_TRUE(fRequests.last().Save);
    EXPECT_EQ(fRequests.last().FileName, "out");
    EXPECT_EQ(FilterIndex("SavePlaylist"), m3u);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("/music/one.mp3"));
    // The next dialog starts at the remembered format.
    fAnswer.Accepted = false;
    ExportPlaylistDialog(fInstance.Self(), "Save", {}, unused, exporter, {});
    // The index was stored by SavePlaylistToFileDialog and is read back here by
    // ExportPlaylistDialog, so both must use the same setting. The request is recorded even though
    // the dialog is cancelled.
    EXPECT_EQ(fRequests.last().FilterIndex, m3u);
    EXPECT_EQ(fRequests.last().DefaultSuffix, "m3u");
}

TEST_F(PlaylistFileDialogsTest, DropsLeaveOutDatabaseAndMetadataFiles)
{
    const QString song = Write("song.mp3", "");
    QMimeData drop;
    // Only the first of the four URLs may remain. The upper-case DBX shows that the extension is
    // compared without regard to case, and the last URL is not a local file.
    drop.setUrls(
        { QUrl::fromLocalFile(song), QUrl::fromLocalFile(fInstance.fRoot.Path() + "/song.qmd"),
            QUrl::fromLocalFile(fInstance.fRoot.Path() + "/lib.DBX"),
            QUrl("http://example.org/x.mp3") });
    EXPECT_EQ(GetDroppedFileNames(&drop)->ToStringArray(), QStringList({ song }));
    Ref<IPlaylist> inserted = InsertDroppedFiles(fInstance.Self(), &drop, {});
    ASSERT_TRUE(inserted);
    EXPECT_EQ(Titles(inserted), QStringList({ "song" }));
}

TEST_F(PlaylistFileDialogsTest, TheErrorCheckListsWhatItFoundAndTellsTheCount)
{
    Ref<IPlaylist> playlist = fFactory.CreatePlaylist();
    Ref<IPlaylistItem> marked = FileItem("/music/marked.mp3");
    // The flag is added to the options the item already has, so nothing else about it changes.
    marked->SetOptions(marked->GetOptions() | TPlaylistItemOptions { pioErrorCheckError });
    playlist->Add(Ref<IInterface>(FileItem("/music/fine.mp3").get()));
    playlist->Add(Ref<IInterface>(marked.get()));
    QString told;
    // Must be set up before the check runs, because the check ends in a message box that waits for
    // an answer; told receives its text.
    AnswerMessageBox(QMessageBox::Ok, &told);
    const int errors = RunPlaylistErrorCheck(fInstance.Self(), playlist);
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(told, "Error check completed, 1 errors found");
    // The window stays open with a line per error.
    TProgressForm* form = OpenProgressForm();
    ASSERT_TRUE(form);
    EXPECT_EQ(form->btnCancel->text(), "Close");
    ASSERT_EQ(form->tvTasks->topLevelItemCount(), 1);
    EXPECT_EQ(form->tvTasks->topLevelItem(0)->text(1), "Item marked as erroneous in options");
}

TEST_F(PlaylistFileDialogsTest, AFileItemNeedsNoStreamURL)
{
    // True comes back without any answer having been prepared for a question.
    EXPECT_TRUE(AskStreamURL(fInstance.Self(), FileItem("/a.mp3")));
}

} // namespace
