#pragma once

// TDBAdvertisingPage: the main window's page of the advertising campaigns and the weekly
// block preview of the current station. Until the campaign list is placed here it says
// what it will hold. Main thread only.

#include "gui/database/DBPlaceholderPage.h"

class TDBAdvertisingPage : public TDBPlaceholderPage {
    Q_OBJECT
public:
    TDBAdvertisingPage(QWidget* iOwner, const QString& iStation);
    ~TDBAdvertisingPage() override;
};
