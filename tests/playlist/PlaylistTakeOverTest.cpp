// A freshly loaded list taken over while its message worker serves a change of one of its
// items: the handler holds the list's lock and counted its places, so they stay until it
// lets go.

#include "StorageTestSupport.h"
#include "support/TestSupport.h"

#include "core/MessageQueue.h"

#include <QString>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>
#include <utility>

namespace {

// A playlist that runs a step of the test on its message worker when an item's change
// reaches it, inside the handler and under the list's lock.
class TServedPlaylist : public TPlaylist {
public:
    static const TClassInfo& ClassInfo()
    {
        static const TClassInfo sInfo
            = TClassInfo::Of<TServedPlaylist, TPlaylist>("TServedPlaylist", Attributes());
        return sInfo;
    }
    using TPlaylist::TPlaylist;

    std::int32_t Queued() { return MessageQueue()->Count(); }

    // Set before Armed; runs once, for the first item change after Armed.
    std::function<void()> OnItemChange;
    std::atomic<bool> Armed { false };

protected:
    void HandleMessageEx(
        const Ref<IBaseMessage>& iMessage, std::int32_t iRemaining, bool iIsLast) override
    {
        if (iMessage->GetMessageType() == QStringLiteral("PLAYLISTITEM_CHANGE")
            && Armed.exchange(false))
            OnItemChange();
        TPlaylist::HandleMessageEx(iMessage, iRemaining, iIsLast);
    }
};

// A target and a source; the fixture holds the source's only reference, for the take-over
// wants it so.
class PlaylistTakeOverTest : public StorageTest {
protected:
    Ref<IFilePlaylistItem> AddToSource(const QString& iTitle, double iDuration)
    {
        Ref<IFilePlaylistItem> item = NewFileItem("/music/" + iTitle + ".mp3", iTitle);
        item->SetDuration(iDuration);
        fSource->Add(Ref<IInterface>(item));
        return item;
    }

    TServedPlaylist* fTarget = NewObject<TServedPlaylist>(Instance());
    Ref<IPlaylist> fTargetRef { static_cast<IPlaylist*>(fTarget) };
    TServedPlaylist* fSource = NewObject<TServedPlaylist>(Instance());
    Ref<ISerializable> fSourceRef { static_cast<ISerializable*>(fSource) };
};

TEST_F(PlaylistTakeOverTest, PlacesStayWhileAHandlerOfTheSourceRuns)
{
    Ref<IFilePlaylistItem> changed = AddToSource("A", 100);
    AddToSource("B", 100);
    AddToSource("C", 100);

    std::atomic<bool> served { false };
    std::atomic<bool> taken { false };
    std::int32_t counted = -1;
    std::int32_t left = -1;
    fSource->OnItemChange = [&] {
        counted = fSource->GetCount();
        served = true;
        // Long enough for a take-over that ignores the lock to empty the list.
        testsupport::WaitFor([&] { return taken.load() || fSource->GetCount() != counted; },
            std::chrono::milliseconds(300));
        left = fSource->GetCount();
    };
    std::thread taker([&] {
        EXPECT_TRUE(testsupport::WaitFor([&] { return served.load(); }));
        EXPECT_TRUE(fTarget->TakeOver(fSourceRef));
        taken = true;
    });
    fSource->Armed = true;
    changed->SetDuration(200);
    const bool done = testsupport::WaitFor([&] { return taken.load(); });
    taker.join();
    ASSERT_TRUE(done);

    EXPECT_EQ(counted, 3);
    EXPECT_EQ(left, 3) << "the places went from under the handler";
    EXPECT_EQ(Titles(fTargetRef), (QStringList { "A", "B", "C" }));
}

// A change the worker has taken from the queue but waits to serve, for the list is locked,
// is still to come: the taker works the times out anew instead of taking the source's.
TEST_F(PlaylistTakeOverTest, AChangeTakenButNotServedLeavesTheTimesToWorkOut)
{
    Ref<IFilePlaylistItem> changed = AddToSource("A", 100);
    AddToSource("B", 50);
    ASSERT_TRUE(testsupport::WaitFor([&] { return fSource->GetDuration() == 150; }));

    fSource->BeginRead();
    changed->SetDuration(200);
    // Taken from the queue: the worker waits for the lock this thread holds.
    EXPECT_TRUE(testsupport::WaitFor([&] { return fSource->Queued() == 0; }));
    const bool takenOver = fTarget->TakeOver(fSourceRef);
    fSource->EndRead();
    ASSERT_TRUE(takenOver);
    EXPECT_EQ(fTargetRef->GetDuration(), 250);
}

} // namespace
