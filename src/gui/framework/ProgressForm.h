#pragma once

// The progress window: the main task's bar, its rate line, a tree of nested tasks (shown
// once the first one starts) and Cancel, which reads "Close" once the work is over and the
// window stays open for the user to read what went wrong. It draws a snapshot of the
// tasks that the progress runner hands it. Main thread only.

#include "gui/framework/ProgressTaskInfo.h"

#include <QDialog>

#include <vector>

class QLabel;
class QProgressBar;
class QPushButton;
class QTreeWidget;

// One line of the task tree: the task and the index of its parent line (-1: top level).
struct TProgressNodeView {
    TProgressTaskInfo Info;
    int Parent = -1;
};

class TProgressForm : public QDialog {
    Q_OBJECT
public:
    explicit TProgressForm(QWidget* iOwner);

    // The main task and the nested tasks still shown, parents before their children.
    void ShowTasks(const TProgressTaskInfo& iMain, const std::vector<TProgressNodeView>& iNodes);
    // The work is over but the window stays: the button closes it.
    void SetAbandoned();
    bool IsAbandoned() const { return fAbandoned; }

    QProgressBar* pbMain;
    QLabel* lblRate;
    QLabel* lblItem;
    QTreeWidget* tvTasks;
    QPushButton* btnCancel;

signals:
    void CancelPressed();

private:
    bool fAbandoned = false;
    int fLastBar = -1;
};
