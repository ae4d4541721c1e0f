/*
 * Turns the user's choices into a slot, a time counted in days, and loads that hour's playlist
 * through queries on the database's connector. LoadEntries gathers the sub-playlists first; when
 * the last database has answered, EntriesAnswered builds the entries and loads the current hour.
 * Every later choice ends in LoadPlaylistSlot. Two counters, one for the entries and one for the
 * loads, let late answers be recognised and dropped. Query bodies run on the connector and must
 * not touch members; the closures they return run on the main thread and may.
 */
#include "gui/browsers/DatabasePlaylistPresenter.h"

#include "gui/browsers/ConnectorQueries.h"

#include "app/BrowsableDatabaseIntf.h"

#include "playout/PlayoutIntf.h"
#include "playout/PlayoutRoutines.h"

#include "playlist/intf/PlaylistListIntf.h"

#include "app/DatabaseListIntf.h"

#include "core/FactoryIntf.h"
#include "core/InstanceAccess.h"
#include "core/InstanceDataIntf.h"
#include "core/Translate.h"
#include "core/UpdateScope.h"

#include <cmath>

namespace {

constexpr double kHour = 1.0 / 24.0;

int HourOf(TDateTime iValue)
{
    return DecodeDateTime(iValue).Hour;
}

// To the nearest second, so that steps of an hour never drift.
TDateTime WholeSeconds(TDateTime iValue)
{
    // A day has 86400 seconds. Adding 1/24 repeatedly leaves small binary errors, which this
    // removes at each step.
    return std::round(iValue * 86400.0) / 86400.0;
}

} // namespace

TDatabasePlaylistPresenter::TDatabasePlaylistPresenter(
    const Ref<IInstanceData>& iInstance, TClock iClock)
    : fInstance(iInstance)
    , fClock(std::move(iClock))
    , fPlaylist(iInstance->GetFactory()->CreatePlaylist())
    , fQueries(std::make_unique<TConnectorQueries>(nullptr))
{
    if (!fClock)
        fClock = [this] { return InstanceNow(fInstance); };
    // Comes after the clock is settled, because CurrentHour calls it.
    fSlot = CurrentHour();
}

TDatabasePlaylistPresenter::~TDatabasePlaylistPresenter() = default;

int TDatabasePlaylistPresenter::Pending() const
{
    return fQueries->Pending();
}

TDateTime TDatabasePlaylistPresenter::CurrentHour() const
{
    return TruncateToHour(fClock());
}

int TDatabasePlaylistPresenter::HourEntry() const
{
    return HourOf(fSlot) + 1;
}

void TDatabasePlaylistPresenter::Changed()
{
    if (OnChanged)
        OnChanged();
}

void TDatabasePlaylistPresenter::LoadEntries()
{
    fAsked.clear();
    fNames.clear();
    fListed = 0;
    // Answers carry this number and an index into fAsked. After a second call the index would
    // point into another list, so older answers are ignored.
    const int generation = ++fEntriesGeneration;
    if (Ref<IDatabaseList> list = fInstance->GetDatabases()) {
        TReadScope read(list.get());
        // Counts disabled databases too; EntriesAnswered uses it to decide whether entry texts
        // need the database's caption.
        fListed = list->GetCount();
        for (std::int32_t i = 0; i < list->GetCount(); ++i)
            if (Ref<IDatabase> database = list->GetItem(i); database && database->GetEnabled())
                fAsked.push_back(database);
    }
    fNames.resize(fAsked.size());
    // Set to the full count before the loop, since EntryAnswered can be called directly from
    // within it and must not reach zero early.
    fEntriesLeft = int(fAsked.size());
    // With nothing to ask, no answer would ever finish the countdown.
    if (fAsked.empty()) {
        EntriesAnswered();
        return;
    }
    for (int d = 0; d < int(fAsked.size()); ++d) {
        auto* base = dynamic_cast<IBrowsableDatabase*>(fAsked[d].get());
        if (!base) {
            EntryAnswered(generation, d, {});
            continue;
        }
        // The query holds no reference to the database (see TConnectorQueries).
        fQueries->Run(
            *base,
            [this, base, d, generation]() -> TConnectorQueries::TAnswer {
                QStringList subs;
                for (const TDatabaseSubPlaylist& sub : base->GetSubPlaylists())
                    subs.append(sub.Name);
                return [this, d, generation, subs] { EntryAnswered(generation, d, subs); };
            },
            [this, d, generation](const QString&) { EntryAnswered(generation, d, {}); });
    }
}

void TDatabasePlaylistPresenter::EntryAnswered(
    int iGeneration, int iDatabase, const QStringList& iNames)
{
    if (iGeneration != fEntriesGeneration)
        return;
    fNames[iDatabase] = iNames;
    if (--fEntriesLeft == 0)
        EntriesAnswered();
}

void TDatabasePlaylistPresenter::EntriesAnswered()
{
    fEntries.clear();
    for (int d = 0; d < int(fAsked.size()); ++d) {
        const QStringList& subs = fNames[d];
        const QString caption = fAsked[d]->GetCaption();
        // A single sub-playlist goes by its database's caption. With several, captions "A" and
        // names "X", "Y" give "A - X" and "A - Y" when two databases are listed, but "X" and "Y"
        // when there is one.
        if (subs.size() == 1) {
            fEntries.push_back({ fAsked[d], 0, caption });
            continue;
        }
        for (int j = 0; j < subs.size(); ++j)
            fEntries.push_back({ fAsked[d], j,
                fListed < 2 ? subs[j] : QStringLiteral("%1 - %2").arg(caption, subs[j]) });
    }
    fAsked.clear();
    fEntry = fEntries.empty() ? -1 : 0;
    LoadPlaylistSlot(CurrentHour());
}

// Makes iSlot the current slot and starts its load. Callers needn't round the time, and a selected
// entry that doesn't exist or can't be browsed empties the list.
void TDatabasePlaylistPresenter::LoadPlaylistSlot(TDateTime iSlot)
{
    TDateTime slot = WholeSeconds(iSlot);
    // Any time within the midnight hour becomes the whole day: 45000.02 (00:28:48) turns into
    // 45000.
    if (HourOf(slot) == 0)
        slot = std::round(slot);
    fSlot = slot;
    // Raised before the early returns, so that an earlier load still under way can't refill a list
    // that was just emptied. Of three quick clicks on Next, the last one's answer is shown.
    const int load = ++fLoad;
    fError.clear();
    if (fEntry < 0 || fEntry >= int(fEntries.size())) {
        fPlaylist->Clear();
        Changed();
        return;
    }
    const TEntry& entry = fEntries[fEntry];
    auto* base = dynamic_cast<IBrowsableDatabase*>(entry.Database.get());
    if (!base) {
        fPlaylist->Clear();
        Changed();
        return;
    }
    const int sub = entry.SubPlaylist;
    auto failed = [this, load](const QString& iMessage) {
        if (load != fLoad)
            return;
        fPlaylist->Clear();
        fError = _("Error: %1").arg(iMessage);
        Changed();
    };
    fQueries->Run(
        *base,
        [this, base, slot, sub, load]() -> TConnectorQueries::TAnswer {
            Ref<IPlaylist> hour = base->GetPlaylist(slot, sub);
            return [this, hour, load] {
                if (load != fLoad)
                    return;
                // The content is copied into the same playlist object, so whoever got it from
                // Playlist() keeps a valid one.
                fPlaylist->Copy(Supports<ISerializableList>(hour));
                Changed();
            };
        },
        failed);
    // Reports the new slot at once; the list follows with a second call when the query answers.
    Changed();
}

void TDatabasePlaylistPresenter::SelectEntry(int iEntry)
{
    fEntry = iEntry;
    LoadPlaylistSlot(fSlot);
}

// Entry 15 on day 45000 gives 45000 + 14/24, which is 14:00 of that day.
void TDatabasePlaylistPresenter::SelectHour(int iHourEntry)
{
    if (iHourEntry <= 0)
        LoadPlaylistSlot(CurrentHour());
    else
        LoadPlaylistSlot(std::floor(fSlot) + (iHourEntry - 1) * kHour);
}

void TDatabasePlaylistPresenter::SelectDate(TDateTime iDate)
{
    // Whole part from the date, fraction from the slot: date 45001 with slot 45000.25 gives
    // 45001.25, 06:00.
    LoadPlaylistSlot(std::floor(iDate) + (fSlot - std::floor(fSlot)));
}

void TDatabasePlaylistPresenter::Previous()
{
    // Crosses days without special care: midnight of day 45000 less an hour is 23:00 of day 44999.
    LoadPlaylistSlot(fSlot - kHour);
}

void TDatabasePlaylistPresenter::Next()
{
    LoadPlaylistSlot(fSlot + kHour);
}

void TDatabasePlaylistPresenter::Reload()
{
    LoadPlaylistSlot(fSlot);
}

bool TDatabasePlaylistPresenter::LoadIntoPlaylist(bool iAppend)
{
    const Ref<IPlayoutEngine> engine = TryGetPlayoutEngine(fInstance);
    if (!engine || engine->GetPlaybackControlCount() == 0)
        return false;
    const Ref<IPlaybackControl> first = engine->GetPlaybackControl(0);
    // Append is handed a clone, so the shown playlist stays separate from the list given away.
    if (iAppend)
        first->Append(Supports<IBaseList>(fPlaylist->CloneList()), true);
    else
        first->Copy(Supports<ISerializableList>(fPlaylist));
    return true;
}
