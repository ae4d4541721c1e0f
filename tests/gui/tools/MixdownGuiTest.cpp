// The interactive mixdown: the confirmation of the items that cannot be mixed, the window's
// settings (read when it is made, written when it goes), its pages and what "Start" hands
// the mixdown.

#include "../ConfigGuiFixture.h"

#include "gui/tools/BassMixdownForm.h"
#include "gui/framework/MessageDialogs.h"
#include "gui/tools/MixdownModule.h"
#include "gui/framework/PlaylistFileDialogs.h"

#include "audio/intf/FileEncoderIntf.h"
#include "playlist/BreakPlaylistItem.h"
#include "playlist/CommandPlaylistItem.h"
#include "playlist/FilePlaylistItem.h"
#include "playlist/Playlist.h"

#include "core/ConfigurationIntf.h"
#include "core/StringsIntf.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

// Drives the mixdown module and its window without a user or real dialogs. The fixture collects
// information messages and file requests, answers file dialogs from fChosenFile, and takes its yes
// or no answers from fAnswer. Settings go through the instance's configuration, so a test can
// write them before a window is made and read them back after it is destroyed. Where "Start" is
// tested, a lambda takes the renderer's place, and what it receives and returns is checked without
// mixing audio.
class TMixdownGuiInstance : public TConfigGuiInstance {
public:
    Ref<IStrings> GetEffectiveRegionNames(bool) override
    {
        // Two names give three rows in the window, which puts "Common" first: North is region 1
        // and South region 2, and the tests use these numbers both as row indexes and as bits of
        // IncludedRegions.
        Ref<IStrings> names = CreateStrings();
        names->Add(QStringLiteral("North"));
        names->Add(QStringLiteral("South"));
        return names;
    }
};

class MixdownGuiTest : public ConfigGuiTest {
protected:
    void SetUp() override
    {
        ConfigGuiTest::SetUp();
        // Both handlers capture this fixture, so TearDown has to remove them before it is
        // destroyed.
        SetInformationSink([this](const QString& iText) { fMessages.append(iText); });
        SetFileDialogRunner([this](const TFileDialogRequest& iRequest) {
            fRequests.append(iRequest);
            TFileDialogResult result;
            // An empty fChosenFile acts as a cancelled dialog. It is read at each call, so a test
            // can set it just before the step that asks for a file.
            result.Accepted = !fChosenFile.isEmpty();
            result.Files = { fChosenFile };
            return result;
        });
    }
    void TearDown() override
    {
        // Cleared before the base class is torn down, so that no later message or file request can
        // reach a fixture that is gone.
        SetInformationSink({});
        SetFileDialogRunner({});
        ConfigGuiTest::TearDown();
    }

    const Ref<IInstanceData>& Instance() { return fInstance.Self(); }
    Ref<IPlaylist> List(std::initializer_list<Ref<IPlaylistItem>> iItems)
    {
        Ref<IPlaylist> list(static_cast<IPlaylist*>(NewObject<TPlaylist>(Instance())));
        for (const Ref<IPlaylistItem>& item : iItems)
            list->Add(Ref<IInterface>(item));
        return list;
    }
    template <class T> Ref<IPlaylistItem> Item(const QString& iTitle)
    {
        Ref<T> item(NewObject<T>(Instance()));
        item->SetTitle(iTitle);
        return Ref<IPlaylistItem>(static_cast<IPlaylistItem*>(item.get()));
    }
    Ref<IPlaylistItem> File(const QString& iTitle)
    {
        Ref<TFilePlaylistItem> file(NewObject<TFilePlaylistItem>(Instance()));
        // Only names a path under the test root, taken from the title; nothing is written there.
        file->SetFilename(fInstance.fRoot.File(iTitle + QStringLiteral(".wav")));
        file->SetTitle(iTitle);
        return Ref<IPlaylistItem>(static_cast<IPlaylistItem*>(file.get()));
    }
    QString Setting(const QString& iKey)
    {
        // The "?" default tells a key that was never written from one stored as empty.
        return fInstance.GetConfig()->ReadString(
            QStringLiteral("preferences"), QStringLiteral("Mixdown"), iKey, QStringLiteral("?"));
    }
    static QList<bool> Checks(QListWidget* iBox)
    {
        QList<bool> checks;
        // One entry per row in list order; a partially checked row would count as false.
        for (int i = 0; i < iBox->count(); ++i)
            checks.append(iBox->item(i)->checkState() == Qt::Checked);
        return checks;
    }

    TMixdownGuiInstance fInstance;
    QStringList fMessages;
    QList<TFileDialogRequest> fRequests;
    QString fChosenFile;
};

// Neither item can be mixed, so refusing must end the run after the question, while accepting
// leaves nothing to mix and must end in a message.
TEST_F(MixdownGuiTest, ItemsThatCannotBeMixedAreConfirmedAndAnEmptyRestIsReported)
{
    Ref<TMixdownModule> module(NewObject<TMixdownModule>(Instance()));
    const Ref<IPlaylist> list
        = List({ Item<TCommandPlaylistItem>(QStringLiteral("Switch to studio B")),
            Item<TBreakPlaylistItem>(QStringLiteral("News break")) });
    // The expected question is built from the items' own summaries, so the test does not depend on
    // how a summary is worded.
    const QString first = list->GetItem(0)->GetSummary();
    const QString second = list->GetItem(1)->GetSummary();

    fAnswer = false;
    module->MixdownPlaylistInteractive(list);
    // An assertion rather than an expectation, since the next check indexes the list.
    ASSERT_EQ(fQuestions.size(), 1);
    EXPECT_EQ(fQuestions[0],
        QStringLiteral("The following items are not suitable for mixdown:\n\n") + first
            + QLatin1Char('\n') + second + QStringLiteral("\nIgnore them and continue?"));
    EXPECT_TRUE(fMessages.isEmpty()); // No ends it

    fAnswer = true;
    module->MixdownPlaylistInteractive(list);
    EXPECT_EQ(fMessages, QStringList { QStringLiteral("Playlist is empty.") });
    // A window asks for its output file on its first show, so the absence of requests shows that
    // none appeared.
    EXPECT_EQ(fRequests.size(), 0); // no window was opened
}

TEST_F(MixdownGuiTest, TheWindowReadsItsSettingsAndWritesWhatWasChangedWhenItGoes)
{
    const Ref<IConfiguration> config = fInstance.GetConfig();
    const QString p = QStringLiteral("preferences");
    const QString s = QStringLiteral("Mixdown");
    // Regions are stored as a list of numbers: "0,2" must check rows 0 and 2 and leave row 1
    // clear.
    config->WriteString(p, s, QStringLiteral("Regions"), QStringLiteral("0,2"));
    config->WriteOnOff(p, s, QStringLiteral("CueSheet"), true);
    // A lone "-" stands for no item type at all. That differs from a missing key, for which the
    // window at the end of this test checks every type.
    config->WriteString(p, s, QStringLiteral("CueSheetItemTypes"), QStringLiteral("-"));
    config->WriteInteger(p, s, QStringLiteral("Samplerate"), 32000);
    {
        // The braces around this window matter: it saves its settings as it is destroyed, so the
        // stored values can be checked only after the block.
        TBassMixdownForm form(nullptr, Instance(), List({ File(QStringLiteral("a")) }));
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Mixdown"));
        ASSERT_EQ(form.clbRegions->count(), 3);
        EXPECT_EQ(form.clbRegions->item(0)->text(), QStringLiteral("Common"));
        EXPECT_EQ(form.clbRegions->item(2)->text(), QStringLiteral("South"));
        EXPECT_EQ(Checks(form.clbRegions), (QList<bool> { true, false, true }));
        EXPECT_TRUE(form.chkCueSheet->isChecked());
        EXPECT_FALSE(Checks(form.clbItemTypes).contains(true));
        EXPECT_EQ(form.edtSampleRate->text(), QStringLiteral("32000"));
        EXPECT_FALSE(form.lblFormat->text().isEmpty());

        // Moves the selection from {0, 2} to {0, 1}. Options() follows the controls at once,
        // before anything is saved.
        form.clbRegions->item(1)->setCheckState(Qt::Checked);
        form.clbRegions->item(2)->setCheckState(Qt::Unchecked);
        EXPECT_TRUE(form.Options().IncludedRegions.test(1));
        EXPECT_FALSE(form.Options().IncludedRegions.test(2));
        form.clbItemTypes->item(0)->setCheckState(Qt::Checked);
        form.chkCueSheet->setChecked(false);
        // Text that is no number falls back to 48000 in Options(). A valid rate is entered
        // afterwards so that the saved value can be told from both the fallback and the initial
        // 32000.
        form.edtSampleRate->setText(QStringLiteral("not a number"));
        EXPECT_EQ(form.Options().SampleRate, 48000); // the system rate
        form.edtSampleRate->setText(QStringLiteral("22050"));
    }
    // Neighbouring regions are written as a range, so {0, 1} becomes "0-1".
    EXPECT_EQ(Setting(QStringLiteral("Regions")), QStringLiteral("0-1"));
    EXPECT_EQ(Setting(QStringLiteral("CueSheet")), QStringLiteral("off"));
    // Only row 0 was checked, so the setting holds just the key of enum value 0.
    EXPECT_EQ(Setting(QStringLiteral("CueSheetItemTypes")),
        EnumValueToKey(&EnumTypeInfo<TPlaylistItemType>(), 0));
    EXPECT_EQ(Setting(QStringLiteral("Samplerate")), QStringLiteral("22050"));

    // Without settings: region 0 only, every item type, the system sample rate.
    config->EraseSection(p, s);
    // Made after the first window is gone and the section erased, so nothing can write the old
    // settings back before it reads them.
    TBassMixdownForm fresh(nullptr, Instance(), List({ File(QStringLiteral("a")) }));
    EXPECT_EQ(Checks(fresh.clbRegions), (QList<bool> { true, false, false }));
    EXPECT_FALSE(Checks(fresh.clbItemTypes).contains(false));
    EXPECT_EQ(fresh.Options().SampleRate, 48000);
}

// Walks one window through four stages: no file chosen, the file request on first show, a render
// that fails and a render that succeeds.
TEST_F(MixdownGuiTest, StartNeedsAFileThenHandsTheMixdownTheWindowsPlaylistNameAndOptions)
{
    TBassMixdownForm form(nullptr, Instance(), List({ File(QStringLiteral("a")) }));
    int renders = 0;
    QString renderedName;
    TMixdownOptions rendered;
    bool fail = false;
    form.SetRenderer([&](const Ref<IInstanceData>&, const Ref<IPlaylist>& iItems, QString& ioName,
                         const Ref<IProgressIndicator>&, const TMixdownOptions& iOptions) {
        // Counted before the possible throw, so the total of 2 checked below covers the failed run
        // and the good one.
        ++renders;
        EXPECT_EQ(iItems->GetCount(), 1);
        if (fail)
            throw Exception(QStringLiteral("Error creating BASS mixer channel: no memory"));
        // Copied before the extension is added, to keep the name as the window passed it. ioName
        // also carries the result back to the window.
        renderedName = ioName;
        rendered = iOptions;
        ioName += QStringLiteral(".mp3");
    });

    // The window has not been shown yet, so no file has been asked for and the name is still
    // empty.
    form.Start();
    EXPECT_EQ(fMessages, QStringList { QStringLiteral("Please select an output file first.") });
    EXPECT_EQ(renders, 0);

    // The first show asks for the file at once; the dialog offers the format's extension.
    fChosenFile = fInstance.fRoot.File(QStringLiteral("mix"));
    form.show();
    ASSERT_EQ(fRequests.size(), 1);
    EXPECT_TRUE(fRequests[0].Save);
    EXPECT_EQ(fRequests[0].Title, QStringLiteral("Select Output File"));
    EXPECT_EQ(fRequests[0].DefaultSuffix, QStringLiteral("mp3"));
    EXPECT_EQ(fRequests[0].Filter, QStringLiteral("MP3 files (*.mp3)|*.mp3"));
    EXPECT_EQ(form.edtFilename->text(), fChosenFile);

    // A renderer's exception must end as a message with its own text, leaving the window usable
    // for another try.
    fail = true;
    fMessages.clear();
    form.Start();
    EXPECT_EQ(
        fMessages, QStringList { QStringLiteral("Error creating BASS mixer channel: no memory") });
    // Cancel has to be enabled again as well, since the window refuses to close without it.
    EXPECT_TRUE(form.btnCancel->isEnabled());
    EXPECT_TRUE(form.btnStart->isEnabled());

    fail = false;
    fMessages.clear();
    form.edtSampleRate->setText(QStringLiteral("44100"));
    // Row 0 is already checked by default, so the options must hold regions 0 and 1 but not 2.
    form.clbRegions->item(1)->setCheckState(Qt::Checked);
    form.Start();
    EXPECT_EQ(renders, 2);
    EXPECT_EQ(renderedName, fChosenFile);
    EXPECT_EQ(rendered.SampleRate, 44100);
    EXPECT_TRUE(rendered.IncludedRegions.test(0));
    EXPECT_TRUE(rendered.IncludedRegions.test(1));
    EXPECT_FALSE(rendered.IncludedRegions.test(2));
    EXPECT_EQ(fMessages, QStringList { QStringLiteral("Mixdown created successfully.") });
    // The field shows the name the renderer returned: "mix" went in and "mix.mp3" came back.
    EXPECT_EQ(form.edtFilename->text(), fChosenFile + QStringLiteral(".mp3"));
    EXPECT_FALSE(form.isVisible()); // closed with OK
}

TEST_F(MixdownGuiTest, TheWindowClosesOnlyWhileCancelIsEnabled)
{
    TBassMixdownForm form(nullptr, Instance(), List({ File(QStringLiteral("a")) }));
    // fChosenFile is empty here, so the file request of the first show is answered as cancelled,
    // and the window stays open all the same.
    form.show();
    form.btnCancel->setEnabled(false);
    // close() returns false when the window rejects the close event, so both the result and the
    // visibility are checked.
    EXPECT_FALSE(form.close());
    EXPECT_TRUE(form.isVisible());
    form.btnCancel->setEnabled(true);
    EXPECT_TRUE(form.close());
}

} // namespace
