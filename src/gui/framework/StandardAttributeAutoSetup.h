#pragma once

// The ten commonly used attributes that "Auto Setup..." of the attribute list page offers,
// in their order, names translated; the question that offers them; and their merge into a
// list: each whose name the list does not hold yet (in any letter case) is appended as a
// copy, the others are left as they are. Plain code without widgets; main thread (the
// list's own lock guards the merge).

#include "core/Interface.h"

#include <QString>

class IInstanceData;
class IStandardAttributeList;

Ref<IStandardAttributeList> CreateAutoSetupAttributes(const Ref<IInstanceData>& iInstance);
// "The following commonly used fields will be added to the attribute list:", the names
// joined by ", " between two empty lines, and "You can delete or rearrange the fields at
// any time.".
QString AutoSetupQuestion(const Ref<IStandardAttributeList>& iAttributes);
