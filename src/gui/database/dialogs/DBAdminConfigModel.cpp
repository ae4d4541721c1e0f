/*
 * Moves the database-wide settings between the server and plain members in memory. Load fills the
 * members from the database's and the station's configuration, the station list and the
 * sub-playlists; edits then change memory, and Save writes the members back key by key. The
 * station calls instead send their request first and touch the list afterwards, so an exception
 * leaves list and flag as they were. The change flags tell Save whether to upload the
 * sub-playlists and whether to report a restart. Load has to come before Save, because the access
 * level that opens the configuration for writing is settled there.
 */
#include "gui/database/dialogs/DBAdminConfigModel.h"

#include "db/intf/DBAccessIntf.h"
#include "db/intf/DBImportSettings.h"
#include "db/intf/DBSchedulerOptions.h"
#include "db/intf/DatabaseIntf.h"

#include "core/ConfigIntf.h"
#include "core/Exception.h"
#include "core/InstanceDataIntf.h"
#include "core/PersistentStorageIntf.h"
#include "core/SimpleXMLIntf.h"
#include "core/StandardAttributeList.h"
#include "core/StringsIntf.h"
#include "core/Translate.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

// Shared by Load and Save, so that both lists go back under the key they came from.
const QString kAdminStandardAttributes = QStringLiteral("StandardAttributes");
const QString kAdminPlaylistAttributes = QStringLiteral("PlaylistAttributes");

// The list from its stored XML; false (the list left empty) when it does not parse.
bool LoadAdminAttributeList(const QString& iXML, const Ref<IStandardAttributeList>& oList)
{
    // No stored text is a valid empty list, not an unreadable one, so the list stays editable and
    // can be saved.
    if (iXML.isEmpty())
        return true;
    // Both steps can throw, the parsing of the text and the reading of the list from it; either
    // one counts as unreadable.
    try {
        oList->LoadFromXML(CreateXMLDocFromXML(iXML)->GetDocumentElement());
        return true;
    } catch (...) {
        // Drops whatever was read before the failure, so that half a list is never shown as the
        // whole.
        oList->Clear();
        return false;
    }
}

// The text the list is saved as; empty for an empty list.
QString AdminAttributeListXML(const Ref<IStandardAttributeList>& iList)
{
    // An empty list has to give the same text as a key that was never stored; otherwise an
    // untouched empty list would count as changed in Save.
    return iList->GetCount() == 0 ? QString() : iList->GetXML();
}

// Load compares "AutoCreateErrorItem" with exactly "on", so this spelling is part of the stored
// format.
QString AdminOnOff(bool iValue)
{
    return iValue ? QStringLiteral("on") : QStringLiteral("off");
}

// Every value of the settings, under the section's prefix, through iWrite.
void WriteAdminImportSettings(const Ref<IDBImportSettings>& iSettings,
    const std::function<void(const QString&, const QString&)>& iWrite)
{
    // The callback decides the destination, which lets the database's and the station's settings
    // share this loop. The prefix put back here is the one Load passes to ReadValues.
    const Ref<IConfigValues> values = iSettings->GetConfig();
    for (int i = 0; i < values->GetCount(); ++i)
        iWrite(
            TDBImportSettings::kSectionPrefix + values->GetName(i), values->GetValueFromIndex(i));
}

} // namespace

// The initialisers below read the member fInstance, not the parameter, which has been moved from
// by then. This relies on fInstance being declared first in the class, as members are initialised
// in the order of declaration. The lists and import settings are created once here and refilled by
// Load, so references handed out by the accessors stay valid.
TDBAdminConfigModel::TDBAdminConfigModel(
    Ref<IInstanceData> iInstance, Ref<IDBAccess> iAccess, QString iStation)
    : fInstance(std::move(iInstance))
    , fAccess(std::move(iAccess))
    , fStation(std::move(iStation))
    , fStandardAttributes(CreateStandardAttributeList(fInstance))
    , fPlaylistAttributes(CreateStandardAttributeList(fInstance))
    , fGlobalImportSettings(NewObject<TDBImportSettings>(fInstance))
    , fStationImportSettings(NewObject<TDBImportSettings>(fInstance))
{
}

// Defined here, where the interfaces that the header only forward-declares are complete types.
TDBAdminConfigModel::~TDBAdminConfigModel() = default;

// Replaces what the members held before; edits not yet saved are lost. The requests run in
// sequence, and an exception from one of them leaves the later members unread.
void TDBAdminConfigModel::Load()
{
    const Ref<IConfigValues> config = fAccess->GetAllConfigValues();
    const Ref<IConfigValues> stationConfig = fAccess->GetAllStationConfigValues(fStation);
    const Ref<IDBPermissions> permissions = fAccess->GetPermissions();
    // Missing permissions count as not being an administrator, so Save then leaves the
    // configuration alone.
    fWritable = permissions && permissions->GetUserLevel() == ulAdmin;

    // Starts from the defaults, so that nothing of an earlier Load shows through.
    SchedulerSettings = {};
    SchedulerSettings.Load(Ref<IStrings>(config.get()));
    DummyOption = ReadSchedulerOptions(config, {}).Contains(dbsoDummy);

    fStations.clear();
    for (const TDBStationInfo& s : fAccess->GetStations())
        fStations.push_back({ s.ID, s.Name });

    // Entries that the answer does not cover keep the defaults of the struct: no name, no group
    // and a duration of 3600.
    fSubPlaylists.fill({});
    const Ref<IPersistentStorage> answer = fAccess->ProcessRequestForStation(
        QStringLiteral("GET"), QStringLiteral("/subplaylists"), fStation, {}, {}, nullptr);
    // An absent answer or one that is not an array leaves all entries at their defaults.
    if (answer && answer->GetType() == ptArray) {
        const Ref<IPersistentArray> array = answer->AsArray();
        // The array has a fixed size: an answer of 70 entries is cut to 65, one of 10 fills the
        // entries 0 to 9.
        const int count = std::min(array->GetCount(), kSubPlaylistCount);
        for (int i = 0; i < count; ++i) {
            // The position in the answer is the index of the sub-playlist. An item that is no
            // object is skipped without moving the later ones up.
            const Ref<IPersistentObject> o = array->GetItem(i)->AsObject();
            if (!o)
                continue;
            TDBAdminSubPlaylist& s = fSubPlaylists[static_cast<std::size_t>(i)];
            // An object without "TargetDuration" gets 0, not the default of the struct. Fractions
            // are cut towards zero, so 90.7 becomes 90.
            s.Name = o->FindString(QStringLiteral("Name"), {});
            s.Group = o->FindString(QStringLiteral("Group"), {});
            s.TargetDuration
                = static_cast<int>(std::trunc(o->FindNumber(QStringLiteral("TargetDuration"), 0)));
        }
    }
    // The entries were filled directly, without SetSubPlaylist, and now match the server.
    fSubPlaylistsChanged = false;

    fOrigStandardXML = config->ReadString(kAdminStandardAttributes, {});
    fOrigPlaylistXML = config->ReadString(kAdminPlaylistAttributes, {});
    // The flags must be set before the texts are replaced below, since parsing needs the text as
    // stored.
    fStandardUnreadable = !LoadAdminAttributeList(fOrigStandardXML, fStandardAttributes);
    fPlaylistUnreadable = !LoadAdminAttributeList(fOrigPlaylistXML, fPlaylistAttributes);
    // Compared with what the lists save as, so that a stored text of another layout does
    // not count as a change.
    fOrigStandardXML = AdminAttributeListXML(fStandardAttributes);
    fOrigPlaylistXML = AdminAttributeListXML(fPlaylistAttributes);

    ArchivedFilenamesAttribute
        = config->ReadString(QStringLiteral("ArchivedFilenamesAttribute"), {});
    AutoCreateErrorItem
        = config->ReadString(QStringLiteral("AutoCreateErrorItem"), {}) == QLatin1String("on");
    AutoCreateErrorItemFolder = config->ReadString(QStringLiteral("AutoCreateErrorItemFolder"), {});
    WeekReference
        = config->ReadString(QStringLiteral("WeekReference"), QStringLiteral("2017-01-02"));
    // Out-of-range values are pulled to the nearest day: a stored 0 becomes 1 and a 9 becomes 7.
    // Save clamps again, because the member is public and can be set to anything in between.
    FirstDayOfWeek = std::clamp(config->ReadInteger(QStringLiteral("FirstDayOfWeek"), 1), 1, 7);
    AlternativeArtistsAttribute
        = config->ReadString(QStringLiteral("AlternativeArtistsAttribute"), {});
    AlternativeTitlesAttribute
        = config->ReadString(QStringLiteral("AlternativeTitlesAttribute"), {});
    ArtistGroups.clear();
    Ref<IPersistentStorage> groups;
    // A broken text must not stop the rest of Load; groups stays null and the list of groups
    // empty.
    try {
        groups = JSONToPersistentStorage(config->ReadString(QStringLiteral("ArtistGroups"), {}));
    } catch (const Exception&) {
        // No JSON: no groups.
    }
    if (groups && groups->GetType() == ptArray) {
        const Ref<IPersistentArray> array = groups->AsArray();
        for (int i = 0; i < array->GetCount(); ++i) {
            QStringList artists;
            const Ref<IPersistentStorage> entry = array->GetItem(i);
            // An entry that is no array still adds an empty group, so the groups keep their stored
            // positions. Inside a group, items that are not strings are left out.
            if (entry && entry->GetType() == ptArray)
                for (int j = 0; j < entry->AsArray()->GetCount(); ++j)
                    if (const Ref<IPersistentString> name
                        = entry->AsArray()->GetItem(j)->AsString())
                        artists << name->GetValue();
            ArtistGroups.push_back(artists);
        }
    }
    // One call for each owner: the database's values go to the global settings, the station's to
    // its own, both picked by the same prefix.
    fGlobalImportSettings->SetConfig(config->ReadValues(TDBImportSettings::kSectionPrefix));
    fStationImportSettings->SetConfig(stationConfig->ReadValues(TDBImportSettings::kSectionPrefix));
    ImportSettingsOverride = stationConfig->ReadOnOff(TDBImportSettings::kOverrideKey, false);
    VoiceTrackImportFolder
        = stationConfig->ReadString(QStringLiteral("VoiceTrackImportFolder"), {});
}

// Index 0 is refused along with those past the end, so the first sub-playlist stays as loaded.
// Writing back equal values does not set the flag, which spares an upload and a restart request.
void TDBAdminConfigModel::SetSubPlaylist(int iIndex, const TDBAdminSubPlaylist& iValue)
{
    if (iIndex < 1 || iIndex >= kSubPlaylistCount)
        return;
    TDBAdminSubPlaylist& s = fSubPlaylists[static_cast<std::size_t>(iIndex)];
    if (s.Name == iValue.Name && s.Group == iValue.Group
        && s.TargetDuration == iValue.TargetDuration)
        return;
    s = iValue;
    fSubPlaylistsChanged = true;
}

// Walks the entries once and remembers whether an unnamed one has been passed. With names at 0, 1
// and 3 the gap opens at 2 and the result is 3; with names at 0 to 4 and none after them it is -1,
// since unnamed entries at the end are no gap.
int TDBAdminConfigModel::SubPlaylistGap() const
{
    bool gap = false;
    for (int i = 0; i < kSubPlaylistCount; ++i) {
        const bool named = !fSubPlaylists[static_cast<std::size_t>(i)].Name.isEmpty();
        if (!named)
            gap = true;
        else if (gap)
            return i;
    }
    return -1;
}

// The ID is assigned by the server, so the station enters the list only when the answer is an
// object to read it from. The name is taken from the answer too, with the requested one as
// fallback.
void TDBAdminConfigModel::AddStation(const QString& iName)
{
    const Ref<IPersistentObject> upload = CreatePersistentObject();
    upload->SetString(QStringLiteral("Name"), iName);
    const Ref<IPersistentStorage> answer = fAccess->ProcessRequestForStation(
        QStringLiteral("POST"), QStringLiteral("/stations"), fStation, {}, upload, nullptr);
    const Ref<IPersistentObject> made = answer ? answer->AsObject() : nullptr;
    if (!made)
        return;
    fStations.push_back({ made->FindString(QStringLiteral("ID"), {}),
        made->FindString(QStringLiteral("Name"), iName) });
    fStationsChanged = true;
}

void TDBAdminConfigModel::RenameStation(int iIndex, const QString& iName)
{
    if (iIndex < 0 || iIndex >= static_cast<int>(fStations.size()))
        return;
    TDBAdminStation& station = fStations[static_cast<std::size_t>(iIndex)];
    // An in-place edit that ends with the same name sends nothing and asks for no restart.
    if (station.Name == iName)
        return;
    const Ref<IPersistentObject> upload = CreatePersistentObject();
    upload->SetString(QStringLiteral("Name"), iName);
    fAccess->ProcessRequestForStation(QStringLiteral("PUT"),
        QStringLiteral("/stations/%1").arg(station.ID), fStation, {}, upload, nullptr);
    // Reached only when the request did not throw, so the list never shows a name that was not
    // sent.
    station.Name = iName;
    fStationsChanged = true;
}

// An index out of range also gives an empty text, so an empty result alone does not prove that
// there is a station to remove.
QString TDBAdminConfigModel::RemoveRefusal(int iIndex) const
{
    if (iIndex < 0 || iIndex >= static_cast<int>(fStations.size()))
        return {};
    const QString& id = fStations[static_cast<std::size_t>(iIndex)].ID;
    if (id == fAccess->GetDefaultStation() || id == fStation)
        return _("You cannot remove the station that is currently active.");
    return {};
}

void TDBAdminConfigModel::RemoveStation(int iIndex)
{
    // Checks the range itself for that reason, and applies the refusal again, so the rule holds
    // even if a caller did not ask first.
    if (iIndex < 0 || iIndex >= static_cast<int>(fStations.size())
        || !RemoveRefusal(iIndex).isEmpty())
        return;
    const QString id = fStations[static_cast<std::size_t>(iIndex)].ID;
    fAccess->ProcessRequestForStation(QStringLiteral("DELETE"),
        QStringLiteral("/stations/%1").arg(id.toLongLong()), fStation, {}, {}, nullptr);
    fStations.erase(fStations.begin() + iIndex);
    fStationsChanged = true;
}

// Two groups, one with A and B and one with C, become [["A","B"],["C"]], the shape that Load reads
// back.
QString TDBAdminConfigModel::ArtistGroupsJSON() const
{
    const Ref<IPersistentArray> array = CreatePersistentArray();
    for (const QStringList& group : ArtistGroups) {
        const Ref<IPersistentArray> artists = CreatePersistentArray();
        for (const QString& artist : group)
            artists->AddString(artist);
        array->Add(Ref<IPersistentStorage>(artists.get()));
    }
    return array->AsJSon(false, true);
}

// Collects the restart answer in a local and hands it over at the very end, so oRestart keeps its
// value when the sub-playlists are refused or a request throws.
QString TDBAdminConfigModel::Save(bool& oRestart)
{
    // Stations and storages have already been changed on the server by now; what is left for them
    // is the restart.
    bool restart = fStationsChanged || fStoragesChanged;
    if (fSubPlaylistsChanged) {
        // Must come before the first write, so that a refusal leaves the server untouched.
        if (const int gap = SubPlaylistGap(); gap >= 0)
            return _("You must specify a name for sub-playlist %d")
                .replace(QLatin1String("%d"), QString::number(gap));
        const Ref<IPersistentArray> upload = CreatePersistentArray();
        for (int i = 0; i < kSubPlaylistCount; ++i) {
            const TDBAdminSubPlaylist& s = fSubPlaylists[static_cast<std::size_t>(i)];
            // Stopping at the first unnamed entry loses nothing, because the gap check has shown
            // that no named one follows. Names at 0 to 4 upload five objects with the IDs 0 to 4.
            if (s.Name.isEmpty())
                break;
            const Ref<IPersistentObject> o = upload->AddObject();
            o->SetNumber(QStringLiteral("ID"), i);
            o->SetString(QStringLiteral("Name"), s.Name);
            o->SetString(QStringLiteral("Group"), s.Group);
            o->SetNumber(QStringLiteral("TargetDuration"), s.TargetDuration);
        }
        fAccess->ProcessRequestForStation(QStringLiteral("PUT"), QStringLiteral("/subplaylists"),
            fStation, {}, Ref<IPersistentStorage>(upload.get()), nullptr);
        // Cleared after the request, so that an exception keeps the change marked for another
        // attempt.
        fSubPlaylistsChanged = false;
        restart = true;
    }
    if (fWritable) {
        // The scheduler settings write themselves into a list of names and values, which is then
        // sent as single configuration keys.
        const Ref<IStrings> settings = CreateStrings();
        SchedulerSettings.Save(settings);
        for (int i = 0; i < settings->GetCount(); ++i)
            fAccess->SetConfigValue(settings->GetName(i), settings->GetValueFromIndex(i));
        fAccess->SetConfigValue(
            TEnum<TDBSchedulerOption>::ToKey(dbsoDummy), AdminOnOff(DummyOption));
        const auto saveList = [&](const QString& iKey, const Ref<IStandardAttributeList>& iList,
                                  bool iUnreadable, QString& ioOrig) {
            // After a failed parse the list and its comparison text are both empty, so this flag,
            // not the comparison, is what protects the stored text if the list gets filled later.
            if (iUnreadable)
                return;
            const QString xml = AdminAttributeListXML(iList);
            if (xml == ioOrig)
                return;
            fAccess->SetConfigValue(iKey, xml);
            // The saved text becomes the new reference, so a second Save without edits neither
            // writes it nor asks for a restart.
            ioOrig = xml;
            restart = true;
        };
        saveList(
            kAdminStandardAttributes, fStandardAttributes, fStandardUnreadable, fOrigStandardXML);
        saveList(
            kAdminPlaylistAttributes, fPlaylistAttributes, fPlaylistUnreadable, fOrigPlaylistXML);
        fAccess->SetConfigValue(
            QStringLiteral("ArchivedFilenamesAttribute"), ArchivedFilenamesAttribute);
        fAccess->SetConfigValue(QStringLiteral("WeekReference"), WeekReference);
        fAccess->SetConfigValue(
            QStringLiteral("FirstDayOfWeek"), QString::number(std::clamp(FirstDayOfWeek, 1, 7)));
        fAccess->SetConfigValue(
            QStringLiteral("AlternativeArtistsAttribute"), AlternativeArtistsAttribute);
        fAccess->SetConfigValue(
            QStringLiteral("AlternativeTitlesAttribute"), AlternativeTitlesAttribute);
        fAccess->SetConfigValue(QStringLiteral("ArtistGroups"), ArtistGroupsJSON());
        fAccess->SetConfigValue(
            QStringLiteral("AutoCreateErrorItem"), AdminOnOff(AutoCreateErrorItem));
        fAccess->SetConfigValue(
            QStringLiteral("AutoCreateErrorItemFolder"), AutoCreateErrorItemFolder);
        WriteAdminImportSettings(
            fGlobalImportSettings, [&](const QString& iKey, const QString& iValue) {
                fAccess->SetConfigValue(iKey, iValue);
            });
        // From here on the keys belong to the station, not to the database.
        fAccess->SetStationConfigValue(
            fStation, TDBImportSettings::kOverrideKey, AdminOnOff(ImportSettingsOverride));
        WriteAdminImportSettings(
            fStationImportSettings, [&](const QString& iKey, const QString& iValue) {
                fAccess->SetStationConfigValue(fStation, iKey, iValue);
            });
        fAccess->SetStationConfigValue(
            fStation, QStringLiteral("VoiceTrackImportFolder"), VoiceTrackImportFolder);
    }
    oRestart = restart;
    return {};
}
