// The library's pre-listen bar on a real external PFL control: a tone item on the devices
// of the node "QuorvaneDB" (a manual-clock output of the playout tests), the position bar
// moved by keys (whole seconds), the timer's moves that do not seek, the end button, stop,
// an item that cannot play, a drop from another view (Shift: a hook container), and the
// stored double-click mode (a table; the playout program's mode falls back to the
// properties one outside that program).

#include "../GuiFixture.h"
#include "../PlayoutGuiSupport.h"
#include "playout/PlaybackControlTestSupport.h"

#include "gui/database/library/DBPreListen.h"
#include "gui/database/library/DBPreListenBar.h"

#include "gui/framework/ListDragMimeData.h"
#include "gui/framework/ListTreeViewIntf.h"

#include "playout/SourceControlIntf.h"

#include "db/DBLiteModule.h"

#include "audio/ItemAudioServices.h"
#include "core/InstanceDataIntf.h"
#include "playlist/intf/ContainerItemIntf.h"
#include "playlist/Playlist.h"

#include <QApplication>
#include <QDropEvent>
#include <QLabel>
#include <QMessageBox>
#include <QSlider>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// A view of another window that drags a playlist of its own.
class TPreListenDragSource : public QWidget, public ISerializableListDragSource {
public:
    explicit TPreListenDragSource(const Ref<IPlaylist>& iItems)
        : fItems(iItems)
    {
    }
    // Answers yes for whatever format is asked, so whether a drop is taken depends on the bar and
    // the list's contents, not on this source.
    bool HasDragData(const TGUID&) override { return true; }
    Ref<ISerializableList> GetDragData(const TGUID&) override
    {
        // The test's own list goes out, not a copy, so the drop test can tell whether the bar
        // plays the dragged item itself or a copy, and whether it alters the list.
        return Ref<ISerializableList>(fItems.get());
    }
    int GetDragDataLevel(const Ref<IInterface>&) override { return 0; }

private:
    Ref<IPlaylist> fItems;
};

// Checks the stored text in both directions: DoubleClickModeFromKey turns text and the playout
// flag into a mode, and TEnum's ToKey turns a mode back into text.
TEST(DBDoubleClickModeTest, TheStoredModeAndTheFallBackOutsideThePlayoutProgram)
{
    struct TCase {
        const char* Stored;
        bool InsertPlayout;
        TDBDoubleClickMode Mode;
    };
    // "InsertPlayout" stands here twice, and only the flag differs: with true it is kept, with
    // false it becomes dcmEdit. Empty and unknown texts also give dcmEdit, and the last row shows
    // that the flag does not change that.
    const TCase cases[] = {
        { "Edit", false, dcmEdit },
        { "PFL", false, dcmPFL },
        { "InsertPlaylist", false, dcmInsertPlaylist },
        { "InsertPlayout", true, dcmInsertPlayout },
        { "InsertPlayout", false, dcmEdit },
        { "", false, dcmEdit },
        { "Whatever", true, dcmEdit },
    };
    for (const TCase& c : cases)
        EXPECT_EQ(DoubleClickModeFromKey(QLatin1String(c.Stored), c.InsertPlayout), c.Mode)
            << c.Stored << " " << c.InsertPlayout;
    EXPECT_EQ(
        TEnum<TDBDoubleClickMode>::ToKey(dcmInsertPlaylist), QStringLiteral("InsertPlaylist"));
}

// Builds a fresh instance, output device and library module for each test. The audio creators live
// outside the instance, so the destructor has to reset them separately.
class DBPreListenGuiTest : public ::testing::Test {
protected:
    DBPreListenGuiTest()
    {
        EnsureWidgetApplication();
        InstallItemAudioCreators();
        fInstance.CreateServices();
        // The positions below can be compared exactly because this output's clock is manual and no
        // test here advances it: a playing item stays where it was put.
        fDevice = playbacktest::AddManualOutput(fInstance);
        // The module of the database program's library adds the pre-listen's node.
        fModule = Ref<TDBLiteModule>(NewObject<TDBLiteModule>(Instance()));
        fModule->Initialize();
    }
    // Undoes the constructor in reverse: the module is finalized while the instance still has its
    // services, and the creators are replaced by empty ones last, so that later tests in the
    // process do not inherit them.
    ~DBPreListenGuiTest() override
    {
        fModule->Finalize();
        fInstance.ReleaseServices();
        ItemAudioCreators() = TItemAudioCreators();
    }
    const Ref<IInstanceData>& Instance() { return fInstance.Instance(); }
    // The length matters to the callers, which calculate slider values and times from it. Without
    // an artist the bar's tooltip is the title alone.
    Ref<IPlaylistItem> Tone(const QString& iTitle, double iSeconds, const QString& iArtist = {})
    {
        return playoutguitest::NewToneItem(Instance(), fInstance.fDir, iTitle, iSeconds, iArtist);
    }
    // The state before the first play and after a stop, a failed start or hiding. The stop button
    // is then checked but disabled, and the bar holds no source control.
    static void ExpectIdle(const TDBPreListenBar& iBar)
    {
        EXPECT_FALSE(iBar.PreListen().SourceControl());
        EXPECT_FALSE(iBar.tbPFLPosition->isEnabled());
        EXPECT_EQ(iBar.tbPFLPosition->value(), 0);
        EXPECT_FALSE(iBar.btnPFLEnd->isEnabled());
        EXPECT_FALSE(iBar.btnPFLStop->isEnabled());
        EXPECT_TRUE(iBar.btnPFLStop->isChecked());
        EXPECT_FALSE(iBar.btnPFLStart->isChecked());
        EXPECT_EQ(iBar.lblPFLTime->text(), QStringLiteral("---"));
        EXPECT_TRUE(iBar.toolTip().isEmpty());
    }
    // Drops the items onto the bar, from another view, with the modifiers.
    static bool Drop(TDBPreListenBar& ioBar, const Ref<IPlaylist>& iItems,
        Qt::KeyboardModifiers iModifiers = Qt::NoModifier)
    {
        // The source and the mime data live on the stack and the events only point to the mime
        // data. That works because sendEvent returns after the event has been handled; a posted
        // event would outlive them.
        TPreListenDragSource source(iItems);
        TListDragMimeData mime(&source);
        const QPoint at = ioBar.rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, iModifiers);
        QCoreApplication::sendEvent(&ioBar, &enter);
        // As in a real drag, a widget that refuses the enter event gets no drop. False therefore
        // means refused at either of the two steps.
        if (!enter.isAccepted())
            return false;
        QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, iModifiers);
        QCoreApplication::sendEvent(&ioBar, &drop);
        return drop.isAccepted();
    }

    playbacktest::TPlaybackTestInstance fInstance;
    Ref<playertest::TManualFileDevice> fDevice;
    Ref<TDBLiteModule> fModule;
};

TEST_F(DBPreListenGuiTest, PlaysSeeksToWholeSecondsJumpsToTheEndAndStops)
{
    // The last argument decides whether the InsertPlayout mode button is offered: hidden here with
    // false, shown in the next test with true.
    TDBPreListenBar bar(nullptr, Instance(), false);
    bar.show();
    ExpectIdle(bar);
    EXPECT_TRUE(bar.btnClickMode[dcmInsertPlayout]->isHidden());
    EXPECT_FALSE(bar.btnClickMode[dcmPFL]->isHidden());
    EXPECT_EQ(bar.DoubleClickMode(), dcmEdit);

    // The start button plays the first of the selected items.
    Ref<IPlaylist> selected(static_cast<IPlaylist*>(NewObject<TPlaylist>(Instance())));
    selected->Add(Tone(QStringLiteral("Promo"), 180.7, QStringLiteral("Band")));
    selected->Add(Tone(QStringLiteral("Other"), 5));
    // The bar gets a function, not a list. The lambda holds its own reference, so the list lives
    // as long as the bar keeps the function.
    bar.SetSelectedItems([selected] { return selected; });
    QTest::mouseClick(bar.btnPFLStart, Qt::LeftButton);
    // This reference outlasts the bar's own, so the control can still be asked after the stop
    // button has made the bar let go of it.
    const Ref<ISourceControl> control = bar.PreListen().SourceControl();
    ASSERT_TRUE(control);
    EXPECT_EQ(control->GetItem()->GetTitle(), QStringLiteral("Promo"));
    EXPECT_TRUE(control->IsPlaying());
    EXPECT_TRUE(bar.btnPFLStart->isChecked());
    EXPECT_FALSE(bar.btnPFLStop->isChecked());
    EXPECT_TRUE(bar.btnPFLStop->isEnabled());
    EXPECT_TRUE(bar.tbPFLPosition->isEnabled());
    EXPECT_TRUE(bar.btnPFLEnd->isEnabled());
    EXPECT_EQ(bar.toolTip(), QStringLiteral("Promo - Band"));

    // The bar's end (1001) counts as the whole item: its whole seconds.
    bar.tbPFLPosition->setFocus();
    QTest::keyClick(bar.tbPFLPosition, Qt::Key_End);
    EXPECT_EQ(bar.tbPFLPosition->value(), 1001);
    EXPECT_DOUBLE_EQ(control->GetPosition(), 180.0);
    QTest::keyClick(bar.tbPFLPosition, Qt::Key_Home);
    EXPECT_DOUBLE_EQ(control->GetPosition(), 0.0);
    // A page is 10 of 1000: trunc(180.7 * 0.01) = 1 second.
    QTest::keyClick(bar.tbPFLPosition, Qt::Key_PageUp);
    EXPECT_EQ(bar.tbPFLPosition->value(), 10);
    EXPECT_DOUBLE_EQ(control->GetPosition(), 1.0);

    control->SetPosition(90);
    bar.PFLTimer();
    EXPECT_EQ(bar.tbPFLPosition->value(), 499); // ceil(90 / 180.7 * 1000)
    EXPECT_DOUBLE_EQ(control->GetPosition(), 90.0) << "the timer's move does not seek";
    // The second time is what remains: 180.7 - 90 = 90.7 seconds, shown as 0:01:31.
    EXPECT_EQ(bar.lblPFLTime->text(), QStringLiteral("0:01:30 / 0:01:31"));

    QTest::mouseClick(bar.btnPFLEnd, Qt::LeftButton);
    // Unlike the slider, the end button keeps the fraction: it goes to the exact length less the
    // instance's end-monitor duration, and playback continues.
    EXPECT_DOUBLE_EQ(control->GetPosition(), 180.7 - Instance()->GetEndMonDuration());
    EXPECT_TRUE(control->IsPlaying());

    QTest::mouseClick(bar.btnPFLStop, Qt::LeftButton);
    EXPECT_FALSE(control->IsPlaying());
    ExpectIdle(bar);
}

TEST_F(DBPreListenGuiTest, ANewItemReplacesTheOldAndOneThatCannotPlayIsToldAndStopsIt)
{
    TDBPreListenBar bar(nullptr, Instance(), true);
    bar.show();
    EXPECT_FALSE(bar.btnClickMode[dcmInsertPlayout]->isHidden());
    bar.StartPFL(Tone(QStringLiteral("First"), 30));
    const Ref<ISourceControl> first = bar.PreListen().SourceControl();
    ASSERT_TRUE(first);
    bar.StartPFL(Tone(QStringLiteral("Second"), 20));
    EXPECT_FALSE(first->IsPlaying()) << "the previous pre-listen stops";
    const Ref<ISourceControl> second = bar.PreListen().SourceControl();
    ASSERT_TRUE(second);
    EXPECT_TRUE(second->IsPlaying());
    EXPECT_EQ(bar.toolTip(), QStringLiteral("Second"));

    const Ref<IPlaylistItem> missing = Tone(QStringLiteral("Gone"), 10);
    // The item is built normally and only then pointed at a file that does not exist, so the
    // failure comes when the bar tries to play it.
    missing->AsFile()->SetFilename(fInstance.fDir.File(QStringLiteral("nowhere.wav")));
    bar.StartPFL(missing);
    // StartPFL has already returned while its message is still open, so the box is looked up among
    // the visible top-level windows instead of being answered from inside a modal loop.
    QMessageBox* box = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* candidate = qobject_cast<QMessageBox*>(widget);
            candidate && candidate->isVisible())
            box = candidate;
    ASSERT_TRUE(box);
    EXPECT_TRUE(box->text().startsWith(QStringLiteral("Error playing item: ")))
        << box->text().toStdString();
    // Removes the box here so that it does not stay open for the rest of the run.
    delete box;
    // A failed start does not bring the previous item back: the second one is stopped too and the
    // bar is idle.
    EXPECT_FALSE(second->IsPlaying());
    ExpectIdle(bar);

    // Hiding the window stops the pre-listen.
    bar.StartPFL(Tone(QStringLiteral("Third"), 20));
    const Ref<ISourceControl> third = bar.PreListen().SourceControl();
    ASSERT_TRUE(third);
    bar.hide();
    EXPECT_FALSE(third->IsPlaying());
    ExpectIdle(bar);
}

TEST_F(DBPreListenGuiTest, ADropFromAnotherViewPlaysACopyAContainerOrWithShiftAHookContainer)
{
    TDBPreListenBar bar(nullptr, Instance(), false);
    bar.show();
    Ref<IPlaylist> dragged(static_cast<IPlaylist*>(NewObject<TPlaylist>(Instance())));
    EXPECT_FALSE(Drop(bar, dragged)) << "an empty list is refused";
    const Ref<IPlaylistItem> one = Tone(QStringLiteral("One"), 12);
    dragged->Add(one);
    ASSERT_TRUE(Drop(bar, dragged));
    // Fetched anew after each drop, because every start replaces the bar's source control.
    Ref<IPlaylistItem> playing = bar.PreListen().SourceControl()->GetItem();
    EXPECT_NE(playing.get(), one.get());
    EXPECT_EQ(playing->GetTitle(), QStringLiteral("One"));

    // The same list grows to two items, which turns the next drop from a single item into a
    // container.
    dragged->Add(Tone(QStringLiteral("Two"), 8));
    ASSERT_TRUE(Drop(bar, dragged));
    playing = bar.PreListen().SourceControl()->GetItem();
    const auto container = Supports<IContainerPlaylistItem>(playing);
    ASSERT_TRUE(container);
    // Tells the plain container from the hook container that the same two items give with Shift
    // below.
    EXPECT_FALSE(Supports<IHookContainerPlaylistItem>(playing));
    EXPECT_EQ(container->GetPlaylist()->GetCount(), 2);

    ASSERT_TRUE(Drop(bar, dragged, Qt::ShiftModifier));
    EXPECT_TRUE(Supports<IHookContainerPlaylistItem>(bar.PreListen().SourceControl()->GetItem()));
    EXPECT_EQ(dragged->GetCount(), 2) << "the dragged list stays";
}

} // namespace
