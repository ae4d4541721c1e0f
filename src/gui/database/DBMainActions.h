#pragma once

// TDBMainActions: the actions of the database program's main window whose availability
// TDBMainActionRules decides, one QAction each, made once with their captions and
// shortcuts (Del for "Delete Item"). Update enables each as the rules say for the state
// given. What an action does is connected by whoever places it. Main thread only.

#include "gui/database/DBMainActionRules.h"

#include <QObject>

#include <array>

class QAction;

class TDBMainActions : public QObject {
    Q_OBJECT
public:
    explicit TDBMainActions(QObject* iOwner);
    ~TDBMainActions() override;

    QAction* Action(TDBMainActionRules::TAction iAction) const { return fActions[iAction]; }
    void Update(const TDBMainActionRules::TState& iState);

private:
    std::array<QAction*, TDBMainActionRules::ActionCount> fActions {};
};
