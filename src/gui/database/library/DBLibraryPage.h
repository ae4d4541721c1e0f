#pragma once

// TDBLibraryPage: the main window's library page: the browser tree (TDBBrowserTreeView) on
// the left below the search bar (TDBLibrarySearchBar), a splitter, and on the right the
// item list (TDBItemTreeView) below the pre-listen bar (TDBPreListenBar). The browser
// filters the list; its first top node is expanded. A double-click on the list acts by the
// bar's mode (TDBLibraryDoubleClick), opening the items' properties windows
// (TDBItemPropertiesWindows) among others. The list's header layout, its row colouring,
// whether a folder lists its subfolders' items, the search mode and fields and the
// double-click mode come from the window's preferences and go back to them. Station
// switches are passed on to the views and the properties windows. Main thread only.

#include "gui/database/DBMainPage.h"

#include "core/Interface.h"

#include <QWidget>

#include <memory>

class IDBAccess;
class IInstanceData;
class ISkinManager;
class QSplitter;
class QVBoxLayout;
class IPlaylist;
class TDBBrowserTreeView;
class TDBItemPropertiesWindows;
class TDBItemTreeView;
class TDBLibraryDoubleClick;
class TDBLibraryEditing;
class TDBLibrarySearchBar;
class TDBPreListenBar;
struct TDBMainPreferences;

class TDBLibraryPage : public QWidget, public IDBMainPage {
    Q_OBJECT
public:
    // iInsertPlayout: inside the playout program (the double-click mode that hands items to
    // it is offered).
    TDBLibraryPage(QWidget* iOwner, const QString& iStation, const Ref<IDBAccess>& iDBAccess,
        const Ref<IInstanceData>& iInstance, const TDBMainPreferences& iPreferences,
        bool iInsertPlayout = false);
    ~TDBLibraryPage() override;

    TDBBrowserTreeView* Browser() const { return fBrowser; }
    TDBItemTreeView* ItemList() const { return fItemList; }
    TDBLibrarySearchBar* LibrarySearchBar() const { return fLibrarySearchBar; }
    TDBPreListenBar* LibraryPreListenBar() const { return fLibraryPreListenBar; }
    TDBItemPropertiesWindows& PropertiesWindows() const { return *fPropertiesWindows; }
    TDBLibraryDoubleClick& DoubleClick() const { return *fDoubleClick; }
    // The item list's menu, Delete Item, the file imports and the Synchronize menu.
    TDBLibraryEditing& Editing() const { return *fEditing; }
    // The items selected in the item list while it has the focus, else none (an empty
    // playlist).
    Ref<IPlaylist> GetSelectedItems() const;

    // The bars placed above the browser and above the item list; the page owns them from
    // then on, and a second call replaces (and frees) the first bar.
    void SetSearchBar(QWidget* iBar);
    void SetPreListenBar(QWidget* iBar);
    // The library's tool bar, above the browser and the list.
    void SetToolBar(QWidget* iBar);
    // The browser, the list and their bars (spLibrary), which the window lends to the
    // playlist page while that is shown, back under the tool bar.
    void ReturnLibraryPanel();
    QWidget* SearchBar() const { return fSearchBar; }
    QWidget* PreListenBar() const { return fPreListenBar; }

    // What the page keeps of the preferences: the colouring, the subfolders' items and
    // the header layout of the list (stored at once).
    void WritePreferences(TDBMainPreferences& ioPreferences) const;

    // The browser's font and node height from the skin's sections "Database" and
    // "DatabaseTree", the list's from "Database" and "DatabaseLibrary"; iFormFont where
    // the skin names no font.
    void ApplySkin(ISkinManager* iSkin, const QFont& iFormFont);

    void SetCurrentStation(const QString& iStation) override;
    bool QuerySave() override { return true; }
    // The browser's focused node and focus, the list's focus, focused row, rows and
    // selection.
    void AddActionState(TDBMainActionRules::TState& ioState) const override;

    QSplitter* spLibrary = nullptr;
    QWidget* pnlLibraryLeft = nullptr;
    QWidget* pnlLibraryRight = nullptr;

private:
    static void PlaceBar(QVBoxLayout* iLayout, QWidget*& ioSlot, QWidget* iBar);

    Ref<IInstanceData> fInstance;
    QString fDatabaseID;
    TDBBrowserTreeView* fBrowser = nullptr;
    TDBItemTreeView* fItemList = nullptr;
    QVBoxLayout* fLeftLayout = nullptr;
    QVBoxLayout* fRightLayout = nullptr;
    QWidget* fSearchBar = nullptr;
    QWidget* fPreListenBar = nullptr;
    QVBoxLayout* fPageLayout = nullptr;
    QWidget* fToolBar = nullptr;
    TDBLibrarySearchBar* fLibrarySearchBar = nullptr;
    TDBPreListenBar* fLibraryPreListenBar = nullptr;
    std::unique_ptr<TDBItemPropertiesWindows> fPropertiesWindows;
    TDBLibraryDoubleClick* fDoubleClick = nullptr;
    TDBLibraryEditing* fEditing = nullptr;
};
