#pragma once

#include "model/ModelIntf.h"
#include "app/App.h"

class TModel : public IModel { };
