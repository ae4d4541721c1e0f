/*
 * Builds the controls around a playlist view and ties them to a presenter that holds the state. A
 * click or a choice goes to the presenter, which starts a load and calls OnChanged; ShowState then
 * copies entry, date, hour and error back into the widgets. The widgets are therefore never the
 * source of the state, and a flag keeps ShowState's own changes from being taken for the user's.
 */
#include "gui/browsers/DatabasePlaylistBrowserForm.h"

#include "gui/browsers/DatabasePlaylistPresenter.h"
#include "gui/browsers/PlaylistItemsModel.h"

#include "gui/framework/Clipboard.h"

#include "core/DateTimeRoutines.h"
#include "core/Translate.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QTime>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

const QList<int> kHourShown { TPlaylistItemsModel::colNumber, TPlaylistItemsModel::colTitle,
    TPlaylistItemsModel::colArtist, TPlaylistItemsModel::colDuration };
const QList<int> kHourHidden { TPlaylistItemsModel::colTime };

} // namespace

const TBrowserFormClass& TDatabasePlaylistBrowserForm::Class()
{
    static const TBrowserFormClass sClass = [] {
        TBrowserFormClass c;
        c.ID = QStringLiteral("DatabasePlaylistBrowser");
        c.Description = QStringLiteral("Database Playlist");
        c.Image = biFile;
        c.CreateDefault = [](QWidget* iOwner, const Ref<IInstanceData>& iInstance) {
            return new TDatabasePlaylistBrowserForm(iOwner, QString(), iInstance);
        };
        c.CreateFromXML
            = [](QWidget* iOwner, const Ref<ISXMLNode>& iXML, const Ref<IInstanceData>& iInstance) {
                  return new TDatabasePlaylistBrowserForm(iOwner, iXML, iInstance);
              };
        return c;
    }();
    return sClass;
}

TDatabasePlaylistBrowserForm::TDatabasePlaylistBrowserForm(
    QWidget* iOwner, const QString& iCustomCaption, const Ref<IInstanceData>& iInstance)
    : TBasePlaylistBrowserForm(iOwner, iCustomCaption, iInstance, &Class())
{
    Build();
}

TDatabasePlaylistBrowserForm::TDatabasePlaylistBrowserForm(
    QWidget* iOwner, const Ref<ISXMLNode>& iXML, const Ref<IInstanceData>& iInstance)
    : TBasePlaylistBrowserForm(iOwner, iXML, iInstance, &Class())
{
    Build();
}

// The body runs before the members are destroyed, so the callback is cut while the presenter still
// exists; ShowState can't be called on a form that is half gone.
TDatabasePlaylistBrowserForm::~TDatabasePlaylistBrowserForm()
{
    fPresenter->OnChanged = nullptr;
}

// Called by both constructors once the base form is complete, since it inserts into the base's
// layout and uses its list. The presenter comes first because the connections and the first
// ShowPlaylist use it.
void TDatabasePlaylistBrowserForm::Build()
{
    fPresenter = std::make_unique<TDatabasePlaylistPresenter>(Instance());
    auto* top = new QWidget(this);
    auto* rows = new QVBoxLayout(top);
    rows->setContentsMargins(2, 2, 2, 2);
    fDatabaseID = new QComboBox(top);
    fDatabaseID->setObjectName(QStringLiteral("cbDatabaseID"));
    rows->addWidget(fDatabaseID);
    auto* line = new QHBoxLayout;
    fPlaylistDate = new QDateEdit(top);
    fPlaylistDate->setObjectName(QStringLiteral("dtpPlaylistDate"));
    fPlaylistDate->setCalendarPopup(true);
    line->addWidget(fPlaylistDate, 1);
    fPrevious = new QToolButton(top);
    fPrevious->setObjectName(QStringLiteral("btnPrevious"));
    fPrevious->setArrowType(Qt::LeftArrow);
    fPrevious->setToolTip(_("Previous hour"));
    line->addWidget(fPrevious);
    fPlaylistHour = new QComboBox(top);
    fPlaylistHour->setObjectName(QStringLiteral("cbPlaylistHour"));
    // "Now" and the 24 hours make 25 entries, so the open box needs no scrolling.
    fPlaylistHour->setMaxVisibleItems(25);
    fPlaylistHour->addItem(_("Now"));
    // Hour h lands at index h + 1 after "Now": 14:00 is index 15. SelectHour and HourEntry of the
    // presenter count the same way, so an entry added or moved here must be matched there.
    for (int h = 0; h < 24; ++h)
        fPlaylistHour->addItem(QLocale().toString(QTime(h, 0), QLocale::ShortFormat));
    line->addWidget(fPlaylistHour);
    fNext = new QToolButton(top);
    fNext->setObjectName(QStringLiteral("btnNext"));
    fNext->setArrowType(Qt::RightArrow);
    fNext->setToolTip(_("Next hour"));
    line->addWidget(fNext);
    fMenuButton = new QToolButton(top);
    fMenuButton->setObjectName(QStringLiteral("btnMenu"));
    fMenuButton->setText(QStringLiteral("..."));
    line->addWidget(fMenuButton);
    rows->addLayout(line);
    // The cast is unchecked: the base form's layout has to be a QVBoxLayout. The controls go in at
    // index 0, above the list, and the error label is appended at the end.
    auto* form = static_cast<QVBoxLayout*>(layout());
    form->insertWidget(0, top);
    fErrorMessage = new QLabel(this);
    fErrorMessage->setObjectName(QStringLiteral("lblErrorMessage"));
    fErrorMessage->setWordWrap(true);
    fErrorMessage->setVisible(false);
    form->addWidget(fErrorMessage);

    fActions = new QMenu(this);
    fActions->setObjectName(QStringLiteral("mnuActions"));
    connect(fActions->addAction(_("Load into playlist")), &QAction::triggered, this,
        [this] { fPresenter->LoadIntoPlaylist(false); });
    connect(fActions->addAction(_("Append to playlist")), &QAction::triggered, this,
        [this] { fPresenter->LoadIntoPlaylist(true); });
    fActions->addSeparator();
    connect(fActions->addAction(_("Copy to clipboard")), &QAction::triggered, this,
        [this] { CopyPlaylistToClipboard(Instance(), fPresenter->Playlist()); });
    connect(fMenuButton, &QToolButton::clicked, this,
        [this] { fActions->popup(fMenuButton->mapToGlobal(QPoint(0, fMenuButton->height()))); });

    connect(fPrevious, &QToolButton::clicked, this, [this] { fPresenter->Previous(); });
    connect(fNext, &QToolButton::clicked, this, [this] { fPresenter->Next(); });
    // activated comes from the user's choice and not from setCurrentIndex, so the two combo boxes
    // need no check of fShowing. It also comes when the current entry is picked again, which loads
    // the hour once more.
    connect(fPlaylistHour, &QComboBox::activated, this,
        [this](int iIndex) { fPresenter->SelectHour(iIndex); });
    connect(fDatabaseID, &QComboBox::activated, this,
        [this](int iIndex) { fPresenter->SelectEntry(iIndex); });
    // Unlike activated, dateChanged is emitted by setDate too. Without the check, Next at 23:00
    // would change the date in ShowState and so start a second load from within the first.
    connect(fPlaylistDate, &QDateEdit::dateChanged, this, [this](const QDate& iDate) {
        if (!fShowing)
            fPresenter->SelectDate(DateFromQDate(iDate));
    });
    // Must be set before LoadEntries below, which calls back at once when no database is enabled.
    fPresenter->OnChanged = [this] { ShowState(); };

    // Read-only, in the playlist's order; these settings come after the restored columns.
    ShowPlaylist(fPresenter->Playlist(), kHourShown, kHourHidden);
    QTreeView* list = List();
    // The title column takes the spare width, so the last section must not stretch as well.
    list->header()->setStretchLastSection(false);
    list->header()->setSectionResizeMode(TPlaylistItemsModel::colTitle, QHeaderView::Stretch);
    list->setSortingEnabled(true);
    list->sortByColumn(TPlaylistItemsModel::colNumber, Qt::AscendingOrder);
    // Shows the current date and hour at once, while the entries are still being asked for.
    ShowState();
    fPresenter->LoadEntries();
}

// Copies the presenter's state into the widgets. It runs after each change the presenter reports,
// thus also when a load has just started and the list still holds the previous hour.
void TDatabasePlaylistBrowserForm::ShowState()
{
    fShowing = true;
    const auto& entries = fPresenter->Entries();
    if (fDatabaseID->count() != int(entries.size())) {
        fDatabaseID->clear();
        for (const auto& entry : entries)
            fDatabaseID->addItem(entry.Text);
    }
    // Entry() is -1 while there are no entries, which leaves the box without a selection.
    fDatabaseID->setCurrentIndex(fPresenter->Entry());
    fDatabaseID->setVisible(entries.size() > 1);
    // The slot may have crossed midnight through the hour buttons, so the date is set each time
    // along with the hour.
    fPlaylistDate->setDate(DateTimeToQDate(fPresenter->Slot()));
    fPlaylistHour->setCurrentIndex(fPresenter->HourEntry());
    fErrorMessage->setText(fPresenter->ErrorText());
    fErrorMessage->setVisible(!fPresenter->ErrorText().isEmpty());
    fShowing = false;
}

// Asks again for the hour on display; the list of entries is not asked for anew.
void TDatabasePlaylistBrowserForm::Reload()
{
    fPresenter->Reload();
}
