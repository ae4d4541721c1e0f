#pragma once

// What every item-log output receives: the start or the stop of one item, as the item
// logger logged it. An event is a value; the item is shared between copies.

#include "core/DateTimeRoutines.h"
#include "core/EnumRoutines.h"
#include "core/Interface.h"

#include <QString>

#include <cstdint>

class IPlaylistItem;

// Which of the two an output reports ("OnStart", "OnStop"); outputs keep a set of them.
enum TLoggingScopeOption { lsoOnStart, lsoOnStop };
template <> const TEnumTypeInfo& EnumTypeInfo<TLoggingScopeOption>();
using TLoggingScopeOptions = TSet<TLoggingScopeOption>;

struct TLoggingEvent {
    // The instance's time (its clock plus its time correction) when the start or the stop
    // was logged.
    TDateTime Timestamp = 0;
    TLoggingScopeOption Scope = lsoOnStart;
    Ref<IPlaylistItem> Item;
    // The region the item plays for.
    std::uint8_t Region = 0;
    // The on-air state given when the ticket was made.
    bool OnAir = false;
    // The ticket's identifier, the same at the start and at the stop.
    QString UniqueID;
    // Seconds: 0 at the start, the playing time (millisecond resolution) at the stop.
    double Duration = 0;

    // Out of line: the item's type belongs to the playlist model.
    TLoggingEvent();
    TLoggingEvent(const TLoggingEvent& iOther);
    TLoggingEvent(TLoggingEvent&& iOther) noexcept;
    TLoggingEvent& operator=(const TLoggingEvent& iOther);
    TLoggingEvent& operator=(TLoggingEvent&& iOther) noexcept;
    ~TLoggingEvent();
};
