/*
 * Registers a function that makes a tabbed host for a given parent and instance, ignoring its bool
 * argument.
 */
#include "gui/browsers/BrowserHostMaker.h"

#include "gui/browsers/OldBrowserHostForm.h"

#include "gui/framework/BrowserHostPanel.h"

void InstallBrowserHostMaker()
{
    SetBrowserHostMaker(
        [](QWidget* iParent, const Ref<IInstanceData>& iInstance, bool) -> IBrowserHostPanel* {
            auto* host = new TOldBrowserHostForm(nullptr, iInstance);
            // Qt::Widget embeds the host in the parent; setParent also hides it, so it still has
            // to be shown.
            host->setParent(iParent, Qt::Widget);
            return host;
        });
}
