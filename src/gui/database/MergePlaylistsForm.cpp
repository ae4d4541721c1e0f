/*
 * Shows a merger's rows in a tree and lets the user choose a resolution for those in conflict,
 * with a preview of the merged playlist below. An edited action cell goes to the presenter, which
 * tries the merge at once; the row is then redrawn and ShowResult switches between the preview and
 * the notice. The position of a tree item is the row number in the merger, so the tree must keep
 * its order. fShowing is set while the form writes into the tree itself, so that its own changes
 * are not taken for the user's.
 */
#include "gui/database/MergePlaylistsForm.h"

#include "gui/database/MergePlaylistsPresenter.h"

#include "gui/framework/ComboBoxItemDelegate.h"
#include "gui/framework/SVGCache.h"
#include "gui/framework/TextPlaylistTreeView.h"

#include "playlist/intf/PlaylistIntf.h"

#include "core/FactoryIntf.h"
#include "core/InstanceDataIntf.h"

#include "platform/i18n/Translate.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

struct TStateLook {
    QColor Background;
    bool Bold;
    bool Struck;
    const char* Icon;
};

// The look of one side for its difference from the base. The unchanged state gives an invalid
// colour and no icon, which ShowRow takes as the signal to clear the cell's own colours.
TStateLook LookOf(TDiffState iState)
{
    switch (iState) {
    case dsAdded:
        return { QColor(182, 248, 206), true, false, "icons8\\plus" };
    case dsRemoved:
        return { QColor(246, 200, 200), false, true, "icons8\\minus" };
    case dsModified:
        return { QColor(248, 243, 182), true, false, "icons8\\edit" };
    case dsNone:
        break;
    }
    return { QColor(), false, false, nullptr };
}

} // namespace

TMergePlaylistsForm::TMergePlaylistsForm(QWidget* iOwner, const Ref<IDBAccess>& iDBAccess,
    const Ref<IInstanceData>& iInstance, TPlaylistMerger& iMerger)
    : TBaseDBAccessForm(iOwner, iDBAccess, iInstance)
    , tvMerge(new QTreeWidget(this))
    , pnlResult(new QStackedWidget(this))
    , lblCannotMerge(new QLabel(_("Cannot merge. Please resolve all conflicts."), this))
    , fTreeView(nullptr)
    , btnAuto(new QPushButton(_("Auto..."), this))
    , btnSave(new QPushButton(_("Save"), this))
    , btnCancel(new QPushButton(_("Cancel"), this))
    , mnuAuto(new QMenu(this))
    , fPresenter(std::make_unique<TMergePlaylistsPresenter>(iMerger))
{
    setObjectName(QStringLiteral("MergePlaylistsForm"));
    setWindowFlags(Qt::Dialog);
    setWindowTitle(_("Merge Playlists"));

    tvMerge->setRootIsDecorated(false);
    tvMerge->setSelectionBehavior(QAbstractItemView::SelectRows);
    tvMerge->setAllColumnsShowFocus(true);
    tvMerge->setHeaderLabels({ _("Local Changes"), _("Remote Changes"), _("Action") });
    tvMerge->header()->setStretchLastSection(false);
    // The two sides share the room equally; the action keeps its width.
    tvMerge->header()->setSectionResizeMode(mcLocal, QHeaderView::Stretch);
    tvMerge->header()->setSectionResizeMode(mcRemote, QHeaderView::Stretch);
    tvMerge->setColumnWidth(mcAction, 200);
    tvMerge->setItemDelegateForColumn(mcAction,
        new TComboBoxItemDelegate(TMergePlaylistsPresenter::ResolutionCaptions(), true, tvMerge));
    tvMerge->setEditTriggers(QAbstractItemView::CurrentChanged | QAbstractItemView::SelectedClicked
        | QAbstractItemView::EditKeyPressed);
    fShowing = true;
    // Constructing an item with the tree as parent appends it, so the first item gets row 0, the
    // next row 1, and ShowRow can look up its own row number.
    for (int row = 0; row < fPresenter->RowCount(); ++row)
        ShowRow(new QTreeWidgetItem(tvMerge));
    fShowing = false;
    connect(tvMerge, &QTreeWidget::itemChanged, this,
        [this](QTreeWidgetItem* iRow, int iColumn) { ActionEdited(iRow, iColumn); });

    // One playlist serves the preview for the dialog's whole life: the tree view is built on it,
    // and later results are synchronised into it instead of replacing it.
    fResultPlaylist = Instance()->GetFactory()->CreatePlaylist();
    fTreeView = new TTextPlaylistTreeView(
        pnlResult, fResultPlaylist, QStringLiteral("MergePlaylists"), Instance());
    lblCannotMerge->setAlignment(Qt::AlignCenter);
    pnlResult->addWidget(lblCannotMerge);
    pnlResult->addWidget(fTreeView);
    auto* group = new QGroupBox(_("Merge result"), this);
    auto* groupLayout = new QVBoxLayout(group);
    groupLayout->addWidget(pnlResult);
    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->addWidget(tvMerge);
    splitter->addWidget(group);
    splitter->setSizes({ 385, 223 });

    auto* useLocal = mnuAuto->addAction(_("Automatically resolve, using local"));
    auto* useRemote = mnuAuto->addAction(_("Automatically resolve, using remote"));
    auto* useBoth = mnuAuto->addAction(_("Automatically resolve, using both"));
    // An automatic resolution can touch any conflict row, so the whole tree is redrawn. Without
    // fShowing, each text written would come back through itemChanged as an edit and start another
    // merge.
    const auto autoResolve = [this](TConflictResolution iResolution) {
        fPresenter->AutoResolve(iResolution);
        fShowing = true;
        for (int row = 0; row < tvMerge->topLevelItemCount(); ++row)
            ShowRow(tvMerge->topLevelItem(row));
        fShowing = false;
        ShowResult();
    };
    connect(useLocal, &QAction::triggered, this, [=] { autoResolve(crOurs); });
    connect(useRemote, &QAction::triggered, this, [=] { autoResolve(crTheirs); });
    connect(useBoth, &QAction::triggered, this, [=] { autoResolve(crBoth); });
    // The menu opens at the button's lower left corner.
    connect(btnAuto, &QPushButton::clicked, this,
        [this] { mnuAuto->popup(btnAuto->mapToGlobal(QPoint(0, btnAuto->height()))); });
    btnSave->setDefault(true);
    // Asks the presenter again instead of relying on the button's state, so the dialog cannot end
    // with true while the merge fails.
    connect(btnSave, &QPushButton::clicked, this, [this] {
        if (fPresenter->CanSave())
            EndModal(true);
    });
    connect(btnCancel, &QPushButton::clicked, this, [this] { EndModal(false); });

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btnAuto);
    buttons->addStretch();
    buttons->addWidget(btnSave);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(splitter);
    layout->addLayout(buttons);
    resize(764, 608);
    // Sets the first page and the Save button from the merge the presenter already tried when it
    // was constructed.
    ShowResult();
}

// Defined here because the header only declares the presenter's class, and the unique_ptr needs
// the complete type to delete it.
TMergePlaylistsForm::~TMergePlaylistsForm() = default;

// Redraws one row from the presenter: text, look and icon of both sides, then the action. Callers
// set fShowing around it, since each setter on the item can emit itemChanged.
void TMergePlaylistsForm::ShowRow(QTreeWidgetItem* iRow)
{
    const int row = tvMerge->indexOfTopLevelItem(iRow);
    for (TMergeColumn column : { mcLocal, mcRemote }) {
        iRow->setText(column, fPresenter->CellText(row, column));
        const TStateLook look = LookOf(fPresenter->SideState(row, column));
        QFont font = tvMerge->font();
        font.setBold(look.Bold);
        font.setStrikeOut(look.Struck);
        iRow->setFont(column, font);
        // An empty brush removes the cell's own colour, so the view's normal background and text
        // colour apply.
        iRow->setBackground(column, look.Background.isValid() ? QBrush(look.Background) : QBrush());
        // The light backgrounds want dark text, whichever the mode.
        iRow->setForeground(column,
            look.Background.isValid() ? QBrush(look.Struck ? QColor(96, 96, 96) : QColor(Qt::black))
                                      : QBrush());
        iRow->setIcon(
            column, look.Icon ? TSVGCache::Program().GetIcon(QLatin1String(look.Icon)) : QIcon());
    }
    // The action cell of a conflict row carries an error icon while the resolution is open and a
    // checkmark once one is chosen; a row without conflict has neither text nor icon there.
    const bool conflict = fPresenter->HasItemConflict(row);
    iRow->setText(mcAction, fPresenter->CellText(row, mcAction));
    iRow->setIcon(mcAction,
        !conflict ? QIcon()
                  : TSVGCache::Program().GetIcon(fPresenter->Resolution(row) == crUnknown
                          ? QStringLiteral("icons8\\error")
                          : QStringLiteral("icons8\\checkmark")));
    // The editable flag belongs to the whole item, but the drop-down list is installed for the
    // action column. Rows without a conflict stay selectable and open no editor.
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (conflict)
        flags |= Qt::ItemIsEditable;
    iRow->setFlags(flags);
}

// Brings the lower panel and the Save button in line with the last merge attempt. After a failed
// attempt the old preview keeps its contents but is hidden behind the notice.
void TMergePlaylistsForm::ShowResult()
{
    if (fPresenter->CanSave()) {
        fResultPlaylist->Sync(Ref<IBaseList>(fPresenter->Result().get()), true);
        pnlResult->setCurrentWidget(fTreeView);
    } else
        pnlResult->setCurrentWidget(lblCannotMerge);
    btnSave->setEnabled(fPresenter->CanSave());
}

// Takes over an action picked in the drop-down list. Changes to the two playlist columns and
// changes made by the form itself are ignored.
void TMergePlaylistsForm::ActionEdited(QTreeWidgetItem* iRow, int iColumn)
{
    if (fShowing || iColumn != mcAction)
        return;
    const int row = tvMerge->indexOfTopLevelItem(iRow);
    // The captions stand in value order, so the position is the resolution: "Keep remote change"
    // is at 2 and becomes the value 2. A text not in the list gives -1, which is raised to 0, the
    // "Select..." entry, and leaves the conflict open.
    const int chosen = TMergePlaylistsPresenter::ResolutionCaptions().indexOf(iRow->text(mcAction));
    fPresenter->SetResolution(row, static_cast<TConflictResolution>(std::max(chosen, 0)));
    // ShowRow writes to the item whose change is being handled, so the guard keeps this method
    // from calling itself through the signal.
    fShowing = true;
    ShowRow(iRow);
    fShowing = false;
    ShowResult();
}
