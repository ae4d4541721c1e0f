// The page properties dialog's presenter on a real page: the two lists from the page's
// carts and its sequence (removed carts dropped, a duplicate ID listed once with the later
// caption), the moves of the drops, and Apply.

#include "CartwallGuiTestSupport.h"

#include "gui/cartwall/CartwallPageSequence.h"

#include "core/StringsIntf.h"

namespace {

using namespace cartwallguitest;

class CartwallPageSequenceTest : public CartwallGuiFixture {
protected:
    CartwallPageSequenceTest()
    {
        MakeCartwall({ QStringLiteral("PlayerCountX=4"), QStringLiteral("PlayerCountY=1") });
        for (int i = 0; i < 4; ++i) {
            fCarts.push_back(AddCart(fPage, i, 0, 1, 1, QStringLiteral("Cart %1").arg(i + 1)));
            fCarts.back()->SetID(QStringLiteral("ID%1").arg(i + 1));
        }
    }
    void SetSequence(const QStringList& iIDs)
    {
        Ref<IStrings> ids = CreateStrings();
        ids->AddStringArray(iIDs);
        fPage->SetSequence(ids);
    }
    std::vector<Ref<IAudioCartwallItem>> fCarts;
};

TEST_F(CartwallPageSequenceTest, ANewPageListsEveryCartAsAvailable)
{
    TCartwallPageSequence sequence(fPage);
    EXPECT_EQ(sequence.SequenceCaptions(), QStringList());
    EXPECT_EQ(
        sequence.AvailableCaptions(), QStringList({ "Cart 1", "Cart 2", "Cart 3", "Cart 4" }));
}

TEST_F(CartwallPageSequenceTest, RemovedCartsLeaveTheSequence)
{
    SetSequence({ "ID3", "ID2", "ID1" });
    fPage->GetItems()->Remove(Ref<IInterface>(fCarts[1]));
    TCartwallPageSequence sequence(fPage);
    EXPECT_EQ(sequence.SequenceCaptions(), QStringList({ "Cart 3", "Cart 1" }));
    EXPECT_EQ(sequence.AvailableCaptions(), QStringList({ "Cart 4" }));
    sequence.Apply();
    EXPECT_EQ(PageSequence(), QStringList({ "ID3", "ID1" }));
}

TEST_F(CartwallPageSequenceTest, DropsMoveEntriesAndApplyWritesTheSequence)
{
    SetSequence({ "ID1", "ID2" });
    TCartwallPageSequence sequence(fPage);
    sequence.AddToSequence(1, 0); // Cart 4 before Cart 1
    EXPECT_EQ(sequence.SequenceCaptions(), QStringList({ "Cart 4", "Cart 1", "Cart 2" }));
    sequence.AddToSequence(0, -1); // Cart 3 below the last entry
    EXPECT_EQ(sequence.SequenceCaptions(), QStringList({ "Cart 4", "Cart 1", "Cart 2", "Cart 3" }));
    EXPECT_EQ(sequence.AvailableCaptions(), QStringList());
    sequence.MoveInSequence(0, 2); // Cart 4 to Cart 2's place
    EXPECT_EQ(sequence.SequenceCaptions(), QStringList({ "Cart 1", "Cart 2", "Cart 4", "Cart 3" }));
    sequence.MoveInSequence(0, -1); // below the last: to the end
    EXPECT_EQ(sequence.SequenceCaptions(), QStringList({ "Cart 2", "Cart 4", "Cart 3", "Cart 1" }));
    sequence.RemoveFromSequence(1);
    EXPECT_EQ(sequence.AvailableCaptions(), QStringList({ "Cart 4" }));
    EXPECT_EQ(PageSequence(), QStringList({ "ID1", "ID2" })); // nothing applied yet
    sequence.Apply();
    EXPECT_EQ(PageSequence(), QStringList({ "ID2", "ID3", "ID1" }));
}

TEST_F(CartwallPageSequenceTest, TwoCartsWithOneIDAppearOnce)
{
    // The page makes IDs unique as carts are added; one set later may still repeat one.
    fCarts[2]->SetID(QStringLiteral("ID1"));
    ASSERT_EQ(fCarts[2]->GetID(), QStringLiteral("ID1"));
    TCartwallPageSequence sequence(fPage);
    EXPECT_EQ(sequence.AvailableCaptions(), QStringList({ "Cart 3", "Cart 2", "Cart 4" }));
}

} // namespace
