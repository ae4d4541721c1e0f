/*
 * Brackets changes to an object in nested updates and reports them together when the outermost one
 * closes. BeginUpdate takes the object's lock and counts, setters collect flags in fChanged, and
 * the EndUpdate that closes the last level runs the hooks, moves the update state on and posts the
 * flags, still under the lock. The lock can be exchanged at run time, so taking it means locking
 * what fLock points to and then checking that it is still the current one. The observer list has a
 * monitor of its own and can change while an update is open.
 */
#include "core/UpdateObject.h"

#include "core/IDGenerator.h"
#include "core/InstanceAccess.h"
#include "core/MessageDispatcherIntf.h"
#include "core/Mutex.h"
#include "core/StripedMonitors.h"

#include <algorithm>
#include <chrono>
#include <limits>

const TClassInfo& TUpdateObject::ClassInfo()
{
    static const TClassInfo sInfo = TClassInfo::Of<TUpdateObject, TInstanceObject>("TUpdateObject");
    return sInfo;
}

// The base class is built first, so fMutex is set when fLock copies its plain pointer. From then
// on fLock must follow each change of fMutex, which SetSharedLock sees to.
TUpdateObject::TUpdateObject(const Ref<IInstanceData>& iInstance, Ref<IMutex> iMutex)
    : TInstanceObject(iInstance, std::move(iMutex))
    , fObjectID(TIDGenerator::NewObjectID())
    , fChangeMessage(QStringLiteral("CHANGE"))
    , fLock(fMutex.get())
{
}

// Fields that few objects need, allocated on first use so that the others pay for one pointer
// only.
struct TUpdateObject::TRareFields {
    Ref<IStrings> TempData;
    TSyncChangeEvent OnSyncChange;
    // The locks before fFormerLock.
    std::vector<Ref<IMutex>> OlderLocks;
};

// Defined here because destroying fRareFields needs the complete TRareFields.
TUpdateObject::~TUpdateObject() = default;

// The callers in this file hold the object's lock, which keeps two threads from both creating the
// fields.
TUpdateObject::TRareFields& TUpdateObject::RareFields()
{
    if (!fRareFields)
        fRareFields = std::make_unique<TRareFields>();
    return *fRareFields;
}

// Guards fObservers apart from the object's lock, so adding or removing an observer doesn't wait
// for an open update.
std::recursive_mutex& TUpdateObject::ObserversMonitor() const
{
    return TStripedMonitors::For(this);
}

HRESULT TUpdateObject::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IObservable, IUpdateObject>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TInstanceObject::QueryInterface(iIID, oObject);
}

void TUpdateObject::AddObserver(TMessageHandle iHandle)
{
    std::lock_guard guard(ObserversMonitor());
    fObservers.Add(iHandle);
    // Mirrors the state of the list under the monitor, so that HasReceivers and PostToObservers
    // can test it without locking.
    fHasObservers = !fObservers.empty();
}

void TUpdateObject::RemoveObserver(TMessageHandle iHandle)
{
    std::lock_guard guard(ObserversMonitor());
    fObservers.Remove(iHandle);
    fHasObservers = !fObservers.empty();
}

void TUpdateObject::ReplaceObserver(TMessageHandle iFormer, TMessageHandle iNext)
{
    std::lock_guard guard(ObserversMonitor());
    fObservers.Replace(iFormer, iNext);
    fHasObservers = !fObservers.empty();
}

TObjectID TUpdateObject::GetObjectID()
{
    return fObjectID;
}

// Takes the lock and records the calling thread as its holder. An uncontended lock is taken
// without reading the clock; a swapped or, for a limited wait, busy lock goes on to WaitForLock.
bool TUpdateObject::TakeFreshLock(std::uint32_t iTimeout)
{
    // A limited wait tries without waiting first: only a wait needs its deadline.
    const bool limited = iTimeout != INFINITE_TIMEOUT && iTimeout != 0;
    IMutex* lock = fLock.load(std::memory_order_acquire);
    bool taken = false;
    if (lock->LockWithTimeout(limited ? 0 : iTimeout)) {
        // The swap publishes the new lock before it lets the former one go, so a thread that
        // got the former one afterwards reads the new one here.
        if (fLock.load(std::memory_order_acquire) == lock)
            taken = true;
        else
            lock->Unlock();
    } else if (!limited) {
        // With a timeout of 0 or an endless one, the attempt above was already the full wait.
        return false;
    }
    if (!taken && !WaitForLock(iTimeout))
        return false;
    fHolder.store(std::this_thread::get_id(), std::memory_order_relaxed);
    fHolderTakes = 0;
    return true;
}

// Locks whatever fLock points to and starts over if the lock was exchanged during the wait. The
// deadline is set once, so repeated exchanges don't stretch a limited wait to a multiple of
// iTimeout.
bool TUpdateObject::WaitForLock(std::uint32_t iTimeout)
{
    using TClock = std::chrono::steady_clock;
    const bool limited = iTimeout != INFINITE_TIMEOUT && iTimeout != 0;
    const TClock::time_point deadline
        = limited ? TClock::now() + std::chrono::milliseconds(iTimeout) : TClock::time_point();
    std::uint32_t wait = iTimeout;
    for (;;) {
        IMutex* lock = fLock.load(std::memory_order_acquire);
        if (!lock->LockWithTimeout(wait))
            return false;
        if (fLock.load(std::memory_order_acquire) == lock)
            return true;
        lock->Unlock();
        if (limited) {
            // Rounded up so that a rest below a millisecond still waits: of 100 ms with 40.2 used,
            // 60 are left. Past the deadline, the new lock gets one try without waiting.
            const auto left
                = std::chrono::ceil<std::chrono::milliseconds>(deadline - TClock::now()).count();
            wait = left > 0 ? static_cast<std::uint32_t>(left) : 0;
        }
    }
}

// Takes the same exclusive lock as an update but leaves fUpdateCount alone, so EndRead never
// reports changes.
void TUpdateObject::BeginRead()
{
    TakeLock(INFINITE_TIMEOUT);
}

void TUpdateObject::EndRead()
{
    ReleaseLock();
}

void TUpdateObject::BeginUpdate()
{
    BeginUpdateWithTimeout(INFINITE_TIMEOUT);
}

bool TUpdateObject::BeginUpdateWithTimeout(std::uint32_t iTimeout)
{
    if (!TakeLock(iTimeout))
        return false;
    // Only the outermost level runs the hook; nested levels just count.
    if (fUpdateCount++ == 0)
        DoBeginUpdate();
    return true;
}

void TUpdateObject::EndUpdate()
{
    // The count stays 1 during the closing steps. A BeginUpdate and EndUpdate pair inside a hook
    // takes it to 2 and back, so it neither starts a second closing nor reports on its own.
    if (!fInUpdateLoop && !fDeleting && fUpdateCount == 1) {
        fInUpdateLoop = true;
        try {
            DoEndUpdate();
            // Flags put aside in fDeferChanged join the report only after HandleMessageEx saw the
            // last message; until then they stay put.
            if (fLastMessageReceived) {
                fChanged |= fDeferChanged;
                fDeferChanged = 0;
                fLastMessageReceived = false;
            }
            bool updateState = (fChanged & FORCED_CHANGE) != 0;
            // The hook can set updateState but the flags decide about the message: NotifyChange
            // sends nothing while fChanged is 0, even if the update state moves on.
            CheckChanged(updateState);
            if (updateState)
                IncUpdateState();
            NotifyChange();
            fChanged = 0;
        } catch (...) {
            // The exception goes on to the caller with the update closed and the lock free.
            fInUpdateLoop = false;
            // fChanged is not cleared on this way out, so its flags remain for the next closing.
            --fUpdateCount;
            ReleaseLock();
            throw;
        }
        fInUpdateLoop = false;
    }
    --fUpdateCount;
    ReleaseLock();
}

// Sets a flag even though no field changed, so the closing has something to report. Inside an open
// update, the report waits for the outermost EndUpdate.
void TUpdateObject::Invalidate()
{
    BeginUpdate();
    fChanged |= FORCED_CHANGE;
    EndUpdate();
}

// Exchanges the lock while holding the former one; null gives the object a fresh lock of its own.
// fLock must be stored before the former lock is released, or a thread waiting for it would find
// it still current and go on under the wrong lock.
void TUpdateObject::SetSharedLock(const Ref<IMutex>& iValue)
{
    Ref<IMutex> next = iValue ? iValue : Ref<IMutex>(new TMutex);
    TakeLock(INFINITE_TIMEOUT);
    IMutex* const held = fLock.load(std::memory_order_relaxed);
    try {
        // Kept before SetMutex drops the object's reference to it.
        if (held != next.get())
            KeepFormerLock(held);
        SetMutex(next);
    } catch (...) {
        // What SetMutex stored before it raised is the lock from now on.
        fLock.store(fMutex.get(), std::memory_order_release);
        ReleaseTake(held);
        throw;
    }
    fLock.store(fMutex.get(), std::memory_order_release);
    // Names the former lock explicitly, since fLock already points to the new one.
    ReleaseTake(held);
}

// Keeps replaced locks alive as long as the object, because another thread may have read the plain
// pointer and not yet locked it. Each lock is kept once: changing from A to B, back to A and then
// to C leaves A in OlderLocks and B in fFormerLock.
void TUpdateObject::KeepFormerLock(IMutex* iLock)
{
    if (fFormerLock.get() == iLock)
        return;
    if (fFormerLock) {
        std::vector<Ref<IMutex>>& older = RareFields().OlderLocks;
        if (std::any_of(older.begin(), older.end(),
                [iLock](const Ref<IMutex>& iOlder) { return iOlder.get() == iLock; }))
            return;
        older.push_back(fFormerLock);
    }
    fFormerLock = Ref<IMutex>(iLock);
}

void TUpdateObject::SetMutex(const Ref<IMutex>& iValue)
{
    fMutex = iValue;
}

std::int32_t TUpdateObject::GetUpdateState()
{
    return ReadField(fUpdateState);
}

Ref<IStrings> TUpdateObject::GetTempData()
{
    // A getter that opens an update because it may create the list. No flag is set, so this alone
    // reports no change.
    BeginUpdate();
    Ref<IStrings> result;
    try {
        Ref<IStrings>& tempData = RareFields().TempData;
        if (!tempData)
            tempData = CreateStrings();
        result = tempData;
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
    return result;
}

Ref<IInterface> TUpdateObject::GetOwner()
{
    BeginRead();
    // The reference is taken under the lock, so SetOwner can't exchange the field halfway.
    Ref<IInterface> owner(fOwner);
    EndRead();
    return owner;
}

void TUpdateObject::SetOwner(IInterface* iValue)
{
    BeginUpdate();
    if (fOwner != iValue) {
        fOwner = iValue;
        fChanged |= OWNER_CHANGED;
    }
    EndUpdate();
}

TSyncChangeEvent TUpdateObject::GetOnSyncChange()
{
    BeginRead();
    TSyncChangeEvent handler = fRareFields ? fRareFields->OnSyncChange : TSyncChangeEvent();
    EndRead();
    return handler;
}

void TUpdateObject::SetOnSyncChange(TSyncChangeEvent iValue)
{
    BeginUpdate();
    try {
        // Clearing a handler that was never set doesn't allocate the rare fields.
        if (iValue || fRareFields)
            RareFields().OnSyncChange = std::move(iValue);
    } catch (...) {
        EndUpdate();
        throw;
    }
    EndUpdate();
}

void TUpdateObject::CheckChanged(bool& ioChanged)
{
    if (fChanged != 0)
        ioChanged = true;
}

// Posts to the queues first, then calls the synchronous handler on this thread with the object's
// lock still held. The handler runs even when the message has no receivers, but not without a
// change or a message type.
void TUpdateObject::NotifyChange()
{
    if (fChanged == 0 || fChangeMessage.isEmpty())
        return;
    if (HasReceivers(fChangeMessage))
        NotifyObserversWithData(fChangeMessage, { QVariant(static_cast<std::int32_t>(fChanged)) });
    if (fRareFields && fRareFields->OnSyncChange)
        fRareFields->OnSyncChange(this, fObjectID, fChangeMessage, fChanged);
}

void TUpdateObject::IncUpdateState()
{
    // Signed overflow would be undefined, so 2147483647 is followed by 0.
    if (fUpdateState == std::numeric_limits<std::int32_t>::max())
        fUpdateState = 0;
    else
        ++fUpdateState;
}

void TUpdateObject::DoBeginUpdate() { }

void TUpdateObject::DoEndUpdate() { }

// Opens an update for a message but gives up after 100 ms, so a busy object can't hold up the
// caller for long. After true, UnlockAfterMessage must close the update.
bool TUpdateObject::LockForMessage()
{
    return BeginUpdateWithTimeout(100);
}

void TUpdateObject::UnlockAfterMessage()
{
    EndUpdate();
}

void TUpdateObject::HandleMessageEx(const Ref<IBaseMessage>&, std::int32_t, bool iIsLast)
{
    fLastMessageReceived = iIsLast;
}

void TUpdateObject::NotifyObservers(const QString& iMessageType, const Ref<IInterface>& iExtData)
{
    PostToObservers(NewMessage(fObjectID, iMessageType, {}, iExtData));
}

void TUpdateObject::NotifyObserversWithData(
    const QString& iMessageType, const QVariantList& iData, const Ref<IInterface>& iExtData)
{
    PostToObservers(NewMessage(fObjectID, iMessageType, iData, iExtData));
}

// Lets NotifyChange skip building a message that nobody would get.
bool TUpdateObject::HasReceivers(const QString& iMessageType)
{
    Ref<IMessageDispatcher> dispatcher = InstanceMessageDispatcher(fInstance);
    if (!dispatcher)
        return false; // PostToObservers would post nothing
    if (fHasObservers.load())
        return true;
    return dispatcher->HasBroadcastReceivers(iMessageType);
}

void TUpdateObject::PostToObservers(const Ref<IBaseMessage>& iMessage)
{
    Ref<IMessageDispatcher> dispatcher = InstanceMessageDispatcher(fInstance);
    if (!dispatcher)
        return;
    if (fHasObservers.load()) {
        std::lock_guard guard(ObserversMonitor());
        for (auto it = fObservers.begin(); it != fObservers.end();) {
            // An observer whose queue refuses the message is dropped during the walk; erase
            // returns the next one, so none is skipped.
            if (dispatcher->PostMessage(*it, iMessage))
                ++it;
            else
                it = fObservers.erase(it); // its queue is gone
        }
        fHasObservers = !fObservers.empty();
    }
    dispatcher->BroadcastMessage(iMessage);
}

// Waits for the lock, so it doesn't cut into another thread's update. Afterwards EndUpdate only
// counts down and unlocks, without hooks or messages.
void TUpdateObject::MarkDeleting()
{
    BeginRead();
    fDeleting = true;
    EndRead();
}

void TUpdateObject::UpdateFloatField(
    double& ioField, double iValue, double iTolerance, std::uint32_t iChanges)
{
    BeginUpdate();
    double tolerance = iTolerance;
    // A tolerance of 0 means nearly exact: the smaller magnitude times 1E-16, but at least 1E-16.
    // Between 250 and 300 that is 2.5E-14; when one side is 0, the floor applies.
    if (tolerance == 0)
        tolerance = std::max(std::min(std::abs(ioField), std::abs(iValue)) * 1E-16, 1E-16);
    // A NaN in iValue makes this comparison false, so the field keeps its value.
    if (std::abs(ioField - iValue) > tolerance) {
        // Stored with three decimals: 0.12345 becomes 123.45, then 123, then 0.123.
        ioField = std::nearbyint(iValue * 1000.0) / 1000.0;
        fChanged |= iChanges;
    }
    EndUpdate();
}

void TUpdateObject::UpdateFloatFieldDefault(double& ioField, double iValue, double iTolerance)
{
    UpdateFloatField(ioField, iValue, iTolerance, fDefaultChangedDetails);
}
