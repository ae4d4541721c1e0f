#pragma once

// TDBPlaylistPage: the main window's page of the playlist of each station, hour and
// sub-playlist. A tool bar (Previous, Next, "Go To...", the date and the hour, Save and
// "Edit Attributes..." with the window's actions), the sub-playlist tabs, the hour's
// attributes and the playlist view (TDBMainTextPlaylistTreeView). What is loaded, saved and
// merged is decided by TDBPlaylistSlots, with the program's prompts (TDBPlaylistSlotDialogs)
// above the page; the tools that change or export the hour (insert, import, export,
// generate, advertising, voice tracks, the mix editor) follow on the tool bar
// (TDBPlaylistToolActions). The page opens the current hour; a station switch and the close ask to
// save first (QuerySave). Its queue observes the playlist shown, so that an edit enables
// Save, and hears the saves other programs announce over the network. While the page is
// shown the window lends it the library (HoldLibraryPanel), under the tool bar on the
// left beside the playlist, so that items go from one to the other. Main thread only.

#include "gui/database/DBMainPage.h"

#include "core/Interface.h"

#include <QWidget>

#include <memory>

class IBaseMessage;
class IBaseList;
class IDBAccess;
class IPlaylist;
class IInstanceData;
class QComboBox;
class QDateEdit;
class QLabel;
class QSplitter;
class QTabBar;
class QToolBar;
class TDBMainActions;
class TDBMainTextPlaylistTreeView;
class TDBPlaylistChangeGate;
class TDBPlaylistSlotDialogs;
class TDBPlaylistSlots;
class TDBPlaylistToolActions;
class TVCLMessageQueue;

class TDBPlaylistPage : public QWidget, public IDBMainPage {
    Q_OBJECT
public:
    // The window's actions are connected to the page and placed on its tool bar.
    TDBPlaylistPage(QWidget* iOwner, const QString& iStation, const Ref<IDBAccess>& iDBAccess,
        const Ref<IInstanceData>& iInstance, TDBMainActions& iActions);
    ~TDBPlaylistPage() override;

    const QString& CurrentStation() const;
    TDBPlaylistSlots& Slots() const { return *fSlots; }
    TDBMainTextPlaylistTreeView* PlaylistView() const { return fView; }
    TDBPlaylistToolActions& ToolActions() const { return *fToolActions; }

    void SetCurrentStation(const QString& iStation) override;
    // Asks to save an edited playlist: false on Cancel and after a save that failed.
    bool QuerySave() override;
    // The view's focus, focused row and selection, and whether the playlist is modified.
    void AddActionState(TDBMainActionRules::TState& ioState) const override;
    // iItems (copies the caller made) into the hour at the view's insertion point: above
    // the focused row, at the end without one. Nothing when the view is read-only.
    void InsertItems(const Ref<IPlaylist>& iItems);
    // iPanel shown on the page's left; null once the window placed it elsewhere, and the
    // left side hides.
    void HoldLibraryPanel(QWidget* iPanel);

    QSplitter* spPlaylist = nullptr;
    QWidget* pnlPlaylistLibrary = nullptr;
    QToolBar* tbPlaylist = nullptr;
    QDateEdit* dtpDate = nullptr;
    QComboBox* cbHour = nullptr;
    QTabBar* tsSubPlaylist = nullptr;
    QLabel* lblAttributes = nullptr;

private:
    void FillSubPlaylistTabs();
    // The date, the hour and the tab chosen: that slot, asking to save first.
    void LoadChosenSlot();
    void Save();
    void EditAttributes();
    void HandleMessage(const Ref<IBaseMessage>& iMessage);
    void HandleGatedMessage(const Ref<IBaseMessage>& iMessage);
    // Shows what the slots hold now: the playlist, the slot's date, hour and tab, the
    // attributes and whether Save is offered.
    void ShowSlot();
    void UpdateModified();

    Ref<IDBAccess> fDBAccess;
    std::unique_ptr<TDBPlaylistSlotDialogs> fDialogs;
    std::unique_ptr<TDBPlaylistSlots> fSlots;
    TDBMainTextPlaylistTreeView* fView = nullptr;
    TDBPlaylistToolActions* fToolActions = nullptr;
    TVCLMessageQueue* fMessageQueue = nullptr;
    TDBPlaylistChangeGate* fChangeGate = nullptr;
    Ref<IBaseList> fShownList;
    bool fModified = false;
    bool fLibraryPlaced = false;
};
