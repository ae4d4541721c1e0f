#pragma once

// TAutoMainForm: the main form in the automatic layout. The toolbar over the playlist
// area; the playlist windows stacked (or side by side, or in tabs "Playlist %d" with the
// PlaylistTabs option) with splitters between them that every resize sets to equal shares
// again; the docked cartwall under the playlists (shown as the preferences say); the
// player panels in one row of equal columns at the bottom, as high as the highest panel
// wants; the browser host in a pane on the right, beside the playlists (or, with the
// browser's FullHeight option, beside the player row too), its width kept in the
// preferences. Main thread.

#include "gui/playout/mainform/MainForm.h"

class QSplitter;
class QTabWidget;
class QHBoxLayout;
class QVBoxLayout;

class TAutoMainForm : public TMainForm {
public:
    TAutoMainForm(const Ref<IInstanceData>& iInstance, const Ref<IPlayoutEngine>& iEngine,
        TMainFormPanels iPanels);
    ~TAutoMainForm() override;

    // The containers, for tests.
    QTabWidget* PlaylistTabs() const { return fTabs; }
    QSplitter* PlaylistSplitter() const { return fSplitter; }
    QWidget* PlayerRow() const { return fPlayers; }
    // Null while no browser host is docked.
    QWidget* RightPane() const { return fRight; }

protected:
    void PlacePlaybackForm(int iIndex, QWidget* iWindow) override;
    void PlacePlayerForm(int iPlaylist, int iPlayer, QWidget* iPanel) override;
    void PlaceCartwallForm(QWidget* iCartwall) override;
    void PlaceProgressPanel(QWidget* iPanel) override;
    void PlaceBrowserForm(QWidget* iHost, const IBrowserHostWindow& iBrowser) override;
    int BrowserWidth() const override;
    void resizeEvent(QResizeEvent* iEvent) override;

private:
    void EqualShares();
    void AdjustPlayerHeight();

    QWidget* fMain = nullptr;
    QWidget* fPlaylistsCartwall = nullptr;
    QWidget* fRight = nullptr;
    QWidget* fPlaylists = nullptr;
    QVBoxLayout* fPlaylistsLayout = nullptr;
    QVBoxLayout* fPlaylistsCartwallLayout = nullptr;
    QTabWidget* fTabs = nullptr;
    QSplitter* fSplitter = nullptr;
    QWidget* fPlayers = nullptr;
    QHBoxLayout* fPlayersLayout = nullptr;
    int fLastMaxPlayerHeight = -1;
};
