#include "gui/database/common/DBQueryRows.h"

#include "core/QuorvaneTypes.h"
#include "core/PersistentStorageIntf.h"
#include "core/ProgressIndicatorIntf.h"
#include "core/TextRoutines.h"
#include "core/Translate.h"

#include <algorithm>
#include <cmath>

TDBQueryRows::TDBQueryRows() = default;

TDBQueryRows::~TDBQueryRows() = default;

void TDBQueryRows::Clear()
{
    fRows.clear();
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

void TDBQueryRows::Sort(const TText& iText, bool iAscending)
{
    // The texts once each, not once a comparison.
    std::vector<std::pair<QString, Ref<IPersistentObject>>> keyed;
    keyed.reserve(fRows.size());
    for (const Ref<IPersistentObject>& row : fRows)
        keyed.emplace_back(iText(row), row);
    std::stable_sort(keyed.begin(), keyed.end(), [iAscending](const auto& iA, const auto& iB) {
        const int c = CompareFilenamesNaturally(iA.first, iB.first);
        return iAscending ? c < 0 : c > 0;
    });
    for (std::size_t i = 0; i < keyed.size(); ++i)
        fRows[i] = std::move(keyed[i].second);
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
