#include "gui/database/advertising/DBAdvertisingPage.h"

#include "core/Translate.h"

TDBAdvertisingPage::TDBAdvertisingPage(QWidget* iOwner, const QString& iStation)
    : TDBPlaceholderPage(iOwner, iStation, QStringLiteral("Advertising"),
        _("The station's advertising campaigns and their weekly blocks will be shown here."))
{
}

TDBAdvertisingPage::~TDBAdvertisingPage() = default;
