#pragma once

// TDBAdvertisingPage: the main window's page of the advertising campaigns and the weekly
// block preview of the current station. Until the campaign list is placed here it says
// what it will hold. Main thread only.

#include "gui/database/DBMainPage.h"

#include <QWidget>

class QLabel;

class TDBAdvertisingPage : public QWidget, public IDBMainPage {
    Q_OBJECT
public:
    explicit TDBAdvertisingPage(QWidget* iOwner, const QString& iStation);
    ~TDBAdvertisingPage() override;

    const QString& CurrentStation() const { return fStation; }

    void SetCurrentStation(const QString& iStation) override { fStation = iStation; }
    bool QuerySave() override { return true; }

    QLabel* lblPlaceholder = nullptr;

private:
    QString fStation;
};
