#include "core/PersistentStorage.h"

#include "core/CoreErrors.h"
#include "core/JSONTextWriter.h"

#include <QLocale>

#include <sanitizer/asan_interface.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <mutex>
#include <new>
#include <vector>

namespace {

template <class T> Ref<T> CastOrThrow(IPersistentStorage* iSelf)
{
    Ref<T> result = Supports<T>(static_cast<IInterface*>(iSelf));
    if (!result)
        throw EIntfCastError();
    return result;
}

template <class I, class Self> HRESULT AnswerKind(Self* iSelf, const TGUID& iIID, void** oObject)
{
    if (iIID == I::IID) {
        I* p = static_cast<I*>(iSelf);
        p->_AddRef();
        *oObject = p;
        return S_OK;
    }
    *oObject = nullptr;
    return E_NOINTERFACE;
}

// Asks a value for its own class: answered only by this file's classes, with the bare
// pointer (no reference taken). Far cheaper than a dynamic_cast across the virtual bases,
// which the writer would pay for every value of a tree.
constexpr TGUID kOwnClassIID = TGUID::FromString("{5C1E0A47-93B2-4F6D-A8E1-2D7B4C9F0E36}");

std::int64_t RoundHalfEven(double iValue)
{
    double r = std::nearbyint(iValue);
    if (std::isnan(r))
        return 0;
    if (r >= 9.2233720368547758e18)
        return std::numeric_limits<std::int64_t>::max();
    if (r <= -9.2233720368547758e18)
        return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(r);
}

// As many elements as a heap block of them would first hold (see TRoomVector), in the
// container's own block.
constexpr std::size_t kFirstRoom = 4;

Ref<TPersistentArray> NewSmallArray()
{
    // An array of a few values (the folders of a record, a list of options) costs one block.
    return TPersistentArray::WithRoom(kFirstRoom);
}

Ref<TPersistentObject> NewSmallObject()
{
    // As many members as a heap block of members would first hold (see TRoomVector), in the
    // object's own block: an object of a few members (an entry of a list, a folder of a
    // record) costs one block and one free instead of two.
    return TPersistentObject::WithRoom(kFirstRoom);
}

} // namespace

namespace {

// The elements follow the container, aligned as they need.
template <class TOwner, class TElement> constexpr std::size_t HeadBytes()
{
    constexpr std::size_t kAlign = alignof(TElement);
    static_assert(kAlign <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
    static_assert(alignof(TOwner) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);
    return (sizeof(TOwner) + kAlign - 1) / kAlign * kAlign;
}

template <class TOwner, class TElement> std::size_t BytesWithRoom(std::size_t iRoom)
{
    return HeadBytes<TOwner, TElement>() + iRoom * sizeof(TElement);
}

// A block of several values starts with the count of its holds (its values and its
// maker); the values follow, each at an offset aligned for any of them.
constexpr std::size_t kBlockAlign = __STDCPP_DEFAULT_NEW_ALIGNMENT__;
constexpr std::size_t kBlockHead = kBlockAlign;
static_assert(sizeof(std::atomic<std::int32_t>) <= kBlockHead);

constexpr std::size_t Aligned(std::size_t iBytes)
{
    return (iBytes + kBlockAlign - 1) / kBlockAlign * kBlockAlign;
}

std::atomic<std::int32_t>& HoldsOf(char* iBlock)
{
    return *std::launder(reinterpret_cast<std::atomic<std::int32_t>*>(iBlock));
}

// The size class of a block, kept in its head after the count of its holds: 0 for a block
// of the global new's, else the block's size in steps of TBlockPool::kStep.
std::uint32_t& SizeClassOf(char* iBlock)
{
    return *std::launder(reinterpret_cast<std::uint32_t*>(iBlock + sizeof(std::int32_t)));
}
static_assert(sizeof(std::atomic<std::int32_t>) == sizeof(std::int32_t));
static_assert(sizeof(std::int32_t) + sizeof(std::uint32_t) <= kBlockHead);

// The blocks of values whose values are all gone, kept for the next ones, up to kKeptBytes:
// a list of thousands of records frees as many blocks at its end, and the heap would give
// their pages back to the system, for the next list to fault them in again one by one.
// Blocks go back from any thread (a list may be let go of on another), so the lists have a
// lock; it is held for a push or a pop only.
class TBlockPool {
public:
    static constexpr std::size_t kStep = 64;
    // Larger blocks (a record of many members) come from the heap each time.
    static constexpr std::size_t kLargest = 4096;
    static constexpr std::size_t kKeptBytes = std::size_t(32) << 20;

    // The pool of the process, never destroyed: blocks may leave after static destruction.
    static TBlockPool& Instance()
    {
        static TBlockPool* const sPool = new TBlockPool;
        return *sPool;
    }
    // A block of at least ioBytes (rounded up to its class, which the head then tells).
    char* Take(std::size_t& ioBytes)
    {
        if (ioBytes > kLargest)
            return Fresh(ioBytes, 0);
        const std::size_t sizeClass = (ioBytes + kStep - 1) / kStep;
        ioBytes = sizeClass * kStep;
        {
            const std::lock_guard<std::mutex> lock(fLock);
            std::vector<char*>& free = fFree[sizeClass - 1];
            if (!free.empty()) {
                char* const block = free.back();
                free.pop_back();
                fKept -= ioBytes;
                ASAN_UNPOISON_MEMORY_REGION(block, ioBytes);
                return block;
            }
        }
        return Fresh(ioBytes, static_cast<std::uint32_t>(sizeClass));
    }
    // A block whose values and maker are all gone.
    void Give(char* iBlock) noexcept
    {
        const std::uint32_t sizeClass = SizeClassOf(iBlock);
        const std::size_t bytes = std::size_t(sizeClass) * kStep;
        if (sizeClass != 0) {
            const std::lock_guard<std::mutex> lock(fLock);
            std::vector<char*>& free = fFree[sizeClass - 1];
            if (fKept + bytes <= kKeptBytes) {
                try {
                    free.push_back(iBlock);
                    fKept += bytes;
                    // Under the address sanitizer a kept block is as out of bounds as a
                    // freed one until it is taken again.
                    ASAN_POISON_MEMORY_REGION(iBlock, bytes);
                    return;
                } catch (const std::bad_alloc&) {
                    // No room for its place in the list: the block goes to the heap.
                }
            }
        }
        ::operator delete(iBlock);
    }

private:
    TBlockPool() = default;
    static char* Fresh(std::size_t iBytes, std::uint32_t iSizeClass)
    {
        char* const block = static_cast<char*>(::operator new(iBytes));
        SizeClassOf(block) = iSizeClass;
        return block;
    }

    std::mutex fLock;
    std::array<std::vector<char*>, kLargest / kStep> fFree;
    std::size_t fKept = 0;
};

} // namespace

template <class TOwner, class TElement> Ref<TOwner> NewWithRoom(std::size_t iRoom)
{
    char* const block = static_cast<char*>(::operator new(BytesWithRoom<TOwner, TElement>(iRoom)));
    // Nothing the constructor does can throw.
    return Ref<TOwner>(new (block)
            TOwner(reinterpret_cast<TElement*>(block + HeadBytes<TOwner, TElement>()), iRoom));
}

// --- a block of several values ---------------------------------------------------------

std::size_t TPersistentBlock::ObjectBytes(std::size_t iMembers)
{
    return Aligned(BytesWithRoom<TPersistentObject, TPersistentObject::TMember>(iMembers));
}

std::size_t TPersistentBlock::ArrayBytes(std::size_t iElements)
{
    return Aligned(BytesWithRoom<TPersistentArray, Ref<IPersistentStorage>>(iElements));
}

TPersistentBlock::TPersistentBlock(std::size_t iBytes)
{
    // A value's offset is kept in 32 bits; a block larger than that holds none.
    if (iBytes == 0 || iBytes > std::numeric_limits<std::uint32_t>::max() - kBlockHead)
        return;
    fSize = kBlockHead + iBytes;
    fBlock = TBlockPool::Instance().Take(fSize);
    new (fBlock) std::atomic<std::int32_t>(1);
    fUsed = kBlockHead;
}

TPersistentBlock::~TPersistentBlock()
{
    if (fBlock)
        Leave(fBlock);
}

void TPersistentBlock::Leave(char* iBlock) noexcept
{
    std::atomic<std::int32_t>& holds = HoldsOf(iBlock);
    if (holds.fetch_sub(1, std::memory_order_acq_rel) != 1)
        return;
    holds.~atomic();
    TBlockPool::Instance().Give(iBlock);
}

template <class TOwner, class TElement> Ref<TOwner> TPersistentBlock::Make(std::size_t iRoom)
{
    const std::size_t bytes = Aligned(BytesWithRoom<TOwner, TElement>(iRoom));
    if (!fBlock || bytes > fSize - fUsed)
        return NewWithRoom<TOwner, TElement>(iRoom);
    char* const at = fBlock + fUsed;
    fUsed += bytes;
    TOwner* const value
        = new (at) TOwner(reinterpret_cast<TElement*>(at + HeadBytes<TOwner, TElement>()), iRoom);
    TPersistentStorage* const base = value;
    base->fInBlock = static_cast<std::uint32_t>(reinterpret_cast<char*>(base) - fBlock);
    HoldsOf(fBlock).fetch_add(1, std::memory_order_relaxed);
    return Ref<TOwner>(value);
}

Ref<TPersistentObject> TPersistentBlock::Object(std::size_t iMembers)
{
    return Make<TPersistentObject, TPersistentObject::TMember>(iMembers);
}

Ref<TPersistentArray> TPersistentBlock::Array(std::size_t iElements)
{
    return Make<TPersistentArray, Ref<IPersistentStorage>>(iElements);
}

// --- base ---------------------------------------------------------------------------

HRESULT TPersistentStorage::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (iIID == kOwnClassIID) {
        *oObject = this;
        return S_OK;
    }
    if (iIID == IPersistentStorage::IID) {
        IPersistentStorage* p = this;
        p->_AddRef();
        *oObject = p;
        return S_OK;
    }
    if (iIID == IInterface::IID) {
        IInterface* p = this;
        p->_AddRef();
        *oObject = p;
        return S_OK;
    }
    return QueryKind(iIID, oObject);
}

std::int32_t TPersistentStorage::_Release()
{
    std::int32_t n = fRefCount.fetch_sub(1, std::memory_order_acq_rel) - 1;
    if (n != 0)
        return n;
    if (fInBlock == 0) {
        delete this;
        return n;
    }
    // A value of a block of several: its destructor (the whole value's), then its hold on
    // the block.
    char* const block = reinterpret_cast<char*>(this) - fInBlock;
    this->~TPersistentStorage();
    TPersistentBlock::Leave(block);
    return n;
}

Ref<IPersistentNull> TPersistentStorage::AsNull()
{
    return CastOrThrow<IPersistentNull>(this);
}
Ref<IPersistentNumber> TPersistentStorage::AsNumber()
{
    return CastOrThrow<IPersistentNumber>(this);
}
Ref<IPersistentString> TPersistentStorage::AsString()
{
    return CastOrThrow<IPersistentString>(this);
}
Ref<IPersistentBoolean> TPersistentStorage::AsBoolean()
{
    return CastOrThrow<IPersistentBoolean>(this);
}
Ref<IPersistentArray> TPersistentStorage::AsArray()
{
    return CastOrThrow<IPersistentArray>(this);
}
Ref<IPersistentObject> TPersistentStorage::AsObject()
{
    return CastOrThrow<IPersistentObject>(this);
}

QString TPersistentStorage::AsJSon(bool iIndent, bool)
{
    TJSONTextWriter writer(iIndent);
    WriteJSON(writer, 0);
    return QString::fromUtf8(writer.Text());
}

void TPersistentStorage::Save(const QString& iFilename)
{
    SavePersistentStorageToFile(Ref<IPersistentStorage>(this), iFilename);
}

TPersistentStorage* TPersistentStorage::Of(IPersistentStorage* iValue)
{
    void* own = nullptr;
    if (!iValue || iValue->QueryInterface(kOwnClassIID, &own) != S_OK)
        return nullptr;
    return static_cast<TPersistentStorage*>(own);
}

// --- scalars ------------------------------------------------------------------------

HRESULT TPersistentNull::QueryKind(const TGUID& iIID, void** oObject)
{
    return AnswerKind<IPersistentNull>(this, iIID, oObject);
}
Ref<IPersistentStorage> TPersistentNull::Clone()
{
    return Ref<IPersistentStorage>(new TPersistentNull());
}
bool TPersistentNull::Equals(const Ref<IPersistentStorage>& iOther)
{
    return iOther && iOther->GetType() == ptNull;
}

HRESULT TPersistentNumber::QueryKind(const TGUID& iIID, void** oObject)
{
    return AnswerKind<IPersistentNumber>(this, iIID, oObject);
}
std::int64_t TPersistentNumber::GetIntValue()
{
    return RoundHalfEven(fValue);
}

HRESULT TPersistentString::QueryKind(const TGUID& iIID, void** oObject)
{
    return AnswerKind<IPersistentString>(this, iIID, oObject);
}

HRESULT TPersistentBoolean::QueryKind(const TGUID& iIID, void** oObject)
{
    return AnswerKind<IPersistentBoolean>(this, iIID, oObject);
}

// --- array --------------------------------------------------------------------------

HRESULT TPersistentArray::QueryKind(const TGUID& iIID, void** oObject)
{
    return AnswerKind<IPersistentArray>(this, iIID, oObject);
}

Ref<TPersistentArray> TPersistentArray::WithRoom(std::size_t iRoom)
{
    return NewWithRoom<TPersistentArray, Ref<IPersistentStorage>>(iRoom);
}

Ref<IPersistentStorage> TPersistentArray::Clone()
{
    auto* clone = new TPersistentArray();
    clone->fItems = fItems;
    return Ref<IPersistentStorage>(clone);
}

bool TPersistentArray::Equals(const Ref<IPersistentStorage>& iOther)
{
    if (!iOther || iOther->GetType() != ptArray)
        return false;
    Ref<IPersistentArray> other = iOther->AsArray();
    if (other->GetCount() != GetCount())
        return false;
    for (int i = 0; i < GetCount(); ++i) {
        const Ref<IPersistentStorage>& mine = fItems[static_cast<size_t>(i)];
        Ref<IPersistentStorage> theirs = other->GetItem(i);
        if (!mine ? static_cast<bool>(theirs) : !mine->Equals(theirs))
            return false;
    }
    return true;
}

Ref<IPersistentStorage> TPersistentArray::GetItem(int iIndex)
{
    if (iIndex < 0 || iIndex >= GetCount())
        throw EArgumentOutOfRange();
    return fItems[static_cast<size_t>(iIndex)];
}

void TPersistentArray::Add(const Ref<IPersistentStorage>& iItem)
{
    fItems.push_back(iItem);
}

Ref<IPersistentNumber> TPersistentArray::AddNumber(double iValue)
{
    Ref<IPersistentNumber> v(new TPersistentNumber(iValue));
    fItems.emplace_back(v);
    return v;
}

Ref<IPersistentString> TPersistentArray::AddString(const QString& iValue)
{
    Ref<IPersistentString> v(new TPersistentString(iValue));
    fItems.emplace_back(v);
    return v;
}

Ref<IPersistentBoolean> TPersistentArray::AddBoolean(bool iValue)
{
    Ref<IPersistentBoolean> v(new TPersistentBoolean(iValue));
    fItems.emplace_back(v);
    return v;
}

Ref<IPersistentObject> TPersistentArray::AddObject()
{
    Ref<IPersistentObject> v(NewSmallObject());
    fItems.emplace_back(v);
    return v;
}

void TPersistentArray::Delete(int iIndex)
{
    if (iIndex < 0 || iIndex >= GetCount())
        throw EArgumentOutOfRange();
    fItems.erase(fItems.begin() + iIndex);
}

void TPersistentArray::Sort(const TPersistentComparison& iComparison)
{
    // A merge sort: a comparison that is not consistent (a script's) cannot make it
    // step outside the array.
    std::stable_sort(fItems.begin(), fItems.end(),
        [&iComparison](const Ref<IPersistentStorage>& a, const Ref<IPersistentStorage>& b) {
            return iComparison(a, b) < 0;
        });
}

Ref<IPersistentArrayEnumerator> TPersistentArray::GetEnumerator()
{
    return Ref<IPersistentArrayEnumerator>(
        new TPersistentArrayEnumerator(Ref<IPersistentArray>(this)));
}

// --- object -------------------------------------------------------------------------

namespace {
// Below this many members the scan that Find does costs no more than a hash lookup, and
// the objects of items and records, built member by member, skip building an index.
constexpr size_t kIndexFrom = 32;

// One of 64 bits for a name, by its length and its first and last characters.
std::uint64_t NameBit(const QString& iName)
{
    const qsizetype length = iName.size();
    const std::uint32_t ends
        = length == 0 ? 0u : iName.front().unicode() * 7u + iName.back().unicode() * 13u;
    return std::uint64_t(1) << ((static_cast<std::uint32_t>(length) * 31u + ends) & 63u);
}
}

TPersistentObject::TMember::TMember(const TMember& iOther)
    : Name(iOther.Name)
{
    CopyFrom(iOther);
}

TPersistentObject::TMember::TMember(TMember&& iOther) noexcept
    : Name(std::move(iOther.Name))
{
    MoveFrom(iOther);
}

TPersistentObject::TMember& TPersistentObject::TMember::operator=(const TMember& iOther)
{
    if (this != &iOther) {
        TMember copy(iOther);
        *this = std::move(copy);
    }
    return *this;
}

TPersistentObject::TMember& TPersistentObject::TMember::operator=(TMember&& iOther) noexcept
{
    if (this != &iOther) {
        Name = std::move(iOther.Name);
        Drop();
        MoveFrom(iOther);
    }
    return *this;
}

const QString& TPersistentObject::TMember::Text() const
{
    static const QString sNone;
    return fInPlace && fKind == ptString ? fText : sNone;
}

void TPersistentObject::TMember::SetValue(Ref<IPersistentStorage>&& iValue) noexcept
{
    if (!fInPlace) {
        fValue = std::move(iValue);
        return;
    }
    Drop();
    new (&fValue) Ref<IPersistentStorage>(std::move(iValue));
    fInPlace = false;
    fKind = ptNull;
}

void TPersistentObject::TMember::SetInPlace(
    TPersistentType iKind, double iNumber, QString&& iText) noexcept
{
    if (fInPlace && fKind == ptString && iKind == ptString) {
        fText = std::move(iText);
        return;
    }
    Drop();
    if (iKind == ptString)
        new (&fText) QString(std::move(iText));
    else
        fNumber = iNumber;
    fKind = iKind;
    fInPlace = true;
}

void TPersistentObject::TMember::Drop() noexcept
{
    if (!fInPlace)
        fValue.~Ref();
    else if (fKind == ptString)
        fText.~QString();
    // Left holding a number (of no destructor) until the caller says what it holds.
    fInPlace = true;
    fKind = ptNull;
    fNumber = 0;
}

void TPersistentObject::TMember::CopyFrom(const TMember& iOther)
{
    if (!iOther.fInPlace)
        new (&fValue) Ref<IPersistentStorage>(iOther.fValue);
    else if (iOther.fKind == ptString)
        new (&fText) QString(iOther.fText);
    else
        fNumber = iOther.fNumber;
    fKind = iOther.fKind;
    fInPlace = iOther.fInPlace;
}

void TPersistentObject::TMember::MoveFrom(TMember& ioOther) noexcept
{
    if (!ioOther.fInPlace)
        new (&fValue) Ref<IPersistentStorage>(std::move(ioOther.fValue));
    else if (ioOther.fKind == ptString)
        new (&fText) QString(std::move(ioOther.fText));
    else
        fNumber = ioOther.fNumber;
    fKind = ioOther.fKind;
    fInPlace = ioOther.fInPlace;
}

// A member takes no more room than its name and the largest of the three it may hold.
static_assert(sizeof(TPersistentObject::TMember) <= 2 * sizeof(QString) + 8);

Ref<TPersistentObject> TPersistentObject::WithRoom(std::size_t iRoom)
{
    return NewWithRoom<TPersistentObject, TMember>(iRoom);
}

HRESULT TPersistentObject::QueryKind(const TGUID& iIID, void** oObject)
{
    return AnswerKind<IPersistentObject>(this, iIID, oObject);
}

int TPersistentObject::Find(const QString& iName) const
{
    if (fItems.size() >= kIndexFrom)
        return fIndex.value(iName, -1);
    if ((fNameBits & NameBit(iName)) == 0)
        return -1;
    // Names of the same length are told apart by their first character before the whole
    // name is compared: most lookups of a loader ask for names the object does not hold.
    const qsizetype length = iName.size();
    const QChar* name = iName.constData();
    for (size_t i = 0; i < fItems.size(); ++i) {
        const QString& key = fItems[i].Name;
        if (key.size() == length
            && (length == 0
                || (key.front() == name[0]
                    && std::memcmp(key.constData(), name, sizeof(QChar) * length) == 0)))
            return static_cast<int>(i);
    }
    return -1;
}

void TPersistentObject::Reindex()
{
    fIndex.clear();
    if (fItems.size() < kIndexFrom)
        return;
    fIndex.reserve(static_cast<qsizetype>(fItems.size()));
    for (size_t i = 0; i < fItems.size(); ++i)
        fIndex.insert(fItems[i].Name, static_cast<int>(i));
}

TPersistentObject::TMember& TPersistentObject::Slot(QString&& iName)
{
    int i = Find(iName);
    if (i >= 0)
        return fItems[static_cast<size_t>(i)];
    return Appended(std::move(iName));
}

TPersistentObject::TMember& TPersistentObject::Appended(QString&& iName)
{
    fNameBits |= NameBit(iName);
    TMember& member = fItems.emplace_back();
    member.Name = std::move(iName);
    if (fItems.size() == kIndexFrom)
        Reindex();
    else if (fItems.size() > kIndexFrom)
        fIndex.insert(member.Name, static_cast<int>(fItems.size() - 1));
    return member;
}

const Ref<IPersistentStorage>& TPersistentObject::ValueOf(TMember& ioMember)
{
    if (!ioMember.InPlace())
        return ioMember.Value();
    Ref<IPersistentStorage> value;
    switch (ioMember.Kind()) {
    case ptNumber:
        value = Ref<IPersistentStorage>(new TPersistentNumber(ioMember.Number()));
        break;
    case ptString:
        value = Ref<IPersistentStorage>(new TPersistentString(ioMember.Text()));
        break;
    case ptBoolean:
        value = Ref<IPersistentStorage>(new TPersistentBoolean(ioMember.Number() != 0));
        break;
    default:
        value = Ref<IPersistentStorage>(new TPersistentNull());
        break;
    }
    ioMember.SetValue(std::move(value));
    return ioMember.Value();
}

TPersistentType TPersistentObject::KindOf(const TMember& iMember)
{
    if (iMember.InPlace())
        return iMember.Kind();
    return iMember.Value() ? iMember.Value()->GetType() : ptNull;
}

void TPersistentObject::Put(QString iName, Ref<IPersistentStorage> iItem)
{
    Slot(std::move(iName)).SetValue(std::move(iItem));
}

void TPersistentObject::PutInPlace(
    QString&& iName, TPersistentType iKind, double iNumber, QString&& iText)
{
    Slot(std::move(iName)).SetInPlace(iKind, iNumber, std::move(iText));
}

void TPersistentObject::AppendString(QString iName, QString iValue)
{
    Appended(std::move(iName)).SetInPlace(ptString, 0, std::move(iValue));
}

void TPersistentObject::AppendNumber(QString iName, double iValue)
{
    Appended(std::move(iName)).SetInPlace(ptNumber, iValue, QString());
}

void TPersistentObject::AppendBoolean(QString iName, bool iValue)
{
    Appended(std::move(iName)).SetInPlace(ptBoolean, iValue ? 1 : 0, QString());
}

void TPersistentObject::PutString(QString iName, QString iValue)
{
    PutInPlace(std::move(iName), ptString, 0, std::move(iValue));
}

void TPersistentObject::PutNumber(QString iName, double iValue)
{
    PutInPlace(std::move(iName), ptNumber, iValue, QString());
}

void TPersistentObject::PutBoolean(QString iName, bool iValue)
{
    PutInPlace(std::move(iName), ptBoolean, iValue ? 1 : 0, QString());
}

void TPersistentObject::PutNull(QString iName)
{
    PutInPlace(std::move(iName), ptNull, 0, QString());
}

Ref<IPersistentStorage> TPersistentObject::Clone()
{
    // The clone shares the values: those in place become values of their own first, so
    // that a change through either object's value is seen by both, as for any other.
    for (TMember& m : fItems)
        ValueOf(m);
    auto* clone = new TPersistentObject();
    clone->fItems = fItems;
    clone->fIndex = fIndex;
    clone->fNameBits = fNameBits;
    return Ref<IPersistentStorage>(clone);
}

bool TPersistentObject::Equals(const Ref<IPersistentStorage>& iOther)
{
    if (!iOther || iOther->GetType() != ptObject)
        return false;
    Ref<IPersistentObject> other = iOther->AsObject();
    auto* own = static_cast<TPersistentObject*>(TPersistentStorage::Of(other.get()));
    for (TMember& m : fItems) {
        // Two values in place are compared as they stand.
        if (own && m.InPlace()) {
            const int i = own->Find(m.Name);
            if (i < 0)
                return false;
            const TMember& t = own->fItems[static_cast<size_t>(i)];
            if (t.InPlace()) {
                if (t.Kind() != m.Kind() || (m.Kind() == ptString && t.Text() != m.Text())
                    || ((m.Kind() == ptNumber || m.Kind() == ptBoolean)
                        && t.Number() != m.Number()))
                    return false;
                continue;
            }
        }
        Ref<IPersistentStorage> theirs;
        if (!other->TryGetValue(m.Name, theirs))
            return false;
        const Ref<IPersistentStorage>& mine = ValueOf(m);
        if (!mine ? static_cast<bool>(theirs) : !mine->Equals(theirs))
            return false;
    }
    if (own)
        return own->fItems.size() == fItems.size();
    QStringList names;
    other->GetNames(names);
    for (const QString& name : names)
        if (Find(name) < 0)
            return false;
    return true;
}

void TPersistentObject::GetNames(QStringList& oNames)
{
    oNames.clear();
    oNames.reserve(static_cast<qsizetype>(fItems.size()));
    for (const TMember& m : fItems)
        oNames.append(m.Name);
}

Ref<IPersistentStorage> TPersistentObject::GetValue(const QString& iName)
{
    int i = Find(iName);
    if (i < 0)
        throw Exception(QStringLiteral("No such item: %1").arg(iName));
    return ValueOf(fItems[static_cast<size_t>(i)]);
}

Ref<IPersistentArray> TPersistentObject::GetValues()
{
    auto* result = new TPersistentArray();
    Ref<IPersistentArray> ref(result);
    result->Reserve(fItems.size());
    for (TMember& m : fItems)
        result->Add(ValueOf(m));
    return ref;
}

bool TPersistentObject::TryGetValue(const QString& iName, Ref<IPersistentStorage>& oValue)
{
    int i = Find(iName);
    if (i < 0) {
        oValue = nullptr;
        return false;
    }
    oValue = ValueOf(fItems[static_cast<size_t>(i)]);
    return true;
}

bool TPersistentObject::HasName(const QString& iName)
{
    return Find(iName) >= 0;
}

Ref<IPersistentStorage> TPersistentObject::FindValue(const QString& iName)
{
    int i = Find(iName);
    return i < 0 ? Ref<IPersistentStorage>() : ValueOf(fItems[static_cast<size_t>(i)]);
}

namespace {
// The number of a member holding one; false for any other.
bool MemberNumber(const TPersistentObject::TMember& iMember, double& oValue)
{
    if (iMember.InPlace()) {
        oValue = iMember.Number();
        return iMember.Kind() == ptNumber;
    }
    const Ref<IPersistentStorage>& value = iMember.Value();
    if (!value || value->GetType() != ptNumber)
        return false;
    oValue = value->AsNumber()->GetValue();
    return true;
}
}

double TPersistentObject::FindNumber(const QString& iName, double iDefault)
{
    const int i = Find(iName);
    double value = 0;
    return i >= 0 && MemberNumber(fItems[static_cast<size_t>(i)], value) ? value : iDefault;
}

std::int64_t TPersistentObject::FindInteger(const QString& iName, std::int64_t iDefault)
{
    const int i = Find(iName);
    double value = 0;
    return i >= 0 && MemberNumber(fItems[static_cast<size_t>(i)], value) ? RoundHalfEven(value)
                                                                         : iDefault;
}

QString TPersistentObject::FindString(const QString& iName, const QString& iDefault)
{
    const int i = Find(iName);
    if (i < 0)
        return iDefault;
    const TMember& m = fItems[static_cast<size_t>(i)];
    if (m.InPlace() && m.Kind() == ptString)
        return m.Text();
    if (!m.InPlace() && m.Value() && m.Value()->GetType() == ptString)
        return m.Value()->AsString()->GetValue();
    double number = 0;
    if (MemberNumber(m, number)) {
        QString text = QString::fromLatin1(JSONNumberText(number));
        return text.replace(u'.', QLocale().decimalPoint());
    }
    return iDefault;
}

bool TPersistentObject::FindBoolean(const QString& iName, bool iDefault)
{
    const int i = Find(iName);
    if (i < 0)
        return iDefault;
    const TMember& m = fItems[static_cast<size_t>(i)];
    if (m.InPlace())
        return m.Kind() == ptBoolean ? m.Number() != 0 : iDefault;
    return m.Value() && m.Value()->GetType() == ptBoolean ? m.Value()->AsBoolean()->GetValue()
                                                          : iDefault;
}

bool TPersistentObject::FindArray(const QString& iName, Ref<IPersistentArray>& oResult)
{
    const int i = Find(iName);
    const TMember* m = i < 0 ? nullptr : &fItems[static_cast<size_t>(i)];
    oResult = m && KindOf(*m) == ptArray ? m->Value()->AsArray() : Ref<IPersistentArray>();
    return static_cast<bool>(oResult);
}

bool TPersistentObject::FindObject(const QString& iName, Ref<IPersistentObject>& oResult)
{
    const int i = Find(iName);
    const TMember* m = i < 0 ? nullptr : &fItems[static_cast<size_t>(i)];
    oResult = m && KindOf(*m) == ptObject ? m->Value()->AsObject() : Ref<IPersistentObject>();
    return static_cast<bool>(oResult);
}

void TPersistentObject::Add(const QString& iName, const Ref<IPersistentStorage>& iItem)
{
    Put(iName, iItem);
}

void TPersistentObject::SetValue(const QString& iName, const Ref<IPersistentStorage>& iItem)
{
    Put(iName, iItem);
}

Ref<IPersistentObject> TPersistentObject::SetNull(const QString& iName)
{
    PutNull(iName);
    return Ref<IPersistentObject>(this);
}

Ref<IPersistentObject> TPersistentObject::SetNumber(const QString& iName, double iValue)
{
    PutNumber(iName, iValue);
    return Ref<IPersistentObject>(this);
}

Ref<IPersistentObject> TPersistentObject::SetString(const QString& iName, const QString& iValue)
{
    PutString(iName, iValue);
    return Ref<IPersistentObject>(this);
}

Ref<IPersistentObject> TPersistentObject::SetBoolean(const QString& iName, bool iValue)
{
    PutBoolean(iName, iValue);
    return Ref<IPersistentObject>(this);
}

Ref<IPersistentObject> TPersistentObject::SetArray(
    const QString& iName, const Ref<IPersistentArray>& iValue)
{
    Put(iName, Ref<IPersistentStorage>(iValue));
    return Ref<IPersistentObject>(this);
}

Ref<IPersistentObject> TPersistentObject::SetObject(
    const QString& iName, const Ref<IPersistentObject>& iValue)
{
    Put(iName, Ref<IPersistentStorage>(iValue));
    return Ref<IPersistentObject>(this);
}

Ref<IPersistentArray> TPersistentObject::CreateArray(const QString& iName)
{
    Ref<IPersistentArray> v(NewSmallArray());
    Put(iName, Ref<IPersistentStorage>(v));
    return v;
}

Ref<IPersistentObject> TPersistentObject::CreateObject(const QString& iName)
{
    Ref<IPersistentObject> v(NewSmallObject());
    Put(iName, Ref<IPersistentStorage>(v));
    return v;
}

Ref<IPersistentObject> TPersistentObject::FindOrCreateObject(const QString& iName)
{
    Ref<IPersistentObject> result;
    if (FindObject(iName, result))
        return result;
    return CreateObject(iName);
}

Ref<IPersistentArray> TPersistentObject::FindOrCreateArray(const QString& iName)
{
    Ref<IPersistentArray> result;
    if (FindArray(iName, result))
        return result;
    return CreateArray(iName);
}

Ref<IPersistentObject> TPersistentObject::FindObjectOrEmpty(const QString& iName)
{
    Ref<IPersistentObject> result;
    if (FindObject(iName, result))
        return result;
    return Ref<IPersistentObject>(new TPersistentObject());
}

Ref<IPersistentArray> TPersistentObject::FindArrayOrEmpty(const QString& iName)
{
    Ref<IPersistentArray> result;
    if (FindArray(iName, result))
        return result;
    return Ref<IPersistentArray>(new TPersistentArray());
}

void TPersistentObject::DeleteValue(const QString& iName)
{
    int i = Find(iName);
    if (i < 0)
        return;
    fItems.erase(fItems.begin() + i);
    Reindex();
}

Ref<IPersistentObject> TPersistentObject::Merge(const Ref<IPersistentObject>& iValue)
{
    if (iValue && iValue.get() != static_cast<IPersistentObject*>(this)) {
        QStringList names;
        iValue->GetNames(names);
        for (const QString& name : names)
            Put(name, iValue->GetValue(name));
    }
    return Ref<IPersistentObject>(this);
}

// --- factories ----------------------------------------------------------------------

Ref<IPersistentNull> CreatePersistentNull()
{
    return Ref<IPersistentNull>(new TPersistentNull());
}

Ref<IPersistentNumber> CreatePersistentNumber(double iValue)
{
    return Ref<IPersistentNumber>(new TPersistentNumber(iValue));
}

Ref<IPersistentString> CreatePersistentString(const QString& iValue)
{
    return Ref<IPersistentString>(new TPersistentString(iValue));
}

Ref<IPersistentBoolean> CreatePersistentBoolean(bool iValue)
{
    return Ref<IPersistentBoolean>(new TPersistentBoolean(iValue));
}

Ref<IPersistentArray> CreatePersistentArray()
{
    return Ref<IPersistentArray>(NewSmallArray());
}

Ref<IPersistentObject> CreatePersistentObject()
{
    return Ref<IPersistentObject>(NewSmallObject());
}
