#pragma once

// IAdvertisingModule: the module that refreshes the advertising containers of a playlist
// from their advertising databases; found through the instance's module list. The
// playlist actions of the playout program and the database program's windows ask for it.
//
// Threads: the caller's.

#include "core/Interface.h"

#include <QStringList>

#include <cstdint>

class IPlaylist;

class IAdvertisingModule : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::FromString("{B6E2F817-0D3A-4C59-9E41-7A8C2D5F0B93}");

    // Counts the containers inspected and changed; oMessages gets a line for each block
    // left unchanged because of errors. Failures of the databases are raised.
    virtual void UpdatePlaylistAdvertising(const Ref<IPlaylist>& iPlaylist,
        std::int32_t& oInspected, std::int32_t& oChanged, QStringList& oMessages)
        = 0;
};
