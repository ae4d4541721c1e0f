/*
 * Holds the scheduler settings behind one table that pairs each setting with its upper limit and a
 * pointer to its member. SetSettings, Value and Type all reach fSettings through that table, so
 * its row order is also the field index callers pass.
 */
#include "gui/database/common/DBSchedulerSettingsEdits.h"

#include "gui/widgets/EditUpDown.h"

#include <QString>

#include <algorithm>

const std::array<TDBSchedulerSettingsEdits::TField, TDBSchedulerSettingsEdits::kCount>&
TDBSchedulerSettingsEdits::Fields()
{
    using S = TDBSchedulerSettings;
    // The row count must match kCount: a missing row would compile as a zero-filled one with a
    // null Member.
    static const std::array<TField, kCount> sFields { {
        { "TrackSeparation", "Track separation:", 168, true, &S::TrackSeparation },
        { "TrackSeparationPenalty", "Penalty:", 1000, false, &S::TrackSeparationPenalty },
        { "ArtistSeparation", "Artist separation:", 168, true, &S::ArtistSeparation },
        { "ArtistSeparationPenalty", "Penalty:", 1000, false, &S::ArtistSeparationPenalty },
        { "TitleSeparation", "Title separation:", 168, true, &S::TitleSeparation },
        { "TitleSeparationPenalty", "Penalty:", 1000, false, &S::TitleSeparationPenalty },
        { "MaxPenalty", "Maximum overall penalty:", 32767, false, &S::MaxPenalty },
    } };
    return sFields;
}

// Goes through the table, so 200 for a field with Max 168 becomes 168 and -5 becomes 0.
void TDBSchedulerSettingsEdits::SetSettings(const TDBSchedulerSettings& iValue)
{
    for (const TField& f : Fields())
        fSettings.*f.Member = std::clamp(iValue.*f.Member, 0, f.Max);
}

int TDBSchedulerSettingsEdits::Value(int iField) const
{
    // A negative index turns into a huge std::size_t, so at() throws std::out_of_range for it as
    // for one past the end.
    return fSettings.*Fields().at(std::size_t(iField)).Member;
}

int TDBSchedulerSettingsEdits::Type(int iField, const QString& iText)
{
    const TField& f = Fields().at(std::size_t(iField));
    int& value = fSettings.*f.Member;
    value = TypedNumber(iText, value, 0, f.Max);
    return value;
}
