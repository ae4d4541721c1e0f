#pragma once

// IPlayLogReportStream: a backend that reads the On Air Log report straight from its
// database gives its rows one after another as they are read, none of them kept, where
// ProcessRequest answers the whole report as one JSON array. A long log goes to a file so
// in the memory of a row. A backend that has no such way (a database server's client)
// does not answer to the interface.

#include "core/Interface.h"
#include "db/intf/PlayLogReportRow.h"

struct TDBRequest;

class IPlayLogReportStream : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::FromString("{5B3E8A71-0C4D-4F2A-9E16-7D2B4C9A3F58}");

    // The rows of the log the request asks for (GET "/playlistlog" of its station, with the
    // days and filters of its parameters; the type is the log whatever "type" says), in the
    // order and with the values the request's answer would hold, each given to iRow. The
    // request's errors raise as ProcessRequest raises them; so do iRow's, which end the
    // reading.
    virtual void StreamPlayLog(const TDBRequest& iRequest, const TPlayLogRowSink& iRow) = 0;
};
