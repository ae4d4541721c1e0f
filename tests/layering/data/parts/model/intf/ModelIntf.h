/*
 * Defines the empty IModel, the base class of TModel in Model.h.
 */
#pragma once

#include "model/Model.h"

class IModel { };
