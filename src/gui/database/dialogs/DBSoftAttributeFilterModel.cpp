/*
 * Holds the soft attribute filter being edited and translates between its numbers and the texts of
 * the dialog. SetFilter takes the filter in, the value methods edit its list by row and column,
 * and GetFilter returns a copy completed with the name, priority and penalty fields. Suggestions
 * are cached apart from the filter, so SetFilter does not reset them.
 */
#include "gui/database/dialogs/DBSoftAttributeFilterModel.h"

#include "core/Translate.h"

void TDBSoftAttributeFilterModel::SetFilter(const TSoftAttributeFilter& iFilter)
{
    fFilter = iFilter;
}

TSoftAttributeFilter TDBSoftAttributeFilterModel::GetFilter(
    const QString& iName, int iPriority, const QString& iPenaltyText) const
{
    TSoftAttributeFilter result = fFilter;
    result.Name = iName;
    result.Priority = iPriority;
    result.Penalty = PenaltyOfText(iPenaltyText);
    return result;
}

QString TDBSoftAttributeFilterModel::PenaltyText(std::int32_t iPenalty)
{
    return iPenalty == 0 ? QString() : QString::number(iPenalty);
}

// Outer blanks are ignored: " 12 " gives 12 and "-5" gives -5, while "12a" or a number too large
// for int gives 0.
std::int32_t TDBSoftAttributeFilterModel::PenaltyOfText(const QString& iText)
{
    bool ok = false;
    const int value = iText.trimmed().toInt(&ok);
    return ok ? value : 0;
}

QString TDBSoftAttributeFilterModel::CheckName(const QString& iName)
{
    return iName.trimmed().isEmpty() ? _("Attribute name must not be empty.") : QString();
}

int TDBSoftAttributeFilterModel::AddValue()
{
    // A maximum count of 0 means no limit.
    fFilter.Values.push_back({ QString(), QString(), 0, 100 });
    return ValueCount() - 1;
}

void TDBSoftAttributeFilterModel::RemoveValues(std::vector<int> iRows)
{
    // Repeated rows count once, and erasing runs from the highest row down so that the lower
    // indices stay valid: 3, 1, 3 removes row 3, then row 1.
    EraseSoftFilterRows(fFilter.Values, std::move(iRows));
}

QString TDBSoftAttributeFilterModel::ValueText(int iRow, int iColumn) const
{
    if (iRow < 0 || iRow >= ValueCount())
        return {};
    const TSoftAttributeFilterValue& value = fFilter.Values[static_cast<std::size_t>(iRow)];
    switch (iColumn) {
    case colValue:
        return value.Value;
    case colModifier:
        return value.Modifier;
    case colMaxCount:
        return value.MaxCount <= 0 ? QString() : QString::number(value.MaxCount);
    case colWeight:
        return QString::number(value.Weight);
    default:
        return {};
    }
}

bool TDBSoftAttributeFilterModel::SetValueText(int iRow, int iColumn, const QString& iText)
{
    if (iRow < 0 || iRow >= ValueCount())
        return false;
    TSoftAttributeFilterValue& value = fFilter.Values[static_cast<std::size_t>(iRow)];
    bool ok = false;
    switch (iColumn) {
    case colValue:
        value.Value = iText;
        return true;
    case colModifier:
        value.Modifier = iText;
        return true;
    case colMaxCount: {
        // An emptied cell is no limit again.
        const int number = iText.trimmed().isEmpty() ? 0 : iText.trimmed().toInt(&ok);
        // ok is also false for an emptied cell, which never reached toInt, so only a text that is
        // not blank is refused here.
        if (!ok && !iText.trimmed().isEmpty())
            return false;
        value.MaxCount = number;
        return true;
    }
    case colWeight: {
        const int number = iText.trimmed().toInt(&ok);
        if (!ok)
            return false;
        value.Weight = number;
        return true;
    }
    default:
        return false;
    }
}

QStringList TDBSoftAttributeFilterModel::ValueSuggestions(
    const QString& iName, const std::function<QStringList(const QString&)>& iFetch)
{
    if (iName.isEmpty())
        return {};
    // The flag marks a fetched answer even if it was empty, so an attribute without suggestions is
    // not asked for again. If iFetch throws, the old name and list remain.
    if (!fHaveSuggestions || iName != fSuggestionsName) {
        fSuggestions = iFetch ? iFetch(iName) : QStringList();
        fSuggestionsName = iName;
        fHaveSuggestions = true;
    }
    return fSuggestions;
}
