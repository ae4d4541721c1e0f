#pragma once

// The mixdown module as its callers see it: the playlist views start an interactive
// mixdown of a playlist through it; it is found through the instance's module list.

#include "core/ModuleListIntf.h"

class IPlaylist;

class IMixdownModule : public virtual IModule {
public:
    static constexpr TGUID IID = TGUID::FromString("{12078F5B-0602-426A-BBB9-BA0166DF2CB1}");

    // Asks the user about the items that cannot be mixed, then opens the mixdown window
    // for the rest (modally). Main thread only.
    virtual void MixdownPlaylistInteractive(const Ref<IPlaylist>& iPlaylist) = 0;
};
