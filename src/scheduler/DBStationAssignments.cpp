/*
 * Fetches one assignment table per template kind when constructed, so that later slot lookups work
 * from memory without a database request. The table at index k and the ID that At puts at index k
 * belong to the same TDBTemplateKind value.
 */
#include "scheduler/DBStationAssignments.h"

#include "db/intf/DBAccessIntf.h"
#include "db/intf/TemplateAssignment.h"

#include "core/PersistentStorageIntf.h"


TDBStationAssignments::TDBStationAssignments(
    const Ref<IDBAccess>& iAccess, const QString& iStation, int iSubPlaylist)
    : fTables(std::make_unique<std::array<TAssignmentArray, 3>>())
{
    for (std::size_t k = 0; k < std::size_t(kTemplateKindCount); ++k) {
        const Ref<IPersistentStorage> records
            = iAccess->ProcessRequestForStation(QStringLiteral("GET"),
                QStringLiteral("/templates/%1/assignment/%2")
                    .arg(TemplateKindPath(static_cast<TDBTemplateKind>(k)))
                    .arg(iSubPlaylist),
                iStation, nullptr, nullptr, nullptr);
        // A request that yields no storage passes a null array on, instead of calling AsArray on
        // an empty reference.
        LoadTemplateAssignment(records ? records->AsArray() : nullptr, (*fTables)[k]);
    }
    fWeekReference
        = TemplateWeekReference(iAccess->GetConfigValue(QStringLiteral("WeekReference"), QString()));
}

TDBStationAssignments::~TDBStationAssignments() = default;

TDBSlotTemplates TDBStationAssignments::At(TDateTime iSlot, bool iSpecial) const
{
    TDBSlotTemplates ids;
    // Each kind is resolved on its own against the same week reference.
    for (std::size_t k = 0; k < ids.size(); ++k)
        ids[k] = GetAssignedTemplate((*fTables)[k], iSpecial, fWeekReference, iSlot);
    return ids;
}
