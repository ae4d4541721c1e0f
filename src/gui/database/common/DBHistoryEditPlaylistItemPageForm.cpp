/*
 * Fetches the plays of one item and shows them in a sortable grid. DoLoad asks the server off the
 * GUI thread, lets TDBItemHistory take the answer and makes one row per entry. Export writes its
 * report from that same loaded history, without a new request. DoRelease empties grid, history and
 * item ID together and undoes the error state, so the page is ready for the next item.
 */
#include "gui/database/common/DBHistoryEditPlaylistItemPageForm.h"

#include "gui/database/common/DBItemHistory.h"
#include "gui/database/common/DBItemPages.h"
#include "gui/database/common/DBRequestWait.h"
#include "gui/database/common/SelectPeriodForm.h"

#include "gui/framework/MessageDialogs.h"

#include "app/DBConnectionIntf.h"
#include "db/intf/DBAccessIntf.h"

#include "core/PersistentStorageIntf.h"

#include "platform/i18n/Translate.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <exception>
#include <utility>

namespace {

QString& NextHistoryStation()
{
    static QString sStation;
    return sStation;
}

// A row of the grid: one play, ordered as its column compares.
class THistoryRow : public QTreeWidgetItem {
public:
    // Passing the tree to the base class adds the row to it, and the tree then owns the row. The
    // entry is a copy, so a row does not depend on the history object's list.
    THistoryRow(QTreeWidget* iTree, const TDBHistoryEntry& iEntry)
        : QTreeWidgetItem(iTree)
        , fEntry(iEntry)
    {
        // Counts through the enumerators, so they must stay consecutive and in the order of the
        // header labels.
        for (int column = hcDateTime; column <= hcListenersStop; ++column)
            setText(
                column, TDBItemHistory::CellText(fEntry, static_cast<TDBHistoryColumn>(column)));
        for (int column : { int(hcDuration), int(hcListenersStart), int(hcListenersStop) })
            setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
    }
    // Called by the tree when it sorts. The inherited operator would compare the displayed text,
    // which puts "10" before "9". The cast requires every item of the tree to be a THistoryRow, so
    // no other kind may be added.
    bool operator<(const QTreeWidgetItem& iOther) const override
    {
        const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
        return TDBItemHistory::Compare(fEntry, static_cast<const THistoryRow&>(iOther).fEntry,
                   static_cast<TDBHistoryColumn>(column))
            < 0;
    }

private:
    TDBHistoryEntry fEntry;
};

} // namespace

const TFormClass& TDBHistoryEditPlaylistItemPageForm::Class()
{
    static const TFormClass sClass
        = EditPlaylistItemPageClass<TDBHistoryEditPlaylistItemPageForm>("History");
    return sClass;
}

void TDBHistoryEditPlaylistItemPageForm::SetNextStation(const QString& iStation)
{
    NextHistoryStation() = iStation;
}

TDBHistoryEditPlaylistItemPageForm::TDBHistoryEditPlaylistItemPageForm(
    QWidget* iOwner, const Ref<IInstanceData>& iInstance)
    : TBasePlaylistItemPageForm(iOwner, iInstance, &Class())
    , lblError(new QLabel(this))
    , vstHistory(new QTreeWidget(this))
    , btnExport(new QPushButton(_("Export..."), this))
    , fStation(std::exchange(NextHistoryStation(), QString()))
    , fHistory(std::make_unique<TDBItemHistory>())
{
    setObjectName(QStringLiteral("DBHistoryEditPlaylistItemPageForm"));
    auto* group = new QGroupBox(_("Playback History"), this);
    auto* groupLayout = new QVBoxLayout(group);
    lblError->setWordWrap(true);
    lblError->hide();
    groupLayout->addWidget(lblError);
    groupLayout->addWidget(vstHistory);
    vstHistory->setRootIsDecorated(false);
    vstHistory->setSelectionBehavior(QAbstractItemView::SelectRows);
    vstHistory->setAllColumnsShowFocus(true);
    vstHistory->setHeaderLabels({ _("Date/Time"), _("Duration"), _("Studio"),
        _("Listeners (Start)"), _("Listeners (Stop)") });
    const int widths[] = { 120, 100, 274, 120, 120 };
    for (int column = 0; column < 5; ++column)
        vstHistory->setColumnWidth(column, widths[column]);
    // The studio column takes up the spare width. Stretching of the last section is on by default
    // in a tree's header and would widen the listeners column too, so it is turned off.
    vstHistory->header()->setSectionResizeMode(hcStudio, QHeaderView::Stretch);
    vstHistory->header()->setStretchLastSection(false);
    vstHistory->setSortingEnabled(true);
    // Newest plays first until the user clicks another header; DoLoad keeps that choice.
    vstHistory->sortItems(hcDateTime, Qt::DescendingOrder);

    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(btnExport);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(bottom);
    connect(btnExport, &QPushButton::clicked, this, [this] {
        // Export can raise, and an exception must not pass through Qt's signal delivery, so it
        // ends here as a message.
        try {
            Export();
        } catch (const std::exception& e) {
            ShowErrorBox(this, QString::fromUtf8(e.what()));
        }
    });
}

TDBHistoryEditPlaylistItemPageForm::~TDBHistoryEditPlaylistItemPageForm() = default;

bool TDBHistoryEditPlaylistItemPageForm::SupportsItem(
    const Ref<IPlaylistItem>& iItem, const Ref<IPlaylistItemMetadata>&)
{
    return ItemDBConnection(Instance(), iItem, dboDisableHistoryTab) != nullptr;
}

void TDBHistoryEditPlaylistItemPageForm::DoLoad()
{
    const Ref<IDBConnection> connection = ItemDBConnection(Instance(), fItem, dboDisableHistoryTab);
    if (!connection)
        return;
    // Kept in a member because Export needs it later for the report.
    fDatabaseID = fItem->GetDatabaseID();
    vstHistory->clear();
    Ref<IPersistentStorage> answer;
    try {
        const Ref<IDBAccess> access = connection->CreateAccess(false);
        // The lambda holds references to locals of this block and writes the answer through one,
        // which works only because the call does not return before the request is done.
        RunRequestOffGuiThread(QStringLiteral("DBItemHistory"), [&] {
            answer = access->ProcessRequestForStation(QStringLiteral("GET"),
                QStringLiteral("/items/%1/history").arg(fDatabaseID),
                ItemPageStation(*access, fStation), {}, {}, nullptr);
        });
    } catch (const std::exception& e) {
        lblError->setText(_("The play history of this item cannot be read from its library: %1")
                              .arg(QString::fromUtf8(e.what())));
        lblError->show();
        // There is nothing to export after a failed read; DoRelease enables the button again.
        btnExport->setEnabled(false);
        return;
    }
    fHistory->Load(answer);
    // Sorting pauses while rows are added; otherwise the texts set in the sort column could
    // reorder the grid again for every row.
    vstHistory->setSortingEnabled(false);
    for (const TDBHistoryEntry& entry : fHistory->Entries())
        new THistoryRow(vstHistory, entry);
    vstHistory->setSortingEnabled(true);
    // Uses the column and direction the header shows, so the user's order carries over from one
    // item to the next.
    vstHistory->sortItems(vstHistory->sortColumn(), vstHistory->header()->sortIndicatorOrder());
    // The times in full, however wide the locale writes them.
    const int width = vstHistory->columnWidth(hcDateTime);
    // Fits the column to its contents, and the next line then takes the larger width: contents of
    // 90 leave it at 120, contents of 150 widen it to 150. The column thus never shrinks here, not
    // even for a later item with shorter texts.
    vstHistory->resizeColumnToContents(hcDateTime);
    vstHistory->setColumnWidth(hcDateTime, std::max(width, vstHistory->columnWidth(hcDateTime)));
}

void TDBHistoryEditPlaylistItemPageForm::DoRelease()
{
    lblError->hide();
    btnExport->setEnabled(true);
    vstHistory->clear();
    // Loading an empty answer clears the entries, so plays of the previous item cannot end up in a
    // report.
    fHistory->Load({});
    fDatabaseID.clear();
}

void TDBHistoryEditPlaylistItemPageForm::Export()
{
    TSelectPeriodForm period(this);
    // Cancelling the period dialog ends the export before anything is written.
    if (period.exec() != QDialog::Accepted)
        return;
    // The item may be gone by now, in which case the report gets an empty artist and title.
    TDBItemHistory::WriteAndOpenReport(fHistory->ReportLines(fDatabaseID,
        fItem ? fItem->GetArtist() : QString(), fItem ? fItem->GetTitle() : QString(),
        period.GetIsAll(), period.GetFirstDay(), period.GetLastDay()));
}
