#pragma once

// TAutoMainForm: the main form in the automatic layout. The toolbar over the playlist
// area; the playlist windows stacked (or side by side, or in tabs "Playlist %d" with the
// PlaylistTabs option) with splitters between them that every resize sets to equal shares
// again; the docked cartwall under the playlists (shown as the preferences say); the
// player panels in one row of equal columns at the bottom, as high as the highest panel
// wants; the browser host in a pane on the right, beside the playlists (or, with the
// browser's FullHeight option, beside the player row too), its width kept in the
// preferences. Screen objects above or below the browser sit in that pane too, above the
// browser in list order from the top, below it in list order; the pane is made for them
// when the browser has no docked host. Main thread.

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
    // The playlists above, the docked cartwall below; the presenter drags between them.
    QSplitter* CartwallSplitter() const { return fCartwallSplitter; }
    QWidget* PlayerRow() const { return fPlayers; }
    // Null while neither a browser host nor a screen object is docked.
    QWidget* RightPane() const { return fRight; }

protected:
    void PlacePlaybackForm(int iIndex, QWidget* iWindow) override;
    void PlacePlayerForm(int iPlaylist, int iPlayer, QWidget* iPanel) override;
    void PlaceCartwallForm(QWidget* iCartwall) override;
    void PlaceProgressPanel(QWidget* iPanel) override;
    void PlaceBrowserForm(QWidget* iHost, const IBrowserHostWindow& iBrowser) override;
    void PlaceScreenObject(
        QWidget* iWindow, TToolWindowPosition iPosition, int iPreferredHeight) override;
    int BrowserWidth() const override;
    int CartwallHeight() const override;
    void resizeEvent(QResizeEvent* iEvent) override;
    bool eventFilter(QObject* iWatched, QEvent* iEvent) override;

private:
    void EqualShares();
    void AdjustPlayerHeight();
    // Makes the right pane and its splitter, beside the playlists (or, iFullHeight, beside
    // the player row too).
    void MakeRightPane(bool iFullHeight);

    QWidget* fMain = nullptr;
    QWidget* fPlaylistsCartwall = nullptr;
    QWidget* fRight = nullptr;
    QVBoxLayout* fRightLayout = nullptr;
    // The screen objects placed above the browser, which come first in the pane.
    int fTopScreenObjects = 0;
    QWidget* fPlaylists = nullptr;
    QVBoxLayout* fPlaylistsLayout = nullptr;
    QVBoxLayout* fPlaylistsCartwallLayout = nullptr;
    QTabWidget* fTabs = nullptr;
    QSplitter* fSplitter = nullptr;
    QSplitter* fCartwallSplitter = nullptr;
    // The docked cartwall's height, given at each size of the area until the presenter
    // drags the handle (-1 from then on: the splitter keeps it).
    int fCartwallHeight = -1;
    QWidget* fPlayers = nullptr;
    QHBoxLayout* fPlayersLayout = nullptr;
    int fLastMaxPlayerHeight = -1;
};
