#pragma once

#include "core/Beside.h"
