#pragma once

// What the core GUI module offers every window: the skin manager, the album-art and
// peak-data caches and the colour of each playlist item type. Callers find the module in
// the instance's module list by ICoreGUIModule.

#include "gui/SkinManagerIntf.h"

#include "app/ModuleIntf.h"

#include "core/DateTimeRoutines.h"
#include "core/TextRoutines.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>

// One block of waveform peaks: 4096 floats, 16,384 bytes as stored.
inline constexpr int kPeakDataFloats = 4096;
using TPeakData = std::array<float, kPeakDataFloats>;
inline constexpr int kPeakDataBytes = kPeakDataFloats * static_cast<int>(sizeof(float));

// The peak analyzer's side of FillCache (declared here until the audio engine's analyzer
// exists).
class IPeakAnalyzer : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::FromString("{D7F1B0E2-7C39-4B0D-8C44-2A9F5E6B1C03}");

    virtual void SetCacheData(std::int32_t iLevel, std::int32_t iIndex, const TPeakData& iData) = 0;
};

// The picture embedded in an audio file, cached in AlbumArt.db. Any thread.
class IAlbumArtService : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::FromString("{5E0C7A44-91B3-4F6E-A1D2-3B8C6F0E9A17}");

    // True when a picture was found; both outputs are cleared first in every case.
    virtual bool ExtractArtwork(const QString& iFilename, QString& oMimeType, QByteArray& oData)
        = 0;
};

// Waveform peak blocks of analysed sources, cached in peakdata.db. Any thread; the calls
// are serialised on the service's update lock.
class IPeakDataService : public virtual IInterface {
public:
    static constexpr TGUID IID = TGUID::FromString("{A3B9E6C1-2F47-4D85-9E0B-7C1D4F8A2E65}");

    virtual double GetCacheThreshold() = 0;
    virtual void SetCacheThreshold(double iValue) = 0;
    // True with the block when a valid one, stored at or after iFileDate, is there.
    virtual bool GetPeakData(const QString& iURL, std::int32_t iLevel, std::int32_t iIndex,
        TDateTime iFileDate, TPeakData& oData)
        = 0;
    virtual void SetPeakData(
        const QString& iURL, std::int32_t iLevel, std::int32_t iIndex, const TPeakData& iData)
        = 0;
    // Raises when the database fails.
    virtual void DeletePeakData(const QString& iURL) = 0;
    // Hands every valid block of the source to the analyzer, up to the first bad one.
    virtual void FillCache(
        const QString& iURL, TDateTime iFileDate, const Ref<IPeakAnalyzer>& iAnalyzer)
        = 0;
};

// One colour per playlist item type, in the order of TPlaylistItemType; clNone: no colour.
inline constexpr int kPlaylistItemTypeCount = 32;
using TPlaylistItemTypeColorArray = std::array<TColor, kPlaylistItemTypeCount>;

class ICoreGUIModule : public virtual IModule {
public:
    static constexpr TGUID IID = TGUID::FromString("{2B6D8F13-4A5C-4E79-B0C2-9D1E3F7A5B48}");

    // The change flag of SetItemTypeColors.
    static constexpr std::uint32_t ITEMTYPECOLORS_CHANGED = 0x2;

    virtual Ref<IAlbumArtService> GetAlbumArtService() = 0;
    virtual Ref<IPeakDataService> GetPeakDataService() = 0;
    virtual Ref<ISkinManager> GetSkinManager() = 0;
    virtual TPlaylistItemTypeColorArray GetItemTypeColors() = 0;
    virtual void SetItemTypeColors(const TPlaylistItemTypeColorArray& iValue) = 0;
};
