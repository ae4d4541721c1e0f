// Cartwall pages on a real cartwall control: the numbering modes and the free-cell search
// as tables, placing and moving carts without overlap, triggers that start and stop other
// carts, the page file (written through a temporary file and read back equal by hash, its
// layout checked by Python's XML parser) and the legacy cart set file, and what marks a
// page modified.

#include "CartwallTestSupport.h"

#include "playout/CartwallPageControl.h"
#include "playout/CartwallTrigger.h"

#include "core/SimpleXMLIntf.h"
#include "core/StringsIntf.h"

#include <QDir>
#include <QFile>

namespace {

using namespace cartwalltest;

// Adds nothing of its own; it only gives these tests their suite name. The cartwall, its page, the
// factory and the temporary folder come from CartwallFixture.
class CartwallPageTest : public CartwallFixture { };

TEST_F(CartwallPageTest, NumbersCartsByTheNumberingMode)
{
    // Cells lists the carts in the order they are placed, and Numbers holds the expected number of
    // each in that same order.
    struct TCase {
        const char* Numbering;
        std::vector<TCellPoint> Cells;
        std::vector<int> Numbers;
    };
    MakeCartwall({ "PlayerCountX=3", "PlayerCountY=2" });
    for (const TCase& c : {
             // On a page 3 wide and 2 high, LeftToRight numbers a cell y * 3 + x + 1, so (1, 1) is
             // 5 and (2, 0) is 3; a second cart on a taken cell stays at 0. TopToBottom uses x * 2
             // + y + 1, giving 4 and 5. The Occupied modes count only carts: by rows the order is
             // (1, 0), (2, 0), (0, 1), so the carts as placed get 2, 3, 1.
             TCase { "LeftToRight", { { 1, 1 }, { 1, 1 }, { 2, 0 } }, { 5, 0, 3 } },
             TCase { "TopToBottom", { { 1, 1 }, { 2, 0 } }, { 4, 5 } },
             TCase { "LeftToRightOccupied", { { 2, 0 }, { 0, 1 }, { 1, 0 } }, { 2, 3, 1 } },
             TCase { "TopToBottomOccupied", { { 2, 0 }, { 0, 1 }, { 1, 0 } }, { 3, 1, 2 } },
             TCase { "None", { { 1, 1 }, { 2, 0 } }, { 0, 0 } },
         }) {
        SCOPED_TRACE(c.Numbering);
        TCartwallNumbering numbering = cnNone;
        ASSERT_TRUE(
            TEnum<TCartwallNumbering>::TryFromKey(QString::fromLatin1(c.Numbering), numbering));
        // The page is emptied for every row, so no cart of an earlier mode takes a cell or a
        // number from the next.
        fCartwall->SetNumbering(numbering);
        fPage->GetItems()->Clear();
        std::vector<Ref<IAudioCartwallItem>> carts;
        for (const TCellPoint& cell : c.Cells)
            carts.push_back(AddCart(fPage, cell.X, cell.Y));
        for (std::size_t i = 0; i < carts.size(); ++i)
            EXPECT_EQ(carts[i]->GetIndex(), c.Numbers[i]) << "cart " << i;
    }
    // Placing carts starts loads that nothing above waits for, so they are seen through before the
    // fixture is taken down.
    EXPECT_TRUE(WaitForLoads(fPage));
}

// Only the numbered carts have routing nodes: a cart whose load ran before the page gave it
// its number (on the missing nodes of cart 0) loads again once numbered, and carts placed
// from a playlist, which load as they are added, all end up loaded.
TEST_F(CartwallPageTest, ACartLoadsOnTheDevicesOfTheNumberThePageGivesIt)
{
    // The nodes are numbered 1 to 3, which leaves number 0, that of an unnumbered cart, without
    // one.
    AddNodes(1, 3);
    MakeCartwall({ "PlayerCountX=3", "PlayerCountY=1" });
    fCartwall->SetNumbering(cnNone);
    Ref<IAudioCartwallItem> cart = AddCart(fPage, 1, 0);
    ASSERT_TRUE(WaitForLoads(fPage));
    ASSERT_EQ(PlayerOf(cart)->GetState(), psError); // no routing node for cart 0
    // Changing the mode is the only trigger for the second load: the cart in cell (1, 0) becomes
    // number 2, which has a node. The test never asks for a reload itself.
    fCartwall->SetNumbering(cnLeftToRight);
    EXPECT_TRUE(testsupport::WaitFor(
        [&] { return PlayerOf(cart)->GetState() == psStopped; }, std::chrono::seconds(20)))
        << qPrintable(PlayerOf(cart)->GetErrorMessage());
    EXPECT_EQ(cart->GetIndex(), 2);

    // The carts made here serve only to supply playlist items; the page makes its own carts for
    // them.
    Ref<IPlaylist> items = fFactory.CreatePlaylist();
    for (int i = 0; i < 2; ++i)
        items->Add(Ref<IInterface>(NewCart()->GetPlaylistItem()));
    // Cell 1 is taken, so the two items go to cells 0 and 2 and the page is full. True means that
    // every item found a place.
    ASSERT_TRUE(fPage->AddPlaylistItems(items, { 0, 0 }, false));
    // A load that ran before the page numbered its cart fails, and the next one comes only
    // once the number is in: the wait is for the carts' end state, not for a pause between.
    const auto allStopped = [&] {
        for (std::int32_t i = 0; i < fPage->GetItems()->GetCount(); ++i)
            if (fPage->GetPlayerControl(i)->GetState() != psStopped)
                return false;
        return true;
    };
    EXPECT_TRUE(testsupport::WaitFor(allStopped, std::chrono::seconds(20)));
    // Goes over the carts once more after the wait, so that a timeout shows the error message of
    // the cart that failed.
    for (std::int32_t i = 0; i < fPage->GetItems()->GetCount(); ++i)
        EXPECT_EQ(fPage->GetPlayerControl(i)->GetState(), psStopped)
            << qPrintable(fPage->GetPlayerControl(i)->GetErrorMessage());
}

TEST_F(CartwallPageTest, FindsTheFirstFreeCellRowOrColumnFirst)
{
    MakeCartwall({ "PlayerCountX=2", "PlayerCountY=2" });
    // This cart holds cell (1, 0) for all rows of the table.
    AddCart(fPage, 1, 0);
    struct TCase {
        TCartwallNumbering Numbering;
        TCellPoint From;
        bool Found;
        TCellPoint Cell;
    };
    // The search includes its starting cell. From the taken cell (1, 0), going by rows leads to
    // the next row at (0, 1), while going by columns leads down to (1, 1). In the other rows the
    // starting cell is free and is the answer itself.
    for (const TCase& c : { TCase { cnLeftToRight, { 1, 0 }, true, { 0, 1 } },
             TCase { cnLeftToRightOccupied, { 0, 0 }, true, { 0, 0 } },
             TCase { cnTopToBottom, { 1, 0 }, true, { 1, 1 } },
             TCase { cnTopToBottomOccupied, { 1, 1 }, true, { 1, 1 } },
             TCase { cnNone, { 1, 1 }, true, { 1, 1 } } }) {
        SCOPED_TRACE(static_cast<int>(c.Numbering));
        fCartwall->SetNumbering(c.Numbering);
        // Preset to a cell that cannot exist, so a search that reports success without filling it
        // in is caught.
        TCellPoint cell { -1, -1 };
        EXPECT_EQ(fPage->GetFirstFreeSpot(c.From, cell), c.Found);
        EXPECT_EQ(cell, c.Cell);
    }
    // Takes the three remaining cells, after which the search has nothing to find and returns
    // false.
    AddCart(fPage, 0, 0);
    AddCart(fPage, 0, 1);
    AddCart(fPage, 1, 1);
    TCellPoint cell;
    EXPECT_FALSE(fPage->GetFirstFreeSpot({ 0, 0 }, cell));
    EXPECT_TRUE(WaitForLoads(fPage));
}

TEST_F(CartwallPageTest, PlacesAndMovesCartsWithoutOverlap)
{
    MakeCartwall({ "PlayerCountX=3", "PlayerCountY=1" });
    Ref<IAudioCartwallItem> a = AddCart(fPage, 0, 0);
    Ref<IAudioCartwallItem> b = AddCart(fPage, 2, 0);
    // PositionItem names the first and the last cell, both included, unlike GetRect with its
    // exclusive edges. So 0, 0, 1, 0 below means two cells and reads back as the rect 0, 0, 2, 1.
    EXPECT_FALSE(fPage->PositionItem(a, { 2, 0, 2, 0 })); // b's cell
    EXPECT_TRUE(fPage->PositionItem(a, { 0, 0, 0, 0 })); // its own cell
    EXPECT_TRUE(fPage->PositionItem(a, { 0, 0, 1, 0 })); // two wide
    EXPECT_EQ(a->GetRect(), (TCellRect { 0, 0, 2, 1 }));
    // A wide cart is found at each cell it covers, not only at its top left one.
    EXPECT_EQ(fPage->GetItemAtPos({ 1, 0 }), Ref<ICartwallItem>(a));
    EXPECT_FALSE(fPage->PositionItem(NewCart(), { 1, 0, 1, 0 })); // not on the page

    // Default width 2 next to an occupied cell gives a 1 x 1 cart; three items for one
    // free cell add one and report false.
    fPage->GetItems()->Clear();
    // The middle cell is taken, which leaves cells 0 and 2 as separate single gaps.
    AddCart(fPage, 1, 0);
    fCartwall->SetDefaultWidth(2);
    Ref<IPlaylist> items = fFactory.CreatePlaylist();
    for (int i = 0; i < 3; ++i)
        items->Add(Ref<IInterface>(NewCart()->GetPlaylistItem()));
    // Two of the three items find a cell, so the page ends up with 1 + 2 = 3 carts, and the result
    // is false because one was left over.
    EXPECT_FALSE(fPage->AddPlaylistItems(items, { 0, 0 }, false));
    ASSERT_EQ(fPage->GetItems()->GetCount(), 3);
    Ref<ICartwallItem> first = fPage->GetItemAtPos({ 0, 0 });
    ASSERT_TRUE(first);
    EXPECT_EQ(first->GetRect(), (TCellRect { 0, 0, 1, 1 }));
    // The cart holds the very item from the playlist, not a copy of it.
    EXPECT_EQ(Supports<IAudioCartwallItem>(first)->GetPlaylistItem(), items->GetItem(0));
    // The default width of 2 would run past the right edge here, so this cart is cut to one cell
    // as well.
    EXPECT_EQ(fPage->GetItemAtPos({ 2, 0 })->GetRect(), (TCellRect { 2, 0, 3, 1 }));
    // Replacing the first: the cart at the cell goes when it may be closed.
    Ref<ICartwallItem> replaced = fPage->GetItemAtPos({ 1, 0 });
    Ref<IPlaylist> one = fFactory.CreatePlaylist();
    one->Add(Ref<IInterface>(NewCart()->GetPlaylistItem()));
    // The page is full, so the new item gets in only because the last argument lets it replace the
    // cart at the cell. One goes and one comes, and the count stays at 3.
    EXPECT_TRUE(fPage->AddPlaylistItems(one, { 1, 0 }, true));
    // The reference in replaced keeps the old cart alive, so the new one cannot turn up at the
    // same address and make this check fail by chance.
    EXPECT_NE(fPage->GetItemAtPos({ 1, 0 }), replaced);
    EXPECT_EQ(fPage->GetItems()->GetCount(), 3);
    EXPECT_TRUE(WaitForLoads(fPage));
}

// Starting a starts b as well, and starting c stops both of them while c itself plays on.
TEST_F(CartwallPageTest, TriggersStartAndStopOtherCarts)
{
    AddNodes(1, 3);
    MakeCartwall({ "PlayerCountX=3", "PlayerCountY=1" });
    Ref<IAudioCartwallItem> a = AddCart(fPage, 0, 0);
    Ref<IAudioCartwallItem> b = AddCart(fPage, 1, 0);
    Ref<IAudioCartwallItem> c = AddCart(fPage, 2, 0);
    // Builds a trigger and appends it to the cart's list, so one cart can have several for the
    // same condition, as a does.
    const auto addTrigger
        = [&](const Ref<IAudioCartwallItem>& iCart, TCartwallTriggerCondition iCondition,
              TCartwallTriggerAction iAction, const QString& iOther) {
              Ref<ICartwallTrigger> trigger(
                  static_cast<ICartwallTrigger*>(NewObject<TCartwallTrigger>(Instance())));
              trigger->SetCondition(iCondition);
              trigger->SetAction(iAction);
              trigger->SetOtherItem(iOther);
              iCart->GetTriggers()->Add(Ref<IInterface>(trigger));
          };
    addTrigger(a, tcOnStart, taStartItem, b->GetID());
    // A trigger that names an unknown cart must do nothing and must not hinder the others: only a
    // and b count as active further down.
    addTrigger(a, tcOnStart, taStartItem, QStringLiteral("{no such cart}"));
    addTrigger(c, tcOnStart, taStopAllOnThisPage, QString());
    ASSERT_TRUE(WaitForLoads(fPage));
    // The triggers find their target by ID and the test sets none, so AddCart has to supply it.
    EXPECT_FALSE(b->GetID().isEmpty());

    PlayerOf(a)->Play();
    // The trigger takes effect some time after Play returns, so the state of b is polled.
    ASSERT_TRUE(testsupport::WaitFor(
        [&] { return PlayerOf(b)->GetState() == psPlaying; }, std::chrono::seconds(20)));
    EXPECT_EQ(fPage->GetActiveItemCount(), 2);
    // A cart that is playing may not be closed.
    EXPECT_FALSE(fPage->CanCloseItem(a));
    PlayerOf(c)->Play();
    ASSERT_TRUE(testsupport::WaitFor(
        [&] {
            return PlayerOf(a)->GetState() == psStopped && PlayerOf(b)->GetState() == psStopped;
        },
        std::chrono::seconds(20)));
    // Stopping everything on the page spares the cart whose trigger asked for it.
    EXPECT_EQ(PlayerOf(c)->GetState(), psPlaying);
    // The page's idea of the current cart is read only after it has settled, as the player states
    // can change ahead of it.
    SettlePage(fPage);
    EXPECT_EQ(fPage->GetCurrentItem(), Ref<ICartwallItem>(c));
}

TEST_F(CartwallPageTest, SequenceStartsTheNextReadyCart)
{
    AddNodes(1, 3);
    MakeCartwall({ "PlayerCountX=3", "PlayerCountY=1" });
    Ref<IAudioCartwallItem> a = AddCart(fPage, 0, 0);
    Ref<IAudioCartwallItem> b = AddCart(fPage, 1, 0);
    ASSERT_TRUE(WaitForLoads(fPage));
    Ref<IStrings> sequence = CreateStrings();
    // The sequence runs against the order of the cells, b before a, so a page that simply went by
    // position would fail.
    sequence->Add(b->GetID());
    sequence->Add(a->GetID());
    fPage->SetSequence(sequence);
    EXPECT_EQ(fPage->GetNextInSequence(), Ref<ICartwallItem>(b));
    fPage->StartNext(); // nothing plays: the first ready cart starts
    // Checked without a wait: StartNext has to have started the cart by the time it returns.
    EXPECT_EQ(PlayerOf(b)->GetState(), psPlaying);
    // Lets the page catch up with the start, so that b counts as the current cart and a as the
    // next before StartNext is called again.
    SettlePage(fPage);
    EXPECT_EQ(fPage->GetCurrentInSequence(), Ref<ICartwallItem>(b));
    EXPECT_EQ(fPage->GetNextInSequence(), Ref<ICartwallItem>(a));
    // With a cart playing, StartNext moves on: it stops b and starts a, both before it returns.
    fPage->StartNext();
    EXPECT_EQ(PlayerOf(b)->GetState(), psStopped);
    EXPECT_EQ(PlayerOf(a)->GetState(), psPlaying);
}

// Saves a page that has a bit of everything, checks the file with a second parser, loads it into
// another page and then tests what sets the modified flag.
TEST_F(CartwallPageTest, PageFileRoundTripsThroughATemporaryFile)
{
    MakeCartwall({ "PlayerCountX=3", "PlayerCountY=2" });
    fPage->SetCaption(QStringLiteral("Jingles"));
    Ref<IAudioCartwallItem> a = AddCart(fPage, 0, 0, 2, 1, QStringLiteral("First"));
    Ref<IAudioCartwallItem> b = AddCart(fPage, 2, 1, 1, 1, QStringLiteral("Second"));
    a->SetOptions({ cioLoop });
    Ref<ICartwallTrigger> trigger(
        static_cast<ICartwallTrigger*>(NewObject<TCartwallTrigger>(Instance())));
    trigger->SetAction(taFadeOutItem);
    // The trigger refers to the second cart by ID, so the link survives only if IDs are written
    // and read back unchanged.
    trigger->SetOtherItem(b->GetID());
    a->GetTriggers()->Add(Ref<IInterface>(trigger));
    Ref<IStrings> sequence = CreateStrings();
    sequence->Add(a->GetID());
    fPage->SetSequence(sequence);
    ASSERT_TRUE(WaitForLoads(fPage));
    EXPECT_TRUE(fPage->GetModified());

    const QString path = fDir.File(QStringLiteral("page.qcp"));
    fPage->SaveToFile(path);
    EXPECT_FALSE(fPage->GetModified());
    EXPECT_EQ(fPage->GetFilename(), path);
    // The trailing wildcard would also list a leftover whose name merely extends page.qcp.
    EXPECT_EQ(QDir(fDir.Path()).entryList({ QStringLiteral("page.qcp*") }, QDir::Files),
        QStringList({ QStringLiteral("page.qcp") })); // no temporary file left

    // An independent reader sees the layout.
    QProcess python;
    // The path is passed as an argument and read from sys.argv[1], so it needs no quoting inside
    // the script text.
    python.start(QStringLiteral("/usr/bin/python3"),
        { QStringLiteral("-c"),
            QStringLiteral(
                "import sys, xml.etree.ElementTree as E\n"
                "r = E.parse(sys.argv[1]).getroot()\n"
                "items = r.find('CartwallItems')\n"
                "print(r.tag, 'Class' in r.attrib, r.findtext('Caption'), items.get('Class'),\n"
                "      [i.get('Class') for i in items], items[0].get('Width'),\n"
                "      items[0].find('Triggers').get('Class'),\n"
                "      items[0].find('Triggers')[0].get('Action'),\n"
                "      [o.get('Name') for o in items[0].find('Options')],\n"
                "      len(r.find('Sequence')))"),
            path });
    // Waits up to 30 seconds; a Python that cannot be started makes this fail too.
    ASSERT_TRUE(python.waitForFinished(30000));
    // The page element has no Class, while the item list, the carts and the trigger list each
    // carry one. The first cart shows its width of 2, its one trigger and its Loop option, and the
    // sequence has a single entry.
    EXPECT_EQ(QString::fromUtf8(python.readAllStandardOutput()).trimmed().toStdString(),
        "CartwallPage False Jingles TActiveCartwallItemList ['Audio', 'Audio'] 2 "
        "TCartwallTriggerList FadeOutItem ['Loop'] 1")
        << python.readAllStandardError().constData();

    Ref<ICartwallPageControl> loaded = fCartwall->AddPage(false);
    loaded->LoadFromFile(path);
    // Equal hashes stand for equal content, so this one line covers the caption, carts, triggers
    // and sequence together.
    EXPECT_EQ(loaded->GetHash(), fPage->GetHash());
    EXPECT_EQ(loaded->GetFilename(), path);
    EXPECT_FALSE(loaded->GetModified());
    ASSERT_EQ(loaded->GetItems()->GetCount(), 2);
    EXPECT_TRUE(loaded->GetPlayerControl(0)); // every audio cart gets its player
    EXPECT_EQ(loaded->GetItems()->GetItem(1)->GetID(), b->GetID());
    EXPECT_TRUE(WaitForLoads(loaded));

    // Numbers and selection leave a page unmodified; a caption does not.
    b->SetSelected(true);
    // The page may number its carts anew here without counting as changed, because numbers are not
    // saved.
    fCartwall->SetNumbering(cnTopToBottom);
    fPage->Invalidate();
    EXPECT_FALSE(fPage->GetModified());
    fPage->SetCaption(QStringLiteral("Other"));
    EXPECT_TRUE(fPage->GetModified());

    // A file that cannot be read raises and leaves the page as it was.
    EXPECT_THROW(loaded->LoadFromFile(fDir.File(QStringLiteral("missing.qcp"))), Exception);
    // The failed load must not have cleared the page before it found out that the file is missing.
    EXPECT_EQ(loaded->GetItems()->GetCount(), 2);
}

TEST_F(CartwallPageTest, LegacyCartSetMapsSlotNumbersToCartIDs)
{
    MakeCartwall({ "PlayerCountX=3", "PlayerCountY=2" });
    // A real playlist supplies the slot content. Only its outer element is renamed to Content
    // below, by patterns tied to the start and the end of the text.
    Ref<IPlaylist> playlist = fFactory.CreatePlaylist();
    playlist->Add(Ref<IInterface>(NewCart(QStringLiteral("Slot"))->GetPlaylistItem()));
    QString content = playlist->GetXML();
    content.replace(QRegularExpression(QStringLiteral("^<Playlist")), QStringLiteral("<Content"));
    content.replace(
        QRegularExpression(QStringLiteral("</Playlist>\\s*$")), QStringLiteral("</Content>"));
    // Guards the renaming: if the playlist XML began with anything else, the pattern would not
    // match and the slots would hold no usable content.
    ASSERT_TRUE(content.startsWith(QStringLiteral("<Content"))) << qPrintable(content);
    // Slot 1 has content and triggers, slot 2 is empty, Note is no slot, and slot 3 repeats the
    // content. A single arg call fills both places marked %1.
    const QString xml = QStringLiteral(
        "<CartSet><CartWall>"
        "<CartSlot>%1<Triggers><Trigger type=\"START\" player=\"3\"/>"
        "<Trigger type=\"FADE\" player=\"x\"/><Trigger type=\"BOGUS\" player=\"0\"/>"
        "<Other type=\"STOP\"/></Triggers></CartSlot>"
        "<CartSlot><Content/></CartSlot>"
        "<Note/>"
        "<CartSlot>%1</CartSlot>"
        "</CartWall></CartSet>")
                            .arg(content);
    // The upper-case ending here and the lower-case one further down are both taken as cart sets.
    // The caption comes from the file name without its ending.
    const QString path = fDir.File(QStringLiteral("Morning Show.QVC"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(xml.toUtf8());
    file.close();

    fPage->LoadFromFile(path);
    EXPECT_EQ(fPage->GetCaption(), "Morning Show");
    // The page does not take over the path of a legacy file, unlike after loading a page file.
    EXPECT_TRUE(fPage->GetFilename().isEmpty());
    EXPECT_FALSE(fPage->GetModified());
    Ref<ICartwallItemList> items = fPage->GetItems();
    // The empty slot makes no cart and leaves no gap, so the cart of slot 3 sits in the second
    // cell.
    ASSERT_EQ(items->GetCount(), 2);
    EXPECT_EQ(items->GetItem(0)->GetRect(), (TCellRect { 0, 0, 1, 1 }));
    EXPECT_EQ(items->GetItem(1)->GetRect(), (TCellRect { 1, 0, 2, 1 }));
    Ref<ICartwallTriggerList> triggers = items->GetItem(0)->GetTriggers();
    // Of the four child elements only START and FADE become triggers; the unknown type and the
    // element with another name are skipped.
    ASSERT_EQ(triggers->GetCount(), 2);
    EXPECT_EQ(triggers->GetItem(0)->GetAction(), taStartItem);
    // Player 3 means the third slot, with the empty one counted and Note not. Its cart is the
    // second on the page, so the number is replaced by that cart's ID.
    EXPECT_EQ(triggers->GetItem(0)->GetOtherItem(), items->GetItem(1)->GetID());
    EXPECT_EQ(triggers->GetItem(1)->GetAction(), taFadeOutItem);
    // Text that is not a slot number is kept as it stands.
    EXPECT_EQ(triggers->GetItem(1)->GetOtherItem(), "x");
    EXPECT_TRUE(WaitForLoads(fPage));

    // A cart set without a CartWall element loads nothing and keeps the caption.
    const QString empty = fDir.File(QStringLiteral("empty.qvc"));
    QFile other(empty);
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write("<CartSet/>");
    other.close();
    fPage->LoadFromFile(empty);
    EXPECT_EQ(fPage->GetCaption(), "Morning Show");
    EXPECT_EQ(fPage->GetItems()->GetCount(), 2);
}

} // namespace
