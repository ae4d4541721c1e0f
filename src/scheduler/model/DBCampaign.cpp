/*
 * Holds a campaign's bookings and converts the campaign to and from its stored form. Weekly
 * bookings are bits in one flat bitset, while dated ones are kept twice, as a list for saving and
 * as a dictionary for look-up. Save writes both kinds to one "Entries" array, and Load tells them
 * apart by the "Weekday" number: 1 to 7 is a weekday, another value is a date number.
 * SetExtEntries is where the list and the dictionary change together, and both Load and Assign end
 * with it.
 */
#include "scheduler/model/DBCampaign.h"

#include "core/DateTimeRoutines.h"
#include "core/EnumRoutines.h"
#include "core/PersistentStorageIntf.h"
#include "core/StringsIntf.h"

#include <QRegularExpression>

#include <cmath>

template <> const TEnumTypeInfo& EnumTypeInfo<TDBCampaignPosition>()
{
    // Names and captions stand in the order of the enumerators, so a new position needs its text
    // at the same place in both lists.
    static const TEnumTypeInfo kInfo {
        "TDBCampaignPosition",
        "cp",
        { "cpAnywhere", "cpBeginning", "cpEnd" },
        { "Anywhere", "Towards beginning", "Towards end" },
        {},
    };
    return kInfo;
}

namespace {

QString DateText(double iValue)
{
    // The text ends at whole seconds, so a fraction of a second in a limit does not survive Save
    // and Load.
    const TDateTimeParts p = DecodeDateTime(iValue);
    return QString::asprintf(
        "%.04d-%.02d-%.02dT%.02d:%.02d:%.02d", p.Year, p.Month, p.Day, p.Hour, p.Minute, p.Second);
}

// That form, with optional milliseconds; 0 for anything else.
double TextDate(const QString& iText)
{
    static const QRegularExpression kPattern(
        QStringLiteral("^(\\d{4})-(\\d\\d)-(\\d\\d)T(\\d\\d):(\\d\\d):(\\d\\d)(?:\\.(\\d{3}))?$"));
    const QRegularExpressionMatch m = kPattern.match(iText);
    if (!m.hasMatch())
        return 0;
    const QDate date(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    const QTime time(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt(),
        m.captured(7).isEmpty() ? 0 : m.captured(7).toInt());
    // The pattern checks digits only. A text such as 2024-02-30T10:00:00 matches it but is no
    // date, and gives 0, which the limits read as "no limit".
    if (!date.isValid() || !time.isValid())
        return 0;
    // The time becomes a fraction of a day: 06:00:00 is 21600000 ms, which adds 0.25.
    return DateFromQDate(date) + time.msecsSinceStartOfDay() / 86400000.0;
}

} // namespace

std::vector<TDBCampaignExtEntry> TDBExtEntriesDict::GetEntries() const
{
    // The maps and the set are ordered, so the result is sorted by day, hour and block and holds
    // no duplicates, whatever order the bookings were made in.
    std::vector<TDBCampaignExtEntry> result;
    for (const auto& [day, hours] : fDays)
        for (const auto& [hour, blocks] : hours)
            for (std::int32_t block : blocks)
                result.push_back({ day, hour, block });
    return result;
}

void TDBExtEntriesDict::SetEntries(const std::vector<TDBCampaignExtEntry>& iEntries)
{
    fDays.clear();
    for (const TDBCampaignExtEntry& entry : iEntries)
        SetEntry(entry.Day, entry.Hour, entry.Block, true);
}

bool TDBExtEntriesDict::HasEntry(double iDay, std::int32_t iHour, std::int32_t iBlock) const
{
    // Looks up with find, because the index operator would insert missing days and is not
    // available in a const method.
    auto day = fDays.find(iDay);
    if (day == fDays.end())
        return false;
    auto hour = day->second.find(iHour);
    return hour != day->second.end() && hour->second.count(iBlock) > 0;
}

void TDBExtEntriesDict::SetEntry(double iDay, std::int32_t iHour, std::int32_t iBlock, bool iValue)
{
    // Indexing creates the day and hour when they are missing, even when a booking is being
    // removed. An emptied set may stay behind; it adds nothing to GetEntries and HasEntry still
    // returns false for it.
    std::set<std::int32_t>& blocks = fDays[iDay][iHour];
    if (iValue)
        blocks.insert(iBlock);
    else
        blocks.erase(iBlock);
}

TDBCampaign::TDBCampaign()
    : Stations(CreateStrings())
{
}

TDBCampaign::~TDBCampaign() = default;

// Numbers the cells by weekday, then hour, then block. Weekday 2, hour 3, block 5 gives (1 * 24 +
// 3) * 128 + 4 = 3460; the last cell, weekday 7, hour 23, block 128, is 21503. It checks no
// ranges, so callers must do that first.
std::size_t TDBCampaign::Cell(std::int32_t iWeekday, std::int32_t iHour, std::int32_t iBlock)
{
    return (static_cast<std::size_t>(iWeekday - 1) * kHours + static_cast<std::size_t>(iHour))
        * kBlocks
        + static_cast<std::size_t>(iBlock - 1);
}

bool TDBCampaign::HasEntry(std::int32_t iWeekday, std::int32_t iHour, std::int32_t iBlock) const
{
    // Each part needs its own check, since a wrong one can still land on a valid cell: hour 24 of
    // weekday 1 would be hour 0 of weekday 2.
    if (iWeekday < 1 || iWeekday > kWeekdays || iHour < 0 || iHour >= kHours || iBlock < 1
        || iBlock > kBlocks)
        return false;
    return Entries.test(Cell(iWeekday, iHour, iBlock));
}

void TDBCampaign::SetEntry(
    std::int32_t iWeekday, std::int32_t iHour, std::int32_t iBlock, bool iValue)
{
    // A booking outside the grid is ignored without an error.
    if (iWeekday < 1 || iWeekday > kWeekdays || iHour < 0 || iHour >= kHours || iBlock < 1
        || iBlock > kBlocks)
        return;
    Entries.set(Cell(iWeekday, iHour, iBlock), iValue);
}

bool TDBCampaign::HasExtEntry(double iDay, std::int32_t iHour, std::int32_t iBlock) const
{
    return fExtEntriesDict.HasEntry(iDay, iHour, iBlock);
}

void TDBCampaign::SetExtEntries(const std::vector<TDBCampaignExtEntry>& iValue)
{
    // The list keeps the given order and any duplicates, and Save writes it as it is. The
    // dictionary answers HasExtEntry, so changing one without the other would make look-ups and
    // saved data disagree.
    fExtEntries = iValue;
    fExtEntriesDict.SetEntries(iValue);
}

Ref<IPersistentObject> TDBCampaign::Save(bool iWithItem) const
{
    Ref<IPersistentObject> result = CreatePersistentObject();
    if (iWithItem)
        result->SetString(QStringLiteral("Item"), Item);
    result->SetString(QStringLiteral("Description"), Description);
    result->SetString(QStringLiteral("Position"), TEnum<TDBCampaignPosition>::ToKey(Position));
    result->SetNumber(QStringLiteral("Priority"), Priority);
    // An empty reminder and unset limits are left out; Load turns the missing keys back into an
    // empty text and 0.
    if (!Reminder.isEmpty())
        result->SetString(QStringLiteral("Reminder"), Reminder);
    if (NotBefore > 0)
        result->SetString(QStringLiteral("NotBefore"), DateText(NotBefore));
    if (NotAfter > 0)
        result->SetString(QStringLiteral("NotAfter"), DateText(NotAfter));
    result->SetBoolean(QStringLiteral("Enabled"), Enabled);
    Ref<IPersistentArray> stations = result->CreateArray(QStringLiteral("Stations"));
    for (int i = 0; i < Stations->GetCount(); ++i)
        stations->AddString(Stations->GetItem(i));
    Ref<IPersistentArray> regions = result->CreateArray(QStringLiteral("Regions"));
    for (std::size_t r = 0; r < Regions.size(); ++r)
        if (Regions.test(r))
            regions->AddNumber(static_cast<double>(r));
    Ref<IPersistentArray> entries = result->CreateArray(QStringLiteral("Entries"));
    for (std::int32_t d = 1; d <= kWeekdays; ++d)
        for (std::int32_t h = 0; h < kHours; ++h)
            for (std::int32_t b = 1; b <= kBlocks; ++b)
                if (Entries.test(Cell(d, h, b))) {
                    Ref<IPersistentObject> entry = entries->AddObject();
                    entry->SetNumber(QStringLiteral("Weekday"), d);
                    entry->SetNumber(QStringLiteral("Hour"), h);
                    entry->SetNumber(QStringLiteral("Block"), b);
                }
    for (const TDBCampaignExtEntry& ext : fExtEntries) {
        Ref<IPersistentObject> entry = entries->AddObject();
        // The time of day is cut off, so 45000.75 is stored as 45000, a whole number as Load
        // expects.
        entry->SetNumber(QStringLiteral("Weekday"), std::trunc(ext.Day));
        entry->SetNumber(QStringLiteral("Hour"), ext.Hour);
        entry->SetNumber(QStringLiteral("Block"), ext.Block);
    }
    return result;
}

void TDBCampaign::Load(const Ref<IPersistentObject>& iValue)
{
    // The code below only adds stations and sets bits, so whatever the campaign held before must
    // be emptied first.
    Entries.reset();
    Stations->Clear();
    Regions.reset();
    Item = iValue->FindString(QStringLiteral("Item"), QString());
    Description = iValue->FindString(QStringLiteral("Description"), QString());
    Reminder = iValue->FindString(QStringLiteral("Reminder"), QString());
    Position = TEnum<TDBCampaignPosition>::FromKey(
        iValue->FindString(QStringLiteral("Position"), QString()), cpAnywhere);
    Priority = static_cast<std::int32_t>(iValue->FindInteger(QStringLiteral("Priority"), 0));
    NotBefore = TextDate(iValue->FindString(QStringLiteral("NotBefore"), QString()));
    NotAfter = TextDate(iValue->FindString(QStringLiteral("NotAfter"), QString()));
    Enabled = iValue->FindBoolean(QStringLiteral("Enabled"), true);
    Ref<IPersistentArray> stations;
    if (iValue->FindArray(QStringLiteral("Stations"), stations))
        for (int i = 0; i < stations->GetCount(); ++i)
            if (stations->GetItem(i)->GetType() == ptString)
                Stations->Add(stations->GetItem(i)->AsString()->GetValue());
    Ref<IPersistentArray> regions;
    if (iValue->FindArray(QStringLiteral("Regions"), regions))
        for (int i = 0; i < regions->GetCount(); ++i) {
            Ref<IPersistentStorage> region = regions->GetItem(i);
            if (region->GetType() != ptNumber)
                continue;
            const std::int64_t r = region->AsNumber()->GetIntValue();
            // The check is made on the 64-bit value before the cast. It drops region 0 and keeps
            // the index inside the 256 bits, beyond which set would throw.
            if (r >= 1 && r <= 255)
                Regions.set(static_cast<std::size_t>(r));
        }
    std::vector<TDBCampaignExtEntry> ext;
    Ref<IPersistentArray> entries;
    if (iValue->FindArray(QStringLiteral("Entries"), entries))
        for (int i = 0; i < entries->GetCount(); ++i) {
            Ref<IPersistentStorage> element = entries->GetItem(i);
            if (element->GetType() != ptObject)
                continue;
            Ref<IPersistentObject> entry = element->AsObject();
            const std::int64_t day = entry->FindInteger(QStringLiteral("Weekday"), -1);
            const std::int64_t hour = entry->FindInteger(QStringLiteral("Hour"), -1);
            const std::int64_t block = entry->FindInteger(QStringLiteral("Block"), -1);
            // A missing hour or block reads as -1 and drops the entry here. This must come before
            // Cell, which relies on valid parts, and before the values are narrowed to 32 bits.
            if (hour < 0 || hour >= kHours || block < 1 || block > kBlocks)
                continue;
            // Weekday 3 sets a bit in the weekly grid, while 45000 becomes a booking on that date.
            if (day >= 1 && day <= kWeekdays)
                Entries.set(Cell(static_cast<std::int32_t>(day), static_cast<std::int32_t>(hour),
                    static_cast<std::int32_t>(block)));
            else
                ext.push_back({ static_cast<double>(day), static_cast<std::int32_t>(hour),
                    static_cast<std::int32_t>(block) });
        }
    // Runs even without an "Entries" array, so that the empty list removes the previous date
    // bookings.
    SetExtEntries(ext);
}

void TDBCampaign::Assign(const TDBCampaign& iOther)
{
    if (&iOther == this)
        return;
    Item = iOther.Item;
    Description = iOther.Description;
    Position = iOther.Position;
    Priority = iOther.Priority;
    Reminder = iOther.Reminder;
    NotBefore = iOther.NotBefore;
    NotAfter = iOther.NotAfter;
    Enabled = iOther.Enabled;
    // Stations is a public reference that may be null on either side. The strings are assigned
    // into this campaign's own list instead of sharing the reference, so later edits to one
    // campaign's list do not show in the other.
    if (!Stations)
        Stations = CreateStrings();
    if (iOther.Stations)
        Stations->Assign(iOther.Stations);
    else
        Stations->Clear();
    Regions = iOther.Regions;
    Entries = iOther.Entries;
    // Going through the setter rebuilds the dictionary along with the list.
    SetExtEntries(iOther.fExtEntries);
}
