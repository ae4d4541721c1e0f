#include "gui/database/advertising/DBAdvertisingPage.h"

#include "core/Translate.h"

#include <QLabel>
#include <QVBoxLayout>

TDBAdvertisingPage::TDBAdvertisingPage(QWidget* iOwner, const QString& iStation)
    : QWidget(iOwner)
    , fStation(iStation)
{
    setObjectName(QStringLiteral("tsAdvertising"));
    auto* layout = new QVBoxLayout(this);
    lblPlaceholder = new QLabel(
        _("The station's advertising campaigns and its weekly blocks will be shown here."), this);
    lblPlaceholder->setObjectName(QStringLiteral("lblAdvertisingPlaceholder"));
    lblPlaceholder->setWordWrap(true);
    lblPlaceholder->setAlignment(Qt::AlignCenter);
    layout->addWidget(lblPlaceholder);
}

TDBAdvertisingPage::~TDBAdvertisingPage() = default;
