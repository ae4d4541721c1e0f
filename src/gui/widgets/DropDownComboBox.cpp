/*
 * Calls OnDropDown first, so items it adds are in the list that opens.
 */
#include "gui/widgets/DropDownComboBox.h"

void TDropDownComboBox::showPopup()
{
    if (OnDropDown)
        OnDropDown();
    QComboBox::showPopup();
}
