#pragma once

// TToolWindowAdapter: the factory's class interface of one screen-object class. Its
// CreateInstance makes a TToolWindowWrapper, which creates the window; CreateForm makes a
// bare window of the class. Registered under the kind IToolWindow.

#include "gui/framework/BaseInstanceForm.h"

struct TToolWindowFormClass;

Ref<IInstanceFormAdapter> CreateToolWindowAdapter(const TToolWindowFormClass& iClass);
