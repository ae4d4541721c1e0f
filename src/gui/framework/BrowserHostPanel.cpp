/*
 * Keeps one replaceable maker in a function-local static, constructed on first use, and creates
 * browser host panels through it.
 */
#include "gui/framework/BrowserHostPanel.h"

namespace {

TBrowserHostMaker& Maker()
{
    static TBrowserHostMaker sMaker;
    return sMaker;
}

} // namespace

void SetBrowserHostMaker(TBrowserHostMaker iMaker)
{
    Maker() = std::move(iMaker);
}

IBrowserHostPanel* CreateBrowserHostPanel(
    QWidget* iParent, const Ref<IInstanceData>& iInstance, bool iOldStyle)
{
    return Maker() ? Maker()(iParent, iInstance, iOldStyle) : nullptr;
}
