#pragma once

// Remote controls as the remote controller sees them: consoles, MIDI devices, hot keys,
// serial and parallel ports, I/O boards. Each is a configuration object of the controller's
// list and the factory kind under which remote classes register. A remote hands a command
// text to its observers as "REMOTE_COMMAND" with the text as its one value (an empty text
// sends nothing); the controller, which observes every remote it holds, runs it. The
// remotes unit adds the rest of the operations.

#include "core/ConfigObjectIntf.h"

class IRemote : public virtual IConfigObject {
public:
    static constexpr TGUID IID = TGUID::FromString("{DB9EEC57-0991-49FF-9D7B-2B2E49379E60}");
};
