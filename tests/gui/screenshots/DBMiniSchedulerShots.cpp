// The batch playlist import and export on a SQLite music library made for the shots: two
// imported playlists split at the items titled "news", the hours generated; the export of
// the day hours.

#include "DBShotLibrary.h"

#include "gui/database/dialogs/DBBatchPlaylistExportForm.h"
#include "gui/database/dialogs/DBBatchPlaylistImportForm.h"

#include "playlist/intf/PlaylistListIntf.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Shows the batch import and export dialogs over one library shared by both shots and built at
// first use. The import shot stores its songs in that library, makes two playlists of them and
// then works the form's own controls as a user would. The export shot only fills in the form.
TShotMusicLibrary& MiniSchedulerShotLibrary()
{
    static TShotMusicLibrary sLibrary;
    return sLibrary;
}

// Stores each song first, because a playlist item is made from the ID of a stored song. The items
// keep the order of iSongs, and each call adds its songs anew.
Ref<IPlaylist> MiniSchedulerShotHour(
    TShotMusicLibrary& iLibrary, const std::vector<std::pair<const char*, const char*>>& iSongs)
{
    const Ref<IPlaylist> hour = iLibrary.Instance->Factory().CreatePlaylist();
    for (const auto& [title, artist] : iSongs) {
        const QString id
            = iLibrary.AddSong(QString::fromUtf8(title), QString::fromUtf8(artist), 200,
                iLibrary.Folder.Path() + QStringLiteral("/") + QString::fromUtf8(title)
                    + QStringLiteral(".mp3"));
        hour->Add(iLibrary.Access->CreatePlaylistItem(id, false));
    }
    return hour;
}

} // namespace

QWidget* MakeDBBatchPlaylistImportShot(const Ref<IInstanceData>& iInstance)
{
    TShotMusicLibrary& library = MiniSchedulerShotLibrary();
    std::vector<Ref<IPlaylist>> inputs {
        MiniSchedulerShotHour(library,
            { { "Morning News", "Newsroom" }, { "Harbour Lights", "The Tidewater Band" },
                { "Slow Train North", "Mae Calloway" } }),
        MiniSchedulerShotHour(
            library, { { "News at Nine", "Newsroom" }, { "Paper Kites", "Juniper Lane" } }),
    };
    // The playlists are moved into the form, so inputs must not be used after this.
    auto* form = new TDBBatchPlaylistImportForm(nullptr, 0, EncodeDateTime(2024, 3, 5, 8),
        std::move(inputs), QStringLiteral("1"), library.Access, iInstance);
    // Found by caption and not by a fixed index; a missing caption would give -1 and leave the box
    // without a choice. Split type and text must both be set before the click that generates the
    // hours.
    form->cbSplitType->setCurrentIndex(form->cbSplitType->findText(QStringLiteral("Title")));
    form->edSplitText->setText(QStringLiteral("news"));
    form->btnOutputGenerate->click();
    return form;
}

QWidget* MakeDBBatchPlaylistExportShot(const Ref<IInstanceData>& iInstance)
{
    TShotMusicLibrary& library = MiniSchedulerShotLibrary();
    auto* form = new TDBBatchPlaylistExportForm(
        nullptr, 0, EncodeDateTime(2024, 3, 5, 8), QStringLiteral("1"), library.Access, iInstance);
    form->edOutputFolder->setText(QStringLiteral("/srv/exports/playlists"));
    // Sets all 24 boxes, so the result doesn't depend on what the form had checked: the 13 hours
    // from 6 to 18 are on, the others off.
    for (int h = 0; h < 24; ++h)
        form->clbHours[static_cast<std::size_t>(h)]->setChecked(h >= 6 && h <= 18);
    return form;
}
