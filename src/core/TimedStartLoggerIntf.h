#pragma once

// An item logger that takes the moment a start took effect from its caller, for starts
// that the caller places better in time than the moment of its call: a start that the
// mixer took up by itself at the frame it was scheduled for is logged at that frame, not
// when the player hears of it. The instance's logger (app/Logger.h) is one.
//
// Threads: as ILogger.

#include "core/DateTimeRoutines.h"
#include "core/Interface.h"

#include <QString>

#include <cstdint>

class ILoggingTicket;
class IPlaylistItem;

class ITimedStartLogger : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::FromString("{45C8C09B-4B15-4719-8232-FC2BD3BCEB6A}");

    // StartLog of a start that took effect at iStartTime (the instance's time, at most
    // now): the start is logged with that time, and the ticket's playing time counts
    // from it.
    virtual Ref<ILoggingTicket> StartLogAt(const Ref<IPlaylistItem>& iItem, std::uint8_t iRegion,
        const QString& iPlaybackDeviceID, TDateTime iStartTime)
        = 0;
};
