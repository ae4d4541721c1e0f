#pragma once

// TDBSchedulerParametersModel: what the mini scheduler's parameter dialog chooses, without
// widgets: the period (a preset or two days), the hours, the stations and the run
// options, read from and written to the preferences of one database and sub-playlist
// (category "preferences", section "DBScheduler <database ID> SubPlaylist <n>"). Main
// thread.

#include "scheduler/DBMiniScheduler.h"

#include "db/intf/DBTypes.h"

#include "core/Interface.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <set>

class IInstanceData;

enum TDBSchedulerPeriodPreset {
    sppCustom,
    sppToday,
    sppTomorrow,
    sppTodayOneWeek,
    sppTomorrowOneWeek,
    sppNextWeek
};
inline constexpr int kDBSchedulerPeriodPresetCount = 6;

class TDBSchedulerParametersModel {
public:
    TDBSchedulerParametersModel(const Ref<IInstanceData>& iInstance, const QString& iDatabaseID,
        int iSubPlaylist, const QString& iCurrentStation, TDBStationInfoArray iStations,
        int iFirstDayOfWeek);

    static QString PresetCaption(TDBSchedulerPeriodPreset iPreset);
    // The preferences' key of the preset: its name less "spp".
    static QString PresetKey(TDBSchedulerPeriodPreset iPreset);
    // The days of a preset other than Custom, seen from iToday; iFirstDayOfWeek 1 (Monday)
    // to 7 (Sunday). False for Custom.
    static bool PresetDays(TDBSchedulerPeriodPreset iPreset, const QDate& iToday,
        int iFirstDayOfWeek, QDate& oFirst, QDate& oLast);
    // The hours as the dialog shows them: "All hours (0-23)" for every hour, else runs
    // such as "6-9, 12".
    static QString HoursText(const std::set<int>& iHours);
    // The stored text of hours: read limited to 0..23, written with runs.
    static std::set<int> ParseHours(const QString& iText);
    static QString FormatHours(const std::set<int>& iHours);

    const QString& PreferencesSection() const { return fSection; }
    const QString& CurrentStation() const { return fCurrentStation; }
    const TDBStationInfoArray& AvailableStations() const { return fStations; }

    // Reads the preferences and applies the stored preset, seen from iToday.
    void Load(const QDate& iToday);
    // Writes the preferences (only on Start).
    void Store() const;

    TDBSchedulerPeriodPreset Preset() const { return fPreset; }
    // A preset other than Custom sets both days.
    void SetPreset(TDBSchedulerPeriodPreset iPreset, const QDate& iToday);
    const QDate& FirstDay() const { return fFirstDay; }
    const QDate& LastDay() const { return fLastDay; }
    // Either day changed by the user: the other follows when they would cross, and the
    // preset becomes Custom.
    void SetFirstDay(const QDate& iDay);
    void SetLastDay(const QDate& iDay);

    std::set<int> Hours;
    TDBSchedulerRuntimeOptions Options;
    // IDs, in the order of the station list when chosen in the dialog.
    QStringList StationsToSchedule;

    // Exactly the current station is to be scheduled.
    bool OnlyCurrentStation() const;
    // "<name> (current)" for only the current station, else the names joined by ", ".
    QString StationsText() const;
    QString StationName(const QString& iID) const;

    TDBSchedulerParameters Parameters() const;

private:
    Ref<IInstanceData> fInstance;
    QString fSection;
    QString fCurrentStation;
    TDBStationInfoArray fStations;
    int fFirstDayOfWeek;
    TDBSchedulerPeriodPreset fPreset = sppTomorrow;
    QDate fFirstDay;
    QDate fLastDay;
};
