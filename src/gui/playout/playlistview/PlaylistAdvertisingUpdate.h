#pragma once

// The advertising update of a playlist as the playlist view runs it: the advertising
// scheduler refreshes the playlist's advertising containers from their databases. The
// view looks the service up in the instance's module list (IPlaylistAdvertisingUpdate)
// and offers "Update advertising" only when it is there, or serves it through the
// advertising module (TModulePlaylistAdvertisingUpdate); the view's tests use
// TStandInPlaylistAdvertisingUpdate.

#include "core/Interface.h"

#include <QStringList>

#include <cstdint>

class IInstanceData;
class IPlaylist;
class IProgressIndicator;

class IPlaylistAdvertisingUpdate : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::FromString("{0C7D3E95-6A2B-4F18-9D40-B5E1A8C7F263}");

    // Reports progress to the indicator; the counts of advertising containers inspected
    // and changed, and messages for the user (such as "Database information missing",
    // "Unknown database: %s", "Invalid database type").
    virtual void UpdatePlaylistAdvertising(const Ref<IInstanceData>& iInstance,
        const Ref<IPlaylist>& iPlaylist, std::int32_t& oInspected,
        const Ref<IProgressIndicator>& iProgress, QStringList& oMessages, std::int32_t& oChanged)
        = 0;
};
