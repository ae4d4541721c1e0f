/*
 * Arranges the playout main window as nested panels: playlists above an optional docked cartwall,
 * the player row beneath, and a right pane made only when a browser or screen object needs it. The
 * constructor builds the fixed containers, chooses how several playlists share their area and then
 * has the windows created, which the Place methods put into those containers. Afterwards the sizes
 * are kept by resize handling: equal shares for split playlists, a remembered height for the
 * cartwall and one height for the player row.
 */
#include "gui/playout/mainform/AutoMainForm.h"

#include "gui/playout/mainform/MainFormBrowser.h"

#include "gui/playout/BasePlayerForm.h"

#include "gui/framework/BrowserHostIntf.h"
#include "gui/framework/CartwallWindowIntf.h"
#include "gui/framework/ToolWindowIntf.h"

#include "core/Translate.h"

#include <QHBoxLayout>
#include <QResizeEvent>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The right pane's width before the user set one.
constexpr int kDefaultBrowserWidth = 276;
// Above and below each screen object in the right pane.
constexpr int kScreenObjectMargin = 3;

} // namespace

TAutoMainForm::TAutoMainForm(const Ref<IInstanceData>& iInstance,
    const Ref<IPlayoutEngine>& iEngine, TMainFormPanels iPanels)
    : TMainForm(iInstance, iEngine, std::move(iPanels))
{
    auto* main = fMain = new QWidget(this);
    main->setObjectName(QStringLiteral("pnlMain"));
    auto* mainLayout = new QVBoxLayout(main);
    mainLayout->setContentsMargins(0, 0, 0, 0);
    mainLayout->setSpacing(0);
    auto* playlistsCartwall = fPlaylistsCartwall = new QWidget(main);
    playlistsCartwall->setObjectName(QStringLiteral("pnlPlaylistsCartwall"));
    fPlaylistsCartwallLayout = new QVBoxLayout(playlistsCartwall);
    fPlaylistsCartwallLayout->setContentsMargins(0, 0, 0, 0);
    fCartwallSplitter = new QSplitter(Qt::Vertical, playlistsCartwall);
    fCartwallSplitter->setObjectName(QStringLiteral("splCartwall"));
    fCartwallSplitter->setChildrenCollapsible(false);
    fPlaylists = new QWidget(fCartwallSplitter);
    fPlaylists->setObjectName(QStringLiteral("pnlPlaylists"));
    fPlaylistsLayout = new QVBoxLayout(fPlaylists);
    fPlaylistsLayout->setContentsMargins(2, 2, 2, 2);
    fCartwallSplitter->addWidget(fPlaylists);
    // The playlists take the extra height when the window grows; a docked cartwall gets stretch 0
    // in PlaceCartwallForm().
    fCartwallSplitter->setStretchFactor(0, 1);
    fPlaylistsCartwallLayout->addWidget(fCartwallSplitter, 1);
    mainLayout->addWidget(playlistsCartwall, 1);
    fPlayers = new QWidget(main);
    fPlayers->setObjectName(QStringLiteral("gpPlayers"));
    fPlayersLayout = new QHBoxLayout(fPlayers);
    fPlayersLayout->setContentsMargins(2, 2, 2, 2);
    mainLayout->addWidget(fPlayers);
    setCentralWidget(main);

    // Tabs win over the side-by-side setting. With one playlist or none, neither tabs nor splitter
    // exist, and PlacePlaybackForm() uses the plain layout.
    const int playlists = PlaylistCount();
    if (playlists > 1 && Presenter().Settings().PlaylistTabs) {
        fTabs = new QTabWidget(fPlaylists);
        fTabs->setObjectName(QStringLiteral("fPlaybackPageControl"));
        fPlaylistsLayout->addWidget(fTabs);
    } else if (playlists > 1) {
        fSplitter = new QSplitter(
            Presenter().Settings().PlaylistsSideBySide ? Qt::Horizontal : Qt::Vertical, fPlaylists);
        fSplitter->setObjectName(QStringLiteral("fSplitter"));
        fSplitter->setChildrenCollapsible(false);
        fPlaylistsLayout->addWidget(fSplitter);
    }

    // Needs the containers above, since the Place methods pick their target by which of them
    // exist. It is called here because virtual calls made in the base constructor would not reach
    // this class.
    CreateWindows();

    if (playlists == 0) {
        // The cartwall, where there is one, fills the window.
        fPlaylists->hide();
        fPlayers->hide();
        if (CartwallWindow())
            fCartwallSplitter->setStretchFactor(1, 1);
    }
    // A cartwall in a window of its own is left alone; only a docked one gets its visibility and
    // height from here.
    if (QWidget* cartwall = CartwallWindow(); cartwall && !cartwall->isWindow()) {
        cartwall->setVisible(Presenter().Settings().CartwallVisible);
        // The height the presenter gave it last, else what its pages need; the playlists
        // take what is left, however the window grows.
        const ICartwallWindow* pages = AsCartwallWindow(cartwall);
        const int stored = Presenter().Settings().CartwallHeight;
        // A stored height of 250 is used as it is. With 0 stored, the pages' own height counts,
        // and 300 where the window offers no pages interface.
        fCartwallHeight = stored > 0 ? stored : pages ? pages->PagesHeight() : 300;
        // Given again at each size of the area until the presenter drags the handle.
        connect(
            fCartwallSplitter, &QSplitter::splitterMoved, this, [this] { fCartwallHeight = -1; });
        fCartwallSplitter->installEventFilter(this);
    }
    AdjustPlayerHeight();
}

TAutoMainForm::~TAutoMainForm()
{
    // Called while this class's overrides and members still exist; in the base destructor virtual
    // calls would no longer reach them.
    Shutdown();
}

void TAutoMainForm::PlaceProgressPanel(QWidget* iPanel)
{
    // At the bottom of the playlist area, under the docked cartwall.
    iPanel->setParent(fPlaylistsCartwallLayout->parentWidget());
    fPlaylistsCartwallLayout->addWidget(iPanel);
}

void TAutoMainForm::PlaceBrowserForm(QWidget* iHost, const IBrowserHostWindow& iBrowser)
{
    if (iBrowser.HasOwnWindow()) {
        // The playlists take the whole width unless a screen object needs the pane.
        TMainForm::PlaceBrowserForm(iHost, iBrowser);
        return;
    }
    MakeRightPane(iBrowser.WantsFullHeight());
    iHost->setParent(fRight);
    // Goes in right below the screen objects already at the top, with stretch 1 to take the spare
    // height. After two of them it lands at index 2.
    fRightLayout->insertWidget(fTopScreenObjects, iHost, 1);
    // Showing or hiding the browser therefore acts on the whole pane, including the screen objects
    // in it.
    Browser().SetShowHideControl(fRight);
}

void TAutoMainForm::MakeRightPane(bool iFullHeight)
{
    // The pane is made once. A later call changes nothing, so the first caller decides whether it
    // runs the full height.
    if (fRight)
        return;
    auto* split = new QSplitter(Qt::Horizontal);
    split->setObjectName(QStringLiteral("splRight"));
    split->setChildrenCollapsible(false);
    auto* layout = static_cast<QVBoxLayout*>(fMain->layout());
    if (iFullHeight) {
        // The right pane runs the whole height; the player row sits under the playlists.
        takeCentralWidget();
        split->addWidget(fMain);
        setCentralWidget(split);
    } else {
        // Here only the playlist area moves into the splitter, which takes its old place at index
        // 0 above the player row. The players keep the full window width.
        layout->removeWidget(fPlaylistsCartwall);
        split->addWidget(fPlaylistsCartwall);
        layout->insertWidget(0, split, 1);
    }
    fRight = new QWidget(split);
    fRight->setObjectName(QStringLiteral("pnlRight"));
    fRightLayout = new QVBoxLayout(fRight);
    fRightLayout->setContentsMargins(0, 2, 2, 2);
    fRightLayout->setSpacing(kScreenObjectMargin);
    split->addWidget(fRight);
    split->setStretchFactor(0, 1);
    split->setStretchFactor(1, 0);
    const int stored = Presenter().Settings().BrowserWidth;
    const int width = stored > 0 ? stored : kDefaultBrowserWidth;
    // A window 1200 wide with no stored width gives 924 to the left and 276 to the pane. The lower
    // limit of 1 keeps the left size positive in a window narrower than the pane.
    split->setSizes({ std::max(1, this->width() - width), width });
}

void TAutoMainForm::PlaceScreenObject(
    QWidget* iWindow, TToolWindowPosition iPosition, int iPreferredHeight)
{
    if (!fRight) {
        // No docked browser: the pane holds the screen objects alone, the ones above at
        // its top and the ones below at its bottom.
        MakeRightPane(false);
        // The stretch stands in for the browser and pushes the two groups of screen objects apart.
        fRightLayout->addStretch(1);
    }
    iWindow->setParent(fRight);
    // The margin is added above and below: a preferred height of 100 becomes 106.
    iWindow->setFixedHeight(iPreferredHeight + 2 * kScreenObjectMargin);
    if (iPosition == twcBrowserTop)
        fRightLayout->insertWidget(fTopScreenObjects++, iWindow);
    else
        fRightLayout->addWidget(iWindow);
}

int TAutoMainForm::BrowserWidth() const
{
    // -1 means that there is no right pane; a pane that holds only screen objects still reports
    // its width.
    return fRight ? fRight->width() : -1;
}

void TAutoMainForm::PlacePlaybackForm(int iIndex, QWidget* iWindow)
{
    if (fTabs) {
        // The index is used only for the title, counted from 1 for the user: index 0 reads
        // "Playlist 1". The position follows the order of the calls.
        fTabs->addTab(iWindow, _("Playlist %1").arg(iIndex + 1));
    } else if (fSplitter) {
        fSplitter->addWidget(iWindow);
    } else {
        iWindow->setParent(fPlaylists);
        fPlaylistsLayout->addWidget(iWindow);
    }
}

void TAutoMainForm::PlacePlayerForm(int, int, QWidget* iPanel)
{
    iPanel->setParent(fPlayers);
    // A panel that changes what it shows (a waveform switched on) sets the row's height.
    if (auto* panel = dynamic_cast<TBasePlayerForm*>(iPanel))
        panel->SetOnAppearanceChanged([this](TBasePlayerForm*) { AdjustPlayerHeight(); });
    // Columns of equal width.
    fPlayersLayout->addWidget(iPanel, 1);
}

void TAutoMainForm::PlaceCartwallForm(QWidget* iCartwall)
{
    iCartwall->setMinimumHeight(100);
    fCartwallSplitter->addWidget(iCartwall);
    // Index 1 is the cartwall, as the constructor put the playlists at 0. Without stretch it keeps
    // its height when the window grows.
    fCartwallSplitter->setStretchFactor(1, 0);
}

int TAutoMainForm::CartwallHeight() const
{
    QWidget* cartwall = CartwallWindow();
    // Answers -1 for a cartwall that is absent, hidden or not in the splitter.
    if (!cartwall || cartwall->parentWidget() != fCartwallSplitter || cartwall->isHidden())
        return -1;
    // The remembered height comes before the real one, which may be smaller while the window is
    // too low to grant it.
    return fCartwallHeight > 0 ? fCartwallHeight : cartwall->height();
}

bool TAutoMainForm::eventFilter(QObject* iWatched, QEvent* iEvent)
{
    if (iWatched == fCartwallSplitter && iEvent->type() == QEvent::Resize && fCartwallHeight > 0
        && fCartwallSplitter->count() > 1) {
        // With an area of 605, a handle of 5 and a cartwall of 200, the playlists get 400. The
        // event is still passed on below, so the splitter handles its own resize as usual.
        const int total = fCartwallSplitter->height() - fCartwallSplitter->handleWidth();
        fCartwallSplitter->setSizes({ std::max(1, total - fCartwallHeight), fCartwallHeight });
    }
    return TMainForm::eventFilter(iWatched, iEvent);
}

void TAutoMainForm::resizeEvent(QResizeEvent* iEvent)
{
    TMainForm::resizeEvent(iEvent);
    // Runs on each resize, so shares the user dragged between playlists last only until the window
    // changes size.
    EqualShares();
    AdjustPlayerHeight();
}

void TAutoMainForm::EqualShares()
{
    // The count check also guards the division below.
    if (!fSplitter || fSplitter->count() == 0)
        return;
    const int total
        = fSplitter->orientation() == Qt::Horizontal ? fSplitter->width() : fSplitter->height();
    // Three playlists in 900 pixels ask for 300 each. The handles are not deducted, as QSplitter
    // fits the sizes to the space it has.
    fSplitter->setSizes(QList<int>(fSplitter->count(), std::max(1, total / fSplitter->count())));
}

void TAutoMainForm::AdjustPlayerHeight()
{
    // The tallest panel of all playlists sets the row, so panels with less to show are not cut off
    // or uneven. A player form reports its optimal height, other widgets their size hint.
    int height = 0;
    for (int i = 0; i < PlaylistCount(); ++i)
        for (int j = 0; j < PlayerCount(i); ++j)
            if (QWidget* panel = PlayerPanel(i, j)) {
                auto* player = dynamic_cast<TBasePlayerForm*>(panel);
                height = std::max(
                    height, player ? player->OptimalHeight() : panel->sizeHint().height());
            }
    // Skips the layout work when nothing changed, as this also runs on each window resize. The
    // compared value is the height without margins.
    if (height == fLastMaxPlayerHeight)
        return;
    fLastMaxPlayerHeight = height;
    const QMargins m = fPlayersLayout->contentsMargins();
    // Panels of 90 and 120 with margins of 2 above and below make a row of 124.
    fPlayers->setFixedHeight(height + m.top() + m.bottom());
}
