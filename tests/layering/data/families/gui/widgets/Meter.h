/*
 * Derives an empty widget from TBaseForm, whose full definition the include supplies.
 */
#pragma once

#include "gui/framework/BaseForm.h"

class TMeter : public TBaseForm { };
