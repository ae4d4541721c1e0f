#pragma once

// Controls the settings pages of the configuration program share: a named number box, a
// named line edit, a folder or file row (an edit with a "..." button that asks through a
// replaceable chooser, so tests answer without a dialog) and a group box with a vertical
// layout. Main thread only.

#include <QString>

#include <functional>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QVBoxLayout;
class QWidget;

// Picks a folder or file starting at the given path; empty for Cancel.
using TPathChooser = std::function<QString(const QString& iStart)>;

QSpinBox* NewNumberBox(QWidget* iParent, const char* iName, int iMin, int iMax, int iStep = 1);
QLineEdit* NewLineEdit(QWidget* iParent, const char* iName);
// A group box titled iTitle with a vertical layout, added to iLayout.
QGroupBox* NewGroup(QWidget* iParent, QVBoxLayout* iLayout, const QString& iTitle);
// An edit with a "..." button beside it in a row added to iLayout; the button puts what
// *iChooser returns (when not empty) into the edit. The chooser is read when pressed.
QLineEdit* NewPathRow(QWidget* iParent, QVBoxLayout* iLayout, const char* iName,
    const TPathChooser* iChooser, QPushButton** oButton = nullptr);
// A chooser of a folder in a dialog titled iTitle.
TPathChooser FolderChooser(QWidget* iOwner, const QString& iTitle);
