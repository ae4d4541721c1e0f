#pragma once

// TDBAdminConfigModel: what the "Database Configuration" dialog edits and writes, without
// widgets. Load reads the database's and the station's configuration values, the stations
// and the 65 sub-playlists (GET "/subplaylists"); the two attribute lists are parsed from
// their XML, and a list whose XML does not parse is kept out of the save: it is marked
// unreadable (the dialog shows it read-only and says so) so that OK never overwrites the
// stored text with an empty list. Save writes, for an administrator only, in this order:
// the sub-playlists (PUT "/subplaylists", when changed and without a gap: a named entry
// after an unnamed one stops everything with "You must specify a name for sub-playlist
// %d"), the scheduler settings and options, the attribute lists (only when changed), the
// other database keys and the station's; it answers whether running programs must
// restart. Stations are added, renamed and removed at once, request by request; the
// station the dialog is for and the default station cannot be removed.
//
// Threads: the caller's (a worker while the dialog waits); one at a time.

#include "db/intf/SchedulerSettings.h"

#include "core/Interface.h"

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

class IConfigValues;
class IDBAccess;
class IDBImportSettings;
class IInstanceData;
class IStandardAttributeList;

struct TDBAdminSubPlaylist {
    QString Name;
    QString Group;
    int TargetDuration = 3600;
};

struct TDBAdminStation {
    QString ID;
    QString Name;
};

class TDBAdminConfigModel {
public:
    static constexpr int kSubPlaylistCount = 65;

    TDBAdminConfigModel(Ref<IInstanceData> iInstance, Ref<IDBAccess> iAccess, QString iStation);
    ~TDBAdminConfigModel();

    void Load();
    bool Writable() const { return fWritable; }
    const QString& Station() const { return fStation; }

    // The sub-playlists 0 to 64; a change through SetSubPlaylist marks them changed.
    const std::array<TDBAdminSubPlaylist, kSubPlaylistCount>& SubPlaylists() const
    {
        return fSubPlaylists;
    }
    void SetSubPlaylist(int iIndex, const TDBAdminSubPlaylist& iValue);
    bool SubPlaylistsChanged() const { return fSubPlaylistsChanged; }
    // The first named sub-playlist after an unnamed one; -1 for none.
    int SubPlaylistGap() const;

    const std::vector<TDBAdminStation>& Stations() const { return fStations; }
    // POST "/stations" with the name; the new station is appended.
    void AddStation(const QString& iName);
    // PUT "/stations/<ID>" when the name differs.
    void RenameStation(int iIndex, const QString& iName);
    // The refusal's text for removing the station, empty when it may go.
    QString RemoveRefusal(int iIndex) const;
    // DELETE "/stations/<ID>".
    void RemoveStation(int iIndex);
    bool StationsChanged() const { return fStationsChanged; }
    void SetStoragesChanged() { fStoragesChanged = true; }

    const Ref<IStandardAttributeList>& StandardAttributes() const { return fStandardAttributes; }
    const Ref<IStandardAttributeList>& PlaylistAttributes() const { return fPlaylistAttributes; }
    // Whether the stored XML of the list did not parse (the list is then not written).
    bool StandardAttributesUnreadable() const { return fStandardUnreadable; }
    bool PlaylistAttributesUnreadable() const { return fPlaylistUnreadable; }

    // The plain keys, as the dialog shows and edits them.
    TDBSchedulerSettings SchedulerSettings;
    bool DummyOption = false;
    QString ArchivedFilenamesAttribute;
    bool AutoCreateErrorItem = false;
    QString AutoCreateErrorItemFolder;
    // "yyyy-mm-dd".
    QString WeekReference;
    // 1 (Monday) to 7 (Sunday).
    int FirstDayOfWeek = 1;
    QString AlternativeArtistsAttribute;
    QString AlternativeTitlesAttribute;
    std::vector<QStringList> ArtistGroups;
    bool ImportSettingsOverride = false;
    QString VoiceTrackImportFolder;
    // The import settings of the database and of the station, edited in place.
    const Ref<IDBImportSettings>& GlobalImportSettings() const { return fGlobalImportSettings; }
    const Ref<IDBImportSettings>& StationImportSettings() const { return fStationImportSettings; }

    // "You must specify a name for sub-playlist %d" when the sub-playlists have a gap
    // (nothing written then, and oRestart untouched); else empty after writing.
    QString Save(bool& oRestart);
    // "ArtistGroups" as stored: compact JSON, an array of arrays of names.
    QString ArtistGroupsJSON() const;

private:
    Ref<IInstanceData> fInstance;
    Ref<IDBAccess> fAccess;
    QString fStation;
    bool fWritable = false;
    std::array<TDBAdminSubPlaylist, kSubPlaylistCount> fSubPlaylists;
    bool fSubPlaylistsChanged = false;
    std::vector<TDBAdminStation> fStations;
    bool fStationsChanged = false;
    bool fStoragesChanged = false;
    Ref<IStandardAttributeList> fStandardAttributes;
    Ref<IStandardAttributeList> fPlaylistAttributes;
    // The lists' texts as loaded, to tell a change.
    QString fOrigStandardXML;
    QString fOrigPlaylistXML;
    bool fStandardUnreadable = false;
    bool fPlaylistUnreadable = false;
    Ref<IDBImportSettings> fGlobalImportSettings;
    Ref<IDBImportSettings> fStationImportSettings;
};
