/*
 * Converts option sets between three forms: a list of booleans, a check list widget, and stored
 * configuration values or text. The table supplies keys, captions and defaults, and position is
 * the only link between a boolean and its option. Reordering a table therefore changes the meaning
 * of value lists already in memory, while stored data is matched by key.
 */
#include "gui/config/OptionTable.h"

#include "gui/framework/CheckListPopupMenu.h"

#include "core/ConfigurationIntf.h"
#include "core/Translate.h"

#include <QListWidget>

TOptionValues DefaultOptions(TOptionTable iTable)
{
    TOptionValues values;
    for (const TOptionKey& option : iTable)
        values << option.Default;
    return values;
}

void ShowOptionValues(QListWidget* iList, TOptionTable iTable, const TOptionValues& iValues)
{
    // Items are created only once, so a later call with the same list just updates the check
    // marks. The list must stay with one table, because rows are not rebuilt for another.
    if (iList->count() == 0)
        for (const TOptionKey& option : iTable) {
            auto* item = new QListWidgetItem(_(option.Caption), iList);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        }
    // value(i) yields false past the end, so a short value list leaves the remaining rows
    // unchecked.
    for (int i = 0; i < iList->count(); ++i)
        iList->item(i)->setCheckState(iValues.value(i) ? Qt::Checked : Qt::Unchecked);
    // Comes after the check marks are set, so the menu remembers the values just shown.
    if (TCheckListPopupMenu* menu = TCheckListPopupMenu::Attach(iList))
        menu->RememberInitial();
}

TOptionValues CheckedOptionValues(QListWidget* iList)
{
    TOptionValues values;
    for (int i = 0; i < iList->count(); ++i)
        values << (iList->item(i)->checkState() == Qt::Checked);
    return values;
}

TOptionValues ReadOnOffOptions(IConfiguration& iConfig, const QString& iCategory,
    const QString& iSection, TOptionTable iTable, const QString& iPrefix)
{
    TOptionValues values;
    for (const TOptionKey& option : iTable)
        values << iConfig.ReadOnOff(
            iCategory, iSection, iPrefix + QLatin1String(option.Key), option.Default);
    return values;
}

void WriteOnOffOptions(IConfiguration& iConfig, const QString& iCategory, const QString& iSection,
    TOptionTable iTable, const TOptionValues& iValues, const QString& iPrefix)
{
    for (std::size_t i = 0; i < iTable.size(); ++i)
        iConfig.WriteOnOff(iCategory, iSection, iPrefix + QLatin1String(iTable[i].Key),
            iValues.value(static_cast<qsizetype>(i)));
}

QString OptionSetText(TOptionTable iTable, const TOptionValues& iValues)
{
    QStringList keys;
    for (std::size_t i = 0; i < iTable.size(); ++i)
        if (iValues.value(static_cast<qsizetype>(i)))
            keys << QLatin1String(iTable[i].Key);
    // Tested before the "All" case, so an empty table gives "-" although its zero keys also equal
    // its size.
    if (keys.isEmpty())
        return QStringLiteral("-");
    if (keys.size() == static_cast<qsizetype>(iTable.size()))
        return QStringLiteral("All");
    return keys.join(QLatin1Char(','));
}

TOptionValues OptionSetFromText(TOptionTable iTable, const QString& iText)
{
    const QString text = iText.trimmed();
    // "All" counts only as the whole text. In "All,A" it is just another name, and only option A
    // is switched on.
    const bool all = text.compare(QStringLiteral("All"), Qt::CaseInsensitive) == 0;
    const QStringList keys = text.split(QLatin1Char(','), Qt::SkipEmptyParts);
    TOptionValues values;
    for (const TOptionKey& option : iTable) {
        // Each option looks itself up among the names, so the result has one entry per table row
        // in table order. For keys A, B, C the text "c, A" gives true, false, true; unknown names
        // and duplicates have no effect.
        bool member = all;
        for (const QString& key : keys)
            member = member
                || key.trimmed().compare(QLatin1String(option.Key), Qt::CaseInsensitive) == 0;
        values << member;
    }
    return values;
}
