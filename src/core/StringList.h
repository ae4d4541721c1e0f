#pragma once

// TStringList: a plain, unlocked list of text lines, each with a 32-bit data value
// beside it (0 unless set). It is the line list that TStringsAdapter serves and wraps.
//
// Lines compare without regard to letter case. A sorted list keeps its lines in order,
// puts added lines at their place and ignores an added line equal to one it holds.
// Batch updates (BeginUpdate/EndUpdate) nest; SetUpdateState is called when the count
// goes from 0 to 1 and back, and Changed after every change outside a batch.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <vector>

class TStringList {
public:
    TStringList() = default;
    TStringList(const TStringList& iOther);
    TStringList& operator=(const TStringList& iOther);
    virtual ~TStringList() = default;

    int Count() const { return static_cast<int>(fItems.size()); }
    const QString& Get(int iIndex) const;
    void Put(int iIndex, const QString& iValue);
    std::uint32_t GetData(int iIndex) const;
    void PutData(int iIndex, std::uint32_t iData);

    // The position of the new line, or of the equal line a sorted list already holds.
    int Add(const QString& iValue, std::uint32_t iData = 0);
    void Insert(int iIndex, const QString& iValue, std::uint32_t iData = 0);
    void Delete(int iIndex);
    void Clear();
    void Exchange(int iIndex1, int iIndex2);
    // Copies lines and data values (not the sorting switch).
    void Assign(const TStringList& iOther);

    int IndexOf(const QString& iValue) const;
    int IndexOfName(const QString& iName) const;
    QString Name(int iIndex) const;
    QString ValueFromIndex(int iIndex) const;
    QString Value(const QString& iName) const;

    bool Sorted() const { return fSorted; }
    void SetSorted(bool iValue);
    void Sort();
    // Orders the lines by a comparison of two positions (of the list before sorting).
    void CustomSort(const std::function<int(int iIndex1, int iIndex2)>& iCompare);
    QStringList ToStringList() const;

    void BeginUpdate();
    void EndUpdate();
    int UpdateCount() const { return fUpdateCount; }

    // Called after every change made outside a batch update, and at the end of a batch.
    std::function<void()> OnChange;

    // How whole lines compare: by the default locale's collation, without regard to
    // letter case.
    static int CompareLines(const QString& iA, const QString& iB);

protected:
    virtual void SetUpdateState(bool iUpdating);
    virtual void Changed();

private:
    struct TItem {
        QString fText;
        std::uint32_t fData = 0;
    };
    void CheckIndex(int iIndex) const;
    // Binary search of a sorted list: true when found; oIndex is the position.
    bool Find(const QString& iValue, int& oIndex) const;

    std::vector<TItem> fItems;
    bool fSorted = false;
    int fUpdateCount = 0;
};
