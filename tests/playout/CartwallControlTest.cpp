// The cartwall control on real pages and cart players: its settings, the on-air mode and
// its locks, the CARTWALL command table (modes, pages, cart and column commands, closing
// that leaves playing carts alone), cart positions, the page list file with a missing
// page, a cartwall destroyed while a cart still loads from a slow device, and what holds
// the cartwall and its pages: neither a cart player's code nor a closed page's queue.

#include "CartwallTestSupport.h"

#include "core/BaseMessage.h"
#include "core/CoreErrors.h"
#include "core/MessageDispatcherIntf.h"
#include "core/SimpleXMLIntf.h"

#include <QFile>

#include <thread>

namespace {

using namespace cartwalltest;

// An object on the shared message worker whose handler waits at a gate: while it waits,
// no other default queue is served.
class TCartwallWorkerHold : public TUpdateObject {
public:
    static const TClassInfo& ClassInfo()
    {
        static const TClassInfo sInfo = TClassInfo::Of<TCartwallWorkerHold, TUpdateObject>(
            "TCartwallWorkerHold", Attributes(MessageQueueTypeAttribute(mqtDefault)));
        return sInfo;
    }
    using TUpdateObject::TUpdateObject;
    TGate fGate;

protected:
    void HandleMessage(const Ref<IBaseMessage>&) override { EXPECT_TRUE(fGate.Wait()); }
};

// The references an object has, read by taking one more and giving it back.
std::int32_t CountOfCartwallRefs(IInterface* iObject)
{
    const std::int32_t count = iObject->_AddRef() - 1;
    iObject->_Release();
    return count;
}

class CartwallControlTest : public CartwallFixture {
protected:
    // A 3 x 2 cartwall with six carts on its page, all loaded.
    void MakeFullPage(const QStringList& iSettings = {})
    {
        AddNodes(1, 6);
        MakeCartwall(QStringList { "PlayerCountX=3", "PlayerCountY=2" } + iSettings);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x)
                fCarts.push_back(AddCart(fPage, x, y));
        ASSERT_TRUE(WaitForLoads(fPage));
        SettlePage(fPage);
    }
    TPlayerState StateOf(int iCart) { return PlayerOf(fCarts[iCart - 1])->GetState(); }

    std::vector<Ref<IAudioCartwallItem>> fCarts;
};

TEST_F(CartwallControlTest, ReadsItsSettingsWithinTheirRanges)
{
    struct TCase {
        QStringList Settings;
        int Width, Height;
        TCartwallNumbering Numbering;
        TCartwallOnAirMode Mode;
        double EOFWarning;
    };
    for (const TCase& c : {
             TCase { {}, 3, 1, cnLeftToRight, oamOnAir, 10 },
             TCase { { "PlayerCountX=0", "PlayerCountY=40", "Numbering=TopToBottom",
                         "DefaultOnAirMode=PFL", "EOFWarning=5" },
                 1, 32, cnTopToBottom, oamPFL, 5 },
             TCase { { "PlayerCountX=40", "PlayerCountY=2", "Numbering=Sideways",
                         "DefaultOnAirMode=Loud" },
                 32, 2, cnLeftToRight, oamOnAir, 10 },
         }) {
        SCOPED_TRACE(c.Settings.join(' ').toStdString());
        fInstance.fConfig->EraseSection(QStringLiteral("Quorvane"), QStringLiteral("Cartwall"));
        MakeCartwall(c.Settings);
        EXPECT_EQ(fCartwall->GetGridWidth(), c.Width);
        EXPECT_EQ(fCartwall->GetGridHeight(), c.Height);
        EXPECT_EQ(fCartwall->GetNumbering(), c.Numbering);
        EXPECT_EQ(fCartwall->GetOnAirMode(), c.Mode);
        EXPECT_DOUBLE_EQ(fCartwall->GetEOFWarning(), c.EOFWarning);
        EXPECT_EQ(fCartwall->GetOptions().Bits(), DefaultCartwallOptionBits);
        EXPECT_EQ(fCartwall->GetPages()->GetCount(), 1);
        EXPECT_EQ(fCartwall->GetActivePageIndex(), 0);
    }
}

TEST_F(CartwallControlTest, PositionsOfCartNumbers)
{
    MakeCartwall({ "PlayerCountX=3", "PlayerCountY=2" });
    struct TCase {
        TCartwallNumbering Numbering;
        int Number;
        TCellPoint Cell;
    };
    for (const TCase& c : { TCase { cnLeftToRight, 5, { 1, 1 } },
             TCase { cnLeftToRight, 0, { -1, 0 } }, TCase { cnTopToBottom, 5, { 2, 0 } },
             TCase { cnNone, 5, { -1, -1 } }, TCase { cnLeftToRightOccupied, 1, { -1, -1 } } }) {
        SCOPED_TRACE(c.Number);
        fCartwall->SetNumbering(c.Numbering);
        EXPECT_EQ(fCartwall->IndexToPosition(c.Number), c.Cell);
    }
}

TEST_F(CartwallControlTest, ModeCommandsAndTheirLocks)
{
    MakeFullPage({ "LockOnAir=on" });
    struct TCase {
        TCartwallOnAirMode From;
        bool Playing;
        const char* Command;
        TCartwallOnAirMode To;
    };
    for (const TCase& c : {
             TCase { oamOnAir, false, "CARTWALL MODE PFL", oamPFL },
             TCase { oamOnAir, true, "CARTWALL MODE PFL", oamOnAir }, // locked while playing
             TCase { oamOffAir, false, "CARTWALL MODE ON AIR IF OFF AIR", oamOnAir },
             TCase { oamPFL, false, "CARTWALL MODE ON AIR IF OFF AIR", oamPFL },
             TCase { oamPFL, false, "CARTWALL MODE TOGGLE ON AIR/OFF AIR", oamPFL },
             TCase { oamPFL, false, "CARTWALL MODE TOGGLE ON AIR/PFL", oamOnAir },
             TCase { oamOffAir, false, "CARTWALL MODE TOGGLE OFF AIR/PFL", oamPFL },
             TCase { oamOnAir, false, "CARTWALL MODE OFF AIR IF ON AIR", oamOffAir },
             TCase { oamVT, false, "CARTWALL MODE ON AIR", oamVT },
             TCase { oamVT, false, "CARTWALL MODE TOGGLE ON AIR/PFL", oamVT },
         }) {
        SCOPED_TRACE(c.Command);
        fCartwall->ExecuteCommand("CARTWALL STOP ALL");
        fCartwall->SetOnAirModeEx(c.From, true);
        SettlePage(fPage); // the carts have seen the mode change
        if (c.Playing)
            PlayerOf(fCarts[0])->Play();
        fCartwall->ExecuteCommand(QString::fromLatin1(c.Command));
        EXPECT_EQ(fCartwall->GetOnAirMode(), c.To);
    }
    fCartwall->SetOnAirModeEx(oamOnAir, true); // forcing leaves VT
    EXPECT_EQ(fCartwall->GetOnAirMode(), oamOnAir);
}

TEST_F(CartwallControlTest, CartAndColumnCommands)
{
    MakeFullPage();
    // Carts 1 2 3 / 4 5 6; column 2 holds carts 2 and 5.
    fCarts[4]->SetSelected(true);
    fCartwall->ExecuteCommand("CARTWALL COLUMN 2 START");
    EXPECT_EQ(StateOf(5), psPlaying);
    EXPECT_EQ(StateOf(2), psStopped); // not selected
    fCartwall->ExecuteCommand("CARTWALL 2 START");
    fCartwall->ExecuteCommand("CARTWALL COLUMN 2 STOP");
    EXPECT_EQ(StateOf(5), psStopped);
    EXPECT_EQ(StateOf(2), psStopped);

    fCartwall->ExecuteCommand("CARTWALL 3 VOLUME -6");
    EXPECT_FLOAT_EQ(PlayerOf(fCarts[2])->GetVolume(), -6);
    fCartwall->ExecuteCommand("CARTWALL 3 SELECT/DESELECT");
    EXPECT_TRUE(fCarts[2]->GetSelected());
    fCartwall->ExecuteCommand("CARTWALL ALL START");
    for (int n = 1; n <= 6; ++n)
        EXPECT_EQ(StateOf(n), psPlaying) << n;
    fCartwall->ExecuteCommand("CARTWALL STOP ALL");
    EXPECT_EQ(StateOf(1), psStopped);

    // Closing leaves a playing cart alone; selected carts side by side both go.
    fCartwall->ExecuteCommand("CARTWALL 1 START");
    fCarts[3]->SetSelected(true);
    fCartwall->ExecuteCommand("CARTWALL SELECTED CLOSE"); // carts 3, 4 and 5
    EXPECT_EQ(fPage->GetItems()->GetCount(), 3);
    fCartwall->ExecuteCommand("CARTWALL ALL CLOSE");
    ASSERT_EQ(fPage->GetItems()->GetCount(), 1);
    EXPECT_EQ(fPage->GetItems()->GetItem(0), Ref<ICartwallItem>(fCarts[0]));
    EXPECT_EQ(StateOf(1), psPlaying);
    // Commands the cartwall does not know change nothing.
    fCartwall->ExecuteCommand("CARTWALL 9 START");
    fCartwall->ExecuteCommand("cartwall all close");
    EXPECT_EQ(fPage->GetItems()->GetCount(), 1);
}

TEST_F(CartwallControlTest, LoadCommandPlacesAFileAtTheCartsCell)
{
    MakeFullPage();
    const QString other = MakeTone(1);
    // Through the remote controller's EXECUTE message.
    fInstance.GetMessageDispatcher()->PostMessage(fCartwall->GetMessageHandle(),
        NewMessage(0, QStringLiteral("EXECUTE"), { QStringLiteral("CARTWALL 5 LOAD ") + other }));
    ASSERT_TRUE(testsupport::WaitFor(
        [&] {
            Ref<IAudioCartwallItem> cart
                = Supports<IAudioCartwallItem>(fPage->GetItemAtPos({ 1, 1 }));
            return cart && cart != fCarts[4];
        },
        std::chrono::seconds(20)));
    Ref<IAudioCartwallItem> loaded = Supports<IAudioCartwallItem>(fPage->GetItemAtPos({ 1, 1 }));
    EXPECT_EQ(Supports<IFilePlaylistItem>(loaded->GetPlaylistItem())->GetFilename(), other);
    EXPECT_EQ(fPage->GetItems()->GetCount(), 6);
    EXPECT_TRUE(WaitForLoads(fPage));
}

TEST_F(CartwallControlTest, PagesAndThePageListFile)
{
    MakeCartwall();
    fCartwall->ExecuteCommand("CARTWALL NEXT PAGE"); // one page: nothing
    EXPECT_EQ(fCartwall->GetActivePageIndex(), 0);
    fCartwall->AddPage(false);
    fCartwall->AddPage(true);
    EXPECT_EQ(fCartwall->GetActivePageIndex(), 2);
    fCartwall->ExecuteCommand("CARTWALL NEXT PAGE");
    EXPECT_EQ(fCartwall->GetActivePageIndex(), 0);
    fCartwall->ExecuteCommand("CARTWALL PREVIOUS PAGE");
    EXPECT_EQ(fCartwall->GetActivePageIndex(), 2);
    fCartwall->MovePage(2, 0); // the active page stays active
    EXPECT_EQ(fCartwall->GetActivePageIndex(), 0);
    EXPECT_THROW(fCartwall->SetActivePageIndex(3), EListError);
    EXPECT_THROW(fCartwall->MovePage(0, 5), EListError);

    // Three page files, the second of them missing.
    QStringList files;
    for (int p = 0; p < 3; ++p) {
        files << fDir.File(QStringLiteral("page%1.qcp").arg(p));
        Ref<ICartwallPageControl> page = fCartwall->GetPages()->GetItem(p);
        page->SetCaption(QStringLiteral("Page %1").arg(p));
        AddCart(page, p, 0);
        ASSERT_TRUE(WaitForLoads(page));
        page->SaveToFile(files.last());
    }
    QFile::remove(files[1]);
    const QString list = fDir.File(QStringLiteral("preset.qcpx"));
    fCartwall->SavePageListToFile(list);
    fCartwall->LoadPageListFromFile(list);
    Ref<ICartwallPageControlList> pages = fCartwall->GetPages();
    ASSERT_EQ(pages->GetCount(), 3);
    EXPECT_EQ(fCartwall->GetActivePageIndex(), 0);
    EXPECT_EQ(pages->GetItem(0)->GetCaption(), "Page 0");
    EXPECT_EQ(pages->GetItem(1)->GetItems()->GetCount(), 0); // kept, empty
    EXPECT_TRUE(pages->GetItem(1)->GetFilename().isEmpty());
    EXPECT_EQ(pages->GetItem(2)->GetCaption(), "Page 2");
    for (int p = 0; p < 3; ++p)
        EXPECT_TRUE(WaitForLoads(pages->GetItem(p)));
    // Saved again, the page without a file is left out.
    Ref<ISXMLNode> saved = fCartwall->SavePageListAsXML(CreateXMLDoc());
    ASSERT_EQ(saved->GetChildNodes()->GetCount(), 2);
    EXPECT_EQ(saved->GetChildNodes()->GetItem(1)->GetAttribute("Filename"), files[2]);
}

TEST_F(CartwallControlTest, ReportsTheStatesOfTheActivePagesCarts)
{
    MakeFullPage();
    PlayerOf(fCarts[1])->Play();
    std::vector<TPlayerState> states;
    fCartwall->GetActivePagePlayerStates(states);
    ASSERT_EQ(states.size(), 7u);
    EXPECT_EQ(states[2], psPlaying);
    EXPECT_EQ(states[1], psStopped);
    EXPECT_EQ(fCartwall->GetActiveItemCount(), 1);
    bool reported = false;
    ASSERT_TRUE(testsupport::WaitFor(
        [&] {
            for (const TMessageLog::TEntry& entry : fMessages.Entries())
                reported |= entry.Type == "CARTWALL_PLAYERSTATECHANGE"
                    && entry.Data.value(0).toInt() == 2 && entry.Data.value(2).toInt() == psPlaying;
            return reported;
        },
        std::chrono::seconds(20)));
}

// A reference to the cartwall taken inside a cart player's code could turn out to be the
// last one, and the cartwall would end there, freeing the player under its own feet. A page
// that left its cartwall must not be kept by a message about it waiting in its own queue:
// that would keep it to the shared worker's next turn, past the instance it uses as it goes.
TEST_F(CartwallControlTest, APlayerTakesNoCountAndAClosedPageKeepsNoMessage)
{
    MakeFullPage();
    auto* cartwall = static_cast<ICartwallControl*>(fCartwall.get());
    const std::int32_t outside = CountOfCartwallRefs(cartwall);
    std::int32_t inside = -1;
    Ref<IMessageDispatcher> dispatcher = fInstance.GetMessageDispatcher();
    // Its change message reaches this observer on the playing thread, inside Play.
    const TMessageHandle observer = dispatcher->CreateQueue(
        [&](const Ref<IBaseMessage>& iMessage) {
            if (iMessage->GetMessageType() == QLatin1String("CARTPLAYERCONTROL_START"))
                inside = CountOfCartwallRefs(cartwall);
        },
        false);
    PlayerOf(fCarts[0])->AddObserver(observer);
    PlayerOf(fCarts[0])->Play();
    dispatcher->DeleteQueue(observer);
    EXPECT_EQ(inside, outside);

    // With the worker held, the new cartwall's message about its first page stays queued.
    Ref<TCartwallWorkerHold> hold(NewObject<TCartwallWorkerHold>(Instance()));
    dispatcher->PostMessage(hold->GetMessageHandle(), NewMessage(0, QStringLiteral("HOLD")));
    ASSERT_TRUE(hold->fGate.WaitEntered());
    Ref<TCartwallControl> other(NewObject<TCartwallControl>(Instance()));
    Ref<ICartwallPageControl> page = other->GetActivePage();
    other = nullptr;
    EXPECT_EQ(CountOfCartwallRefs(page.get()), 1);
    hold->fGate.Open();
}

TEST_F(CartwallControlTest, DestroyedWhileACartLoadsFromASlowDevice)
{
    Ref<TGatedFileDevice> slow(new TGatedFileDevice(Instance(), "TEST:SLOW"));
    fInstance.fPlaybackDevices->Add(Ref<IAudioDevice>(slow.get()));
    AddNodes(1, 3, QStringLiteral("TEST:SLOW"));
    MakeCartwall();
    Ref<IAudioCartwallItem> cart = AddCart(fPage, 0, 0);
    ASSERT_TRUE(slow->fGate.WaitEntered());
    TCartPlayerControl* loading = PlayerOf(cart); // alive until its load has ended
    ASSERT_TRUE(loading);
    cart = nullptr;
    fPage = nullptr;
    std::atomic<bool> destroyed { false };
    std::thread destroyer([&] {
        fCartwall = nullptr; // the last reference: the cartwall goes on this thread
        destroyed.store(true);
    });
    // The load goes on once the cartwall has begun to go.
    EXPECT_TRUE(testsupport::WaitFor([&] { return loading->IsLoadCancelled(); }));
    slow->fGate.Open();
    EXPECT_TRUE(testsupport::WaitFor([&] { return destroyed.load(); }, std::chrono::seconds(10)));
    destroyer.join();
}

} // namespace

TEST_F(CartwallControlTest, ThePageListKeepsAPageWithPlayingCarts)
{
    MakeFullPage();
    const Ref<ICartwallPageControl> second = fCartwall->AddPage(false);
    const Ref<ICartwallPageControlList> pages = fCartwall->GetPages();
    ASSERT_EQ(pages->GetCount(), 2);
    PlayerOf(fCarts[0])->Play();
    ASSERT_EQ(StateOf(1), psPlaying);
    pages->Remove(Ref<IInterface>(fPage));
    EXPECT_EQ(pages->GetCount(), 2); // kept, and its cart plays on
    EXPECT_EQ(StateOf(1), psPlaying);
    pages->Remove(Ref<IInterface>(second)); // an idle page goes
    EXPECT_EQ(pages->GetCount(), 1);
    PlayerOf(fCarts[0])->Stop();
    pages->Remove(Ref<IInterface>(fPage));
    EXPECT_EQ(pages->GetCount(), 0);
}
