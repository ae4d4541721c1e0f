/*
 * Lets the user change which templates are assigned to hour slots, in a grid with one row per
 * slot. The model holds the assignments and decides on texts, colours and menu entries; the grid
 * only displays them and supplies the selection. A change runs from the context menu through the
 * model's Apply and back into the cells by ShowCells. SetSlotAssignments must be called to fill
 * the grid, and the result is read from SlotAssignments, as OK and Cancel merely close the form.
 */
#include "gui/database/dialogs/DBSchedulerAssignmentForm.h"

#include "gui/database/dialogs/DBAdminManageTemplatesForm.h"
#include "gui/database/dialogs/DBSchedulerAssignmentModel.h"

#include "gui/framework/DialogButtons.h"
#include "gui/framework/WindowPlacement.h"

#include "db/intf/DBAccessIntf.h"
#include "db/intf/DBTypes.h"

#include "core/Translate.h"

#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

const QString kSchedulerAssignmentSection = QStringLiteral("DBSchedulerAssignment");

const TFormClass& DBSchedulerAssignmentFormClass()
{
    static const TFormClass sClass = [] {
        TFormClass c;
        c.ID = QStringLiteral("DBSchedulerAssignment");
        return c;
    }();
    return sClass;
}

} // namespace

TDBSchedulerAssignmentForm::TDBSchedulerAssignmentForm(QWidget* iOwner, const QString& iStation,
    const Ref<IDBAccess>& iDBAccess, const Ref<IInstanceData>& iInstance)
    : TBaseDBAccessForm(iOwner, iDBAccess, iInstance, &DBSchedulerAssignmentFormClass())
    , fModel(std::make_unique<TDBSchedulerAssignmentModel>(iDBAccess, iStation))
{
    setObjectName(QStringLiteral("DBSchedulerAssignmentForm"));
    setWindowFlags(Qt::Dialog);
    QString caption = _("Adjust Template Assignment");
    const TDBStationInfoArray stations = iDBAccess->GetStations();
    // The station's name is added only where there is more than one to confuse it with.
    if (stations.size() > 1)
        for (const TDBStationInfo& s : stations)
            if (s.ID == iStation)
                caption += QStringLiteral(" - ") + s.Name;
    setWindowTitle(caption);

    auto* layout = new QVBoxLayout(this);
    sgGrid = new QTableWidget(0, TDBSchedulerAssignmentModel::kColumnCount, this);
    sgGrid->setObjectName(QStringLiteral("sgGrid"));
    sgGrid->setHorizontalHeaderLabels(
        { QString(), _("Hour Template"), _("Music Template"), _("Transition Template") });
    sgGrid->verticalHeader()->hide();
    sgGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sgGrid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    sgGrid->setContextMenuPolicy(Qt::CustomContextMenu);
    sgGrid->horizontalHeader()->setStretchLastSection(false);
    layout->addWidget(sgGrid, 1);
    const TOkCancelButtons buttons = AddOkCancelRow(this, layout);
    btnOk = buttons.Ok;
    btnCancel = buttons.Cancel;
    resize(760, 480);

    connect(sgGrid, &QWidget::customContextMenuRequested, this, [this](const QPoint& iAt) {
        // The menu is built anew for each request because its entries depend on the selection. Its
        // parent is the form, so without deleteLater each menu would stay until the form is
        // destroyed.
        QMenu* menu = BuildContextMenu(this);
        if (!menu->isEmpty())
            menu->exec(sgGrid->viewport()->mapToGlobal(iAt));
        menu->deleteLater();
    });
    connect(btnOk, &QPushButton::clicked, this, [this] { EndModal(true); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { EndModal(false); });
}

TDBSchedulerAssignmentForm::~TDBSchedulerAssignmentForm()
{
    // A form that was never shown has not restored its placement either; saving it would overwrite
    // the stored one with the default size.
    if (!fFirstShow)
        SaveWindowPlacement(Instance(), kSchedulerAssignmentSection, this);
}

const TDBSlotAssignments& TDBSchedulerAssignmentForm::SlotAssignments() const
{
    return fModel->SlotAssignments;
}

void TDBSchedulerAssignmentForm::SetSlotAssignments(const TDBSlotAssignments& iAssignments)
{
    fModel->SlotAssignments = iAssignments;
    sgGrid->setRowCount(static_cast<int>(iAssignments.size()));
    // ShowCells uses the items without checking for null, so each cell needs one first. Existing
    // items are reused, and the table owns the new ones.
    for (int row = 0; row < sgGrid->rowCount(); ++row)
        for (int column = 0; column < TDBSchedulerAssignmentModel::kColumnCount; ++column)
            if (!sgGrid->item(row, column))
                sgGrid->setItem(row, column, new QTableWidgetItem);
    ShowCells();
}

QMenu* TDBSchedulerAssignmentForm::BuildContextMenu(QWidget* iParent)
{
    // The grid's ranges are passed on as left, top, right, bottom, counted in grid columns, with
    // the slot column as 0.
    std::vector<TDBSchedulerAssignmentModel::TCellRange> selection;
    for (const QTableWidgetSelectionRange& r : sgGrid->selectedRanges())
        selection.push_back({ r.leftColumn(), r.topRow(), r.rightColumn(), r.bottomRow() });
    auto* menu = new QMenu(iParent);
    menu->setObjectName(QStringLiteral("pmGrid"));
    for (const TDBSchedulerAssignmentModel::TMenuEntry& entry : fModel->MenuEntries(selection)) {
        if (entry.Kind == TDBSchedulerAssignmentModel::TMenuEntry::Separator) {
            menu->addSeparator();
            continue;
        }
        QAction* action = menu->addAction(entry.Caption);
        const QString id = entry.ID;
        // Selection and ID are captured by value, as both locals are gone when the action is
        // triggered. The change applies to the cells selected when the menu was built.
        connect(action, &QAction::triggered, this, [this, selection, id] {
            fModel->Apply(selection, id);
            ShowCells();
        });
    }
    return menu;
}

void TDBSchedulerAssignmentForm::ShowCells()
{
    // Handed to TemplateColor together with the cell's colour pair; read anew on each pass so that
    // it follows the current palette.
    const QColor text = palette().color(QPalette::Text);
    for (int row = 0; row < sgGrid->rowCount(); ++row) {
        sgGrid->item(row, TDBSchedulerAssignmentModel::kSlotColumn)->setText(fModel->SlotText(row));
        for (int k = 0; k < kTemplateKindCount; ++k) {
            const auto kind = static_cast<TDBTemplateKind>(k);
            // Column 0 holds the slot, so template kind 0 stands in column 1 and kind 2 in column
            // 3.
            QTableWidgetItem* cell = sgGrid->item(row, k + 1);
            cell->setText(fModel->CellText(row, kind));
            cell->setForeground(TDBAdminManageTemplatesForm::TemplateColor(
                SkinManager(), fModel->CellColorPair(row, kind), text));
        }
    }
}

void TDBSchedulerAssignmentForm::SizeColumns()
{
    // Sets aside the slot column's 180 pixels and 10 to spare, then shares the rest among the
    // three template columns. A grid 760 wide without a scroll bar gives 570 / 3 = 190 each; one
    // 300 wide would give 36, so the minimum of 60 applies.
    int width = sgGrid->width() - 190;
    if (sgGrid->verticalScrollBar()->isVisible())
        width -= sgGrid->verticalScrollBar()->width();
    const int each = std::max(60, width / 3);
    for (int column = 1; column < TDBSchedulerAssignmentModel::kColumnCount; ++column)
        sgGrid->setColumnWidth(column, each);
    sgGrid->setColumnWidth(TDBSchedulerAssignmentModel::kSlotColumn, 180);
}

void TDBSchedulerAssignmentForm::showEvent(QShowEvent* iEvent)
{
    // Restored once only, so that hiding and showing the form again keeps the size the user gave
    // it. This precedes SizeColumns, which works from the grid's width.
    if (fFirstShow) {
        fFirstShow = false;
        RestoreWindowPlacement(Instance(), kSchedulerAssignmentSection, this, false);
    }
    TBaseDBAccessForm::showEvent(iEvent);
    SizeColumns();
}

void TDBSchedulerAssignmentForm::resizeEvent(QResizeEvent* iEvent)
{
    TBaseDBAccessForm::resizeEvent(iEvent);
    SizeColumns();
}

void TDBSchedulerAssignmentForm::SkinChanged()
{
    // Cell colours are set on the items themselves and do not follow a new skin until they are
    // assigned again.
    ShowCells();
}
