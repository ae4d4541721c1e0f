#pragma once

// The mini scheduler: the hour playlists of chosen days and hours for one or more
// stations, each hour from the templates its station's weekly assignment gives it,
// gathered into a list for a preview and a batch save (SaveSlotPlaylists). Nothing is
// stored here.
//
// Threads: the caller's.

#include "scheduler/DBStationAssignments.h"

#include "db/intf/DBSlotPlaylists.h"

#include "core/EnumSet.h"
#include "core/Interface.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>
#include <set>

class IDBAccess;
class IInstanceData;
class IProgressIndicator;

enum TDBSchedulerRuntimeOption {
    dbsroPreview,
    dbsroOverwritePrompt,
    dbsroSpecialAssignment,
    dbsroAdjustAssignment,
    dbsroDebugLog,
    dbsroDebugLogOpen
};
using TDBSchedulerRuntimeOptions = TSet<TDBSchedulerRuntimeOption>;

struct TDBSchedulerParameters {
    QDate FirstDay;
    QDate LastDay;
    std::set<int> Hours; // 0 to 23
    TDBSchedulerRuntimeOptions Options;
};

// The hours of the days from the first to the last day that the parameters select, in
// time order, each with the templates of the station's assignment.
TDBSlotAssignments BuildSlotAssignments(
    const TDBSchedulerParameters& iParameters, const TDBStationAssignments& iAssignments);

// The first day at the lowest selected hour (the first day's midnight without hours).
TDateTime MiniSchedulerReferenceSlot(const TDBSchedulerParameters& iParameters);

// The folder of the debug logs: the default directory "MiniSchedulerLog" of the
// instance's configuration, else the instance's root folder.
QString MiniSchedulerLogFolder(const Ref<IInstanceData>& iInstance);
// A run's debug log: iFolder, then "MiniSchedulerLog-<database ID>-<station>-
// <yyyymmdd-hhnnss>.txt", the names reduced to characters that stay in one path component.
QString MiniSchedulerLogFileName(
    const QString& iFolder, const QString& iDatabaseID, const QString& iStation, TDateTime iTime);

class TDBMiniScheduler {
public:
    // Lets the user change a station's assignments; false ends the run.
    using TAdjust = std::function<bool(const QString& iStation, TDBSlotAssignments& ioAssignments)>;

    TDBMiniScheduler(Ref<IInstanceData> iInstance, Ref<IDBAccess> iAccess, int iSubPlaylist,
        TDBSchedulerParameters iParameters);

    // Asked with dbsroAdjustAssignment, once per station.
    void SetAdjust(TAdjust iAdjust) { fAdjust = std::move(iAdjust); }
    // The generator's log (empty: none).
    void SetLogFileName(const QString& iName) { fLogFileName = iName; }
    // Makes the picks repeatable (tests, benchmarks).
    void SetSeed(std::uint64_t iSeed) { fSeed = iSeed; }
    // The folder post-processing scripts must lie in.
    void SetScriptFolder(const QString& iFolder) { fScriptFolder = iFolder; }

    // Generates the hours of the stations, in order, into oList. Raises "No hours
    // selected." when a station gets no slot, and the generator's errors; false when the
    // adjustment was cancelled. Every station's hours are worked out and adjusted before
    // the first is generated. iProgress (may be null) gets one counted phase over the
    // slots of all stations, a step per slot captioned "dddddd t", with " - <station name>" for
    // more than one station; a slot without hour template shows the result "No template" and is
    // skipped.
    bool Generate(
        const QStringList& iStations, IProgressIndicator* iProgress, TDBSlotPlaylists& oList);

private:
    Ref<IInstanceData> fInstance;
    Ref<IDBAccess> fAccess;
    int fSubPlaylist;
    TDBSchedulerParameters fParameters;
    TAdjust fAdjust;
    QString fLogFileName;
    QString fScriptFolder;
    std::optional<std::uint64_t> fSeed;
};
