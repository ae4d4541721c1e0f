/*
 * Keeps one week of hour playlists as a 7 by 24 array of cells and turns it into request
 * parameters, cell texts, icons and delete ranges. SetWeek fixes the first day and empties the
 * cells, LoadParameters describes the request for that week, and Load sorts the reply into the
 * cells, so they run in that order. Text and Icon then only read the cells. The error lists aren't
 * filled here: they are set from outside through Cell and stay null until then.
 */
#include "gui/database/common/DBSelectPlaylistWeek.h"

#include "core/Exception.h"
#include "core/PersistentStorageIntf.h"
#include "core/StringsIntf.h"
#include "core/Translate.h"

#include <cmath>

namespace {

// A TDateTime counts in days, so an hour is a fraction of one: adding 6 * kHour moves a time on by
// 0.25.
constexpr double kHour = 1.0 / 24;

} // namespace

TDBSelectPlaylistWeek::TDBSelectPlaylistWeek(int iFirstDayOfWeek)
    : fFirstDayOfWeek(iFirstDayOfWeek >= 1 && iFirstDayOfWeek <= 7 ? iFirstDayOfWeek : 1)
{
    // Gives each cell its attribute list from the start, since Load writes into the lists without
    // testing them.
    SetWeek(0);
}

TDBSelectPlaylistWeek::~TDBSelectPlaylistWeek() = default;

TDateTime TDBSelectPlaylistWeek::WeekOf(TDateTime iSlot) const
{
    return LastWeekdayOnOrBefore(fFirstDayOfWeek, iSlot);
}

void TDBSelectPlaylistWeek::SetWeek(TDateTime iFirstDay)
{
    // The time of day is dropped because Load, Slot and the ranges count whole days from fWeek.
    fWeek = std::floor(iFirstDay);
    for (auto& day : fData)
        for (TDBSelectPlaylistData& cell : day) {
            // A fresh cell also drops the old error list, so a check result never carries over to
            // another week. Each cell gets an attribute list of its own.
            cell = TDBSelectPlaylistData();
            cell.Attributes = CreateStrings();
        }
}

Ref<IStrings> TDBSelectPlaylistWeek::LoadParameters(int iSubPlaylist) const
{
    Ref<IStrings> p = CreateStrings();
    p->AddValue(QStringLiteral("subplaylist"), QString::number(iSubPlaylist));
    p->AddValue(QStringLiteral("from"), DateTimeToISO8601(fWeek));
    // "to" is the midnight after the seventh day, not the start of the last day.
    p->AddValue(QStringLiteral("to"), DateTimeToISO8601(fWeek + kDays));
    return p;
}

// Cells that the reply doesn't name keep what they hold, so SetWeek must have emptied them first.
// A reply that is null or not an array changes nothing.
void TDBSelectPlaylistWeek::Load(const Ref<IPersistentStorage>& iReply)
{
    if (!iReply || iReply->GetType() != ptArray)
        return;
    const Ref<IPersistentArray> reply = iReply->AsArray();
    for (int i = 0; i < reply->GetCount(); ++i) {
        const Ref<IPersistentStorage> element = reply->GetItem(i);
        if (!element || element->GetType() != ptObject)
            continue;
        const Ref<IPersistentObject> entry = element->AsObject();
        const TDateTime slot = ISO8601ToDateTime(entry->FindString(QStringLiteral("Time"), {}), 0);
        const TDateTimeParts parts = DecodeDateTime(slot);
        // Day and hour come from the decoded date parts, not from multiplying the fraction, which
        // could round into the neighbouring hour. With a week starting on Monday, Wednesday 13:20
        // gives day 2 and hour 13.
        const double day = std::floor(EncodeDateTime(parts.Year, parts.Month, parts.Day) - fWeek);
        // Must precede the unchecked array access below. Entries read before the one that raises
        // stay in their cells.
        if (day < 0 || day >= kDays)
            throw Exception(QStringLiteral("Playlist %1 is outside the week shown")
                                .arg(DateTimeToISO8601(slot)));
        TDBSelectPlaylistData& cell = fData[std::size_t(day)][std::size_t(parts.Hour)];
        cell.Count = int(entry->FindInteger(QStringLiteral("ItemCount"), 0));
        cell.Duration = entry->FindNumber(QStringLiteral("Duration"), 0);
        Ref<IPersistentObject> attributes;
        if (entry->FindObject(QStringLiteral("Attributes"), attributes) && attributes) {
            QStringList names;
            attributes->GetNames(names);
            for (const QString& name : names)
                cell.Attributes->SetValue(name, attributes->FindString(name, {}));
        }
    }
}

TDBSelectPlaylistData& TDBSelectPlaylistWeek::Cell(int iDay, int iHour)
{
    // at() raises on an index outside the grid, such as the -1 of a missing current cell.
    return fData.at(std::size_t(iDay)).at(std::size_t(iHour));
}

const TDBSelectPlaylistData& TDBSelectPlaylistWeek::Cell(int iDay, int iHour) const
{
    return fData.at(std::size_t(iDay)).at(std::size_t(iHour));
}

TDateTime TDBSelectPlaylistWeek::Slot(int iDay, int iHour) const
{
    return fWeek + iDay + iHour * kHour;
}

QString TDBSelectPlaylistWeek::DayCaption(int iDay) const
{
    return FormatDateTime(QStringLiteral("ddd ddddd"), fWeek + iDay);
}

QString TDBSelectPlaylistWeek::WeekCaption() const
{
    int year = 0;
    // The year is the one the ISO week belongs to, which can differ from the date's own: Monday 30
    // December 2024 gives week 1 of 2025.
    const int week = ISOWeekNumber(fWeek, &year);
    return _("Week %1/%2").arg(week).arg(year);
}

QString TDBSelectPlaylistWeek::Text(
    int iView, int iDay, int iHour, const QString& iAttribute, bool iCheckBox) const
{
    const TDBSelectPlaylistData& cell = Cell(iDay, iHour);
    // The test is on the count, so a stored playlist of zero length still shows a time while an
    // empty hour stays blank.
    if (iView == 0)
        return cell.Count > 0 ? FormatTimeValue(QStringLiteral("hh:nn:ss"), true, cell.Duration)
                              : QString();
    if (iView == 1) {
        // An unchecked hour has no text here; Icon tells it from an empty one by a question mark.
        if (cell.Count == 0 || !cell.Errors)
            return {};
        return cell.Errors->GetCount() == 0 ? _("OK") : _("%1 errors").arg(cell.Errors->GetCount());
    }
    const QString value = cell.Attributes ? cell.Attributes->GetValue(iAttribute) : QString();
    // Any non-empty value counts as ticked, even "0", and the cell then shows the attribute's
    // name.
    if (iCheckBox)
        return value.isEmpty() ? QString() : iAttribute;
    return value;
}

TSelectPlaylistIcon TDBSelectPlaylistWeek::Icon(int iView, int iDay, int iHour,
    double iTargetDuration, const QString& iAttribute, bool iCheckBox) const
{
    const TDBSelectPlaylistData& cell = Cell(iDay, iHour);
    // Attribute views are settled before the count is looked at; only check boxes have an icon.
    if (iView >= 2)
        return iCheckBox && cell.Attributes && !cell.Attributes->GetValue(iAttribute).isEmpty()
            ? TSelectPlaylistIcon::Ok
            : TSelectPlaylistIcon::None;
    if (cell.Count == 0)
        return TSelectPlaylistIcon::None;
    // A duration equal to the target is Ok; only a shorter one is an error.
    if (iView == 0)
        return iTargetDuration > cell.Duration ? TSelectPlaylistIcon::Error
                                               : TSelectPlaylistIcon::Ok;
    if (!cell.Errors)
        return TSelectPlaylistIcon::QuestionMark;
    return cell.Errors->GetCount() > 0 ? TSelectPlaylistIcon::Error : TSelectPlaylistIcon::Ok;
}

TDBSelectPlaylistWeek::TRange TDBSelectPlaylistWeek::HourRange(TDateTime iSlot)
{
    // 14:35 gives the range from 14:00 to 15:00.
    const TDateTime hour = TruncateToHour(iSlot);
    return { hour, hour + kHour };
}

TDBSelectPlaylistWeek::TRange TDBSelectPlaylistWeek::DayRange(TDateTime iSlot)
{
    const TDateTime day = std::floor(iSlot);
    return { day, day + 1 };
}

TDBSelectPlaylistWeek::TRange TDBSelectPlaylistWeek::WeekRange() const
{
    return { fWeek, fWeek + kDays };
}

Ref<IStrings> TDBSelectPlaylistWeek::DeleteParameters(const TRange& iRange, int iSubPlaylist)
{
    Ref<IStrings> p = CreateStrings();
    // This entry without a value is what sets the parameters apart from those of LoadParameters;
    // the other three have the same names.
    p->Add(QStringLiteral("delete"));
    p->AddValue(QStringLiteral("subplaylist"), QString::number(iSubPlaylist));
    p->AddValue(QStringLiteral("from"), DateTimeToISO8601(iRange.From));
    p->AddValue(QStringLiteral("to"), DateTimeToISO8601(iRange.To));
    return p;
}
