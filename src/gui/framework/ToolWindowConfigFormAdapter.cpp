/*
 * Hands the form class to the base adapter and lets the tool window descriptor alone decide the
 * score in SupportsObject.
 */
#include "gui/framework/ToolWindowConfigFormAdapter.h"

TToolWindowConfigFormAdapter::TToolWindowConfigFormAdapter(
    const TConfigFormClass& iClass, const TToolWindowConfigFormClass& iToolWindowClass)
    : TConfigFormAdapter(iClass)
    , fToolWindowClass(iToolWindowClass)
{
}

std::int32_t TToolWindowConfigFormAdapter::SupportsObject(const Ref<IInterface>& iObject)
{
    return fToolWindowClass.SupportsObject(iObject);
}
