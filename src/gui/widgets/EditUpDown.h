#pragma once

// An edit with an up-down control beside it, as the settings dialogs show a number: the
// edit holds the text, the up-down (only its arrows show) holds the number within its
// range. Typing sets the up-down to the typed integer, limited to the range, or leaves it
// when the text is no integer; the arrows write their value into the edit. Main thread only.

#include <QString>

class QLineEdit;
class QSpinBox;
class QWidget;

// The row of the edit ("ed" + iName), the up-down ("ud" + iName, iMin to iMax in steps of
// iStep) and, when given, the text after them.
QWidget* NewEditUpDownRow(QWidget* iParent, QLineEdit*& oEdit, QSpinBox*& oUpDown,
    const QString& iName, int iMin, int iMax, int iStep, const QString& iAfter);
// The number a text typed into such an edit stands for: its integer limited to iMin to
// iMax, or iPrevious when the text is no integer.
int TypedNumber(const QString& iText, int iPrevious, int iMin, int iMax);
// What the edit now says: its integer limited by the up-down's range, or the up-down's
// value when the text is no integer. The up-down takes it.
int TakeTypedNumber(QLineEdit* iEdit, QSpinBox* iUpDown);
