/*
 * Turns one transition rule into the texts of a list row. Text picks the rule's fields by column,
 * ConditionText and FolderText format them, and WithSubfolders adds the suffix. No state is kept,
 * so a call shows the rule as it is at that moment.
 */
#include "gui/database/dialogs/DBTransitionRuleCells.h"

#include "scheduler/model/DBMusicTemplateIntf.h"

#include "core/StringsIntf.h"
#include "core/Translate.h"

QString TDBTransitionRuleCells::Text(
    const Ref<IDBTransitionRule>& iRule, int iColumn, const Ref<IStrings>& iFolders)
{
    if (!iRule)
        return {};
    switch (iColumn) {
    case colCount:
        return QString::number(iRule->GetMusicItemCount());
    case colItem1:
        return ConditionText(iRule->GetItem1AttributeName(), iRule->GetItem1AttributeValue());
    case colItem2:
        return ConditionText(iRule->GetItem2AttributeName(), iRule->GetItem2AttributeValue());
    case colFolder:
        return FolderText(iFolders, iRule->GetFolder(), iRule->GetRecursive());
    default:
        return {};
    }
}

QString TDBTransitionRuleCells::ConditionText(const QString& iName, const QString& iValue)
{
    // The name decides alone: with an empty name the cell stays empty even if a value such as
    // "Fast" is still set.
    if (iName.isEmpty())
        return {};
    return iValue.isEmpty() ? iName : QStringLiteral("%1=%2").arg(iName, iValue);
}

QString TDBTransitionRuleCells::FolderText(
    const Ref<IStrings>& iFolders, const QString& iFolderID, bool iRecursive)
{
    // A null list, an empty ID and an ID without a line all end as -1 and show "?". With the line
    // "12=Jingles", ID "12" shows "Jingles".
    const int index = iFolders && !iFolderID.isEmpty() ? iFolders->IndexOfName(iFolderID) : -1;
    const QString name = index >= 0 ? iFolders->GetValueFromIndex(index) : QStringLiteral("?");
    return WithSubfolders(name, iRecursive);
}

QString TDBTransitionRuleCells::WithSubfolders(const QString& iText, bool iRecursive)
{
    return iRecursive ? QStringLiteral("%1 (+ %2)").arg(iText, _("subfolders")) : iText;
}
