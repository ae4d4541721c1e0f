#pragma once

// The templates one hour slot of a station's sub-playlist can be generated from: per kind
// (hour, music, transitions) every template of the station as "GET
// /templates/<kind>/items" lists it (objects with at least "ID" and "Name") and the ID of
// the one the weekly assignment gives to the slot, read with the database's week
// reference and without the special condition (empty when none is assigned). Request
// errors raise. Threads: the caller's.

#include "db/intf/TemplateAssignment.h"

#include "core/DateTimeRoutines.h"
#include "core/Interface.h"

#include <QString>

#include <array>

class IDBAccess;
class IPersistentArray;

struct TDBSlotTemplateChoice {
    Ref<IPersistentArray> Templates;
    QString AssignedID;
};
using TDBSlotTemplateChoices = std::array<TDBSlotTemplateChoice, kTemplateKindCount>;

TDBSlotTemplateChoices LoadSlotTemplateChoices(
    const Ref<IDBAccess>& iAccess, const QString& iStation, int iSubPlaylist, TDateTime iSlot);
