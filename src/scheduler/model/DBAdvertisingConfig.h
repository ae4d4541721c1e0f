#pragma once

// TDBAdvertisingConfig: the numbered ad blocks of a station's hour (from 1; at most 128
// are known to the bookings) and how each is filled and packed, plus eight import
// sources for blocks taken from outside traffic systems. It is kept as JSON text in the
// station value "AdvertisingConfig"; text that is empty or cannot be read gives the four
// default blocks.

#include "core/DateTimeRoutines.h"
#include "core/InstanceTypes.h"
#include "core/Interface.h"
#include "core/TextRoutines.h"

#include "playlist/intf/AutoFillMethod.h"

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

class IInstanceData;
class IPersistentObject;
class IPlaylistImportSettings;

inline constexpr int kMaxAdBlock = 128;
inline constexpr int kAdImportSourceCount = 8;

struct TAdBlockInfo {
    QString Name; // empty: the generic name
    // 0: scheduled from the campaigns; 1 to 8: imported through that import source.
    std::int32_t Source = 0;
    std::int32_t RegionCount = 0; // 0: not split by region
    QString Opener;
    QString Closer;
    QString Inliner;
    bool AlwaysContainer = false;
    QString ContainerArtist;
    QString ContainerTitle; // empty: the block's display name
    TPlaylistItemType ContainerItemType = pitUnknown;
    TColor ContainerColor = clNone;
    TAutoFillMethod ContainerAutoFillMethod = afmNone;
    QString ContainerFiller;
    std::int32_t ImportBlockNumber = 0;
    TDateTime ProjectedTime = 0; // time of day within the hour
};

class TDBAdvertisingConfig {
public:
    TDBAdvertisingConfig(const Ref<IInstanceData>& iInstance, const QString& iJSON);
    ~TDBAdvertisingConfig();
    TDBAdvertisingConfig(const TDBAdvertisingConfig&) = delete;
    TDBAdvertisingConfig& operator=(const TDBAdvertisingConfig&) = delete;

    // Empty or unreadable text gives the defaults; nothing is raised.
    void LoadJSON(const QString& iJSON);
    // Four internal blocks.
    void LoadDefaults();
    void Load(const Ref<IPersistentObject>& iValue);
    Ref<IPersistentObject> Save();

    std::int32_t GetBlockCount() const { return static_cast<std::int32_t>(Blocks.size()) - 1; }
    // New blocks are internal and packed into an advertising container.
    void SetBlockCount(std::int32_t iValue);
    // The block's name, or "Block %d"; with the prefix "%d: %s".
    QString GetBlockName(std::int32_t iBlock, bool iWithPrefix) const;
    std::int32_t GetInternalBlockCount() const;
    // Import source 1 to 8.
    Ref<IPlaylistImportSettings> ImportSource(std::int32_t iNumber) const;

    // Entry 0 is never used: block N is entry N.
    std::vector<TAdBlockInfo> Blocks { 1 };

private:
    std::array<Ref<IPlaylistImportSettings>, kAdImportSourceCount> fImportSources;
};
