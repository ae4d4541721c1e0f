/*
 * Describes the two event scopes and defines the event's special members here, where the included
 * header completes the item type that the event's own header only declares.
 */
#include "app/LoggingEvent.h"

#include "playlist/intf/PlaylistItemIntf.h"

template <> const TEnumTypeInfo& EnumTypeInfo<TLoggingScopeOption>()
{
    // Names and captions are parallel lists in the order of the enumeration's values.
    static const TEnumTypeInfo kInfo {
        "TLoggingScopeOption",
        "lso",
        { "lsoOnStart", "lsoOnStop" },
        { "Execute when starting an item", "Execute when stopping an item" },
        {},
    };
    return kInfo;
}

TLoggingEvent::TLoggingEvent() = default;
TLoggingEvent::TLoggingEvent(const TLoggingEvent& iOther) = default;
TLoggingEvent::TLoggingEvent(TLoggingEvent&& iOther) noexcept = default;
TLoggingEvent& TLoggingEvent::operator=(const TLoggingEvent& iOther) = default;
TLoggingEvent& TLoggingEvent::operator=(TLoggingEvent&& iOther) noexcept = default;
TLoggingEvent::~TLoggingEvent() = default;
