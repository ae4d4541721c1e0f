#pragma once

// TCartwallConfigData: the edit context a cart panel hands to the cart settings dialog and
// on to the trigger forms: the cartwall, the page of the cart and the cart itself.

#include "core/Interface.h"

class ICartwallControl;
class ICartwallItem;
class ICartwallPageControl;

struct TCartwallConfigData {
    Ref<ICartwallControl> CartwallControl;
    Ref<ICartwallPageControl> PageControl;
    Ref<ICartwallItem> Item;
};
