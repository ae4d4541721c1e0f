#pragma once

// Actions and action lists: what callers outside the action unit use of them. An action
// list runs its actions in order; its emergency actions run after a failing one. The
// action unit adds the rest of the operations (items, captions, the stored form).

#include "core/Interface.h"

#include <cstdint>

class IActionList : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::FromString("{AD266EA8-8EC8-4120-BCC8-B4553E5CCE5B}");

    // Runs the list now on the calling thread. iDefaultPlaylist: the playback control that
    // actions with playlist -1 work on; iTimeOffset: seconds added to the instance time
    // when actions expand variables. Failing actions are handled by the list.
    virtual void Execute(std::int32_t iDefaultPlaylist, std::int32_t iTimeOffset) = 0;
    // Runs a copy of the list on a thread of its own ("ActionList ExecuteAsync") and
    // returns at once.
    virtual void ExecuteAsync(std::int32_t iDefaultPlaylist, std::int32_t iTimeOffset) = 0;
};
