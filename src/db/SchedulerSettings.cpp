/*
 * Copies the scheduler settings between the struct and a list of named texts. Load and Save both
 * walk kFields, so a setting has the same key in both directions.
 */
#include "db/intf/SchedulerSettings.h"

#include "core/StringsIntf.h"

namespace {

struct TSchedulerField {
    const char* Key;
    int TDBSchedulerSettings::*Field;
};

// A new setting needs a row here to be loaded and saved; its default comes from the struct's own
// initial value.
const TSchedulerField kFields[] = {
    { "TrackSeparation", &TDBSchedulerSettings::TrackSeparation },
    { "TrackSeparationPenalty", &TDBSchedulerSettings::TrackSeparationPenalty },
    { "ArtistSeparation", &TDBSchedulerSettings::ArtistSeparation },
    { "ArtistSeparationPenalty", &TDBSchedulerSettings::ArtistSeparationPenalty },
    { "TitleSeparation", &TDBSchedulerSettings::TitleSeparation },
    { "TitleSeparationPenalty", &TDBSchedulerSettings::TitleSeparationPenalty },
    { "MaxPenalty", &TDBSchedulerSettings::MaxPenalty },
};

} // namespace

void TDBSchedulerSettings::Load(const Ref<IStrings>& iValues)
{
    const TDBSchedulerSettings defaults;
    for (const TSchedulerField& f : kFields) {
        bool ok = false;
        // " 30 " gives 30; a null list, an empty text or "abc" leaves ok false, and the default is
        // taken.
        const int v = iValues ? iValues->GetValue(QLatin1String(f.Key)).trimmed().toInt(&ok) : 0;
        this->*f.Field = ok ? v : defaults.*f.Field;
    }
}

void TDBSchedulerSettings::Save(const Ref<IStrings>& iValues) const
{
    for (const TSchedulerField& f : kFields)
        iValues->SetValue(QLatin1String(f.Key), QString::number(this->*f.Field));
}
