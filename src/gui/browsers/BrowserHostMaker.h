#pragma once

// Installs the maker of browser hosts for the windows of other families
// (gui/framework/BrowserHostPanel.h): the tabbed host serves for both styles until a host
// of the other style exists. Main thread, before such a window is made.

void InstallBrowserHostMaker();
