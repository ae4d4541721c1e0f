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

class PlaylistTakeOverTest : public StorageTest { };

TEST_F(PlaylistTakeOverTest, PlacesStayWhileAHandlerOfTheSourceRuns)
{
    TServedPlaylist* target = NewObject<TServedPlaylist>(Instance());
    Ref<IPlaylist> targetRef(static_cast<IPlaylist*>(target));
    TServedPlaylist* source = NewObject<TServedPlaylist>(Instance());
    Ref<IPlaylist> sourceRef(static_cast<IPlaylist*>(source));
    Ref<IFilePlaylistItem> changed = NewFileItem("/music/A.mp3", "A");
    sourceRef->Add(Ref<IInterface>(changed));
    sourceRef->Add(Ref<IInterface>(NewFileItem("/music/B.mp3", "B")));
    sourceRef->Add(Ref<IInterface>(NewFileItem("/music/C.mp3", "C")));

    std::atomic<bool> served { false };
    std::atomic<bool> taken { false };
    std::int32_t counted = -1;
    std::int32_t left = -1;
    source->OnItemChange = [&] {
        counted = source->GetCount();
        served = true;
        // Long enough for a take-over that ignores the lock to empty the list.
        testsupport::WaitFor([&] { return taken.load() || source->GetCount() != counted; },
            std::chrono::milliseconds(300));
        left = source->GetCount();
    };
    std::thread taker([&, moved = Ref<ISerializable>(Supports<ISerializable>(sourceRef))] {
        EXPECT_TRUE(testsupport::WaitFor([&] { return served.load(); }));
        EXPECT_TRUE(target->TakeOver(moved));
        taken = true;
    });
    sourceRef = nullptr; // the take-over wants the only reference
    source->Armed = true;
    changed->SetDuration(200);
    const bool done = testsupport::WaitFor([&] { return taken.load(); });
    taker.join();
    ASSERT_TRUE(done);

    EXPECT_EQ(counted, 3);
    EXPECT_EQ(left, 3) << "the places went from under the handler";
    EXPECT_EQ(Titles(targetRef), (QStringList { "A", "B", "C" }));
}

// A change the worker has taken from the queue but waits to serve, for the list is locked,
// is still to come: the taker works the times out anew instead of taking the source's.
TEST_F(PlaylistTakeOverTest, AChangeTakenButNotServedLeavesTheTimesToWorkOut)
{
    TServedPlaylist* target = NewObject<TServedPlaylist>(Instance());
    Ref<IPlaylist> targetRef(static_cast<IPlaylist*>(target));
    TServedPlaylist* source = NewObject<TServedPlaylist>(Instance());
    Ref<IPlaylist> sourceRef(static_cast<IPlaylist*>(source));
    Ref<IFilePlaylistItem> changed = NewFileItem("/music/A.mp3", "A");
    changed->SetDuration(100);
    sourceRef->Add(Ref<IInterface>(changed));
    Ref<IFilePlaylistItem> last = NewFileItem("/music/B.mp3", "B");
    last->SetDuration(50);
    sourceRef->Add(Ref<IInterface>(last));
    ASSERT_TRUE(testsupport::WaitFor([&] { return sourceRef->GetDuration() == 150; }));

    Ref<ISerializable> moved = Supports<ISerializable>(sourceRef);
    sourceRef = nullptr; // the take-over wants the only reference
    source->BeginRead();
    changed->SetDuration(200);
    // Taken from the queue: the worker waits for the lock this thread holds.
    EXPECT_TRUE(testsupport::WaitFor([&] { return source->Queued() == 0; }));
    const bool takenOver = target->TakeOver(moved);
    source->EndRead();
    ASSERT_TRUE(takenOver);
    EXPECT_EQ(targetRef->GetDuration(), 250);
}

} // namespace
