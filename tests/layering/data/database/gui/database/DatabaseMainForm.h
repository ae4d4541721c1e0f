/*
 * Declares an empty form derived from TBaseDBAccessForm, which arrives through ItemDialog.h.
 */
#pragma once

#include "gui/database/dialogs/ItemDialog.h"

class TDatabaseMainForm : public TBaseDBAccessForm { };
