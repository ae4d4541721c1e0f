#pragma once

// TDBReportsPage: the main window's reports page: the reports window of the current
// station (TDBReportsForm) embedded without its frame; station switches are passed on to
// it. Main thread only.

#include "gui/database/DBMainPage.h"

#include "core/Interface.h"

#include <QWidget>

class IDBAccess;
class IInstanceData;
class TDBReportsForm;

class TDBReportsPage : public QWidget, public IDBMainPage {
    Q_OBJECT
public:
    TDBReportsPage(QWidget* iOwner, const QString& iStation, const Ref<IDBAccess>& iDBAccess,
        const Ref<IInstanceData>& iInstance);
    ~TDBReportsPage() override;

    TDBReportsForm* ReportsForm() const { return fReportsForm; }

    void SetCurrentStation(const QString& iStation) override;
    bool QuerySave() override { return true; }

private:
    TDBReportsForm* fReportsForm = nullptr;
};
