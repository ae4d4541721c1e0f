#pragma once

// The scheduler's actions as their configuration forms see them: an action that works on a
// music database of this system (not a foreign library), and the generation of the coming
// hours' playlists, whose settings the forms edit through the action's persistent fields.

#include "playout/actions/DatabaseActions.h"

class IDBAction : public virtual IDatabaseAction {
public:
    static constexpr TGUID IID = TGUID::FromString("{E94D3D18-BAC4-427D-906B-E931F755716F}");
};

class IDBGeneratePlaylistsAction : public virtual IDBAction {
public:
    static constexpr TGUID IID = TGUID::FromString("{22EA6D74-934C-43C5-B3D0-50F7475FCDA9}");
};
