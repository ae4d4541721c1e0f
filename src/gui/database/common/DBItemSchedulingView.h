#pragma once

// TDBItemSchedulingView: the widgets of an item's "Scheduling" page, rendering its
// presenter (gui/database/common/DBItemSchedulingPresenter.h) and handing every user change
// to it: on the left the library's folders with a tri-state check each, on the right the
// dates before and after which the item is not scheduled, "Apply date and hour
// restrictions to all stations" (shown when the database has stations), and the hour grid
// (a row per hour, a column per weekday from Monday, each headed by the first letter of the
// short day name; a click on a cell toggles it, on an hour, Shift held or not, or on a
// header, as TDBItemRestrictions says). Below the manager's level everything shows
// disabled. The item properties dialog's page places it. Main thread only.

#include <QWidget>

class QCheckBox;
class QDateEdit;
class QTimeEdit;
class QTreeWidget;
class QTreeWidgetItem;
class TDBHourRestrictionGrid;
class TDBItemSchedulingPresenter;

class TDBItemSchedulingView : public QWidget {
    Q_OBJECT
public:
    // The presenter must outlive the view.
    TDBItemSchedulingView(QWidget* iOwner, TDBItemSchedulingPresenter& iPresenter);
    ~TDBItemSchedulingView() override;

    // Shows what the presenter loaded.
    void ShowLoaded();

    QTreeWidget* vstFolders;
    QCheckBox* cbNotBefore;
    QDateEdit* dtpNotBeforeDate;
    QTimeEdit* dtpNotBeforeTime;
    QCheckBox* cbNotAfter;
    QDateEdit* dtpNotAfterDate;
    QTimeEdit* dtpNotAfterTime;
    QCheckBox* cbApplyToAll;
    TDBHourRestrictionGrid* vstRestrictions;

private:
    void ShowFolderStates();
    void ShowDateEnabling();
    void TakeDates();

    TDBItemSchedulingPresenter& fPresenter;
    bool fShowing = false;
};
