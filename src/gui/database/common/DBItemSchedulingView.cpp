/*
 * Builds the page's widgets and moves values both ways between them and the presenter. ShowLoaded
 * fills the widgets with fShowing set; after that the signal handlers write each user change into
 * the presenter's folders or Restrictions, marking the latter with RestrictionsChanged. fShowing
 * tells the two directions apart: the folder, date and apply-to-all handlers return early while it
 * is set, so filling a widget is not taken for an edit. Folder states are computed by the
 * presenter's folder checks and only drawn here, so one click redraws them all.
 */
#include "gui/database/common/DBItemSchedulingView.h"

#include "gui/database/common/DBFolderChecks.h"
#include "gui/database/common/DBHourRestrictionGrid.h"
#include "gui/database/common/DBItemSchedulingPresenter.h"

#include "gui/framework/SVGCache.h"

#include "db/intf/FolderTreeNode.h"

#include "core/DateTimeRoutines.h"
#include "core/Translate.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QTimeEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <functional>

namespace {

constexpr int kFolderIDRole = Qt::UserRole + 1;

// Whatever is neither checked nor mixed shows as unchecked.
Qt::CheckState CheckStateOf(TDBFolderChecks::TState iState)
{
    switch (iState) {
    case TDBFolderChecks::csChecked:
        return Qt::Checked;
    case TDBFolderChecks::csMixed:
        return Qt::PartiallyChecked;
    default:
        return Qt::Unchecked;
    }
}

// Visits each item before its children, at every depth, expanded or not. iAct must not delete
// items, since the walk goes on to read the children of the item it passed.
void ForEachFolderItem(QTreeWidget* iTree, const std::function<void(QTreeWidgetItem*)>& iAct)
{
    std::function<void(QTreeWidgetItem*)> walk = [&](QTreeWidgetItem* iItem) {
        iAct(iItem);
        for (int i = 0; i < iItem->childCount(); ++i)
            walk(iItem->child(i));
    };
    for (int i = 0; i < iTree->topLevelItemCount(); ++i)
        walk(iTree->topLevelItem(i));
}

// The date of the first picker and the time of day of the second.
TDateTime Joined(const QDateEdit* iDate, const QTimeEdit* iTime)
{
    return DateTimeFromQDateTime(QDateTime(iDate->date(), iTime->time()));
}

// Without a stored value the pickers get the current date at 00:00, so ticking the box later
// starts from midnight of that day.
void ShowJoined(TDateTime iValue, bool iHas, QDateEdit* oDate, QTimeEdit* oTime)
{
    const QDateTime shown = iHas ? DateTimeToQDateTime(iValue) : QDateTime::currentDateTime();
    oDate->setDate(shown.date());
    oTime->setTime(iHas ? shown.time() : QTime(0, 0));
}

} // namespace

TDBItemSchedulingView::TDBItemSchedulingView(
    QWidget* iOwner, TDBItemSchedulingPresenter& iPresenter)
    : QWidget(iOwner)
    , fPresenter(iPresenter)
{
    setObjectName(QStringLiteral("DBItemSchedulingView"));
    auto* layout = new QHBoxLayout(this);
    auto* folders = new QGroupBox(_("Folder Assignment"), this);
    folders->setObjectName(QStringLiteral("gbFolders"));
    auto* foldersLayout = new QVBoxLayout(folders);
    vstFolders = new QTreeWidget(folders);
    vstFolders->setObjectName(QStringLiteral("vstFolders"));
    vstFolders->setHeaderHidden(true);
    vstFolders->setAccessibleName(_("Folders"));
    foldersLayout->addWidget(vstFolders);
    layout->addWidget(folders, 1);

    auto* right = new QVBoxLayout();
    auto* settings = new QGroupBox(_("Settings"), this);
    settings->setObjectName(QStringLiteral("gbSettings"));
    auto* grid = new QGridLayout(settings);
    cbNotBefore = new QCheckBox(_("Don't schedule before"), settings);
    cbNotBefore->setObjectName(QStringLiteral("cbNotBefore"));
    dtpNotBeforeDate = new QDateEdit(settings);
    dtpNotBeforeDate->setObjectName(QStringLiteral("dtpNotBeforeDate"));
    dtpNotBeforeDate->setCalendarPopup(true);
    dtpNotBeforeTime = new QTimeEdit(settings);
    dtpNotBeforeTime->setObjectName(QStringLiteral("dtpNotBeforeTime"));
    cbNotAfter = new QCheckBox(_("Don't schedule after"), settings);
    cbNotAfter->setObjectName(QStringLiteral("cbNotAfter"));
    dtpNotAfterDate = new QDateEdit(settings);
    dtpNotAfterDate->setObjectName(QStringLiteral("dtpNotAfterDate"));
    dtpNotAfterDate->setCalendarPopup(true);
    dtpNotAfterTime = new QTimeEdit(settings);
    dtpNotAfterTime->setObjectName(QStringLiteral("dtpNotAfterTime"));
    cbApplyToAll = new QCheckBox(_("Apply date and hour restrictions to all stations"), settings);
    cbApplyToAll->setObjectName(QStringLiteral("cbApplyToAll"));
    grid->addWidget(cbNotBefore, 0, 0);
    grid->addWidget(dtpNotBeforeDate, 0, 1);
    grid->addWidget(dtpNotBeforeTime, 0, 2);
    grid->addWidget(cbNotAfter, 1, 0);
    grid->addWidget(dtpNotAfterDate, 1, 1);
    grid->addWidget(dtpNotAfterTime, 1, 2);
    grid->addWidget(cbApplyToAll, 2, 0, 1, 3);
    right->addWidget(settings);

    auto* restrictions = new QGroupBox(_("Hour Restrictions"), this);
    restrictions->setObjectName(QStringLiteral("gbRestrictions"));
    auto* restrictionsLayout = new QVBoxLayout(restrictions);
    vstRestrictions = new TDBHourRestrictionGrid(restrictions);
    vstRestrictions->SetEditable(fPresenter.CanEdit());
    restrictionsLayout->addWidget(vstRestrictions);
    right->addWidget(restrictions, 1);
    layout->addLayout(right, 1);

    // Qt sends itemChanged for every change of an item's data, including the texts, icons and
    // check states set by this class, hence the guard.
    connect(vstFolders, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* iItem) {
        if (fShowing)
            return;
        // A click on a partly checked item makes Qt set it to checked, so a mixed folder is handed
        // over as checked.
        fPresenter.Folders().SetChecked(
            iItem->data(0, kFolderIDRole).toString(), iItem->checkState(0) != Qt::Unchecked);
        // One change can alter the state of other folders, such as a parent turning mixed, so all
        // are read again and not only the clicked one.
        ShowFolderStates();
    });
    for (QCheckBox* box : { cbNotBefore, cbNotAfter })
        connect(box, &QCheckBox::toggled, this, [this] {
            // Ticking a box stores the date its pickers already show, without the user touching
            // them.
            TakeDates();
            ShowDateEnabling();
        });
    connect(dtpNotBeforeDate, &QDateEdit::dateChanged, this, [this] { TakeDates(); });
    connect(dtpNotBeforeTime, &QTimeEdit::timeChanged, this, [this] { TakeDates(); });
    connect(dtpNotAfterDate, &QDateEdit::dateChanged, this, [this] { TakeDates(); });
    connect(dtpNotAfterTime, &QTimeEdit::timeChanged, this, [this] { TakeDates(); });
    connect(cbApplyToAll, &QCheckBox::toggled, this, [this](bool iChecked) {
        if (fShowing)
            return;
        fPresenter.ApplyToAll = iChecked;
        fPresenter.RestrictionsChanged = true;
    });
    connect(vstRestrictions, &TDBHourRestrictionGrid::Changed, this, [this] {
        fPresenter.Restrictions.Hours = vstRestrictions->Hours();
        fPresenter.RestrictionsChanged = true;
    });
}

TDBItemSchedulingView::~TDBItemSchedulingView() = default;

void TDBItemSchedulingView::ShowLoaded()
{
    fShowing = true;
    vstFolders->clear();
    const bool canEdit = fPresenter.CanEdit();
    if (const TDBFolderTreeNode* tree = fPresenter.FolderTree()) {
        const QIcon icon = TSVGCache::Program().GetIcon(QStringLiteral("database\\folder"));
        // The root node gets no item of its own: its subfolders become top-level items, and deeper
        // ones hang under their parent's item.
        std::function<void(const TDBFolderTreeNode&, QTreeWidgetItem*)> add
            = [&](const TDBFolderTreeNode& iNode, QTreeWidgetItem* iParent) {
                  for (const auto& sub : iNode.Subfolders()) {
                      auto* item = iParent ? new QTreeWidgetItem(iParent)
                                           : new QTreeWidgetItem(vstFolders);
                      item->setText(0, sub->Name());
                      item->setIcon(0, icon);
                      item->setData(0, kFolderIDRole, sub->ID());
                      Qt::ItemFlags flags = item->flags() | Qt::ItemIsUserCheckable;
                      if (!canEdit)
                          flags &= ~Qt::ItemIsEnabled;
                      item->setFlags(flags);
                      add(*sub, item);
                  }
              };
        add(*tree, nullptr);
    }
    // ShowFolderStates puts fShowing back to the value it found, here true, so the rest of the
    // filling stays guarded.
    ShowFolderStates();
    // Opens the path down to each checked folder: with C inside B inside A and only C checked, A
    // and B are expanded. A mixed folder opens nothing by itself.
    ForEachFolderItem(vstFolders, [](QTreeWidgetItem* iItem) {
        if (iItem->checkState(0) == Qt::Checked)
            for (QTreeWidgetItem* up = iItem->parent(); up; up = up->parent())
                up->setExpanded(true);
    });

    // r refers to the presenter's own data, not to a copy. Without the guard, ticking cbNotBefore
    // would run TakeDates while cbNotAfter still shows its former state; were that unticked,
    // HasNotAfter would become false and NotAfter 0 before the lines below could show them.
    const TDBItemRestrictions& r = fPresenter.Restrictions;
    cbNotBefore->setChecked(r.HasNotBefore);
    ShowJoined(r.NotBefore, r.HasNotBefore, dtpNotBeforeDate, dtpNotBeforeTime);
    cbNotAfter->setChecked(r.HasNotAfter);
    ShowJoined(r.NotAfter, r.HasNotAfter, dtpNotAfterDate, dtpNotAfterTime);
    cbApplyToAll->setVisible(!fPresenter.Stations().empty());
    cbApplyToAll->setChecked(false);
    for (QWidget* control :
        std::initializer_list<QWidget*> { cbApplyToAll, cbNotBefore, cbNotAfter })
        control->setEnabled(canEdit);
    // Needed beside the toggled handlers, which stay silent when a box already had the wanted
    // state, while the right to edit may have changed.
    ShowDateEnabling();
    vstRestrictions->SetEditable(canEdit);
    vstRestrictions->SetHours(r.Hours);
    fShowing = false;
}

void TDBItemSchedulingView::ShowFolderStates()
{
    // The former value is restored, not false, because ShowLoaded calls this in the middle of its
    // own filling.
    const bool showing = fShowing;
    fShowing = true;
    ForEachFolderItem(vstFolders, [this](QTreeWidgetItem* iItem) {
        iItem->setCheckState(
            0, CheckStateOf(fPresenter.Folders().State(iItem->data(0, kFolderIDRole).toString())));
    });
    fShowing = showing;
}

void TDBItemSchedulingView::ShowDateEnabling()
{
    const bool canEdit = fPresenter.CanEdit();
    dtpNotBeforeDate->setEnabled(canEdit && cbNotBefore->isChecked());
    dtpNotBeforeTime->setEnabled(canEdit && cbNotBefore->isChecked());
    dtpNotAfterDate->setEnabled(canEdit && cbNotAfter->isChecked());
    dtpNotAfterTime->setEnabled(canEdit && cbNotAfter->isChecked());
}

// Rewrites both limits whichever control changed, so the presenter matches the widgets as a whole.
void TDBItemSchedulingView::TakeDates()
{
    if (fShowing)
        return;
    TDBItemRestrictions& r = fPresenter.Restrictions;
    r.HasNotBefore = cbNotBefore->isChecked();
    // An unticked box stores 0 although the disabled pickers go on showing a date; ticking it
    // again takes that date back.
    r.NotBefore = r.HasNotBefore ? Joined(dtpNotBeforeDate, dtpNotBeforeTime) : 0;
    r.HasNotAfter = cbNotAfter->isChecked();
    r.NotAfter = r.HasNotAfter ? Joined(dtpNotAfterDate, dtpNotAfterTime) : 0;
    fPresenter.RestrictionsChanged = true;
}
