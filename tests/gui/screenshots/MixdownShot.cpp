// The mixdown window of three items of a playlist, for the screenshot program: tone files
// made for the shot, as the mixdown of a selection shows them.

#include "../GuiFixture.h"
#include "playout/ToneAnalysis.h"

#include "gui/framework/PlaylistFileDialogs.h"
#include "gui/tools/BassMixdownForm.h"

#include "playlist/FilePlaylistItem.h"
#include "playlist/Playlist.h"

#include <QWidget>

QWidget* MakeMixdownShot(const Ref<IInstanceData>& iInstance)
{
    static testsupport::TempDir folder;
    Ref<IPlaylist> list(static_cast<IPlaylist*>(NewObject<TPlaylist>(iInstance)));
    const char* titles[] = { "Morning Jingle", "Golden Hour", "Station ID" };
    const double seconds[] = { 6, 12, 4 };
    for (int i = 0; i < 3; ++i) {
        const QString path = folder.File(QStringLiteral("mix%1.wav").arg(i));
        tonetest::MakeToneFile(path, 330 + 110 * i, seconds[i], 44100);
        Ref<TFilePlaylistItem> file(NewObject<TFilePlaylistItem>(iInstance));
        file->SetFilename(path);
        file->SetTitle(QString::fromLatin1(titles[i]));
        file->SetDuration(seconds[i]);
        list->Add(Ref<IInterface>(static_cast<IPlaylistItem*>(file.get())));
    }
    // At its first show the window asks where the mix goes: the shot answers for the user.
    SetFileDialogRunner([](const TFileDialogRequest&) {
        TFileDialogResult result;
        result.Accepted = true;
        result.Files = { folder.File(QStringLiteral("Morning mix.mp3")) };
        return result;
    });
    return new TBassMixdownForm(nullptr, iInstance, list);
}
