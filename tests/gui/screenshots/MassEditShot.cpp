// The mass edit dialog over four songs of one artist made for the shot.

#include "gui/editors/MassEditItemForm.h"

#include "db/intf/DBAccessIntf.h"

#include "playlist/FilePlaylistItem.h"
#include "playlist/Playlist.h"

#include "core/InstanceDataIntf.h"
#include "core/StringsIntf.h"

// Builds a playlist of four items in memory and opens the mass edit dialog on it, returned without
// a parent for the caller to show and delete.
QWidget* MakeMassEditShot(const Ref<IInstanceData>& iInstance)
{
    const Ref<IPlaylist> playlist(static_cast<IPlaylist*>(NewObject<TPlaylist>(iInstance)));
    const char* titles[] = { "Morning Light", "Copper Sky", "Blue Hour", "Harbour Song" };
    for (const char* title : titles) {
        // A new item for each title; one shared item would end up with the last title in all four
        // places.
        Ref<IFilePlaylistItem> item(
            static_cast<IFilePlaylistItem*>(NewObject<TFilePlaylistItem>(iInstance)));
        item->SetFilename(QStringLiteral("/music/%1.mp3").arg(QString::fromUtf8(title)));
        item->SetTitle(QString::fromUtf8(title));
        // From here on the values are the same for all four songs, while title and file name
        // differ, so the dialog has both kinds of field to present.
        item->SetArtist(QStringLiteral("Harbour Lanes"));
        item->SetEndType(QStringLiteral("fade"));
        item->SetItemType(pitMusic);
        item->SetDuration(210);
        item->GetAttributes()->SetValue(QStringLiteral("Mood"), QStringLiteral("Bright"));
        item->GetAttributes()->SetValue(QStringLiteral("Tempo"), QStringLiteral("Mid"));
        playlist->Add(Ref<IInterface>(Ref<IPlaylistItem>(item.get())));
    }
    auto* form = new TMassEditItemForm(nullptr, iInstance, playlist, true, nullptr);
    form->resize(900, 600);
    return form;
}
