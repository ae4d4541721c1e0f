#pragma once

// TDBCampaign: one advertising campaign: it books one database item (the spot) into ad
// blocks, weekly by weekday and hour or on single dates, for a set of stations and
// regions, within an optional date range. The weekly grid (7 days × 24 hours × 128
// blocks) is a bitset; the date bookings are kept in a dictionary for look-up.
//
// Threads: not shared; one thread at a time.

#include "core/EnumSet.h"
#include "core/Interface.h"

#include <QString>

#include <bitset>
#include <cstdint>
#include <map>
#include <set>
#include <vector>

class IPersistentObject;
class IStrings;
struct TEnumTypeInfo;
template <class T> const TEnumTypeInfo& EnumTypeInfo();

enum TDBCampaignPosition { cpAnywhere, cpBeginning, cpEnd };
template <> const TEnumTypeInfo& EnumTypeInfo<TDBCampaignPosition>();
using TDBCampaignPositions = TSet<TDBCampaignPosition>;

// One booking on a single date (the date at midnight).
struct TDBCampaignExtEntry {
    double Day = 0;
    std::int32_t Hour = 0;
    std::int32_t Block = 1;

    bool operator==(const TDBCampaignExtEntry&) const = default;
};

// Date → hour → booked blocks. Dates compare exactly, so bookings are keyed by the date
// at midnight.
class TDBExtEntriesDict {
public:
    std::vector<TDBCampaignExtEntry> GetEntries() const;
    void SetEntries(const std::vector<TDBCampaignExtEntry>& iEntries);
    bool HasEntry(double iDay, std::int32_t iHour, std::int32_t iBlock) const;
    void SetEntry(double iDay, std::int32_t iHour, std::int32_t iBlock, bool iValue);

private:
    std::map<double, std::map<std::int32_t, std::set<std::int32_t>>> fDays;
};

class TDBCampaign {
public:
    static constexpr int kWeekdays = 7;
    static constexpr int kHours = 24;
    static constexpr int kBlocks = 128;
    using TEntries = std::bitset<kWeekdays * kHours * kBlocks>;

    TDBCampaign();
    ~TDBCampaign();
    TDBCampaign(const TDBCampaign&) = delete;
    TDBCampaign& operator=(const TDBCampaign&) = delete;

    // The campaign's JSON form; the campaigns of one item are written without "Item".
    Ref<IPersistentObject> Save(bool iWithItem) const;
    void Load(const Ref<IPersistentObject>& iValue);
    void Assign(const TDBCampaign& iOther);

    // False outside weekday 1..7 (Monday first), hour 0..23 and block 1..128.
    bool HasEntry(std::int32_t iWeekday, std::int32_t iHour, std::int32_t iBlock) const;
    void SetEntry(std::int32_t iWeekday, std::int32_t iHour, std::int32_t iBlock, bool iValue);
    bool HasExtEntry(double iDay, std::int32_t iHour, std::int32_t iBlock) const;
    const std::vector<TDBCampaignExtEntry>& GetExtEntries() const { return fExtEntries; }
    void SetExtEntries(const std::vector<TDBCampaignExtEntry>& iValue);

    QString Item;
    QString Description;
    TDBCampaignPosition Position = cpAnywhere;
    std::int32_t Priority = 0;
    QString Reminder;
    double NotBefore = 0; // 0: no limit
    double NotAfter = 0; // exclusive; 0: no limit
    bool Enabled = true;
    Ref<IStrings> Stations;
    std::bitset<256> Regions; // 1 to 255
    TEntries Entries;

private:
    static std::size_t Cell(std::int32_t iWeekday, std::int32_t iHour, std::int32_t iBlock);

    std::vector<TDBCampaignExtEntry> fExtEntries;
    TDBExtEntriesDict fExtEntriesDict;
};
