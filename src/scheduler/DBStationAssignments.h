#pragma once

// The weekly template assignments of one station and sub-playlist, as the schedulers read
// them: the hour, music and transition tables and the week reference date of the
// database ("WeekReference", an ISO date; 2017-01-02 when unset), and the three templates
// that apply to an hour slot.

#include "db/intf/TemplateAssignment.h"

#include "core/DateTimeRoutines.h"
#include "core/Interface.h"

#include <QString>

#include <array>
#include <memory>
#include <vector>

class IDBAccess;

// One template ID per kind; empty for none.
using TDBSlotTemplates = std::array<QString, 3>;

struct TDBSlotAssignment {
    TDateTime Slot = 0;
    TDBSlotTemplates Templates;
};
using TDBSlotAssignments = std::vector<TDBSlotAssignment>;

class TDBStationAssignments {
public:
    // Reads the three tables ("GET /templates/<kind>/assignment/<sub-playlist>" for the
    // station) and the week reference; request errors raise.
    TDBStationAssignments(const Ref<IDBAccess>& iAccess, const QString& iStation, int iSubPlaylist);
    ~TDBStationAssignments();
    TDBStationAssignments(const TDBStationAssignments&) = delete;
    TDBStationAssignments& operator=(const TDBStationAssignments&) = delete;

    // The templates of the hour that holds iSlot; iSpecial includes the special condition.
    TDBSlotTemplates At(TDateTime iSlot, bool iSpecial) const;

private:
    std::unique_ptr<std::array<TAssignmentArray, 3>> fTables;
    TDateTime fWeekReference = 0;
};
