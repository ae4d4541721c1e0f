// Loading containers nested deep: the work the load makes, with all that follows from it on
// the message queues, grows with the depth and not with its square, and the loaded layouts
// still follow a later change at the bottom.

#include "PlaylistTestSupport.h"

#include "core/InstanceAccess.h"
#include "core/MessageDispatcherIntf.h"
#include "support/PlaylistStorageFactory.h"
#include "support/QueueBarrier.h"

#include "playlist/ContainerPlaylistItem.h"
#include "playlist/MultiPlaylist.h"

#include "core/MessageDispatcher.h"
#include "support/TestSupport.h"

#include <QTemporaryDir>

#include <atomic>
#include <vector>

namespace {

// The real dispatcher, counting the queues made and the messages handed to a queue.
class TCountingDispatcher : public TMessageDispatcher {
public:
    TMessageHandle CreateQueue(TMessageProc iProc, bool iCatchAll) override
    {
        ++fQueues;
        return TMessageDispatcher::CreateQueue(std::move(iProc), iCatchAll);
    }
    bool PostMessage(TMessageHandle iHandle, const Ref<IBaseMessage>& iMessage) override
    {
        ++fPosted;
        return TMessageDispatcher::PostMessage(iHandle, iMessage);
    }

    std::atomic<long> fQueues { 0 };
    std::atomic<long> fPosted { 0 };
};

struct TWork {
    long Queues = 0;
    long Posted = 0;
};

class NestedContainerLoadTest : public ::testing::Test {
protected:
    NestedContainerLoadTest()
    {
        fInstance.UseFactory(&fFactory);
        fFactory.Register<TContainerPlaylistItem>(IPlaylistItem::IID);
    }
    const Ref<IInstanceData>& Instance() { return fInstance.Instance(); }

    // A .qvp of iDepth containers in containers and one file item of 60 s at the bottom.
    QString NestedFile(int iDepth)
    {
        Ref<IFilePlaylistItem> leaf(
            static_cast<IFilePlaylistItem*>(NewObject<TFilePlaylistItem>(Instance())));
        leaf->SetFilename(QStringLiteral("/music/deep.mp3"));
        leaf->SetTitle(QStringLiteral("deep"));
        leaf->SetDuration(60);
        QByteArray open;
        QByteArray close;
        for (int i = 0; i < iDepth; ++i) {
            open += "<PlaylistItem Class=\"Container\"><Playlist>";
            close += "</Playlist></PlaylistItem>";
        }
        const QString path = fFolder.filePath(QStringLiteral("nested-%1.qvp").arg(iDepth));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<Playlist>" + open + leaf->GetXML().toUtf8() + close + "</Playlist>");
        return path;
    }
    // The containers from the outermost in.
    static std::vector<Ref<IContainerPlaylistItem>> Containers(const Ref<IPlaylist>& iPlaylist)
    {
        std::vector<Ref<IContainerPlaylistItem>> result;
        Ref<IPlaylist> list = iPlaylist;
        while (list->GetCount() == 1) {
            Ref<IContainerPlaylistItem> container
                = Supports<IContainerPlaylistItem>(list->GetItem(0));
            if (!container)
                break;
            result.push_back(container);
            list = container->GetPlaylist();
        }
        return result;
    }
    // Waits until every message the load set off went through, from the bottom up: each
    // container's content list, then the container.
    void Settle(const std::vector<Ref<IContainerPlaylistItem>>& iContainers)
    {
        const Ref<IMessageDispatcher> dispatcher = InstanceMessageDispatcher(Instance());
        for (auto it = iContainers.rbegin(); it != iContainers.rend(); ++it)
            ASSERT_TRUE(testsupport::PassQueues(
                dispatcher, { Ref<IInterface>((*it)->GetPlaylist()), Ref<IInterface>(*it) }));
    }
    // The work of loading iDepth levels until its messages went through.
    TWork LoadWork(int iDepth, Ref<IPlaylist>& oLoaded)
    {
        const QString path = NestedFile(iDepth);
        const TWork before { fInstance.fDispatcher.fQueues, fInstance.fDispatcher.fPosted };
        oLoaded = fFactory.CreatePlaylist();
        oLoaded->LoadFromFile(path);
        const std::vector<Ref<IContainerPlaylistItem>> containers = Containers(oLoaded);
        EXPECT_EQ(static_cast<int>(containers.size()), iDepth);
        Settle(containers);
        return { fInstance.fDispatcher.fQueues - before.Queues,
            fInstance.fDispatcher.fPosted - before.Posted };
    }

    TInstanceStub<TCountingDispatcher> fInstance;
    TStorageFactory fFactory { &fInstance };
    QTemporaryDir fFolder;
};

TEST_F(NestedContainerLoadTest, TheWorkOfALoadGrowsWithTheDepthNotItsSquare)
{
    Ref<IPlaylist> shallow;
    Ref<IPlaylist> deep;
    const TWork at63 = LoadWork(63, shallow);
    const TWork at252 = LoadWork(252, deep);
    // Four times the depth: four times the work where it is linear, sixteen where each
    // level lays out everything below it again.
    EXPECT_LT(at252.Queues, 5 * at63.Queues) << at63.Queues << " " << at252.Queues;
    EXPECT_LT(at252.Posted, 5 * at63.Posted) << at63.Posted << " " << at252.Posted;

    // Every level's layout holds the file, one level deeper each time in.
    const std::vector<Ref<IContainerPlaylistItem>> containers = Containers(deep);
    for (std::size_t i = 0; i < containers.size(); i += 50) {
        Ref<IMultiPlaylist> layout = containers[i]->GetCachedMultiPlaylist();
        ASSERT_EQ(layout->GetCount(), 1) << i;
        EXPECT_EQ(layout->GetItem(0)->GetTitle(), "deep");
        EXPECT_EQ(layout->GetMultiMetadata(0)->GetLevel(), static_cast<int>(251 - i));
        EXPECT_EQ(containers[i]->GetDuration(), 60) << i;
    }
}

TEST_F(NestedContainerLoadTest, ALoadedNestingFollowsAChangeAtTheBottom)
{
    Ref<IPlaylist> loaded;
    LoadWork(40, loaded);
    const std::vector<Ref<IContainerPlaylistItem>> containers = Containers(loaded);
    Ref<IPlaylistItem> leaf = containers.back()->GetPlaylist()->GetItem(0);
    leaf->SetDuration(90);
    EXPECT_TRUE(testsupport::WaitFor([&] { return containers.front()->GetDuration() == 90; }))
        << containers.front()->GetDuration();
    // A fresh layout of the outermost sees the change at once, as before the load.
    leaf->SetDuration(30);
    std::int32_t errors = 0;
    Ref<IMultiPlaylist> fresh = containers.front()->GetMultiPlaylist({}, errors);
    EXPECT_EQ(fresh->GetDuration(), 30);
}

} // namespace
