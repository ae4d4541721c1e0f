/*
 * Fills a run of hourly slots with playlists. DoExecute gathers the database access, the template
 * names and the station's assignments, builds the list of slots, drops the leading ones that are
 * already scheduled, and then generates and saves the rest one by one with a single generator.
 * Hours without an hour template are skipped, and errors or underruns are logged and summed up but
 * do not stop the run. Exceptions are not caught here, so one ends the run at that hour.
 */
#include "scheduler/actions/DBGeneratePlaylistsAction.h"

#include "scheduler/DBMiniScheduler.h"
#include "scheduler/DBPlaylistGenerator.h"
#include "scheduler/DBStationAssignments.h"

#include "db/BaseDBConnection.h"
#include "db/intf/DBAccessIntf.h"
#include "db/intf/TemplateAssignment.h"
#include "playlist/intf/PlaylistListIntf.h"
#include "playlist/intf/PlaylistVersionInfoIntf.h"

#include "core/ClassAttributes.h"
#include "core/ConfigurationIntf.h"
#include "core/DateTimeRoutines.h"
#include "core/Exception.h"
#include "core/FileNameComponent.h"
#include "core/FileRoutines.h"
#include "core/InstanceDataIntf.h"
#include "core/PersistentAttributes.h"
#include "core/PersistentStorageIntf.h"
#include "core/SystemLogIntf.h"
#include "core/Translate.h"

#include <QDate>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <vector>

namespace {

constexpr long long kMsPerHour = 3600000;
constexpr double kMsPerDay = 86400000.0;

// The start of the hour that holds iTime, to the millisecond.
TDateTime HourStart(TDateTime iTime)
{
    // Rounded, not cut: a time that should be 11:00 but lies a hair below it in floating point
    // would otherwise fall back to 10:00.
    const long long ms = std::llround(iTime * kMsPerDay);
    // 10:37 is 2220000 ms past the hour, which is taken off to give 10:00. Adding an hour and
    // taking the remainder again keeps it from being negative for times below zero: -1 ms gives
    // 3599999 and so the hour that starts at -3600000.
    return double(ms - ((ms % kMsPerHour) + kMsPerHour) % kMsPerHour) / kMsPerDay;
}

} // namespace

const TClassInfo& TDBGeneratePlaylistsAction::ClassInfo()
{
    using T = TDBGeneratePlaylistsAction;
    static const TClassInfo sInfo = TClassInfo::Of<T, TBaseDBAction>("TDBGeneratePlaylistsAction",
        Attributes(ClassIDAttribute("DatabaseGeneratePlaylists"),
            ClassCategoryAttribute("Database"), ClassDescriptionAttribute("Generate playlists"),
            PersistentFields(Field(&T::fHours, PersistentIntegerAttribute("Hours", 1)),
                Field(&T::fIncludeCurrent, PersistentBooleanAttribute("IncludeCurrent", false)),
                Field(&T::fOverwrite, PersistentBooleanAttribute("Overwrite", false)),
                Field(&T::fOverwriteErrors, PersistentBooleanAttribute("OverwriteErrors", false)),
                Field(&T::fDebugLog, PersistentBooleanAttribute("DebugLog", false)))));
    return sInfo;
}

TDBGeneratePlaylistsAction::TDBGeneratePlaylistsAction(const Ref<IInstanceData>& iInstance)
    : TBaseDBAction(iInstance)
{
    fHours = 1;
}

HRESULT TDBGeneratePlaylistsAction::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IDBGeneratePlaylistsAction>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TBaseDBAction::QueryInterface(iIID, oObject);
}

QString TDBGeneratePlaylistsAction::LogFileName(
    const QString& iFolder, const QString& iDatabaseID, const QString& iStation, TDateTime iTime)
{
    return MiniSchedulerLogFileName(iFolder, iDatabaseID, iStation, iTime);
}

void TDBGeneratePlaylistsAction::DoExecute(std::int32_t, std::int32_t iTimeOffset)
{
    const std::int32_t hours = fHours;
    if (hours <= 0)
        return;
    const auto log = [&](TLogCategory iCategory, const QString& iText) {
        if (const Ref<ISystemLog> systemLog = fInstance->GetSystemLog())
            systemLog->Log(iCategory, iText, {}, false);
    };

    const Ref<IDatabase> database = GetDatabase();
    // The cast also gives null for a null database, so a missing one raises the same error as one
    // of another type.
    auto* connection = dynamic_cast<TBaseDBConnection*>(database.get());
    if (!connection)
        throw Exception(_("Invalid database type"));
    const Ref<IDBAccess> access = connection->CreateAccess(true);
    const QString station = connection->GetDefaultStation();
    const QString caption = connection->GetCaption();

    const TDBSubPlaylistInfoArray subPlaylists = access->GetSubPlaylists();
    if (subPlaylists.empty())
        throw Exception(
            _("%1: The database has no sub-playlists to generate playlists for").arg(caption));
    // An index out of range is moved to the nearest sub-playlist: of three, 5 becomes 2 and -1
    // becomes 0. The check for an empty list has to come first, as the upper bound would otherwise
    // be -1, below the lower one.
    const int subPlaylist
        = std::clamp<int>(GetSubPlaylist(), 0, static_cast<int>(subPlaylists.size()) - 1);
    const double targetDuration
        = subPlaylists[static_cast<std::size_t>(subPlaylist)].TargetDuration;

    // Template names by ID, one map for each template kind. They serve the log text only;
    // generation works with the IDs.
    std::array<std::map<QString, QString>, 3> names;
    for (std::size_t k = 0; k < std::size_t(kTemplateKindCount); ++k) {
        const QString kind = TemplateKindPath(static_cast<TDBTemplateKind>(k));
        const Ref<IPersistentStorage> list = access->ProcessRequestForStation(QStringLiteral("GET"),
            QStringLiteral("/templates/%1/items").arg(kind), station, nullptr, nullptr, nullptr);
        // A kind without a list, or whose answer is no array, leaves its map empty, and its
        // templates are then logged with an empty name.
        if (const Ref<IPersistentArray> array = list ? list->AsArray() : nullptr)
            for (int i = 0; i < array->GetCount(); ++i) {
                const Ref<IPersistentObject> object = array->GetItem(i)->AsObject();
                names[k][object->FindString(QStringLiteral("ID"), QString())]
                    = object->FindString(QStringLiteral("Name"), QString());
            }
    }
    const TDBStationAssignments tables(access, station, subPlaylist);

    // Both offsets are in seconds and are turned into days here. The hour is cut after adding
    // them, so at 10:37 an offset of 1800 leads to 11:00.
    TDateTime first
        = HourStart(fInstance->FakeNow() + AddOffsets(GetTimeOffset(), iTimeOffset) / 86400.0);
    // Without the current hour the run begins one later: 10:37 gives 10:00 above and 11:00 here.
    // The second HourStart removes the rounding error of 1/24.
    if (!fIncludeCurrent)
        first = HourStart(first + 1.0 / 24);

    // Stays empty without the debug option. The name takes the real clock, while the slots follow
    // the instance's own time.
    QString logFile;
    if (fDebugLog) {
        const QString folder = MiniSchedulerLogFolder(fInstance);
        logFile = LogFileName(folder, connection->GetDatabaseID(), station, Now());
    }

    const auto stored = [&](TDateTime iSlot) {
        Ref<IPlaylistVersionInfo> version;
        return access->GetPlaylist(iSlot, station, subPlaylist, version);
    };
    // The slots of the run, an hour apart from the first, each the start of its hour to the
    // millisecond (an hour 0 is the whole day). An hour that the local clock skips in spring
    // has no slot: the playout steps over it too. The hour that autumn repeats is one slot,
    // the one the playout loads both times.
    std::vector<TDateTime> runSlots;
    runSlots.reserve(static_cast<std::size_t>(hours));
    // The index runs on past a skipped hour, so the run still gets its full number of slots: three
    // hours from 01:00 with 02:00 skipped are 01:00, 03:00 and 04:00. Each slot is reckoned from
    // the first one, so rounding errors do not add up.
    for (std::int32_t i = 0; static_cast<std::int32_t>(runSlots.size()) < hours; ++i)
        if (const TDateTime slot = HourStart(first + i / 24.0); !IsSkippedLocalTime(slot))
            runSlots.push_back(slot);

    // The leading run of scheduled hours; a playlist that is to be regenerated for its
    // errors ends it, or the option would never reach the hours at the front.
    const auto isScheduled = [&](TDateTime iSlot) {
        const Ref<IPlaylist> existing = stored(iSlot);
        return existing->GetCount() > 0
            && !(fOverwriteErrors && existing->ErrorCheck(nullptr, nullptr) > 0);
    };
    // With overwriting on, nothing is stepped over. Otherwise, if 10:00 and 11:00 of a run from
    // 10:00 to 13:00 are scheduled, the count is 2 and the run shrinks to 12:00 and 13:00; no
    // later hours are added in their place.
    std::size_t scheduled = 0;
    if (!fOverwrite)
        while (scheduled < runSlots.size() && isScheduled(runSlots[scheduled]))
            ++scheduled;
    log(lcInfo, _("%1: Initializing Mini Scheduler").arg(caption));
    if (scheduled > 0) {
        log(lcInfo,
            _("%1: %2 hours are already scheduled, advancing...").arg(caption).arg(scheduled));
        runSlots.erase(runSlots.begin(), runSlots.begin() + static_cast<std::ptrdiff_t>(scheduled));
    }
    // All hours were scheduled, and front() below needs at least one slot.
    if (runSlots.empty())
        return;

    // Made only after the leading hours are gone, so that it starts from the first slot still to
    // be looked at.
    TDBPlaylistGenerator generator(fInstance, access, station, runSlots.front(), logFile);
    std::int32_t problems = 0, totalErrors = 0, totalUnderruns = 0;
    for (const TDateTime slot : runSlots) {
        const QString slotText = FormatDateTime(QStringLiteral("ddddd t"), slot);
        // Asked again for each slot, because the leading run ends at the first gap: with 10:00
        // free and 11:00 scheduled, 11:00 is still in the list and must be kept.
        if (!fOverwrite) {
            const Ref<IPlaylist> existing = stored(slot);
            if (existing->GetCount() > 0) {
                if (fOverwriteErrors && existing->ErrorCheck(nullptr, nullptr) > 0) {
                    log(lcInfo,
                        _("%1: Playlist for %2 already exists, but has errors, re-generating")
                            .arg(caption, slotText));
                } else {
                    log(lcInfo,
                        _("%1: Playlist for %2 already exists, skipping").arg(caption, slotText));
                    continue;
                }
            }
        }
        const TDBSlotTemplates ids = tables.At(slot, false);
        // Only the hour template is required; empty music or transition IDs are passed on to the
        // generator as they are.
        if (ids[tkHour].isEmpty()) {
            log(lcInfo, _("%1: No hour template set for %2, skipping").arg(caption, slotText));
            continue;
        }
        const auto nameOf = [&](std::size_t iKind) {
            // Looked up with find, so an unknown ID gives an empty name and adds no entry.
            const auto found = names[iKind].find(ids[iKind]);
            return found == names[iKind].end() ? QString() : found->second;
        };
        log(lcInfo,
            _("%1: Generating playlist for %2 with hour template \"%3\", music template \"%4\", "
              "transition template \"%5\"")
                .arg(caption, slotText, nameOf(tkHour), nameOf(tkMusic), nameOf(tkTransitions)));
        const Ref<IPlaylist> playlist = generator.GenerateSinglePlaylist(
            ids[tkHour], ids[tkMusic], ids[tkTransitions], slot, targetDuration, nullptr);
        // Saved before the next hour is begun and before the errors are counted, so a playlist
        // with errors is stored too.
        access->SavePlaylist(station, slot, subPlaylist, playlist);
        const std::int32_t errors = playlist->GetErrorCount();
        const std::int32_t underruns = playlist->GetUnderrunCount();
        if (errors > 0)
            log(lcWarning, _("Playlist has %1 errors").arg(errors));
        if (underruns > 0)
            log(lcWarning, _("Playlist has %1 underruns").arg(underruns));
        if (errors > 0 || underruns > 0) {
            // Counts playlists, not faults: one with 2 errors and one with 1 error and 1 underrun
            // give 2 playlists, 3 errors and 1 underrun.
            ++problems;
            totalErrors += errors;
            totalUnderruns += underruns;
        }
    }
    if (problems > 0)
        log(lcWarning,
            _("%1 generated playlists had errors or underruns (total errors: %2, total "
              "underruns: %3)")
                .arg(problems)
                .arg(totalErrors)
                .arg(totalUnderruns));
}
