#include "core/InstanceObject.h"

#include "core/BlockLock.h"
#include "core/ConfigurationIntf.h"
#include "core/DefaultMessageQueue.h"
#include "core/InstanceDataIntf.h"
#include "core/FactoryClassAdapter.h"
#include "core/Mutex.h"
#include "core/ThreadMessageQueue.h"
#include "core/VCLMessageQueue.h"

#include <utility>

namespace {

// The class that NewObject is building on this thread; the root constructor takes it.
thread_local const TClassInfo* tConstructingClass = nullptr;
// The lock the next object made on this thread takes (TLockOfNextObject).
thread_local IMutex* tLockOfNextObject = nullptr;
// The block of the object NewObject is making on this thread with room for its lock, and
// where the room starts; the root constructor takes it.
struct TLockRoom {
    void* Block = nullptr;
    std::uint32_t Offset = 0;
};
thread_local TLockRoom tLockRoom;

} // namespace

const TClassInfo& TInstanceObject::ClassInfo()
{
    static const TClassInfo sInfo = TClassInfo::Of<TInstanceObject, void>("TInstanceObject");
    return sInfo;
}

TClassInfo::TConfigClass TInstanceObject::GetClassConfigClass()
{
    return &TClassConfig::NewClassConfig<TInstanceObjectClassConfig>;
}

Ref<IFactoryClass> TInstanceObject::CreateAdapter(const TClassInfo& iClass)
{
    return Ref<IFactoryClass>(new TFactoryClassAdapter(iClass));
}

void TInstanceObject::InitializeClass(const TClassInfo&, const Ref<IInstanceData>&) { }

const TInstanceObjectClassConfig& TInstanceObject::GetClassConfig(const TClassInfo& iClass)
{
    TClassInfo::TConfigClass configClass = iClass.Operations().ConfigClass;
    if (!configClass)
        configClass = GetClassConfigClass();
    return static_cast<const TInstanceObjectClassConfig&>(
        GetOrCreateClassConfig(iClass, configClass));
}

Ref<IInterface> TInstanceObject::CreateInstance(
    const TClassInfo& iClass, const Ref<IInstanceData>& iInstance)
{
    TClassInfo::TConstructor construct = iClass.Operations().Construct;
    if (!construct)
        throw Exception(
            QStringLiteral("Cannot create an object of the abstract class %1").arg(iClass.Name()));
    return Ref<IInterface>(construct(iInstance));
}

void TInstanceObject::SetConstructingClass(const TClassInfo* iClass)
{
    tConstructingClass = iClass;
}

TInstanceObject::TInstanceObject(const Ref<IInstanceData>& iInstance, Ref<IMutex> iMutex)
    : fClass(std::exchange(tConstructingClass, nullptr))
{
    const TLockRoom room = std::exchange(tLockRoom, TLockRoom());
    fLockRoomOffset = room.Offset;
    if (!fClass)
        throw EAssertionFailed(
            QStringLiteral("Assertion failed: program objects are made with NewObject"));
    fIsRefCounted = GetClassConfig(*fClass).IsRefCounted;
    fInstance = iInstance;
    IMutex* const given = std::exchange(tLockOfNextObject, nullptr);
    if (iMutex)
        fMutex = std::move(iMutex);
    else if (given)
        fMutex = Ref<IMutex>(given);
    else if (room.Block)
        fMutex = Ref<IMutex>(TBlockLock::MakeIn(room.Block, room.Offset));
    else
        fMutex = Ref<IMutex>(new TMutex);
}

void* TInstanceObject::AllocateWithLockRoom(std::size_t iSize, std::uint32_t& oRoomOffset)
{
    oRoomOffset = TBlockLock::RoomOffset(iSize);
    void* const block = ::operator new(TBlockLock::BlockSize(iSize));
    TBlockLock::PrepareRoom(block, oRoomOffset);
    tLockRoom = { block, oRoomOffset };
    return block;
}

void TInstanceObject::ReleaseUnbuiltBlock(void* iBlock, std::uint32_t iRoomOffset)
{
    tLockRoom = {};
    TBlockLock::ReleaseObjectPart(iBlock, iRoomOffset);
}

bool TInstanceObject::HasLockOfNextObject()
{
    return tLockOfNextObject != nullptr;
}

TLockOfNextObject::TLockOfNextObject(IMutex* iLock)
    : fPrevious(std::exchange(tLockOfNextObject, iLock))
{
}

TLockOfNextObject::~TLockOfNextObject()
{
    tLockOfNextObject = fPrevious;
}

TInstanceObject::~TInstanceObject() = default;

void TInstanceObject::AfterConstruction()
{
    if (fIsRefCounted)
        --fRefCount;
}

namespace {

// The instance option "MessageQueuePolling": main-thread queues also poll, covering
// wake-ups that got lost.
bool ReadMessageQueuePolling(const Ref<IInstanceData>& iInstance)
{
    Ref<IConfiguration> config = iInstance ? iInstance->GetConfig() : Ref<IConfiguration>();
    return config
        && config->ReadOnOff(QStringLiteral("Quorvane"), QStringLiteral("Options"),
            QStringLiteral("MessageQueuePolling"), false);
}

} // namespace

TMessageQueue* TInstanceObject::CreateMessageQueue()
{
    TMessageQueue* queue = nullptr;
    switch (GetMessageQueueType()) {
    case mqtDefault:
        queue = new TDefaultMessageQueue(fInstance, ClassName(), false);
        break;
    case mqtThread:
        queue = new TThreadMessageQueue(fInstance, ClassName(), false, tpLower);
        break;
    case mqtVCL:
        queue = new TVCLMessageQueue(
            fInstance, ClassName(), false, ReadMessageQueuePolling(fInstance));
        break;
    case mqtNone:
        return nullptr;
    }
    // Nobody knows the new handle yet, so no message can arrive before the handlers are set.
    queue->SetOnMessage([this](const Ref<IBaseMessage>& iMessage) { ProcessMessage(iMessage); });
    queue->SetOnMessageEx([this](const Ref<IBaseMessage>& iMessage, std::int32_t iRemaining,
                              bool iIsLast) { ProcessMessageEx(iMessage, iRemaining, iIsLast); });
    return queue;
}

TMessageQueue* TInstanceObject::MessageQueue()
{
    TMessageQueue* queue = fMessageQueue.load(std::memory_order_acquire);
    if (queue || fMessageQueueFreed.load(std::memory_order_acquire))
        return queue;
    TMessageQueue* made = CreateMessageQueue();
    if (!made)
        return nullptr;
    // Two threads asking at once: the first queue stored wins, the other is freed unused.
    if (!fMessageQueue.compare_exchange_strong(
            queue, made, std::memory_order_acq_rel, std::memory_order_acquire)) {
        delete made;
        return queue;
    }
    return made;
}

void TInstanceObject::FreeMessageQueue()
{
    // Unregisters the queue, stops its serving thread and releases waiting messages before
    // any destructor runs; the destructors make no new one.
    fMessageQueueFreed.store(true, std::memory_order_release);
    delete fMessageQueue.exchange(nullptr, std::memory_order_acq_rel);
}

TMessageHandle TInstanceObject::GetMessageHandle()
{
    TMessageQueue* queue = MessageQueue();
    if (!queue)
        throw EAssertionFailed(
            QStringLiteral("Assertion failed: %1 has no message queue").arg(ClassName()));
    return queue->GetHandle();
}

HRESULT TInstanceObject::QueryInterface(const TGUID& iIID, void** oObject)
{
    return QueryInterfaceOf<IDebugObject>(this, iIID, oObject);
}

std::int32_t TInstanceObject::_AddRef()
{
    if (!fIsRefCounted)
        return 0;
    return ++fRefCount;
}

std::int32_t TInstanceObject::_Release()
{
    if (!fIsRefCounted)
        return 0;
    std::int32_t n = --fRefCount;
    if (n == 0)
        Destroy();
    return n;
}

void TInstanceObject::BeforeDestruction()
{
    if (fIsRefCounted && fRefCount != 0)
        throw EInvalidPointer();
}

void TInstanceObject::Free()
{
    BeforeDestruction();
    Destroy();
}

void TInstanceObject::Destroy()
{
    ++fRefCount;
    fDeleting = true;
    FreeMessageQueue();
    if (fLockRoomOffset == 0) {
        delete this;
        return;
    }
    // A block with the room of the object's lock: it goes when the lock is gone too.
    void* const block = dynamic_cast<void*>(this);
    const std::uint32_t roomOffset = fLockRoomOffset;
    this->~TInstanceObject();
    TBlockLock::ReleaseObjectPart(block, roomOffset);
}

QString TInstanceObject::GetObjectInfo()
{
    return ClassName();
}

QString TInstanceObject::GetObjectClassID()
{
    return ClassConfig().ID;
}

QString TInstanceObject::GetObjectClassDescription()
{
    return ClassConfig().Description;
}

QString TInstanceObject::GetObjectClassColor()
{
    return ClassConfig().Color;
}

TMessageQueueType TInstanceObject::GetMessageQueueType()
{
    return ClassConfig().MessageQueueType;
}

bool TInstanceObject::LockForMessage()
{
    return true;
}

void TInstanceObject::UnlockAfterMessage() { }

void TInstanceObject::HandleMessage(const Ref<IBaseMessage>&) { }

void TInstanceObject::HandleMessageEx(const Ref<IBaseMessage>&, std::int32_t, bool) { }

void TInstanceObject::AfterLastMessage() { }

void TInstanceObject::ProcessMessage(const Ref<IBaseMessage>& iMessage)
{
    do {
        if (fDeleting)
            return;
    } while (!LockForMessage());
    try {
        if (!fDeleting)
            HandleMessage(iMessage);
    } catch (...) {
        UnlockAfterMessage();
        throw;
    }
    UnlockAfterMessage();
}

void TInstanceObject::ProcessMessageEx(
    const Ref<IBaseMessage>& iMessage, std::int32_t iRemaining, bool iIsLast)
{
    do {
        if (fDeleting)
            return;
    } while (!LockForMessage());
    try {
        if (!fDeleting) {
            HandleMessageEx(iMessage, iRemaining, iIsLast);
            if (iIsLast)
                AfterLastMessage();
        }
    } catch (...) {
        UnlockAfterMessage();
        throw;
    }
    UnlockAfterMessage();
}
