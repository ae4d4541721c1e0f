/*
 * Registers the web browser window and its dialog with the factory, each wrapped in its adapter.
 * They are registered apart from the ToolWindowClasses list, so code that walks that list does not
 * meet this class.
 */
#include "gui/webview/WebViewClasses.h"

#include "gui/webview/WebBrowserToolWindowConfigForm.h"
#include "gui/webview/WebBrowserToolWindowForm.h"

#include "gui/framework/ToolWindowAdapter.h"
#include "gui/framework/ToolWindowConfigFormAdapter.h"

#include "core/FactoryIntf.h"

void RegisterWebViewClasses(IFactory& iFactory)
{
    iFactory.RegisterClass(IConfigFormAdapter::IID,
        Ref<IFactoryClass>(
            new TToolWindowConfigFormAdapter(TWebBrowserToolWindowConfigForm::Class(),
                TWebBrowserToolWindowConfigForm::ToolWindowClass())),
        0);
    iFactory.RegisterClass(IToolWindow::IID,
        Ref<IFactoryClass>(CreateToolWindowAdapter(TWebBrowserToolWindowForm::Class()).get()), 0);
}
