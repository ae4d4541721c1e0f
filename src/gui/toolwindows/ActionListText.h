#pragma once

// An action list as the buttons' keys keep it: its XML text, or the empty text when it
// holds no action. Loading clears the list first and keeps whatever it could load of a
// text that is no valid XML or names unknown actions.

#include "core/Interface.h"

#include <QString>

class IActionList;
class IInstanceData;

QString ActionListToText(const Ref<IActionList>& iList);
void ActionListFromText(const Ref<IActionList>& iList, const QString& iText);

// A new list holding copies of iSource's actions (through their stored form).
Ref<IActionList> CopyActionList(
    const Ref<IInstanceData>& iInstance, const Ref<IActionList>& iSource);
// ioTarget's actions := copies of iSource's.
void AssignActionList(const Ref<IActionList>& ioTarget, const Ref<IActionList>& iSource);
