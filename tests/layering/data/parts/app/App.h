/*
 * Defines an empty class and includes the model's interface header.
 */
#pragma once

#include "model/intf/ModelIntf.h"

class TApp { };
