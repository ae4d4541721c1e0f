// Mass editing on real items of the real class factory: what the dialog opens with, the
// Apply operations, auto cue on a mixed selection with the real engine on a file made by
// ffmpeg, the exports' per-item results, loudness without an analyser, the attribute
// value suggestions, and the dialog's colour, confirmation and OK.

#include "../../audio/MetadataTestSupport.h"
#include "../GuiFixture.h"
#include "playout/PlaybackControlTestSupport.h"
#include "support/ToolRunner.h"

#include "gui/editors/MassEditItemForm.h"
#include "gui/editors/MassEditPresenter.h"

#include "gui/framework/ConfirmationBox.h"
#include "gui/framework/CoreGUIModule.h"

#include "db/intf/DBAccessIntf.h"

#include "audio/BassAutoCueEngine.h"
#include "audio/BassMetadataHandler.h"
#include "audio/ItemAudioServices.h"

#include "core/StandardAttribute.h"
#include "core/StandardAttributeList.h"
#include "core/StringsIntf.h"
#include "core/UpdateScope.h"
#include "core/FactoryIntf.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Lets a test decide which standard attributes exist. The list is null until the fixture has
// created it and is dropped again before the services are released.
class TMassEditInstance : public playbacktest::TPlaybackTestInstance {
public:
    Ref<IStandardAttributeList> GetStandardAttributes() override { return fAttributes; }
    Ref<IStandardAttributeList> fAttributes;
};

// Builds a working instance with the core GUI module and an empty playlist that the tests fill
// through the Add helpers. The destructor undoes this roughly in reverse, so that the form,
// playlist and attributes are gone before the module is finalised and the services are released.
class MassEditTest : public ::testing::Test {
protected:
    MassEditTest()
    {
        // Qt needs an application object before the first widget is created, so this comes ahead
        // of everything else.
        EnsureWidgetApplication();
        InstallItemAudioCreators();
        fInstance.CreateServices();
        fModule = Ref<TCoreGUIModule>(NewObject<TCoreGUIModule>(Instance()));
        fInstance.fModules->Add(Ref<IModule>(fModule.get()));
        fModule->Initialize();
        fInstance.fAttributes = Ref<IStandardAttributeList>(
            static_cast<IStandardAttributeList*>(NewObject<TStandardAttributeList>(Instance())));
        fPlaylist = Factory()->CreatePlaylist();
        // Replaces the confirmation box: the question is recorded and fAnswer given at once, so no
        // test waits for a user. The lambda holds this, which is why the destructor removes it
        // first.
        SetConfirmationAnswerer([this](const QString& iText) {
            fQuestions << iText;
            return fAnswer;
        });
    }
    ~MassEditTest() override
    {
        SetConfirmationAnswerer({});
        fForm.reset();
        fPlaylist = nullptr;
        fInstance.fAttributes = nullptr;
        fModule->Finalize();
        fInstance.fModules->Clear();
        fInstance.ReleaseServices();
        // The creators are reached through a global function, so what InstallItemAudioCreators put
        // there would otherwise last into later tests.
        ItemAudioCreators() = TItemAudioCreators();
    }
    const Ref<IInstanceData>& Instance() { return fInstance.Instance(); }
    Ref<IFactory> Factory() { return fInstance.fFactory.Get(); }

    // A file item of a tone that starts after 1.5 s of silence.
    Ref<IPlaylistItem> AddLateFile(const QString& iTitle)
    {
        const QString path = fInstance.fDir.File(iTitle + QStringLiteral(".wav"));
        // gte(t,1.5) is 0 before 1.5 s and 1 from then on, which mutes the sine at the start. The
        // comma is escaped because an unescaped one would separate two filters for ffmpeg.
        EXPECT_EQ(RunTool(QStringLiteral("ffmpeg"),
                      { QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-y"),
                          QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                          QStringLiteral("aevalsrc=0.5*sin(2*PI*440*t)*gte(t\\,1.5):s=44100:d=6"),
                          QStringLiteral("-c:a"), QStringLiteral("pcm_f32le"), path })
                      .ExitCode,
            0);
        Ref<TTestFileItem> file(NewObject<TTestFileItem>(Instance()));
        // The three setters share one update scope, which is closed by hand before the item joins
        // the playlist instead of at the end of the function.
        TUpdateScope update(file.get());
        file->SetFilename(path);
        file->SetDuration(6);
        file->SetTitle(iTitle);
        update.End();
        return Add(Ref<IPlaylistItem>(static_cast<IPlaylistItem*>(file.get())));
    }
    // A playable item that is no file.
    Ref<IPlaylistItem> AddDummy(const QString& iTitle)
    {
        Ref<IPlaylistItem> item = Factory()->CreateSilencePlaylistItem();
        item->SetTitle(iTitle);
        item->SetDuration(60);
        return Add(item);
    }
    // An item that is neither playable nor a file.
    Ref<IPlaylistItem> AddBreak(const QString& iTitle)
    {
        Ref<IPlaylistItem> item = Factory()->CreateBreakPlaylistItem();
        item->SetTitle(iTitle);
        return Add(item);
    }
    // Hands the item back so that a caller can add it and go on setting its fields in one
    // expression.
    Ref<IPlaylistItem> Add(const Ref<IPlaylistItem>& iItem)
    {
        fPlaylist->Add(Ref<IInterface>(iItem));
        return iItem;
    }
    void AddStandardAttribute(
        const QString& iName, TAttributeKind iKind, const QStringList& iValues)
    {
        Ref<IStandardAttribute> attribute(
            static_cast<IStandardAttribute*>(NewObject<TStandardAttribute>(Instance())));
        attribute->SetName(iName);
        attribute->SetKind(iKind);
        attribute->GetValues()->AddStringArray(iValues);
        fInstance.fAttributes->Add(Ref<IInterface>(attribute));
    }
    // Each call builds a new form and then destroys the one before it, so a reference from an
    // earlier Open must not be used afterwards. The form is also new in its state: nothing applied
    // yet and no suggestions gathered.
    TMassEditItemForm& Open(bool iAllowDatabase = false)
    {
        fForm = std::make_unique<TMassEditItemForm>(
            nullptr, Instance(), fPlaylist, iAllowDatabase, nullptr);
        fForm->show();
        QApplication::processEvents();
        return *fForm;
    }

    TMassEditInstance fInstance;
    Ref<TCoreGUIModule> fModule;
    Ref<IPlaylist> fPlaylist;
    std::unique_ptr<TMassEditItemForm> fForm;
    bool fAnswer = true;
    QStringList fQuestions;
};

TEST_F(MassEditTest, TheFieldsOpenWithWhatAllItemsShare)
{
    AddStandardAttribute("Mood", akDropDown, {});
    AddStandardAttribute("Language", akSingleLine, {});
    const auto add = [&](const char* iTitle, const char* iArtist, TPlaylistItemType iType,
                         const QString& iAttribute) {
        Ref<IPlaylistItem> item = AddBreak(QString::fromLatin1(iTitle));
        item->SetArtist(QString::fromLatin1(iArtist));
        item->SetEndType("fade");
        item->SetItemType(iType);
        if (!iAttribute.isEmpty())
            item->GetAttributes()->SetValue(iAttribute, "x");
    };
    // The three rows share title and end type only. The artists run One, Two, One, so a prefill
    // that compared just the last item with the first would wrongly show "One".
    add("Same", "One", pitMusic, "genre");
    add("Same", "Two", pitMusic, "Tempo");
    add("Same", "One", pitJingle, "mood");

    TMassEditPresenter presenter(Instance(), fPlaylist, false, nullptr);
    // Nothing is applied here; the presenter only compares the items. Music and Jingle have no
    // type in common, which gives pitUnknown, shown by the dialog as "(not set)". The third item's
    // "mood" is folded into the standard "Mood".
    const TMassEditPrefill prefill = presenter.Prefill();
    EXPECT_EQ(prefill.Title, "Same");
    // One different artist empties the box for good.
    EXPECT_EQ(prefill.Artist, "");
    EXPECT_EQ(prefill.EndType, "fade");
    EXPECT_EQ(prefill.ItemType, pitUnknown);
    // The standard names and the items' names, sorted and each once in any letter case.
    EXPECT_EQ(prefill.AttributeNames, (QStringList { "genre", "Language", "Mood", "Tempo" }));

    TMassEditItemForm& form = Open();
    EXPECT_EQ(form.edTitle->text(), "Same");
    EXPECT_EQ(form.cbItemType->currentText(), "(not set)");
    EXPECT_EQ(form.cbItemType->count(), 32);
    // OK needs an applied operation, and the attribute's Apply button needs a name; neither exists
    // in a dialog just opened.
    EXPECT_FALSE(form.btnOK->isEnabled());
    EXPECT_FALSE(form.btnApplyAttribute->isEnabled());
    EXPECT_FALSE(form.btnExportDatabase->isEnabled());
    EXPECT_FALSE(form.btnRereadDatabase->isEnabled());
    // No engine and no analyser filed: only "All" of auto cue, no Normalize.
    EXPECT_FALSE(form.btnAutoCueCueIn->isEnabled());
    EXPECT_TRUE(form.btnAutoCueAll->isEnabled());
    EXPECT_FALSE(form.btnNormalize->isEnabled());
    // The same items with the database allowed: the export button depends on this flag and not on
    // whether an item comes from a database.
    EXPECT_TRUE(Open(true).btnExportDatabase->isEnabled());
}

TEST_F(MassEditTest, ApplyWritesOneFieldIntoEveryItem)
{
    Ref<IPlaylistItem> a = AddDummy("A");
    Ref<IPlaylistItem> b = AddBreak("B");
    Ref<IPlaylistItem> file = AddLateFile("Tone");
    a->GetAttributes()->SetValue("Mood", "calm");
    TMassEditPresenter presenter(Instance(), fPlaylist, false, nullptr);
    TMassEditValues values;
    // Empty texts are real values here. The title and the attribute value are both emptied in all
    // items and not taken to mean "leave as it is".
    values.Title = "";
    values.ItemType = pitNews;
    values.AttributeName = "Mood";
    values.AttributeValue = "";
    values.Amplification = -6;
    values.Comment = "checked";
    // One set of values serves all five runs, since each operation reads just the fields that
    // belong to it.
    for (TMassEditOperation op :
        { meoTitle, meoItemType, meoAttribute, meoAmplification, meoComment })
        presenter.Run(op, values, nullptr);
    EXPECT_TRUE(presenter.Applied());
    for (const Ref<IPlaylistItem>& item : { a, b, file }) {
        EXPECT_EQ(item->GetTitle(), "");
        EXPECT_EQ(item->GetItemType(), pitNews);
        EXPECT_EQ(item->GetComment(), "checked");
        // An empty value is written as such.
        EXPECT_EQ(item->GetAttributes()->GetValue("Mood"), "");
    }
    // Amplification goes to playable items only (the break has none and is passed over).
    EXPECT_DOUBLE_EQ(file->GetAmplification(), -6);
    EXPECT_DOUBLE_EQ(a->GetAmplification(), -6);
}

TEST_F(MassEditTest, AutoCueInChangesOnlyTheFileItems)
{
    Ref<IPlaylistItem> first = AddDummy("Dummy");
    // This cue-in and the fade-out of 4 below are there to be left alone: they show that neither
    // another item nor another marker of the same item is touched.
    first->SetCuePosition(ptCueIn, 3);
    AddBreak("Break");
    Ref<IPlaylistItem> file = AddLateFile("Late");
    file->SetCuePosition(ptFadeOut, 4);
    // Filed before the dialog opens. Without an engine the same button is disabled, as the first
    // test finds.
    Factory()->RegisterClass(
        IAutoCueEngine::IID, TInstanceObject::CreateAdapter(TBassAutoCueEngine::ClassInfo()), 0);
    TMassEditItemForm& form = Open();
    ASSERT_TRUE(form.btnAutoCueCueIn->isEnabled());
    QTest::mouseClick(form.btnAutoCueCueIn, Qt::LeftButton);
    // The sound begins at 1.5 s by construction, and the engine may miss it by ten milliseconds.
    EXPECT_NEAR(file->GetCuePosition(ptCueIn), 1.5, 0.01);
    // Only the cue-in was asked for; the other item is no file.
    EXPECT_DOUBLE_EQ(file->GetCuePosition(ptFadeOut), 4);
    EXPECT_DOUBLE_EQ(first->GetCuePosition(ptCueIn), 3);
    EXPECT_TRUE(form.btnOK->isEnabled());
    EXPECT_EQ(form.LastError(), "");
}

TEST_F(MassEditTest, ExportsReportEachItemAndGoOn)
{
    Factory()->RegisterClass(IMetadataHandler::IID,
        TInstanceObject::CreateAdapter(TBassMetadataHandler::ClassInfo()), 0);
    Ref<IPlaylistItem> file = AddLateFile("Song");
    AddBreak("Break");
    Ref<IPlaylistItem> foreign = AddDummy("Foreign");
    // Naming a database is not enough: no such database can be reached, so this item gets the same
    // answer as the two that name none.
    foreign->SetDatabase("QuorvaneDB:none-here");
    TMassEditPresenter presenter(Instance(), fPlaylist, true, nullptr);
    EXPECT_EQ(presenter.Run(meoExportDatabase, {}, nullptr),
        (QStringList { "not from a database", "not from a database", "not from a database" }));
    // The results come one per item in playlist order. The break in the middle is refused, yet the
    // item after it is still handled and reported.
    const QStringList qmd = presenter.Run(meoExportQMD, {}, nullptr);
    ASSERT_EQ(qmd.size(), 3);
    EXPECT_EQ(qmd[0], "OK");
    EXPECT_EQ(qmd[1], "not a file");
    EXPECT_EQ(qmd[2], "not a file");
    // Either way of naming the file beside the audio is accepted; what counts is that it was
    // written.
    EXPECT_TRUE(QFile::exists(fInstance.fDir.File("Song.qmd"))
        || QFile::exists(fInstance.fDir.File("Song.wav.qmd")));

    // The dialog asks first (No preselected); No runs nothing.
    TMassEditItemForm& form = Open(true);
    fAnswer = false;
    // A refused question makes RunOperation return false and leaves the dialog as if nothing had
    // been asked, so OK stays off.
    EXPECT_FALSE(form.RunOperation(meoExportDatabase));
    EXPECT_EQ(fQuestions.last(), "Export metadata for all selected items?");
    EXPECT_FALSE(form.btnOK->isEnabled());
    // Yes: the progress window stays open with the items' results.
    fAnswer = true;
    EXPECT_TRUE(form.RunOperation(meoExportDatabase));
    // OK comes on although these items gave nothing but refusals in the run above. Refusals of
    // single items are results and not a failure of the operation, so LastError stays empty.
    EXPECT_TRUE(form.btnOK->isEnabled());
    EXPECT_EQ(form.LastError(), "");
}

TEST_F(MassEditTest, LoudnessWithoutAnAnalyserFailsBeforeAnyItem)
{
    Ref<IPlaylistItem> file = AddLateFile("Song");
    // Kept for comparison afterwards: the level must be the same as before the failed run.
    const double before = file->AsFile()->GetLevel(ltLoudness);
    TMassEditPresenter presenter(Instance(), fPlaylist, false, nullptr);
    // The presenter lets the exception out and does not count the run as applied. The dialog below
    // catches it, keeps its text in LastError and returns false.
    EXPECT_THROW(presenter.Run(meoLoudness, {}, nullptr), Exception);
    EXPECT_FALSE(presenter.Applied());
    EXPECT_DOUBLE_EQ(file->AsFile()->GetLevel(ltLoudness), before);

    // The dialog shows the failure and keeps OK off.
    TMassEditItemForm& form = Open();
    EXPECT_FALSE(form.RunOperation(meoLoudness));
    EXPECT_FALSE(form.LastError().isEmpty());
    EXPECT_FALSE(form.btnOK->isEnabled());
}

TEST_F(MassEditTest, AttributeSuggestionsMergeSortAndKeepEachOnce)
{
    // "Happy", the item's "happy" and the database's "Happy" must end up as one entry, and the
    // sorting ignores letter case too, or "calm" would come after "Sad".
    AddStandardAttribute("Mood", akDropDown, { "Happy", "calm" });
    AddStandardAttribute("Notes", akSingleLine, { "ignored" });
    AddBreak("A")->GetAttributes()->SetValue("Mood", "Angry");
    AddBreak("B")->GetAttributes()->SetValue("Mood", "happy");
    AddBreak("C");
    TMassEditPresenter presenter(Instance(), fPlaylist, false, nullptr);
    int asked = 0;
    // Plays the database and counts how often it is asked, since the presenter should remember its
    // answer for a name.
    const auto database = [&] {
        ++asked;
        return QStringList { "Sad", "Happy" };
    };
    // Each item's value counts, the empty one of the item without it too.
    EXPECT_EQ(presenter.AttributeValues("Mood", database),
        (QStringList { "", "Angry", "calm", "Happy", "Sad" }));
    // The database is asked once per name; new item values join.
    fPlaylist->GetItem(2)->GetAttributes()->SetValue("Mood", "Bright");
    // The empty entry is still there although every item now has a mood: what an earlier call
    // gathered for a name is kept, and new values are added to it.
    EXPECT_EQ(presenter.AttributeValues("Mood", database),
        (QStringList { "", "Angry", "Bright", "calm", "Happy", "Sad" }));
    EXPECT_EQ(asked, 1);
    // Options of a single-line attribute are no suggestions; an empty name has none.
    EXPECT_EQ(presenter.AttributeValues("Notes", {}), (QStringList { "" }));
    EXPECT_TRUE(presenter.AttributeValues("", database).isEmpty());

    // In the dialog: a name enables Apply, and the drop-down lists the suggestions.
    TMassEditItemForm& form = Open();
    form.cbAttributeName->setEditText("Mood");
    EXPECT_TRUE(form.btnApplyAttribute->isEnabled());
    form.AttributeValueDropDown();
    // The form has a presenter of its own that starts afresh, so the empty entry from above is
    // gone, and so is "Sad", which only the test's database supplied.
    EXPECT_EQ(form.cbAttributeValue->count(), 4) << "Angry, Bright, calm, Happy";
}

TEST_F(MassEditTest, TheColourIsTheButtonFaceAtFirstAndNoneAfterReset)
{
    Ref<IPlaylistItem> item = AddBreak("A");
    TMassEditItemForm& form = Open();
    QTest::mouseClick(form.btnApplyColor, Qt::LeftButton);
    // Applying before a colour was chosen writes the button face and not clNone, so a new dialog
    // and one that was reset do different things.
    EXPECT_EQ(item->GetColor(), static_cast<TColor>(0xFF00000FU));

    // Takes the place of the colour dialog; true means that the colour in ioColor was accepted.
    form.OnChooseColor = [](TColor& ioColor) {
        ioColor = RGBColor(0x12, 0x34, 0x56);
        return true;
    };
    QTest::mouseClick(form.shColor, Qt::LeftButton);
    EXPECT_TRUE(form.btnResetColor->isEnabled());
    QTest::mouseClick(form.btnApplyColor, Qt::LeftButton);
    EXPECT_EQ(item->GetColor(), RGBColor(0x12, 0x34, 0x56));
    // Reset changes the dialog's colour only. The item gets clNone with the Apply click that
    // follows.
    QTest::mouseClick(form.btnResetColor, Qt::LeftButton);
    EXPECT_FALSE(form.btnResetColor->isEnabled());
    QTest::mouseClick(form.btnApplyColor, Qt::LeftButton);
    EXPECT_EQ(item->GetColor(), clNone);
}

} // namespace
