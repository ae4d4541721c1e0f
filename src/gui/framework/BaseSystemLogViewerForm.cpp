/*
 * Builds the log window around one table view and one model, whose presenter holds the filter and
 * the rows that pass it. Entries arrive through AddEntries, while the Filter menu and the search
 * bar hand their state to the model. Row numbers of the view index the presenter directly, and
 * searching, copying and showing a message depend on that. Following the end of the log takes two
 * steps: AddEntries notes that the view was at its end, and the scroll bar's next range change
 * moves it there.
 */
#include "gui/framework/BaseSystemLogViewerForm.h"

#include "gui/framework/ArchiveSystemLogViewerForm.h"
#include "gui/framework/MessageDialogs.h"
#include "gui/framework/SVGCache.h"
#include "gui/framework/SystemLogListModel.h"
#include "gui/framework/TreeHeader.h"

#include "app/SystemLogIntf.h"

#include "core/ConfigurationIntf.h"
#include "core/Exception.h"
#include "core/InstanceAccess.h"
#include "core/SystemLogIntf.h"
#include "core/Translate.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QToolBar>
#include <QToolButton>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {

// The loops here cast 0 to 6 to TLogCategory, so the count has to match the enumeration. The same
// number is an action's data in the Filter menu and the icon's place in the list given to the
// model.
constexpr int kCategoryCount = 7;
// Where both viewers keep their column layout (widths, order).
const QString kLogViewerPreferences = QStringLiteral("preferences");
const QString kLogViewerLayoutSection = QStringLiteral("SystemLog");

QString CategoryIconName(TLogCategory iCategory)
{
    return QStringLiteral("systemlog\\") + TEnum<TLogCategory>::ToKey(iCategory).toLower();
}

QIcon ProgramIcon(const QString& iName)
{
    // An icon that fails to load with an Exception becomes an empty one, so the action or row
    // still appears, only without a picture.
    try {
        return TSVGCache::Program().GetIcon(iName);
    } catch (const Exception&) {
        return {};
    }
}

} // namespace

const TFormClass& TBaseSystemLogViewerForm::Class()
{
    static const TFormClass sClass = [] {
        TFormClass c;
        c.ID = QStringLiteral("SystemLog");
        c.Description = QStringLiteral("System Log");
        c.PreferencesSection = QStringLiteral("SystemLog");
        return c;
    }();
    return sClass;
}

TBaseSystemLogViewerForm::TBaseSystemLogViewerForm(
    QWidget* iOwner, const Ref<IInstanceData>& iInstance)
    : TBaseInstanceForm(iOwner, iInstance, &Class())
{
    // Makes the form a top-level window of its own even when it has an owner widget.
    setWindowFlag(Qt::Window);
    setWindowTitle(_("System Log"));
    resize(780, 420);
    fModel = new TSystemLogListModel(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    fToolBar = new QToolBar(this);
    fToolBar->setObjectName(QStringLiteral("tbMain"));
    fToolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    fFilterMenu = new QMenu(this);
    fFilterMenu->setObjectName(QStringLiteral("mnuView"));
    BuildFilterMenu();
    auto* filterButton = new QToolButton(fToolBar);
    filterButton->setObjectName(QStringLiteral("tbView"));
    filterButton->setText(_("Filter"));
    filterButton->setIcon(ProgramIcon(QStringLiteral("icons8\\filter")));
    filterButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    filterButton->setPopupMode(QToolButton::InstantPopup);
    filterButton->setMenu(fFilterMenu);
    fToolBar->addWidget(filterButton);
    fToolBar->addSeparator();
    fSearchAction = fToolBar->addAction(ProgramIcon(QStringLiteral("icons8\\search")),
        _("Search..."), this, [this] { ToggleSearch(); });
    fSearchAction->setObjectName(QStringLiteral("acSearch"));
    fSearchAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    fSearchAction->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    fToolBar->addSeparator();
    fOpenAction = fToolBar->addAction(ProgramIcon(QStringLiteral("icons8\\opened-folder")),
        _("Open..."), this, [this] { OpenArchive(); });
    fOpenAction->setObjectName(QStringLiteral("acOpen"));
    fOpenAction->setToolTip(_("Open Archived Log"));
    // The shortcut's context covers the widgets that carry the action and their children. On the
    // toolbar alone, Ctrl+F would do nothing while the list or the search edit has the focus; on
    // the form it works for all of them.
    addAction(fSearchAction);
    layout->addWidget(fToolBar);

    // A table view: its rows cost no layout of their own, so that a million entries
    // open at once and rows added at the end do not lay out the rows before them.
    fView = new QTableView(this);
    fView->setObjectName(QStringLiteral("vstLog"));
    fView->setShowGrid(false);
    fView->setWordWrap(false);
    fView->verticalHeader()->hide();
    fView->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Every row gets the same height without its contents being measured: a font 16 pixels high
    // gives rows of 20.
    fView->verticalHeader()->setDefaultSectionSize(fView->fontMetrics().height() + 4);
    fView->horizontalHeader()->setStretchLastSection(true);
    fView->horizontalHeader()->setHighlightSections(false);
    fView->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    fView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    fView->setSelectionBehavior(QAbstractItemView::SelectRows);
    fView->setModel(fModel);
    fView->horizontalHeader()->setSectionsMovable(true);
    // The header has no sections before setModel, so widths can only be set after it. These are
    // the defaults; the stored layout is loaded afterwards so that it can replace them, and
    // without a configuration they stay.
    fView->horizontalHeader()->resizeSection(0, 190);
    fView->horizontalHeader()->resizeSection(1, 110);
    fView->horizontalHeader()->resizeSection(2, 501);
    if (const Ref<IConfiguration> config = InstanceConfig(Instance()))
        LoadTreeHeader(
            config, kLogViewerPreferences, kLogViewerLayoutSection, fView->horizontalHeader(), {});
    // The view's own actions form its context menu, so adding fCopyAction below provides both the
    // menu entry and the shortcut.
    fView->setContextMenuPolicy(Qt::ActionsContextMenu);
    fCopyAction = new QAction(_("Copy"), fView);
    fCopyAction->setObjectName(QStringLiteral("acCopy"));
    fCopyAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
    // Ctrl+C belongs to the action only while the list itself has the focus; in the search edit it
    // still copies the edit's text.
    fCopyAction->setShortcutContext(Qt::WidgetShortcut);
    connect(fCopyAction, &QAction::triggered, this,
        [this] { QApplication::clipboard()->setText(SelectedText()); });
    fView->addAction(fCopyAction);
    // Taking the flag clears it, so one addition moves the view at most once from here. Later
    // range changes, such as those from resizing the window, leave the position alone.
    connect(fView->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this](int, int iMax) {
        if (std::exchange(fFollow, false))
            fView->verticalScrollBar()->setValue(iMax);
    });
    connect(fView, &QTableView::doubleClicked, this,
        [this](const QModelIndex& iIndex) { ShowMessageOf(iIndex); });
    layout->addWidget(fView, 1);

    fSearchPanel = new QWidget(this);
    fSearchPanel->setObjectName(QStringLiteral("pnlSearch"));
    auto* searchLayout = new QHBoxLayout(fSearchPanel);
    searchLayout->setContentsMargins(4, 4, 4, 4);
    fSearchEdit = new QLineEdit(fSearchPanel);
    fSearchEdit->setObjectName(QStringLiteral("edSearch"));
    fSearchEdit->setPlaceholderText(_("Search..."));
    // Sends the edit's key presses through eventFilter, which handles Enter and Escape.
    fSearchEdit->installEventFilter(this);
    connect(fSearchEdit, &QLineEdit::textChanged, this,
        [this](const QString& iText) { fModel->SetSearchText(iText); });
    searchLayout->addWidget(fSearchEdit);
    fSearchPanel->hide();
    layout->addWidget(fSearchPanel);
    fView->setFocus();
}

// The child widgets are destroyed only after this body, so the header can still be read here. It
// is saved under the same keys the constructor loads from.
TBaseSystemLogViewerForm::~TBaseSystemLogViewerForm()
{
    if (const Ref<IConfiguration> config = InstanceConfig(Instance()))
        SaveTreeHeader(
            config, kLogViewerPreferences, kLogViewerLayoutSection, fView->horizontalHeader(), {});
}

const TSystemLogViewerPresenter& TBaseSystemLogViewerForm::Presenter() const
{
    return fModel->Presenter();
}

void TBaseSystemLogViewerForm::DoLoadSkin()
{
    TBaseInstanceForm::DoLoadSkin();
    QList<QIcon> icons;
    for (int i = 0; i < kCategoryCount; ++i)
        icons.append(ProgramIcon(CategoryIconName(TLogCategory(i))));
    // The list is in category order, so the icon at position i belongs to TLogCategory(i); the
    // menu actions below find theirs through the number in their data.
    fModel->SetIcons(icons);
    for (QAction* a : fFilterMenu->actions())
        a->setIcon(icons.value(a->data().toInt()));
}

void TBaseSystemLogViewerForm::AddEntries(const QList<TSystemLogEntry>& iEntries)
{
    if (iEntries.isEmpty())
        return;
    // The position has to be read before the entries go in, because new rows can raise the
    // maximum. With the bar at 40 of 40 the view follows; at 39 of 40 it stays where it is. A list
    // without rows counts as being at its end.
    const QScrollBar* bar = fView->verticalScrollBar();
    const bool atBottom = fModel->rowCount() == 0 || bar->value() >= bar->maximum();
    fModel->AddEntries(iEntries);
    // The view learns its new height later; the scroll bar's new range takes it down.
    fFollow = atBottom;
    if (atBottom)
        fView->scrollToBottom();
}

void TBaseSystemLogViewerForm::SetFilter(TLogCategories iFilter)
{
    fModel->SetFilter(iFilter);
    // setChecked emits toggled but not triggered, and the menu listens to triggered, so updating
    // the checks doesn't call back into this method.
    for (QAction* a : fFilterMenu->actions())
        a->setChecked(iFilter.Contains(TLogCategory(a->data().toInt())));
}

void TBaseSystemLogViewerForm::FindNextMatch()
{
    const QModelIndex current = fView->currentIndex();
    // The search starts from the current row, or from -1 when there is none. Without a match the
    // current row and the selection stay as they are.
    const auto row = Presenter().FindNext(current.isValid() ? current.row() : -1);
    if (!row)
        return;
    const QModelIndex found = fModel->index(int(*row), 0);
    fView->setCurrentIndex(found);
    // Leaves the found row as the whole selection, so a Copy right after the search takes that row
    // and nothing selected earlier.
    fView->selectionModel()->select(
        found, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    fView->scrollTo(found);
}

QString TBaseSystemLogViewerForm::SelectedText() const
{
    QList<qsizetype> rows;
    // selectedRows gives one index per fully selected row, so a row isn't copied once per column.
    // The rows are passed on in the selection model's order, without sorting.
    for (const QModelIndex& i : fView->selectionModel()->selectedRows())
        rows.append(i.row());
    return Presenter().CopyText(rows);
}

bool TBaseSystemLogViewerForm::eventFilter(QObject* iWatched, QEvent* iEvent)
{
    if (iWatched == fSearchEdit && iEvent->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(iEvent)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            FindNextMatch();
            // Returning true consumes the key, so neither the edit nor the window acts on Enter a
            // second time.
            return true;
        }
        if (key == Qt::Key_Escape) {
            // With "abc" in the edit the first Escape empties it, which also resets the model's
            // search text through textChanged; the second one hides the bar.
            if (fSearchEdit->text().isEmpty())
                ToggleSearch();
            else
                fSearchEdit->clear();
            return true;
        }
    }
    return TBaseInstanceForm::eventFilter(iWatched, iEvent);
}

void TBaseSystemLogViewerForm::BuildFilterMenu()
{
    // The initial checks come from a newly made presenter's filter, not from the model's.
    const TLogCategories filter = TSystemLogViewerPresenter().Filter();
    for (int i = 0; i < kCategoryCount; ++i) {
        const auto category = TLogCategory(i);
        QAction* a = fFilterMenu->addAction(
            ProgramIcon(CategoryIconName(category)), _(TEnum<TLogCategory>::ToCaption(category)));
        a->setCheckable(true);
        a->setChecked(filter.Contains(category));
        // SetFilter and DoLoadSkin read this number back to tell which category the action stands
        // for.
        a->setData(i);
        connect(a, &QAction::triggered, this, [this, category](bool iChecked) {
            // Starts from the filter in force and changes one category, so the others keep their
            // state: unchecking 1 in {0, 1, 2} leaves {0, 2}.
            TLogCategories f = Presenter().Filter();
            if (iChecked)
                f.Include(category);
            else
                f.Exclude(category);
            SetFilter(f);
        });
    }
}

void TBaseSystemLogViewerForm::ToggleSearch()
{
    // isHidden reports the panel's own state; isVisible would also be false while the window
    // itself isn't shown.
    if (fSearchPanel->isHidden()) {
        fSearchPanel->show();
        fSearchEdit->setFocus();
    } else {
        // Clearing before hiding resets the model's search text as well, so no search stays in
        // force behind a hidden bar.
        fSearchEdit->clear();
        fSearchPanel->hide();
        fView->setFocus();
    }
}

void TBaseSystemLogViewerForm::OpenArchive()
{
    QString folder;
    // Without the service the folder stays empty and the file dialog chooses its starting
    // directory itself.
    if (const auto service = Supports<ISystemLogService>(InstanceSystemLog(Instance())))
        folder = service->GetEffectiveFileLogFolder();
    const QString file = QFileDialog::getOpenFileName(this, _("Open Archived Log"), folder);
    // An empty name means the user cancelled.
    if (file.isEmpty())
        return;
    auto* viewer = new TArchiveSystemLogViewerForm(this, file, Instance());
    viewer->show();
}

void TBaseSystemLogViewerForm::ShowMessageOf(const QModelIndex& iIndex)
{
    // An invalid index has no row to look up and is ignored.
    if (iIndex.isValid())
        ShowInformation(Presenter().Entry(iIndex.row()).LogMessage);
}
