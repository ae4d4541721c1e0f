/*
 * Drives the configuration window, where a menu tree selects the sheet that a stacked widget
 * shows. Playlist and player settings live in fSettings, loaded in FormCreate and shown by two
 * shared sheets that are pointed at one record at a time; the further pages come from factory
 * classes and save themselves. A changed number of playlists or players rebuilds the tree nodes,
 * then the audio routing nodes, and then refreshes the pages. SaveClick stores fSettings and the
 * pages together. The first show queues CheckAccess, and fFirstShow stays set until the password
 * check has passed.
 */
#include "gui/config/ConfigForm.h"

#include "gui/config/PasswordCheckForm.h"
#include "gui/config/PlayerSheet.h"
#include "gui/config/PlaylistSheet.h"

#include "gui/framework/BaseConfigPageForm.h"
#include "gui/framework/ConfigMenuTree.h"
#include "gui/framework/ConfigPageIntf.h"
#include "gui/framework/ConfirmationBox.h"
#include "gui/framework/LiveSystemLogViewerForm.h"

#include "playout/OrdinaryPlayerControl.h"

#include "audio/intf/AudioRoutingIntf.h"
#include "core/ConfigurationIntf.h"
#include "core/FactoryIntf.h"
#include "core/InstanceDataIntf.h"
#include "core/Translate.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QShowEvent>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

const QString kProductName = QStringLiteral("K&V STROVEL");

// Returns a snapshot of the tree: a pointer in it dangles once its node is deleted, so take a new
// one after each deletion.
QList<QTreeWidgetItem*> NodesInOrder(QTreeWidget* iTree)
{
    QList<QTreeWidgetItem*> r;
    ForEachConfigMenuNode(iTree, [&](QTreeWidgetItem* iNode) {
        r.append(iNode);
        return false;
    });
    return r;
}

} // namespace

TConfigForm::TConfigForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance)
    : TBaseInstanceForm(iOwner, iInstance)
    , fPasswordCheck(&TPasswordCheckForm::CheckPassword)
{
    setObjectName(QStringLiteral("ConfigForm"));
    setWindowFlags(Qt::Window);
    QVBoxLayout* layout = NewConfigMenuArea(this, 220, tvMenu, pcConfig);
    tvMenu->setMinimumWidth(160);

    // The sheets go into the stack in the order welcome, playlists, playlist, player. MenuChanged
    // uses a node's page index directly as the stack index, so this order has to agree with
    // kWelcome, kPlaylists, kPlaylist and kPlayer.
    auto* welcome = new QWidget(pcConfig);
    welcome->setObjectName(QStringLiteral("tsWelcome"));
    auto* welcomeLayout = new QVBoxLayout(welcome);
    lblWelcome = new QLabel(welcome);
    lblWelcome->setObjectName(QStringLiteral("lblWelcome"));
    lblWelcome->setAlignment(Qt::AlignCenter);
    lblWelcome->setWordWrap(true);
    QFont bold = lblWelcome->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.4);
    lblWelcome->setFont(bold);
    welcomeLayout->addWidget(lblWelcome);
    pcConfig->addWidget(welcome);

    auto* playlists = new QWidget(pcConfig);
    playlists->setObjectName(QStringLiteral("tsPlaylists"));
    auto* playlistsLayout = new QVBoxLayout(playlists);
    auto* countRow = new QHBoxLayout;
    auto* countLabel = new QLabel(_(QStringLiteral("Number of playlists:")), playlists);
    nbPlaylistCount = new QSpinBox(playlists);
    nbPlaylistCount->setObjectName(QStringLiteral("nbPlaylistCount"));
    nbPlaylistCount->setRange(0, kMaxPlaylists);
    countLabel->setBuddy(nbPlaylistCount);
    countRow->addWidget(countLabel);
    countRow->addWidget(nbPlaylistCount);
    countRow->addStretch(1);
    playlistsLayout->addLayout(countRow);
    auto* hint = new QLabel(
        _(QStringLiteral("Choose a playlist from the menu tree to configure it.")), playlists);
    hint->setWordWrap(true);
    playlistsLayout->addWidget(hint);
    playlistsLayout->addStretch(1);
    pcConfig->addWidget(playlists);

    tsPlaylist = new TPlaylistSheet(pcConfig, [this] { PlayerCountChanged(); });
    pcConfig->addWidget(tsPlaylist);
    tsPlayer = new TPlayerSheet(pcConfig);
    pcConfig->addWidget(tsPlayer);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    btnSave = new QPushButton(_(QStringLiteral("Save")), this);
    btnSave->setObjectName(QStringLiteral("btnSave"));
    btnSave->setDefault(true);
    btnSave->setAutoDefault(true);
    btnCancel = new QPushButton(_(QStringLiteral("Cancel")), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    buttons->addWidget(btnSave);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);

    connect(btnSave, &QPushButton::clicked, this, [this] { SaveClick(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { CancelClick(); });
    connect(nbPlaylistCount, &QSpinBox::valueChanged, this, [this] { PlaylistCountChanged(); });
    connect(tvMenu, &QTreeWidget::itemSelectionChanged, this, [this] {
        const QList<QTreeWidgetItem*> selected = tvMenu->selectedItems();
        if (!selected.isEmpty())
            MenuChanged(selected.front());
    });
    setMinimumSize(640, 420);
    resize(794, 540);
    // Comes last, as it fills the tree, the label and the spin box created above.
    FormCreate();
}

TConfigForm::~TConfigForm()
{
    // The pages are deleted while the tree and the stack still exist. A widget deleted directly
    // leaves its parent, so Qt does not delete it a second time.
    for (TBaseConfigPageForm* page : fPages)
        delete page;
    fPages.clear();
}

void TConfigForm::FormCreate()
{
    std::int32_t major = 0;
    std::int32_t minor = 0;
    std::int32_t release = 0;
    std::int32_t build = 0;
    QString beta;
    Instance()->GetProductVersion(major, minor, release, build, beta);
    // Version 4.2 of an instance named Studio gives "Studio - ", the product name and " 4.2
    // Configuration"; release, build and beta are not shown.
    QString caption = kProductName + QStringLiteral(" %1.%2 ").arg(major).arg(minor)
        + _(QStringLiteral("Configuration"));
    const QString instanceName = Instance()->GetInstanceName();
    if (!instanceName.isEmpty())
        caption = instanceName + QStringLiteral(" - ") + caption;
    setWindowTitle(caption);
    lblWelcome->setText(
        _(QStringLiteral("Welcome to the %1 configuration utility!")).arg(kProductName));

    auto* welcomeNode = new QTreeWidgetItem(tvMenu, { _(QStringLiteral("Welcome")) });
    SetConfigMenuPageIndex(welcomeNode, kWelcome);
    fPlaylistRootNode = new QTreeWidgetItem(tvMenu, { _(QStringLiteral("Playlists")) });
    SetConfigMenuPageIndex(fPlaylistRootNode, kPlaylists);

    if (Ref<IConfiguration> config = Instance()->GetConfig())
        fSettings.Load(*config);
    {
        // Without the blocker, setting the value would run PlaylistCountChanged and write the
        // count back into the settings just loaded.
        const QSignalBlocker blocker(nbPlaylistCount);
        nbPlaylistCount->setValue(fSettings.PlaylistCount());
    }
    // The order matters from here on. Tree and routing nodes both take the playlist count from the
    // spin box set above, the routing nodes are in place before the pages are created, and a
    // folder can be judged empty only once the pages hang in the tree.
    UpdatePlaylistNodes();
    RegisterPlayerDevices();
    CreatePages();
    DeleteEmptyFolders();

    pcConfig->setCurrentIndex(kWelcome);
    // Undoes the expandAll calls made while the playlist nodes were built.
    tvMenu->collapseAll();
    if (tvMenu->topLevelItemCount() > 0)
        tvMenu->topLevelItem(0)->setExpanded(true);
    TLiveSystemLogViewerForm::CheckStartupErrors(Instance(), true);
}

void TConfigForm::CreatePages()
{
    Ref<IFactory> factory = Instance()->GetFactory();
    if (!factory)
        return;
    for (const Ref<IFactoryClass>& factoryClass : factory->GetClasses(IConfigPageAdapter::IID)) {
        Ref<IConfigPageAdapter> adapter = Supports<IConfigPageAdapter>(factoryClass);
        if (!adapter)
            continue;
        int index = -1;
        TBaseConfigPageForm* page
            = AddConfigPageSheet(pcConfig, *adapter, Instance(), false, index);
        // A class that yields no page gets neither a tree node nor a place in fPages, so saving
        // and refreshing need no null checks.
        if (!page)
            continue;
        page->SetOnConfigReplaced([this](TBaseConfigPageForm*) { ConfigReplaced(); });
        fPages.push_back(page);
        // A page without a path gets a top-level node of its own, named by its class.
        QString path = adapter->GetConfigPath();
        if (path.isEmpty())
            path = factoryClass->GetClassDescription();
        PlaceConfigPageNode(tvMenu, path, index);
    }
}

void TConfigForm::DeleteEmptyFolders()
{
    // One pass in tree order: a folder that loses its last child after it was passed stays.
    int i = 0;
    for (;;) {
        // Listed anew on every round because the deletion below makes the old list stale. After a
        // deletion the next node moves into slot i, so i advances only past nodes that stay: if
        // the second of three nodes goes, the third is examined at i = 1.
        const QList<QTreeWidgetItem*> nodes = NodesInOrder(tvMenu);
        if (i >= nodes.size())
            break;
        QTreeWidgetItem* node = nodes[i];
        if (ConfigMenuPageIndex(node) < 0 && node->childCount() == 0)
            delete node;
        else
            ++i;
    }
}

void TConfigForm::UpdatePlaylistNodes()
{
    tvMenu->setUpdatesEnabled(false);
    // takeChildren detaches the nodes without deleting them, so they have to be deleted here.
    // Rebuilding also drops the player nodes below them.
    qDeleteAll(fPlaylistRootNode->takeChildren());
    for (int n = 0; n < nbPlaylistCount->value(); ++n) {
        // Captions count from 1, the settings from 0: n = 0 is "Playlist 1". MenuChanged finds the
        // record by the node's position among its siblings, not by its caption.
        auto* node
            = new QTreeWidgetItem(fPlaylistRootNode, { QStringLiteral("Playlist %1").arg(n + 1) });
        SetConfigMenuPageIndex(node, kPlaylist);
        UpdatePlayerNodes(n);
    }
    tvMenu->expandAll();
    tvMenu->setUpdatesEnabled(true);
}

void TConfigForm::UpdatePlayerNodes(int iPlaylist)
{
    QTreeWidgetItem* playlist = fPlaylistRootNode->child(iPlaylist);
    // child returns null for an index out of range, so a playlist without a node is passed over.
    if (!playlist)
        return;
    tvMenu->setUpdatesEnabled(false);
    qDeleteAll(playlist->takeChildren());
    for (int m = 0; m < fSettings.PlayerCount(iPlaylist); ++m) {
        auto* node = new QTreeWidgetItem(playlist, { QStringLiteral("Player %1").arg(m + 1) });
        SetConfigMenuPageIndex(node, kPlayer);
    }
    tvMenu->expandAll();
    tvMenu->setUpdatesEnabled(true);
}

void TConfigForm::RegisterPlayerDevices()
{
    if (Ref<IPlaybackAudioRouting> routing = Instance()->GetPlaybackRouting()) {
        // The old nodes go first, so those of removed players do not linger. Two playlists with 2
        // and 1 players then give the pairs (0,0), (0,1) and (1,0).
        routing->DeleteNodesByPrefix(QStringLiteral("Player"));
        for (int n = 0; n < nbPlaylistCount->value(); ++n)
            for (int m = 0; m < fSettings.PlayerCount(n); ++m)
                TOrdinaryPlayerControl::AddRoutingNodes(*routing, n, m);
    }
    // Runs even without a routing object. During FormCreate the list is still empty, so the loop
    // does nothing then.
    for (TBaseConfigPageForm* page : fPages)
        page->RefreshPage();
}

int TConfigForm::ActiveSheet() const
{
    return pcConfig->currentIndex();
}

void TConfigForm::SelectNode(QTreeWidgetItem* iNode)
{
    tvMenu->setCurrentItem(iNode);
    iNode->setSelected(true);
    // Called directly because selecting a node that is already selected emits no signal. Where the
    // signal does come, the second call shows the same record again.
    MenuChanged(iNode);
}

void TConfigForm::MenuChanged(QTreeWidgetItem* iNode)
{
    if (!iNode)
        return;
    const int index = ConfigMenuPageIndex(iNode);
    if (index == kPlaylist) {
        // Remembered for PlayerCountChanged, which is told only that a count changed, not in which
        // playlist. Choosing a player node leaves it as it was.
        fCurrentPlaylist = fPlaylistRootNode->indexOfChild(iNode);
        if (fCurrentPlaylist >= 0)
            tsPlaylist->ShowRecord(&fSettings.Playlist(fCurrentPlaylist));
    } else if (index == kPlayer) {
        QTreeWidgetItem* parent = iNode->parent();
        // The position in the tree is the key: the second child of the first playlist node is
        // Player(0, 1).
        const int n = parent ? fPlaylistRootNode->indexOfChild(parent) : -1;
        const int m = parent ? parent->indexOfChild(iNode) : -1;
        if (n >= 0 && m >= 0)
            tsPlayer->ShowRecord(&fSettings.Player(n, m));
    }
    // Folder nodes carry a negative index; choosing one keeps the current sheet and only expands
    // the node.
    if (index >= 0)
        pcConfig->setCurrentIndex(index);
    iNode->setExpanded(true);
}

void TConfigForm::PlaylistCountChanged()
{
    fSettings.SetPlaylistCount(nbPlaylistCount->value());
    // Until access is granted only the count in fSettings follows the spin box; tree and routing
    // are left alone.
    if (fFirstShow)
        return;
    UpdatePlaylistNodes();
    RegisterPlayerDevices();
}

void TConfigForm::PlayerCountChanged()
{
    // Negative as long as no playlist has been chosen, and then there are no player nodes to
    // rebuild.
    if (fCurrentPlaylist < 0)
        return;
    UpdatePlayerNodes(fCurrentPlaylist);
    RegisterPlayerDevices();
}

void TConfigForm::SaveClick()
{
    Ref<IConfiguration> config = Instance()->GetConfig();
    if (config)
        fSettings.Save(*config);
    for (TBaseConfigPageForm* page : fPages) {
        // Each page applies its settings before it saves them, and the next page starts only when
        // both are done.
        page->ApplySettings();
        page->SaveSettings();
    }
    // Flushed after fSettings and all pages have written, so one flush covers both.
    if (config)
        config->Flush();
    close();
}

void TConfigForm::CancelClick()
{
    if (AskConfirmation(this, QStringLiteral("Discard all changes and close?"), false))
        close();
}

void TConfigForm::ConfigReplaced()
{
    // Closes without a question and without SaveClick, as saving would write the settings loaded
    // in FormCreate over the configuration that has just been replaced.
    close();
}

void TConfigForm::showEvent(QShowEvent* iEvent)
{
    TBaseInstanceForm::showEvent(iEvent);
    // Spontaneous show events come from the window system, for instance when a minimized window is
    // restored, and must not bring up the prompt.
    if (!fFirstShow || iEvent->spontaneous())
        return;
    // The prompt runs once the window is up, outside the show.
    QTimer::singleShot(0, this, [this] { CheckAccess(); });
}

void TConfigForm::closeEvent(QCloseEvent* iEvent)
{
    TBaseInstanceForm::closeEvent(iEvent);
    // The base class may have refused the close; Closed is emitted only when the window really
    // goes.
    if (iEvent->isAccepted())
        emit Closed();
}

void TConfigForm::keyPressEvent(QKeyEvent* iEvent)
{
    if ((iEvent->key() == Qt::Key_Return || iEvent->key() == Qt::Key_Enter)
        && iEvent->modifiers() == Qt::NoModifier) {
        btnSave->click();
        return;
    }
    // Goes through the Cancel button, so Escape asks the same question before changes are dropped.
    if (iEvent->key() == Qt::Key_Escape && iEvent->modifiers() == Qt::NoModifier) {
        btnCancel->click();
        return;
    }
    TBaseInstanceForm::keyPressEvent(iEvent);
}

void TConfigForm::CheckAccess()
{
    // Several shows may have queued several calls; once one has passed, the rest end here.
    if (!fFirstShow)
        return;
    QString password;
    if (Ref<IConfiguration> config = Instance()->GetConfig())
        password = config->ReadPassword(QStringLiteral("passwords"), QStringLiteral("Passwords"),
            QStringLiteral("Config"), QString());
    // Without a configuration the check still runs, with an empty password. After a refusal
    // fFirstShow stays set, so showing the form again asks again.
    if (fPasswordCheck && !fPasswordCheck(password)) {
        close();
        return;
    }
    fFirstShow = false;
}
