#pragma once

// TRoomVector: a vector whose first elements may live in room its owner gives it (room in
// the owner's own block, say), moving to a block of its own on the heap only when it
// outgrows that room. An object and its few elements then cost one block and one free.
// The room is the owner's: it must outlive the vector and is never freed by it.

#include <algorithm>
#include <cstddef>
#include <memory>
#include <new>
#include <utility>

template <class T> class TRoomVector {
public:
    using iterator = T*;
    using const_iterator = const T*;

    TRoomVector() = default;
    // Room for iCapacity elements at iRoom, uninitialised.
    TRoomVector(T* iRoom, std::size_t iCapacity)
        : fData(iRoom)
        , fCapacity(iCapacity)
        , fRoom(iRoom)
    {
    }
    TRoomVector(const TRoomVector&) = delete;
    TRoomVector& operator=(const TRoomVector& iOther)
    {
        if (this == &iOther)
            return *this;
        clear();
        reserve(iOther.fSize);
        for (const T& element : iOther)
            new (fData + fSize++) T(element);
        return *this;
    }
    ~TRoomVector()
    {
        clear();
        Free();
    }

    std::size_t size() const { return fSize; }
    bool empty() const { return fSize == 0; }
    T& operator[](std::size_t iIndex) { return fData[iIndex]; }
    const T& operator[](std::size_t iIndex) const { return fData[iIndex]; }
    T& back() { return fData[fSize - 1]; }
    iterator begin() { return fData; }
    iterator end() { return fData + fSize; }
    const_iterator begin() const { return fData; }
    const_iterator end() const { return fData + fSize; }

    void reserve(std::size_t iCapacity)
    {
        if (iCapacity > fCapacity)
            Grow(iCapacity);
    }
    template <class... TArgs> T& emplace_back(TArgs&&... iArgs)
    {
        if (fSize < fCapacity)
            return *new (fData + fSize++) T(std::forward<TArgs>(iArgs)...);
        // Made before the move: an argument may be an element.
        T element(std::forward<TArgs>(iArgs)...);
        Grow(std::max<std::size_t>(4, 2 * fCapacity));
        return *new (fData + fSize++) T(std::move(element));
    }
    void push_back(const T& iElement) { emplace_back(iElement); }
    iterator erase(iterator iAt)
    {
        std::move(iAt + 1, end(), iAt);
        back().~T();
        --fSize;
        return iAt;
    }
    void clear()
    {
        std::destroy(begin(), end());
        fSize = 0;
    }

private:
    void Grow(std::size_t iCapacity)
    {
        T* data = static_cast<T*>(::operator new(iCapacity * sizeof(T)));
        std::uninitialized_move(begin(), end(), data);
        std::destroy(begin(), end());
        Free();
        fData = data;
        fCapacity = iCapacity;
    }
    void Free()
    {
        if (fData != fRoom)
            ::operator delete(fData);
    }

    T* fData = nullptr;
    std::size_t fSize = 0;
    std::size_t fCapacity = 0;
    T* fRoom = nullptr;
};
