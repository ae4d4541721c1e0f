/*
 * Keeps one run's slot assignments in memory and answers what the grid asks about them: texts,
 * colour pairs and menu entries. The constructor fetches one template list per kind, once. Slots
 * hold just template IDs, so names and colours are looked up in those lists at each call. A menu
 * choice comes back through Apply, which uses the same column test as MenuEntries, so a selection
 * without a menu changes nothing.
 */
#include "gui/database/dialogs/DBSchedulerAssignmentModel.h"

#include "gui/database/dialogs/DBManageTemplatesModel.h"

#include "db/intf/DBAccessIntf.h"
#include "db/intf/DBTypes.h"

#include "core/DateTimeRoutines.h"
#include "core/PersistentStorageIntf.h"
#include "core/Translate.h"

#include <algorithm>

TDBSchedulerAssignmentModel::TDBSchedulerAssignmentModel(
    const Ref<IDBAccess>& iAccess, const QString& iStation)
{
    fTemplatesMenu = iAccess->GetOptions().Contains(dboTemplatesMenu);
    for (int k = 0; k < kTemplateKindCount; ++k) {
        const Ref<IPersistentStorage> answer
            = iAccess->ProcessRequestForStation(QStringLiteral("GET"),
                QStringLiteral("/templates/%1/items")
                    .arg(TemplateKindPath(static_cast<TDBTemplateKind>(k))),
                iStation, nullptr, nullptr, nullptr);
        // A missing answer, or one that isn't an array, leaves this kind's lists empty; IDs
        // already assigned then show as "?".
        const Ref<IPersistentArray> list
            = answer && answer->GetType() == ptArray ? answer->AsArray() : nullptr;
        TKindTemplates& templates = fTemplates[static_cast<std::size_t>(k)];
        for (int i = 0; list && i < list->GetCount(); ++i)
            if (const Ref<IPersistentObject> object = list->GetItem(i)->AsObject()) {
                // Both lists grow together, with an empty string for an absent field, so an index
                // found in IDs is valid in Names too.
                templates.IDs << object->FindString(QStringLiteral("ID"), QString());
                templates.Names << object->FindString(QStringLiteral("Name"), QString());
            }
    }
}

QString TDBSchedulerAssignmentModel::SlotText(int iRow) const
{
    // iRow isn't checked here; it must be a valid index into SlotAssignments.
    return FormatDateTime(
        QStringLiteral("ddd, ddddd, tt"), SlotAssignments[static_cast<std::size_t>(iRow)].Slot);
}

QString TDBSchedulerAssignmentModel::CellText(int iRow, TDBTemplateKind iKind) const
{
    const QString& id = SlotAssignments[static_cast<std::size_t>(iRow)]
                            .Templates[static_cast<std::size_t>(iKind)];
    if (id.isEmpty())
        return QString();
    const TKindTemplates& templates = fTemplates[static_cast<std::size_t>(iKind)];
    const qsizetype index = templates.IDs.indexOf(id);
    return index < 0 ? QStringLiteral("?") : templates.Names[index];
}

int TDBSchedulerAssignmentModel::CellColorPair(int iRow, TDBTemplateKind iKind) const
{
    const QString& id = SlotAssignments[static_cast<std::size_t>(iRow)]
                            .Templates[static_cast<std::size_t>(iKind)];
    const qsizetype index
        = id.isEmpty() ? -1 : fTemplates[static_cast<std::size_t>(iKind)].IDs.indexOf(id);
    // The colour follows the position in the list: with four pairs, index 5 gets pair 1.
    return index < 0 ? -1 : static_cast<int>(index % TDBManageTemplatesModel::kColorPairCount);
}

int TDBSchedulerAssignmentModel::SelectedTemplateColumn(const std::vector<TCellRange>& iSelection)
{
    int column = 0;
    for (const TCellRange& range : iSelection) {
        if (range.Left != range.Right || range.Left <= kSlotColumn || range.Left >= kColumnCount)
            return 0;
        if (column != 0 && column != range.Left)
            return 0;
        column = range.Left;
    }
    return column;
}

std::vector<TDBSchedulerAssignmentModel::TMenuEntry> TDBSchedulerAssignmentModel::MenuEntries(
    const std::vector<TCellRange>& iSelection) const
{
    std::vector<TMenuEntry> entries;
    const int column = SelectedTemplateColumn(iSelection);
    if (column == 0)
        return entries;
    entries.push_back({ TMenuEntry::Clear, _("Clear"), QString() });
    if (!fTemplatesMenu)
        return entries;
    entries.push_back({ TMenuEntry::Separator, QString(), QString() });
    // Template columns start at 1 and kinds at 0, hence the minus 1; Apply does the same.
    const TKindTemplates& templates = fTemplates[static_cast<std::size_t>(column - 1)];
    for (qsizetype i = 0; i < templates.IDs.size(); ++i)
        entries.push_back({ TMenuEntry::Template, templates.Names[i], templates.IDs[i] });
    return entries;
}

void TDBSchedulerAssignmentModel::Apply(
    const std::vector<TCellRange>& iSelection, const QString& iID)
{
    const int column = SelectedTemplateColumn(iSelection);
    if (column == 0)
        return;
    const int rows = static_cast<int>(SlotAssignments.size());
    // Rows are clamped to the existing slots: with 5 slots, a range from -1 to 99 writes rows 0 to
    // 4. Without slots the loop doesn't run.
    for (const TCellRange& range : iSelection)
        for (int row = std::max(0, range.Top); row <= std::min(rows - 1, range.Bottom); ++row)
            SlotAssignments[static_cast<std::size_t>(row)]
                .Templates[static_cast<std::size_t>(column - 1)]
                = iID;
}
