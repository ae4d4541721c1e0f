#pragma once

// TDBReportsForm: the reports page of the database program: the on-air log and three
// statistics of the current station's plays. On the left the report type, the reporting
// period (two days, each with a check box; an unchecked day leaves that end open) and the
// filters (item, item type, artist); on the right the rows of the last generated report.
// "Save as..." writes those rows, with the type they were generated with, as a CSV file of
// the shown columns or as one of the collecting-society files of that type; the format
// used last is kept per database in the preferences ("DBMain <database ID>",
// "ReportFormat"), as is the choice of spreadsheet-safe CSV. The file is written off the
// main thread under a progress window. The main window embeds the page and passes on
// station switches. Main thread only.

#include "gui/database/common/BaseDBAccessForm.h"

#include "db/intf/PlayLogReportTypes.h"

#include "core/DateTimeRoutines.h"
#include "core/InstanceTypes.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPushButton;
class TDBReportTreeView;
class TItemPickEdit;

class TDBReportsForm : public TBaseDBAccessForm {
    Q_OBJECT
public:
    TDBReportsForm(QWidget* iOwner, const QString& iStation, const Ref<IDBAccess>& iDBAccess,
        const Ref<IInstanceData>& iInstance);
    ~TDBReportsForm() override;

    // Presets the controls without generating: a day of 0 leaves its end open.
    void SetParameters(TReportType iType, TDateTime iFirstDay, TDateTime iLastDay,
        const QString& iFilterItem, const QString& iFilterArtist, TPlaylistItemType iFilterType);
    // Lists the report the controls describe. Errors of the request are raised.
    void GenerateReport();
    const QString& CurrentStation() const { return fCurrentStation; }
    void SetCurrentStation(const QString& iStation);
    TReportType LastReportType() const { return fLastReportType; }
    TDBReportTreeView* TreeView() const { return fTreeView; }

    QComboBox* cbReportType = nullptr;
    QComboBox* cbPeriod = nullptr;
    QCheckBox* chkFirstDay = nullptr;
    QDateEdit* dtpFirstDay = nullptr;
    QCheckBox* chkLastDay = nullptr;
    QDateEdit* dtpLastDay = nullptr;
    TItemPickEdit* edItem = nullptr;
    QComboBox* cbItemType = nullptr;
    QLineEdit* edArtist = nullptr;
    QPushButton* btnGenerate = nullptr;
    QGroupBox* gbResults = nullptr;
    QPushButton* btnSaveAs = nullptr;
    QCheckBox* chkSpreadsheetSafe = nullptr;

private:
    void ApplyPeriod();
    void SaveAs();
    QString PreferencesSection() const;

    TDBReportTreeView* fTreeView = nullptr;
    QString fItemID;
    TReportType fLastReportType = rtLog;
    QString fCurrentStation;
};
