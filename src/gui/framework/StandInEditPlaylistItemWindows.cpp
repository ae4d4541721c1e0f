/*
 * Keeps at most one simple top-level window per playlist item, found by the item's object ID, and
 * one embedded panel. A window the user closes deletes itself, so its map entry can outlast it
 * with a null pointer; the lookup in Window drops such entries, and Show and IsOpen rely on that.
 */
#include "gui/framework/StandInEditPlaylistItemWindows.h"

#include "playlist/intf/PlaylistItemIntf.h"

#include "core/Translate.h"

#include <QLabel>
#include <QVBoxLayout>

TStandInEditPlaylistItemWindows::~TStandInEditPlaylistItemWindows()
{
    for (auto& [id, window] : fWindows)
        delete window.data();
}

// An item that already has a window gets it raised; its labels keep the summary and on-air state
// from when it was opened.
void TStandInEditPlaylistItemWindows::Show(QWidget* iOwner, const Ref<IInstanceData>&,
    const Ref<IPlaylistItem>& iItem, bool iOnAir, const Ref<IPlaylistItemMetadata>&)
{
    if (!iItem)
        return;
    if (QWidget* open = Window(iItem)) {
        open->raise();
        return;
    }
    auto* window = new QWidget(iOwner, Qt::Window);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->setWindowTitle(_("Extra PFL"));
    auto* layout = new QVBoxLayout(window);
    layout->addWidget(new QLabel(iItem->GetSummary(), window));
    if (iOnAir)
        layout->addWidget(new QLabel(_("On air"), window));
    fWindows[iItem->GetObjectID()] = window;
    window->show();
}

void TStandInEditPlaylistItemWindows::Close(const Ref<IPlaylistItem>& iItem)
{
    if (QWidget* window = Window(iItem))
        window->close();
    // Closing may delete the window only later; removing the entry at once makes IsOpen false
    // straight away.
    if (iItem)
        fWindows.erase(iItem->GetObjectID());
}

QWidget* TStandInEditPlaylistItemWindows::Embed(
    QWidget* iParent, const Ref<IInstanceData>&, const Ref<IPlaylistItem>& iItem)
{
    // Checked before the old panel is deleted, so a call with null leaves it in place.
    if (!iItem || !iParent)
        return nullptr;
    delete fEmbedded.data();
    auto* panel = new QWidget(iParent);
    panel->setObjectName(QStringLiteral("EmbeddedItem"));
    auto* layout = new QVBoxLayout(panel);
    layout->addWidget(new QLabel(iItem->GetSummary(), panel));
    layout->addStretch(1);
    fEmbedded = panel;
    return panel;
}

void TStandInEditPlaylistItemWindows::CloseAll()
{
    // Deletes directly instead of closing, so the windows are gone on return.
    for (auto& [id, window] : fWindows)
        delete window.data();
    fWindows.clear();
    delete fEmbedded.data();
}

bool TStandInEditPlaylistItemWindows::IsOpen(const Ref<IPlaylistItem>& iItem)
{
    return Window(iItem) != nullptr;
}

QWidget* TStandInEditPlaylistItemWindows::Window(const Ref<IPlaylistItem>& iItem)
{
    if (!iItem)
        return nullptr;
    const auto found = fWindows.find(iItem->GetObjectID());
    if (found == fWindows.end())
        return nullptr;
    if (!found->second) {
        fWindows.erase(found);
        return nullptr;
    }
    return found->second.data();
}
