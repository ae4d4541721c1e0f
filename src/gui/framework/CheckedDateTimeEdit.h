#pragma once

// TCheckedDateTimeEdit: a date or time picker with a check box in front, as the attribute
// editor shows a date or time that may be absent: the picker takes input only while the
// box is ticked, and shows its date or time all the same. Main thread only.

#include <QWidget>

class QCheckBox;
class QDateTimeEdit;

class TCheckedDateTimeEdit : public QWidget {
    Q_OBJECT
public:
    enum TMode { cmDate, cmTime };

    TCheckedDateTimeEdit(QWidget* iParent, TMode iMode);

    bool IsChecked() const;
    void SetChecked(bool iValue);

    QCheckBox* cbChecked;
    QDateTimeEdit* edValue;

private:
    void UpdateEnabled();
};
