/*
 * Runs the database window: library and playlist pages, advertising and reports pages when their
 * modules are present, and the station tabs, menus and status bar around them. The current station
 * is kept in fStations; a click on a station tab or menu entry goes through SwitchStation, which
 * asks about unsaved work, and SetCurrentStation then tells each page. While the window is shown,
 * a 50 ms timer collects a state record from the pages and enables the actions by it. The status
 * text has its own timer, which joins bursts of changes. Preferences are read before the pages are
 * made and written back in the destructor.
 */
#include "gui/database/DBMainForm.h"

#include "gui/database/DBMainActions.h"
#include "gui/database/DBMainAdministration.h"
#include "gui/database/DBMainFormProgressIndicator.h"
#include "gui/database/DBMainPage.h"
#include "gui/database/DBMainStatusText.h"
#include "gui/database/advertising/DBAdvertisingPage.h"
#include "gui/database/common/DBBrowserTreeView.h"
#include "gui/database/common/DBItemTreeView.h"
#include "gui/database/common/DBMainTextPlaylistTreeView.h"
#include "gui/database/library/DBItemPropertiesWindows.h"
#include "gui/database/library/DBLibraryDoubleClick.h"
#include "gui/database/dialogs/DBReportsForm.h"
#include "gui/database/library/DBLibraryEditing.h"
#include "gui/database/library/DBLibraryTransfer.h"
#include "gui/database/library/DBLibraryPage.h"
#include "gui/database/library/DBPreListenBar.h"
#include "gui/database/playlists/DBPlaylistPage.h"
#include "gui/database/playlists/DBPlaylistSlots.h"
#include "gui/database/playlists/DBPlaylistToolActions.h"
#include "gui/database/reports/DBReportsPage.h"

#include "gui/framework/ConfirmationBox.h"
#include "gui/framework/MessageDialogs.h"
#include "gui/framework/TreeHeader.h"

#include "db/intf/DBAccessIntf.h"
#include "db/intf/DatabaseIntf.h"
#include "db/reports/DBReportsModule.h"
#include "scheduler/DBAdvertisingModuleIntf.h"
#include "scheduler/model/DBAdvertisingConfig.h"
#include "scheduler/model/DBCampaign.h"
#include "playlist/DatabasePlaylist.h"

#include "playlist/intf/PlaylistIntf.h"
#include "playlist/intf/PlaylistItemIntf.h"

#include "app/RemoteControllerIntf.h"

#include "core/BugReport.h"
#include "core/FactoryIntf.h"
#include "core/MessageDispatcherIntf.h"
#include "core/VCLMessageQueue.h"
#include "core/ConfigurationIntf.h"
#include "core/InstanceDataIntf.h"
#include "core/ModuleListIntf.h"
#include "core/Translate.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QRegularExpression>
#include <QCloseEvent>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QSplitter>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <optional>

using R = TDBMainActionRules;

namespace {

// How often the actions follow the window's state while it is shown.
constexpr int kDBMainActionUpdateMs = 50;

} // namespace

// The record is built on the first call and shared afterwards; the constructor hands its address
// to the base form.
const TFormClass& TDBMainForm::Class()
{
    static const TFormClass sClass = [] {
        TFormClass c;
        c.ID = QStringLiteral("DBMain");
        c.Description = QStringLiteral("Database");
        c.PreferencesSection = QStringLiteral("DBMain");
        return c;
    }();
    return sClass;
}

TDBMainForm::TDBMainForm(
    QWidget* iOwner, const Ref<IDBAccess>& iDBAccess, const Ref<IInstanceData>& iInstance)
    : TDBMainForm(iOwner, iDBAccess, iInstance, false)
{
}

TDBMainForm* TDBMainForm::CreateAsSubWindow(
    QWidget* iOwner, const Ref<IDBAccess>& iDBAccess, const Ref<IInstanceData>& iInstance)
{
    return new TDBMainForm(iOwner, iDBAccess, iInstance, true);
}

// The order of the steps matters. The actions come first, because the playlist page and the tool
// bar take them. CreatePages comes before CreateMenus, which uses the export menu and an action of
// the playlist page. The menus come before TDBMainAdministration, which needs mnuMain and
// mnuDatabase. iDBAccess must not be null, as its database ID is read in the initializer list.
TDBMainForm::TDBMainForm(QWidget* iOwner, const Ref<IDBAccess>& iDBAccess,
    const Ref<IInstanceData>& iInstance, bool iSubWindow)
    : TBaseDBAccessForm(iOwner, iDBAccess, iInstance, &Class())
    , fSubWindow(iSubWindow)
    , fDatabaseID(iDBAccess->GetDatabaseID())
{
    setObjectName(QStringLiteral("DBMainForm"));
    setWindowTitle(_("Database"));
    // Inside the playout program: a window of its own, with its own task-bar entry.
    if (fSubWindow)
        setWindowFlag(Qt::Window, true);
    // Without a permissions object fUserLevel keeps the value it was declared with.
    if (const Ref<IDBPermissions> permissions = DBAccess()->GetPermissions())
        fUserLevel = permissions->GetUserLevel();
    // Must come before CreatePages, because the library page is constructed from these
    // preferences.
    fPreferences = TDBMainPreferences::Read(Instance()->GetConfig(), fDatabaseID);
    // The playout program keeps the dark mode preference itself.
    if (!fSubWindow
        && Instance()->GetConfig()->ReadOnOff(TDBMainPreferences::Category(),
            QStringLiteral("General"), QStringLiteral("DarkMode"), false)
        && SkinManager())
        SkinManager()->SetMode(smDark);
    fStations.SetStations(DBAccess()->GetStations(), DBAccess()->GetDefaultStation());

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    fActions = new TDBMainActions(this);
    CreateStationControls();
    layout->addWidget(tsStationGroup);
    layout->addWidget(tsStation);
    pcMain = new QTabWidget(this);
    pcMain->setObjectName(QStringLiteral("pcMain"));
    pcMain->setDocumentMode(true);
    layout->addWidget(pcMain, 1);
    CreatePages();
    CreateMenus();
    TDBMainAdministration::THost host;
    // The callbacks run later, when a menu entry is used, so they give the station and the
    // playlist of that moment and not those of the construction.
    host.Station = [this] { return CurrentStation(); };
    host.Advertising = fAdvertisingPage != nullptr;
    // The configuration is reloaded before the visibility is worked out, because the tab is shown
    // or hidden by the block count of that configuration. The page is used without a test, since
    // the menu entry that leads here is visible only when host.Advertising is true.
    host.AdvertisingChanged = [this] {
        fAdvertisingPage->ReloadAdConfig();
        fAdvertisingPage->ReloadAll();
        UpdateAdvertisingPageVisibility();
    };
    host.DatabaseMenu = mnuDatabase;
    host.SubWindow = fSubWindow;
    host.Playlist = [this] { return Ref<IPlaylist>(fPlaylistPage->Slots().Content()); };
    fAdministration = new TDBMainAdministration(this, mnuMain,
        fActions->Action(TDBMainActionRules::maUsersAndGroups),
        fActions->Action(TDBMainActionRules::maManageTemplates), std::move(host), DBAccess(),
        Instance(), fUserLevel);
    // Made after fAdministration, whose constructor creates the Help menu that this entry is added
    // to.
    acDarkMode = new QAction(_("Dark Mode"), this);
    acDarkMode->setObjectName(QStringLiteral("acDarkMode"));
    acDarkMode->setCheckable(true);
    acDarkMode->setChecked(SkinManager() && SkinManager()->GetMode() == smDark);
    connect(acDarkMode, &QAction::triggered, this, &TDBMainForm::ToggleDarkMode);
    fAdministration->mnuHelp->addAction(acDarkMode);
    layout->setMenuBar(mnuMain);
    CreateStatusBar();
    layout->addWidget(sbStatus);

    // The tabs and menu entries must exist before ShowCurrentStation, which selects and checks
    // among them.
    FillGroupTabs();
    FillStationTabs();
    FillStationMenu();
    ShowCurrentStation();
    UpdateCaption();
    UpdateCheckMarks();
    pcMain->setCurrentWidget(fLibraryPage);

    // Only prepared here: showEvent starts the timer and hideEvent stops it. The direct call below
    // gives the actions a first state before the window is shown.
    fActionTimer = new QTimer(this);
    fActionTimer->setInterval(kDBMainActionUpdateMs);
    connect(fActionTimer, &QTimer::timeout, this, &TDBMainForm::UpdateActions);
    UpdateActions();

    // The command words of the remotes and scripts.
    MessageQueue()->BeginObserve(Supports<IObservable>(Instance()));
    // Begun only now that the pages exist, since a command can use the library page at once. An
    // instance without a remote controller is simply not observed for one.
    if (const Ref<IRemoteController> remotes = Instance()->GetRemoteController())
        MessageQueue()->BeginObserve(Supports<IObservable>(remotes));
    // Needs the finished pages and tabs, because it connects to their models and selection models.
    ConnectStatusText();
    UpdateStatusText();
    resize(1100, 700);
}

// The timer stops first, so no action update runs during the teardown. WritePreferences fills
// fPreferences from the library page, so it must come before Write, which stores the record for
// this database.
TDBMainForm::~TDBMainForm()
{
    fActionTimer->stop();
    // The library's panel goes with its page, wherever it is shown now.
    fLibraryPage->ReturnLibraryPanel();
    fLibraryPage->WritePreferences(fPreferences);
    fPreferences.Write(Instance()->GetConfig(), fDatabaseID);
}

void TDBMainForm::CreateStatusBar()
{
    sbStatus = new QStatusBar(this);
    sbStatus->setObjectName(QStringLiteral("sbStatus"));
    sbStatus->setSizeGripEnabled(false);
    pbProgress = new QProgressBar(sbStatus);
    pbProgress->setObjectName(QStringLiteral("pbProgress"));
    pbProgress->setMaximumWidth(200);
    pbProgress->setTextVisible(false);
    pbProgress->hide();
    sbStatus->addWidget(pbProgress);
    lblStatusText = new QLabel(sbStatus);
    lblStatusText->setObjectName(QStringLiteral("lblStatusText"));
    sbStatus->addWidget(lblStatusText, 1);

    TDBMainFormProgressView view;
    view.Window = this;
    view.Bar = pbProgress;
    // The progress object is reference-counted and may outlive the label. The QPointer turns null
    // when the label is deleted; reading then gives an empty text and writing does nothing.
    view.StatusText
        = [label = QPointer<QLabel>(lblStatusText)] { return label ? label->text() : QString(); };
    view.SetStatusText = [label = QPointer<QLabel>(lblStatusText)](const QString& iText) {
        if (label)
            label->setText(iText);
    };
    fProgress = Ref<IProgressIndicatorProvider>(new TDBMainFormProgress(std::move(view)));
    // Needs the library page, so this function has to run after CreatePages.
    fLibraryPage->ItemList()->SetProgressIndicatorProvider(fProgress);
}

QString TDBMainForm::StatusText() const
{
    return lblStatusText->text();
}

void TDBMainForm::SetStatusText(const QString& iText)
{
    lblStatusText->setText(iText);
}

void TDBMainForm::ConnectStatusText()
{
    // Many changes in a row give one update.
    fStatusTimer = new QTimer(this);
    fStatusTimer->setSingleShot(true);
    fStatusTimer->setInterval(0);
    connect(fStatusTimer, &QTimer::timeout, this, &TDBMainForm::UpdateStatusText);
    // Starting a timer that is already pending only restarts it: 200 rowsInserted signals from one
    // load give one run, once control is back in the event loop.
    const auto later = [this] { fStatusTimer->start(); };
    TDBItemTreeView* items = fLibraryPage->ItemList();
    connect(items, &TDBQueryTreeView::ContentChanged, this, later);
    // A view gets a new selection model when setModel is called on it. These connections stay with
    // the present one, so code that replaces a view's model must connect again.
    connect(items->selectionModel(), &QItemSelectionModel::selectionChanged, this, later);
    QTreeView* playlist = fPlaylistPage->PlaylistView();
    connect(playlist->selectionModel(), &QItemSelectionModel::selectionChanged, this, later);
    QAbstractItemModel* model = playlist->model();
    connect(model, &QAbstractItemModel::modelReset, this, later);
    connect(model, &QAbstractItemModel::rowsInserted, this, later);
    connect(model, &QAbstractItemModel::rowsRemoved, this, later);
    connect(model, &QAbstractItemModel::dataChanged, this, later);
    connect(pcMain, &QTabWidget::currentChanged, this, later);
    // Watches the whole application, because the text depends on which list has the focus and not
    // just on its content.
    connect(qApp, &QApplication::focusChanged, this, later);
}

// Collects the figures for TDBMainStatusText, which makes the sentence. The page in front and the
// focus are both needed: the library panel can sit on the playlist page, and while it has the
// focus the playlist's figures are not gathered.
void TDBMainForm::UpdateStatusText()
{
    TDBMainStatusText status;
    QWidget* page = pcMain->currentWidget();
    status.Page = page == fLibraryPage ? TDBMainStatusText::spLibrary
        : page == fPlaylistPage        ? TDBMainStatusText::spPlaylist
                                       : TDBMainStatusText::spOther;
    TDBItemTreeView* items = fLibraryPage->ItemList();
    status.LibraryFocused = items->hasFocus() || fLibraryPage->Browser()->hasFocus();
    status.LibraryRows = items->RowCount();
    status.LibrarySelected = static_cast<int>(items->SelectedRows().size());
    // The duration is asked for only when rows are selected; otherwise it keeps its default.
    if (status.LibrarySelected > 0)
        status.LibrarySelectedDuration = items->GetSelectionEffectiveDuration();
    if (status.Page == TDBMainStatusText::spPlaylist && !status.LibraryFocused) {
        // Entries that are not playlist items add nothing and a null list gives 0. Items of 180
        // and 200 with another kind of entry between them give 380.
        const auto duration = [](const Ref<IBaseList>& iList) {
            double total = 0;
            for (std::int32_t i = 0; iList && i < iList->GetCount(); ++i)
                if (const Ref<IPlaylistItem> item = Supports<IPlaylistItem>(iList->GetListItem(i)))
                    total += item->GetEffectivePlaybackDuration();
            return total;
        };
        TDBMainTextPlaylistTreeView* view = fPlaylistPage->PlaylistView();
        const Ref<IBaseList> content = view->List();
        status.PlaylistItems = content ? content->GetCount() : 0;
        status.PlaylistDuration = duration(content);
        // The nodes are looked at first, so a selection list is requested only when there is
        // something to put in it.
        if (content && !view->SelectedNodes().empty()) {
            const Ref<IBaseList> selection = view->GetSelection();
            status.PlaylistSelected = selection->GetCount();
            status.PlaylistSelectedDuration = duration(selection);
        }
    }
    // No value means that the label keeps its present text. That differs from an empty string,
    // which would clear it.
    if (const std::optional<QString> text = status.Text())
        SetStatusText(*text);
}

// The focus picks the source: the library list first, then the playlist view. With the focus in
// neither, the result is an empty playlist and not null. From the playlist view only entries that
// are playlist items are taken.
Ref<IPlaylist> TDBMainForm::GetSelectedItems() const
{
    TDBItemTreeView* items = fLibraryPage->ItemList();
    if (items->hasFocus())
        return items->GetSelection(nullptr);
    TDBMainTextPlaylistTreeView* view = fPlaylistPage->PlaylistView();
    const Ref<IPlaylist> playlist = Instance()->GetFactory()->CreatePlaylist();
    if (view->hasFocus() && view->List()) {
        const Ref<IBaseList> selection = view->GetSelection();
        for (std::int32_t i = 0; i < selection->GetCount(); ++i)
            if (Supports<IPlaylistItem>(selection->GetListItem(i)))
                playlist->Add(selection->GetListItem(i));
    }
    return playlist;
}

// Works only with a handler set, and never passes on an empty list. As the source depends on the
// focus, calling this after the focus has moved elsewhere inserts nothing.
void TDBMainForm::InsertSelectionIntoPlayout()
{
    if (!fOnInsertItems)
        return;
    const Ref<IPlaylist> items = GetSelectedItems();
    if (items && items->GetCount() > 0)
        fOnInsertItems(this, CopyOfItems(items));
}

// The insert paths of this window all go through here, so the receiver gets a clone and not the
// list that the sender holds. iItems must not be null; the callers test it.
Ref<IPlaylist> TDBMainForm::CopyOfItems(const Ref<IPlaylist>& iItems) const
{
    return Supports<IPlaylist>(iItems->Clone());
}

// iNode may be null, for a double-click that hit no row. Editing and pre-listening then do
// nothing.
void TDBMainForm::PlaylistRowDoubleClicked(TListTreeNode* iNode)
{
    // By the mode the library's double-click buttons choose.
    TDBMainTextPlaylistTreeView* view = fPlaylistPage->PlaylistView();
    TDBPreListenBar* bar = fLibraryPage->LibraryPreListenBar();
    switch (bar->DoubleClickMode()) {
    case dcmEdit:
        if (iNode && !view->ReadOnly())
            view->PopupPropertiesClick();
        break;
    case dcmPFL:
        if (const Ref<IPlaylistItem> item
            = Supports<IPlaylistItem>(iNode ? view->GetListItemOfNode(iNode) : nullptr))
            bar->StartPFL(item);
        break;
    case dcmInsertPlayout:
        // Goes by the selection and the focus, not by iNode, so several selected rows are inserted
        // together.
        InsertSelectionIntoPlayout();
        break;
    // The row is already in the playlist, so this mode has nothing to do here.
    case dcmInsertPlaylist:
        break;
    }
}

// The base sees each message first. An EXECUTE message without data is passed over, since the
// count is tested before the first value is read.
void TDBMainForm::HandleMessage(const Ref<IBaseMessage>& iMessage)
{
    TBaseDBAccessForm::HandleMessage(iMessage);
    if (iMessage->GetMessageType() == QLatin1String("EXECUTE") && iMessage->GetDataCount() > 0)
        ExecuteCommand(iMessage->GetData(0).toString());
}

void TDBMainForm::ExecuteCommand(const QString& iCommand)
{
    // "DB EDIT 123" captures "123". The command is case-sensitive and an ID with a blank in it
    // does not match. Being static, the expression is compiled once for all windows.
    static const QRegularExpression sEdit(QStringLiteral("^DB EDIT (\\S+)$"));
    if (const QRegularExpressionMatch edit = sEdit.match(iCommand); edit.hasMatch()) {
        // Every database window hears the command: the one whose database has the item
        // opens it, the others stay quiet.
        try {
            if (!DBAccess()->CreatePlaylistItem(edit.captured(1), false))
                return;
        } catch (const std::exception&) {
            // A failed lookup counts the same as an item that was not found, so a command meant
            // for another window's database raises no message here.
            return;
        }
        fLibraryPage->PropertiesWindows().EditItemByID(edit.captured(1));
        return;
    }
    // Only the window the user works in records.
    if (iCommand == QLatin1String("VT OPEN") && QApplication::activeWindow() == this)
        if (auto* voiceTracking = findChild<QAction*>(QStringLiteral("acPlaylistVoiceTrack")))
            if (voiceTracking->isEnabled())
                voiceTracking->trigger();
}

// The new mode is the opposite of the skin manager's, not of the check mark: a checkable action
// has already toggled itself when triggered arrives. The mark is then set to the mode chosen, so
// the two agree.
void TDBMainForm::ToggleDarkMode()
{
    if (!SkinManager())
        return;
    const bool dark = SkinManager()->GetMode() != smDark;
    SkinManager()->SetMode(dark ? smDark : smLight);
    acDarkMode->setChecked(dark);
    // The playout program keeps its own.
    if (!fSubWindow)
        Instance()->GetConfig()->WriteOnOff(TDBMainPreferences::Category(),
            QStringLiteral("General"), QStringLiteral("DarkMode"), dark);
}

// Each page goes into fPages as well as into the tabs. Station changes, save questions and action
// states run over fPages, so a page missing from it would take no part in them, and its order,
// library first, is the order in which pages are told and asked.
void TDBMainForm::CreatePages()
{
    const QString station = CurrentStation();
    fLibraryPage
        = new TDBLibraryPage(pcMain, station, DBAccess(), Instance(), fPreferences, fSubWindow);
    // fOnInsertItems is tested when the double-click happens, so the handler may be set after the
    // window is built.
    fLibraryPage->DoubleClick().OnInsertIntoPlayout = [this](const Ref<IPlaylist>& iItems) {
        if (fOnInsertItems && iItems && iItems->GetCount() > 0)
            fOnInsertItems(this, CopyOfItems(iItems));
    };
    pcMain->addTab(fLibraryPage, _("Library"));
    fPages.push_back(fLibraryPage);
    fPlaylistPage = new TDBPlaylistPage(pcMain, station, DBAccess(), Instance(), *fActions);
    pcMain->addTab(fPlaylistPage, _("Playlist"));
    fPages.push_back(fPlaylistPage);
    fPlaylistPage->PlaylistView()->SetOnNodeDoubleClick(
        [this](TListTreeNode* iNode) { PlaylistRowDoubleClicked(iNode); });
    fLibraryPage->DoubleClick().OnInsertIntoPlaylist = [this](const Ref<IPlaylist>& iItems) {
        if (iItems && iItems->GetCount() > 0)
            fPlaylistPage->InsertItems(CopyOfItems(iItems));
    };
    // Connected only after both pages exist: adding the first tab to an empty tab widget already
    // emits currentChanged, and PlaceLibraryPanel uses both pages.
    connect(pcMain, &QTabWidget::currentChanged, this, &TDBMainForm::PlaceLibraryPanel);
    if (Instance()->GetModules()->Contains(IDBAdvertisingModule::IID)) {
        fAdvertisingPage = new TDBAdvertisingPage(pcMain, station, DBAccess(), Instance());
        pcMain->addTab(fAdvertisingPage, _("Advertising"));
        fPages.push_back(fAdvertisingPage);
    }
    if (Instance()->GetModules()->Contains(IDBReportsModule::IID)) {
        fReportsPage = new TDBReportsPage(pcMain, station, DBAccess(), Instance());
        pcMain->addTab(fReportsPage, _("Reports"));
        fPages.push_back(fReportsPage);
        // Connected only when both pages were made, which is why ShowCampaignReport can use
        // fReportsPage without a test.
        if (fAdvertisingPage)
            fAdvertisingPage->SetOnReport(
                [this](const TDBCampaign& iCampaign) { ShowCampaignReport(iCampaign); });
    }
    // Has to follow the addTab call, because it finds the page by its tab index.
    UpdateAdvertisingPageVisibility();

    // Only what can be done yet is placed; the other actions are placed with their work.
    tbLibrary = new QToolBar(fLibraryPage);
    tbLibrary->setObjectName(QStringLiteral("tbLibrary"));
    tbLibrary->setToolButtonStyle(Qt::ToolButtonTextOnly);
    tbLibrary->addAction(fActions->Action(R::maNewFolder));
    tbLibrary->addAction(fActions->Action(R::maDeleteFolder));
    fLibraryPage->SetToolBar(tbLibrary);
    PlaceLibraryEditing();

    connect(fActions->Action(R::maNewFolder), &QAction::triggered, this,
        [this] { fLibraryPage->Browser()->NewFolder(); });
    connect(
        fActions->Action(R::maDeleteFolder), &QAction::triggered, this, &TDBMainForm::DeleteFolder);
    // The pre-listen's start button is there while the rules allow a start.
    QAction* preListen = fActions->Action(R::maPreListenStart);
    QToolButton* start = fLibraryPage->LibraryPreListenBar()->btnPFLStart;
    // changed is also emitted for other properties of the action; copying the same enabled state
    // again has no effect. The button is the context object, so the connection ends with it.
    connect(preListen, &QAction::changed, start,
        [preListen, start] { start->setEnabled(preListen->isEnabled()); });
}

namespace {

// The action on the tool bar as a button that opens its menu when clicked.
void AddLibraryDropDown(QToolBar* iBar, QAction* iAction, QMenu* iMenu)
{
    iAction->setMenu(iMenu);
    iBar->addAction(iAction);
    // The bar creates the button during addAction, so it can be looked up only afterwards. Without
    // InstantPopup a click would trigger the action, and the menu would need a longer press.
    if (auto* button = qobject_cast<QToolButton*>(iBar->widgetForAction(iAction)))
        button->setPopupMode(QToolButton::InstantPopup);
}

} // namespace

// Runs at the end of the page setup, since it fills tbLibrary and reaches into the library page.
// It also creates mnuLibraryExport, which CreateMenus later puts into the Database menu.
void TDBMainForm::PlaceLibraryEditing()
{
    TDBLibraryEditing& editing = fLibraryPage->Editing();
    // "Create Advertising Campaign..." of the item list: a new campaign of the advertising
    // page for the item.
    fLibraryPage->ItemList()->SetMenuHandler(
        TDBItemMenuRules::meCreateCampaign, [this](TDBItemTreeView& iList) {
            // Only the first selected row counts: with three rows selected, one campaign is
            // created. Without an advertising page or a selection nothing happens.
            const QList<int> rows = iList.SelectedRows();
            if (fAdvertisingPage && !rows.isEmpty())
                fAdvertisingPage->CreateCampaignForItem(iList.GetDatabaseID(rows.first()));
        });
    mnuLibraryNewItem = new QMenu(tbLibrary);
    mnuLibraryNewItem->setObjectName(QStringLiteral("mnuLibraryNewItem"));
    editing.FillNewItemMenu(mnuLibraryNewItem);
    AddLibraryDropDown(tbLibrary, fActions->Action(R::maNewItem), mnuLibraryNewItem);
    QAction* deleteItem = fActions->Action(R::maDeleteItem);
    tbLibrary->addAction(deleteItem);
    // Del in the item list deletes its selected items.
    fLibraryPage->ItemList()->addAction(deleteItem);
    // editing is the context object as well as the captured reference, so the connection ends
    // before the reference could go stale.
    connect(deleteItem, &QAction::triggered, &editing, [&editing] { editing.DeleteItem(); });
    tbLibrary->addAction(editing.InboxAction());
    // The exports, on the tool bar's Export button and in the Database menu's Export
    // submenu; the import in the Database menu.
    QAction* exportView = fActions->Action(R::maExportView);
    QAction* exportSelection = fActions->Action(R::maExportSelection);
    connect(exportView, &QAction::triggered, &editing,
        [&editing] { editing.Guarded([&editing] { editing.Transfer().ExportCurrentView(); }); });
    connect(exportSelection, &QAction::triggered, &editing,
        [&editing] { editing.Guarded([&editing] { editing.Transfer().ExportSelection(); }); });
    // A child of the window and not of the tool bar like the other two menus, as this one menu is
    // shown in both the tool bar and the Database menu.
    mnuLibraryExport = new QMenu(_("Export"), this);
    mnuLibraryExport->setObjectName(QStringLiteral("mnuLibraryExport"));
    mnuLibraryExport->addActions({ editing.ExportLibraryAction(), exportView, exportSelection });
    auto* exportButton = new QAction(_("Export"), tbLibrary);
    exportButton->setObjectName(QStringLiteral("acLibraryExport"));
    AddLibraryDropDown(tbLibrary, exportButton, mnuLibraryExport);
    mnuSynchronize = new QMenu(tbLibrary);
    mnuSynchronize->setObjectName(QStringLiteral("mnuSynchronize"));
    editing.FillSynchronizeMenu(mnuSynchronize);
    AddLibraryDropDown(tbLibrary, fActions->Action(R::maSynchronize), mnuSynchronize);
}

// There is one library panel, and it moves to whichever of the two pages comes to the front. Other
// tabs leave it where it is: going from Playlist to Reports and back moves nothing in between.
void TDBMainForm::PlaceLibraryPanel()
{
    if (pcMain->currentWidget() == fPlaylistPage) {
        fPlaylistPage->HoldLibraryPanel(fLibraryPage->spLibrary);
    } else if (pcMain->currentWidget() == fLibraryPage) {
        // The panel goes home first, and only then is the playlist page told that it holds none.
        fLibraryPage->ReturnLibraryPanel();
        fPlaylistPage->HoldLibraryPanel(nullptr);
    }
}

// The tab is shown while the advertising configuration has at least one internal block. Hiding
// keeps the tab's index, so the tab can be shown again later at the same place.
void TDBMainForm::UpdateAdvertisingPageVisibility()
{
    if (!fAdvertisingPage)
        return;
    const int tab = pcMain->indexOf(fAdvertisingPage);
    const bool shown = fAdvertisingPage->AdConfig().GetInternalBlockCount() > 0;
    // Leaves the tab before hiding it, so the user lands on the playlist page and not on whichever
    // tab Qt would choose.
    if (!shown && pcMain->currentIndex() == tab)
        pcMain->setCurrentWidget(fPlaylistPage);
    pcMain->setTabVisible(tab, shown);
}

// The parameters are set before the report runs. The reports page comes to the front in either
// case, so after an error the box appears over the page with the parameters already filled in.
void TDBMainForm::ShowCampaignReport(const TDBCampaign& iCampaign)
{
    const TDBMainAdministration::TReportDays days
        = TDBMainAdministration::CampaignReportDays(iCampaign.NotBefore, iCampaign.NotAfter);
    fReportsPage->ReportsForm()->SetParameters(
        rtLog, days.First, days.Last, iCampaign.Item, {}, pitUnknown);
    pcMain->setCurrentWidget(fReportsPage);
    try {
        fReportsPage->ReportsForm()->GenerateReport();
    } catch (const std::exception&) {
        ShowErrorBox(this, CurrentExceptionText());
    }
}

void TDBMainForm::CreateMenus()
{
    mnuMain = new QMenuBar(this);
    mnuMain->setObjectName(QStringLiteral("mnuMain"));

    mnuDatabase = mnuMain->addMenu(_("Database"));
    mnuDatabase->setObjectName(QStringLiteral("mnuDatabase"));
    mnuDatabase->addMenu(mnuLibraryExport);
    mnuDatabase->addAction(fLibraryPage->Editing().ImportAction());
    // Must stay the last entry: "Run Script..." is later inserted before whatever stands last in
    // this menu.
    acDatabaseClose = mnuDatabase->addAction(_("Exit"));
    acDatabaseClose->setObjectName(QStringLiteral("acDatabaseClose"));
    // Going through close() leads to closeEvent, so Exit asks about unsaved work like any other
    // way of closing.
    connect(acDatabaseClose, &QAction::triggered, this, &QWidget::close);

    mnuStation = mnuMain->addMenu(_("Station"));
    mnuStation->setObjectName(QStringLiteral("mnuStation"));
    fStationMenuGroup = new QActionGroup(this);
    fStationMenuGroup->setExclusive(true);

    mnuView = mnuMain->addMenu(_("View"));
    mnuView->setObjectName(QStringLiteral("mnuView"));
    QMenu* view = mnuView;
    QMenu* colors = view->addMenu(_("Item Colors"));
    auto* colorGroup = new QActionGroup(this);
    // Captures locals by reference, which works because it is called only inside this function.
    // The slot inside it lives longer and therefore holds its own copy of iValue.
    auto addColor = [&](const char* iCaption, const char* iName, TShowItemColors iValue) {
        QAction* action = colors->addAction(_(iCaption));
        action->setObjectName(QLatin1String(iName));
        action->setCheckable(true);
        colorGroup->addAction(action);
        connect(action, &QAction::triggered, this, [this, iValue] {
            fLibraryPage->ItemList()->SetShowItemColors(iValue);
            UpdateCheckMarks();
        });
        return action;
    };
    acShowItemColorsRow = addColor("Full Row", "acShowItemColorsRow", sicRow);
    acShowItemColorsFirstColumn
        = addColor("First Column", "acShowItemColorsFirstColumn", sicFirstColumn);
    acShowItemColorsOff = addColor("Off", "acShowItemColorsOff", sicOff);
    acViewLibraryColumns = view->addAction(_("Select Library Columns..."));
    acViewLibraryColumns->setObjectName(QStringLiteral("acViewLibraryColumns"));
    connect(acViewLibraryColumns, &QAction::triggered, this,
        [this] { SelectColumnsDialog(fLibraryPage->ItemList()->header(), this); });
    view->addAction(fPlaylistPage->ToolActions().acViewPlaylistColumns);
    view->addSeparator();
    acRecursiveFolders = view->addAction(_("Show items from subfolders"));
    acRecursiveFolders->setObjectName(QStringLiteral("acRecursiveFolders"));
    acRecursiveFolders->setCheckable(true);
    connect(acRecursiveFolders, &QAction::triggered, this, [this](bool iChecked) {
        // The setting belongs to the browser. UpdateCheckMarks then reads it back, so the mark
        // shows what the browser took over.
        fLibraryPage->Browser()->SetRecursiveFolders(iChecked);
        UpdateCheckMarks();
    });
    view->addSeparator();
    acFixedTimeWaitHard = view->addAction(_("Wait for hard fixed time items"));
    acFixedTimeWaitHard->setObjectName(QStringLiteral("acFixedTimeWaitHard"));
    acFixedTimeWaitHard->setCheckable(true);
    // Changes only the record in memory; the destructor writes it to the configuration.
    connect(acFixedTimeWaitHard, &QAction::triggered, this,
        [this](bool iChecked) { fPreferences.FixedTimeHardWait = iChecked; });
    acFixedTimeWaitSoft = view->addAction(_("Wait for soft fixed time items"));
    acFixedTimeWaitSoft->setObjectName(QStringLiteral("acFixedTimeWaitSoft"));
    acFixedTimeWaitSoft->setCheckable(true);
    connect(acFixedTimeWaitSoft, &QAction::triggered, this,
        [this](bool iChecked) { fPreferences.FixedTimeSoftWait = iChecked; });
}

// The signals are connected while the bars are still empty. Filling them later emits
// currentChanged, and fDontSwitchStation keeps that from counting as a click.
void TDBMainForm::CreateStationControls()
{
    tsStationGroup = new QTabBar(this);
    tsStationGroup->setObjectName(QStringLiteral("tsStationGroup"));
    tsStationGroup->setExpanding(false);
    tsStationGroup->setDrawBase(false);
    connect(tsStationGroup, &QTabBar::currentChanged, this, &TDBMainForm::GroupTabClicked);
    tsStation = new QTabBar(this);
    tsStation->setObjectName(QStringLiteral("tsStation"));
    tsStation->setExpanding(false);
    tsStation->setDrawBase(false);
    connect(tsStation, &QTabBar::currentChanged, this, &TDBMainForm::StationTabClicked);
}

// With three stations and the hidden tab the count is 4, so -1 selects index 3, while 1 selects
// index 1. The bar must already have its hidden tab, or -1 would pick a real one.
void TDBMainForm::SelectTab(QTabBar* iTabs, int iTab)
{
    // The last tab is hidden: it stands for no tab selected.
    iTabs->setCurrentIndex(iTab < 0 ? iTabs->count() - 1 : iTab);
}

// fDontSwitchStation is held from the first removal to the final selection, because removing,
// adding and selecting tabs can each emit currentChanged.
void TDBMainForm::FillGroupTabs()
{
    fDontSwitchStation = true;
    while (tsStationGroup->count() > 0)
        tsStationGroup->removeTab(0);
    for (const QString& name : fStations.GroupNames())
        tsStationGroup->addTab(name);
    // Added after the groups, so their tab indexes stay equal to the group indexes. It is hidden
    // and disabled, which keeps the user from choosing it while SelectTab still can.
    tsStationGroup->addTab({});
    tsStationGroup->setTabEnabled(tsStationGroup->count() - 1, false);
    tsStationGroup->setTabVisible(tsStationGroup->count() - 1, false);
    SelectTab(tsStationGroup, fStations.ShownGroup());
    tsStationGroup->setVisible(fStations.ShowsGroupTabs());
    fDontSwitchStation = false;
}

// Rebuilds the bar for the group that fStations shows now, so it must run again after each change
// of that group. It clears fDontSwitchStation at its end; a caller that needs the flag has to set
// it again.
void TDBMainForm::FillStationTabs()
{
    fDontSwitchStation = true;
    while (tsStation->count() > 0)
        tsStation->removeTab(0);
    for (const QString& name : fStations.StationTabs())
        tsStation->addTab(name);
    tsStation->addTab({});
    tsStation->setTabEnabled(tsStation->count() - 1, false);
    tsStation->setTabVisible(tsStation->count() - 1, false);
    SelectTab(tsStation, fStations.CurrentTab());
    tsStation->setVisible(fStations.ShowsStations());
    fDontSwitchStation = false;
}

// Entries are added in the order of the station list, and the position is what StationOfMenuEntry
// gets back. Nothing is cleared first, so a second call would list each station twice.
void TDBMainForm::FillStationMenu()
{
    const TDBStationInfoArray& stations = fStations.Stations();
    for (std::size_t i = 0; i < stations.size(); ++i) {
        QAction* entry = mnuStation->addAction(stations[i].Name);
        entry->setCheckable(true);
        entry->setData(static_cast<int>(i));
        fStationMenuGroup->addAction(entry);
        // i is captured by value, so each entry keeps its own position after the loop has moved
        // on.
        connect(entry, &QAction::triggered, this,
            [this, i] { StationMenuEntryChosen(static_cast<int>(i)); });
    }
    // A menu in a menu bar is hidden through its menuAction.
    mnuStation->menuAction()->setVisible(fStations.ShowsStations());
}

// Brings the menu and both tab bars in line with fStations without switching anything. It serves
// after a change and also to undo a click that was refused.
void TDBMainForm::ShowCurrentStation()
{
    const QList<QAction*> entries = mnuStation->actions();
    const int entry = fStations.CurrentMenuEntry();
    // A click has already moved the check mark within the exclusive group, so the mark is set from
    // fStations and not trusted as it stands.
    for (int i = 0; i < entries.size(); ++i)
        entries[i]->setChecked(i == entry);
    // The bars are rebuilt only when the group tab differs from the shown group, with the station
    // tabs second because they depend on the group.
    if (tsStationGroup->currentIndex() != fStations.ShownGroup()) {
        FillGroupTabs();
        FillStationTabs();
    }
    // Set again because the two fill functions clear the flag when they finish.
    fDontSwitchStation = true;
    SelectTab(tsStation, fStations.CurrentTab());
    fDontSwitchStation = false;
}

// Choosing a group only lists its stations; the current station stays until a station tab is
// chosen. The upper bound keeps out the hidden tab: with three groups its index is 3.
void TDBMainForm::GroupTabClicked(int iTab)
{
    if (fDontSwitchStation || iTab < 0 || iTab >= static_cast<int>(fStations.Groups().size()))
        return;
    fStations.ShowGroup(iTab);
    FillStationTabs();
}

// The signal reports each change of the tab, by the user or by code; the flag filters out the
// second kind. An empty name means that the tab stands for no station.
void TDBMainForm::StationTabClicked(int iTab)
{
    if (fDontSwitchStation)
        return;
    const QString station = fStations.StationOfTab(iTab);
    if (!station.isEmpty())
        SwitchStation(station);
}

void TDBMainForm::StationMenuEntryChosen(int iEntry)
{
    const QString station = fStations.StationOfMenuEntry(iEntry);
    if (!station.isEmpty())
        SwitchStation(station);
}

// The question about unsaved work comes only when the station differs, so choosing the current one
// again asks nothing. By then the clicked tab or entry is already marked, so a refusal has to set
// the controls back.
void TDBMainForm::SwitchStation(const QString& iStation)
{
    if (iStation != CurrentStation() && QuerySave()) {
        SetCurrentStation(iStation);
        return;
    }
    // Kept: the tabs and the menu show the current station again.
    ShowCurrentStation();
}

// Switches without asking; SwitchStation is the way in that asks first. fStations changes before
// the pages are told, so the title and the controls updated at the end show the new station. While
// the tabs are being filled the call has no effect.
void TDBMainForm::SetCurrentStation(const QString& iStation)
{
    if (fDontSwitchStation)
        return;
    fStations.SetCurrentStation(iStation);
    for (IDBMainPage* page : fPages)
        page->SetCurrentStation(iStation);
    UpdateCaption();
    ShowCurrentStation();
}

void TDBMainForm::UpdateCaption()
{
    setWindowTitle(
        fStations.Caption(Instance()->GetInstanceName(), DBAccess()->GetDatabaseCaption()));
}

// Only the pointer is kept, without ownership. Whoever registers a query must remove it before
// destroying it, or the next QuerySave would call a deleted object.
void TDBMainForm::AddSaveQuery(IDBMainSaveQuery* iQuery)
{
    fSaveQueries.push_back(iQuery);
}

// Removes each occurrence of the pointer; one that was never added changes nothing.
void TDBMainForm::RemoveSaveQuery(IDBMainSaveQuery* iQuery)
{
    fSaveQueries.erase(
        std::remove(fSaveQueries.begin(), fSaveQueries.end(), iQuery), fSaveQueries.end());
}

// Asks the pages first, then the registered queries. The first refusal ends the round, so the ones
// after it are not asked, while those before it may already have saved.
bool TDBMainForm::QuerySave()
{
    for (IDBMainPage* page : fPages)
        if (!page->QuerySave())
            return false;
    // Walks a copy, because answering may add or remove a query and that would invalidate the
    // iterators of the member list.
    const std::vector<IDBMainSaveQuery*> queries = fSaveQueries;
    for (IDBMainSaveQuery* query : queries)
        if (!query->QuerySave())
            return false;
    return true;
}

// Starts from the defaults and the user level; each page then fills in what it knows. All pages
// write to the same record, so a page should touch only its own fields.
TDBMainActionRules::TState TDBMainForm::ActionState() const
{
    R::TState state;
    state.Level = fUserLevel;
    for (const IDBMainPage* page : fPages)
        page->AddActionState(state);
    return state;
}

void TDBMainForm::UpdateActions()
{
    fActions->Update(ActionState());
}

// Reads the marks back from the list, the browser and the preferences. setChecked does not emit
// triggered, which the slots are connected to, so this cannot set off a new change.
void TDBMainForm::UpdateCheckMarks()
{
    const TShowItemColors colors = fLibraryPage->ItemList()->ShowItemColors();
    acShowItemColorsRow->setChecked(colors == sicRow);
    acShowItemColorsFirstColumn->setChecked(colors == sicFirstColumn);
    acShowItemColorsOff->setChecked(colors == sicOff);
    acRecursiveFolders->setChecked(fLibraryPage->Browser()->RecursiveFolders());
    acFixedTimeWaitHard->setChecked(fPreferences.FixedTimeHardWait);
    acFixedTimeWaitSoft->setChecked(fPreferences.FixedTimeSoftWait);
}

void TDBMainForm::DeleteFolder()
{
    if (AskConfirmation(this, _("Do you really want to delete this folder?"), false))
        fLibraryPage->Browser()->DeleteFolder();
}

// The mark is read from the skin manager, so it is right even when other code changed the mode.
// The advertising page is skipped when there is none.
void TDBMainForm::DoLoadSkin()
{
    acDarkMode->setChecked(SkinManager() && SkinManager()->GetMode() == smDark);
    fLibraryPage->ApplySkin(SkinManager().get(), font());
    if (fAdvertisingPage)
        fAdvertisingPage->ApplySkin();
}

// Updates the actions at once, so the window does not come up with a state left from before it was
// hidden; the timer takes over 50 ms later.
void TDBMainForm::showEvent(QShowEvent* iEvent)
{
    TBaseDBAccessForm::showEvent(iEvent);
    UpdateActions();
    fActionTimer->start();
}

// A hidden window needs no polling, and the next showEvent starts the timer again.
void TDBMainForm::hideEvent(QHideEvent* iEvent)
{
    fActionTimer->stop();
    TBaseDBAccessForm::hideEvent(iEvent);
}

// Ignoring the event keeps the window open, and the base is not reached. This happens when a page
// or a registered query refuses.
void TDBMainForm::closeEvent(QCloseEvent* iEvent)
{
    if (!QuerySave()) {
        iEvent->ignore();
        return;
    }
    TBaseDBAccessForm::closeEvent(iEvent);
}
