#pragma once

// TUserDataStringList: the attributes of a playlist item as name=value lines, with the
// reader of the older "UserData" XML form. Guarded by the item that owns it.

#include "core/SimpleXMLIntf.h"
#include "core/StringListEx.h"

class TUserDataStringList : public TStringListEx {
public:
    // Replaces the lines by those of the "UserData" element: one line name=value per
    // child "Item" that has a "Name" with text and a "Value" (the last of each counts);
    // other children and incomplete items are skipped.
    void LoadFromXML(const Ref<ISXMLNode>& iNode);
};
