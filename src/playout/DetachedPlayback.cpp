/*
 * Builds source controls on worker threads and hands them back when they are ready. Open files a
 * record in the list and starts its worker; the worker fills the record, marks it done and posts a
 * message; TakeFinished then removes the done records and returns their contents. The list is
 * guarded by fLock, while a record's contents pass from worker to owner through its Done flag.
 */
#include "playout/DetachedPlayback.h"

#include "playout/SourceControl.h"
#include "playout/SourceControlIntf.h"

#include "playlist/intf/PlaylistItemIntf.h"

#include "core/BaseMessage.h"
#include "core/Exception.h"
#include "core/InstanceDataIntf.h"
#include "core/MessageDispatcherIntf.h"
#include "core/SimpleThread.h"

#include <exception>

// One open: the worker writes its result before it sets Done and posts.
struct TDetachedPlayback::TOpen {
    Ref<IPlaylistItem> Item;
    TPlaybackDeviceSet Devices;
    Ref<ISourceControl> SourceControl;
    QString Error;
    // Publishes the plain fields above: a thread that reads true here also sees the SourceControl
    // or Error written before it.
    std::atomic<bool> Done { false };
    std::unique_ptr<TSimpleThread> Thread;
};

TDetachedPlayback::TDetachedPlayback(
    const Ref<IInstanceData>& iInstance, TMessageHandle iTarget, TObjectID iSender)
    : fInstance(iInstance)
    , fTarget(iTarget)
    , fSender(iSender)
{
}

TDetachedPlayback::~TDetachedPlayback()
{
    // Moving the list out under the lock leaves fOpens empty, and the joins can then take as long
    // as the opens do without holding fLock.
    std::vector<std::shared_ptr<TOpen>> opens;
    {
        std::lock_guard guard(fLock);
        opens.swap(fOpens);
    }
    // Outside the lock: destroying a thread object waits for its thread.
    for (const std::shared_ptr<TOpen>& open : opens)
        open->Thread.reset();
}

void TDetachedPlayback::Open(const Ref<IPlaylistItem>& iItem, const TPlaybackDeviceSet& iDevices)
{
    auto open = std::make_shared<TOpen>();
    open->Item = iItem;
    open->Devices = iDevices;
    const Ref<IInstanceData> instance = fInstance;
    const Ref<IMessageDispatcher> dispatcher = instance->GetMessageDispatcher();
    const TMessageHandle target = fTarget;
    const TObjectID sender = fSender;
    // A plain pointer, because a shared one held by the thread's function would make the record
    // own itself through Thread and never be freed. It stays valid since the thread is joined
    // before the record goes.
    TOpen* self = open.get();
    // The worker touches only its open: the control may be closing by the time it ends
    // (the destructor joins it first).
    open->Thread = std::make_unique<TSimpleThread>(
        true,
        [self, instance, dispatcher, target, sender] {
            try {
                self->SourceControl = Ref<ISourceControl>(static_cast<ISourceControl*>(
                    NewObject<TOnAirSourceControl>(instance, self->Item, self->Devices)));
            } catch (const Exception& e) {
                self->Error = e.Message();
            } catch (const std::exception& e) {
                self->Error = QString::fromLocal8Bit(e.what());
            }
            // Done after success and failure alike, so a finished record does not hold on to its
            // devices while it waits to be taken.
            PlaybackDeviceSetClear(self->Devices);
            // Must come before the post: a receiver that reacted at once would otherwise find the
            // record unfinished and leave it in the list, with no second message to fetch it.
            self->Done.store(true);
            if (dispatcher)
                dispatcher->PostMessage(target,
                    NewMessage(sender, QStringLiteral("PLAYBACKCONTROL_DETACHEDREADY"), {}, {}));
        },
        QStringLiteral("PlaybackControl DetachedOpen"));
    // Taken before the move below empties the pointer. The record is listed before the thread
    // starts, so even a very quick worker is found by TakeFinished.
    TSimpleThread& thread = *open->Thread;
    {
        std::lock_guard guard(fLock);
        fOpens.push_back(std::move(open));
    }
    thread.Start();
}

std::vector<TDetachedPlayback::TFinished> TDetachedPlayback::TakeFinished()
{
    std::vector<std::shared_ptr<TOpen>> done;
    {
        std::lock_guard guard(fLock);
        // With opens A, B and C of which A and C are done, this call takes A and C and leaves B
        // for a later one. One call can thus serve several messages, and a later message may find
        // nothing to take.
        for (auto it = fOpens.begin(); it != fOpens.end();) {
            if ((*it)->Done.load()) {
                done.push_back(*it);
                it = fOpens.erase(it);
            } else {
                ++it;
            }
        }
    }
    std::vector<TFinished> result;
    for (const std::shared_ptr<TOpen>& open : done) {
        // Its worker has written its result; the thread ends at once.
        open->Thread.reset();
        result.push_back(
            { std::move(open->Item), std::move(open->SourceControl), std::move(open->Error) });
    }
    return result;
}
