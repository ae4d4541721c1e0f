/*
 * Builds the widgets of the search browser and turns user input into calls on a presenter that
 * does the searching. Enter, Go and a picked request all end in StartSearch, which hands over the
 * ticked fields before the text and the database entry. The way back runs through two callbacks:
 * one reaches UpdateSearchState, which locks the input boxes while a search runs, the other shows
 * a message. The hits need no callback, since the list is bound once to the presenter's result
 * playlist.
 */
#include "gui/browsers/DatabaseSearchBrowserForm.h"

#include "gui/browsers/DatabaseSearchPresenter.h"
#include "gui/browsers/PlaylistItemsModel.h"

#include "gui/framework/GUITools.h"
#include "gui/framework/MessageDialogs.h"

#include "core/Translate.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

const QList<int> kHitsShown { TPlaylistItemsModel::colTitle, TPlaylistItemsModel::colArtist,
    TPlaylistItemsModel::colDuration };
const QList<int> kHitsHidden { TPlaylistItemsModel::colTime, TPlaylistItemsModel::colNumber };

} // namespace

const TBrowserFormClass& TDatabaseSearchBrowserForm::Class()
{
    // Built on the first call and kept for the life of the program, so the address both
    // constructors pass to the base class stays valid.
    static const TBrowserFormClass sClass = [] {
        TBrowserFormClass c;
        c.ID = QStringLiteral("DatabaseSearchBrowser");
        c.Description = QStringLiteral("Database Search");
        c.Image = biSearch;
        c.CreateDefault = [](QWidget* iOwner, const Ref<IInstanceData>& iInstance) {
            return new TDatabaseSearchBrowserForm(iOwner, QString(), iInstance);
        };
        c.CreateFromXML
            = [](QWidget* iOwner, const Ref<ISXMLNode>& iXML, const Ref<IInstanceData>& iInstance) {
                  return new TDatabaseSearchBrowserForm(iOwner, iXML, iInstance);
              };
        return c;
    }();
    return sClass;
}

TDatabaseSearchBrowserForm::TDatabaseSearchBrowserForm(
    QWidget* iOwner, const QString& iCustomCaption, const Ref<IInstanceData>& iInstance)
    : TBasePlaylistBrowserForm(iOwner, iCustomCaption, iInstance, &Class())
{
    // Build needs Instance(), Options(), layout() and List() of the base class, so it runs in the
    // body, after the base is constructed.
    Build();
}

TDatabaseSearchBrowserForm::TDatabaseSearchBrowserForm(
    QWidget* iOwner, const Ref<ISXMLNode>& iXML, const Ref<IInstanceData>& iInstance)
    : TBasePlaylistBrowserForm(iOwner, iXML, iInstance, &Class())
{
    Build();
}

TDatabaseSearchBrowserForm::~TDatabaseSearchBrowserForm()
{
    // The presenter learns the ticks of the menu only here and in StartSearch. Without this line
    // Save would write the fields of the last search and lose ticks changed since.
    fPresenter->SetFields(GetSearchFieldMenuSet(fSearchFields, 0));
    fPresenter->Save();
    // The callbacks capture this form. The presenter is a member and outlives this body, so they
    // are cut before the rest of the form goes.
    fPresenter->OnStateChanged = nullptr;
    fPresenter->OnMessage = nullptr;
}

void TDatabaseSearchBrowserForm::Build()
{
    fPresenter = std::make_unique<TDatabaseSearchPresenter>(Instance(), Options());
    auto* group = new QGroupBox(_("Search"), this);
    group->setObjectName(QStringLiteral("gbSearch"));
    auto* rows = new QVBoxLayout(group);
    rows->setContentsMargins(4, 4, 4, 4);
    fDatabaseID = new QComboBox(group);
    fDatabaseID->setObjectName(QStringLiteral("cbDatabaseID"));
    fDatabaseID->addItems(fPresenter->DatabaseEntries());
    // Entry 0 stands for all databases. The index goes to the presenter unchanged, so the box must
    // keep the order of DatabaseEntries.
    fDatabaseID->setCurrentIndex(0);
    // The entry for all databases is always there, so one configured database gives a count of 2
    // and shows the box; with none it stays hidden at index 0.
    fDatabaseID->setVisible(fDatabaseID->count() > 1);
    rows->addWidget(fDatabaseID);
    auto* line = new QHBoxLayout;
    fRequest = new QComboBox(group);
    fRequest->setObjectName(QStringLiteral("cbRequest"));
    fRequest->setEditable(true);
    // Otherwise Enter would add the typed text to the list, whose entries come from the presenter.
    fRequest->setInsertPolicy(QComboBox::NoInsert);
    fRequest->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    fRequest->lineEdit()->setPlaceholderText(_("Search"));
    fRequest->installEventFilter(this);
    fRequest->lineEdit()->installEventFilter(this);
    // Completion from the history only with both options.
    if (Options().Contains(boSearchHistory) && Options().Contains(boSearchAutoComplete)) {
        fRequest->completer()->setCompletionMode(QCompleter::PopupCompletion);
        fRequest->addItems(fPresenter->RequestList());
    } else {
        // An editable combo box comes with a completer of its own, which has to be removed.
        fRequest->setCompleter(nullptr);
    }
    fSearchFields = new QMenu(this);
    fSearchFields->setObjectName(QStringLiteral("mnuSearchFields"));
    BuildSearchFieldMenu(fSearchFields, fPresenter->Fields(), true, {});
    // This replaces the line edit's standard menu with the menu of search fields.
    fRequest->lineEdit()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(fRequest->lineEdit(), &QWidget::customContextMenuRequested, this,
        [this](
            const QPoint& iAt) { fSearchFields->popup(fRequest->lineEdit()->mapToGlobal(iAt)); });
    // Picking an entry of the list with the caret at the start of the text searches.
    connect(fRequest, &QComboBox::activated, this, [this] {
        if (fRequest->lineEdit()->cursorPosition() == 0 || !fRequest->view()->isVisible())
            StartSearch();
    });
    line->addWidget(fRequest, 1);
    fSearch = new QPushButton(_("Go"), group);
    fSearch->setObjectName(QStringLiteral("btnSearch"));
    connect(fSearch, &QPushButton::clicked, this, [this] {
        if (fPresenter->IsActive())
            fPresenter->StopSearch();
        else
            StartSearch();
    });
    line->addWidget(fSearch);
    rows->addLayout(line);
    // The cast is unchecked: it relies on the base class using a vertical layout. Position 0 puts
    // the group above the list.
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, group);
    // Esc stops a search from the button and the list too: the request box is disabled
    // while one runs.
    fSearch->installEventFilter(this);
    List()->installEventFilter(this);

    // Set only now because UpdateSearchState uses the button and both boxes, which must exist by
    // then.
    fPresenter->OnStateChanged = [this] { UpdateSearchState(); };
    fPresenter->OnMessage = [this](const QString& iText) { ShowInformation(iText); };

    // The keys and the file start hidden, unless the stored column state shows them; the
    // settings of this browser come after the restored column state.
    for (int column : { TPlaylistItemsModel::colID, TPlaylistItemsModel::colExternalID,
             TPlaylistItemsModel::colFilename })
        List()->header()->setSectionHidden(column, true);
    ShowPlaylist(fPresenter->Result(), kHitsShown, kHitsHidden);
    QTreeView* list = List();
    list->header()->resizeSection(TPlaylistItemsModel::colNumber, 30);
    list->header()->setStretchLastSection(false);
    list->header()->setSectionResizeMode(TPlaylistItemsModel::colTitle, QHeaderView::Stretch);
    list->setSortingEnabled(true);
    // Enabling sorting sorts at once by whatever the header indicates, so the wanted column and
    // order are set afterwards.
    list->sortByColumn(TPlaylistItemsModel::colTitle, Qt::AscendingOrder);
}

void TDatabaseSearchBrowserForm::FillRequestList()
{
    const QString text = fRequest->currentText();
    // Refilling passes through an empty box and a changed selection; listeners must not see these
    // steps.
    fRequest->blockSignals(true);
    fRequest->clear();
    fRequest->addItems(fPresenter->RequestList());
    // Adding to an empty combo box selects its first entry, so the selection is dropped before the
    // typed text, which clear() wiped, is put back.
    fRequest->setCurrentIndex(-1);
    fRequest->setEditText(text);
    fRequest->blockSignals(false);
}

void TDatabaseSearchBrowserForm::StartSearch()
{
    // The presenter copies its fields into the options as the search starts, so they have to be
    // set first.
    fPresenter->SetFields(GetSearchFieldMenuSet(fSearchFields, 0));
    fPresenter->StartSearch(fRequest->currentText(), fDatabaseID->currentIndex());
    fRequest->lineEdit()->selectAll();
}

void TDatabaseSearchBrowserForm::UpdateSearchState()
{
    const bool running = fPresenter->IsActive();
    fSearch->setText(running ? _("Stop") : _("Go"));
    fRequest->setEnabled(!running);
    fDatabaseID->setEnabled(!running);
    // Disabling the request box took its focus away; it gets it back when the search ends, unless
    // the form is not showing.
    if (!running && fRequest->isVisible())
        fRequest->setFocus();
}

bool TDatabaseSearchBrowserForm::eventFilter(QObject* iObject, QEvent* iEvent)
{
    if (iEvent->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(iEvent)->key();
        // With no search running, Esc is not consumed here and goes on to the base class.
        if (key == Qt::Key_Escape && fPresenter->IsActive()) {
            fPresenter->StopSearch();
            return true;
        }
        const bool request = iObject == fRequest || iObject == fRequest->lineEdit();
        if (request && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            StartSearch();
            return true;
        }
    }
    // The list is refilled before the press is passed on, so the popup opens with templates
    // expanded for the current time.
    if (iObject == fRequest && iEvent->type() == QEvent::MouseButtonPress)
        FillRequestList();
    return TBasePlaylistBrowserForm::eventFilter(iObject, iEvent);
}
