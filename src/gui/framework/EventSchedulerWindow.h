#pragma once

// The event scheduler window as other window families see it: a window over the live
// event list of the playout engine, where every change takes effect in the scheduler at
// once. Its class is a window class filed in the factory under the kind
// IEventSchedulerWindow::IID (the editors family files it). Main thread only.

#include "core/Interface.h"

class IEventList;
class IInstanceData;
class QWidget;

class IEventSchedulerWindow {
public:
    // The factory kind of the scheduler window classes.
    static constexpr TGUID IID = TGUID::FromString("{9B3E1F47-2C6D-4A85-B0E9-7D4A2C6F1B83}");

    virtual ~IEventSchedulerWindow() = default;

    virtual void SetEventList(const Ref<IEventList>& iEventList) = 0;
    // Shows the window application-modal until the user closes it.
    virtual void ShowModal() = 0;
};

// Shows the window of the highest-priority scheduler class modally on iEventList; false
// when no class is filed or there is no list (nothing is shown). Raises when the class
// makes no scheduler window.
bool ShowEventSchedulerModal(
    QWidget* iOwner, const Ref<IInstanceData>& iInstance, const Ref<IEventList>& iEventList);
