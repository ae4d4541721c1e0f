#pragma once

// The observable program object.
//
// State changes only inside BeginUpdate/EndUpdate (nested as deep as needed, on the
// object's re-entrant lock). Setters store a value only when it differs and OR a change
// flag into fChanged; the outermost EndUpdate posts one change message (type
// fChangeMessage, one data value: the flags as a 32-bit signed integer) to the observers'
// queues and to the dispatcher's broadcast, then calls the synchronous change handler on
// the calling thread with the lock still held. The flags FORCED_CHANGE and OWNER_CHANGED
// are reserved; every other bit belongs to the class that sets it.
//
// Threads: any thread may read and update, under the lock. The observer list has a monitor
// of its own, one that objects share (core/StripedMonitors.h); lock order is the object's
// lock, the observer list, the dispatcher (whose queues only store what they are given, so
// nothing under the monitor takes another observer list's).
//
// Size: a long list holds thousands of these, so what few objects use (temporary data, the
// synchronous change handler, locks left behind by more than one swap) lives in a block of
// its own, made when first set.
//
// The lock may be replaced (SetSharedLock) while other threads wait for it. The swap takes
// the current lock, so nobody holds it during the swap but the swapping thread; a thread
// that got the former lock afterwards sees that it is no longer the object's lock, lets it
// go and takes the current one. A former lock stays referenced until the object ends, so a
// thread that read the object's lock just before a swap finds it alive.

#include "core/InstanceObject.h"
#include "core/ObserverHandles.h"
#include "core/StringsIntf.h"
#include "core/UpdateObjectIntf.h"

#include <QString>
#include <QVariantList>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class IBaseMessage;

class TUpdateObject : public TInstanceObject, public virtual IUpdateObject {
public:
    static constexpr std::uint32_t FORCED_CHANGE = 0x08000000u;
    static constexpr std::uint32_t OWNER_CHANGED = 0x04000000u;
    // Every change flag but the two markers above: "all of it changed".
    static constexpr std::uint32_t ALL_CHANGES = 0xFFFFFFFFu & ~(FORCED_CHANGE | OWNER_CHANGED);

    static const TClassInfo& ClassInfo();

    explicit TUpdateObject(const Ref<IInstanceData>& iInstance, Ref<IMutex> iMutex = {});

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    // IObservable
    void AddObserver(TMessageHandle iHandle) override;
    void RemoveObserver(TMessageHandle iHandle) override;
    void ReplaceObserver(TMessageHandle iFormer, TMessageHandle iNext) override;
    TObjectID GetObjectID() override;

    // IUpdateObject
    void BeginRead() override;
    void EndRead() override;
    void BeginUpdate() override;
    bool BeginUpdateWithTimeout(std::uint32_t iTimeout) override;
    void EndUpdate() override;
    void Invalidate() override;
    void SetSharedLock(const Ref<IMutex>& iValue) override;
    std::int32_t GetUpdateState() override;
    TMessageHandle GetMessageHandle() override { return TInstanceObject::GetMessageHandle(); }
    Ref<IStrings> GetTempData() override;
    Ref<IInterface> GetOwner() override;
    void SetOwner(IInterface* iValue) override;
    QString GetObjectClassID() override { return TInstanceObject::GetObjectClassID(); }
    QString GetObjectClassDescription() override
    {
        return TInstanceObject::GetObjectClassDescription();
    }
    QString GetObjectClassColor() override { return TInstanceObject::GetObjectClassColor(); }
    TSyncChangeEvent GetOnSyncChange() override;
    void SetOnSyncChange(TSyncChangeEvent iValue) override;

protected:
    ~TUpdateObject() override;

    // Replaces the object's lock; descendants that own parts pass it on to them. Runs in
    // SetSharedLock, which holds the former lock and hands the new one to the lock paths
    // once this returns.
    virtual void SetMutex(const Ref<IMutex>& iValue);
    // Sets ioChanged when changes are pending; descendants add their own.
    virtual void CheckChanged(bool& ioChanged);
    // Posts the change message and calls the synchronous change handler.
    virtual void NotifyChange();
    // Raises fUpdateState by one, wrapping from 2147483647 to 0.
    virtual void IncUpdateState();
    // Hooks at the start of the outermost update and of the outermost end-of-update steps.
    virtual void DoBeginUpdate();
    virtual void DoEndUpdate();

    bool LockForMessage() override;
    void UnlockAfterMessage() override;
    void HandleMessageEx(
        const Ref<IBaseMessage>& iMessage, std::int32_t iRemaining, bool iIsLast) override;

    // Messages with this object as sender, posted to the observers and broadcast.
    void NotifyObservers(const QString& iMessageType, const Ref<IInterface>& iExtData = {});
    void NotifyObserversWithData(const QString& iMessageType, const QVariantList& iData,
        const Ref<IInterface>& iExtData = {});
    void PostToObservers(const Ref<IBaseMessage>& iMessage);
    // Whether a message of that type would reach anyone: an observer of this object or a
    // queue that receives its broadcasts.
    bool HasReceivers(const QString& iMessageType);
    // Marks the object as being torn down: no end-of-update step and no queued message runs
    // from now on. Destruction through Free or the last release does this already.
    void MarkDeleting();

    // Field accessors for getters and setters of descendants.
    template <class T> T ReadField(const T& iField)
    {
        BeginRead();
        T copy = iField;
        EndRead();
        return copy;
    }
    // Stores iValue and ORs iChanges in when it differs from the field (by ==: exact for
    // numbers, case-sensitive for strings), in an update of its own.
    template <class T> void UpdateField(T& ioField, const T& iValue, std::uint32_t iChanges)
    {
        BeginUpdate();
        try {
            if (!(ioField == iValue)) {
                ioField = iValue;
                fChanged |= iChanges;
            }
        } catch (...) {
            EndUpdate();
            throw;
        }
        EndUpdate();
    }
    template <class T> void UpdateFieldDefault(T& ioField, const T& iValue)
    {
        UpdateField(ioField, iValue, fDefaultChangedDetails);
    }
    // As UpdateField, but values within iTolerance count as equal (0: a relative tolerance
    // of 1E-16, at least 1E-16); a differing value is stored rounded to 0.001, halves to even.
    void UpdateFloatField(
        double& ioField, double iValue, double iTolerance, std::uint32_t iChanges);
    void UpdateFloatFieldDefault(double& ioField, double iValue, double iTolerance = 0);

    // (The narrow fields first, the flags in the room the base leaves at its end.)
    bool fInUpdateLoop = false;
    bool fLastMessageReceived = false;
    std::int32_t fUpdateCount = 0;
    std::uint32_t fChanged = 0;
    std::uint32_t fDeferChanged = 0;
    std::int32_t fUpdateState = 0;
    std::uint32_t fDefaultChangedDetails = 0xFFFFFFFFu;
    TObjectID fObjectID;
    QString fChangeMessage;
    IInterface* fOwner = nullptr;

private:
    // The fields few objects set (see Size above), under the object's lock.
    struct TRareFields;
    TRareFields& RareFields();

    // Takes the object's current lock (see above); false when the time ran out. A thread
    // that holds it through this object already only counts the take: the many reads and
    // writes inside an update touch neither the lock nor its owner.
    bool TakeLock(std::uint32_t iTimeout)
    {
        if (fHolder.load(std::memory_order_relaxed) == std::this_thread::get_id()) {
            ++fHolderTakes;
            return true;
        }
        return TakeFreshLock(iTimeout);
    }
    // The first take by the calling thread: takes the lock itself and notes the thread.
    bool TakeFreshLock(std::uint32_t iTimeout);
    // The same after the lock was busy or swapped: waits, until the time is up.
    bool WaitForLock(std::uint32_t iTimeout);
    // Releases the lock the calling thread took: the current one, as no swap happens while
    // another thread holds it.
    void ReleaseLock() { ReleaseTake(fLock.load(std::memory_order_relaxed)); }
    // Gives back one take of iLock: a counted one, or the lock itself with the last.
    void ReleaseTake(IMutex* iLock)
    {
        if (fHolder.load(std::memory_order_relaxed) == std::this_thread::get_id()) {
            if (fHolderTakes > 0) {
                --fHolderTakes;
                return;
            }
            fHolder.store(std::thread::id(), std::memory_order_relaxed);
        }
        iLock->Unlock();
    }
    // Keeps a lock the object leaves until the object ends.
    void KeepFormerLock(IMutex* iLock);

    // The lock of fObservers, which this object shares with others.
    std::recursive_mutex& ObserversMonitor() const;

    // The lock that fMutex holds, for the lock paths, which read it without the lock.
    std::atomic<IMutex*> fLock;
    // The thread that holds the lock through this object, and its takes beyond the first.
    // Only the holder sets itself and only the holder clears itself (before it lets the
    // lock go), so a thread that reads itself here holds the lock, and the count is its own.
    std::atomic<std::thread::id> fHolder;
    std::uint32_t fHolderTakes = 0;
    // Whether fObservers holds any, set under the monitor: read without it by every change.
    std::atomic<bool> fHasObservers { false };
    // The lock the object had before, kept for threads that may still reach it: most
    // objects change their lock once, when their owner takes them over (any before that
    // are kept in the rare fields).
    Ref<IMutex> fFormerLock;
    std::unique_ptr<TRareFields> fRareFields;
    TObserverHandles fObservers;
};
