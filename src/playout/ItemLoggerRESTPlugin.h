#pragma once

// TItemLoggerRESTPlugin: items played elsewhere, reported to the instance's item logger
// over the playout program's REST server, which then logs them like its own (system log,
// "ITEM_START" / "ITEM_STOP", every item-log output):
// - POST "/log/start" with the upload {"item": {...}, "region": 0..255, "id": "..."};
// - POST "/log/stop" with the same and "duration", the playing time in seconds (0 or
//   more, default 0).
// "item" is an item as the factory reads it from JSON; "id" must not be empty and is the
// same at the start and the stop. A bad upload is answered 400 "Bad request" with the
// reason as body ("Missing item", "Missing ID", the range or parse error); the reply is
// "OK". The events carry the instance's time and are on air.
//
// Threads: requests come on the server's connection threads; the item logger takes its
// own locks.

#include "net/BaseRESTPlugin.h"

#include "app/LoggingEvent.h"

class TItemLoggerRESTPlugin : public TBaseRESTPlugin {
public:
    static const TClassInfo& ClassInfo();

    explicit TItemLoggerRESTPlugin(const Ref<IInstanceData>& iInstance);

protected:
    ~TItemLoggerRESTPlugin() override;

private:
    Ref<IPersistentStorage> Log(const TRESTRequest& iRequest, TLoggingScopeOption iScope);
};
