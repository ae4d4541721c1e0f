#pragma once

// TConfigForm: the main window of the configuration program. On the left a menu tree lists
// "Welcome", "Playlists" with a node per playlist and below it a node per player, and every
// configuration page the modules registered with the class factory, placed by its config
// path; on the right the sheet of the selected node; at the bottom "Save" (the default
// button) writes everything and closes, "Cancel" (Escape) asks "Discard all changes and
// close?" first. The close box asks nothing and writes nothing.
//
// Everything is loaded and every page made when the window is created; at its first show
// the configuration password is asked (passwords, section "Passwords", key "Config"), and a
// refused or cancelled prompt closes the window before any change. The playback routing's
// player devices ("Player<n>_<m>" and "Player<n>_<m>_PFL") follow the playlist and player
// counts at once, so that the routing page can offer them, and every page is told.
//
// Save writes the playlist and player settings, then runs ApplySettings and SaveSettings of
// each page in creation order, then writes the configuration files. An exception stops the
// save where it was raised: what was written stays, later pages are not saved, the window
// stays open. Main thread only.

#include "gui/config/PlaylistSettings.h"

#include "gui/framework/BaseInstanceForm.h"

#include <functional>
#include <vector>

class QPushButton;
class QSpinBox;
class QStackedWidget;
class QTreeWidget;
class QTreeWidgetItem;
class QLabel;
class TBaseConfigPageForm;
class TPlayerSheet;
class TPlaylistSheet;

class TConfigForm : public TBaseInstanceForm {
    Q_OBJECT
public:
    // The sheets of the page area, by index; each page's sheet follows from kFirstPage on.
    enum TSheet : int { kWelcome = 0, kPlaylists = 1, kPlaylist = 2, kPlayer = 3, kFirstPage = 4 };
    // Asks for a password; true grants access.
    using TPasswordCheck = std::function<bool(const QString& iPassword)>;

    TConfigForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance);
    ~TConfigForm() override;

    // Replaces the password prompt (tests, screenshots).
    void SetPasswordCheck(TPasswordCheck iCheck) { fPasswordCheck = std::move(iCheck); }

    TPlaylistSettings& Settings() { return fSettings; }
    const std::vector<TBaseConfigPageForm*>& Pages() const { return fPages; }
    QTreeWidget* Menu() const { return tvMenu; }
    QTreeWidgetItem* PlaylistRootNode() const { return fPlaylistRootNode; }
    // The sheet shown now.
    int ActiveSheet() const;
    TPlaylistSheet* PlaylistSheet() const { return tsPlaylist; }
    TPlayerSheet* PlayerSheet() const { return tsPlayer; }

    void SelectNode(QTreeWidgetItem* iNode);
    void SaveClick();
    void CancelClick();
    // Rebuilds the player nodes of playlist iPlaylist.
    void UpdatePlayerNodes(int iPlaylist);
    // Rebuilds the player devices of the playback routing and tells every page.
    void RegisterPlayerDevices();

    QSpinBox* nbPlaylistCount;
    QPushButton* btnSave;
    QPushButton* btnCancel;

signals:
    // The window closed (Save, Cancel, a refused password, the close box).
    void Closed();

protected:
    void showEvent(QShowEvent* iEvent) override;
    void closeEvent(QCloseEvent* iEvent) override;
    // Enter that no control took saves and Escape cancels, as the default and cancel
    // buttons of a dialog do.
    void keyPressEvent(QKeyEvent* iEvent) override;

private:
    void FormCreate();
    void CreatePages();
    void DeleteEmptyFolders();
    void UpdatePlaylistNodes();
    void PlaylistCountChanged();
    void PlayerCountChanged();
    void MenuChanged(QTreeWidgetItem* iNode);
    void CheckAccess();
    void ConfigReplaced();

    QTreeWidget* tvMenu;
    QStackedWidget* pcConfig;
    QLabel* lblWelcome;
    TPlaylistSheet* tsPlaylist;
    TPlayerSheet* tsPlayer;

    TPlaylistSettings fSettings;
    QTreeWidgetItem* fPlaylistRootNode = nullptr;
    std::vector<TBaseConfigPageForm*> fPages;
    TPasswordCheck fPasswordCheck;
    // The playlist the playlist sheet shows; -1 before any.
    int fCurrentPlaylist = -1;
    bool fFirstShow = true;
};
