#pragma once

// TDatabasePlaylistPresenter: what the database playlist browser shows and does, without
// widgets. It shows the playlist of one hour (the slot) of one entry: an enabled database,
// or one of its sub-playlists when it has several ("database - sub-playlist" with two or
// more databases in the list, the sub-playlist alone otherwise). The user steps through
// the hours, picks a date, an hour or "Now", and loads or appends the hour into the first
// playlist of the playout engine.
//
// The entries and every hour's playlist are queries on the database's connector
// (TConnectorQueries): the list shows the hour when it answers, and a failure empties it
// and keeps the error's text until the next load that succeeds. Main thread only.

#include "core/DateTimeRoutines.h"
#include "core/Interface.h"

#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class IDatabase;
class IInstanceData;
class IPlaylist;
class TConnectorQueries;

class TDatabasePlaylistPresenter {
public:
    struct TEntry {
        Ref<IDatabase> Database;
        int SubPlaylist = 0;
        QString Text;
    };
    using TClock = std::function<TDateTime()>;

    // iClock: the current time (the instance's unless given).
    TDatabasePlaylistPresenter(const Ref<IInstanceData>& iInstance, TClock iClock = {});
    ~TDatabasePlaylistPresenter();

    const Ref<IPlaylist>& Playlist() const { return fPlaylist; }
    const std::vector<TEntry>& Entries() const { return fEntries; }
    int Entry() const { return fEntry; }
    TDateTime Slot() const { return fSlot; }
    // The hour box's entry of the slot: hour + 1 (entry 0 is "Now").
    int HourEntry() const;
    // "Error: ..." of the last load, empty after one that succeeded.
    const QString& ErrorText() const { return fError; }
    // Queries not yet answered.
    int Pending() const;

    // Asks the enabled databases for their sub-playlists; the entries follow when all
    // answered, the first selected, and the current hour is loaded.
    void LoadEntries();
    void LoadPlaylistSlot(TDateTime iSlot);
    void SelectEntry(int iEntry);
    // 0: the current hour; h + 1: hour h of the slot's day.
    void SelectHour(int iHourEntry);
    // The date's day at the slot's time of day.
    void SelectDate(TDateTime iDate);
    void Previous();
    void Next();
    void Reload();
    // The hour into the first playlist of the playout engine (replacing its content, or
    // appended to it); false without an engine or a playlist.
    bool LoadIntoPlaylist(bool iAppend);

    // After the entries, the slot or the shown playlist changed.
    std::function<void()> OnChanged;

private:
    void Changed();
    TDateTime CurrentHour() const;
    void EntryAnswered(int iGeneration, int iDatabase, const QStringList& iNames);
    void EntriesAnswered();

    Ref<IInstanceData> fInstance;
    TClock fClock;
    Ref<IPlaylist> fPlaylist;
    std::vector<TEntry> fEntries;
    int fEntry = -1;
    TDateTime fSlot = 0;
    QString fError;
    int fLoad = 0;
    // The entries being asked for: the enabled databases and their sub-playlists.
    std::vector<Ref<IDatabase>> fAsked;
    std::vector<QStringList> fNames;
    int fListed = 0;
    int fEntriesLeft = 0;
    int fEntriesGeneration = 0;
    std::unique_ptr<TConnectorQueries> fQueries;
};
