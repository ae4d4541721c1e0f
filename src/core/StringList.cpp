/*
 * Holds lines of text, each with a 32-bit number, in free or sorted order. Sorting, the binary
 * search in Find and the search for whole lines share CompareLines, so they agree on which lines
 * are equal; a sorted list depends on its lines staying in that order. Methods that alter the list
 * report through Changed, which stays silent between BeginUpdate and the matching EndUpdate. On
 * top of this, lines can be read as name=value pairs.
 */
#include "core/StringList.h"

#include "core/CoreErrors.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>
#include <numeric>
#include <optional>

// Takes the lines and the sorted flag only; the change handler and a running update stay with the
// source.
TStringList::TStringList(const TStringList& iOther)
    : fItems(iOther.fItems)
    , fSorted(iOther.fSorted)
{
}

TStringList& TStringList::operator=(const TStringList& iOther)
{
    if (this != &iOther) {
        fItems = iOther.fItems;
        fSorted = iOther.fSorted;
        Changed();
    }
    return *this;
}

namespace {

// The collator of the current default locale, one per thread (a collator is not safe to
// share); the common Unicode order where the locale is "C", which names none.
const QCollator& LineCollator()
{
    thread_local QString tName;
    thread_local std::optional<QCollator> tCollator;
    QLocale locale;
    if (locale.language() == QLocale::C)
        locale = QLocale(QLocale::English, QLocale::UnitedStates);
    // Compares the locale name on each call, so a change of the default locale takes effect at the
    // next comparison. The new collator needs its case setting again.
    if (!tCollator || tName != locale.name()) {
        tCollator.emplace(locale);
        tCollator->setCaseSensitivity(Qt::CaseInsensitive);
        tName = locale.name();
    }
    return *tCollator;
}

} // namespace

int TStringList::CompareLines(const QString& iA, const QString& iB)
{
    // Lines the collation cannot tell apart are ordered as texts without regard to case,
    // so that only lines equal but for case compare equal.
    const int c = LineCollator().compare(iA, iB);
    return c != 0 ? c : QString::compare(iA, iB, Qt::CaseInsensitive);
}

void TStringList::CheckIndex(int iIndex) const
{
    if (iIndex < 0 || iIndex >= Count())
        throw EListError(iIndex);
}

const QString& TStringList::Get(int iIndex) const
{
    CheckIndex(iIndex);
    return fItems[static_cast<size_t>(iIndex)].fText;
}

void TStringList::Put(int iIndex, const QString& iValue)
{
    CheckIndex(iIndex);
    // A replaced text could land out of order, and Find would then miss lines. PutData has no such
    // check because the number plays no part in the order.
    if (fSorted)
        throw Exception(QStringLiteral("Operation not allowed on sorted list"));
    fItems[static_cast<size_t>(iIndex)].fText = iValue;
    Changed();
}

std::uint32_t TStringList::GetData(int iIndex) const
{
    CheckIndex(iIndex);
    return fItems[static_cast<size_t>(iIndex)].fData;
}

void TStringList::PutData(int iIndex, std::uint32_t iData)
{
    CheckIndex(iIndex);
    fItems[static_cast<size_t>(iIndex)].fData = iData;
    Changed();
}

// Binary search for the first line not less than the value. A hit does not end the loop but moves
// the upper bound left, so among equal lines the first is reported. In b, d, d, f, searching "d"
// gives index 1 and true; searching "e" gives 3 and false, the place where it would be inserted.
// An empty list gives 0 and false.
bool TStringList::Find(const QString& iValue, int& oIndex) const
{
    int lo = 0;
    int hi = Count() - 1;
    bool found = false;
    while (lo <= hi) {
        int mid = (lo + hi) / 2;
        int c = CompareLines(fItems[static_cast<size_t>(mid)].fText, iValue);
        if (c < 0) {
            lo = mid + 1;
        } else {
            hi = mid - 1;
            if (c == 0)
                found = true;
        }
    }
    oIndex = lo;
    return found;
}

int TStringList::Add(const QString& iValue, std::uint32_t iData)
{
    int index = Count();
    // In a sorted list an equal line is not added again: the index of the existing one comes back,
    // its number stays as it was and no change is reported. Unsorted, Find is not called and the
    // index remains Count(), so the line is appended.
    if (fSorted && Find(iValue, index))
        return index;
    fItems.insert(fItems.begin() + index, TItem { iValue, iData });
    Changed();
    return index;
}

void TStringList::Insert(int iIndex, const QString& iValue, std::uint32_t iData)
{
    if (fSorted)
        throw Exception(QStringLiteral("Operation not allowed on sorted list"));
    // Count() itself is allowed and appends.
    if (iIndex < 0 || iIndex > Count())
        throw EListError(iIndex);
    fItems.insert(fItems.begin() + iIndex, TItem { iValue, iData });
    Changed();
}

void TStringList::Delete(int iIndex)
{
    CheckIndex(iIndex);
    fItems.erase(fItems.begin() + iIndex);
    Changed();
}

void TStringList::Clear()
{
    if (fItems.empty())
        return;
    fItems.clear();
    Changed();
}

void TStringList::Exchange(int iIndex1, int iIndex2)
{
    CheckIndex(iIndex1);
    CheckIndex(iIndex2);
    std::swap(fItems[static_cast<size_t>(iIndex1)], fItems[static_cast<size_t>(iIndex2)]);
    Changed();
}

void TStringList::Assign(const TStringList& iOther)
{
    if (this == &iOther)
        return;
    // The target keeps its own sorted flag, and the lines pass through Add. Assigning b, a, B to a
    // sorted list therefore leaves a, b. The update bracket turns the many additions into one
    // notification.
    BeginUpdate();
    fItems.clear();
    for (const TItem& item : iOther.fItems)
        Add(item.fText, item.fData);
    EndUpdate();
}

int TStringList::IndexOf(const QString& iValue) const
{
    if (fSorted) {
        int index;
        return Find(iValue, index) ? index : -1;
    }
    // Uses the same comparison as the sorted search, so letter case is ignored either way.
    for (int i = 0; i < Count(); ++i)
        if (CompareLines(fItems[static_cast<size_t>(i)].fText, iValue) == 0)
            return i;
    return -1;
}

int TStringList::IndexOfName(const QString& iName) const
{
    for (int i = 0; i < Count(); ++i) {
        const QString& line = fItems[static_cast<size_t>(i)].fText;
        // The name ends at the first equals sign: "a=b=c" has the name "a" and the value "b=c".
        // Lines without the sign have no name and are passed over.
        qsizetype eq = line.indexOf(u'=');
        if (eq < 0)
            continue;
        if (QStringView(line).left(eq).compare(iName, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QString TStringList::Name(int iIndex) const
{
    const QString& line = Get(iIndex);
    qsizetype eq = line.indexOf(u'=');
    return eq < 0 ? QString() : line.left(eq);
}

QString TStringList::ValueFromIndex(int iIndex) const
{
    const QString& line = Get(iIndex);
    qsizetype eq = line.indexOf(u'=');
    return eq < 0 ? QString() : line.mid(eq + 1);
}

QString TStringList::Value(const QString& iName) const
{
    int i = IndexOfName(iName);
    // An absent name and a name with an empty value both give an empty string; IndexOfName tells
    // them apart.
    return i < 0 ? QString() : ValueFromIndex(i);
}

void TStringList::SetSorted(bool iValue)
{
    if (fSorted == iValue)
        return;
    // Find may rely on the order once the flag is set, so the lines are sorted first. Equal lines
    // already present are kept; switching the flag off leaves the order as it is.
    if (iValue)
        Sort();
    fSorted = iValue;
}

void TStringList::Sort()
{
    // Stable, so lines equal but for case keep their earlier sequence.
    std::stable_sort(fItems.begin(), fItems.end(),
        [](const TItem& a, const TItem& b) { return CompareLines(a.fText, b.fText) < 0; });
    Changed();
}

void TStringList::CustomSort(const std::function<int(int, int)>& iCompare)
{
    // The callback receives positions in the list as it was before the sort. Only the index vector
    // is rearranged while it runs, so those positions stay valid; an order of 2, 0, 1 then puts
    // the former third line first.
    std::vector<int> order(fItems.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(
        order.begin(), order.end(), [&iCompare](int a, int b) { return iCompare(a, b) < 0; });
    std::vector<TItem> sorted;
    sorted.reserve(fItems.size());
    for (int i : order)
        sorted.push_back(fItems[static_cast<size_t>(i)]);
    fItems = std::move(sorted);
    Changed();
}

QStringList TStringList::ToStringList() const
{
    QStringList result;
    result.reserve(Count());
    for (const TItem& item : fItems)
        result.append(item.fText);
    return result;
}

void TStringList::BeginUpdate()
{
    if (fUpdateCount++ == 0)
        SetUpdateState(true);
}

void TStringList::EndUpdate()
{
    // A surplus call is ignored, which keeps the count from going negative.
    if (fUpdateCount <= 0)
        return;
    if (--fUpdateCount == 0)
        SetUpdateState(false);
}

void TStringList::SetUpdateState(bool iUpdating)
{
    // The count is already 0 here, so the notification goes out, even when nothing was altered
    // during the update.
    if (!iUpdating)
        Changed();
}

void TStringList::Changed()
{
    if (fUpdateCount == 0 && OnChange)
        OnChange();
}
