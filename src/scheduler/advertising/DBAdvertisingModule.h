#pragma once

// TDBAdvertisingModule: the feature module of database advertising. It offers the
// hour-template position "Advertising" and the script functions UpdateAdvertising and
// UpdateAdvertisingEx to the factory, and serves the advertising update of playlists
// (IAdvertisingModule) that the database playlist actions ask the module list for.
//
// Threads: the update runs on the caller's thread.

#include "scheduler/DBAdvertisingModuleIntf.h"

#include "playout/actions/PlayoutActionsIntf.h"

#include "app/Module.h"

class TDBAdvertisingModule : public TModule,
                             public virtual IDBAdvertisingModule,
                             public virtual IAdvertisingModule {
public:
    static const TClassInfo& ClassInfo();

    explicit TDBAdvertisingModule(const Ref<IInstanceData>& iInstance);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    void UpdatePlaylistAdvertising(const Ref<IPlaylist>& iPlaylist, std::int32_t& oInspected,
        std::int32_t& oChanged, QStringList& oMessages) override;

protected:
    ~TDBAdvertisingModule() override;
};
