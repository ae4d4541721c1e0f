#pragma once

// The value classes of the JSON value tree. Callers work with the interfaces of
// PersistentStorageIntf.h and the factories there; these classes are what the
// factories, the reader and the container operations create.

#include "core/PersistentStorageIntf.h"
#include "core/RefCountedImpl.h"
#include "core/RoomVector.h"

#include <QHash>

#include <atomic>
#include <cstdint>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

class TJSONTextWriter;
class TPersistentArray;
class TPersistentObject;

// A container of the tree (TOwner) with room for iRoom elements (TElement) after it, in
// one block of the global new's: one block and one free for a container of that many.
template <class TOwner, class TElement> Ref<TOwner> NewWithRoom(std::size_t iRoom);

// The base of every value: reference counting, the casts, AsJSon and Save.
class TPersistentStorage : public virtual IPersistentStorage {
public:
    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;
    std::int32_t _AddRef() override
    {
        return fRefCount.fetch_add(1, std::memory_order_relaxed) + 1;
    }
    std::int32_t _Release() override;

    Ref<IPersistentNull> AsNull() override;
    Ref<IPersistentNumber> AsNumber() override;
    Ref<IPersistentString> AsString() override;
    Ref<IPersistentBoolean> AsBoolean() override;
    Ref<IPersistentArray> AsArray() override;
    Ref<IPersistentObject> AsObject() override;
    QString AsJSon(bool iIndent = false, bool iEscape = false) override;
    void Save(const QString& iFilename) override;

    // Appends the JSON text of the value (UTF-8) at the given nesting depth.
    virtual void WriteJSON(TJSONTextWriter& iWriter, int iDepth) = 0;

    // The value class behind an interface of the tree; null for a foreign one.
    static TPersistentStorage* Of(IPersistentStorage* iValue);

protected:
    TPersistentStorage() = default;
    ~TPersistentStorage() override = default;
    // Answers the interface of the value's own kind.
    virtual HRESULT QueryKind(const TGUID& iIID, void** oObject) = 0;

private:
    friend class TPersistentBlock;

    std::atomic<std::int32_t> fRefCount { 0 };
    // Where the value lives in a block of several (see TPersistentBlock): its distance from
    // the block's start; 0 for a value in a block of its own.
    std::uint32_t fInBlock = 0;
};

class TPersistentNull final : public TPersistentStorage, public IPersistentNull {
public:
    TPersistentType GetType() override { return ptNull; }
    Ref<IPersistentStorage> Clone() override;
    bool Equals(const Ref<IPersistentStorage>& iOther) override;
    void WriteJSON(TJSONTextWriter& iWriter, int iDepth) override;

protected:
    HRESULT QueryKind(const TGUID& iIID, void** oObject) override;
};

// A scalar value: its kind's interface TIntf, the value of type T, the type tag KType and
// KAs, the cast to the kind's interface. The final classes add what only their kind does.
template <class TSelf, class TIntf, class T, TPersistentType KType,
    Ref<TIntf> (IPersistentStorage::*KAs)()>
class TPersistentScalar : public TPersistentStorage, public TIntf {
public:
    using TParam = std::conditional_t<std::is_arithmetic_v<T>, T, const T&>;

    explicit TPersistentScalar(T iValue)
        : fValue(std::move(iValue))
    {
    }
    TPersistentType GetType() override { return KType; }
    Ref<IPersistentStorage> Clone() override { return Ref<IPersistentStorage>(new TSelf(fValue)); }
    bool Equals(const Ref<IPersistentStorage>& iOther) override
    {
        return iOther && iOther->GetType() == KType && (iOther.get()->*KAs)()->GetValue() == fValue;
    }
    T GetValue() override { return fValue; }
    void SetValue(TParam iValue) override { fValue = iValue; }

protected:
    T fValue;
};

class TPersistentNumber final : public TPersistentScalar<TPersistentNumber, IPersistentNumber,
                                    double, ptNumber, &IPersistentStorage::AsNumber> {
public:
    using TPersistentScalar::TPersistentScalar;
    void WriteJSON(TJSONTextWriter& iWriter, int iDepth) override;
    std::int64_t GetIntValue() override;

protected:
    HRESULT QueryKind(const TGUID& iIID, void** oObject) override;
};

class TPersistentString final : public TPersistentScalar<TPersistentString, IPersistentString,
                                    QString, ptString, &IPersistentStorage::AsString> {
public:
    using TPersistentScalar::TPersistentScalar;
    void WriteJSON(TJSONTextWriter& iWriter, int iDepth) override;

protected:
    HRESULT QueryKind(const TGUID& iIID, void** oObject) override;
};

class TPersistentBoolean final : public TPersistentScalar<TPersistentBoolean, IPersistentBoolean,
                                     bool, ptBoolean, &IPersistentStorage::AsBoolean> {
public:
    using TPersistentScalar::TPersistentScalar;
    void WriteJSON(TJSONTextWriter& iWriter, int iDepth) override;

protected:
    HRESULT QueryKind(const TGUID& iIID, void** oObject) override;
};

class TPersistentArray final : public TPersistentStorage, public IPersistentArray {
public:
    TPersistentArray() = default;
    // An array with room for iRoom elements in its own block (see TPersistentObject).
    static Ref<TPersistentArray> WithRoom(std::size_t iRoom);
    static void operator delete(void* iBlock) { ::operator delete(iBlock); }

    TPersistentType GetType() override { return ptArray; }
    Ref<IPersistentStorage> Clone() override;
    bool Equals(const Ref<IPersistentStorage>& iOther) override;
    void WriteJSON(TJSONTextWriter& iWriter, int iDepth) override;

    int GetCount() override { return static_cast<int>(fItems.size()); }
    Ref<IPersistentStorage> GetItem(int iIndex) override;
    void Add(const Ref<IPersistentStorage>& iItem) override;
    Ref<IPersistentNumber> AddNumber(double iValue) override;
    Ref<IPersistentString> AddString(const QString& iValue) override;
    Ref<IPersistentBoolean> AddBoolean(bool iValue) override;
    Ref<IPersistentObject> AddObject() override;
    void Delete(int iIndex) override;
    void Clear() override { fItems.clear(); }
    void Sort(const TPersistentComparison& iComparison) override;
    Ref<IPersistentArrayEnumerator> GetEnumerator() override;

    void Reserve(size_t iCount) { fItems.reserve(iCount); }
    void AddMoved(Ref<IPersistentStorage>&& iItem) { fItems.push_back(std::move(iItem)); }

protected:
    HRESULT QueryKind(const TGUID& iIID, void** oObject) override;

private:
    TPersistentArray(Ref<IPersistentStorage>* iRoom, std::size_t iRoomSize)
        : fItems(iRoom, iRoomSize)
    {
    }
    template <class TOwner, class TElement> friend Ref<TOwner> NewWithRoom(std::size_t iRoom);
    friend class TPersistentBlock;

    TRoomVector<Ref<IPersistentStorage>> fItems;
};

class TPersistentObject final : public TPersistentStorage, public IPersistentObject {
public:
    // A member: its name and its value. A string, number, Boolean or null is kept in the
    // member itself (in place) until someone asks for it as a value of its own, which is
    // then made once and kept instead: a record of scalars is one block of members. The
    // member holds one of the three (a value, a text, a number) in the same place.
    class TMember {
    public:
        QString Name;

        TMember() noexcept
            : fValue()
        {
        }
        TMember(const TMember& iOther);
        TMember(TMember&& iOther) noexcept;
        TMember& operator=(const TMember& iOther);
        TMember& operator=(TMember&& iOther) noexcept;
        ~TMember() { Drop(); }

        // Whether the value is in place; Kind is then its kind.
        bool InPlace() const { return fInPlace; }
        TPersistentType Kind() const { return fKind; }
        // The value of its own of a member not in place (may be null).
        const Ref<IPersistentStorage>& Value() const { return fValue; }
        // The text of a string in place; an empty text for any other.
        const QString& Text() const;
        // The text of a member that holds a string in place (InPlace, Kind ptString).
        const QString& InPlaceText() const { return fText; }
        // The number in place, a Boolean as 0 or 1; 0 for a member not in place.
        double Number() const { return fInPlace && fKind != ptString ? fNumber : 0; }

        void SetValue(Ref<IPersistentStorage>&& iValue) noexcept;
        void SetInPlace(TPersistentType iKind, double iNumber, QString&& iText) noexcept;

    private:
        // Ends the one of the three it holds.
        void Drop() noexcept;
        // Takes iOther's, which it does not hold yet.
        void CopyFrom(const TMember& iOther);
        void MoveFrom(TMember& ioOther) noexcept;

        union {
            Ref<IPersistentStorage> fValue; // not in place
            QString fText; // a string in place
            double fNumber; // a number, a Boolean or null in place
        };
        TPersistentType fKind = ptNull;
        bool fInPlace = false;
    };

    TPersistentObject() = default;
    // An object with room for iRoom members in its own block: one block and one free for
    // an object of that many members, where the object and its members take one each.
    static Ref<TPersistentObject> WithRoom(std::size_t iRoom);
    // The block of WithRoom is one of the global new's.
    static void operator delete(void* iBlock) { ::operator delete(iBlock); }

    TPersistentType GetType() override { return ptObject; }
    Ref<IPersistentStorage> Clone() override;
    bool Equals(const Ref<IPersistentStorage>& iOther) override;
    void WriteJSON(TJSONTextWriter& iWriter, int iDepth) override;

    int GetCount() override { return static_cast<int>(fItems.size()); }
    void GetNames(QStringList& oNames) override;
    Ref<IPersistentStorage> GetValue(const QString& iName) override;
    Ref<IPersistentArray> GetValues() override;
    bool TryGetValue(const QString& iName, Ref<IPersistentStorage>& oValue) override;
    bool HasName(const QString& iName) override;
    Ref<IPersistentStorage> FindValue(const QString& iName) override;
    double FindNumber(const QString& iName, double iDefault) override;
    std::int64_t FindInteger(const QString& iName, std::int64_t iDefault) override;
    QString FindString(const QString& iName, const QString& iDefault) override;
    bool FindBoolean(const QString& iName, bool iDefault) override;
    bool FindArray(const QString& iName, Ref<IPersistentArray>& oResult) override;
    bool FindObject(const QString& iName, Ref<IPersistentObject>& oResult) override;
    void Add(const QString& iName, const Ref<IPersistentStorage>& iItem) override;
    void SetValue(const QString& iName, const Ref<IPersistentStorage>& iItem) override;
    Ref<IPersistentObject> SetNull(const QString& iName) override;
    Ref<IPersistentObject> SetNumber(const QString& iName, double iValue) override;
    Ref<IPersistentObject> SetString(const QString& iName, const QString& iValue) override;
    Ref<IPersistentObject> SetBoolean(const QString& iName, bool iValue) override;
    Ref<IPersistentObject> SetArray(
        const QString& iName, const Ref<IPersistentArray>& iValue) override;
    Ref<IPersistentObject> SetObject(
        const QString& iName, const Ref<IPersistentObject>& iValue) override;
    Ref<IPersistentArray> CreateArray(const QString& iName) override;
    Ref<IPersistentObject> CreateObject(const QString& iName) override;
    Ref<IPersistentObject> FindOrCreateObject(const QString& iName) override;
    Ref<IPersistentArray> FindOrCreateArray(const QString& iName) override;
    Ref<IPersistentObject> FindObjectOrEmpty(const QString& iName) override;
    Ref<IPersistentArray> FindArrayOrEmpty(const QString& iName) override;
    void DeleteValue(const QString& iName) override;
    Ref<IPersistentObject> Merge(const Ref<IPersistentObject>& iValue) override;

    const TRoomVector<TMember>& Members() const { return fItems; }
    // The members' text as WriteJSON writes it between the braces, each after the entry's
    // separator (the first one's too unless iFirst).
    void WriteMembers(TJSONTextWriter& iWriter, int iDepth, bool iFirst);
    // Stores under the name, replacing a member of that name.
    void Put(QString iName, Ref<IPersistentStorage> iItem);
    // The same for a scalar, kept in place.
    void PutString(QString iName, QString iValue);
    void PutNumber(QString iName, double iValue);
    void PutBoolean(QString iName, bool iValue);
    void PutNull(QString iName);
    // The same for a name the object holds no member of yet (the caller's
    // distinct names into a new object): appended without looking for one.
    void AppendString(QString iName, QString iValue);
    void AppendNumber(QString iName, double iValue);
    void AppendBoolean(QString iName, bool iValue);
    // Room for iCount members without growing.
    void Reserve(std::size_t iCount) { fItems.reserve(iCount); }

protected:
    HRESULT QueryKind(const TGUID& iIID, void** oObject) override;

private:
    TPersistentObject(TMember* iRoom, std::size_t iRoomSize)
        : fItems(iRoom, iRoomSize)
    {
    }
    template <class TOwner, class TElement> friend Ref<TOwner> NewWithRoom(std::size_t iRoom);
    friend class TPersistentBlock;
    int Find(const QString& iName) const;
    void Reindex();
    // The member of the name, added (holding null in place) when there is none.
    TMember& Slot(QString&& iName);
    // A new member of the name, which the object does not hold yet.
    TMember& Appended(QString&& iName);
    // Stores the scalar in the member of the name.
    void PutInPlace(QString&& iName, TPersistentType iKind, double iNumber, QString&& iText);
    // The member's value as a value of the tree, made from the value in place once.
    static const Ref<IPersistentStorage>& ValueOf(TMember& ioMember);
    // The kind of the member's value; ptNull for a member that holds no value at all.
    static TPersistentType KindOf(const TMember& iMember);

    // The members in the order they were first stored; fIndex maps names to places
    // once the object grows beyond a few dozen members.
    TRoomVector<TMember> fItems;
    QHash<QString, int> fIndex;
    // A bit for each member's name (by its length and its end characters), so that most
    // names the object does not hold are told without a comparison.
    std::uint64_t fNameBits = 0;
};

// Values made together in one block of the global new's: a record and the few objects
// and arrays it holds cost one block and one free instead of one each. Each value still
// lives as long as references to it do, whoever holds them; the block goes with the last
// value made in it (and the maker's hold, which ends with the maker).
class TPersistentBlock {
public:
    // The bytes a value takes in a block: an object of iMembers members in its room, an
    // array of iElements elements.
    static std::size_t ObjectBytes(std::size_t iMembers);
    static std::size_t ArrayBytes(std::size_t iElements);

    // A block of iBytes for values, the sum of their bytes.
    explicit TPersistentBlock(std::size_t iBytes);
    ~TPersistentBlock();
    TPersistentBlock(const TPersistentBlock&) = delete;
    TPersistentBlock& operator=(const TPersistentBlock&) = delete;

    // A new value in the block; in a block of its own where this one has no room left.
    Ref<TPersistentObject> Object(std::size_t iMembers);
    Ref<TPersistentArray> Array(std::size_t iElements);

    // A value of the block is gone: the block is freed once all its values and its maker are.
    static void Leave(char* iBlock) noexcept;

private:
    template <class TOwner, class TElement> Ref<TOwner> Make(std::size_t iRoom);

    char* fBlock = nullptr;
    std::size_t fUsed = 0;
    std::size_t fSize = 0;
};

// Walks an array live: elements added or removed during the walk are seen.
class TPersistentArrayEnumerator final : public TRefCountedImpl<IPersistentArrayEnumerator> {
public:
    explicit TPersistentArrayEnumerator(const Ref<IPersistentArray>& iList)
        : fList(iList)
    {
    }
    Ref<IPersistentStorage> GetCurrent() override { return fList->GetItem(fIndex); }
    bool MoveNext() override { return ++fIndex < fList->GetCount(); }

private:
    Ref<IPersistentArray> fList;
    int fIndex = -1;
};
