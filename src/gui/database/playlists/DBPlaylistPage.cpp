/*
 * Joins the tool bar, tabs and playlist view to the slots, which hold the state; the page keeps
 * little more than a copy of what it shows. A user's action runs one operation of the slots or
 * dialogs and then ShowSlot, which reads everything back, so a refused or failed operation also
 * leaves the controls right. Messages go from the queue through HandleMessage into the change
 * gate, and come back in HandleGatedMessage. ShowSlot blocks the signals of the controls it sets,
 * because those same signals load slots.
 */
#include "gui/database/playlists/DBPlaylistPage.h"

#include "gui/database/DBMainActions.h"
#include "gui/database/DBPlaylistChangeGate.h"
#include "gui/database/common/DBMainTextPlaylistTreeView.h"
#include "gui/database/playlists/DBPlaylistSlotDialogs.h"
#include "gui/database/playlists/DBPlaylistSlots.h"
#include "gui/database/playlists/DBPlaylistToolActions.h"

#include "db/intf/DBAccessIntf.h"
#include "playlist/DatabasePlaylist.h"
#include "playlist/intf/PlaylistIntf.h"
#include "playlist/PlaylistContentMessages.h"

#include "core/BaseMessage.h"
#include "core/DateTimeRoutines.h"
#include "core/StandardAttributeIntf.h"
#include "core/Translate.h"
#include "core/VCLMessageQueue.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTabBar>
#include <QToolBar>
#include <QVBoxLayout>

#include <cmath>

// fDialogs must be declared before fSlots: the slots are built with a reference to the dialogs
// and, as members are destroyed in reverse order, go before them.
TDBPlaylistPage::TDBPlaylistPage(QWidget* iOwner, const QString& iStation,
    const Ref<IDBAccess>& iDBAccess, const Ref<IInstanceData>& iInstance, TDBMainActions& iActions)
    : QWidget(iOwner)
    , fDBAccess(iDBAccess)
    , fDialogs(std::make_unique<TDBPlaylistSlotDialogs>(this, iInstance, iDBAccess))
    , fSlots(std::make_unique<TDBPlaylistSlots>(iInstance, iDBAccess, *fDialogs))
{
    using R = TDBMainActionRules;
    setObjectName(QStringLiteral("Playlist"));
    // The tool bar across the page; below it the library (when lent) beside the hour.
    auto* pageLayout = new QVBoxLayout(this);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    pageLayout->setSpacing(0);
    spPlaylist = new QSplitter(Qt::Horizontal, this);
    spPlaylist->setObjectName(QStringLiteral("spPlaylist"));
    spPlaylist->setChildrenCollapsible(false);
    pnlPlaylistLibrary = new QWidget(spPlaylist);
    pnlPlaylistLibrary->setObjectName(QStringLiteral("pnlPlaylistLibrary"));
    auto* libraryLayout = new QVBoxLayout(pnlPlaylistLibrary);
    libraryLayout->setContentsMargins(0, 0, 0, 0);
    pnlPlaylistLibrary->hide();
    auto* main = new QWidget(spPlaylist);
    main->setObjectName(QStringLiteral("pnlPlaylistMain"));
    auto* layout = new QVBoxLayout(main);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    spPlaylist->setStretchFactor(0, 2);
    spPlaylist->setStretchFactor(1, 3);

    tbPlaylist = new QToolBar(this);
    tbPlaylist->setObjectName(QStringLiteral("tbPlaylist"));
    tbPlaylist->setToolButtonStyle(Qt::ToolButtonTextOnly);
    tbPlaylist->addAction(iActions.Action(R::maPlaylistPrevious));
    tbPlaylist->addAction(iActions.Action(R::maPlaylistNext));
    tbPlaylist->addAction(iActions.Action(R::maPlaylistSelect));
    dtpDate = new QDateEdit(tbPlaylist);
    dtpDate->setObjectName(QStringLiteral("dtpDate"));
    dtpDate->setCalendarPopup(true);
    tbPlaylist->addWidget(dtpDate);
    cbHour = new QComboBox(tbPlaylist);
    cbHour->setObjectName(QStringLiteral("cbHour"));
    // An entry's index is its hour, which LoadChosenSlot and ShowSlot both rely on.
    for (int hour = 0; hour < 24; ++hour)
        cbHour->addItem(QStringLiteral("%1:00").arg(hour, 2, 10, QLatin1Char('0')));
    tbPlaylist->addWidget(cbHour);
    tbPlaylist->addSeparator();
    tbPlaylist->addAction(iActions.Action(R::maPlaylistSave));
    tbPlaylist->addAction(iActions.Action(R::maPlaylistEditAttributes));
    pageLayout->addWidget(tbPlaylist);
    pageLayout->addWidget(spPlaylist, 1);

    tsSubPlaylist = new QTabBar(this);
    tsSubPlaylist->setObjectName(QStringLiteral("tsSubPlaylist"));
    tsSubPlaylist->setDocumentMode(true);
    tsSubPlaylist->setExpanding(false);
    layout->addWidget(tsSubPlaylist);

    lblAttributes = new QLabel(this);
    lblAttributes->setObjectName(QStringLiteral("lblAttributes"));
    lblAttributes->setContentsMargins(6, 3, 6, 3);
    lblAttributes->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(lblAttributes);

    fView = new TDBMainTextPlaylistTreeView(
        this, iInstance, QStringLiteral("DBMainPlaylist ") + iDBAccess->GetDatabaseID(), iDBAccess);
    fView->setObjectName(QStringLiteral("tvPlaylist"));
    layout->addWidget(fView, 1);
    // Needs the view and the slots to exist already. The callback lets the tools redraw the page
    // after they changed what the slots hold.
    fToolActions = new TDBPlaylistToolActions(this, tbPlaylist, iInstance, iDBAccess, *fSlots,
        *fDialogs, fView, iActions, [this] { ShowSlot(); });

    fMessageQueue = new TVCLMessageQueue(iInstance, QStringLiteral("TDBPlaylistPage"), false);
    fMessageQueue->SetOnMessage(
        [this](const Ref<IBaseMessage>& iMessage) { HandleMessage(iMessage); });
    fMessageQueue->SubscribeToMessage(QStringLiteral("NETWORKMSG"));
    // Saves announced elsewhere reach the slots through the gate: trusted senders only,
    // a burst as one.
    fChangeGate = new TDBPlaylistChangeGate(this, iInstance,
        [this](const Ref<IBaseMessage>& iMessage) { HandleGatedMessage(iMessage); });

    connect(iActions.Action(R::maPlaylistPrevious), &QAction::triggered, this, [this] {
        fSlots->Previous();
        ShowSlot();
    });
    connect(iActions.Action(R::maPlaylistNext), &QAction::triggered, this, [this] {
        fSlots->Next();
        ShowSlot();
    });
    connect(iActions.Action(R::maPlaylistSelect), &QAction::triggered, this, [this] {
        fSlots->GoTo();
        ShowSlot();
    });
    connect(iActions.Action(R::maPlaylistSave), &QAction::triggered, this, &TDBPlaylistPage::Save);
    connect(iActions.Action(R::maPlaylistEditAttributes), &QAction::triggered, this,
        &TDBPlaylistPage::EditAttributes);
    connect(dtpDate, &QDateEdit::dateChanged, this, &TDBPlaylistPage::LoadChosenSlot);
    // activated comes only from the user's choice, whereas dateChanged and currentChanged also
    // follow changes made by code, so code that sets those two controls has to block their
    // signals.
    connect(cbHour, &QComboBox::activated, this, &TDBPlaylistPage::LoadChosenSlot);
    connect(tsSubPlaylist, &QTabBar::currentChanged, this, &TDBPlaylistPage::LoadChosenSlot);

    // The tabs have to exist before the first ShowSlot, which selects one of them by its index.
    FillSubPlaylistTabs();
    fSlots->SetStation(iStation);
    // Truncated first because the slots round to the nearest hour: at 14:37 they would otherwise
    // open 15:00 instead of 14:00.
    fSlots->LoadPlaylistSlot(0, true, TruncateToHour(Now()));
    ShowSlot();
}

TDBPlaylistPage::~TDBPlaylistPage()
{
    // The queue goes first: no message reaches the page while its parts go.
    delete fMessageQueue;
    fMessageQueue = nullptr;
    // The tools hold the slots and the view, which go before the page's children.
    delete fToolActions;
    fToolActions = nullptr;
}

const QString& TDBPlaylistPage::CurrentStation() const
{
    return fSlots->Station();
}

void TDBPlaylistPage::SetCurrentStation(const QString& iStation)
{
    // The window asked to save before the switch (QuerySave).
    fSlots->SetStation(iStation);
    ShowSlot();
}

// Returns whether the caller may go on. ShowSlot runs after a refusal too, since a save that
// failed in the end may already have merged another user's changes into the content.
bool TDBPlaylistPage::QuerySave()
{
    const bool goOn = fSlots->AskSaveChanges();
    // No drops the edits: the slot as stored, so that the switch does not ask again.
    if (goOn && fSlots->IsPlaylistModified())
        fSlots->LoadPlaylistSlot(fSlots->SubPlaylist(), true, fSlots->Slot());
    ShowSlot();
    return goOn;
}

void TDBPlaylistPage::AddActionState(TDBMainActionRules::TState& ioState) const
{
    ioState.PlaylistFocused = fView->hasFocus();
    ioState.PlaylistFocusedRow = fView->FocusedNode() != nullptr;
    ioState.PlaylistHasSelection = !fView->SelectedNodes().empty();
    // fModified comes from CanSave, so it is false for a user whose level does not allow saving,
    // even when the playlist was edited.
    ioState.PlaylistModified = fModified;
}

void TDBPlaylistPage::InsertItems(const Ref<IPlaylist>& iItems)
{
    if (fView->InsertAtCurrentPoint(Ref<IBaseList>(iItems.get())))
        ShowSlot();
}

void TDBPlaylistPage::HoldLibraryPanel(QWidget* iPanel)
{
    if (iPanel) {
        // Adding the panel to the layout also makes it a child of pnlPlaylistLibrary, taking it
        // from its former parent. With null nothing is removed here, only the empty side is
        // hidden.
        pnlPlaylistLibrary->layout()->addWidget(iPanel);
        iPanel->show();
    }
    pnlPlaylistLibrary->setVisible(iPanel != nullptr);
    // A little more than half the width for the library the first time, so that its
    // browser and its list both stay readable; the user's split after.
    if (iPanel && !fLibraryPlaced) {
        fLibraryPlaced = true;
        // QSplitter scales the sizes to its real width, so they act as proportions: 1500 pixels
        // give about 840 and 660.
        spPlaylist->setSizes({ 560, 440 });
    }
}

void TDBPlaylistPage::FillSubPlaylistTabs()
{
    // The first tab added becomes the current one and would emit currentChanged, which loads a
    // slot.
    const QSignalBlocker blocker(tsSubPlaylist);
    TDBSubPlaylistInfoArray subPlaylists;
    try {
        subPlaylists = fDBAccess->GetSubPlaylists();
    } catch (const std::exception&) {
        // Only the main playlist then.
    }
    // Tabs are added in the order of the array, as a tab's index is used as the sub-playlist
    // number.
    for (const TDBSubPlaylistInfo& subPlaylist : subPlaylists)
        tsSubPlaylist->addTab(subPlaylist.Name);
    // Reached both when the request failed and when the database has no sub-playlists; index 0
    // then still has a tab.
    if (tsSubPlaylist->count() == 0)
        tsSubPlaylist->addTab(_("Playlist"));
    tsSubPlaylist->setVisible(tsSubPlaylist->count() > 1);
}

void TDBPlaylistPage::LoadChosenSlot()
{
    // A slot is a day number plus a fraction for the hour: index 18 adds 0.75. Fractions such as
    // 7/24 are not exact, which LoadPlaylistSlot evens out by rounding.
    const TDateTime slot = DateFromQDate(dtpDate->date()) + cbHour->currentIndex() / 24.0;
    fSlots->LoadPlaylistSlot(std::max(tsSubPlaylist->currentIndex(), 0), false, slot);
    // When the user cancels the save question the slot has not changed, and this puts the old
    // date, hour and tab back.
    ShowSlot();
}

void TDBPlaylistPage::Save()
{
    fSlots->Save();
    ShowSlot();
}

void TDBPlaylistPage::EditAttributes()
{
    fDialogs->EditAttributes(*fSlots);
    ShowSlot();
}

void TDBPlaylistPage::HandleMessage(const Ref<IBaseMessage>& iMessage)
{
    fChangeGate->Offer(iMessage);
}

void TDBPlaylistPage::HandleGatedMessage(const Ref<IBaseMessage>& iMessage)
{
    fSlots->HandleMessage(iMessage);
    // An edit of the playlist changes only whether it can be saved. Other messages may have made
    // the slots reload or merge, so the page is read back in full.
    if (IsPlaylistContentMessage(iMessage))
        UpdateModified();
    else
        ShowSlot();
}

void TDBPlaylistPage::ShowSlot()
{
    const Ref<IBaseList> list(fSlots->Content().get());
    // Compared by identity: loads sync the slots' content in place, and the view and the
    // observation then stay as they are. Observation of the old list ends before the new one's
    // begins, so edits of a list no longer shown do not arrive.
    if (list != fShownList) {
        if (fShownList)
            fMessageQueue->EndObserve(Ref<IObservable>(fShownList.get()));
        fShownList = list;
        fView->SetList(list);
        if (fShownList)
            fMessageQueue->BeginObserve(Ref<IObservable>(fShownList.get()));
    }
    const QDateTime slot = DateTimeToQDateTime(fSlots->Slot());
    {
        // Without the blockers the first change would load a half-set slot: going from the 3rd at
        // 23:00 to the 4th at 00:00, setDate would fire while the hour still reads 23 and load the
        // 4th at 23:00.
        const QSignalBlocker dateBlocker(dtpDate);
        const QSignalBlocker hourBlocker(cbHour);
        const QSignalBlocker tabBlocker(tsSubPlaylist);
        dtpDate->setDate(slot.date());
        cbHour->setCurrentIndex(slot.time().hour());
        tsSubPlaylist->setCurrentIndex(fSlots->SubPlaylist());
    }
    QString attributes;
    // The standard attributes are needed only to format the values. If they can't be fetched, the
    // attributes are shown with their values as stored.
    try {
        attributes = fSlots->AttributesText(fDBAccess->GetPlaylistStandardAttributes());
    } catch (const std::exception&) {
        attributes = fSlots->AttributesText(nullptr);
    }
    lblAttributes->setText(attributes);
    lblAttributes->setVisible(!attributes.isEmpty());
    UpdateModified();
}

// Takes a copy for AddActionState, which then need not hash the playlist each time it is asked. It
// has to run after whatever may change the content, the attributes or the slot.
void TDBPlaylistPage::UpdateModified()
{
    fModified = fSlots->CanSave();
}
