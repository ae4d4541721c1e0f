#pragma once

// TActionListView: the list of a button dialog's working action list, one row per action
// with its caption. It stands where the embedded action-list editor goes until that
// editor is shared by the dialogs. Main thread only.

#include "core/Interface.h"

#include <QListWidget>

class IActionList;
class IInstanceData;

class TActionListView : public QListWidget {
    Q_OBJECT
public:
    explicit TActionListView(QWidget* iParent);
    ~TActionListView() override;

    // The list shown; none empties the view.
    void SetActionList(const Ref<IActionList>& iList);
    const Ref<IActionList>& ActionList() const { return fList; }
    void UpdateActions();

private:
    Ref<IActionList> fList;
};

// A new list holding copies of iSource's actions (through their stored form).
Ref<IActionList> CopyActionList(
    const Ref<IInstanceData>& iInstance, const Ref<IActionList>& iSource);
// ioTarget's actions := copies of iSource's.
void AssignActionList(const Ref<IActionList>& ioTarget, const Ref<IActionList>& iSource);
