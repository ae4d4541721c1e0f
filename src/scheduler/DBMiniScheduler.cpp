/*
 * Turns a range of days and a set of hours into generated hour playlists for one or more stations.
 * Generate first lists the slots of the stations with their templates and lets the user adjust
 * them, then runs one TDBPlaylistGenerator per station over its slots and appends the results to
 * the caller's list. That list is touched only after the last slot is done, so a cancelled
 * adjustment or an exception leaves it as it was.
 */
#include "scheduler/DBMiniScheduler.h"

#include "scheduler/DBPlaylistGenerator.h"

#include "db/intf/DBAccessIntf.h"
#include "db/intf/DBTypes.h"
#include "playlist/intf/PlaylistListIntf.h"

#include "core/ConfigurationIntf.h"
#include "core/Exception.h"
#include "core/FileNameComponent.h"
#include "core/FileRoutines.h"
#include "core/InstanceDataIntf.h"
#include "core/ProgressIndicatorIntf.h"
#include "core/Translate.h"

#include <algorithm>
#include <utility>
#include <vector>

TDBSlotAssignments BuildSlotAssignments(
    const TDBSchedulerParameters& iParameters, const TDBStationAssignments& iAssignments)
{
    TDBSlotAssignments result;
    const bool special = iParameters.Options.Contains(dbsroSpecialAssignment);
    // An invalid first day ends the loop at once, and a last day before the first gives an empty
    // result, which Generate turns into an exception. Hours is a sorted set, so the slots come out
    // in time order.
    for (QDate day = iParameters.FirstDay; day.isValid() && day <= iParameters.LastDay;
         day = day.addDays(1))
        for (const int hour : iParameters.Hours) {
            if (hour < 0 || hour > 23)
                continue;
            const TDateTime slot = EncodeDateTime(day.year(), day.month(), day.day(), hour);
            result.push_back({ slot, iAssignments.At(slot, special) });
        }
    return result;
}

TDateTime MiniSchedulerReferenceSlot(const TDBSchedulerParameters& iParameters)
{
    const QDate& day = iParameters.FirstDay;
    // The set is sorted, so the first hour in range is also the lowest: {-1, 5, 9} gives 5.
    const auto lowest = std::find_if(iParameters.Hours.begin(), iParameters.Hours.end(),
        [](int iHour) { return iHour >= 0 && iHour <= 23; });
    return EncodeDateTime(
        day.year(), day.month(), day.day(), lowest == iParameters.Hours.end() ? 0 : *lowest);
}

QString MiniSchedulerLogFolder(const Ref<IInstanceData>& iInstance)
{
    const Ref<IConfiguration> config = iInstance->GetConfig();
    const QString root = iInstance->GetRootFolder();
    if (!config)
        return root;
    return GetDefaultDirectory(
        [config](const QString& iCategory, const QString& iSection, const QString& iKey,
            const QString& iDefault) {
            return config->ReadString(iCategory, iSection, iKey, iDefault);
        },
        ddMiniSchedulerLog, root);
}

QString MiniSchedulerLogFileName(
    const QString& iFolder, const QString& iDatabaseID, const QString& iStation, TDateTime iTime)
{
    QString folder = iFolder;
    folder.replace(u'\\', u'/');
    // A folder without a slash at its end gets one: C:\Logs becomes C:/Logs/. An empty folder
    // stays empty, since a lone slash would point at the root.
    if (!folder.isEmpty() && !folder.endsWith(u'/'))
        folder += u'/';
    return folder
        + QStringLiteral("MiniSchedulerLog-%1-%2-%3.txt")
              .arg(FileNameComponent(iDatabaseID), FileNameComponent(iStation),
                  FormatDateTime(QStringLiteral("yyyymmdd-hhnnss"), iTime));
}

TDBMiniScheduler::TDBMiniScheduler(Ref<IInstanceData> iInstance, Ref<IDBAccess> iAccess,
    int iSubPlaylist, TDBSchedulerParameters iParameters)
    : fInstance(std::move(iInstance))
    , fAccess(std::move(iAccess))
    , fSubPlaylist(iSubPlaylist)
    , fParameters(std::move(iParameters))
{
}

bool TDBMiniScheduler::Generate(
    const QStringList& iStations, IProgressIndicator* iProgress, TDBSlotPlaylists& oList)
{
    const TDBSubPlaylistInfoArray subPlaylists = fAccess->GetSubPlaylists();
    // An index outside the list falls back to one hour in seconds. The sign is tested before the
    // cast, which would turn -1 into a huge number.
    const double targetDuration
        = fSubPlaylist >= 0 && static_cast<std::size_t>(fSubPlaylist) < subPlaylists.size()
        ? subPlaylists[static_cast<std::size_t>(fSubPlaylist)].TargetDuration
        : 3600;
    const TDBStationInfoArray stations = fAccess->GetStations();
    const auto nameOf = [&](const QString& iStation) {
        for (const TDBStationInfo& s : stations)
            if (s.ID == iStation)
                return s.Name;
        return iStation;
    };
    // Every station's hours (and their adjustment) first, then one counted phase over all
    // of them: a progress window takes one phase per run.
    std::vector<std::pair<QString, TDBSlotAssignments>> runs;
    std::size_t total = 0;
    for (const QString& station : iStations) {
        const TDBStationAssignments tables(fAccess, station, fSubPlaylist);
        TDBSlotAssignments assignments = BuildSlotAssignments(fParameters, tables);
        if (assignments.empty())
            throw Exception(_("No hours selected."));
        if (fParameters.Options.Contains(dbsroAdjustAssignment) && fAdjust
            && !fAdjust(station, assignments))
            return false;
        // Counted after the adjustment, which may have changed the number of slots.
        total += assignments.size();
        runs.emplace_back(station, std::move(assignments));
    }
    const Ref<IProgressIndicatorAccess> progress = iProgress
        ? iProgress->StartProgressWithCount(static_cast<std::int32_t>(total), rmNumber)
        : nullptr;
    TDBSlotPlaylists list;
    for (const auto& [station, assignments] : runs) {
        // One generator serves all slots of the station, so songs placed in an earlier hour count
        // against the separation rules of the later ones.
        TDBPlaylistGenerator generator(fInstance, fAccess, station,
            MiniSchedulerReferenceSlot(fParameters), fLogFileName, fSeed);
        generator.SetScriptFolder(fScriptFolder);
        for (const TDBSlotAssignment& a : assignments) {
            QString caption = FormatDateTime(QStringLiteral("dddddd t"), a.Slot);
            if (iStations.size() > 1)
                caption += QStringLiteral(" - ") + nameOf(station);
            // The step is made before the template check, so a slot without a template still takes
            // its share of the counted phase.
            const Ref<IProgressIndicator> step
                = progress ? progress->CreateProgressIndicator(caption, false, acAlways) : nullptr;
            if (a.Templates[tkHour].isEmpty()) {
                if (step)
                    if (const auto shown = Supports<IBaseProgressIndicatorAccess>(
                            step->StartProgressWithCount(0, rmNone)))
                        shown->SetResult(_("No template"));
                continue;
            }
            const Ref<IPlaylist> playlist
                = generator.GenerateSinglePlaylist(a.Templates[tkHour], a.Templates[tkMusic],
                    a.Templates[tkTransitions], a.Slot, targetDuration, step.get());
            playlist->SetBaseTime(a.Slot);
            list.push_back({ station, a.Slot, playlist });
        }
    }
    oList.insert(oList.end(), list.begin(), list.end());
    return true;
}
