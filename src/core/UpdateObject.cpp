#include "core/UpdateObject.h"

#include "core/IDGenerator.h"
#include "core/MessageDispatcherIntf.h"
#include "core/Mutex.h"

#include <algorithm>
#include <limits>

const TClassInfo& TUpdateObject::ClassInfo()
{
    static const TClassInfo sInfo = TClassInfo::Of<TUpdateObject, TInstanceObject>("TUpdateObject");
    return sInfo;
}

TUpdateObject::TUpdateObject(const Ref<IInstanceData>& iInstance, Ref<IMutex> iMutex)
    : TInstanceObject(iInstance, std::move(iMutex))
    , fObjectID(TIDGenerator::NewObjectID())
    , fChangeMessage(QStringLiteral("CHANGE"))
{
}

HRESULT TUpdateObject::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IObservable, IUpdateObject>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TInstanceObject::QueryInterface(iIID, oObject);
}

void TUpdateObject::AddObserver(TMessageHandle iHandle)
{
    std::lock_guard guard(fObserversMonitor);
    if (std::find(fObservers.begin(), fObservers.end(), iHandle) == fObservers.end())
        fObservers.push_back(iHandle);
    fHasObservers = !fObservers.empty();
}

void TUpdateObject::RemoveObserver(TMessageHandle iHandle)
{
    std::lock_guard guard(fObserversMonitor);
    auto it = std::find(fObservers.begin(), fObservers.end(), iHandle);
    if (it != fObservers.end())
        fObservers.erase(it);
    fHasObservers = !fObservers.empty();
}

TObjectID TUpdateObject::GetObjectID()
{
    return fObjectID;
}

void TUpdateObject::BeginRead()
{
    fMutex->Lock();
}

void TUpdateObject::EndRead()
{
    fMutex->Unlock();
}

void TUpdateObject::BeginUpdate()
{
    BeginUpdateWithTimeout(INFINITE_TIMEOUT);
}

bool TUpdateObject::BeginUpdateWithTimeout(std::uint32_t iTimeout)
{
    if (!fMutex->LockWithTimeout(iTimeout))
        return false;
    if (fUpdateCount++ == 0)
        DoBeginUpdate();
    return true;
}

void TUpdateObject::EndUpdate()
{
    if (!fInUpdateLoop && !fDeleting && fUpdateCount == 1) {
        fInUpdateLoop = true;
        try {
            DoEndUpdate();
            if (fLastMessageReceived) {
                fChanged |= fDeferChanged;
                fDeferChanged = 0;
                fLastMessageReceived = false;
            }
            bool updateState = (fChanged & FORCED_CHANGE) != 0;
            CheckChanged(updateState);
            if (updateState)
                IncUpdateState();
            NotifyChange();
            fChanged = 0;
        } catch (...) {
            // The exception goes on to the caller with the update closed and the lock free.
            fInUpdateLoop = false;
            --fUpdateCount;
            fMutex->Unlock();
            throw;
        }
        fInUpdateLoop = false;
    }
    --fUpdateCount;
    fMutex->Unlock();
}

void TUpdateObject::Invalidate()
{
    BeginUpdate();
    fChanged |= FORCED_CHANGE;
    EndUpdate();
}

void TUpdateObject::SetSharedLock(const Ref<IMutex>& iValue)
{
    Ref<IMutex> old = fMutex;
    old->Lock();
    try {
        SetMutex(iValue ? iValue : Ref<IMutex>(new TMutex));
    } catch (...) {
        old->Unlock();
        throw;
    }
    old->Unlock();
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
    BeginUpdate();
    if (!fTempData)
        fTempData = CreateStrings();
    Ref<IStrings> result = fTempData;
    EndUpdate();
    return result;
}

Ref<IInterface> TUpdateObject::GetOwner()
{
    BeginRead();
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
    return ReadField(fOnSyncChange);
}

void TUpdateObject::SetOnSyncChange(TSyncChangeEvent iValue)
{
    BeginUpdate();
    fOnSyncChange = std::move(iValue);
    EndUpdate();
}

void TUpdateObject::CheckChanged(bool& ioChanged)
{
    if (fChanged != 0)
        ioChanged = true;
}

void TUpdateObject::NotifyChange()
{
    if (fChanged == 0 || fChangeMessage.isEmpty())
        return;
    if (HasReceivers(fChangeMessage))
        NotifyObserversWithData(fChangeMessage, { QVariant(static_cast<std::int32_t>(fChanged)) });
    if (fOnSyncChange)
        fOnSyncChange(this, fObjectID, fChangeMessage, fChanged);
}

void TUpdateObject::IncUpdateState()
{
    if (fUpdateState == std::numeric_limits<std::int32_t>::max())
        fUpdateState = 0;
    else
        ++fUpdateState;
}

void TUpdateObject::DoBeginUpdate() { }

void TUpdateObject::DoEndUpdate() { }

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

bool TUpdateObject::HasReceivers(const QString& iMessageType)
{
    Ref<IMessageDispatcher> dispatcher = fInstance ? fInstance->GetMessageDispatcher() : nullptr;
    if (!dispatcher)
        return false; // PostToObservers would post nothing
    if (fHasObservers.load())
        return true;
    return dispatcher->HasBroadcastReceivers(iMessageType);
}

void TUpdateObject::PostToObservers(const Ref<IBaseMessage>& iMessage)
{
    Ref<IMessageDispatcher> dispatcher = fInstance ? fInstance->GetMessageDispatcher() : nullptr;
    if (!dispatcher)
        return;
    {
        std::lock_guard guard(fObserversMonitor);
        for (auto it = fObservers.begin(); it != fObservers.end();) {
            if (dispatcher->PostMessage(*it, iMessage))
                ++it;
            else
                it = fObservers.erase(it); // its queue is gone
        }
        fHasObservers = !fObservers.empty();
    }
    dispatcher->BroadcastMessage(iMessage);
}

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
    if (tolerance == 0)
        tolerance = std::max(std::min(std::abs(ioField), std::abs(iValue)) * 1E-16, 1E-16);
    if (std::abs(ioField - iValue) > tolerance) {
        ioField = std::nearbyint(iValue * 1000.0) / 1000.0;
        fChanged |= iChanges;
    }
    EndUpdate();
}

void TUpdateObject::UpdateFloatFieldDefault(double& ioField, double iValue, double iTolerance)
{
    UpdateFloatField(ioField, iValue, iTolerance, fDefaultChangedDetails);
}
