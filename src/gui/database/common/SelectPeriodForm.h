#pragma once

// TSelectPeriodForm: "Select Period", the dialog in which the user picks the days of a
// report: "All", a preset (today, this or the last week, month, quarter or year,
// yesterday) that sets the first and the last day, or "Custom", which a change of either
// day selects. The first time in a run "Today" is selected; after that the choice last
// confirmed with OK, with its days. Main thread only.

#include <QDate>
#include <QDialog>

class QComboBox;
class QDateEdit;
class QPushButton;

class TSelectPeriodForm : public QDialog {
    Q_OBJECT
public:
    // iToday: the day the presets count from.
    explicit TSelectPeriodForm(QWidget* iOwner, const QDate& iToday = QDate::currentDate());

    bool GetIsAll() const;
    QDate GetFirstDay() const;
    QDate GetLastDay() const;

    // Forgets the last choice (a new run).
    static void ResetLastChoice();

    QComboBox* cbPeriod;
    QDateEdit* dtpFirstDay;
    QDateEdit* dtpLastDay;
    QPushButton* btnOk;
    QPushButton* btnCancel;

    void accept() override;

private:
    void ApplySelection();
    void DayChanged();

    QDate fToday;
    bool fApplying = false;
};
