#pragma once

#include "app/Above.h"
#include "core/Beside.h"
