/*
 * Runs the main playout window from construction to shutdown and passes events between its parts.
 * The constructor makes the helper parts; CreateWindows makes the playlist, player, cartwall,
 * browser and tool windows, handing them to virtual Place methods, so it has to run once the
 * derived object exists. The first show loads the default contents and posts an event that starts
 * the start-up actions. Messages from observed objects arrive through one queue in HandleMessage,
 * which serves them itself or asks the presenter what to redraw. Closing only asks and hides;
 * Shutdown, run on destruction, saves state and deletes the windows in a fixed order.
 */
#include "gui/playout/mainform/MainForm.h"

#include "gui/playout/mainform/BrowserInsertion.h"
#include "gui/playout/mainform/MainFormAboutMenu.h"
#include "gui/playout/mainform/MainFormBrowser.h"
#include "gui/playout/mainform/MainFormCloseDialogs.h"
#include "gui/playout/mainform/MainFormCommandActions.h"
#include "gui/playout/mainform/MainFormDatabases.h"
#include "gui/playout/mainform/MainFormEditActions.h"
#include "gui/playout/mainform/MainFormMenus.h"
#include "gui/playout/mainform/MainFormMixEditor.h"
#include "gui/playout/mainform/MainFormScreenObjects.h"
#include "gui/playout/mainform/MainFormStatusBar.h"
#include "gui/playout/mainform/MainFormToolbar.h"
#include "gui/playout/mainform/MainToolsForm.h"
#include "gui/playout/mainform/OwnCartwallWindow.h"
#include "gui/playout/mainform/PlaylistContentCommands.h"

#include "gui/playout/OrdinaryPlayerForm.h"
#include "gui/playout/PlaybackForm.h"
#include "gui/playout/ProgressPanel.h"
#include "gui/playout/playlistview/PlaybackTreeView.h"

#include "gui/framework/BaseInstanceForm.h"
#include "gui/framework/BrowserHostIntf.h"
#include "gui/framework/CartwallWindowIntf.h"
#include "gui/framework/CoreGUIModule.h"
#include "gui/framework/LiveSystemLogViewerForm.h"
#include "gui/framework/MessageDialogs.h"
#include "gui/framework/SkinManagerIntf.h"
#include "gui/framework/WindowPlacement.h"

#include "playout/PlaylistContentIntf.h"
#include "audio/AudioRoutingServices.h"
#include "playout/PlayoutIntf.h"

#include "app/DatabaseListIntf.h"
#include "app/EventListIntf.h"
#include "app/RemoteControllerIntf.h"
#include "app/actions/ActionsIntf.h"
#include "app/actions/StandardActionList.h"

#include "core/ConfigurationIntf.h"
#include "core/Exception.h"
#include "core/FactoryIntf.h"
#include "core/InstanceDataIntf.h"
#include "core/MessageDispatcherIntf.h"
#include "core/UpdateObjectIntf.h"
#include "core/VCLMessageQueue.h"
#include "playout/CartwallIntf.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QScreen>
#include <QStyle>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include <vector>

namespace {

// Posted to the window on its first show: the start-up actions run when it arrives.
const QEvent::Type kStartupActionsEvent = static_cast<QEvent::Type>(QEvent::User + 101);

} // namespace

TMainFormPanels DefaultMainFormPanels()
{
    TMainFormPanels panels;
    // The factories return plain widgets, so others can take their place. CreatePlaylistWindows
    // connects the playlist callbacks just for a TPlaybackForm; another kind of window is placed
    // and shown without them.
    panels.PlaylistWindow = [](const Ref<IInstanceData>& iInstance,
                                const Ref<IPlaybackControl>& iControl, QWidget* iParent) {
        return static_cast<QWidget*>(new TPlaybackForm(iParent, iInstance, iControl));
    };
    panels.PlayerPanel
        = [](const Ref<IInstanceData>& iInstance, const Ref<IPlaybackControl>& iControl,
              const Ref<IPlaylistPlayerControl>& iPlayer, QWidget* iParent) {
              return static_cast<QWidget*>(
                  new TOrdinaryPlayerForm(iParent, iInstance, iPlayer, iControl));
          };
    return panels;
}

TMainForm::TMainForm(const Ref<IInstanceData>& iInstance, const Ref<IPlayoutEngine>& iEngine,
    TMainFormPanels iPanels)
    : fInstance(iInstance)
    , fPresenter(iInstance, iEngine, TMainFormSettings::Read(iInstance))
    , fPanels(std::move(iPanels))
{
    // CreateParts dereferences the engine, so a null one is refused before it. As the constructor
    // throws, the destructor, and Shutdown with it, does not run on the unmade parts.
    if (!iEngine)
        throw Exception(QStringLiteral("Engine not found"));
    setObjectName(QStringLiteral("MainForm"));
    resize(1126, 681);
    if (fInstance->GetConfig()->ReadOnOff(QStringLiteral("preferences"), QStringLiteral("General"),
            QStringLiteral("DarkMode"), false))
        GetSkinManager(fInstance)->SetMode(smDark);

    // The queue exists early, but it observes nothing until CreateWindows, when the parts that
    // HandleMessage uses are in place.
    fMessageQueue
        = std::make_unique<TVCLMessageQueue>(fInstance, QStringLiteral("TMainForm"), false);
    fMessageQueue->SetOnMessage(
        [this](const Ref<IBaseMessage>& iMessage) { HandleMessage(iMessage); });

    CreateParts(iEngine);
    CreateTrayIcon();
}

TMainForm::~TMainForm()
{
    // Does nothing when a derived destructor has already called it, as one must if the windows
    // depend on its own members.
    Shutdown();
}

void TMainForm::CreateParts(const Ref<IPlayoutEngine>& iEngine)
{
    // The order follows the constructor arguments: the toolbar needs the edit actions and menus,
    // and the about menu, mix editor, browser and databases need the toolbar.
    fEditActions = new TMainFormEditActions(this, fInstance);
    fMenus = new TMainFormMenus(this, fInstance);
    // Asked at each use, so it follows the focus; with no view focused yet the result is a null
    // reference.
    fMenus->SetCurrentPlaylistSource([this]() -> Ref<IPlaylist> {
        TPlaybackTreeView* view = fEditActions->LastFocusedView();
        return view ? Supports<IPlaylist>(view->PlaybackControl()) : Ref<IPlaylist>();
    });
    fToolbar = new TMainFormToolbar(
        this, fInstance, *fEditActions, *fMenus, bool(iEngine->GetEventList()));
    fAboutMenu = new TMainFormAboutMenu(
        this, fInstance, fToolbar->AboutMenu(), *fMenus, fPresenter.Settings().ConfigPassword,
        [this](bool iAgain) { return CloseHost().AskPassword(iAgain); },
        [this] { UpdateCaption(); });
    fMixEditor
        = new TMainFormMixEditor(this, fInstance, fToolbar->MixEditorAction(), *fEditActions);
    fScreenObjects = new TMainFormScreenObjects(this, fInstance);
    fBrowser = std::make_unique<TMainFormBrowser>(this, fInstance, *fToolbar);
    fContentCommands = std::make_unique<TPlaylistContentCommands>(fInstance, fPresenter);
    // The dialogs get functions instead of pointers, because the windows do not exist yet and are
    // gone again after Shutdown. Both functions then return null.
    fDialogs = std::make_unique<TMainFormCloseDialogs>(
        this, fInstance, *fContentCommands,
        [this](int iPlaylist) { return PlaylistWindow(iPlaylist); }, [this] { return fCartwall; });
    fCommandActions = std::make_unique<TMainFormCommandActions>(
        this, fInstance, iEngine, *fBrowser, *fEditActions);
    connect(fToolbar->EventsAction(), &QAction::triggered, this,
        [this] { fCommandActions->ShowEventScheduler(); });
    connect(fToolbar->CartwallAction(), &QAction::triggered, this, [this] { ToggleCartwall(); });
    connect(fToolbar->BrowserButton(), &QToolButton::clicked, this,
        [this] { fBrowser->SetVisibility(IMainFormCommandHost::bvToggle); });
    connect(fToolbar->ToolsAction(), &QAction::triggered, this,
        [this] { fScreenObjects->ShowToolsWindow(); });
    fStatusBar = new TMainFormStatusBar(this, fInstance, fPresenter, *fMenus);
    // What a database window hands over goes where the browser's items go.
    fDatabases = new TMainFormDatabases(this, fInstance, *fToolbar,
        [this](const Ref<IPlaylist>& iItems) { InsertFromBrowser(iItems, ipAuto); });
}

void TMainForm::CreateTrayIcon()
{
    // Made hidden; changeEvent shows it when the window is minimized to the tray.
    fTrayIcon = new QSystemTrayIcon(this);
    fTrayIcon->setObjectName(QStringLiteral("tiTray"));
    fTrayIcon->setToolTip(QStringLiteral("K&V STROVEL"));
    fTrayIcon->setIcon(QApplication::windowIcon().isNull()
            ? style()->standardIcon(QStyle::SP_ComputerIcon)
            : QApplication::windowIcon());
    connect(fTrayIcon, &QSystemTrayIcon::activated, this,
        [this](QSystemTrayIcon::ActivationReason iReason) {
            if (iReason == QSystemTrayIcon::DoubleClick)
                RestoreFromOtherStart();
        });
}

IMainFormCloseHost& TMainForm::CloseHost() const
{
    // A host that has been set replaces the built-in dialogs. Callers ask here each time instead
    // of keeping the result, so the callbacks made in CreateParts follow a later change.
    return fCloseHost ? *fCloseHost : *fDialogs;
}

int TMainForm::PlayerCount(int iPlaylist) const
{
    return fPresenter.Playlist(iPlaylist)->GetPlayerCount();
}

QWidget* TMainForm::PlaylistWindow(int iIndex) const
{
    // The sign is tested before the cast to an unsigned type, which would turn -1 into a huge
    // index. Out of range gives null, also after Shutdown has emptied the list.
    return iIndex >= 0 && std::size_t(iIndex) < fPlaybackForms.size() ? fPlaybackForms[iIndex]
                                                                      : nullptr;
}

QWidget* TMainForm::PlayerPanel(int iPlaylist, int iPlayer) const
{
    if (iPlaylist < 0 || std::size_t(iPlaylist) >= fPlayers.size())
        return nullptr;
    const std::vector<QWidget*>& players = fPlayers[iPlaylist];
    // With two players in a playlist, indexes 0 and 1 give a panel and 2 gives null.
    return iPlayer >= 0 && std::size_t(iPlayer) < players.size() ? players[iPlayer] : nullptr;
}

TMessageHandle TMainForm::MessageQueueHandle() const
{
    // Zero once Shutdown has deleted the queue.
    return fMessageQueue ? fMessageQueue->GetHandle() : 0;
}

void TMainForm::PlaceProgressPanel(QWidget* iPanel)
{
    iPanel->setParent(this);
}

bool TMainForm::CartwallVisible() const
{
    // Docked, it is shown while its owner is, also while the closed window is hidden.
    return fCartwall && (fCartwall->isWindow() ? fCartwall->isVisible() : !fCartwall->isHidden());
}

void TMainForm::CreateWindows()
{
    // To be called once: a second call would append the playlist windows again. The cartwall comes
    // before the progress strip because placement follows the order of creation.
    CreatePlaylistWindows();
    CreateCartwall();
    fBrowser->Create([this](QWidget* iHost,
                         const IBrowserHostWindow& iBrowser) { PlaceBrowserForm(iHost, iBrowser); },
        [this](const Ref<IPlaylist>& iItems, TInsertPosition iPosition) {
            InsertFromBrowser(iItems, iPosition);
        });
    // The result of Create tells the toolbar whether to offer the Tools button.
    fToolbar->ShowToolsButton(fScreenObjects->Create(
        [this](QWidget* iWindow, TToolWindowPosition iPosition, int iPreferredHeight) {
            PlaceScreenObject(iWindow, iPosition, iPreferredHeight);
        },
        [this](const TGUID& iPage) { fAboutMenu->RunControlPanel(iPage); }));
    // The progress strip, placed after the cartwall.
    if (fInstance->GetConfig()
        && fInstance->GetConfig()->ReadOnOff(QStringLiteral("gui"), QStringLiteral("ProgressBar"),
            QStringLiteral("Enabled"), false)) {
        fProgressPanel = new TProgressPanel(this, fInstance, fPresenter.Engine());
        PlaceProgressPanel(fProgressPanel);
    }
    fToolbar->BuildContentMenus(
        PlaylistCount(), [this](int iPlaylist, TPlaylistContentCommand iCommand) {
            fContentCommands->Execute(iPlaylist, iCommand, CloseHost());
        });
    fAboutMenu->CreateHelperWindows();

    // Observation starts after the windows are made, so that no message meets a half-built form.
    fMessageQueue->BeginObserve(Supports<IObservable>(fInstance));
    // The command words of the console, the Startup list, the remotes and the scripts.
    fMessageQueue->BeginObserve(Supports<IObservable>(fInstance->GetRemoteController()));
    fMessageQueue->BeginObserve(Supports<IObservable>(fInstance->GetSystemLog()));
    // The Database button follows the database list.
    if (const Ref<IDatabaseList> databases = fInstance->GetDatabases())
        fMessageQueue->BeginObserve(Supports<IObservable>(databases));
    // Read after observing has begun: a change in between still arrives as a message instead of
    // being missed.
    fDatabases->Update();
    // The toolbar's pictures and look follow the skin and its mode.
    if (const Ref<ISkinManager> skins = GetSkinManager(fInstance))
        fMessageQueue->BeginObserve(Supports<IObservable>(skins));
    // Just the first playlist's content is observed here.
    if (PlaylistCount() > 0)
        if (const Ref<IPlaylistContentInfo> info = fPresenter.Playlist(0)->GetContentInfo())
            fMessageQueue->BeginObserve(Supports<IObservable>(info));
    // Messages report later changes only, so the present state is drawn once by hand. The clock is
    // drawn here too but starts running on the first show.
    fToolbar->ApplySkin(fPresenter.Settings().SmallIcons);
    fStatusBar->UpdateOnAirStatus();
    UpdateCaption();
    fStatusBar->UpdateClock();
}

void TMainForm::CreatePlaylistWindows()
{
    const int playlists = PlaylistCount();
    // fPlayers runs parallel to fPlaybackForms: entry i holds the panels of playlist i, and
    // Shutdown indexes both with the same number.
    fPlayers.resize(std::size_t(playlists));
    for (int i = 0; i < playlists; ++i) {
        const Ref<IPlaybackControl> control = fPresenter.Playlist(i);
        QWidget* window = fPanels.PlaylistWindow(fInstance, control, this);
        window->setObjectName(QStringLiteral("Playlist%1").arg(i));
        // Stored before the Place hook runs, so PlaylistWindow(i) already finds the window there.
        fPlaybackForms.push_back(window);
        if (auto* form = dynamic_cast<TPlaybackForm*>(window)) {
            // The command does not say which playlist it is for, so each window's callback keeps
            // its own copy of i.
            form->SetOnPlaylistContentCommand(
                [this, i](TPlaybackForm*, TPlaylistContentCommand iCommand) {
                    fContentCommands->Execute(i, iCommand, CloseHost());
                });
            fEditActions->AddView(form->TreeView());
            form->SetOnEditItem([this](TPlaybackForm* iSender) {
                fEditActions->EditPlaylistItem(
                    iSender->TreeView()->GetFocusedItem(), iSender->TreeView());
            });
            form->SetOnMixEditor(
                [this](TPlaybackForm*, const Ref<IPlaylist>& iItems, bool iZoomToFirstMixPoint) {
                    fMixEditor->Open(iItems, iZoomToFirstMixPoint);
                });
            form->SetOnSelectionChange([this](TPlaybackForm* iSender) {
                fScreenObjects->PlaylistItemsSelected(
                    Supports<IPlaylist>(iSender->PlaybackControl()),
                    iSender->TreeView()->GetSelection());
            });
        }
        PlacePlaybackForm(i, window);
        // Shown after placing, since a hook that reparents the window hides it. The player panels
        // below follow the same order.
        window->show();
        for (int j = 0; j < control->GetPlayerCount(); ++j) {
            QWidget* panel = fPanels.PlayerPanel(fInstance, control, control->GetPlayer(j), this);
            panel->setObjectName(QStringLiteral("Player%1_%2").arg(i).arg(j));
            fPlayers[std::size_t(i)].push_back(panel);
            PlacePlayerForm(i, j, panel);
            panel->show();
        }
    }
}

void TMainForm::CreateCartwall()
{
    // The cartwall window, when the engine has a cartwall and its family is registered.
    if (!fPresenter.Engine()->GetCartwallControl())
        return;
    // The first class that makes instance forms and supports the cartwall class wins. Without one
    // fCartwall stays null and the toolbar gets no Cartwall button.
    for (const Ref<IFactoryClass>& c :
        fInstance->GetFactory()->GetClasses(IInstanceFormAdapter::IID)) {
        const Ref<IInstanceFormAdapter> adapter = Supports<IInstanceFormAdapter>(c);
        if (adapter && c->SupportsClassID(kCartwallFormClass)) {
            fCartwall = adapter->CreateForm(this, fInstance);
            break;
        }
    }
    if (!fCartwall)
        return;
    // A form that does not offer this interface gives null and is docked.
    const ICartwallWindow* window = AsCartwallWindow(fCartwall);
    if (window && window->HasOwnWindow()) {
        fOwnCartwall = std::make_unique<TOwnCartwallWindow>(fInstance, fCartwall, this);
        // The Cartwall button stays checked while the window is shown.
        fCartwall->installEventFilter(this);
    } else {
        // Clears the window flag so that the form becomes a child widget. CartwallVisible and
        // ToggleCartwall tell the two cases apart by isWindow().
        fCartwall->setWindowFlags(Qt::Widget);
        PlaceCartwallForm(fCartwall);
    }
    fToolbar->ShowCartwallButton();
    fToolbar->CartwallAction()->setChecked(CartwallVisible());
}

bool TMainForm::eventFilter(QObject* iWatched, QEvent* iEvent)
{
    // Keeps the button right when the window is shown or hidden by other means than the button.
    // The event is only watched and goes on to its target. Shutdown resets fOwnCartwall before it
    // deletes the form, so events from the deletion no longer pass this test.
    if (fOwnCartwall && iWatched == fCartwall
        && (iEvent->type() == QEvent::Show || iEvent->type() == QEvent::Hide))
        fToolbar->CartwallAction()->setChecked(iEvent->type() == QEvent::Show);
    return QMainWindow::eventFilter(iWatched, iEvent);
}

void TMainForm::PlaceScreenObject(QWidget* iWindow, TToolWindowPosition, int)
{
    iWindow->setParent(this);
}

void TMainForm::PlaceBrowserForm(QWidget* iHost, const IBrowserHostWindow& iBrowser)
{
    if (!iBrowser.HasOwnWindow())
        iHost->setParent(this);
    // Set in both cases, so the Browser button also works on a browser in a window of its own.
    fBrowser->SetShowHideControl(iHost);
}

void TMainForm::showEvent(QShowEvent* iEvent)
{
    QMainWindow::showEvent(iEvent);
    if (fFirstShow) {
        // Cleared before the work starts, because FirstShow may itself call showMaximized(). Later
        // shows, such as a return from the tray, skip the start-up.
        fFirstShow = false;
        BeforeFirstShow();
        FirstShow();
        AfterFirstShow();
    }
}

void TMainForm::FirstShow()
{
    if (fInstance->GetOptions().Contains(goStartOnAir))
        fInstance->SetOnAir(true);
    QString failure;
    // One try block covers all default contents, so the first failure ends the loading: if
    // playlist 1 of three fails, playlist 2 and the cartwall and browser presets are not loaded.
    // The rest of the start-up goes on.
    try {
        for (int i = 0; i < PlaylistCount(); ++i)
            fPresenter.Playlist(i)->ContentLoadDefault();
        if (ICartwallWindow* cartwall = AsCartwallWindow(fCartwall))
            cartwall->LoadDefaultCartwallPreset();
        if (IBrowserHostWindow* browser = fBrowser->Host())
            browser->LoadDefaultBrowserPreset();
    } catch (const Exception& e) {
        // Kept in the system log, and shown once the window is painted.
        failure = QString::fromUtf8(e.what());
        fInstance->GetSystemLog()->Log(lcError, failure, {}, false);
    }
    // Logged before the delayed check below, so that missing devices are among the errors it looks
    // for.
    LogMissingPlaybackDevices(fInstance);
    // Once the window is painted: the failure's box, then the errors of the start-up (a
    // device that is missing, say), whose box can open the system log.
    QTimer::singleShot(0, this, [this, failure] {
        // The lambda holds its own copy of the text, since FirstShow has returned by the time this
        // runs.
        if (!failure.isEmpty())
            ShowInformation(failure);
        if (TLiveSystemLogViewerForm::CheckStartupErrors(fInstance, false))
            fMenus->ShowSystemLog();
    });
    fBrowser->RestoreOwnWindow();
    PlaceOnMonitor();
    if (fOwnCartwall)
        fOwnCartwall->Show();
    // Repeated from CreateWindows because the native window, whose title is set separately, may
    // not have existed then.
    UpdateCaption();
    fInstance->Startup();
    fStatusBar->StartClock();
    // Posted instead of called, so the actions start when the event loop is back in control and
    // the first show is complete.
    QCoreApplication::postEvent(this, new QEvent(kStartupActionsEvent));
}

void TMainForm::PlaceOnMonitor()
{
    // A form placed inside another window has no placement of its own.
    if (!isWindow())
        return;
    const QList<QScreen*> screens = QGuiApplication::screens();
    // Monitors count from 1, and 0 stands for the remembered placement: monitor 2 is screens[1].
    const int monitor = EffectiveMonitor(fPresenter.Settings().Monitor, int(screens.size()));
    if (monitor == 0) {
        RestoreWindowPlacement(fInstance, QStringLiteral("MainWindow"), this, true);
        return;
    }
    QScreen* screen = screens[monitor - 1];
    if (QWindow* window = windowHandle())
        window->setScreen(screen);
    // The window is moved to the chosen screen first, because maximizing fills the screen it is
    // on.
    move(screen->geometry().topLeft());
    showMaximized();
}

bool TMainForm::event(QEvent* iEvent)
{
    if (iEvent->type() == kStartupActionsEvent) {
        // On a thread of its own: the actions may wait for the engine.
        RunStandardActionList(fInstance, salStartup);
        return true;
    }
    return QMainWindow::event(iEvent);
}

bool TMainForm::TrayActive() const
{
    // Without a notification area a hidden window could not come back.
    return fPresenter.Settings().MinimizeToTray && QSystemTrayIcon::isSystemTrayAvailable();
}

void TMainForm::changeEvent(QEvent* iEvent)
{
    QMainWindow::changeEvent(iEvent);
    if (iEvent->type() == QEvent::WindowStateChange && isMinimized() && TrayActive()) {
        // The icon appears before the window is hidden, so there is a way back at every moment.
        fTrayIcon->show();
        // Hidden once the state change is through.
        QTimer::singleShot(0, this, [this] {
            // Tested again, because the user may have restored the window before this delayed call
            // runs.
            if (isMinimized())
                hide();
        });
    }
}

void TMainForm::RestoreFromOtherStart()
{
    fTrayIcon->hide();
    // showNormal() is kept to the minimized case, as it would take a maximized window out of that
    // state. The show() below brings back one hidden in the tray.
    if (isMinimized())
        showNormal();
    show();
    raise();
    activateWindow();
}

bool TMainForm::CanClose()
{
    return fPresenter.CloseQuery(CloseHost());
}

void TMainForm::StopBySignal()
{
    // The flag makes closeEvent skip its questions, which nobody may be there to answer. Recovery
    // copies are saved first, before close() can lead on to the end of the program.
    fStoppingBySignal = true;
    fPresenter.SaveRecoveryCopies(CloseHost());
    close();
}

void TMainForm::closeEvent(QCloseEvent* iEvent)
{
    // CanClose is virtual, so a derived form's own questions are asked here too.
    if (!fStoppingBySignal && !CanClose()) {
        iEvent->ignore();
        return;
    }
    iEvent->accept();
    if (fOwnCartwall)
        fOwnCartwall->Close();
    // Called for an accepted close only. The windows still exist at this point; they are deleted
    // in Shutdown.
    if (fOnClosed)
        fOnClosed();
}

void TMainForm::Shutdown()
{
    if (fShutDown)
        return;
    // Set before the work, so that a call made while shutting down returns at once.
    fShutDown = true;
    fStatusBar->StopClock();
    // The queue goes first, so no message reaches HandleMessage while the parts it uses are being
    // released.
    fMessageQueue.reset();
    try {
        // Runs before the instance is shut down and the windows are deleted, so the actions still
        // have both. An exception is logged and does not stop the rest of the shutdown.
        LoadStandardActionList(fInstance, salShutdown)->Execute(0, 0);
    } catch (const Exception& e) {
        fInstance->GetSystemLog()->Log(lcError, QString::fromUtf8(e.what()), {}, false);
    }
    fInstance->Shutdown();
    // Placement and preferences are written before the deletions below, because they are read from
    // the live windows: CartwallVisible, for one, would report false once fCartwall is null.
    if (fPresenter.Settings().RememberPosition)
        SaveWindowPlacement(fInstance, QStringLiteral("MainWindow"), this);
    // The docked cartwall's visibility; a window of its own keeps its placement.
    TMainFormSettings::WritePreferences(fInstance,
        fCartwall && !fOwnCartwall ? std::optional<bool>(CartwallVisible()) : std::nullopt,
        BrowserWidth(), CartwallHeight());
    if (fOwnCartwall)
        fOwnCartwall->SavePlacement();
    fAboutMenu->DeleteHelperWindows();
    fMixEditor->DeleteWindow();
    fDatabases->Release();
    fScreenObjects->Release();
    fBrowser->Release();
    delete fProgressPanel;
    fProgressPanel = nullptr;
    // The wrapper refers to the cartwall form, so it goes before the form.
    fOwnCartwall.reset();
    delete fCartwall;
    // Nulled because ToggleCartwall, CartwallVisible and the function given to the close dialogs
    // still read it.
    fCartwall = nullptr;
    for (std::size_t i = 0; i < fPlaybackForms.size(); ++i) {
        // The panels go before the window of their playlist. Qt takes a deleted child off its
        // parent's list, so the parent does not delete it again.
        for (QWidget* player : fPlayers[i])
            delete player;
        delete fPlaybackForms[i];
    }
    fPlayers.clear();
    fPlaybackForms.clear();
}

void TMainForm::HandleMessage(const Ref<IBaseMessage>& iMessage)
{
    // Database list messages are known by their sender, whatever their type, so this test comes
    // before those on the type.
    if (const Ref<IUpdateObject> databases = Supports<IUpdateObject>(fInstance->GetDatabases()))
        if (iMessage->GetSender() == databases->GetObjectID()) {
            fDatabases->Update();
            return;
        }
    if (iMessage->GetMessageType() == QLatin1String("EXECUTE")) {
        // The first data item is the command text. The shared commands have first call on it, and
        // what they do not accept goes to the derived form, which is how layout commands get
        // through. A message without data is ignored.
        if (iMessage->GetDataCount() > 0)
            if (!fCommandActions->Execute(iMessage->GetData(0).toString()))
                ExecuteOwnCommand(iMessage->GetData(0).toString());
        return;
    }
    if (iMessage->GetMessageType() == QLatin1String("EDIT_PLAYLISTITEM")) {
        // The item, its metadata and a view; the properties of the item.
        if (iMessage->GetDataCount() > 0)
            fEditActions->EditPlaylistItem(
                Supports<IPlaylistItem>(iMessage->GetData(0).value<Ref<IInterface>>()));
        return;
    }
    if (iMessage->GetMessageType() == QLatin1String("SKIN_CHANGE")) {
        fToolbar->ApplySkin(fPresenter.Settings().SmallIcons);
        return;
    }
    // The result is a set of bits. One message may change caption and on-air state together, so
    // each bit is tested by itself.
    const int changes = fPresenter.HandleMessage(iMessage);
    if (changes & TMainFormPresenter::mcCaption)
        UpdateCaption();
    if (changes & TMainFormPresenter::mcOnAir)
        fStatusBar->UpdateOnAirStatus();
    if (changes & TMainFormPresenter::mcStatus)
        fStatusBar->UpdateStatusText();
}

void TMainForm::UpdateCaption()
{
    const QString caption = fPresenter.Caption();
    setWindowTitle(caption);
    // The platform ends every window's title with the program's display name; this caption
    // names the product itself, so it goes to the window manager as it stands.
    if (QWindow* window = windowHandle()) {
        const QString displayName = QGuiApplication::applicationDisplayName();
        QGuiApplication::setApplicationDisplayName(QString());
        window->setTitle(caption);
        // The name is put back at once, because it belongs to the whole application and other
        // windows' titles use it.
        QGuiApplication::setApplicationDisplayName(displayName);
    }
}

void TMainForm::InsertFromBrowser(const Ref<IPlaylist>& iItems, TInsertPosition iPosition)
{
    const int target = fPresenter.Settings().BrowserInsertTarget;
    // Null when the target number has no window or its window is of another kind. The items are
    // still handed to the engine; just the insertion point and the scrolling are left out.
    auto* window = dynamic_cast<TPlaybackForm*>(PlaylistWindow(target));
    // Kept optional so that "no insertion point" differs from position 0.
    std::optional<std::int32_t> point;
    std::int32_t index = 0;
    if (window && window->TreeView()->GetCurrentInsertionPoint(index))
        point = index;
    const std::int32_t first = ::InsertFromBrowser(fPresenter.Engine(), target, iItems, iPosition,
        QGuiApplication::queryKeyboardModifiers(), point);
    // A negative result means there is no inserted item to show.
    if (first < 0 || !window)
        return;
    TPlaybackTreeView* view = window->TreeView();
    // The view is brought up to date first, so that the new item has a node to scroll to.
    view->ForceUpdate();
    if (TListTreeNode* node = view->NodeOfItem(iItems->GetItem(0)))
        view->ScrollIntoView(node, false);
}

void TMainForm::ToggleCartwall()
{
    if (!fCartwall)
        return;
    // A window of its own is never hidden by the button but restored and raised, as it may lie
    // behind others. The docked one is switched on and off.
    if (fCartwall->isWindow()) {
        if (fCartwall->isMinimized())
            fCartwall->showNormal();
        fCartwall->show();
        fCartwall->raise();
    } else {
        fCartwall->setVisible(fCartwall->isHidden());
    }
    // A click may have flipped the check mark by itself, so it is set from the real state: raising
    // a window already shown must leave it checked.
    fToolbar->CartwallAction()->setChecked(CartwallVisible());
}
