#pragma once

// Small helpers the configuration window's sheets share: a check list, an editable time
// format box with the patterns offered everywhere, and a labelled row. Main thread only.

#include <QString>

class QComboBox;
class QListWidget;
class QWidget;

// An empty check list named iName (its entries come from the option set it shows).
QListWidget* NewCheckList(QWidget* iParent, const QString& iName);
// An editable box offering the time format patterns.
QComboBox* NewTimeFormatBox(QWidget* iParent, const QString& iName);
// Shows iText in an editable box, pattern or not.
void SetBoxText(QComboBox* iBox, const QString& iText);
