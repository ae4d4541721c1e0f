#pragma once

// TDBSoftAttributeFilterModel: what "Edit Soft Attribute Filter" edits of one soft
// attribute filter, without widgets: the wanted values with their modifier, limit and
// weight (a new value weighs 100), the cell texts of the value grid ("Max #" empty for no
// limit, the penalty empty for 0), typed numbers that are no numbers leaving the old one,
// the value suggestions of the attribute (fetched once per attribute name), and the check
// of the attribute name.

#include "scheduler/model/DBMusicTemplateIntf.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <functional>
#include <vector>

// Erases the elements at the rows (in any order; repeats and rows out of range are left
// alone).
template <class T> void EraseSoftFilterRows(std::vector<T>& ioValues, std::vector<int> iRows)
{
    std::sort(iRows.begin(), iRows.end());
    iRows.erase(std::unique(iRows.begin(), iRows.end()), iRows.end());
    for (auto it = iRows.rbegin(); it != iRows.rend(); ++it)
        if (*it >= 0 && *it < static_cast<int>(ioValues.size()))
            ioValues.erase(ioValues.begin() + *it);
}

class TDBSoftAttributeFilterModel {
public:
    enum TValueColumn { colValue, colModifier, colMaxCount, colWeight, colValueColumnCount };

    static constexpr int kMaxPriority = 100;

    void SetFilter(const TSoftAttributeFilter& iFilter);
    // The filter as the dialog's fields and this value list give it.
    TSoftAttributeFilter GetFilter(
        const QString& iName, int iPriority, const QString& iPenaltyText) const;
    const TSoftAttributeFilter& Filter() const { return fFilter; }

    // Empty for 0.
    static QString PenaltyText(std::int32_t iPenalty);
    // 0 for an empty text or one that is no number.
    static std::int32_t PenaltyOfText(const QString& iText);
    // The message for a name that may not be saved; empty when it may.
    static QString CheckName(const QString& iName);

    int ValueCount() const { return static_cast<int>(fFilter.Values.size()); }
    // A new empty value weighing 100 at the end; its row.
    int AddValue();
    // Rows in any order; rows out of range are left alone.
    void RemoveValues(std::vector<int> iRows);
    QString ValueText(int iRow, int iColumn) const;
    // False (nothing changed) for a row or column out of range, or a number column whose
    // text is no number.
    bool SetValueText(int iRow, int iColumn, const QString& iText);

    // The suggestions of "Value": iFetch's answer for the name, asked again only when the
    // name changed; none for an empty name.
    QStringList ValueSuggestions(
        const QString& iName, const std::function<QStringList(const QString&)>& iFetch);

private:
    TSoftAttributeFilter fFilter;
    QString fSuggestionsName;
    QStringList fSuggestions;
    bool fHaveSuggestions = false;
};
