// The playlist week grid in its "Error Check" view: a week of stored hours, some of them
// shorter than their sub-playlist's target, Wednesday checked (the other hours still wait
// for their check), each cell with the icon of its state.

#include "DBShotLibrary.h"

#include "gui/database/common/DBSelectPlaylistForm.h"

#include "playlist/intf/PlaylistListIntf.h"

#include "core/DateTimeRoutines.h"

#include <QAction>
#include <QTabBar>
#include <QTableWidget>

namespace {

TShotMusicLibrary& WeekCheckShotLibrary()
{
    static TShotMusicLibrary sLibrary;
    static const bool sStored = [] {
        QStringList songs;
        const struct {
            const char* Title;
            const char* Artist;
            double Seconds;
        } list[] = { { "Harbour Lights", "The Tides", 214 }, { "Paper Planes", "Mira Stone", 187 },
            { "Nightdrive", "Iron Coast", 243 }, { "Golden Hour", "Ana Ruiz", 231 } };
        for (const auto& s : list)
            songs << sLibrary.AddSong(
                QString::fromUtf8(s.Title), QString::fromUtf8(s.Artist), s.Seconds);
        // The mornings of a week: full hours, and a short one now and then.
        for (int day = 0; day < 7; ++day)
            for (int hour = 6; hour <= 12; ++hour) {
                const Ref<IPlaylist> playlist = sLibrary.Instance->Factory().CreatePlaylist();
                const int count = (day + hour) % 4 == 0 ? 5 : 17;
                for (int i = 0; i < count; ++i)
                    playlist->Add(sLibrary.Access->CreatePlaylistItem(
                        songs[(day + hour + i) % songs.size()], false));
                sLibrary.Access->SavePlaylist(sLibrary.Access->GetDefaultStation(),
                    EncodeDateTime(2026, 3, 2 + day, hour), 0, playlist);
            }
        return true;
    }();
    (void)sStored;
    return sLibrary;
}

} // namespace

QWidget* MakeDBSelectPlaylistErrorCheckShot(const Ref<IInstanceData>& iInstance)
{
    TShotMusicLibrary& library = WeekCheckShotLibrary();
    auto* form = new TDBSelectPlaylistForm(nullptr, iInstance, library.Access,
        library.Access->GetDefaultStation(), 0, EncodeDateTime(2026, 3, 4, 9));
    form->tsViewMode->setCurrentIndex(1);
    form->miErrorCheckDay->trigger();
    return form;
}
