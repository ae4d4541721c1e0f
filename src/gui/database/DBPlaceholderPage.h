#pragma once

// TDBPlaceholderPage: a page of the main window whose views are not placed yet: it says
// what it will hold, keeps the station it is given and has nothing unsaved. Main thread
// only.

#include "gui/database/DBMainPage.h"

#include <QWidget>

class QLabel;

class TDBPlaceholderPage : public QWidget, public IDBMainPage {
    Q_OBJECT
public:
    // iName names the page widget and, after "lbl", its label.
    TDBPlaceholderPage(
        QWidget* iOwner, const QString& iStation, const QString& iName, const QString& iText);
    ~TDBPlaceholderPage() override;

    const QString& CurrentStation() const { return fStation; }

    void SetCurrentStation(const QString& iStation) override { fStation = iStation; }
    bool QuerySave() override { return true; }

    QLabel* lblPlaceholder = nullptr;

private:
    QString fStation;
};
