/*
 * Builds the library page from its views and bars, then passes station changes, skins, preferences
 * and state queries between the main window and those parts. The item list is created first,
 * because the browser, the search bar, the double-click handler and the editing object are all
 * given a pointer to it. Preferences come in through the constructor and leave through
 * WritePreferences, so the two have to use the same keys and sections. Widgets belong to their Qt
 * parents, while the properties windows belong to a unique_ptr, which is why the destructor
 * follows a fixed order.
 */
#include "gui/database/library/DBLibraryPage.h"

#include "gui/database/library/DBItemPropertiesWindows.h"
#include "gui/database/library/DBLibraryDoubleClick.h"
#include "gui/database/library/DBLibraryEditing.h"
#include "gui/database/library/DBLibrarySearchBar.h"
#include "gui/database/library/DBLibrarySearchPresenter.h"
#include "gui/database/library/DBPreListenBar.h"

#include "gui/database/DBMainPreferences.h"
#include "gui/database/DBViewSkin.h"
#include "gui/database/common/DBBrowserTreeView.h"
#include "gui/database/common/DBItemTreeView.h"

#include "gui/framework/TreeHeader.h"

#include "db/intf/DBAccessIntf.h"

#include "playlist/intf/PlaylistIntf.h"

#include "core/ConfigurationIntf.h"
#include "core/EnumRoutines.h"
#include "core/FactoryIntf.h"
#include "core/InstanceDataIntf.h"

#include <QHeaderView>
#include <QSplitter>
#include <QVBoxLayout>

TDBLibraryPage::TDBLibraryPage(QWidget* iOwner, const QString& iStation,
    const Ref<IDBAccess>& iDBAccess, const Ref<IInstanceData>& iInstance,
    const TDBMainPreferences& iPreferences, bool iInsertPlayout)
    : QWidget(iOwner)
    , fInstance(iInstance)
    , fDatabaseID(iDBAccess->GetDatabaseID())
{
    setObjectName(QStringLiteral("tsLibrary"));
    fPageLayout = new QVBoxLayout(this);
    fPageLayout->setContentsMargins(0, 0, 0, 0);
    fPageLayout->setSpacing(0);
    spLibrary = new QSplitter(Qt::Horizontal, this);
    spLibrary->setObjectName(QStringLiteral("spLibrary"));
    // Neither pane can be dragged down to nothing.
    spLibrary->setChildrenCollapsible(false);
    fPageLayout->addWidget(spLibrary, 1);

    pnlLibraryLeft = new QWidget(spLibrary);
    pnlLibraryLeft->setObjectName(QStringLiteral("pnlLibraryLeft"));
    fLeftLayout = new QVBoxLayout(pnlLibraryLeft);
    fLeftLayout->setContentsMargins(0, 0, 0, 0);
    pnlLibraryRight = new QWidget(spLibrary);
    pnlLibraryRight->setObjectName(QStringLiteral("pnlLibraryRight"));
    fRightLayout = new QVBoxLayout(pnlLibraryRight);
    fRightLayout->setContentsMargins(0, 0, 0, 0);

    fItemList = new TDBItemTreeView(pnlLibraryRight, iStation, iDBAccess, iInstance);
    fItemList->setObjectName(QStringLiteral("tvLibraryItems"));
    fItemList->setDragEnabled(true);
    fItemList->SetShowItemColors(iPreferences.ShowItemColors);
    // The section name contains the database ID, so the column layout is stored per database.
    // WritePreferences saves under the same section.
    LoadTreeHeader(iInstance->GetConfig(), TDBMainPreferences::Category(),
        TDBMainPreferences::LibraryHeaderSection(fDatabaseID), fItemList->header(), {});
    fRightLayout->addWidget(fItemList, 1);

    fBrowser = new TDBBrowserTreeView(pnlLibraryLeft, fItemList, iStation, iDBAccess, iInstance);
    fBrowser->setObjectName(QStringLiteral("tvLibraryBrowser"));
    fBrowser->SetRecursiveFolders(iPreferences.RecursiveFolders);
    fLeftLayout->addWidget(fBrowser, 1);
    // An empty tree has no first node to expand.
    if (fBrowser->model()->rowCount() > 0)
        fBrowser->expand(fBrowser->model()->index(0, 0));

    fLibrarySearchBar = new TDBLibrarySearchBar(
        pnlLibraryLeft, iInstance, fItemList, fBrowser, TDBMainPreferences::Section(fDatabaseID));
    // The bar has already read its own section in its constructor, so the mode from the window's
    // preferences is applied after that.
    fLibrarySearchBar->Presenter().SetSearchMode(
        TEnum<TDBSearchMode>::FromKey(iPreferences.SearchMode, smSearch));
    // The browser is in the layout already; the bar still ends up above it because PlaceBar
    // inserts at index 0.
    SetSearchBar(fLibrarySearchBar);
    // The playout program's mode has no use in the database program's own window.
    fLibraryPreListenBar = new TDBPreListenBar(pnlLibraryRight, iInstance, iInsertPlayout);
    fLibraryPreListenBar->SetDoubleClickMode(
        DoubleClickModeFromKey(iPreferences.DoubleClickMode, iInsertPlayout));
    // The selection is fetched when the bar asks for it, so it reflects the focus and the selected
    // rows at that moment.
    fLibraryPreListenBar->SetSelectedItems([this] { return GetSelectedItems(); });
    SetPreListenBar(fLibraryPreListenBar);
    fPropertiesWindows
        = std::make_unique<TDBItemPropertiesWindows>(iInstance, iDBAccess, fItemList, this);
    fPropertiesWindows->SetStation(iStation);
    fDoubleClick
        = new TDBLibraryDoubleClick(fItemList, fLibraryPreListenBar, fPropertiesWindows.get());
    fEditing = new TDBLibraryEditing(
        this, iInstance, iDBAccess, fItemList, fBrowser, fPropertiesWindows.get());
    fEditing->SetStation(iStation);

    // The browser keeps its width when the window or the playlist page that is lent the
    // panel narrows it: the list gives way, so that the node names stay readable.
    spLibrary->setStretchFactor(0, 0);
    spLibrary->setStretchFactor(1, 1);
    spLibrary->setSizes({ 250, 750 });
}

TDBLibraryPage::~TDBLibraryPage()
{
    // The editing object holds a plain pointer to the properties windows, so it has to go before
    // them. Both go here, while the list and the browser still exist: Qt deletes child widgets
    // only after this body and the members are done.
    delete fEditing;
    fEditing = nullptr;
    fPropertiesWindows.reset();
}

Ref<IPlaylist> TDBLibraryPage::GetSelectedItems() const
{
    // Rows that stay selected after the focus has moved elsewhere do not count; the caller then
    // gets an empty playlist, not null.
    if (fItemList->hasFocus())
        return fItemList->GetSelection(nullptr);
    return fInstance->GetFactory()->CreatePlaylist();
}

// Puts a bar at the top of a layout and records it in the slot, which is passed by reference so
// that one routine serves all three bars. A null bar just empties the slot.
void TDBLibraryPage::PlaceBar(QVBoxLayout* iLayout, QWidget*& ioSlot, QWidget* iBar)
{
    // Without this test, placing the same bar again would delete it and then insert the dangling
    // pointer.
    if (ioSlot == iBar)
        return;
    // Deleting a widget also takes it out of its layout, and deleting a null slot does nothing.
    delete ioSlot;
    ioSlot = iBar;
    if (iBar)
        iLayout->insertWidget(0, iBar);
}

void TDBLibraryPage::SetToolBar(QWidget* iBar)
{
    PlaceBar(fPageLayout, fToolBar, iBar);
}

void TDBLibraryPage::SetSearchBar(QWidget* iBar)
{
    PlaceBar(fLeftLayout, fSearchBar, iBar);
}

void TDBLibraryPage::SetPreListenBar(QWidget* iBar)
{
    PlaceBar(fRightLayout, fPreListenBar, iBar);
}

void TDBLibraryPage::ReturnLibraryPanel()
{
    // The parent tells whether the panel is lent out; when it is at home there is nothing to move.
    if (spLibrary->parentWidget() == this)
        return;
    // Appending keeps the panel below a tool bar at index 0, and the stretch of 1 matches the one
    // given in the constructor.
    fPageLayout->addWidget(spLibrary, 1);
    // Qt hides a widget when its parent changes, so it has to be shown again.
    spLibrary->show();
}

void TDBLibraryPage::WritePreferences(TDBMainPreferences& ioPreferences) const
{
    ioPreferences.ShowItemColors = fItemList->ShowItemColors();
    ioPreferences.RecursiveFolders = fBrowser->RecursiveFolders();
    // The modes are stored as text keys, which the constructor turns back into enum values.
    ioPreferences.SearchMode = TEnum<TDBSearchMode>::ToKey(fLibrarySearchBar->Presenter().Mode());
    ioPreferences.DoubleClickMode
        = TEnum<TDBDoubleClickMode>::ToKey(fLibraryPreListenBar->DoubleClickMode());
    SaveTreeHeader(fInstance->GetConfig(), TDBMainPreferences::Category(),
        TDBMainPreferences::LibraryHeaderSection(fDatabaseID), fItemList->header(), {});
}

void TDBLibraryPage::ApplySkin(ISkinManager* iSkin, const QFont& iFormFont)
{
    TDBViewSkin::Read(
        iSkin, { QStringLiteral("Database"), QStringLiteral("DatabaseTree") }, iFormFont)
        .Apply(fBrowser);
    TDBViewSkin::Read(
        iSkin, { QStringLiteral("Database"), QStringLiteral("DatabaseLibrary") }, iFormFont)
        .Apply(fItemList);
}

// Fills in only the fields this page knows and leaves the rest of the state alone. The node type
// is reported even when the browser lacks the focus, so a reader needs BrowserFocused as well. A
// focused row and a selection are separate facts: a list can have a current row with nothing
// selected.
void TDBLibraryPage::AddActionState(TDBMainActionRules::TState& ioState) const
{
    ioState.BrowserNode = fBrowser->FocusedNodeType();
    ioState.BrowserFocused = fBrowser->hasFocus();
    ioState.ItemListFocused = fItemList->hasFocus();
    ioState.ItemListFocusedRow = fItemList->currentIndex().isValid();
    ioState.ItemListHasRows = fItemList->RowCount() > 0;
    ioState.ItemListHasSelection = !fItemList->SelectedRows().isEmpty();
}

// The constructor hands out the station only once, so each part that keeps it has to be updated
// here too.
void TDBLibraryPage::SetCurrentStation(const QString& iStation)
{
    fItemList->SetStation(iStation);
    fBrowser->SetStation(iStation);
    fPropertiesWindows->SetStation(iStation);
    fEditing->SetStation(iStation);
}
