#pragma once

// The root class of every program object that belongs to the central instance.
//
// Life cycle:
// - Objects are made with NewObject<T>(...), never with plain new: NewObject tells the
//   root constructor which class is being built, and completes construction afterwards.
//   During construction the reference count is preset to 1, so references taken and
//   dropped by constructors cannot free the object; NewObject then drops that preset count
//   for reference-counted classes. The caller hands the result to a Ref at once.
// - A class with IsRefCountedAttribute(false) ignores references: its owner frees it with
//   Free() (TOwned<T> does that).
// - Free() on a reference-counted object that still has references raises EInvalidPointer
//   "Invalid pointer operation.". Destruction raises the count by one first, marks the
//   object deleting and frees its message queue before any destructor runs, so no queued
//   message reaches a half-destroyed object.
//
// Threads: construction and Free on the owner's thread; the reference count is atomic;
// ProcessMessage/ProcessMessageEx run on the thread of the object's queue.

#include "core/ClassAttributes.h"
#include "core/ClassInfo.h"
#include "core/CoreTypes.h"
#include "core/InstanceObjectClassConfig.h"
#include "core/InstanceObjectIntf.h"
#include "core/RuntimeExceptions.h"
#include "core/UpdateObjectIntf.h"

#include <QString>

#include <atomic>
#include <cstdint>
#include <memory>
#include <typeinfo>
#include <utility>

class IInstanceData;
class IBaseMessage;
class TMessageQueue;

// Which message queue the objects of the class get; without it in the ancestry, none.
class MessageQueueTypeAttribute : public TSingleAttribute<TMessageQueueType> {
public:
    using TSingleAttribute::TSingleAttribute;
};

// With false, objects of the class are freed by their owner, not by their last reference.
class IsRefCountedAttribute : public TSingleAttribute<bool> {
public:
    using TSingleAttribute::TSingleAttribute;
};

class TInstanceObject : public IDebugObject {
public:
    static const TClassInfo& ClassInfo();
    // Whether NewObject makes the class's objects with room for their own lock in their
    // own block (core/BlockLock.h): for classes of which many objects are made that each
    // have a lock of their own. A class sets its own to change it for itself and below.
    static constexpr bool kLockInBlock = false;

    // Class operations (a class overrides one by declaring a static of the same name).
    // The config class to build for the class.
    static TClassInfo::TConfigClass GetClassConfigClass();
    // An IFactoryClass for the class; a TFactoryClassAdapter here.
    static Ref<IFactoryClass> CreateAdapter(const TClassInfo& iClass);
    // Called once when the class is registered with the factory; nothing here.
    static void InitializeClass(const TClassInfo& iClass, const Ref<IInstanceData>& iInstance);
    // How the factory makes an object of T; none for abstract classes.
    template <class T> static TClassInfo::TConstructor ConstructorOf();

    // The class config of iClass (built on first use).
    static const TInstanceObjectClassConfig& GetClassConfig(const TClassInfo& iClass);
    // A new object of iClass through its constructor; raises for a class without one.
    static Ref<IInterface> CreateInstance(
        const TClassInfo& iClass, const Ref<IInstanceData>& iInstance);

    // iMutex: the lock the object shares from the start (an owner's); without one it
    // makes its own.
    explicit TInstanceObject(const Ref<IInstanceData>& iInstance, Ref<IMutex> iMutex = {});

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;
    std::int32_t _AddRef() override;
    std::int32_t _Release() override;

    // IDebugObject: the class name.
    QString GetObjectInfo() override;

    // The class this object was made as.
    const TClassInfo& ClassType() const { return *fClass; }
    const QString& ClassName() const { return fClass->Name(); }
    const TInstanceObjectClassConfig& ClassConfig() const { return GetClassConfig(*fClass); }
    QString GetObjectClassID();
    QString GetObjectClassDescription();
    QString GetObjectClassColor();
    TMessageQueueType GetMessageQueueType();
    // The handle of the object's queue (made on first use); an object whose class has none,
    // or one whose destruction has begun, raises EAssertionFailed.
    TMessageHandle GetMessageHandle();
    bool IsDeleting() const { return fDeleting; }
    // The central instance the object belongs to.
    const Ref<IInstanceData>& GetInstanceData() const { return fInstance; }

    // The queue's entries, on the queue's thread: lock with LockForMessage (retried until it
    // succeeds or the object is being deleted), hand on unless deleting, then unlock.
    virtual void ProcessMessage(const Ref<IBaseMessage>& iMessage);
    void ProcessMessageEx(const Ref<IBaseMessage>& iMessage, std::int32_t iRemaining, bool iIsLast);

    // Ends the object's life: for its owner, or for a counted object nobody references.
    void Free();

protected:
    ~TInstanceObject() override;

    // Before a queued message is handled; true when the object may handle it now.
    virtual bool LockForMessage();
    // After a queued message was handled, also when the handler raised.
    virtual void UnlockAfterMessage();
    virtual void HandleMessage(const Ref<IBaseMessage>& iMessage);
    // The same with the number of messages still waiting and whether this one ends a batch.
    virtual void HandleMessageEx(
        const Ref<IBaseMessage>& iMessage, std::int32_t iRemaining, bool iIsLast);
    virtual void AfterLastMessage();
    // Raises EInvalidPointer for a counted object that still has references.
    virtual void BeforeDestruction();
    // After the last constructor ran (NewObject): drops the preset count of a counted
    // object. Descendants that finish their set-up here call it last.
    virtual void AfterConstruction();

    bool fIsRefCounted;
    std::atomic<std::int32_t> fRefCount { 1 };
    // The object's queue, made on first use (a handle asked for, an observation begun) from
    // any thread; none for a class without a queue or once destruction has freed it.
    TMessageQueue* MessageQueue();
    // Whether the queue exists already; makes none.
    bool HasMessageQueue() const { return fMessageQueue.load(std::memory_order_acquire); }
    // Unregisters the queue, waits while its thread hands a message on (unless called from
    // that very handler) and releases the waiting messages unhandled; no queue is made
    // again, and GetMessageHandle raises from then on. Destruction does it first; an object
    // that takes no more messages before its end (a closed one) may do it earlier, on its
    // owner's thread, so that no waiting message keeps it, or what it holds, alive.
    void FreeMessageQueue();

    Ref<IInstanceData> fInstance;
    std::atomic<bool> fDeleting { false };
    // Where the room of the object's lock starts in its block; 0: a block without one.
    // (Beside fDeleting, in the room the next member leaves: descendants place their own
    // first members in the base's tail.)
    std::uint32_t fLockRoomOffset = 0;
    Ref<IMutex> fMutex;

private:
    template <class T, class... A> friend T* NewObject(A&&... iArgs);
    template <class T, class... A> static T* NewWithLockRoom(A&&... iArgs);
    // A block of iSize bytes and the room of a lock after it, which the next object made
    // on this thread takes (oRoomOffset: where the room starts).
    static void* AllocateWithLockRoom(std::size_t iSize, std::uint32_t& oRoomOffset);
    // After a failed construction in such a block: the room is no longer on offer, and
    // the object's part of the block ends.
    static void ReleaseUnbuiltBlock(void* iBlock, std::uint32_t iRoomOffset);
    static bool HasLockOfNextObject();

    // Builds the queue of the kind the class config names, bound to ProcessMessage and
    // ProcessMessageEx; nullptr for mqtNone.
    TMessageQueue* CreateMessageQueue();
    void Destroy();

    static void SetConstructingClass(const TClassInfo* iClass);

    const TClassInfo* fClass;
    // Most objects never receive a message: the queue, and its registration with the
    // dispatcher, is made only when one can arrive (MessageQueue).
    std::atomic<TMessageQueue*> fMessageQueue { nullptr };
    std::atomic<bool> fMessageQueueFreed { false };
};

// While it lives, the next program object made on this thread takes the given lock from
// its start instead of one of its own: a list that makes an item it is about to hold gives
// it the lock the item would share once added, and the item never needs a lock of its own.
class TLockOfNextObject {
public:
    explicit TLockOfNextObject(IMutex* iLock);
    ~TLockOfNextObject();
    TLockOfNextObject(const TLockOfNextObject&) = delete;
    TLockOfNextObject& operator=(const TLockOfNextObject&) = delete;

private:
    IMutex* fPrevious;
};

// Makes an object of the program class T (see the life cycle above).
template <class T, class... A> T* NewObject(A&&... iArgs)
{
    const TClassInfo& info = T::ClassInfo();
    if (info.Type() != typeid(T))
        throw EAssertionFailed(
            QStringLiteral("Assertion failed: %1 declares no ClassInfo of its own")
                .arg(QString::fromUtf8(typeid(T).name())));
    TInstanceObject::SetConstructingClass(&info);
    T* object;
    try {
        if constexpr (T::kLockInBlock)
            object = TInstanceObject::HasLockOfNextObject()
                ? new T(std::forward<A>(iArgs)...)
                : TInstanceObject::NewWithLockRoom<T>(std::forward<A>(iArgs)...);
        else
            object = new T(std::forward<A>(iArgs)...);
    } catch (...) {
        TInstanceObject::SetConstructingClass(nullptr);
        throw;
    }
    static_cast<TInstanceObject*>(object)->AfterConstruction();
    return object;
}

template <class T, class... A> T* TInstanceObject::NewWithLockRoom(A&&... iArgs)
{
    static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__,
        "a block from the global new holds the object");
    std::uint32_t roomOffset = 0;
    void* const block = AllocateWithLockRoom(sizeof(T), roomOffset);
    try {
        return ::new (block) T(std::forward<A>(iArgs)...);
    } catch (...) {
        ReleaseUnbuiltBlock(block, roomOffset);
        throw;
    }
}

template <class T> TClassInfo::TConstructor TInstanceObject::ConstructorOf()
{
    if constexpr (!std::is_abstract_v<T> && requires(const Ref<IInstanceData>& i) { new T(i); })
        return [](const Ref<IInstanceData>& iInstance) -> IInterface* {
            return static_cast<IInterface*>(NewObject<T>(iInstance));
        };
    else
        return nullptr;
}

// Frees an owned program object (of a class that is not reference-counted).
struct TFreeObject {
    void operator()(TInstanceObject* iObject) const { iObject->Free(); }
};
template <class T> using TOwned = std::unique_ptr<T, TFreeObject>;
