#pragma once

// TCoreGUIModule: the feature module that carries the services every window shares
// (ICoreGUIModule): the skin manager (owned, freed in Finalize), the album-art and
// peak-data caches (reference-counted; Finalize drops the module's references) and the
// colour of each playlist item type, read from category "gui", section "ItemTypeColors".
//
// Threads: created, initialized and finalized on the main thread; the colours are copied
// out under the read lock and changed inside an update, from any thread.

#include "gui/framework/CoreGUIModuleIntf.h"

#include "app/Module.h"

class TSkinManager;

class TCoreGUIModule : public TModule, public virtual ICoreGUIModule {
public:
    static const TClassInfo& ClassInfo();

    explicit TCoreGUIModule(const Ref<IInstanceData>& iInstance);

    HRESULT QueryInterface(const TGUID& iIID, void** oObject) override;

    // The base registration, then the GUI classes of the core (CoreGUIClasses.h).
    void InitializeClasses() override;
    void Initialize() override;
    void Finalize() override;
    // The GUI's command words for the instance's playout configuration (CoreGUICommands.h).
    Ref<IStrings> GetCommandList() override;

    Ref<IAlbumArtService> GetAlbumArtService() override;
    Ref<IPeakDataService> GetPeakDataService() override;
    Ref<ISkinManager> GetSkinManager() override;
    TPlaylistItemTypeColorArray GetItemTypeColors() override;
    void SetItemTypeColors(const TPlaylistItemTypeColorArray& iValue) override;

    // The configuration key of each item type ("Music", "StationID" ...).
    static QString ItemTypeKey(int iItemType);

protected:
    ~TCoreGUIModule() override;

private:
    Ref<IAlbumArtService> fAlbumArtService;
    Ref<IPeakDataService> fPeakDataService;
    TPlaylistItemTypeColorArray fItemTypeColors;
    TSkinManager* fSkinManager = nullptr;
};

// The instance's skin manager: that of the core GUI module in its module list. Raises
// "Module not found" when the module is missing.
Ref<ISkinManager> GetSkinManager(const Ref<IInstanceData>& iInstance);
