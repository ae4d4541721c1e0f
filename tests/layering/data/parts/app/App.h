#pragma once

#include "model/ModelIntf.h"

class TApp { };
