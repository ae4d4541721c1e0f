#pragma once

// The factory adapter of one browser class: it answers IBrowserClass, and for a folder
// browser (a class that can be made on a folder) IDirectoryBrowserClass as well. Main
// thread only.

#include "gui/browsers/BrowserIntf.h"

struct TBrowserFormClass;

Ref<IBrowserClass> CreateBrowserAdapter(const TBrowserFormClass& iClass);
