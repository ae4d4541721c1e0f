/*
 * Maps displayed columns to weekdays, keeps the booked flags in one flat set, counts them, and
 * converts them to and from XML. Column-based calls translate the column first and then go through
 * HasEntry and SetEntry, as loading, saving and counting do. Those two check the range before
 * computing a cell index. Flags are stored by weekday, so the first day of the week affects
 * display but neither the stored data nor the file.
 */
#include "scheduler/model/DBWeeklyBookingGrid.h"

#include "core/SimpleXMLIntf.h"
#include "core/Translate.h"

#include <QDate>

#include <cmath>

namespace {

// Flat index ordered by weekday, hour and block; the arguments must have passed InRange. With 24
// hours and 128 blocks, weekday 2, hour 3, block 5 gives (1 * 24 + 3) * 128 + 5 - 1 = 3460.
std::size_t Cell(int iWeekday, int iHour, std::int32_t iBlock)
{
    return static_cast<std::size_t>(
        ((iWeekday - 1) * TDBCampaign::kHours + iHour) * TDBCampaign::kBlocks + iBlock - 1);
}

bool InRange(int iWeekday, int iHour, std::int32_t iBlock)
{
    return iWeekday >= 1 && iWeekday <= TDBCampaign::kWeekdays && iHour >= 0
        && iHour < TDBCampaign::kHours && iBlock >= 1 && iBlock <= TDBCampaign::kBlocks;
}

// Returns -1 for a missing attribute or one that is not an integer, such as "5x". Since -1 is out
// of range for weekday, hour and block alike, SetEntry then drops the entry.
int Attribute(const Ref<ISXMLNode>& iNode, const QString& iName)
{
    if (!iNode->HasAttribute(iName))
        return -1;
    bool ok = false;
    const int value = iNode->GetAttribute(iName).trimmed().toInt(&ok);
    return ok ? value : -1;
}

} // namespace

// A first day outside 1..7 falls back to 1, Monday.
TDBWeeklyBookingGrid::TDBWeeklyBookingGrid(
    const TDBAdvertisingConfig& iAdConfig, int iFirstDayOfWeek)
    : TDBBookingGrid(iAdConfig)
    , fFirstDayOfWeek(iFirstDayOfWeek >= 1 && iFirstDayOfWeek <= 7 ? iFirstDayOfWeek : 1)
{
}

int TDBWeeklyBookingGrid::WeekdayOfColumn(int iColumn) const
{
    // With Sunday (7) as first day, column 1 gives 7 % 7 = 0, which stands for weekday 7, and
    // column 2 gives 8 % 7 = 1, Monday.
    const int weekday = (iColumn + fFirstDayOfWeek - 1) % 7;
    return weekday == 0 ? 7 : weekday;
}

int TDBWeeklyBookingGrid::ColumnOfWeekday(int iWeekday) const
{
    // Inverse of WeekdayOfColumn. Adding 7 keeps the dividend from going negative, as % keeps its
    // sign in C++: with first day 7, weekday 1 gives 1 % 7 + 1 = column 2.
    return (iWeekday - fFirstDayOfWeek + 7) % 7 + 1;
}

QString TDBWeeklyBookingGrid::ColumnCaption(int iColumn) const
{
    // 2024-01-01 was a Monday.
    return FormatDateTime(
        QStringLiteral("ddd"), EncodeDateTime(2024, 1, 1) + WeekdayOfColumn(iColumn) - 1);
}

bool TDBWeeklyBookingGrid::HasEntry(int iWeekday, int iHour, std::int32_t iBlock) const
{
    // The range check must come first: block 129 of hour 0 would otherwise share its index with
    // block 1 of hour 1.
    return InRange(iWeekday, iHour, iBlock) && Entries.test(Cell(iWeekday, iHour, iBlock));
}

void TDBWeeklyBookingGrid::SetEntry(int iWeekday, int iHour, std::int32_t iBlock, bool iValue)
{
    if (InRange(iWeekday, iHour, iBlock))
        Entries.set(Cell(iWeekday, iHour, iBlock), iValue);
}

bool TDBWeeklyBookingGrid::IsBooked(int iColumn, int iHour, std::int32_t iBlock) const
{
    return HasEntry(WeekdayOfColumn(iColumn), iHour, iBlock);
}

void TDBWeeklyBookingGrid::SetBooked(int iColumn, int iHour, std::int32_t iBlock, bool iValue)
{
    SetEntry(WeekdayOfColumn(iColumn), iHour, iBlock, iValue);
}

// Counts up to BlockCount(), while SaveXML goes up to kBlocks, so a flag above BlockCount() is
// saved but not counted.
int TDBWeeklyBookingGrid::BookedCount() const
{
    int count = 0;
    for (int w = 1; w <= TDBCampaign::kWeekdays; ++w)
        for (int h = 0; h < TDBCampaign::kHours; ++h)
            for (std::int32_t b = 1; b <= BlockCount(); ++b)
                count += HasEntry(w, h, b) ? 1 : 0;
    return count;
}

int TDBWeeklyBookingGrid::PlayCount(TDateTime iStart, TDateTime iEnd) const
{
    // The plays of each weekday and hour once, then every hour of the period adds its own.
    int perHour[TDBCampaign::kWeekdays + 1][TDBCampaign::kHours] = {};
    for (int w = 1; w <= TDBCampaign::kWeekdays; ++w)
        for (int h = 0; h < TDBCampaign::kHours; ++h)
            for (std::int32_t b = 1; b <= BlockCount(); ++b)
                perHour[w][h] += HasEntry(w, h, b) ? 1 : 0;
    // In whole minutes, so that a year of hourly steps does not drift.
    const auto start = static_cast<std::int64_t>(std::llround(iStart * 1440.0));
    const auto end = static_cast<std::int64_t>(std::llround(iEnd * 1440.0));
    int count = 0;
    // Steps by whole hours from the exact start, with the end excluded: 10:30 to 12:00 visits
    // 10:30 and 11:30 and so adds hours 10 and 11. An end at or before the start gives 0.
    for (std::int64_t m = start; m < end; m += 60) {
        // Division truncates toward zero, so negative minutes need the offset to round down:
        // minute -1 gives day -1 and hour 23, keeping the hour within 0..23.
        const std::int64_t day = m >= 0 ? m / 1440 : (m - 1439) / 1440;
        const int hour = static_cast<int>((m - day * 1440) / 60);
        // Qt numbers weekdays from 1 for Monday, as the grid does. It returns 0 for an invalid
        // date, and row 0 stays all zero.
        count += perHour[DateTimeToQDate(static_cast<TDateTime>(day)).dayOfWeek()][hour];
    }
    return count;
}

QString TDBWeeklyBookingGrid::StatisticsText(
    bool iHasPeriod, TDateTime iStart, TDateTime iEnd) const
{
    QString text = _("%1 blocks selected").arg(BookedCount());
    if (iHasPeriod)
        text += QStringLiteral(", ") + _("%1 plays total").arg(PlayCount(iStart, iEnd));
    return text;
}

QString TDBWeeklyBookingGrid::SaveXML() const
{
    const Ref<ISXMLDocument> doc = CreateXMLDoc();
    const Ref<ISXMLNode> root = doc->CreateElement(QStringLiteral("Entries"));
    doc->SetDocumentElement(root);
    const Ref<ISXMLNode> entries = doc->GetDocumentElement();
    // The fixed loop order makes equal bookings produce their entries in the same order.
    for (int w = 1; w <= TDBCampaign::kWeekdays; ++w)
        for (int h = 0; h < TDBCampaign::kHours; ++h)
            for (std::int32_t b = 1; b <= TDBCampaign::kBlocks; ++b)
                if (HasEntry(w, h, b)) {
                    const Ref<ISXMLNode> entry = entries->AddChild(QStringLiteral("Entry"));
                    entry->SetAttribute(QStringLiteral("Weekday"), QString::number(w));
                    entry->SetAttribute(QStringLiteral("Hour"), QString::number(h));
                    entry->SetAttribute(QStringLiteral("Block"), QString::number(b));
                }
    return doc->GetXML(true);
}

void TDBWeeklyBookingGrid::LoadXML(const QString& iXML)
{
    const Ref<ISXMLDocument> doc = CreateXMLDocFromXML(iXML);
    const Ref<ISXMLNode> root = doc->GetDocumentElement();
    // Cleared only once parsing has succeeded, but before the root check, so a document without a
    // root leaves an empty booking.
    Entries.reset();
    if (!root)
        return;
    const Ref<ISXMLNodeList> children = root->GetChildNodes();
    for (int i = 0; i < children->GetCount(); ++i) {
        const Ref<ISXMLNode> entry = children->GetItem(i);
        if (entry->GetNodeName() != QStringLiteral("Entry"))
            continue;
        // A repeated entry just sets the same flag again.
        SetEntry(Attribute(entry, QStringLiteral("Weekday")),
            Attribute(entry, QStringLiteral("Hour")), Attribute(entry, QStringLiteral("Block")),
            true);
    }
}
