#include "gui/playout/mainform/MainForm.h"

#include "gui/playout/mainform/MainFormEditActions.h"
#include "gui/playout/mainform/MainFormMenus.h"
#include "gui/playout/mainform/MainToolsForm.h"
#include "gui/playout/mainform/OwnCartwallWindow.h"

#include "gui/playout/OrdinaryPlayerForm.h"
#include "gui/playout/PlaybackForm.h"
#include "gui/playout/ProgressPanel.h"
#include "gui/playout/playlistview/PlaybackTreeView.h"

#include "gui/framework/AboutForm.h"
#include "gui/framework/AdjustTimeForm.h"
#include "gui/framework/BaseHelperWindowForm.h"
#include "gui/framework/BaseInstanceForm.h"
#include "gui/framework/BrowserHostIntf.h"
#include "gui/framework/CartwallWindowIntf.h"
#include "gui/framework/ControlPanelForm.h"
#include "gui/framework/CoreGUIModule.h"
#include "gui/framework/EventSchedulerWindow.h"
#include "gui/framework/GUIPrompts.h"
#include "gui/framework/FontConfig.h"
#include "gui/framework/LiveSystemLogViewerForm.h"
#include "gui/framework/MenuText.h"
#include "gui/framework/MessageDialogs.h"
#include "gui/framework/SVGCache.h"
#include "gui/framework/MixEditorWindow.h"
#include "gui/framework/ModalState.h"
#include "gui/framework/PlaylistFileDialogs.h"
#include "gui/framework/SkinManagerIntf.h"
#include "gui/framework/BaseToolWindowForm.h"
#include "gui/framework/ToolWindowList.h"
#include "gui/framework/WindowPlacement.h"

#include "playout/PlaylistContentIntf.h"
#include "playout/PlayoutIntf.h"

#include "app/RemoteControllerIntf.h"
#include "app/actions/ActionsIntf.h"
#include "app/actions/StandardActionList.h"

#include "core/ConfigIntf.h"
#include "core/ConfigurationIntf.h"
#include "core/Exception.h"
#include "core/FactoryIntf.h"
#include "core/InstanceDataIntf.h"
#include "core/MessageDispatcherIntf.h"
#include "core/Translate.h"
#include "core/VCLMessageQueue.h"
#include "playout/CartwallIntf.h"
#include "app/EventListIntf.h"

#include <QApplication>
#include <QCloseEvent>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QWindow>

#include <algorithm>
#include <vector>

namespace {

// Posted to the window on its first show: the start-up actions run when it arrives.
const QEvent::Type kStartupActionsEvent = static_cast<QEvent::Type>(QEvent::User + 101);

} // namespace

TMainFormPanels DefaultMainFormPanels()
{
    TMainFormPanels panels;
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
    , fCommands(iInstance)
    , fControlPanelLock(fPresenter.Settings().ConfigPassword)
{
    if (!iEngine)
        throw Exception(QStringLiteral("Engine not found"));
    setObjectName(QStringLiteral("MainForm"));
    resize(1126, 681);
    if (fInstance->GetConfig()->ReadOnOff(QStringLiteral("preferences"), QStringLiteral("General"),
            QStringLiteral("DarkMode"), false))
        GetSkinManager(fInstance)->SetMode(smDark);

    fMessageQueue
        = std::make_unique<TVCLMessageQueue>(fInstance, QStringLiteral("TMainForm"), false);
    fMessageQueue->SetOnMessage(
        [this](const Ref<IBaseMessage>& iMessage) { HandleMessage(iMessage); });

    BuildToolbar();
    for (int i = 0; i < 3; ++i) {
        fStatus[i] = new QLabel(this);
        fStatus[i]->setObjectName(QStringLiteral("sbStatusPanel%1").arg(i));
        if (i > 0)
            fStatus[i]->setAlignment(Qt::AlignCenter);
    }
    statusBar()->setObjectName(QStringLiteral("sbStatus"));
    statusBar()->addWidget(fStatus[0], 1);
    statusBar()->addPermanentWidget(fStatus[1]);
    statusBar()->addPermanentWidget(fStatus[2]);
    fStatus[1]->setMinimumWidth(70);
    fStatus[2]->setMinimumWidth(80);
    statusBar()->setVisible(fPresenter.Settings().StatusBar);
    for (QLabel* panel : fStatus)
        panel->installEventFilter(this);

    fClock = new QTimer(this);
    fClock->setInterval(100);
    connect(fClock, &QTimer::timeout, this, [this] { UpdateClock(); });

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

TMainForm::~TMainForm()
{
    Shutdown();
}

int TMainForm::PlayerCount(int iPlaylist) const
{
    return fPresenter.Playlist(iPlaylist)->GetPlayerCount();
}

QWidget* TMainForm::PlaylistWindow(int iIndex) const
{
    return iIndex >= 0 && std::size_t(iIndex) < fPlaybackForms.size() ? fPlaybackForms[iIndex]
                                                                      : nullptr;
}

QWidget* TMainForm::PlayerPanel(int iPlaylist, int iPlayer) const
{
    if (iPlaylist < 0 || std::size_t(iPlaylist) >= fPlayers.size())
        return nullptr;
    const std::vector<QWidget*>& players = fPlayers[iPlaylist];
    return iPlayer >= 0 && std::size_t(iPlayer) < players.size() ? players[iPlayer] : nullptr;
}

QLabel* TMainForm::StatusPanel(int iIndex) const
{
    return iIndex >= 0 && iIndex < 3 ? fStatus[iIndex] : nullptr;
}

TMessageHandle TMainForm::MessageQueueHandle() const
{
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
    const int playlists = PlaylistCount();
    fPlayers.resize(std::size_t(playlists));
    for (int i = 0; i < playlists; ++i) {
        const Ref<IPlaybackControl> control = fPresenter.Playlist(i);
        QWidget* window = fPanels.PlaylistWindow(fInstance, control, this);
        window->setObjectName(QStringLiteral("Playlist%1").arg(i));
        fPlaybackForms.push_back(window);
        if (auto* form = dynamic_cast<TPlaybackForm*>(window)) {
            form->SetOnPlaylistContentCommand(
                [this, i](TPlaybackForm*, TPlaylistContentCommand iCommand) {
                    ExecutePlaylistContentCommand(i, iCommand);
                });
            fEditActions->AddView(form->TreeView());
            form->SetOnEditItem([this](TPlaybackForm* iSender) {
                fEditActions->EditPlaylistItem(
                    iSender->TreeView()->GetFocusedItem(), iSender->TreeView());
            });
            form->SetOnMixEditor(
                [this](TPlaybackForm*, const Ref<IPlaylist>& iItems, bool iZoomToFirstMixPoint) {
                    OpenMixEditor(iItems, iZoomToFirstMixPoint);
                });
            form->SetOnSelectionChange([this](TPlaybackForm* iSender) {
                PlaylistItemsSelected(Supports<IPlaylist>(iSender->PlaybackControl()),
                    iSender->TreeView()->GetSelection());
            });
        }
        PlacePlaybackForm(i, window);
        window->show();
        for (int j = 0; j < control->GetPlayerCount(); ++j) {
            QWidget* panel = fPanels.PlayerPanel(fInstance, control, control->GetPlayer(j), this);
            panel->setObjectName(QStringLiteral("Player%1_%2").arg(i).arg(j));
            fPlayers[std::size_t(i)].push_back(panel);
            PlacePlayerForm(i, j, panel);
            panel->show();
        }
    }
    // The cartwall window, when the engine has a cartwall and its family is registered.
    if (fPresenter.Engine()->GetCartwallControl()) {
        for (const Ref<IFactoryClass>& c :
            fInstance->GetFactory()->GetClasses(IInstanceFormAdapter::IID)) {
            const Ref<IInstanceFormAdapter> adapter = Supports<IInstanceFormAdapter>(c);
            if (adapter && c->SupportsClassID(kCartwallFormClass)) {
                fCartwall = adapter->CreateForm(this, fInstance);
                break;
            }
        }
        if (fCartwall) {
            const ICartwallWindow* window = AsCartwallWindow(fCartwall);
            if (window && window->HasOwnWindow()) {
                fOwnCartwall = std::make_unique<TOwnCartwallWindow>(fInstance, fCartwall, this);
                // The Cartwall button stays checked while the window is shown.
                fCartwall->installEventFilter(this);
            } else {
                fCartwall->setWindowFlags(Qt::Widget);
                PlaceCartwallForm(fCartwall);
            }
            fCartwallButtonAction->setVisible(
                fInstance->GetConfig()->ReadOnOff(QStringLiteral("gui"), QStringLiteral("Cartwall"),
                    QStringLiteral("AlwaysShowButton"), true));
            fToolsSeparators[0]->setVisible(true);
            fCartwallAction->setChecked(CartwallVisible());
        }
    }
    CreateBrowserHost();
    fToolsForm = new TMainToolsForm(this, fInstance);
    CreateScreenObjects();
    // The progress strip, placed after the cartwall.
    if (fInstance->GetConfig()
        && fInstance->GetConfig()->ReadOnOff(QStringLiteral("gui"), QStringLiteral("ProgressBar"),
            QStringLiteral("Enabled"), false)) {
        fProgressPanel = new TProgressPanel(this, fInstance, fPresenter.Engine());
        PlaceProgressPanel(fProgressPanel);
    }
    BuildContentMenus();
    CreateHelperWindows();

    fMessageQueue->BeginObserve(Supports<IObservable>(fInstance));
    // The command words of the console, the Startup list, the remotes and the scripts.
    fMessageQueue->BeginObserve(Supports<IObservable>(fInstance->GetRemoteController()));
    fMessageQueue->BeginObserve(Supports<IObservable>(fInstance->GetSystemLog()));
    // The toolbar's pictures and look follow the skin and its mode.
    if (const Ref<ISkinManager> skins = GetSkinManager(fInstance))
        fMessageQueue->BeginObserve(Supports<IObservable>(skins));
    if (playlists > 0)
        if (const Ref<IPlaylistContentInfo> info = fPresenter.Playlist(0)->GetContentInfo())
            fMessageQueue->BeginObserve(Supports<IObservable>(info));
    ApplyToolbarSkin();
    UpdateOnAirStatus();
    UpdateCaption();
    UpdateClock();
}

namespace {

// The picture of each toolbar button, from the icon collection.
constexpr std::pair<const char*, const char*> kToolbarImages[] = {
    { "tbNew", "icons8\\add-file" },
    { "tbOpen", "icons8\\opened-folder" },
    { "tbSave", "icons8\\save" },
    { "tbInsert", "icons8\\plus" },
    { "tbProperties", "icons8\\edit-property" },
    { "tbDelete", "icons8\\delete" },
    { "tbEvents", "icons8\\calendar" },
    { "tbActions", "icons8\\flash-on" },
    { "tbCartwall", "icons8\\musical-notes" },
    { "tbMixEditor", "icons8\\audio-wave" },
    { "tbVoiceTracking", "icons8\\microphone" },
    { "tbBrowser", "icons8\\folder" },
    { "tbTools", "icons8\\hammer" },
    { "tbAbout", "icons8\\menu" },
};

} // namespace

void TMainForm::ApplyToolbarLook(const Ref<IConfigValues>& iSkin)
{
    // "Use small icons": 16 pixels instead of 22. The skin's List puts the captions beside
    // the pictures, not under them; Captions off leaves the pictures alone; without
    // AutoSize every button is as wide as the widest.
    const int size = fPresenter.Settings().SmallIcons ? 16 : 22;
    const bool list = iSkin->ReadOnOff(QStringLiteral("List"), false);
    const bool captions = iSkin->ReadOnOff(QStringLiteral("Captions"), true);
    const bool autoSize = iSkin->ReadOnOff(QStringLiteral("AutoSize"), false);
    const Qt::ToolButtonStyle style = !captions ? Qt::ToolButtonIconOnly
        : list                                  ? Qt::ToolButtonTextBesideIcon
                                                : Qt::ToolButtonTextUnderIcon;
    fToolbar->setIconSize(QSize(size, size));
    fToolbar->setToolButtonStyle(style);
    // The font keys without a prefix ("FontName", "FontSize", "FontStyle"); an absent key
    // keeps the window's.
    TFontConfig skinFont;
    skinFont.Name = font().family();
    skinFont.Size = font().pointSize();
    skinFont.Style
        = static_cast<TFontStyles>((font().bold() ? fsBold : 0) | (font().italic() ? fsItalic : 0));
    skinFont.Load(iSkin, QString());
    fToolbar->setFont(skinFont.ToFont());
    TSVGCache& icons = TSVGCache::Program();
    std::vector<QToolButton*> buttons;
    for (const auto& [name, image] : kToolbarImages) {
        auto* button = fToolbar->findChild<QToolButton*>(QLatin1String(name));
        if (!button)
            continue;
        // A button of an action shows the action's picture (and takes it again on each
        // change of the action).
        if (QAction* action = button->defaultAction())
            action->setIcon(icons.GetIcon(QLatin1String(image)));
        else
            button->setIcon(icons.GetIcon(QLatin1String(image)));
        button->setIconSize(QSize(size, size));
        button->setToolButtonStyle(style);
        button->setMinimumWidth(0);
        buttons.push_back(button);
    }
    if (autoSize)
        return;
    int widest = 0;
    for (QToolButton* button : buttons)
        widest = std::max(widest, button->sizeHint().width());
    for (QToolButton* button : buttons)
        button->setMinimumWidth(widest);
}

void TMainForm::ApplyToolbarSkin()
{
    const Ref<ISkinManager> skins = GetSkinManager(fInstance);
    const Ref<IConfigValues> skin
        = skins ? skins->GetSectionValues(QStringLiteral("Toolbar")) : Ref<IConfigValues>();
    if (!skin)
        return;
    ApplyToolbarLook(skin);
    // A button stays only where the form shows it and the skin's "Show" key is on; the
    // About button follows its key alone.
    for (QAction* action : fToolbar->actions()) {
        const QWidget* widget = fToolbar->widgetForAction(action);
        const QString name = widget ? widget->objectName() : action->objectName();
        if (!name.startsWith(QLatin1String("tb")))
            continue;
        const bool on = skin->ReadOnOff(QStringLiteral("Show") + name.mid(2), true);
        if (name == QLatin1String("tbAbout"))
            action->setVisible(on);
        else if (!on)
            action->setVisible(false);
    }
    fToolbar->setVisible(skin->ReadOnOff(QStringLiteral("Visible"), true));
}

bool TMainForm::eventFilter(QObject* iWatched, QEvent* iEvent)
{
    if (iEvent->type() == QEvent::MouseButtonDblClick) {
        if (iWatched == fStatus[0]) {
            fMenus->ShowSystemLog();
            return true;
        }
        if (iWatched == fStatus[1]) {
            SetOnAirModeConfirmed(fInstance, !fInstance->GetOnAir());
            return true;
        }
        if (iWatched == fStatus[2]) {
            TAdjustTimeForm::Run(this, fInstance);
            return true;
        }
    }
    if (iWatched == fMixEditor.data()
        && (iEvent->type() == QEvent::Show || iEvent->type() == QEvent::Hide
            || iEvent->type() == QEvent::WindowStateChange))
        QTimer::singleShot(0, this, [this] { UpdateMixEditorAction(); });
    if (fOwnCartwall && iWatched == fCartwall
        && (iEvent->type() == QEvent::Show || iEvent->type() == QEvent::Hide))
        fCartwallAction->setChecked(iEvent->type() == QEvent::Show);
    return QMainWindow::eventFilter(iWatched, iEvent);
}

void TMainForm::CreateBrowserHost()
{
    fBrowser = CreateBrowserHostForm(this, fInstance);
    fBrowserHost = AsBrowserHost(fBrowser);
    if (!fBrowserHost)
        return;
    if (!fBrowserHost->HasOwnWindow())
        fBrowser->setWindowFlags(Qt::Widget);
    PlaceBrowserForm(fBrowser, *fBrowserHost);
    fBrowserHost->SetOnBrowserInsert(
        [this](const Ref<IPlaylist>& iItems, TInsertPosition iPosition) {
            InsertFromBrowser(iItems, iPosition);
        });
    if (!fBrowserHost->HasOwnWindow()) {
        fBrowser->show();
        if (fBrowserShowHideControl)
            fBrowserShowHideControl->setVisible(fBrowserHost->VisibleAtStartup());
    }
    fBrowserButtonAction->setVisible(fBrowserHost->HasToolbarButton());
    fBrowserButton->setChecked(fBrowserShowHideControl && !fBrowserShowHideControl->isHidden());
}

void TMainForm::CreateScreenObjects()
{
    int toolsHeight = 0;
    const Ref<IConfiguration> config = fInstance->GetConfig();
    if (!config) {
        fToolsButtonAction->setVisible(false);
        fToolsSeparators[1]->setVisible(false);
        return;
    }
    fToolWindows = Ref<TToolWindowList>(NewObject<TToolWindowList>(fInstance));
    fToolWindows->SetConfig(config->ReadMultiSectionValues(
        TToolWindowList::kConfigCategory, QStringLiteral("ScreenObject")));
    for (std::int32_t j = 0; j < fToolWindows->GetCount(); ++j) {
        const Ref<IToolWindow> item = fToolWindows->GetItem(j);
        if (!item->GetEnabled())
            continue;
        TBaseToolWindowForm* window = item->GetForm();
        window->setProperty("Tag", j);
        window->SetOnRunControlPanel(
            [this](TBaseToolWindowForm*, const TGUID& iPage) { RunControlPanel(iPage); });
        window->setWindowTitle(item->GetCaption());
        const TToolWindowPosition position = window->Position();
        if (position == twcBrowserTop || position == twcBrowserBottom) {
            window->setWindowFlags(Qt::Widget);
            PlaceScreenObject(window, position, window->GetPreferredHeight());
        } else {
            const QMargins margins = window->contentsMargins();
            toolsHeight += fToolsForm->AddScreenObject(
                window, position, window->GetPreferredHeight() + margins.top() + margins.bottom());
        }
        window->SetActive(true);
        window->show();
    }
    if (fToolsForm->Count() > 0)
        fToolsForm->FitClientHeight(toolsHeight);
    fToolsButtonAction->setVisible(fToolsForm->Count() > 0);
    fToolsSeparators[1]->setVisible(fToolsForm->Count() > 0);
}

std::vector<std::pair<int, TBaseToolWindowForm*>> TMainForm::EnabledScreenObjects() const
{
    std::vector<std::pair<int, TBaseToolWindowForm*>> windows;
    if (fToolWindows)
        for (std::int32_t j = 0; j < fToolWindows->GetCount(); ++j)
            if (const Ref<IToolWindow> item = fToolWindows->GetItem(j); item->GetEnabled())
                windows.emplace_back(j, item->GetForm());
    return windows;
}

void TMainForm::ShowToolsWindow()
{
    fToolsForm->show();
    fToolsForm->raise();
}

void TMainForm::PlaylistItemsSelected(
    const Ref<IPlaylist>& iParent, const Ref<IPlaylist>& iSelection)
{
    for (const auto& [index, window] : EnabledScreenObjects())
        window->PlaylistItemsSelected(iParent, iSelection);
}

void TMainForm::PlaceScreenObject(QWidget* iWindow, TToolWindowPosition, int)
{
    iWindow->setParent(this);
}

void TMainForm::PlaceBrowserForm(QWidget* iHost, const IBrowserHostWindow& iBrowser)
{
    if (!iBrowser.HasOwnWindow())
        iHost->setParent(this);
    fBrowserShowHideControl = iHost;
}

void TMainForm::BuildToolbar()
{
    QToolBar* toolbar = fToolbar = addToolBar(_("Toolbar"));
    toolbar->setObjectName(QStringLiteral("tbMain"));
    toolbar->setMovable(false);
    auto button = [&](const QString& iName, const QString& iCaption, QMenu*& oMenu) {
        QToolButton* b = new QToolButton(toolbar);
        b->setObjectName(iName);
        b->setText(iCaption);
        oMenu = new QMenu(b);
        b->setMenu(oMenu);
        b->setPopupMode(QToolButton::InstantPopup);
        toolbar->addWidget(b);
        return b;
    };
    fNewButton = button(QStringLiteral("tbNew"), _("New"), fNewMenu);
    fOpenButton = button(QStringLiteral("tbOpen"), _("Open"), fOpenMenu);
    fSaveButton = button(QStringLiteral("tbSave"), _("Save"), fSaveMenu);
    toolbar->addSeparator()->setObjectName(QStringLiteral("tbSeparator0"));
    fEditActions = new TMainFormEditActions(this, fInstance);
    auto* insert = new QToolButton(toolbar);
    insert->setObjectName(QStringLiteral("tbInsert"));
    insert->setText(_("Insert"));
    insert->setMenu(fEditActions->InsertMenu());
    insert->setPopupMode(QToolButton::InstantPopup);
    toolbar->addWidget(insert);
    const auto actionButton = [&](const QString& iName, QAction* iAction) {
        auto* b = new QToolButton(toolbar);
        b->setObjectName(iName);
        b->setDefaultAction(iAction);
        return toolbar->addWidget(b);
    };
    actionButton(QStringLiteral("tbProperties"), fEditActions->PropertiesAction())
        ->setVisible(fInstance->GetFeatures().Contains(mfProperties));
    actionButton(QStringLiteral("tbDelete"), fEditActions->DeleteAction());
    toolbar->addSeparator()->setObjectName(QStringLiteral("tbSeparator1"));
    fEventsAction = new QAction(_("Events"), this);
    fEventsAction->setObjectName(QStringLiteral("acEvents"));
    connect(fEventsAction, &QAction::triggered, this, [this] { ShowEventScheduler(); });
    fEventsButtonAction = actionButton(QStringLiteral("tbEvents"), fEventsAction);
    fMixEditorAction = new QAction(_("Mix Editor"), this);
    fMixEditorAction->setObjectName(QStringLiteral("acMixEditor"));
    fMixEditorAction->setCheckable(true);
    connect(fMixEditorAction, &QAction::triggered, this, [this] { ToggleMixEditor(); });
    actionButton(QStringLiteral("tbMixEditor"), fMixEditorAction);
    actionButton(QStringLiteral("tbVoiceTracking"), fEditActions->VoiceTrackingAction())
        ->setVisible(fEditActions->VoiceTrackingAction()->isVisible());
    fEventsButtonAction->setVisible(bool(fPresenter.Engine()->GetEventList()));
    fMenus = new TMainFormMenus(this, fInstance);
    fMenus->SetCurrentPlaylistSource([this]() -> Ref<IPlaylist> {
        TPlaybackTreeView* view = fEditActions->LastFocusedView();
        return view ? Supports<IPlaylist>(view->PlaybackControl()) : Ref<IPlaylist>();
    });
    auto* actionsButton = new QToolButton(toolbar);
    actionsButton->setObjectName(QStringLiteral("tbActions"));
    actionsButton->setText(_("Actions"));
    actionsButton->setMenu(fMenus->ActionsMenu());
    actionsButton->setPopupMode(QToolButton::InstantPopup);
    fActionsButtonAction = toolbar->addWidget(actionsButton);
    fActionsButtonAction->setVisible(fMenus->HasActions());
    fCartwallAction = new QAction(_("Cartwall"), this);
    fCartwallAction->setObjectName(QStringLiteral("acCartWall"));
    fCartwallAction->setCheckable(true);
    connect(fCartwallAction, &QAction::triggered, this, [this] { ToggleCartwall(); });
    // Shown once there is a cartwall window.
    fCartwallButtonAction = actionButton(QStringLiteral("tbCartwall"), fCartwallAction);
    fCartwallButtonAction->setVisible(false);
    fBrowserButton = new QToolButton(toolbar);
    fBrowserButton->setObjectName(QStringLiteral("tbBrowser"));
    fBrowserButton->setText(_("Browser"));
    fBrowserButton->setCheckable(true);
    connect(
        fBrowserButton, &QToolButton::clicked, this, [this] { SetBrowserVisibility(bvToggle); });
    // Shown once a browser host with a toolbar button is there.
    fBrowserButtonAction = toolbar->addWidget(fBrowserButton);
    fBrowserButtonAction->setVisible(false);
    fToolsSeparators[0] = toolbar->addSeparator();
    fToolsSeparators[0]->setObjectName(QStringLiteral("tbSeparator2"));
    // Shown again when a cartwall button comes.
    fToolsSeparators[0]->setVisible(fEventsButtonAction->isVisible() || fMenus->HasActions());
    fToolsAction = new QAction(_("Tools"), this);
    fToolsAction->setObjectName(QStringLiteral("acTools"));
    connect(fToolsAction, &QAction::triggered, this, [this] { ShowToolsWindow(); });
    auto* tools = new QToolButton(toolbar);
    tools->setObjectName(QStringLiteral("tbTools"));
    tools->setDefaultAction(fToolsAction);
    fToolsButtonAction = toolbar->addWidget(tools);
    fToolsSeparators[1] = toolbar->addSeparator();
    fToolsSeparators[1]->setObjectName(QStringLiteral("tbSeparator3"));
    button(QStringLiteral("tbAbout"), _("Menu"), fAboutMenu);
    BuildAboutMenu();
}

void TMainForm::BuildAboutMenu()
{
    fAboutMenu->setObjectName(QStringLiteral("mnuAbout"));
    fControlPanelAction = new QAction(_("Control Panel"), this);
    fControlPanelAction->setObjectName(QStringLiteral("acControlPanel"));
    fControlPanelAction->setShortcut(QKeySequence(QStringLiteral("Ctrl+Alt+X")));
    connect(fControlPanelAction, &QAction::triggered, this,
        [this] { RunControlPanel(TControlPanelForm::kLastPage); });
    fLockControlPanelAction = new QAction(_("Lock Control Panel"), this);
    fLockControlPanelAction->setObjectName(QStringLiteral("acLockControlPanel"));
    connect(fLockControlPanelAction, &QAction::triggered, this, [this] { LockControlPanel(); });
    fDarkModeAction = new QAction(_("Dark Mode"), this);
    fDarkModeAction->setObjectName(QStringLiteral("acDarkMode"));
    fDarkModeAction->setCheckable(true);
    connect(fDarkModeAction, &QAction::triggered, this, [this] { ToggleDarkMode(); });
    addAction(fControlPanelAction);
    fAboutMenu->addAction(fControlPanelAction);
    fAboutMenu->addAction(fLockControlPanelAction);
    fAboutMenu->addSeparator();
    fAboutMenu->addAction(fDarkModeAction);
    fAboutMenu->addSeparator();
    fAboutMenu->addAction(fMenus->SystemLogAction());
    fAboutMenu->addAction(fMenus->RunScriptAction());
    fAboutMenu->addAction(fMenus->BugReportAction());
    fAboutMenu->addSeparator()->setObjectName(QStringLiteral("N5"));
    fHelpersSeparator = fAboutMenu->addSeparator();
    fHelpersSeparator->setObjectName(QStringLiteral("miHelpers"));
    fAboutMenu->addSeparator()->setObjectName(QStringLiteral("N3"));
    fAboutAction = new QAction(_("About %1...").arg(MenuText(QStringLiteral("K&V STROVEL"))), this);
    fAboutAction->setObjectName(QStringLiteral("acAbout"));
    connect(fAboutAction, &QAction::triggered, this, [this] {
        TAboutForm::Run(this);
        UpdateCaption();
    });
    fAboutMenu->addAction(fAboutAction);
    connect(fAboutMenu, &QMenu::aboutToShow, this, [this] { UpdateActions(); });
    UpdateActions();
}

QWidget* TMainForm::MixEditorWindow() const
{
    return fMixEditor.data();
}

void TMainForm::OpenMixEditor(const Ref<IPlaylist>& iItems, bool iZoomToFirstMixPoint)
{
    try {
        if (!fMixEditor) {
            TBaseInstanceForm* form = CreateMixEditorWindow(this, fInstance);
            if (!form)
                return;
            fMixEditor = form;
            // The button stays checked exactly while the window is shown.
            form->installEventFilter(this);
        }
        auto* editor = dynamic_cast<IMixEditorWindow*>(fMixEditor.data());
        editor->SetMixCustomizedFlag(true);
        fMixEditor->setWindowState(fMixEditor->windowState() & ~Qt::WindowMinimized);
        fMixEditor->show();
        fMixEditor->raise();
        if (iItems && iItems->GetCount() > 0) {
            editor->SetMixPlaylist(iItems);
            if (iZoomToFirstMixPoint)
                editor->ZoomMixToFirstMixPoint();
        }
    } catch (const std::exception& e) {
        ShowErrorBox(this, QString::fromUtf8(e.what()));
    }
    UpdateMixEditorAction();
}

void TMainForm::ToggleMixEditor()
{
    TPlaybackTreeView* view = fEditActions->LastFocusedView();
    const Ref<IPlaylist> selection = view ? view->GetSelection() : Ref<IPlaylist>();
    if (fMixEditor && fMixEditor->isVisible() && !fMixEditor->isMinimized())
        fMixEditor->hide();
    else
        OpenMixEditor(selection, false);
    UpdateMixEditorAction();
}

void TMainForm::UpdateMixEditorAction()
{
    fMixEditorAction->setChecked(
        fMixEditor && fMixEditor->isVisible() && !fMixEditor->isMinimized());
}

void TMainForm::UpdateActions()
{
    fLockControlPanelAction->setVisible(fControlPanelLock.CanLock());
    fDarkModeAction->setChecked(GetSkinManager(fInstance)->GetMode() == smDark);
}

void TMainForm::ToggleDarkMode()
{
    const Ref<ISkinManager> skin = GetSkinManager(fInstance);
    const bool dark = skin->GetMode() != smDark;
    skin->SetMode(dark ? smDark : smLight);
    fInstance->GetConfig()->WriteOnOff(
        QStringLiteral("preferences"), QStringLiteral("General"), QStringLiteral("DarkMode"), dark);
    UpdateActions();
}

bool TMainForm::UnlockControlPanel()
{
    IMainFormCloseHost& host = fCloseHost ? *fCloseHost : *this;
    const bool unlocked
        = fControlPanelLock.Unlock([&](bool iAgain) { return host.AskPassword(iAgain); });
    UpdateActions();
    return unlocked;
}

void TMainForm::LockControlPanel()
{
    fControlPanelLock.Lock();
    for (TBaseHelperWindowForm* window : fHelperWindows)
        if (window->RequiresAdminMode())
            window->hide();
    UpdateActions();
}

void TMainForm::CreateHelperWindows()
{
    for (const Ref<IFactoryClass>& c : fInstance->GetFactory()->GetClasses(kHelperWindowKind)) {
        const Ref<IHelperFormAdapter> adapter = Supports<IHelperFormAdapter>(c);
        if (!adapter || !adapter->IsAvailable(fInstance))
            continue;
        // A window of its own, not kept above this one; freed with it.
        auto* window
            = dynamic_cast<TBaseHelperWindowForm*>(adapter->CreateForm(nullptr, fInstance));
        if (!window)
            continue;
        const int index = static_cast<int>(fHelperWindows.size());
        fHelperWindows.push_back(window);
        auto* action = new QAction(MenuText(c->GetClassDescription()), this);
        action->setObjectName(QStringLiteral("miHelper%1").arg(index));
        connect(action, &QAction::triggered, this, [this, index] { ShowHelperWindow(index); });
        fAboutMenu->insertAction(
            window->RequiresAdminMode() ? fLockControlPanelAction : fHelpersSeparator, action);
        fHelperWindowActions.push_back(action);
    }
}

QAction* TMainForm::HelperWindowAction(int iIndex) const
{
    return iIndex >= 0 && std::size_t(iIndex) < fHelperWindowActions.size()
        ? fHelperWindowActions[std::size_t(iIndex)]
        : nullptr;
}

bool TMainForm::ShowHelperWindow(int iIndex)
{
    if (iIndex < 0 || std::size_t(iIndex) >= fHelperWindows.size())
        return false;
    TBaseHelperWindowForm* window = fHelperWindows[std::size_t(iIndex)];
    if (window->RequiresAdminMode() && !UnlockControlPanel())
        return false;
    // Its first show: over this window unless it has a placement kept.
    if (!window->windowHandle()) {
        const QString section
            = window->FormClass() ? window->FormClass()->EffectivePreferencesSection() : QString();
        if (section.isEmpty() || !HasWindowPlacement(fInstance, section))
            CentreOnWindow(window, this);
    }
    window->show();
    window->raise();
    window->activateWindow();
    return true;
}

void TMainForm::RunControlPanel(const TGUID& iPage)
{
    if (!UnlockControlPanel())
        return;
    TControlPanelForm panel(this, iPage, fInstance);
    panel.Modal()->Run();
}

void TMainForm::BuildContentMenus()
{
    const int playlists = PlaylistCount();
    const bool one = playlists == 1;
    fNewButton->setVisible(playlists > 0);
    if (one) {
        // One playlist: New is a plain button.
        fNewButton->setMenu(nullptr);
        fNewButton->setPopupMode(QToolButton::DelayedPopup);
        connect(fNewButton, &QToolButton::clicked, this,
            [this] { ExecutePlaylistContentCommand(0, pccNew); });
    }
    for (int i = 0; i < playlists; ++i) {
        const QString n = QString::number(i + 1);
        auto command
            = [this, i](QMenu* iMenu, const QString& iCaption, TPlaylistContentCommand iCommand) {
                  connect(iMenu->addAction(iCaption), &QAction::triggered, this,
                      [this, i, iCommand] { ExecutePlaylistContentCommand(i, iCommand); });
              };
        if (!one)
            command(fNewMenu, _("Clear Playlist %1...").arg(n), pccNew);
        command(fOpenMenu, one ? _("Open Playlist...") : _("Open Playlist %1...").arg(n), pccOpen);
        command(fOpenMenu,
            one ? _("Open Default Playlist") : _("Open Default Playlist %1...").arg(n),
            pccOpenDefault);
        fOpenMenu->addSeparator();
        command(fSaveMenu, one ? _("Save Playlist") : _("Save Playlist %1").arg(n), pccSave);
        command(fSaveMenu, one ? _("Save Playlist as...") : _("Save Playlist %1 as...").arg(n),
            pccSaveAs);
        command(fSaveMenu, one ? _("Save Default Playlist") : _("Save Default Playlist %1").arg(n),
            pccSaveDefault);
        fSaveMenu->addSeparator();
    }
}

void TMainForm::ExecutePlaylistContentCommand(int iPlaylist, TPlaylistContentCommand iCommand)
{
    const Ref<IPlaybackControl> control = fPresenter.Playlist(iPlaylist);
    IMainFormCloseHost& host = fCloseHost ? *fCloseHost : *this;
    switch (iCommand) {
    case pccNew:
        if (fPresenter.ConfirmSaveChanges(host, iPlaylist))
            control->ContentNew();
        break;
    case pccOpen:
        if (fPresenter.ConfirmSaveChanges(host, iPlaylist))
            OpenPlaylist(iPlaylist);
        break;
    case pccOpenDefault:
        if (fPresenter.ConfirmSaveChanges(host, iPlaylist))
            control->ContentLoadDefault();
        break;
    case pccSave:
        SaveContent(iPlaylist);
        break;
    case pccSaveAs:
        SavePlaylistAs(iPlaylist);
        break;
    case pccSaveDefault:
        if (::ConfirmYesNo(_("Save current playlist content as default?"), true))
            control->ContentSaveDefault();
        break;
    case pccInsert:
    case pccAppend:
        // The playlist window inserts and appends with its own view's insertion point.
        break;
    }
}

void TMainForm::OpenPlaylist(int iPlaylist)
{
    TImportedPlaylistInfo info;
    if (ImportPlaylistFileDialog(fInstance, _("Open Playlist"), false, {}, {}, info))
        fPresenter.Playlist(iPlaylist)->ContentLoadFileData(
            info.Filename, info.Importer, info.Playlist);
}

void TMainForm::SavePlaylistAs(int iPlaylist)
{
    const Ref<IPlaybackControl> control = fPresenter.Playlist(iPlaylist);
    QString filename;
    Ref<IPlaylistExporter> exporter;
    if (const Ref<IPlaylistContentInfo> info = control->GetContentInfo())
        if (const Ref<IFilePlaylistContentProvider> file
            = Supports<IFilePlaylistContentProvider>(info->GetProvider())) {
            filename = file->GetFilename();
            exporter = file->GetExporter();
        }
    QString chosen;
    Ref<IPlaylistExporter> chosenExporter;
    if (ExportPlaylistDialog(
            fInstance, _("Save playlist"), exporter, chosen, chosenExporter, filename))
        control->ContentSaveAsFile(chosen, chosenExporter, {});
}

void TMainForm::showEvent(QShowEvent* iEvent)
{
    QMainWindow::showEvent(iEvent);
    if (fFirstShow) {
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
    try {
        for (int i = 0; i < PlaylistCount(); ++i)
            fPresenter.Playlist(i)->ContentLoadDefault();
        if (ICartwallWindow* cartwall = AsCartwallWindow(fCartwall))
            cartwall->LoadDefaultCartwallPreset();
        if (fBrowserHost)
            fBrowserHost->LoadDefaultBrowserPreset();
    } catch (const Exception& e) {
        // Kept in the system log, and shown once the window is painted.
        failure = QString::fromUtf8(e.what());
        fInstance->GetSystemLog()->Log(lcError, failure, {}, false);
    }
    // Once the window is painted: the failure's box, then the errors of the start-up (a
    // device that is missing, say), whose box can open the system log.
    QTimer::singleShot(0, this, [this, failure] {
        if (!failure.isEmpty())
            ShowInformation(failure);
        if (TLiveSystemLogViewerForm::CheckStartupErrors(fInstance, false))
            fMenus->ShowSystemLog();
    });
    if (fBrowserHost && fBrowserHost->HasOwnWindow()) {
        RestoreWindowPlacement(fInstance, QStringLiteral("Browser"), fBrowser, false);
        fBrowser->setVisible(fBrowserHost->VisibleAtStartup());
        fBrowserButton->setChecked(fBrowserHost->VisibleAtStartup());
    }
    PlaceOnMonitor();
    if (fOwnCartwall)
        fOwnCartwall->Show();
    UpdateCaption();
    fInstance->Startup();
    fClock->start();
    QCoreApplication::postEvent(this, new QEvent(kStartupActionsEvent));
}

void TMainForm::PlaceOnMonitor()
{
    // A form placed inside another window has no placement of its own.
    if (!isWindow())
        return;
    const QList<QScreen*> screens = QGuiApplication::screens();
    const int monitor = EffectiveMonitor(fPresenter.Settings().Monitor, int(screens.size()));
    if (monitor == 0) {
        RestoreWindowPlacement(fInstance, QStringLiteral("MainWindow"), this, true);
        return;
    }
    QScreen* screen = screens[monitor - 1];
    if (QWindow* window = windowHandle())
        window->setScreen(screen);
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
        fTrayIcon->show();
        // Hidden once the state change is through.
        QTimer::singleShot(0, this, [this] {
            if (isMinimized())
                hide();
        });
    }
}

void TMainForm::RestoreFromOtherStart()
{
    fTrayIcon->hide();
    if (isMinimized())
        showNormal();
    show();
    raise();
    activateWindow();
}

bool TMainForm::CanClose()
{
    return fPresenter.CloseQuery(fCloseHost ? *fCloseHost : *this);
}

void TMainForm::StopBySignal()
{
    fStoppingBySignal = true;
    fPresenter.SaveRecoveryCopies(fCloseHost ? *fCloseHost : *this);
    close();
}

void TMainForm::closeEvent(QCloseEvent* iEvent)
{
    if (!fStoppingBySignal && !CanClose()) {
        iEvent->ignore();
        return;
    }
    iEvent->accept();
    if (fOwnCartwall)
        fOwnCartwall->Close();
    if (fOnClosed)
        fOnClosed();
}

void TMainForm::Shutdown()
{
    if (fShutDown)
        return;
    fShutDown = true;
    fClock->stop();
    fMessageQueue.reset();
    try {
        LoadStandardActionList(fInstance, salShutdown)->Execute(0, 0);
    } catch (const Exception& e) {
        fInstance->GetSystemLog()->Log(lcError, QString::fromUtf8(e.what()), {}, false);
    }
    fInstance->Shutdown();
    if (fPresenter.Settings().RememberPosition)
        SaveWindowPlacement(fInstance, QStringLiteral("MainWindow"), this);
    // The docked cartwall's visibility; a window of its own keeps its placement.
    TMainFormSettings::WritePreferences(fInstance,
        fCartwall && !fOwnCartwall ? std::optional<bool>(CartwallVisible()) : std::nullopt,
        BrowserWidth(), CartwallHeight());
    if (fOwnCartwall)
        fOwnCartwall->SavePlacement();
    for (TBaseHelperWindowForm* window : fHelperWindows)
        delete window;
    fHelperWindows.clear();
    delete fMixEditor.data();
    // Each item frees its window with itself.
    if (fToolWindows)
        for (std::int32_t j = 0; j < fToolWindows->GetCount(); ++j)
            fToolWindows->GetItem(j)->GetForm()->SetActive(false);
    fToolWindows = nullptr;
    delete fToolsForm;
    fToolsForm = nullptr;
    if (fBrowserHost && fBrowserHost->HasOwnWindow())
        SaveWindowPlacement(fInstance, QStringLiteral("Browser"), fBrowser);
    fBrowserShowHideControl = nullptr;
    fBrowserHost = nullptr;
    delete fBrowser;
    fBrowser = nullptr;
    delete fProgressPanel;
    fProgressPanel = nullptr;
    fOwnCartwall.reset();
    delete fCartwall;
    fCartwall = nullptr;
    for (std::size_t i = 0; i < fPlaybackForms.size(); ++i) {
        for (QWidget* player : fPlayers[i])
            delete player;
        delete fPlaybackForms[i];
    }
    fPlayers.clear();
    fPlaybackForms.clear();
}

void TMainForm::HandleMessage(const Ref<IBaseMessage>& iMessage)
{
    if (iMessage->GetMessageType() == QLatin1String("EXECUTE")) {
        if (iMessage->GetDataCount() > 0)
            if (!fCommands.Execute(iMessage->GetData(0).toString(), *this))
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
        ApplyToolbarSkin();
        return;
    }
    const int changes = fPresenter.HandleMessage(iMessage);
    if (changes & TMainFormPresenter::mcCaption)
        UpdateCaption();
    if (changes & TMainFormPresenter::mcOnAir)
        UpdateOnAirStatus();
    if (changes & TMainFormPresenter::mcStatus)
        fStatus[0]->setText(fPresenter.StatusText());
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
        QGuiApplication::setApplicationDisplayName(displayName);
    }
}

void TMainForm::UpdateOnAirStatus()
{
    fStatus[1]->setText(fPresenter.OnAirText());
}

void TMainForm::UpdateClock()
{
    fStatus[2]->setText(fPresenter.ClockText());
}

bool TMainForm::ConfirmYesNo(const QString& iText)
{
    return ::ConfirmYesNo(iText, false);
}

IMainFormCloseHost::TSaveAnswer TMainForm::ConfirmSave(const QString& iText)
{
    switch (ConfirmYesNoCancel(iText)) {
    case QMessageBox::Yes:
        return saYes;
    case QMessageBox::No:
        return saNo;
    default:
        return saCancel;
    }
}

bool TMainForm::SaveConfirmation(int iPlaylist)
{
    // The playlist view's option, which commands can switch; the configuration without one.
    if (auto* form = dynamic_cast<TPlaybackForm*>(PlaylistWindow(iPlaylist)))
        return form->TreeView()->Options().Contains(plgoSaveConfirmation);
    const Ref<IConfiguration> config = fInstance->GetConfig();
    return config->ReadOnOff(QStringLiteral("gui"), QStringLiteral("Playlist%1").arg(iPlaylist),
        QStringLiteral("SaveConfirmation"), true);
}

void TMainForm::SaveContent(int iPlaylist)
{
    const Ref<IPlaybackControl> control = fPresenter.Playlist(iPlaylist);
    const Ref<IPlaylistContentInfo> info = control->GetContentInfo();
    const Ref<IPlaylistContentProvider> provider = info ? info->GetProvider() : nullptr;
    if (provider && provider->CanSaveContent())
        control->ContentSave();
    else
        SavePlaylistAs(iPlaylist);
}

bool TMainForm::ConfirmSaveCartwall()
{
    ICartwallWindow* cartwall = AsCartwallWindow(fCartwall);
    return !cartwall || cartwall->ConfirmSaveCartwallPages();
}

std::optional<QString> TMainForm::AskPassword(bool iAgain)
{
    bool ok = false;
    const QString text = QInputDialog::getText(this, _("Password"),
        iAgain ? _("Invalid password. Try again.") : _("Password:"), QLineEdit::Password, QString(),
        &ok);
    if (!ok)
        return std::nullopt;
    return text;
}

void TMainForm::InsertFromBrowser(const Ref<IPlaylist>& iItems, TInsertPosition iPosition)
{
    const int target = fPresenter.Settings().BrowserInsertTarget;
    auto* window = dynamic_cast<TPlaybackForm*>(PlaylistWindow(target));
    std::optional<std::int32_t> point;
    std::int32_t index = 0;
    if (window && window->TreeView()->GetCurrentInsertionPoint(index))
        point = index;
    const std::int32_t first = ::InsertFromBrowser(fPresenter.Engine(), target, iItems, iPosition,
        QGuiApplication::queryKeyboardModifiers(), point);
    if (first < 0 || !window)
        return;
    TPlaybackTreeView* view = window->TreeView();
    view->ForceUpdate();
    if (TListTreeNode* node = view->NodeOfItem(iItems->GetItem(0)))
        view->ScrollIntoView(node, false);
}

void TMainForm::SetBrowserVisibility(TBrowserVisibility iVisibility)
{
    if (!fBrowserShowHideControl)
        return;
    const bool shown
        = iVisibility == bvShow || (iVisibility == bvToggle && fBrowserShowHideControl->isHidden());
    fBrowserShowHideControl->setVisible(shown);
    if (fBrowserButton)
        fBrowserButton->setChecked(shown);
}

void TMainForm::ShowEventScheduler()
{
    const Ref<IPlayoutEngine> engine = fPresenter.Engine();
    // Nothing to open without the editors family.
    if (ShowEventSchedulerModal(this, fInstance, engine->GetEventList()))
        engine->SaveEventList();
}

void TMainForm::ToggleCartwall()
{
    if (!fCartwall)
        return;
    if (fCartwall->isWindow()) {
        if (fCartwall->isMinimized())
            fCartwall->showNormal();
        fCartwall->show();
        fCartwall->raise();
    } else {
        fCartwall->setVisible(fCartwall->isHidden());
    }
    fCartwallAction->setChecked(CartwallVisible());
}

bool TMainForm::IsActiveMainWindow()
{
    return isActiveWindow();
}

void TMainForm::OpenVoiceTracking()
{
    fEditActions->RecordVoiceTrack();
}

void TMainForm::ShowMessage(const QString& iText)
{
    ShowInformation(iText);
}
