#pragma once

// TSelectHoursForm ("Select Hours"): picks a set of hours of the day. The 24 hours are
// check boxes "0" to "23" in six columns; "Select all" shows whether none, all or some of
// them are checked, and a click on it checks or unchecks them all. The caller sets the
// hours, shows it modally (exec) and reads the hours after OK. Main thread only.

#include <QDialog>

#include <array>
#include <set>

class QCheckBox;
class QPushButton;

class TSelectHoursForm : public QDialog {
    Q_OBJECT
public:
    explicit TSelectHoursForm(QWidget* iOwner);

    // What "Select all" shows for that many checked hours of 24.
    static Qt::CheckState SelectAllState(int iChecked);

    // Checks exactly the hours of the set; members outside 0..23 are left out.
    void SetHours(const std::set<int>& iHours);
    std::set<int> GetHours() const;

    std::array<QCheckBox*, 24> clbHours {};
    QCheckBox* cbSelectAll;
    QPushButton* btnOk;
    QPushButton* btnCancel;

private:
    void UpdateSelectAll();

    bool fUpdating = false;
};
