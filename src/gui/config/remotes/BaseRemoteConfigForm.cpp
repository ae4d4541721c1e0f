/*
 * Builds the tabbed frame that the remote dialogs share and keeps the choice of playlist and
 * player current. The constructor makes the widgets and copies the playout configuration,
 * descendants then put their pages in with AddPage, and AfterLoad fills the playlist row once
 * loading is done. From there control runs one way: PlaylistChanged rebuilds the player row and
 * calls PlayerChanged, which stores the index and calls the DoSelectPlayer hook. Both indexes are
 * -1 while their row is empty.
 */
#include "gui/config/remotes/BaseRemoteConfigForm.h"

#include "app/RemoteControllerIntf.h"
#include "core/InstanceDataIntf.h"
#include "core/StringsIntf.h"
#include "core/Translate.h"

#include <QSignalBlocker>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

const TConfigFormClass& TBaseRemoteConfigForm::Class()
{
    static const TConfigFormClass sClass = [] {
        TConfigFormClass c;
        c.Form.ID = QStringLiteral("TBaseRemoteConfigForm");
        c.Form.Description = QStringLiteral("Configure Remote Control");
        // Calling the parent's Class() here builds the parent's record first. The pointers stay
        // valid because both records are function-local statics.
        c.Form.Parent = &TBaseConfigForm::Class().Form;
        c.Parent = &TBaseConfigForm::Class();
        c.SupportsObject = { IRemote::IID };
        c.Create = [](QWidget* iOwner, const Ref<IInstanceData>& iInstance,
                       const Ref<IInterface>& iObject, TEditContext iContext) -> TBaseConfigForm* {
            return TBaseConfigForm::New<TBaseRemoteConfigForm>(
                iOwner, iInstance, iObject, iContext);
        };
        return c;
    }();
    return sClass;
}

TBaseRemoteConfigForm::TBaseRemoteConfigForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance,
    const Ref<IInterface>& iObject, TEditContext iContext, const TConfigFormClass* iClass)
    : TBaseConfigForm(iOwner, iInstance, iObject, iContext, iClass)
{
    setWindowTitle(_("Configure Remote Control"));
    // Without an instance the configuration keeps its default-constructed values and the command
    // list stays null, so users of fCommandList must allow for null.
    if (iInstance) {
        fPlayoutConfig = iInstance->GetPlayoutConfig();
        fCommandList = iInstance->GetCommandList();
    }
    auto* layout = new QVBoxLayout(pnlMain);
    layout->setContentsMargins(0, 0, 0, 0);
    pcMain = new QTabWidget(pnlMain);
    pcMain->setObjectName(QStringLiteral("pcMain"));
    layout->addWidget(pcMain);

    tsAutoPlayers = new QWidget(pcMain);
    tsAutoPlayers->setObjectName(QStringLiteral("tsAutoPlayers"));
    auto* players = new QVBoxLayout(tsAutoPlayers);
    tcAutoPlaylist = new QTabBar(tsAutoPlayers);
    tcAutoPlaylist->setObjectName(QStringLiteral("tcAutoPlaylist"));
    tcAutoPlayer = new QTabBar(tsAutoPlayers);
    tcAutoPlayer->setObjectName(QStringLiteral("tcAutoPlayer"));
    players->addWidget(tcAutoPlaylist);
    players->addWidget(tcAutoPlayer);
    players->addStretch(1);
    pcMain->addTab(tsAutoPlayers, _("Players"));
    pcMain->setTabVisible(pcMain->indexOf(tsAutoPlayers), false);
    connect(tcAutoPlaylist, &QTabBar::currentChanged, this, [this] { PlaylistChanged(); });
    connect(tcAutoPlayer, &QTabBar::currentChanged, this, [this] { PlayerChanged(); });
    resize(520, 420);
}

TBaseRemoteConfigForm::~TBaseRemoteConfigForm() = default;

QWidget* TBaseRemoteConfigForm::AddPage(const QString& iName, const QString& iCaption)
{
    auto* page = new QWidget(pcMain);
    page->setObjectName(iName);
    new QVBoxLayout(page);
    // Inserting at the index of the "Players" page keeps that page last and the others in the
    // order of the calls: after A and B the tabs are A, B, Players.
    pcMain->insertTab(pcMain->indexOf(tsAutoPlayers), page, iCaption);
    return page;
}

void TBaseRemoteConfigForm::AfterLoad()
{
    TBaseConfigForm::AfterLoad();
    {
        // The first tab added to an empty QTabBar becomes current and emits currentChanged. That
        // is held back here, and PlaylistChanged is called once at the end instead.
        const QSignalBlocker block(tcAutoPlaylist);
        for (std::int32_t p = 0; p < fPlayoutConfig.PlaybackControlCount; ++p)
            tcAutoPlaylist->addTab(_("Playlist %1").arg(p + 1));
    }
    // A hidden tab bar does not tell its layout that it grew.
    tcAutoPlaylist->updateGeometry();
    pcMain->setTabVisible(
        pcMain->indexOf(tsAutoPlayers), fShowPlayers && fPlayoutConfig.PlaybackControlCount > 0);
    // The pages inserted before the "Players" page moved it off the first place.
    pcMain->setCurrentIndex(0);
    PlaylistChanged();
}

void TBaseRemoteConfigForm::PlaylistChanged()
{
    fSelectedPlaylist = tcAutoPlaylist->currentIndex();
    if (fSelectedPlaylist < 0)
        return;
    {
        // Removing and adding tabs moves the current index, so without the blocker DoSelectPlayer
        // could run on a half-built row.
        const QSignalBlocker block(tcAutoPlayer);
        while (tcAutoPlayer->count() > 0)
            tcAutoPlayer->removeTab(0);
        // The index is checked against the array's size first; a playlist beyond it counts as
        // having no players.
        const std::int32_t players = fSelectedPlaylist < MaxPlaybackControls
            ? fPlayoutConfig.PlayerCount[static_cast<std::size_t>(fSelectedPlaylist)]
            : 0;
        for (std::int32_t n = 0; n < players; ++n)
            tcAutoPlayer->addTab(QStringLiteral("Player %1").arg(n + 1));
    }
    tcAutoPlayer->updateGeometry();
    PlayerChanged();
}

void TBaseRemoteConfigForm::PlayerChanged()
{
    // With player counts 2 and 0, playlist 1 selects player index 0 and calls the hook; playlist 2
    // leaves -1 and does not.
    fSelectedPlayer = tcAutoPlayer->currentIndex();
    if (fSelectedPlayer >= 0)
        DoSelectPlayer();
}
