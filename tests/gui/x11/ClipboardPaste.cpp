// The second process of the clipboard test: pastes the playlist on the clipboard and
// writes its indented XML to standard output. Exit status 1 when there is none.

#include "ClipboardPlaylists.h"

#include "gui/framework/Clipboard.h"

#include "core/Exception.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    TClipboardInstance instance;
    try {
        Ref<IPlaylist> playlist = ReadPlaylistFromClipboard(instance.Self());
        std::fputs(playlist->GetXML(true).toUtf8().constData(), stdout);
        return 0;
    } catch (const Exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
