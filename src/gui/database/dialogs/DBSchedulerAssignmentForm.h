#pragma once

// TDBSchedulerAssignmentForm ("Adjust Template Assignment"): the hour, music and transition
// template of each slot of one station's mini scheduler run, changed for this run only
// through the grid's context menu (TDBSchedulerAssignmentModel). OK closes with OK and the
// caller reads SlotAssignments back; Cancel ends the run. The stored weekly assignment is
// not touched. Main thread only.

#include "gui/database/common/BaseDBAccessForm.h"

#include "scheduler/DBStationAssignments.h"

#include <memory>

class QMenu;
class QPushButton;
class QTableWidget;
class TDBSchedulerAssignmentModel;

class TDBSchedulerAssignmentForm : public TBaseDBAccessForm {
    Q_OBJECT
public:
    // Reads the station's templates; request errors raise before the window is shown.
    TDBSchedulerAssignmentForm(QWidget* iOwner, const QString& iStation,
        const Ref<IDBAccess>& iDBAccess, const Ref<IInstanceData>& iInstance);
    ~TDBSchedulerAssignmentForm() override;

    const TDBSlotAssignments& SlotAssignments() const;
    void SetSlotAssignments(const TDBSlotAssignments& iAssignments);

    // The context menu of the grid's selection, as it opens (for the tests and the view).
    QMenu* BuildContextMenu(QWidget* iParent);

    QTableWidget* sgGrid;
    QPushButton* btnOk;
    QPushButton* btnCancel;

protected:
    void showEvent(QShowEvent* iEvent) override;
    void resizeEvent(QResizeEvent* iEvent) override;
    void SkinChanged() override;

private:
    void ShowCells();
    void SizeColumns();

    std::unique_ptr<TDBSchedulerAssignmentModel> fModel;
    bool fFirstShow = true;
};
