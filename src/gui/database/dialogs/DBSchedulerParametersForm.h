#pragma once

// TDBSchedulerParametersForm ("Mini Scheduler"): the days, hours, stations and run options
// of a mini scheduler run for one sub-playlist, remembered per database and sub-playlist
// (TDBSchedulerParametersModel). "Start" stores them and closes with OK; the caller then
// reads GetParameters and StationsToSchedule. Nothing is checked here: an empty set of
// hours or stations is the run's to report. Main thread only.

#include "gui/database/common/BaseDBAccessForm.h"

#include "scheduler/DBMiniScheduler.h"

#include <memory>

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class TDBSchedulerParametersModel;

class TDBSchedulerParametersForm : public TBaseDBAccessForm {
    Q_OBJECT
public:
    TDBSchedulerParametersForm(QWidget* iOwner, int iSubPlaylist, const QString& iCurrentStation,
        const Ref<IDBAccess>& iDBAccess, const Ref<IInstanceData>& iInstance);
    ~TDBSchedulerParametersForm() override;

    TDBSchedulerParameters GetParameters() const;
    QStringList StationsToSchedule() const;
    TDBSchedulerParametersModel& Model() { return *fModel; }

    QComboBox* cbPeriodPreset;
    QDateEdit* dtpFirstDay;
    QDateEdit* dtpLastDay;
    QLabel* lblHours;
    QPushButton* btnHours;
    QListWidget* clbOptions;
    QLabel* lblStations;
    QPushButton* btnStations;
    QPushButton* btnOk;
    QPushButton* btnCancel;

private:
    QDate Today() const;
    void ShowDays();
    void ShowHours();
    void ShowStations();
    void btnHoursClick();
    void btnStationsClick();
    void btnOkClick();

    std::unique_ptr<TDBSchedulerParametersModel> fModel;
    bool fShowing = false;
};
