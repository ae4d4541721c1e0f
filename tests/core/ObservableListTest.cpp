// Observable lists: item changes collected per batch and forwarded as one message.

#include "ListTestSupport.h"
#include "MessagingFixture.h"

#include "core/BaseMessage.h"
#include "core/CoreErrors.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>

using namespace listtest;

namespace {

// Drives fList by hand: Deliver feeds it change messages directly, and Posted shows what it sent
// in answer. Posted accumulates over a test, so the tests compare with an earlier count, pick an
// entry by index or look at the last one.
class ObservableList : public ListFixture, public ::testing::Test {
protected:
    // Hands the list a batch of change messages as its queue would.
    void Deliver(const std::vector<std::pair<TObjectID, int>>& iChanges,
        const QString& iType = QStringLiteral("CHANGE"), bool iEndsBatch = true)
    {
        for (std::size_t k = 0; k < iChanges.size(); ++k) {
            // Counts down to 0: three changes give 2, 1, 0, and only the message with 0 left can
            // end the batch. An empty vector never enters the loop, so the subtraction cannot
            // wrap.
            const auto remaining = static_cast<std::int32_t>(iChanges.size() - 1 - k);
            fList->ProcessMessageEx(NewMessage(iChanges[k].first, iType, { iChanges[k].second }),
                remaining, iEndsBatch && remaining == 0);
        }
    }
    static Ref<IObjectsChangeMessage> AsChanges(const Ref<IBaseMessage>& iMessage)
    {
        // Gives an empty Ref when the message is of another kind, so check the result before using
        // it where the kind is in doubt.
        return Supports<IObjectsChangeMessage>(iMessage);
    }
};

} // namespace

TEST_F(ObservableList, TenChangesInOneBatchGiveOneMessageWithTheFlagsORed)
{
    fList->Add(Item("A"));
    fList->Add(Item("B"));
    const TObjectID a = Item("A")->GetObjectID();
    const TObjectID b = Item("B")->GetObjectID();
    // Taken after both adds, so that the check further down counts only what the batch itself
    // posts.
    const auto listChanges = Posted("LIST_CHANGE").size();

    std::vector<std::pair<TObjectID, int>> batch;
    // The shift runs through 0, 1, 2 three times, so a collects 1 | 2 | 4 = 7, with each flag
    // arriving three times.
    for (int k = 0; k < 9; ++k)
        batch.emplace_back(a, 1 << (k % 3)); // 1, 2, 4, ...
    batch.emplace_back(b, 0x20);
    // Nine messages go in with the batch left open: even the ninth, with 0 remaining, does not
    // carry the end flag.
    Deliver({ batch.begin(), batch.end() - 1 }, "CHANGE", false);
    EXPECT_TRUE(Posted("LIST_ITEMCHANGE").empty()); // more are waiting
    // A single change has 0 remaining and ends the batch by default, which releases all ten
    // changes together.
    Deliver({ batch.back() });

    auto forwarded = Posted("LIST_ITEMCHANGE");
    ASSERT_EQ(forwarded.size(), 1u);
    Ref<IObjectsChangeMessage> message = AsChanges(forwarded[0]);
    ASSERT_TRUE(message);
    EXPECT_EQ(message->GetSender(), fList->GetObjectID());
    TObjectChangesArray changes = message->GetChanges();
    // Puts a's entry first, so the checks do not depend on the order in which the list reports its
    // items.
    std::sort(
        changes.begin(), changes.end(), [a](const TObjectChanges& x, const TObjectChanges& y) {
            return x.ObjectID == a && y.ObjectID != a;
        });
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0], (TObjectChanges { a, 7 }));
    EXPECT_EQ(changes[1], (TObjectChanges { b, 0x20 }));
    // The flags of all items together: 7 | 0x20 = 0x27.
    EXPECT_EQ(message->GetAllChangedDetails(), 0x27u);

    auto lists = Posted("LIST_CHANGE");
    // Ten changes add just one LIST_CHANGE, as they add just one LIST_ITEMCHANGE.
    ASSERT_EQ(lists.size(), listChanges + 1);
    EXPECT_EQ(lists.back()->GetData(0).toInt(), static_cast<int>(TObservableList::ITEM_CHANGED));

    // Had the table kept its entries, a would come back with 7 instead of 1 and b would be
    // reported again.
    Deliver({ { a, 1 } }); // a new batch starts from an empty table
    ASSERT_EQ(Posted("LIST_ITEMCHANGE").size(), 2u);
    EXPECT_EQ(
        AsChanges(Posted("LIST_ITEMCHANGE")[1])->GetChanges(), (TObjectChangesArray { { a, 1 } }));
}

TEST_F(ObservableList, ItemsAreFoundByTheirIDsAndTheirMetadatasIDs)
{
    fList->Add(Item("A"));
    fList->Add(Item("B"));
    const TObjectID b = Item("B")->GetObjectID();
    // An item's metadata is an observable object with an ID of its own, distinct from the item's.
    const TObjectID metadata = Supports<IObservable>(fList->GetListItemMetadata(1))->GetObjectID();

    EXPECT_EQ(fList->IndexOfID(b), 1);
    EXPECT_EQ(fList->FindByID(b).get(), static_cast<IObservable*>(Item("B").get()));
    EXPECT_EQ(fList->FindByMetadataID(metadata).get(), fList->FindByID(b).get());
    // The two kinds of ID are not interchangeable: a metadata ID finds nothing among the item IDs.
    EXPECT_FALSE(fList->FindByID(metadata));

    fList->Delete(1);
    // Deleting must drop the item from both lookups, or a late message could still be matched to
    // an item that has left the list.
    EXPECT_EQ(fList->IndexOfID(b), -1);
    EXPECT_FALSE(fList->FindByID(b));
    EXPECT_FALSE(fList->FindByMetadataID(metadata));
}

TEST_F(ObservableList, MetadataChangesAreForwardedUnderTheItemsID)
{
    fList->Add(Item("A"));
    const TObjectID item = Item("A")->GetObjectID();
    Ref<IInterface> metadata = fList->GetListItemMetadata(0);
    const TObjectID metadataID = Supports<IObservable>(metadata)->GetObjectID();

    // The second ID belongs to no metadata in the list, so its change must be dropped without
    // disturbing the first.
    Deliver({ { metadataID, 0x10 }, { 12345, 0x10 } }, "METADATA_CHANGE");

    auto forwarded = Posted("LIST_METADATACHANGE");
    ASSERT_EQ(forwarded.size(), 1u);
    // The message names the item, not the metadata object that reported the change.
    EXPECT_EQ(AsChanges(forwarded[0])->GetChanges(), (TObjectChangesArray { { item, 0x10 } }));
    EXPECT_EQ(Posted("LIST_CHANGE").back()->GetData(0).toInt(),
        static_cast<int>(TObservableList::METADATA_CHANGED));
    EXPECT_TRUE(Posted("LIST_ITEMCHANGE").empty());
}

// A list nobody observes keeps no change per place; an observer that comes before the
// changes are forwarded still hears of every place, and one that comes after hears only of
// what changed since.
TEST_F(ObservableList, MetadataChangesNobodyHearsReachOnlyAnObserverThatCameMeanwhile)
{
    fList->Add(Item("A"));
    fList->Add(Item("B"));
    const TObjectID a = Item("A")->GetObjectID();
    const TObjectID b = Item("B")->GetObjectID();
    auto metadataID = [&](std::int32_t iIndex) {
        return Supports<IObservable>(fList->GetListItemMetadata(iIndex))->GetObjectID();
    };
    // Together with removing the observer, this leaves nobody to hear what the list forwards.
    fInstance->fDispatcher.fBroadcastHeard = false;
    fList->RemoveObserver(fObserver);

    Deliver({ { metadataID(0), 0x10 } }, "METADATA_CHANGE"); // forwarded to nobody
    fList->AddObserver(fObserver);
    Deliver({ { metadataID(1), 0x8 } }, "METADATA_CHANGE");
    auto forwarded = Posted("LIST_METADATACHANGE");
    // A single message in all shows that the first delivery posted none, and its content shows
    // that a's earlier 0x10 was not carried over to the new observer.
    ASSERT_EQ(forwarded.size(), 1u);
    EXPECT_EQ(AsChanges(forwarded[0])->GetChanges(), (TObjectChangesArray { { b, 0x8 } }));

    fList->RemoveObserver(fObserver);
    // Both deliveries fall inside one update, with the observer joining between them. The total
    // rises only from one to two, so they are forwarded as one message.
    fList->BeginUpdate();
    Deliver({ { metadataID(0), 0x20 } }, "METADATA_CHANGE", false);
    fList->AddObserver(fObserver);
    Deliver({ { metadataID(1), 0x4 } }, "METADATA_CHANGE");
    fList->EndUpdate();
    forwarded = Posted("LIST_METADATACHANGE");
    ASSERT_EQ(forwarded.size(), 2u);
    TObjectChangesArray changes = AsChanges(forwarded[1])->GetChanges();
    std::sort(
        changes.begin(), changes.end(), [a](const TObjectChanges& x, const TObjectChanges& y) {
            return x.ObjectID == a && y.ObjectID != a;
        });
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0].ObjectID, a);
    // Only the bit is tested, not the whole value: a change noted while nobody listened may be
    // reported with more flags than were delivered.
    EXPECT_TRUE(changes[0].ChangedDetails & 0x20u);
    EXPECT_EQ(changes[1].ObjectID, b);
    EXPECT_TRUE(changes[1].ChangedDetails & 0x4u);
}

TEST_F(ObservableList, OnlyObservableObjectsJoin)
{
    // A message is a valid interface object but not an observable one, so Add must throw and leave
    // the list empty.
    Ref<IBaseMessage> notObservable = NewMessage(1, "X");
    EXPECT_THROW(fList->Add(notObservable), EIntfCastError);
    EXPECT_EQ(fList->GetCount(), 0);
}

namespace {

// Holds up the shared worker in its handler until the test opens the gate.
class TBlocker : public TUpdateObject {
public:
    static const TClassInfo& ClassInfo()
    {
        // Declares the same queue type as TChangeRecorder below.
        static const TClassInfo sInfo = TClassInfo::Of<TBlocker, TUpdateObject>(
            "TBlocker", Attributes(MessageQueueTypeAttribute(mqtDefault)));
        return sInfo;
    }
    using TUpdateObject::TUpdateObject;

    messagingtest::TGate fGate;

protected:
    void HandleMessage(const Ref<IBaseMessage>&) override { fGate.Wait(); }
};

// Keeps the item changes its queue receives.
class TChangeRecorder : public TUpdateObject {
public:
    static const TClassInfo& ClassInfo()
    {
        static const TClassInfo sInfo = TClassInfo::Of<TChangeRecorder, TUpdateObject>(
            "TChangeRecorder", Attributes(MessageQueueTypeAttribute(mqtDefault)));
        return sInfo;
    }
    using TUpdateObject::TUpdateObject;

    std::vector<TObjectChangesArray> Received()
    {
        // Returns a copy made under the lock, because the test polls while the worker may be
        // appending.
        std::lock_guard guard(fLock);
        return fReceived;
    }

protected:
    void HandleMessage(const Ref<IBaseMessage>& iMessage) override
    {
        // Other messages sent to observers are skipped, so the number received counts change
        // messages alone.
        if (auto changes = Supports<IObjectsChangeMessage>(iMessage)) {
            std::lock_guard guard(fLock);
            fReceived.push_back(changes->GetChanges());
        }
    }

private:
    std::mutex fLock;
    std::vector<TObjectChangesArray> fReceived;
};

} // namespace

TEST(ObservableListOnTheWorker, ABurstOfItemChangesIsForwardedOnce)
{
    messagingtest::TMessagingInstance instance;
    // The const reference keeps the temporary Ref alive until the test ends, and being declared
    // before the list and items, it outlives them.
    const Ref<IInstanceData>& instanceRef = &instance;
    Ref<IObservableList> list(NewObject<TTestList>(instanceRef));
    auto* item = NewObject<TTestItem>(instanceRef, QStringLiteral("A"));
    Ref<IUpdateObject> itemRef(item);
    list->Add(itemRef);
    auto* other = NewObject<TTestItem>(instanceRef, QStringLiteral("B"));
    Ref<IUpdateObject> otherRef(other);
    list->Add(otherRef);
    Ref<IUpdateObject> recorder(NewObject<TChangeRecorder>(instanceRef));
    list->AddObserver(recorder->GetMessageHandle());
    Ref<IUpdateObject> blockerRef(NewObject<TBlocker>(instanceRef));
    auto* blocker = dynamic_cast<TBlocker*>(blockerRef.get());

    instance.fDispatcher.PostMessage(blocker->GetMessageHandle(), NewMessage(0, "HOLD"));
    // The worker must be inside the blocker's handler before the renames start. Otherwise it could
    // take the first few early and forward the burst in several messages.
    ASSERT_TRUE(blocker->fGate.WaitEntered());
    for (int k = 0; k < 10; ++k)
        item->SetName(QStringLiteral("name %1").arg(k)); // one CHANGE each, all waiting
    blocker->fGate.Open();

    auto* rec = dynamic_cast<TChangeRecorder*>(recorder.get());
    ASSERT_TRUE(testsupport::WaitFor([&] { return !rec->Received().empty(); }));
    // A change of another item, queued behind the burst: once it is forwarded, everything
    // the burst gave was forwarded too.
    other->SetName(QStringLiteral("B2"));
    ASSERT_TRUE(testsupport::WaitFor([&] {
        auto received = rec->Received();
        return !received.empty() && received.back().front().ObjectID == other->GetObjectID();
    }));
    const auto received = rec->Received();
    // One message for the burst and one for the other item. A burst split in two would make this
    // three, since its parts come before the other item's change.
    ASSERT_EQ(received.size(), 2u);
    // Ten renames each set the same flag, so ORing them still gives 0x1.
    EXPECT_EQ(received[0], (TObjectChangesArray { { item->GetObjectID(), 0x1 } }));
}
