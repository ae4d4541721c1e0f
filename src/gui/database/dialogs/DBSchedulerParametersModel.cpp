/*
 * Holds the settings of a scheduler run and converts them to and from configuration strings. Load
 * reads one section, with a default for each key, and ends by turning the preset into days; Store
 * writes the same keys back. The days themselves are not stored, so a Custom period comes back as
 * today alone. Changing a day by hand makes the preset Custom and keeps the first day from passing
 * the last.
 */
#include "gui/database/dialogs/DBSchedulerParametersModel.h"

#include "core/ConfigurationIntf.h"
#include "core/InstanceDataIntf.h"
#include "core/QuorvaneTypes.h"
#include "core/Translate.h"

#include <array>
#include <utility>

namespace {

const QString kSchedulerParametersCategory = QStringLiteral("preferences");

// Key is the text written to the configuration, Caption the one translated for display. Changing a
// key makes values stored under the old one unknown to Load, which then uses Tomorrow.
struct TSchedulerPresetInfo {
    const char* Key;
    const char* Caption;
};
// Indexed by the preset's value, so the order must match TDBSchedulerPeriodPreset.
const std::array<TSchedulerPresetInfo, kDBSchedulerPeriodPresetCount> kSchedulerPresets { {
    { "Custom", "Custom" },
    { "Today", "Today" },
    { "Tomorrow", "Tomorrow" },
    { "TodayOneWeek", "One week, from today" },
    { "TomorrowOneWeek", "One week, from tomorrow" },
    { "NextWeek", "Next week" },
} };

// The options' keys, in the order of the options.
const std::array<std::pair<TDBSchedulerRuntimeOption, const char*>, 6> kSchedulerOptionKeys { {
    { dbsroPreview, "Preview" },
    { dbsroOverwritePrompt, "OverwritePrompt" },
    { dbsroSpecialAssignment, "SpecialAssignment" },
    { dbsroAdjustAssignment, "AdjustAssignment" },
    { dbsroDebugLog, "DebugLog" },
    { dbsroDebugLogOpen, "DebugLogOpen" },
} };

TSetOfByte SchedulerDayHours()
{
    TSetOfByte hours;
    for (int h = 0; h < 24; ++h)
        hours.set(static_cast<std::size_t>(h));
    return hours;
}

} // namespace

// The first day of the week counts as in QDate, 1 for Monday to 7 for Sunday. Other values become
// Monday, because the search for next week in PresetDays would not end on a weekday that doesn't
// exist.
TDBSchedulerParametersModel::TDBSchedulerParametersModel(const Ref<IInstanceData>& iInstance,
    const QString& iDatabaseID, int iSubPlaylist, const QString& iCurrentStation,
    TDBStationInfoArray iStations, int iFirstDayOfWeek)
    : fInstance(iInstance)
    , fSection(QStringLiteral("DBScheduler %1 SubPlaylist %2").arg(iDatabaseID).arg(iSubPlaylist))
    , fCurrentStation(iCurrentStation)
    , fStations(std::move(iStations))
    , fFirstDayOfWeek(iFirstDayOfWeek >= 1 && iFirstDayOfWeek <= 7 ? iFirstDayOfWeek : 1)
{
}

QString TDBSchedulerParametersModel::PresetCaption(TDBSchedulerPeriodPreset iPreset)
{
    return _(kSchedulerPresets[static_cast<std::size_t>(iPreset)].Caption);
}

QString TDBSchedulerParametersModel::PresetKey(TDBSchedulerPeriodPreset iPreset)
{
    return QString::fromLatin1(kSchedulerPresets[static_cast<std::size_t>(iPreset)].Key);
}

// Both days belong to the period, so a week ends 6 days after its start. Custom returns false and
// leaves oFirst and oLast untouched, which SetPreset relies on.
bool TDBSchedulerParametersModel::PresetDays(TDBSchedulerPeriodPreset iPreset, const QDate& iToday,
    int iFirstDayOfWeek, QDate& oFirst, QDate& oLast)
{
    switch (iPreset) {
    case sppCustom:
        return false;
    case sppToday:
        oFirst = oLast = iToday;
        return true;
    case sppTomorrow:
        oFirst = oLast = iToday.addDays(1);
        return true;
    case sppTodayOneWeek:
        oFirst = iToday;
        oLast = iToday.addDays(6);
        return true;
    case sppTomorrowOneWeek:
        oFirst = iToday.addDays(1);
        oLast = oFirst.addDays(6);
        return true;
    case sppNextWeek:
        // The search starts tomorrow, so a week beginning today is not "next". With Monday as
        // first day, a Wednesday gives days +5 to +11 and a Monday +7 to +13. iToday must be a
        // valid date, or no weekday would match.
        oFirst = iToday.addDays(1);
        while (oFirst.dayOfWeek() != iFirstDayOfWeek)
            oFirst = oFirst.addDays(1);
        oLast = oFirst.addDays(6);
        return true;
    }
    return false;
}

std::set<int> TDBSchedulerParametersModel::ParseHours(const QString& iText)
{
    const TSetOfByte set = StringToSetOfByte(iText, SchedulerDayHours());
    std::set<int> hours;
    for (int h = 0; h < 24; ++h)
        if (set.test(static_cast<std::size_t>(h)))
            hours.insert(h);
    return hours;
}

QString TDBSchedulerParametersModel::FormatHours(const std::set<int>& iHours)
{
    TSetOfByte set;
    // Hours outside the day are left out before the cast, which would turn a negative one into a
    // huge index.
    for (const int h : iHours)
        if (h >= 0 && h <= 23)
            set.set(static_cast<std::size_t>(h));
    return SetOfByteToString(set);
}

QString TDBSchedulerParametersModel::HoursText(const std::set<int>& iHours)
{
    // A full day is recognised by its formatted text, so this literal must stay equal to what
    // SetOfByteToString gives for hours 0 to 23.
    if (FormatHours(iHours) == QLatin1String("0-23"))
        return _("All hours (0-23)");
    return FormatHours(iHours);
}

void TDBSchedulerParametersModel::Load(const QDate& iToday)
{
    // Gives Custom a period to keep, since the SetPreset call at the end doesn't set days for it.
    fFirstDay = fLastDay = iToday;
    const Ref<IConfiguration> config = fInstance ? fInstance->GetConfig() : nullptr;
    const auto read = [&](const QString& iKey, const QString& iDefault) {
        return config ? config->ReadString(kSchedulerParametersCategory, fSection, iKey, iDefault)
                      : iDefault;
    };
    const QString presetKey = read(QStringLiteral("PeriodPreset"), QStringLiteral("Tomorrow"));
    // Stays in force when the stored key matches no preset.
    fPreset = sppTomorrow;
    for (int p = 0; p < kDBSchedulerPeriodPresetCount; ++p)
        if (PresetKey(static_cast<TDBSchedulerPeriodPreset>(p)) == presetKey)
            fPreset = static_cast<TDBSchedulerPeriodPreset>(p);
    Hours = ParseHours(read(QStringLiteral("Hours"), QStringLiteral("0-23")));
    // Empty text stands for the current station, so such a setting follows whichever station is
    // current at the time of loading.
    const QString stations = read(QStringLiteral("Stations"), QString());
    StationsToSchedule = stations.isEmpty() ? QStringList { fCurrentStation }
                                            : stations.split(u',', Qt::SkipEmptyParts);
    Options = {};
    for (const auto& [option, key] : kSchedulerOptionKeys) {
        // These two options are on until the configuration says otherwise; the other four start
        // off.
        const bool byDefault = option == dbsroPreview || option == dbsroOverwritePrompt;
        if (config ? config->ReadOnOff(
                kSchedulerParametersCategory, fSection, QString::fromLatin1(key), byDefault)
                   : byDefault)
            Options.Include(option);
    }
    SetPreset(fPreset, iToday);
}

void TDBSchedulerParametersModel::Store() const
{
    const Ref<IConfiguration> config = fInstance ? fInstance->GetConfig() : nullptr;
    // Without a configuration nothing is kept, and Load falls back to its defaults in the same
    // case.
    if (!config)
        return;
    config->WriteString(
        kSchedulerParametersCategory, fSection, QStringLiteral("PeriodPreset"), PresetKey(fPreset));
    config->WriteString(
        kSchedulerParametersCategory, fSection, QStringLiteral("Hours"), FormatHours(Hours));
    // The current station alone is written as empty text, the form Load expects for it. An empty
    // list joins to the same text, so it also loads as the current station.
    config->WriteString(kSchedulerParametersCategory, fSection, QStringLiteral("Stations"),
        OnlyCurrentStation() ? QString() : StationsToSchedule.join(u','));
    for (const auto& [option, key] : kSchedulerOptionKeys)
        config->WriteOnOff(kSchedulerParametersCategory, fSection, QString::fromLatin1(key),
            Options.Contains(option));
}

void TDBSchedulerParametersModel::SetPreset(TDBSchedulerPeriodPreset iPreset, const QDate& iToday)
{
    fPreset = iPreset;
    // Choosing Custom keeps the days shown so far, as PresetDays doesn't touch them.
    PresetDays(iPreset, iToday, fFirstDayOfWeek, fFirstDay, fLastDay);
}

// The last day is pulled along if it would fall before the new first day; SetLastDay does the
// reverse. The period thus covers at least one day.
void TDBSchedulerParametersModel::SetFirstDay(const QDate& iDay)
{
    fFirstDay = iDay;
    if (fLastDay < fFirstDay)
        fLastDay = fFirstDay;
    fPreset = sppCustom;
}

void TDBSchedulerParametersModel::SetLastDay(const QDate& iDay)
{
    fLastDay = iDay;
    if (fFirstDay > fLastDay)
        fFirstDay = fLastDay;
    fPreset = sppCustom;
}

bool TDBSchedulerParametersModel::OnlyCurrentStation() const
{
    return StationsToSchedule.size() == 1 && StationsToSchedule.first() == fCurrentStation;
}

QString TDBSchedulerParametersModel::StationName(const QString& iID) const
{
    for (const TDBStationInfo& s : fStations)
        if (s.ID == iID)
            return s.Name;
    // A stored station that is no longer in the list is shown by its ID.
    return iID;
}

QString TDBSchedulerParametersModel::StationsText() const
{
    if (OnlyCurrentStation())
        return StationName(fCurrentStation) + u' ' + _("(current)");
    QStringList names;
    for (const QString& id : StationsToSchedule)
        names << StationName(id);
    return names.join(QStringLiteral(", "));
}

// Options are those of the last Load or btnOkClick; the form's GetParameters replaces them with
// the current ticks.
TDBSchedulerParameters TDBSchedulerParametersModel::Parameters() const
{
    TDBSchedulerParameters p;
    p.FirstDay = fFirstDay;
    p.LastDay = fLastDay;
    p.Hours = Hours;
    p.Options = Options;
    return p;
}
