#pragma once

// Waveform peaks: the analyzer that answers a display's request for the peaks of an item's
// audio, and the cache of peak blocks that analyzers fill and read. The analyzers are built
// by the audio engine; the cache is kept by the module that offers IPeakDataModule (the
// core GUI module).

#include "core/DateTimeRoutines.h"
#include "core/Interface.h"
#include "core/ModuleListIntf.h"
#include "core/UpdateObjectIntf.h"

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

class IPlaylistItem;

// One block of waveform peaks: 4096 floats, 16,384 bytes as stored.
inline constexpr int kPeakDataFloats = 4096;
using TPeakData = std::array<float, kPeakDataFloats>;
inline constexpr int kPeakDataBytes = kPeakDataFloats * static_cast<int>(sizeof(float));

using TSingleArray = std::vector<float>;

// Peak levels of one item's audio. Peaks are linear amplitudes (1.0 full scale). An
// analyzer that computes in the background posts "DATA_READY" to its observers whenever
// more data became available; a caller that got false asks again then.
class IPeakAnalyzer : public virtual IUpdateObject {
public:
    static constexpr TGUID IID = TGUID::FromString("{D7F1B0E2-7C39-4B0D-8C44-2A9F5E6B1C03}");

    // Binds the analyzer to an item.
    virtual void Initialize(const Ref<IPlaylistItem>& iItem) = 0;
    // Fills every element of ioData (the caller sizes it) with the peak of consecutive
    // intervals from iOffset seconds on, iResolution values per second. False when some
    // values are provisional; never decodes on the caller's thread.
    virtual bool GetData(TTimeValue iOffset, double iResolution, TSingleArray& ioData) = 0;
    // One cached block of a level and block index.
    virtual void SetCacheData(std::int32_t iLevel, std::int32_t iIndex, const TPeakData& iData) = 0;
    // Drops the cached peak data of the item.
    virtual void ClearCache() = 0;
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

// The module that keeps the peak data cache; found through the module list, forced.
class IPeakDataModule : public virtual IModule {
public:
    static constexpr TGUID IID = TGUID::FromString("{6C2E1F0A-93B7-4D58-A4E1-0F8B3C7D2E91}");

    virtual Ref<IPeakDataService> GetPeakDataService() = 0;
};
