/*
 * Combines a search box with a result list and lets the user accept one row. Enter or the search
 * icon runs Search, which loads the list with the text as a parameter; a double-click ends the
 * dialog. SelectedItem and SelectedItemDuration read the list's current row when they are called,
 * so a new search changes what they answer.
 */
#include "gui/database/common/DBSelectItemForm.h"

#include "gui/database/common/DBSelectItemTreeView.h"

#include "gui/framework/MessageDialogs.h"

#include "db/intf/DBAccessIntf.h"

#include "core/PersistentStorageIntf.h"
#include "core/StringsIntf.h"
#include "core/Translate.h"

#include <QAction>
#include <QLineEdit>
#include <QStyle>
#include <QVBoxLayout>

#include <exception>

TDBSelectItemForm::TDBSelectItemForm(
    QWidget* iOwner, const Ref<IDBAccess>& iDBAccess, const Ref<IInstanceData>& iInstance)
    : TBaseDBAccessForm(iOwner, iDBAccess, iInstance)
{
    setObjectName(QStringLiteral("DBSelectItemForm"));
    setWindowTitle(_("Select Item"));
    setWindowFlags(Qt::Tool);
    auto* layout = new QVBoxLayout(this);
    // The list asks for the access object's default station; the caller has no say in it.
    fTreeView
        = new TDBSelectItemTreeView(this, DBAccess()->GetDefaultStation(), DBAccess(), iInstance);
    fTreeView->setObjectName(QStringLiteral("tvItems"));
    layout->addWidget(fTreeView, 1);
    edSearch = new QLineEdit(this);
    edSearch->setObjectName(QStringLiteral("edSearch"));
    edSearch->setPlaceholderText(_("Search..."));
    edSearch->setAccessibleName(_("Search"));
    QAction* searchButton = edSearch->addAction(
        style()->standardIcon(QStyle::SP_FileDialogContentsView), QLineEdit::TrailingPosition);
    searchButton->setToolTip(_("Search"));
    layout->addWidget(edSearch);
    connect(edSearch, &QLineEdit::returnPressed, this, [this] { Search(); });
    connect(searchButton, &QAction::triggered, this, [this] { Search(); });
    connect(fTreeView, &QAbstractItemView::doubleClicked, this, [this] {
        // Accepting needs a current row, since SelectedItem would otherwise be empty after an
        // accepted dialog.
        if (fTreeView->currentIndex().isValid())
            EndModal(true);
    });
    resize(420, 360);
    edSearch->setFocus();
}

TDBSelectItemForm::~TDBSelectItemForm() = default;

QString TDBSelectItemForm::SelectedItem() const
{
    const QModelIndex current = fTreeView->currentIndex();
    // The model row is the row in the view's present order, which is what GetDatabaseID expects,
    // so sorting needs no mapping here.
    return current.isValid() ? fTreeView->GetDatabaseID(current.row()) : QString();
}

double TDBSelectItemForm::SelectedItemDuration() const
{
    const QModelIndex current = fTreeView->currentIndex();
    const Ref<IPersistentObject> row
        = current.isValid() ? fTreeView->GetObject(current.row()) : Ref<IPersistentObject>();
    // A row without a "Duration" field gives 0, the same as no row.
    return row ? row->FindNumber(QStringLiteral("Duration"), 0) : 0;
}

// An empty box returns before anything is cleared, so the former results stay listed.
void TDBSelectItemForm::Search()
{
    if (edSearch->text().isEmpty())
        return;
    const Ref<IStrings> parameters = CreateStrings();
    parameters->SetValue(QStringLiteral("search"), edSearch->text());
    try {
        fTreeView->SetURLAndParameters(QStringLiteral("/items"), parameters);
    } catch (const std::exception& e) {
        // A failed request leaves the dialog open, so the user can search again.
        ShowErrorBox(this, QString::fromUtf8(e.what()));
    }
}
