#pragma once

// What the core GUI module offers every window: the skin manager, the album-art and
// peak-data caches and the colour of each playlist item type. Callers find the module in
// the instance's module list by ICoreGUIModule.

#include "gui/framework/SkinManagerIntf.h"

#include "app/ModuleIntf.h"

#include "core/DateTimeRoutines.h"
#include "audio/intf/PeakAnalyzerIntf.h"
#include "core/TextRoutines.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>

// The picture embedded in an audio file, cached in AlbumArt.db. Any thread.
class IAlbumArtService : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::FromString("{5E0C7A44-91B3-4F6E-A1D2-3B8C6F0E9A17}");

    // True when a picture was found; both outputs are cleared first in every case.
    virtual bool ExtractArtwork(const QString& iFilename, QString& oMimeType, QByteArray& oData)
        = 0;
};

// One colour per playlist item type, in the order of TPlaylistItemType; clNone: no colour.
inline constexpr int kPlaylistItemTypeCount = 32;
using TPlaylistItemTypeColorArray = std::array<TColor, kPlaylistItemTypeCount>;

class ICoreGUIModule : public virtual IPeakDataModule {
public:
    static constexpr TGUID IID = TGUID::FromString("{2B6D8F13-4A5C-4E79-B0C2-9D1E3F7A5B48}");

    // The change flag of SetItemTypeColors.
    static constexpr std::uint32_t ITEMTYPECOLORS_CHANGED = 0x2;

    virtual Ref<IAlbumArtService> GetAlbumArtService() = 0;
    virtual Ref<ISkinManager> GetSkinManager() = 0;
    virtual TPlaylistItemTypeColorArray GetItemTypeColors() = 0;
    virtual void SetItemTypeColors(const TPlaylistItemTypeColorArray& iValue) = 0;
};
