/*
 * Builds a playlist from hourly database playlists and gives it to a playlist target. Put passes
 * PutPlaylist two callables, one for the playback control and one for GetDatabasePlaylist, which
 * works out the first hour, loads each hour from the database, runs the steps chosen by the
 * options on it and appends it to one result. The order of these steps matters, as each works on
 * what the one before left in the hour. Failures while updating advertising or saving are logged
 * and loading goes on, whereas a missing database or playlist throws.
 */
#include "playout/actions/DatabaseActions.h"

#include "app/DatabaseListIntf.h"
#include "playlist/intf/ContainerItemIntf.h"
#include "playout/PlayoutIntf.h"

#include "core/BugReport.h"
#include "core/ClassAttributes.h"
#include "core/ConfigurationIntf.h"
#include "core/DateTimeRoutines.h"
#include "core/Exception.h"
#include "core/FactoryIntf.h"
#include "core/InstanceDataIntf.h"
#include "core/ModuleListIntf.h"
#include "core/PersistentAttributes.h"
#include "core/QuorvaneTypes.h"
#include "core/SystemLogIntf.h"
#include "core/Translate.h"
#include "core/UpdateScope.h"
#include "scripting/intf/ScriptingModuleIntf.h"

#include <cmath>

// The names and the descriptions are parallel lists of eleven entries, matched by position; a new
// option needs an entry at the same place in both.
template <> const TEnumTypeInfo& EnumTypeInfo<TDatabasePlaylistActionOption>()
{
    static const TEnumTypeInfo kInfo {
        "TDatabasePlaylistActionOption",
        "pao",
        { "paoNextPlaylist", "paoFixedTime", "paoSoftFixedTime", "paoFixedTimeDummy",
            "paoSkipToCurrentTime", "paoUpdateAdvertising", "paoUpdateAdvertisingSave",
            "paoRemoveEmptyAdvertising", "paoErrorIfEmpty", "paoErrorIfPostprocessingFails",
            "paoSystemLogWarnings" },
        { "Load the playlist for the next hour (instead of the current hour)",
            "Set fixed time on first element", "Use soft fixed time",
            "Use an extra Dummy element for fixed time", "Skip to current time",
            "Update advertising", "If advertising was updated, save playlist to database",
            "Remove empty advertising containers", "Report an error if the playlist is empty",
            "Report an error if the postprocessing script fails",
            "Report error and underrun count to System Log" },
        {},
    };
    return kInfo;
}

namespace {

// A TDateTime counts days, so one hour is 1/24.
constexpr TDateTime kHour = 1.0 / 24;

// Drops the text when there is no instance or it has no system log, so callers need not check for
// either.
void Log(const Ref<IInstanceData>& iInstance, TLogCategory iCategory, const QString& iText)
{
    if (const Ref<ISystemLog> log = iInstance ? iInstance->GetSystemLog() : Ref<ISystemLog>())
        log->Log(iCategory, iText, {}, false);
}

} // namespace

const TClassInfo& TBaseDatabaseAction::ClassInfo()
{
    static const TClassInfo sInfo = TClassInfo::Of<TBaseDatabaseAction, TBaseAction>(
        "TBaseDatabaseAction",
        Attributes(PersistentFields(
            Field(&TBaseDatabaseAction::fDatabaseID, PersistentStringAttribute("DatabaseID", "")),
            Field(&TBaseDatabaseAction::fSubPlaylist,
                PersistentIntegerAttribute("SubPlaylist", 0)))));
    return sInfo;
}

HRESULT TBaseDatabaseAction::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IDatabaseAction>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TBaseAction::QueryInterface(iIID, oObject);
}

// With an ID set, only the database of that ID will do: if it is not found, the call throws
// instead of falling back to another one. Without an ID the list is searched for an enabled
// database. A missing list ends in the same exceptions, so the result is never null.
Ref<IDatabase> TBaseDatabaseAction::GetDatabase()
{
    const QString id = GetDatabaseID();
    const Ref<IDatabaseList> list = fInstance->GetDatabases();
    if (list) {
        TReadScope read(list.get());
        if (!id.isEmpty()) {
            if (Ref<IDatabase> database = list->FindByUniqueID(id))
                return database;
        } else {
            // The first enabled database in list order wins; null entries are passed over.
            for (std::int32_t i = 0; i < list->GetCount(); ++i)
                if (Ref<IDatabase> database = list->GetItem(i); database && database->GetEnabled())
                    return database;
        }
    }
    if (!id.isEmpty())
        throw Exception(_("Unknown database: %1").arg(id));
    throw Exception(_("No active database connection found."));
}

const TClassInfo& TBaseDatabasePlaylistAction::ClassInfo()
{
    using T = TBaseDatabasePlaylistAction;
    static const TClassInfo sInfo
        = TClassInfo::Of<T, TBaseDatabaseAction>("TBaseDatabasePlaylistAction",
            Attributes(PersistentFields(Field(&T::fHours, PersistentIntegerAttribute("Hours", 1)),
                Field(&T::fPlaylistOptions,
                    PersistentEnumSetAttribute("PlaylistOptions", "PlaylistOption", "")),
                Field(&T::fPostprocessingScript,
                    PersistentStringAttribute("PostprocessingScript", "")))));
    return sInfo;
}

TBaseDatabasePlaylistAction::TBaseDatabasePlaylistAction(const Ref<IInstanceData>& iInstance)
    : TBaseDatabaseAction(iInstance)
{
    // Has to agree with the default given for "Hours" in the class info.
    fHours = 1;
}

HRESULT TBaseDatabasePlaylistAction::QueryInterface(const TGUID& iIID, void** oObject)
{
    if (QueryInterfaceOf<IDatabasePlaylistAction>(this, iIID, oObject) == S_OK)
        return S_OK;
    return TBaseDatabaseAction::QueryInterface(iIID, oObject);
}

void TBaseDatabasePlaylistAction::SetPlaylistOptions(TDatabasePlaylistActionOptions iValue)
{
    UpdateFieldDefault(fPlaylistOptions, iValue);
}

// Nothing is looked up or loaded until PutPlaylist calls the lambdas. They capture the parameters
// by reference, so they must not be kept beyond this call.
void TBaseDatabasePlaylistAction::Put(
    TPlaylistTarget iTarget, std::int32_t iDefaultPlaylist, std::int32_t iTimeOffset)
{
    PutPlaylist(
        iTarget, [&] { return GetActionPlaybackControl(*this, iDefaultPlaylist); },
        [&] { return GetDatabasePlaylist(iTimeOffset); });
}

// The result holds GetHours() database hours in one playlist; with zero or fewer hours the loop
// does not run and the result stays empty. An exception in any hour abandons the hours already
// loaded.
Ref<IPlaylist> TBaseDatabasePlaylistAction::GetDatabasePlaylist(std::int32_t iTimeOffset)
{
    const TDatabasePlaylistActionOptions options = GetPlaylistOptions();
    const std::int32_t offset = AddOffsets(iTimeOffset, GetTimeOffset());
    // The offset is in seconds, hence 86400 to a day. At 14:20 an offset of 3000 gives 15:10 and
    // so the 15:00 slot; paoNextPlaylist makes that 16:00.
    const TDateTime time = fInstance->FakeNow() + offset / 86400.0;
    TDateTime slot = TruncateToHour(time);
    if (options.Contains(paoNextPlaylist))
        slot += kHour;
    const TDateTime firstSlot = slot;

    const Ref<IPlaylist> result = fInstance->GetFactory()->CreatePlaylist();
    if (!result)
        throw Exception(QStringLiteral("No playlist can be created"));
    const std::int32_t hours = GetHours();
    for (std::int32_t h = 0; h < hours; ++h) {
        // Steps over hours that the local clock leaves out. Where it jumps from 02:00 to 03:00,
        // two hours from 01:00 on load 01:00 and 03:00: a skipped hour does not use up a turn of
        // the outer loop. The guard ends the search after 24 steps.
        for (int guard = 0; guard < 24 && IsSkippedLocalTime(slot); ++guard)
            slot += kHour;
        const Ref<IDatabase> database = GetDatabase();
        const Ref<IDatabasePlaylistSource> source = Supports<IDatabasePlaylistSource>(database);
        if (!source)
            throw Exception(_("Invalid database type"));
        const Ref<IPlaylist> hour = source->GetPlaylist(slot, GetSubPlaylist());
        if (!hour)
            throw Exception(_("The database returned no playlist"));
        // Comes before the removal of empty containers, so that one filled by the update is kept.
        // It also saves the hour, if asked to, before the removal, the fixed time and the script
        // change it; those changes are for this playout only.
        if (options.Contains(paoUpdateAdvertising))
            UpdateAdvertising(database, hour, slot);
        if (options.Contains(paoRemoveEmptyAdvertising))
            RemoveEmptyAdvertising(hour);
        // After the removal, so that the fixed time goes to an item that stays in the hour.
        if (options.Contains(paoFixedTime))
            SetFixedTime(hour, slot);
        if (!GetPostprocessingScript().isEmpty())
            RunPostprocessingScript(hour);
        // Counted last, so the figures include what the script did.
        if (options.Contains(paoSystemLogWarnings))
            LogWarnings(hour);
        result->Append(Ref<IBaseList>(hour), true);
        slot += kHour;
    }
    // Looks at the joined result: a single empty hour among filled ones is no error.
    if (options.Contains(paoErrorIfEmpty) && result->GetCount() == 0)
        throw EMessage(_("The retrieved database playlist is empty."));
    if (options.Contains(paoSkipToCurrentTime))
        SkipToCurrentTime(result, firstSlot);
    return result;
}

// Works on the hour in place. If the module is missing or throws, a warning and a bug report are
// written and the save is left out, but the hour is still used.
void TBaseDatabasePlaylistAction::UpdateAdvertising(
    const Ref<IDatabase>& iDatabase, const Ref<IPlaylist>& iHour, TDateTime iSlot)
{
    // Declared outside the try block because the decision to save needs it afterwards.
    std::int32_t changed = 0;
    try {
        const Ref<IModuleList> modules = fInstance->GetModules();
        if (!modules)
            throw Exception(QStringLiteral("Module not found"));
        const Ref<IAdvertisingModule> module
            = Supports<IAdvertisingModule>(modules->Find(IAdvertisingModule::IID, true));
        if (!module)
            throw Exception(QStringLiteral("Module not found"));
        std::int32_t inspected = 0;
        QStringList messages;
        module->UpdatePlaylistAdvertising(iHour, inspected, changed, messages);
        for (const QString& message : messages)
            Log(fInstance, lcError, message);
        Log(fInstance, lcInfo,
            _("Advertising containers inspected: %1, changed: %2").arg(inspected).arg(changed));
    } catch (...) {
        Log(fInstance, lcWarning, _("Error updating advertising: %1").arg(CurrentExceptionText()));
        SaveBugReport(fInstance, false, CurrentExceptionText());
        return;
    }
    // An hour without changed containers is not written back, even with the save option set.
    if (!GetPlaylistOptions().Contains(paoUpdateAdvertisingSave) || changed < 1)
        return;
    try {
        const Ref<IDatabasePlaylistStore> store = Supports<IDatabasePlaylistStore>(iDatabase);
        if (!store)
            throw Exception(_("Invalid database type"));
        store->SavePlaylist(iSlot, GetSubPlaylist(), iHour);
    } catch (...) {
        Log(fInstance, lcWarning, _("Error saving playlist: %1").arg(CurrentExceptionText()));
        SaveBugReport(fInstance, false, CurrentExceptionText());
    }
}

// Only the two advertising container types can count as empty; other items stay.
void TBaseDatabasePlaylistAction::RemoveEmptyAdvertising(const Ref<IPlaylist>& iHour)
{
    TUpdateScope update(iHour.get());
    std::int32_t i = 0;
    while (i < iHour->GetCount()) {
        const Ref<IPlaylistItem> item = iHour->GetItem(i);
        bool empty = false;
        if (const auto ad = Supports<IAdContainerPlaylistItem>(item))
            empty = ad->IsContentEmpty();
        else if (const auto region = Supports<IAdRegionContainerPlaylistItem>(item))
            empty = region->IsContentEmpty();
        // After a deletion the next item has moved to index i, so i stays. If Delete refuses, i
        // moves on, which keeps the loop from hanging on that item.
        if (empty && iHour->Delete(i))
            continue;
        ++i;
    }
    update.End();
}

// An empty hour is left alone, without even a dummy, so paoErrorIfEmpty can still detect it.
void TBaseDatabasePlaylistAction::SetFixedTime(const Ref<IPlaylist>& iHour, TDateTime iSlot)
{
    if (iHour->GetCount() == 0)
        return;
    const TDatabasePlaylistActionOptions options = GetPlaylistOptions();
    // The dummy goes in at index 0, so it becomes the first item below and takes the fixed time in
    // place of the hour's own first item. Its title can be set in the configuration; the
    // translated text is the default.
    if (options.Contains(paoFixedTimeDummy)) {
        const Ref<IPlaylistItem> dummy = fInstance->GetFactory()->CreateDummyPlaylistItem();
        if (!dummy)
            throw Exception(QStringLiteral("No dummy item can be made"));
        QString title = _("Top of the hour");
        if (const Ref<IConfiguration> config = fInstance->GetConfig())
            title = config->ReadString(QStringLiteral("Quorvane"), QStringLiteral("Options"),
                QStringLiteral("FixTimeDummyTitle"), title);
        dummy->SetTitle(title);
        iHour->Insert(0, Ref<IInterface>(dummy));
    }
    const Ref<IPlaylistItem> first = iHour->GetItem(0);
    first->SetTiming(options.Contains(paoSoftFixedTime) ? timSoft : timHard);
    // Keeps only the time of day, as a fraction of a day: for a 14:00 slot 14/24, about 0.583.
    first->SetFixTime(iSlot - std::floor(iSlot));
}

// A failure is logged in either case; paoErrorIfPostprocessingFails decides whether it also ends
// the whole load or the hour goes on as the script left it.
void TBaseDatabasePlaylistAction::RunPostprocessingScript(const Ref<IPlaylist>& iHour)
{
    try {
        const Ref<IModuleList> modules = fInstance->GetModules();
        if (!modules)
            throw Exception(QStringLiteral("Module not found"));
        const Ref<IScriptingModule> scripting
            = Supports<IScriptingModule>(modules->Find(IScriptingModule::IID, true));
        if (!scripting)
            throw Exception(QStringLiteral("Module not found"));
        scripting->RunScript(GetPostprocessingScript(), QString(), iHour);
    } catch (...) {
        Log(fInstance, lcError, CurrentExceptionText());
        if (GetPlaylistOptions().Contains(paoErrorIfPostprocessingFails))
            throw;
    }
}

void TBaseDatabasePlaylistAction::LogWarnings(const Ref<IPlaylist>& iHour)
{
    if (const std::int32_t errors = iHour->GetErrorCount(); errors >= 1)
        Log(fInstance, lcWarning, _("Playlist has %1 errors").arg(errors));
    if (const std::int32_t underruns = iHour->GetUnderrunCount(); underruns >= 1)
        Log(fInstance, lcWarning, _("Playlist has %1 underruns").arg(underruns));
}

// Finds the first normal, realtime, non-overflow item that starts after now and skips what lies
// before its predecessor.
void TBaseDatabasePlaylistAction::SkipToCurrentTime(
    const Ref<IPlaylist>& iResult, TDateTime iFirstSlot)
{
    iResult->SetBaseTime(iFirstSlot);
    const TDateTime now = fInstance->FakeNow();
    TUpdateScope update(iResult.get());
    std::int32_t found = -1;
    for (std::int32_t i = 0; i < iResult->GetCount() && found < 0; ++i) {
        const Ref<IPlaylistItemMetadata> metadata = iResult->GetMetadata(i);
        const TPlaylistItemStatusFlags flags = metadata->GetStatusFlags();
        if (metadata->GetState() == pisNormal && flags.Contains(pisfRealtime)
            && !flags.Contains(pisfOverflow) && metadata->GetStartTime(sttCalculated) > now)
            found = i;
    }
    // The item just before the found one stays, as it is the one due now. With starts at 10:00,
    // 10:04 and 10:09 and now 10:06, found is 2 and only item 0 is skipped. If found is -1 or 0,
    // nothing is.
    for (std::int32_t i = 0; i + 1 < found; ++i)
        iResult->GetMetadata(i)->SetState(pisSkipped);
    update.End();
}

// This action is an instance of a class template, so its class info is an explicit specialisation;
// the ones below follow the same pattern with their own class ID and description.
template <> const TClassInfo& TDatabaseLoadPlaylistAction::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TDatabaseLoadPlaylistAction, TBaseDatabasePlaylistAction>(
            "TDatabaseLoadPlaylistAction",
            Attributes(ClassIDAttribute("DatabaseLoadPlaylist"), ClassCategoryAttribute("Database"),
                ClassDescriptionAttribute("Load database playlist")));
    return sInfo;
}

template <> const TClassInfo& TDatabaseLoadAndPlayPlaylistAction::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TDatabaseLoadAndPlayPlaylistAction, TBaseDatabasePlaylistAction>(
            "TDatabaseLoadAndPlayPlaylistAction",
            Attributes(ClassIDAttribute("DatabaseLoadAndPlayPlaylist"),
                ClassCategoryAttribute("Database"),
                ClassDescriptionAttribute("Load and play database playlist")));
    return sInfo;
}

// No fields are registered here: the hours, options and script come from the parent class named in
// Of.
template <> const TClassInfo& TDatabaseInsertPlaylistAction::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TDatabaseInsertPlaylistAction, TBaseDatabasePlaylistAction>(
            "TDatabaseInsertPlaylistAction",
            Attributes(ClassIDAttribute("DatabaseInsertPlaylist"),
                ClassCategoryAttribute("Database"),
                ClassDescriptionAttribute("Insert database playlist")));
    return sInfo;
}

template <> const TClassInfo& TDatabaseInsertAndPlayPlaylistAction::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TDatabaseInsertAndPlayPlaylistAction, TBaseDatabasePlaylistAction>(
            "TDatabaseInsertAndPlayPlaylistAction",
            Attributes(ClassIDAttribute("DatabaseInsertAndPlayPlaylist"),
                ClassCategoryAttribute("Database"),
                ClassDescriptionAttribute("Insert and play database playlist")));
    return sInfo;
}

template <> const TClassInfo& TDatabaseAppendPlaylistAction::ClassInfo()
{
    static const TClassInfo sInfo
        = TClassInfo::Of<TDatabaseAppendPlaylistAction, TBaseDatabasePlaylistAction>(
            "TDatabaseAppendPlaylistAction",
            Attributes(ClassIDAttribute("DatabaseAppendPlaylist"),
                ClassCategoryAttribute("Database"),
                ClassDescriptionAttribute("Append database playlist")));
    return sInfo;
}
