#pragma once

// The web browser screen object (class ID WebBrowser) under the kind IToolWindow, and its
// dialog under IConfigFormAdapter. The run modes that show screen objects install it
// where the program is built with the web engine. Main thread, before the instance starts.

class IFactory;

void RegisterWebViewClasses(IFactory& iFactory);
