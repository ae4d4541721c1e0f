/*
 * Hands the thread name and the work on to RunOffGuiThread unchanged.
 */
#include "gui/database/common/DBRequestWait.h"

#include "gui/framework/GuiThreadWait.h"

void RunRequestOffGuiThread(const QString& iThreadName, const std::function<void()>& iWork)
{
    RunOffGuiThread(iThreadName, iWork);
}
