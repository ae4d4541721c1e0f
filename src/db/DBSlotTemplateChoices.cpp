/*
 * Loops over the template kinds and pairs, for one hour slot, the station's template list of each
 * kind with the ID the weekly assignment yields, using two GET requests per kind and one week
 * reference for them all.
 */
#include "db/intf/DBSlotTemplateChoices.h"

#include "db/intf/DBAccessIntf.h"

#include "core/PersistentStorageIntf.h"

#include <memory>

TDBSlotTemplateChoices LoadSlotTemplateChoices(
    const Ref<IDBAccess>& iAccess, const QString& iStation, int iSubPlaylist, TDateTime iSlot)
{
    TDBSlotTemplateChoices choices;
    const double reference = TemplateWeekReference(
        iAccess->GetConfigValue(QStringLiteral("WeekReference"), QString()));
    const auto table = std::make_unique<TAssignmentArray>();
    for (int k = 0; k < kTemplateKindCount; ++k) {
        TDBSlotTemplateChoice& choice = choices[static_cast<std::size_t>(k)];
        const QString path
            = QStringLiteral("/templates/") + TemplateKindPath(static_cast<TDBTemplateKind>(k));
        const Ref<IPersistentStorage> records = iAccess->ProcessRequestForStation(
            QStringLiteral("GET"), path + QStringLiteral("/assignment/%1").arg(iSubPlaylist),
            iStation, nullptr, nullptr, nullptr);
        // The table is shared by the kinds, so even a missing or non-array answer goes through the
        // loader, as null, before this kind's assignment is looked up.
        LoadTemplateAssignment(
            records && records->GetType() == ptArray ? records->AsArray() : nullptr, *table);
        choice.AssignedID = GetAssignedTemplate(*table, false, reference, iSlot);
        const Ref<IPersistentStorage> list
            = iAccess->ProcessRequestForStation(QStringLiteral("GET"),
                path + QStringLiteral("/items"), iStation, nullptr, nullptr, nullptr);
        // An answer that is no array becomes a new empty one, so callers get an empty list for
        // that kind.
        choice.Templates
            = list && list->GetType() == ptArray ? list->AsArray() : CreatePersistentArray();
    }
    return choices;
}
