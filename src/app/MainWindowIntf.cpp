#include "app/MainWindowIntf.h"

TInstanceRunMode ClassRunMode(TMainWindowClass iClass)
{
    for (TMainWindowClass c = iClass; c; c = c->Parent)
        if (c->RunModeAttribute)
            return *c->RunModeAttribute;
    return rmOther;
}

TInstanceConfigParts ClassConfigParts(TMainWindowClass iClass)
{
    for (TMainWindowClass c = iClass; c; c = c->Parent)
        if (c->ConfigPartsAttribute)
            return *c->ConfigPartsAttribute;
    return AllInstanceConfigParts;
}
