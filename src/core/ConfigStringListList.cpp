/*
 * Holds interface references in a QList behind one recursive mutex. Index checks run under the
 * same lock as the access they guard, so the list cannot shrink in between. Entries are stored as
 * plain IInterface, and GetItem is where one is asked for its IConfigValues.
 */
#include "core/ConfigStringListList.h"

#include "core/CoreErrors.h"

Ref<TConfigStringListList> TConfigStringListList::Create()
{
    return Ref<TConfigStringListList>(new TConfigStringListList());
}

// Reads the size without locking, so the caller must already hold fLock.
void TConfigStringListList::CheckIndex(int iIndex) const
{
    if (iIndex < 0 || iIndex >= fItems.size())
        throw EListError(iIndex);
}

Ref<IInterface> TConfigStringListList::Get(int iIndex)
{
    std::lock_guard g(fLock);
    CheckIndex(iIndex);
    return fItems[iIndex];
}

int TConfigStringListList::GetCapacity()
{
    std::lock_guard g(fLock);
    return static_cast<int>(fItems.capacity());
}

int TConfigStringListList::GetCount()
{
    std::lock_guard g(fLock);
    return static_cast<int>(fItems.size());
}

void TConfigStringListList::Put(int iIndex, const Ref<IInterface>& iItem)
{
    std::lock_guard g(fLock);
    CheckIndex(iIndex);
    fItems[iIndex] = iItem;
}

void TConfigStringListList::SetCapacity(int iValue)
{
    std::lock_guard g(fLock);
    fItems.reserve(iValue);
}

void TConfigStringListList::SetCount(int iValue)
{
    std::lock_guard g(fLock);
    // Growing fills the new places with null references, and a negative count empties the list.
    fItems.resize(std::max(iValue, 0));
}

void TConfigStringListList::Clear()
{
    std::lock_guard g(fLock);
    fItems.clear();
}

void TConfigStringListList::Delete(int iIndex)
{
    std::lock_guard g(fLock);
    CheckIndex(iIndex);
    fItems.removeAt(iIndex);
}

void TConfigStringListList::Exchange(int iIndex1, int iIndex2)
{
    std::lock_guard g(fLock);
    CheckIndex(iIndex1);
    CheckIndex(iIndex2);
    fItems.swapItemsAt(iIndex1, iIndex2);
}

Ref<IInterface> TConfigStringListList::First()
{
    std::lock_guard g(fLock);
    // An empty list gives a null reference here and in Last, where Get would throw.
    return fItems.isEmpty() ? Ref<IInterface>() : fItems.first();
}

int TConfigStringListList::IndexOf(const Ref<IInterface>& iItem)
{
    std::lock_guard g(fLock);
    for (int i = 0; i < fItems.size(); ++i)
        if (fItems[i] == iItem)
            return i;
    return -1;
}

int TConfigStringListList::Add(const Ref<IInterface>& iItem)
{
    std::lock_guard g(fLock);
    fItems.append(iItem);
    return static_cast<int>(fItems.size()) - 1;
}

void TConfigStringListList::Insert(int iIndex, const Ref<IInterface>& iItem)
{
    std::lock_guard g(fLock);
    // The index equal to the size is allowed, unlike in CheckIndex, and appends.
    if (iIndex < 0 || iIndex > fItems.size())
        throw EListError(iIndex);
    fItems.insert(iIndex, iItem);
}

Ref<IInterface> TConfigStringListList::Last()
{
    std::lock_guard g(fLock);
    return fItems.isEmpty() ? Ref<IInterface>() : fItems.last();
}

int TConfigStringListList::Remove(const Ref<IInterface>& iItem)
{
    std::lock_guard g(fLock);
    // IndexOf locks fLock again on this thread, which works only because the mutex is recursive.
    const int i = IndexOf(iItem);
    if (i >= 0)
        fItems.removeAt(i);
    return i;
}

void TConfigStringListList::Lock()
{
    // Needed around sequences such as GetCount followed by Get, since each call alone releases the
    // lock on return. Every Lock needs its own Unlock on the same thread.
    fLock.lock();
}

void TConfigStringListList::Unlock()
{
    fLock.unlock();
}

Ref<IConfigValues> TConfigStringListList::GetItem(int iIndex)
{
    return Supports<IConfigValues>(Get(iIndex).get());
}
