#include "scheduler/DBStationAssignments.h"

#include "db/DBAccessIntf.h"
#include "db/TemplateAssignment.h"

#include "core/PersistentStorageIntf.h"

#include <QDate>

const std::array<const char*, 3>& TDBStationAssignments::KindKeys()
{
    static constexpr std::array<const char*, 3> sKeys { "hour", "music", "transitions" };
    return sKeys;
}

TDBStationAssignments::TDBStationAssignments(
    const Ref<IDBAccess>& iAccess, const QString& iStation, int iSubPlaylist)
    : fTables(std::make_unique<std::array<TAssignmentArray, 3>>())
{
    for (std::size_t k = 0; k < KindKeys().size(); ++k) {
        const Ref<IPersistentStorage> records
            = iAccess->ProcessRequestForStation(QStringLiteral("GET"),
                QStringLiteral("/templates/%1/assignment/%2")
                    .arg(QString::fromLatin1(KindKeys()[k]))
                    .arg(iSubPlaylist),
                iStation, nullptr, nullptr, nullptr);
        LoadTemplateAssignment(records ? records->AsArray() : nullptr, (*fTables)[k]);
    }
    const QDate week
        = QDate::fromString(iAccess->GetConfigValue(QStringLiteral("WeekReference"), QString()),
            QStringLiteral("yyyy-MM-dd"));
    fWeekReference = week.isValid() ? EncodeDateTime(week.year(), week.month(), week.day())
                                    : EncodeDateTime(2017, 1, 2);
}

TDBStationAssignments::~TDBStationAssignments() = default;

TDBSlotTemplates TDBStationAssignments::At(TDateTime iSlot, bool iSpecial) const
{
    TDBSlotTemplates ids;
    for (std::size_t k = 0; k < ids.size(); ++k)
        ids[k] = GetAssignedTemplate((*fTables)[k], iSpecial, fWeekReference, iSlot);
    return ids;
}
