#pragma once

// TSimpleSQLConsoleForm: "SQL Console", where the administrator runs one SQL text on the
// open database (gui/database/dialogs/SQLConsoleModel.h runs it): the text on top, "Execute"
// (or Ctrl+Return in the text) runs it off the main thread, the rows of a query fill the
// grid with a column per result column, the status bar gives the row count, the count of
// changed rows or the error (which leaves the previous rows in place). "Save results..."
// writes the rows as a CSV file with a header. Opened with OpenSQLConsole, which refuses
// below the administrator's level, as the console itself does before it runs anything.
// Main thread only.

#include "gui/database/common/BaseDBAccessForm.h"

#include <memory>

class QPlainTextEdit;
class QPushButton;
class QSplitter;
class QStatusBar;
class QTableWidget;
class TSQLConsoleModel;

class TSimpleSQLConsoleForm : public TBaseDBAccessForm {
    Q_OBJECT
public:
    TSimpleSQLConsoleForm(
        QWidget* iOwner, const Ref<IDBAccess>& iDBAccess, const Ref<IInstanceData>& iInstance);
    ~TSimpleSQLConsoleForm() override;

    const TSQLConsoleModel& Model() const { return *fModel; }

    QSplitter* splMain;
    QPlainTextEdit* memQuery;
    QPushButton* btnExecute;
    QTableWidget* vstResult;
    QStatusBar* sbStatus;
    QPushButton* btnSaveResults;

protected:
    bool eventFilter(QObject* iObject, QEvent* iEvent) override;

private:
    void btnExecuteClick();
    void btnSaveResultsClick();
    void ShowResult();

    std::unique_ptr<TSQLConsoleModel> fModel;
};

// Shows the console modally on the access; below the administrator's level (or on an access
// not opened over SQL) says so instead and opens nothing. False when refused.
bool OpenSQLConsole(
    QWidget* iOwner, const Ref<IDBAccess>& iDBAccess, const Ref<IInstanceData>& iInstance);
