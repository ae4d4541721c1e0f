// The file tagger's window with the families the tag run mode composes: the real browser
// host and folder tree, the real item properties dialog and its pages, on a manual-clock
// output. The first start makes one folder tree and the preset; the next start restores
// it; a pick or a drop opens the first item only; a title written from the tagger is read
// back by ffprobe and by TagLib; a drag that carries no playlist is refused.

#include "../GuiFixture.h"
#include "../PlayoutGuiSupport.h"
#include "playout/PlaybackControlTestSupport.h"

#include "gui/tools/TagFilesForm.h"

#include "gui/browsers/BrowserClasses.h"
#include "gui/editors/EditPlaylistItemForm.h"
#include "gui/editors/EditPlaylistItemPages.h"
#include "gui/editors/EditPlaylistItemWindows.h"
#include "gui/editors/GeneralEditPlaylistItemPageForm.h"
#include "gui/editors/MediaEditorClasses.h"

#include "gui/framework/BrowserHostIntf.h"
#include "gui/framework/CoreGUIModule.h"
#include "gui/framework/ListDragMimeData.h"
#include "gui/framework/ListTreeViewIntf.h"

#include "app/RemoteController.h"
#include "audio/BassMetadataHandler.h"
#include "audio/intf/MetadataHandlerIntf.h"
#include "audio/ItemAudioServices.h"

#include "core/FactoryIntf.h"
#include "core/InstanceObject.h"
#include "core/SimpleXMLIntf.h"

#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPointer>
#include <QProcess>

#include <taglib/fileref.h>
#include <taglib/tag.h>

#include <gtest/gtest.h>

namespace {

class TTaggerInstance : public playbacktest::TPlaybackTestInstance {
public:
    QString GetRootFolder() override { return fDir.Path() + QLatin1Char('/'); }
};

class TagFilesFormTest : public ::testing::Test {
protected:
    TagFilesFormTest()
    {
        EnsureWidgetApplication();
        InstallItemAudioCreators();
        fInstance.CreateServices();
        fDevice = playbacktest::AddManualOutput(fInstance);
        fModule = Ref<TCoreGUIModule>(NewObject<TCoreGUIModule>(Instance()));
        fInstance.fModules->Add(Ref<IModule>(fModule.get()));
        fModule->Initialize();
        fInstance.fRemoteController = Ref<IRemoteController>(
            static_cast<IRemoteController*>(NewObject<TRemoteController>(Instance())));
        // What the tag run mode composes: the browsers, their host, the item dialog.
        RegisterBrowserClasses(*Factory());
        RegisterEditPlaylistItemPages(*Factory());
        RegisterMediaEditPlaylistItemPages(*Factory());
        Factory()->RegisterClass(IMetadataHandler::IID,
            TInstanceObject::CreateAdapter(TBassMetadataHandler::ClassInfo()), 0);
        SetEditPlaylistItemWindows(&fWindows);
    }
    ~TagFilesFormTest() override
    {
        SetEditPlaylistItemWindows(nullptr);
        fInstance.fRemoteController = nullptr;
        fModule->Finalize();
        fInstance.fModules->Clear();
        fInstance.ReleaseServices();
        ItemAudioCreators() = TItemAudioCreators();
    }
    const Ref<IInstanceData>& Instance() { return fInstance.Instance(); }
    Ref<IFactory> Factory() { return fInstance.fFactory.Get(); }
    Ref<IPlaylist> Playlist(const QList<Ref<IPlaylistItem>>& iItems)
    {
        Ref<IPlaylist> playlist = Factory()->CreatePlaylist();
        for (const Ref<IPlaylistItem>& item : iItems)
            playlist->Add(Ref<IInterface>(item.get()));
        return playlist;
    }
    Ref<IPlaylistItem> NewToneItem(
        const QString& iTitle, double iSeconds, const QString& iExtension)
    {
        return playoutguitest::NewToneItem(
            Instance(), fInstance.fDir, iTitle, iSeconds, QStringLiteral("The Tones"), iExtension);
    }
    static TEditPlaylistItemForm* Dialog(const TTagFilesForm& iForm)
    {
        return qobject_cast<TEditPlaylistItemForm*>(iForm.EmbeddedItem());
    }

    TTaggerInstance fInstance;
    Ref<playertest::TManualFileDevice> fDevice;
    Ref<TCoreGUIModule> fModule;
    TEditPlaylistItemWindows fWindows;
};

TEST_F(TagFilesFormTest, FirstStartMakesOneFolderTreeAndThePresetThatTheNextStartRestores)
{
    const QString preset = fInstance.fDir.File(QStringLiteral("QuorvaneTag.qvb"));
    {
        TTagFilesForm form(Instance());
        ASSERT_TRUE(form.BrowserHost());
        EXPECT_EQ(form.BrowserHost()->BrowserCount(), 1);
        EXPECT_FALSE(form.BrowserForm()->isWindow()) << "inside the tagger's window";
        EXPECT_EQ(form.BrowserForm()->parentWidget(), form.pnlBrowser);
        EXPECT_EQ(form.windowTitle(), QStringLiteral("K&V STROVEL File Tagger"));
        EXPECT_TRUE(form.lblHint->isVisibleTo(&form));
        EXPECT_FALSE(QFileInfo::exists(preset));
    }
    ASSERT_TRUE(QFileInfo::exists(preset)) << "written when the window goes";
    Ref<ISXMLDocument> document = CreateXMLDocFromFile(preset);
    Ref<ISXMLNode> root = document->GetDocumentElement();
    ASSERT_TRUE(root);
    EXPECT_EQ(root->GetNodeName(), QStringLiteral("Browsers"));
    ASSERT_EQ(root->GetChildNodes()->GetCount(), 1);
    EXPECT_EQ(
        root->GetChildNodes()->GetItem(0)->GetNodeName(), QStringLiteral("DirectoryTreeBrowser"));

    // The next start takes the preset as it stands: here two folder trees.
    {
        TTagFilesForm form(Instance());
        EXPECT_TRUE(form.BrowserHost()->AddDirectoryTreeBrowser(fInstance.fDir.Path()));
    }
    {
        TTagFilesForm form(Instance());
        EXPECT_EQ(form.BrowserHost()->BrowserCount(), 2);
    }

    // A broken preset gives the default browser, without a word.
    testsupport::WriteFileBytes(preset, "<Browsers><unclosed");
    TTagFilesForm form(Instance());
    EXPECT_EQ(form.BrowserHost()->BrowserCount(), 1);
}

TEST_F(TagFilesFormTest, EditsTheFirstPickedFileAndWritesItsTag)
{
    TTagFilesForm form(Instance());
    form.show();
    const Ref<IPlaylistItem> mp3 = NewToneItem(QStringLiteral("Before"), 3, QStringLiteral("mp3"));
    const Ref<IPlaylistItem> wav = NewToneItem(QStringLiteral("Other"), 2, QStringLiteral("wav"));
    form.EditFirstItem(Playlist({ mp3, wav }));
    TEditPlaylistItemForm* dialog = Dialog(form);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->Item().get(), mp3.get()) << "only the first of several items";
    EXPECT_EQ(dialog->parentWidget(), form.pnlRight);
    EXPECT_FALSE(dialog->isWindow());
    EXPECT_FALSE(form.lblHint->isVisibleTo(&form));
    EXPECT_EQ(TEditPlaylistItemForm::OpenForms().size(), 1);

    // The title typed in the tagger goes into the file's tag.
    auto* general
        = static_cast<TGeneralEditPlaylistItemPageForm*>(dialog->Page(QStringLiteral("General")));
    ASSERT_TRUE(general);
    general->edTitle->setText(QStringLiteral("Tagged Here"));
    dialog->ExportTagClick();
    ASSERT_TRUE(
        ServeEventsUntil([&] { return dialog->btnExport->text() == QStringLiteral("Done"); }));
    const QString file = fInstance.fDir.File(QStringLiteral("tone3.mp3"));
    QProcess probe;
    probe.start(QStringLiteral("ffprobe"),
        { QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-show_entries"),
            QStringLiteral("format_tags=title,artist"), QStringLiteral("-of"),
            QStringLiteral("default=nw=1"), file });
    ASSERT_TRUE(probe.waitForFinished(60000));
    const QString probed = QString::fromUtf8(probe.readAllStandardOutput());
    EXPECT_TRUE(probed.contains(QStringLiteral("TAG:title=Tagged Here"))) << probed.toStdString();
    EXPECT_TRUE(probed.contains(QStringLiteral("TAG:artist=The Tones"))) << probed.toStdString();
    {
        const TagLib::FileRef tagged(QFile::encodeName(file).constData());
        ASSERT_FALSE(tagged.isNull());
        EXPECT_EQ(QString::fromStdString(tagged.tag()->title().to8Bit(true)),
            QStringLiteral("Tagged Here"));
    }

    // A new pick closes the dialog open before; OK or Cancel brings the hint back.
    form.EditFirstItem(Playlist({ wav }));
    ASSERT_TRUE(Dialog(form));
    EXPECT_EQ(Dialog(form)->Item().get(), wav.get());
    EXPECT_EQ(TEditPlaylistItemForm::OpenForms().size(), 1);
    Dialog(form)->CancelClick();
    // The dialog goes when the event loop comes round (none runs here).
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(Dialog(form));
    EXPECT_TRUE(form.lblHint->isVisibleTo(&form));
    form.EditFirstItem(Playlist({}));
    EXPECT_FALSE(Dialog(form)) << "an empty pick opens nothing";
}

// The window goes with a dialog open, also one the installed windows do not know.
TEST_F(TagFilesFormTest, GoesWithItsDialogOpen)
{
    const Ref<IPlaylistItem> wav = NewToneItem(QStringLiteral("Open"), 2, QStringLiteral("wav"));
    for (bool stranger : { false, true }) {
        SCOPED_TRACE(stranger);
        auto form = std::make_unique<TTagFilesForm>(Instance());
        form->show();
        form->EditFirstItem(Playlist({ wav }));
        QPointer<QWidget> dialog = form->EmbeddedItem();
        ASSERT_TRUE(dialog);
        if (stranger)
            SetEditPlaylistItemWindows(nullptr);
        form.reset();
        EXPECT_FALSE(dialog);
        SetEditPlaylistItemWindows(&fWindows);
    }
}

// A view of this process that hands out a playlist when dragged from, as a browser does.
class TPlaylistDragSource : public QWidget, public ISerializableListDragSource {
public:
    explicit TPlaylistDragSource(Ref<IPlaylist> iItems)
        : fItems(std::move(iItems))
    {
    }
    bool HasDragData(const TGUID& iGUID) override { return iGUID == IPlaylist::IID; }
    Ref<ISerializableList> GetDragData(const TGUID&) override
    {
        return Supports<ISerializableList>(fItems);
    }
    int GetDragDataLevel(const Ref<IInterface>&) override { return 0; }

private:
    Ref<IPlaylist> fItems;
};

TEST_F(TagFilesFormTest, TakesTheFirstItemOfADroppedPlaylistAndRefusesOtherDrags)
{
    TTagFilesForm form(Instance());
    form.show();
    // Text from elsewhere is no playlist: refused, nothing opens.
    QMimeData text;
    text.setText(QStringLiteral("not a playlist"));
    EXPECT_FALSE(form.AcceptsDrop(&text));
    EXPECT_FALSE(form.DropItems(&text));
    QApplication::processEvents();
    EXPECT_FALSE(Dialog(form));

    // Items dragged from a view of the program: the first one opens.
    const Ref<IPlaylistItem> first = NewToneItem(QStringLiteral("First"), 2, QStringLiteral("wav"));
    const Ref<IPlaylistItem> second
        = NewToneItem(QStringLiteral("Second"), 3, QStringLiteral("wav"));
    TPlaylistDragSource source(Playlist({ first, second }));
    TListDragMimeData items(&source);
    EXPECT_TRUE(form.AcceptsDrop(&items));
    EXPECT_TRUE(form.DropItems(&items));
    ASSERT_TRUE(ServeEventsUntil([&] { return Dialog(form) != nullptr; }));
    EXPECT_EQ(Dialog(form)->Item().get(), first.get());
}

} // namespace
