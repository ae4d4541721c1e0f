/*
 * Defines an empty window class and brings in BaseForm.h through Meter.h.
 */
#pragma once

#include "gui/widgets/Meter.h"

class TPlayoutWindow { };
