#pragma once

// TStringsAdapter implements IStrings over a TStringList, either one of its own or a
// foreign one it wraps without owning it. Every operation takes the adapter's
// re-entrant lock for its whole duration: reads between BeginRead and EndRead,
// changes between BeginModify and EndModify. BeginModify also opens a batch update of
// the served list, so that the list signals one change per operation to its own
// listeners. Several adapters (and other objects) may share one lock.
//
// Descendants (typed configuration values) derive from it and extend IStrings
// virtually; they may override EndModify to tidy the lines before the lock is released.

#include "core/PersistentStorageIntf.h"
#include "core/RefCountedImpl.h"
#include "core/StringList.h"
#include "core/StringsIntf.h"

#include <QStringConverter>

#include <memory>
#include <mutex>
#include <optional>

class TStringsAdapter : public TRefCountedImpl<IStrings, IPersistent> {
public:
    using TLock = std::recursive_mutex;

    // An empty list of its own and a new lock.
    TStringsAdapter();
    // Wraps iStrings without owning it (it must outlive the adapter); uses iMutex as
    // the lock, or a new one when none is given.
    explicit TStringsAdapter(TStringList* iStrings, std::shared_ptr<TLock> iMutex = nullptr);
    // A list of its own with a copy of the lines and data values of iStrings.
    static Ref<TStringsAdapter> CreateCloned(const TStringList& iStrings);
    ~TStringsAdapter() override;

    TLock& Mutex() const { return *fLock; }

    // IStrings
    int GetCount() override;
    QString GetItem(int iIndex) override;
    void SetItem(int iIndex, const QString& iValue) override;
    void Delete(int iIndex) override;
    void Clear() override;
    void Assign(const Ref<IStrings>& iValue) override;
    Ref<IStrings> Add(const QString& iValue) override;
    Ref<IStrings> AddValue(const QString& iName, const QString& iValue) override;
    Ref<IStrings> AddValueOrEmpty(const QString& iName, const QString& iValue) override;
    void AddObject(const QString& iValue, std::uint32_t iData) override;
    void AddStrings(const Ref<IStrings>& iValues) override;
    void AddStringArray(const QStringList& iValues) override;
    void Insert(int iIndex, const QString& iValue) override;
    QString GetValue(const QString& iKey) override;
    void SetValue(const QString& iKey, const QString& iValue) override;
    QString GetValueFromIndex(int iIndex) override;
    Ref<IStrings> GetAllValues() override;
    QString GetName(int iIndex) override;
    int IndexOf(const QString& iValue) override;
    int IndexOfName(const QString& iValue) override;
    bool Contains(const QString& iValue) override;
    bool GetSorted() override;
    void SetSorted(bool iValue) override;
    Ref<IStrings> Clone() override;
    QString GetText() override;
    void SetText(const QString& iValue) override;
    QString GetCommaText() override;
    void SetCommaText(const QString& iValue) override;
    QString Join(const QString& iDelimiter) override;
    void MergeValues(const Ref<IStrings>& iOther) override;
    std::uint32_t GetData(int iIndex) override;
    void LoadFromFile(const QString& iFilename) override;
    void SaveToFile(const QString& iFilename) override;
    void Shuffle() override;
    void SortNatural() override;
    void CustomSort(const TStringsSortCompare& iCallback) override;
    Ref<IStrings> Union(const Ref<IStrings>& iOther) override;
    Ref<IStrings> Intersect(const Ref<IStrings>& iOther) override;
    void BeginRead() override;
    void EndRead() override;
    bool BeginWrite() override;
    void EndWrite() override;
    void Load(const Ref<IPersistentStorage>& iSource) override;
    Ref<IPersistentStorage> Save() override;
    void LoadMap(const Ref<IPersistentStorage>& iSource) override;
    Ref<IPersistentObject> SaveMap() override;
    void LoadFromXML(const Ref<ISXMLNode>& iXML, const QString& iItemTag) override;
    Ref<ISXMLNode> SaveToXML(const Ref<ISXMLDocument>& iDocument, const QString& iElementName,
        const QString& iItemTag) override;
    void LoadMapFromXML(const Ref<ISXMLNode>& iXML, const QString& iItemTag,
        const QString& iNameTag, const QString& iValueTag, bool iUseAttributes) override;
    Ref<ISXMLNode> SaveMapAsXML(const Ref<ISXMLDocument>& iDocument, const QString& iNodeName,
        const QString& iItemTag, const QString& iNameTag, const QString& iValueTag,
        bool iUseAttributes) override;
    QStringList ToStringArray() override;
    Ref<IStringsEnumerator> GetEnumerator() override;

    // The comma text of lines, and the lines of a comma text (the stored form of
    // multi-line values).
    static QString LinesToCommaText(const QStringList& iLines);
    static QStringList CommaTextToLines(const QString& iText);

protected:
    // Opens a batch update of the served list and takes the lock.
    void BeginModify();
    // Releases what BeginModify took. Descendants may tidy the lines first.
    virtual void EndModify();

    // The served list; touch it only between BeginModify and EndModify (or under the
    // read lock for reading).
    TStringList& Strings() { return *fStrings; }

    class TReadGuard {
    public:
        explicit TReadGuard(TStringsAdapter* iOwner)
            : fOwner(iOwner)
        {
            fOwner->BeginRead();
        }
        ~TReadGuard() { fOwner->EndRead(); }
        TReadGuard(const TReadGuard&) = delete;
        TReadGuard& operator=(const TReadGuard&) = delete;

    private:
        TStringsAdapter* fOwner;
    };
    class TModifyGuard {
    public:
        explicit TModifyGuard(TStringsAdapter* iOwner)
            : fOwner(iOwner)
        {
            fOwner->BeginModify();
        }
        ~TModifyGuard() { fOwner->EndModify(); }
        TModifyGuard(const TModifyGuard&) = delete;
        TModifyGuard& operator=(const TModifyGuard&) = delete;

    private:
        TStringsAdapter* fOwner;
    };

private:
    void SetValueUnlocked(const QString& iKey, const QString& iValue);
    // A sorted copy of the lines without duplicates (letter case ignored).
    TStringList SortedCopy();

    // The lock: the adapter's own, or the one it was given (kept alive by fSharedLock).
    // Own lock and list are held in place: most adapters are the lists of one object.
    mutable TLock fOwnLock;
    std::shared_ptr<TLock> fSharedLock;
    TLock* fLock = &fOwnLock;
    TStringList* fStrings = nullptr;
    std::optional<TStringList> fStringList;
    // The encoding of the last LoadFromFile; none: the legacy code page.
    std::optional<QStringConverter::Encoding> fFileEncoding;
};

// Walks an IStrings under its read lock, taken at creation and released at the end.
class TStringsEnumerator : public TRefCountedImpl<IStringsEnumerator> {
public:
    explicit TStringsEnumerator(const Ref<IStrings>& iList);
    ~TStringsEnumerator() override;

    QString GetCurrent() override;
    bool MoveNext() override;

private:
    Ref<IStrings> fList;
    int fIndex = -1;
};

// The logical string comparison: runs of digits compare as numbers, letters without
// regard to case. Negative, zero or positive.
int CompareTextNatural(const QString& iA, const QString& iB);
