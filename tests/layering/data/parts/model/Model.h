/*
 * Derives TModel from the interface header's IModel and includes the app's header too.
 */
#pragma once

#include "model/intf/ModelIntf.h"
#include "app/App.h"

class TModel : public IModel { };
