#include "gui/database/common/DBQueryRows.h"

#include "core/QuorvaneTypes.h"
#include "core/PersistentStorageIntf.h"
#include "core/ProgressIndicatorIntf.h"
#include "core/TextRoutines.h"
#include "core/Translate.h"

#include <algorithm>
#include <cmath>

namespace {

// A text whose plain comparison orders as the natural one of CompareFilenamesNaturally:
// letters case-folded, each run of digits without its leading zeros and padded with
// zeros to kDigits, so that runs compare by value (digits keep their place among the
// other characters). Worked out once a row, where the natural comparison would read both
// texts again at every comparison.
constexpr qsizetype kDigits = 32;

QString NaturalKey(const QString& iText)
{
    if (std::none_of(iText.begin(), iText.end(), [](QChar iChar) { return iChar.isDigit(); }))
        return iText.toCaseFolded();
    QString key;
    key.reserve(iText.size() + 8);
    const qsizetype length = iText.size();
    for (qsizetype i = 0; i < length;) {
        if (!iText[i].isDigit()) {
            key += iText[i].toCaseFolded();
            ++i;
            continue;
        }
        qsizetype end = i;
        while (end < length && iText[end].isDigit())
            ++end;
        qsizetype start = i;
        while (start < end - 1 && iText[start] == u'0')
            ++start;
        for (qsizetype pad = end - start; pad < kDigits; ++pad)
            key += u'0';
        key += QStringView(iText).mid(start, end - start);
        i = end;
    }
    return key;
}

} // namespace

TDBQueryRows::TDBQueryRows() = default;

TDBQueryRows::~TDBQueryRows() = default;

void TDBQueryRows::Clear()
{
    fRows.clear();
    fShown.clear();
}

void TDBQueryRows::SetFilter(TKeep iKeep)
{
    fKeep = std::move(iKeep);
    ApplyFilter();
}

void TDBQueryRows::ApplyFilter()
{
    fShown.clear();
    fShown.reserve(fRows.size());
    for (std::size_t i = 0; i < fRows.size(); ++i)
        if (!fKeep || fKeep(fRows[i]))
            fShown.push_back(int(i));
}

void TDBQueryRows::Remove(int iIndex)
{
    const int at = fShown[std::size_t(iIndex)];
    fRows.erase(fRows.begin() + at);
    fShown.erase(fShown.begin() + iIndex);
    for (int& index : fShown)
        if (index > at)
            --index;
}

void TDBQueryRows::Replace(int iIndex, const Ref<IPersistentObject>& iRow)
{
    fRows[std::size_t(fShown[std::size_t(iIndex)])] = iRow;
}

void TDBQueryRows::Append(const Ref<IPersistentObject>& iRow)
{
    fRows.push_back(iRow);
    fShown.push_back(int(fRows.size()) - 1);
}

int TDBQueryRows::IndexOf(const Ref<IPersistentObject>& iRow) const
{
    for (int i = 0; i < Count(); ++i)
        if (Row(i).get() == iRow.get())
            return i;
    return -1;
}

void TDBQueryRows::Load(const Ref<IPersistentStorage>& iReply,
    const std::function<void(const Ref<IPersistentObject>&)>& iLoaded,
    IProgressIndicator* iProgress)
{
    const Ref<IPersistentArray> array = iReply ? iReply->AsArray() : Ref<IPersistentArray>();
    if (!array)
        throw EMessage(_("The database's answer is not a list."));
    const int count = array->GetCount();
    Ref<ISimpleProgressIndicatorAccess> progress;
    if (iProgress)
        progress = iProgress->StartSimpleProgress(count, rmNumber);
    fRows.reserve(fRows.size() + std::size_t(count));
    for (int i = 0; i < count; ++i) {
        const Ref<IPersistentStorage> element = array->GetItem(i);
        const Ref<IPersistentObject> row = element ? element->AsObject() : Ref<IPersistentObject>();
        if (!row)
            throw EMessage(_("The database's answer holds an entry that is not a record."));
        if (iLoaded)
            iLoaded(row);
        fRows.push_back(row);
        if (!fKeep || fKeep(row))
            fShown.push_back(int(fRows.size()) - 1);
        if (progress)
            progress->StepIt();
    }
}

QString TDBQueryRows::ID(const Ref<IPersistentObject>& iRow, const QString& iIDField)
{
    return iRow ? ValueText(iRow->FindValue(iIDField)) : QString();
}

QString TDBQueryRows::ValueText(const Ref<IPersistentStorage>& iValue)
{
    if (!iValue)
        return {};
    switch (iValue->GetType()) {
    case ptString:
        return iValue->AsString()->GetValue();
    case ptNumber: {
        const Ref<IPersistentNumber> number = iValue->AsNumber();
        const double v = number->GetValue();
        return v == std::floor(v) && std::abs(v) < 9e15 ? QString::number(number->GetIntValue())
                                                        : QString::number(v);
    }
    case ptBoolean:
        return iValue->AsBoolean()->GetValue() ? QStringLiteral("true") : QStringLiteral("false");
    case ptArray:
    case ptObject:
        return iValue->AsJSon();
    default:
        return {};
    }
}

void TDBQueryRows::Sort(const TKey& iKey, bool iAscending)
{
    // The keys once each, not once a comparison.
    struct TKeyed {
        TSortKey Key;
        Ref<IPersistentObject> Row;
    };
    std::vector<TKeyed> keyed;
    keyed.reserve(fRows.size());
    for (Ref<IPersistentObject>& row : fRows) {
        TSortKey key = iKey(row);
        if (!key.IsNumber)
            key.Text = NaturalKey(key.Text);
        keyed.push_back({ std::move(key), std::move(row) });
    }
    const auto compare = [](const TSortKey& iA, const TSortKey& iB) {
        if (iA.IsNumber && iB.IsNumber)
            return iA.Number < iB.Number ? -1 : iA.Number > iB.Number ? 1 : 0;
        if (iA.IsNumber != iB.IsNumber)
            return iA.IsNumber ? -1 : 1;
        return iA.Text.compare(iB.Text);
    };
    std::stable_sort(keyed.begin(), keyed.end(), [&](const TKeyed& iA, const TKeyed& iB) {
        const int c = compare(iA.Key, iB.Key);
        return iAscending ? c < 0 : c > 0;
    });
    for (std::size_t i = 0; i < keyed.size(); ++i)
        fRows[i] = std::move(keyed[i].Row);
    ApplyFilter();
}

TDBQueryRows::TFound TDBQueryRows::Find(const TMarks& iMarks, const QString& iIDField) const
{
    TFound found;
    for (int i = 0; i < Count(); ++i) {
        const QString id = ID(fRows[std::size_t(i)], iIDField);
        if (iMarks.Selected.contains(id))
            found.Selected.push_back(i);
        if (found.Top < 0 && iMarks.HasTop && !iMarks.Top.isEmpty() && id == iMarks.Top)
            found.Top = i;
        if (found.Focused < 0 && iMarks.HasFocused && !iMarks.Focused.isEmpty()
            && id == iMarks.Focused)
            found.Focused = i;
    }
    return found;
}
