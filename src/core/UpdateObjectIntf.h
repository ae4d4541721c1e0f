#pragma once

// Locks, observable objects and update objects.
//
// Every observable object has one re-entrant lock (IMutex), shared by objects that form one
// unit. Readers bracket reads in BeginRead/EndRead, writers in BeginUpdate/EndUpdate; the
// outermost EndUpdate posts one change message to the observers (message-queue handles)
// and then calls the synchronous change handler, on the thread that ends the update.

#include "core/CoreTypes.h"
#include "core/Interface.h"

#include <QString>

#include <cstdint>
#include <functional>

class IBaseMessage;
class IStrings;

// A re-entrant lock: the thread that holds it may take it again; every take needs its own
// release. Time-outs are in milliseconds, INFINITE_TIMEOUT meaning no limit.
class IMutex : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::FromString("{6B2B8C12-2F7B-4F38-B752-8F5E3543918A}");

    virtual void Lock() = 0;
    // True when taken, false when the time ran out.
    virtual bool LockWithTimeout(std::uint32_t iTimeout) = 0;
    // Takes the lock only when that needs no waiting.
    virtual bool TryLock() = 0;
    // Releases one take; a thread that does not hold the lock raises ESyncObjectException.
    virtual void Unlock() = 0;
};

class IObservable : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::FromString("{187EBFA3-0F9B-46DF-B3F8-89A1A5D66781}");

    // Adds the queue handle unless it is present already.
    virtual void AddObserver(TMessageHandle iHandle) = 0;
    // Removes it; an absent handle is ignored.
    virtual void RemoveObserver(TMessageHandle iHandle) = 0;
    // Removes iFormer and adds iNext, as RemoveObserver and then AddObserver would, in one
    // step: an object that moves from one list to another changes its observer at once.
    virtual void ReplaceObserver(TMessageHandle iFormer, TMessageHandle iNext) = 0;
    virtual TObjectID GetObjectID() = 0;
};

class TUpdateObject;

// The synchronous change handler: (the object, its ID, the change message type, the flags).
using TSyncChangeEvent = std::function<void(TUpdateObject* iSender, TObjectID iObjectID,
    const QString& iChangeMessage, std::uint32_t iChanges)>;

class IUpdateObject : public virtual IObservable {
public:
    static constexpr TGUID IID = TGUID::FromString("{4853B394-A329-48C5-AFF0-AD509222A26B}");

    virtual void BeginRead() = 0;
    virtual void EndRead() = 0;
    virtual void BeginUpdate() = 0;
    // False, with nothing changed, when the lock was not taken within iTimeout ms.
    virtual bool BeginUpdateWithTimeout(std::uint32_t iTimeout) = 0;
    virtual void EndUpdate() = 0;
    // An empty update that notifies observers although no field changed.
    virtual void Invalidate() = 0;
    // Makes the object use iValue as its lock; with none, a new lock of its own.
    virtual void SetSharedLock(const Ref<IMutex>& iValue) = 0;
    virtual std::int32_t GetUpdateState() = 0;
    virtual TMessageHandle GetMessageHandle() = 0;
    // A scratch list of texts for other parts of the system, made on first use inside an
    // update; making it sets no change flag.
    virtual Ref<IStrings> GetTempData() = 0;
    virtual Ref<IInterface> GetOwner() = 0;
    // Inside an update; the owner is not counted.
    virtual void SetOwner(IInterface* iValue) = 0;
    virtual QString GetObjectClassID() = 0;
    virtual QString GetObjectClassDescription() = 0;
    virtual QString GetObjectClassColor() = 0;
    virtual TSyncChangeEvent GetOnSyncChange() = 0;
    // Inside an update; sets no change flag.
    virtual void SetOnSyncChange(TSyncChangeEvent iValue) = 0;
};

// Lets an object that is no update object (the central instance) be observed.
class IObserveAdapter : public virtual IObservable {
public:
    static constexpr TGUID IID = TGUID::FromString("{0E7A773B-678E-485D-A089-913F18213BC2}");

    // Posts the message to the adapter's observers and broadcasts it.
    virtual void BroadcastMessage(const Ref<IBaseMessage>& iMessage) = 0;
};
