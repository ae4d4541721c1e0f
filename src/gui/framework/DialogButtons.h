#pragma once

// The bottom row of the program's small dialogs: OK (the default button) and Cancel,
// right-aligned. GUI thread only.

class QBoxLayout;
class QPushButton;
class QWidget;

struct TOkCancelButtons {
    QPushButton* Ok;
    QPushButton* Cancel;
};

// Adds the row at the end of iLayout; the buttons belong to iForm.
TOkCancelButtons AddOkCancelRow(QWidget* iForm, QBoxLayout* iLayout);
