/*
 * Derives an empty dialog from the form defined in the common folder.
 */
#pragma once

#include "gui/database/common/BaseDBAccessForm.h"

class TItemDialog : public TBaseDBAccessForm { };
