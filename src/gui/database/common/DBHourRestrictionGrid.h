#pragma once

// TDBHourRestrictionGrid: the grid of the hours of the week in which something may be
// used: a row per hour 0 to 23, the hour number in column 0, then a column per weekday from
// Monday, each headed by the first letter of the locale's short day name and showing an
// allowed or forbidden image. While editable, a click on a day cell toggles it, on an hour
// (Shift held or not) or a header as TDBItemRestrictions says, and Changed follows. Main
// thread only.

#include "core/TextRoutines.h"

#include <QTableWidget>

class TDBHourRestrictionGrid : public QTableWidget {
    Q_OBJECT
public:
    explicit TDBHourRestrictionGrid(QWidget* iOwner);

    const TWeekdayHourFilter& Hours() const { return fHours; }
    void SetHours(const TWeekdayHourFilter& iHours);
    // Read-only: clicks change nothing.
    void SetEditable(bool iValue) { fEditable = iValue; }

signals:
    void Changed();

private:
    void ShowHours();
    void CellClicked(int iRow, int iColumn);
    void HeaderClicked(int iColumn);

    TWeekdayHourFilter fHours;
    bool fEditable = true;
};
