// The mini scheduler's dialogs on a SQLite music library made for the shots, with two
// stations and three hour templates: the parameters of a run of both stations, the
// assignment grid of a morning, and the preview of a day's generated-looking hours.

#include "DBShotLibrary.h"

#include "gui/database/dialogs/DBSchedulerAssignmentForm.h"
#include "gui/database/dialogs/DBSchedulerParametersForm.h"
#include "gui/database/dialogs/DBSchedulerPreviewForm.h"

#include "scheduler/model/DBTemplate.h"

#include "core/ConfigurationIntf.h"
#include "core/InstanceDataIntf.h"
#include "playlist/intf/PlaylistListIntf.h"

#include <QTreeWidget>

namespace {

// Shows the mini scheduler's three dialogs over one library, built at first use with a second
// station and three hour templates. The IDs answered by the requests are kept in Second and Hours,
// and the shots put them into stored settings and slot assignments. The parameters dialog gets its
// content through the configuration, the assignment grid through a setter and the preview through
// its constructor. The preview's playlists stay in a batch of their own, filled once and used
// again by later calls.
struct TMiniSchedulerDialogShotLibrary : TShotMusicLibrary {
    QString Second;
    QStringList Hours;

    TMiniSchedulerDialogShotLibrary()
    {
        // The answer to the request is the only source of the new station's ID; if it has none,
        // Second stays empty.
        Second
            = Access
                  ->ProcessRequest(QStringLiteral("POST"), QStringLiteral("/stations"), nullptr,
                      JSONToPersistentStorage(QStringLiteral("{\"Name\":\"Coast FM\"}")), nullptr)
                  ->AsObject()
                  ->FindString(QStringLiteral("ID"), QString());
        // Made anew after the station was added, so that this access knows both stations. The
        // templates below are already stored through it.
        Access = Connection->CreateAccessWithAuthentication(Connection->GetDefaultAuthData(), true);
        // The order of the names fixes the indexes used by the assignment grid: 0 is Morning
        // Drive, 1 Midday Mix, 2 News Hour.
        for (const char* name : { "Morning Drive", "Midday Mix", "News Hour" }) {
            Ref<IDBTemplate> hour(
                static_cast<IDBTemplate*>(NewObject<TDBTemplate>(Instance->Instance())));
            hour->SetName(QString::fromUtf8(name));
            Hours << Access
                         ->ProcessRequest(QStringLiteral("POST"),
                             QStringLiteral("/templates/hour/items"), {}, hour->Save(0), nullptr)
                         ->AsObject()
                         ->FindString(QStringLiteral("ID"), QString());
        }
    }
};

TMiniSchedulerDialogShotLibrary& MiniSchedulerDialogShotLibrary()
{
    static TMiniSchedulerDialogShotLibrary sLibrary;
    return sLibrary;
}

// The batch the preview shows: lives as long as the program.
TDBSlotPlaylists& MiniSchedulerShotBatch()
{
    static TDBSlotPlaylists sBatch;
    return sBatch;
}

} // namespace

QWidget* MakeDBSchedulerParametersShot(const Ref<IInstanceData>& iInstance)
{
    TMiniSchedulerDialogShotLibrary& library = MiniSchedulerDialogShotLibrary();
    // Written before the form is made, since its constructor is told only station 1 and nothing of
    // the hours or the second station. Without a configuration this is skipped and the form still
    // opens.
    if (const Ref<IConfiguration> config = iInstance->GetConfig()) {
        // The section name carries the database ID, so the values belong to this library and not
        // to another one in the same configuration.
        const QString section
            = QStringLiteral("DBScheduler %1 SubPlaylist 0").arg(library.Access->GetDatabaseID());
        config->WriteString(QStringLiteral("preferences"), section, QStringLiteral("Hours"),
            QStringLiteral("6-9, 12"));
        // The station list is comma-separated IDs: with "2" in Second it reads "1,2".
        config->WriteString(QStringLiteral("preferences"), section, QStringLiteral("Stations"),
            QStringLiteral("1,") + library.Second);
        config->WriteString(QStringLiteral("preferences"), section, QStringLiteral("PeriodPreset"),
            QStringLiteral("TomorrowOneWeek"));
    }
    return new TDBSchedulerParametersForm(
        nullptr, 0, QStringLiteral("1"), library.Access, iInstance);
}

QWidget* MakeDBSchedulerAssignmentShot(const Ref<IInstanceData>& iInstance)
{
    TMiniSchedulerDialogShotLibrary& library = MiniSchedulerDialogShotLibrary();
    auto* form
        = new TDBSchedulerAssignmentForm(nullptr, QStringLiteral("1"), library.Access, iInstance);
    TDBSlotAssignments morning;
    // Both ends count, so the grid gets ten slots, from 5:00 to 14:00.
    for (int hour = 5; hour <= 14; ++hour) {
        TDBSlotAssignment slot;
        slot.Slot = EncodeDateTime(2024, 3, 5, hour);
        // Hours 5 to 9 get Morning Drive, 12 gets News Hour, and 10, 11, 13 and 14 get Midday Mix.
        slot.Templates[tkHour] = hour == 12 ? library.Hours[2]
            : hour < 10                     ? library.Hours[0]
                                            : library.Hours[1];
        // Hour 9 has a music template beside its hour template. The ID is written by hand and does
        // not come from a stored template as those in Hours do.
        if (hour == 9)
            slot.Templates[tkMusic] = QStringLiteral("999");
        morning.push_back(slot);
    }
    form->SetSlotAssignments(morning);
    return form;
}

QWidget* MakeDBSchedulerPreviewShot(const Ref<IInstanceData>& iInstance)
{
    TMiniSchedulerDialogShotLibrary& library = MiniSchedulerDialogShotLibrary();
    TDBSlotPlaylists& batch = MiniSchedulerShotBatch();
    // The library and the batch outlive the call, so a second call must not add the six songs and
    // six playlists again.
    if (batch.empty()) {
        const char* const songs[][2]
            = { { "Harbour Lights", "The Tidewater Band" }, { "Slow Train North", "Mae Calloway" },
                  { "Paper Kites", "Juniper Lane" }, { "Lanterns", "Orla Finch" },
                  { "Cold Coffee", "The Night Shift" }, { "Open Road", "Ferris & Vale" } };
        std::vector<QString> ids;
        for (const auto& song : songs)
            ids.push_back(
                library.AddSong(QString::fromUtf8(song[0]), QString::fromUtf8(song[1]), 215,
                    library.Folder.Path() + QStringLiteral("/") + QString::fromUtf8(song[0])
                        + QStringLiteral(".mp3")));
        for (int hour = 6; hour <= 11; ++hour) {
            const Ref<IPlaylist> playlist = library.Instance->Factory().CreatePlaylist();
            // Each hour plays all six songs once, starting one song later than the hour before: 6
            // % 6 is 0, so 6:00 opens with "Harbour Lights", 7:00 with "Slow Train North" and
            // 11:00 with "Open Road".
            for (std::size_t i = 0; i < ids.size(); ++i)
                playlist->Add(library.Access->CreatePlaylistItem(
                    ids[(i + static_cast<std::size_t>(hour)) % ids.size()], false));
            // The base time equals the time of the slot the playlist is stored under, so the two
            // must be changed together.
            playlist->SetBaseTime(EncodeDateTime(2024, 3, 5, hour));
            batch.push_back({ QStringLiteral("1"), EncodeDateTime(2024, 3, 5, hour), playlist });
        }
    }
    return new TDBSchedulerPreviewForm(nullptr, batch, library.Access, iInstance);
}
