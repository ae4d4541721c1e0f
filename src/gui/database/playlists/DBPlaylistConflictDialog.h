#pragma once

// TDBPlaylistConflictDialog: the question after a save that met another user's save of the
// same hour with changes of the same entries: the instruction "Conflict detected" in bold,
// who saved from where, when and as which version, and the answers as a column of buttons
// (the first the default), so that their long captions show whole. Escape or closing the
// window answers -1. Main thread only.

#include <QDialog>
#include <QStringList>

#include <vector>

class QLabel;
class QPushButton;

class TDBPlaylistConflictDialog : public QDialog {
    Q_OBJECT
public:
    // iContent's lines are kept apart by carriage returns.
    TDBPlaylistConflictDialog(QWidget* iOwner, const QString& iInstruction, const QString& iContent,
        const QStringList& iButtons);

    // The index of the button pressed, -1 while none was.
    int Choice() const { return fChoice; }

    QLabel* lblInstruction;
    QLabel* lblContent;
    std::vector<QPushButton*> Buttons;

private:
    int fChoice = -1;
};
