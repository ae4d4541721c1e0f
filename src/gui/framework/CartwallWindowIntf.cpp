/*
 * Reaches the cartwall interface of a plain widget by a run-time cross-cast; null stays null.
 */
#include "gui/framework/CartwallWindowIntf.h"

#include <QWidget>

ICartwallWindow* AsCartwallWindow(QWidget* iForm)
{
    return dynamic_cast<ICartwallWindow*>(iForm);
}
