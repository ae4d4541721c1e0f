#pragma once

// The progress window: the main task's bar, its rate line, a tree of nested tasks (shown
// once the first one starts), each line with its state's icon, and Cancel, which reads
// "Close" once the work is over and the window stays open for the user to read what went
// wrong. It draws a snapshot of the tasks that the progress runner hands it and updates
// the tree's lines in place. Main thread only.

#include "gui/framework/BaseInstanceForm.h"
#include "gui/framework/ProgressTaskInfo.h"

#include <QHash>

#include <vector>

class QLabel;
class QProgressBar;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// One line of the task tree: the task, the index of its parent line (-1: top level), the
// line's identity across snapshots (-1: its index), and whether the task changed since the
// snapshot before: an unchanged line keeps what it shows (its Info is left empty). A line
// the window has not shown yet always comes changed.
struct TProgressNodeView {
    TProgressTaskInfo Info;
    int Parent = -1;
    int Key = -1;
    bool Changed = true;
};

class TProgressForm : public TBaseInstanceForm {
    Q_OBJECT
public:
    TProgressForm(QWidget* iOwner, const Ref<IInstanceData>& iInstance);

    // The main task and the nested tasks still shown, parents before their children.
    void ShowTasks(const TProgressTaskInfo& iMain, const std::vector<TProgressNodeView>& iNodes);
    // The work is over but the window stays: the button closes it.
    void SetAbandoned();
    bool IsAbandoned() const { return fAbandoned; }
    // The icon name of a task state ("progress\working", ...).
    static QString StateIconName(TProgressTaskState iState);

    QProgressBar* pbMain;
    QLabel* lblRate;
    QLabel* lblItem;
    QTreeWidget* tvTasks;
    QPushButton* btnCancel;

signals:
    void CancelPressed();

protected:
    void DoLoadSkin() override;
    void keyPressEvent(QKeyEvent* iEvent) override;

private:
    // True when the line's title changed (a new line's always does).
    bool UpdateLine(QTreeWidgetItem* iItem, const TProgressTaskInfo& iInfo);
    // The task column widened to the widest of the lines whose titles changed.
    void FitTaskColumn(const std::vector<QTreeWidgetItem*>& iRetitled);

    bool fAbandoned = false;
    int fLastBar = -1;
    QHash<int, QTreeWidgetItem*> fLines;
};
