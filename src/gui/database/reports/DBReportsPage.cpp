/*
 * Fills the page with one reports form, which is created once and told of station changes instead
 * of being rebuilt.
 */
#include "gui/database/reports/DBReportsPage.h"

#include "gui/database/dialogs/DBReportsForm.h"

#include <QVBoxLayout>

TDBReportsPage::TDBReportsPage(QWidget* iOwner, const QString& iStation,
    const Ref<IDBAccess>& iDBAccess, const Ref<IInstanceData>& iInstance)
    : QWidget(iOwner)
{
    setObjectName(QStringLiteral("tsReports"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    fReportsForm = new TDBReportsForm(this, iStation, iDBAccess, iInstance);
    // Makes the form a plain child widget, whatever flags it set itself, so it sits in the layout
    // and opens no window.
    fReportsForm->setWindowFlags(Qt::Widget);
    layout->addWidget(fReportsForm);
}

TDBReportsPage::~TDBReportsPage() = default;

void TDBReportsPage::SetCurrentStation(const QString& iStation)
{
    fReportsForm->SetCurrentStation(iStation);
}
